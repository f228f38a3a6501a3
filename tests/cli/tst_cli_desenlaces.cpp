// Every device verb against each way the logger answers: exit, JSON outcome, status (cli/desenlaces.tsv).
#include "protocol/Trama.h"
#include "support/ColaProcesos.h"
#include "support/Pruebas.h"
#include "support/RegistradorCli.h"
#include "support/TablaTsv.h"

#include <QtTest>

#include <unistd.h>

namespace {
// Ways the simulated logger answers; each verb in the table is run once per way, and NConductas is
// the count that sizes the tables below.
enum Conducta { Acepta, Ocupado, SinLogin, Rechaza, Mudo, Danada, OtroTipo, Cortada, NConductas };
// Labels for failure messages, in enum order.
const char *const conductas[NConductas] = {"accepted", "busy",    "login needed", "refused",
                                           "silent",   "damaged", "wrong type",   "dropped"};
// Words the document's reason or hint holds, whatever the verb (%1: the port).
const char *const motivos[NConductas] = {"", "vuelva a intentarlo", "inicie sesión primero: znt-cli --port %1 login", "",
                                         "sin respuesta de %1", "la suma de comprobación no cuadra",
                                         "otro tipo de trama", "la respuesta llegó cortada"};
// Exit code each outcome word must give; link-failed and malformed share 4, and a word missing
// from the map reads as 0.
const QMap<QString, int> salidas{{"ok", 0},          {"refused", 1},     {"busy", 2},
                                 {"login-needed", 3}, {"link-failed", 4}, {"malformed", 4}};

// One run: its own registrador with the simulator and folder it brings, the child process, and the
// flag the queue sets once the process ends.
struct Caso
{
    Conducta conducta;
    // Made in arrancar and dropped only after checking, so the simulator outlives the CLI process.
    std::unique_ptr<RegistradorCli> registrador;
    QProcess proceso;
    bool terminado = false;
};

// Sets the device up for the case's behaviour and starts znt-cli without waiting; the queue calls
// it when a slot frees.
void arrancar(Caso &c, QStringList args)
{
    c.registrador = std::make_unique<RegistradorCli>();
    RegistradorCli &r = *c.registrador;
    r.sim->conDispositivo([&](DispositivoSimulado &d) {
        // One file on the device for the verbs that work on files.
        d.ficheros.anadir(QStringLiteral("a.csv"), "1;2\r\n");
        // Only the login-needed case starts logged out.
        d.logueado = c.conducta != SinLogin;
        if (c.conducta == Rechaza)
            d.herramientas.rechazadas = {QString()};  // every command
    });
    // Once a login was answered in kind, every answer comes as a file's: the wrong type.
    if (c.conducta == OtroTipo)
        QCOMPARE(r.cli({"exchange", "--type", "4"}, {"ZNT_PASSWORD=1234"}).codigo, 0);
    Fallos f;
    // A large busy count keeps the device busy for every request the run makes.
    f.ocupadoProximas = c.conducta == Ocupado ? 1000 : 0;
    f.silencio = c.conducta == Mudo;
    f.checksumMalo = c.conducta == Danada;
    // -1 leaves the answer type as the simulator normally sends it.
    f.tipoRespuesta = c.conducta == OtroTipo ? TramaFichero : -1;
    f.desconectar = c.conducta == Cortada;
    // Scales the delay by ZNT_WAIT_SCALE, rounded, never below 1 ms; e.g. 20 ms with scale 0.5
    // gives int(10.5) = 10.
    f.retardoMs = qMax(1, int(f.retardoMs * qEnvironmentVariable("ZNT_WAIT_SCALE", "1").toDouble() + 0.5));
    r.sim->setFallos(f);
    r.fichero(QStringLiteral("una.txt"), "MQTT_server:x\n");
    // "%1" in the table's arguments stands for the registrador's folder, where una.txt was
    // written.
    args.replaceInStrings(QStringLiteral("%1"), r.dir.path());
    // Login-needed gets a wrong password, so logging in cannot fix it; XDG_DATA_HOME keeps backups
    // inside the run's folder.
    c.proceso.setProcessEnvironment(r.entorno({QStringLiteral("ZNT_PASSWORD=") + (c.conducta == SinLogin ? "0000" : "1234"),
                                               QStringLiteral("ZNT_NEW_PASSWORD=nueva"),
                                               QStringLiteral("XDG_DATA_HOME=") + r.dir.filePath(QStringLiteral("xdg"))}));
    // setsid puts the child in a new session without a controlling terminal, so the CLI finds no
    // terminal to prompt on.
    c.proceso.setChildProcessModifier([] { ::setsid(); });
    c.proceso.start(QStringLiteral(ZNT_CLI), QStringList{"--json", "--port", r.puerto} + args);
    // One command line on stdin, then end of input, for verbs that read stdin.
    c.proceso.write("AT^KORVENTIS=GETCONFIG\n");
    c.proceso.closeWriteChannel();
}

// What is wrong with a finished run, or nothing.
QString comprobar(Caso &c, QString esperado, const QString &estadoCorrecto, bool respuestaCorrecta, bool login)
{
    QProcess &p = c.proceso;
    const QString puerto = c.registrador->puerto;
    QJsonParseError error;
    // All of stdout must parse as a single JSON document; the parse error is reported below.
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error).object();
    const QString motivo =
        doc.value(QLatin1String("reason")).toString() + ' ' + doc.value(QLatin1String("hint")).toString();
    // The status line is the last line of stderr.
    const QString estado = QString::fromUtf8(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1);
    const QString dicho = doc.value(QLatin1String("outcome")).toString();
    QString palabras = QString::fromUtf8(motivos[c.conducta]).replace(QLatin1String("%1"), puerto);
    // With a wrong password, login itself must tell the user to check the password.
    if (c.conducta == SinLogin && login)
        palabras = QStringLiteral("compruebe el password");
    // A cut seen before the quiet that ends an answer is the link's failure instead; both exit 4.
    if (c.conducta == Cortada && dicho == QLatin1String("link-failed")) {
        esperado = dicho;
        palabras = puerto;
    }
    // An ok run needs no reason words; an empty string is contained in any text.
    if (esperado == QLatin1String("ok"))
        palabras.clear();
    QStringList mal;
    if (p.exitCode() != salidas.value(esperado))
        mal << QStringLiteral("exit %1, not %2").arg(p.exitCode()).arg(salidas.value(esperado));
    if (error.error != QJsonParseError::NoError)
        mal << QStringLiteral("not one JSON document: ") + error.errorString();
    if (dicho != esperado)
        mal << QStringLiteral("outcome %1, not %2").arg(dicho, esperado);
    // Besides ok, the correct status is expected when the table's fourth column is 1 and the
    // behaviour is refused or milder in enum order.
    const bool correcto = esperado == QLatin1String("ok") || (respuestaCorrecta && c.conducta <= Rechaza);
    if (!estado.startsWith(correcto ? estadoCorrecto : QStringLiteral("Operación ejecutada con ERROR")))
        mal << QStringLiteral("status line: ") + estado;
    if (!motivo.contains(palabras))
        mal << QStringLiteral("reason and hint: ") + motivo;
    // Empty when the run passed; otherwise the behaviour's label and every problem found.
    return mal.isEmpty() ? QString() : QLatin1String(conductas[c.conducta]) + QStringLiteral(": ") + mal.join("; ");
}
} // namespace

class TstCliDesenlaces : public QObject
{
    Q_OBJECT
    std::map<QByteArray, std::array<Caso, NConductas>> casos;  // by verb
    ColaProcesos cola{12};

private slots:
    // Every verb-by-behaviour run is queued at once so they run side by side; std::map nodes and
    // their arrays never move, which keeps the captured Caso references valid.
    void initTestCase()
    {
        for (const auto &[verbo, campos] : leerTsv("cli/desenlaces.tsv"))
            for (int i = 0; i < NConductas; ++i) {
                Caso &c = casos[verbo][i];
                c.conducta = Conducta(i);
                // The first column, split into words, gives the verb's arguments, captured by
                // value.
                cola.poner(
                    c.proceso, [&c, args = palabras(campos.at(0))] { arrancar(c, args); }, [&c] { c.terminado = true; });
            }
    }

    void verboPorConducta_data() { filasBytesTsv("cli/desenlaces.tsv"); }
    void verboPorConducta()
    {
        const QStringList campos = textosTsv();
        QStringList esperados = palabrasTsv(1);
        // An empty second column means the default outcome for each behaviour, in enum order.
        if (esperados.isEmpty())
            esperados = {"ok", "busy", "login-needed", "refused", "link-failed", "malformed", "malformed", "malformed"};
        QCOMPARE(esperados.size(), int(NConductas));
        // A non-empty third column replaces the expected success status line.
        const QString correcto = campos.at(2).isEmpty() ? "Operación ejecutada CORRECTAMENTE" : campos.at(2);
        // The data tag is the verb; the login verb expects its own reason for a wrong password.
        const bool login = qstrcmp(QTest::currentDataTag(), "login") == 0;
        QStringList fallos;
        for (Caso &c : casos.at(QTest::currentDataTag())) {
            // Waits up to two minutes, since the run may still be queued behind others.
            QTRY_VERIFY_WITH_TIMEOUT(c.terminado, 120000);
            const QString f = comprobar(c, esperados.at(c.conducta), correcto, campos.at(3) == QLatin1String("1"), login);
            if (!f.isEmpty())
                fallos << f;
            // Frees the run's simulator and folder once checked.
            c.registrador.reset();
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
    }
};

ZNT_PRUEBA(TstCliDesenlaces)
#include "tst_cli_desenlaces.moc"
