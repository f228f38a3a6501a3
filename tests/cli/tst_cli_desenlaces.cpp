// Every verb that talks to the logger, against each way the logger can answer: the exit
// status, the JSON outcome and the first words of the status line, from one table. The runs
// go side by side, each against a simulated logger of its own.
#include "Salidas.h"
#include "support/RegistradorCli.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include "support/Pruebas.h"

#include <QtTest>

#include <unistd.h>

namespace {
enum Conducta { Acepta, Ocupado, SinLogin, Rechaza, Mudo, Danada, OtroTipo, Cortada, NConductas };
const char *const conductas[NConductas] = {"accepted", "busy",    "login needed", "refused",
                                           "silent",   "damaged", "wrong type",   "dropped"};
// Words the document's reason or hint holds, whatever the verb (%1: the port).
const char *const motivos[NConductas] = {"", "vuelva a intentarlo", "inicie sesión primero: znt-cli --port %1 login", "",
                                         "sin respuesta de %1", "la suma de comprobación no cuadra",
                                         "otro tipo de trama", "la respuesta llegó cortada"};

using D = Desenlace;
constexpr D::Tipo OK = D::Correcto, BU = D::Ocupado, LO = D::LoginNecesario, RE = D::Rechazado, LI = D::FalloEnlace,
                  MA = D::Malformada;

QString nombreJson(D::Tipo t)
{
    static const QMap<D::Tipo, QString> nombres{{OK, "ok"}, {BU, "busy"}, {LO, "login-needed"}, {RE, "refused"},
                                                {LI, "link-failed"}, {MA, "malformed"}};
    return nombres.value(t);
}

struct Verbo
{
    QString nombre;
    QStringList args;  // after --port; %1: the test's folder
    D::Tipo esperado[NConductas];
    QString estadoCorrecto = QStringLiteral("Operación ejecutada CORRECTAMENTE");  // first words on success
    bool respuestaCorrecta = false;  // a busy, login-needed or refusing answer is still an answer, said so last
};

const QList<Verbo> &verbos()
{
    static const QList<Verbo> tabla{
        //                                                   accepted busy login refused silent damaged type dropped
        // The raw verbs print a refusing "ERROR" as any other answer.
        {"exchange", {"exchange", "AT^KORVENTIS=GETCONFIG"}, {OK, BU, LO, OK, LI, MA, MA, MA}},
        {"console", {"console"}, {OK, BU, LO, OK, LI, MA, MA, MA}, "Operación ejecutada CORRECTAMENTE", true},
        // A login frame teaches the line afresh how it answers, so the wrong type passes there.
        {"login", {"login"}, {OK, BU, LO, RE, LI, MA, OK, MA}},
        {"get-config", {"get-config"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"set-config", {"set-config", "%1/una.txt"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"set-config --dry-run", {"set-config", "--dry-run", "%1/una.txt"}, {OK, BU, LO, RE, LI, MA, MA, MA},
         "znt-cli: prueba"},
        {"exit-config", {"exit-config"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"password", {"password"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"export-config --from-device", {"--yes", "export-config", "--from-device", "%1/x.znt"},
         {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"status", {"status"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"power on", {"power", "on"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"power off", {"power", "off"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"set-clock", {"--yes", "set-clock"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"files list", {"files", "list"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"files import", {"--yes", "files", "import", "--dir", "%1/datos"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"files delete-all", {"--yes", "files", "delete-all"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"test-local", {"test-local"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"test-send", {"test-send"}, {OK, BU, LO, RE, LI, MA, MA, MA}},
        {"init-sensor", {"init-sensor", "--range", "10", "--offset", "4", "--span", "16", "--distance", "3.2"},
         {OK, BU, LO, RE, LI, MA, MA, MA}},
    };
    return tabla;
}

struct Caso
{
    const Verbo *verbo;
    Conducta conducta;
    std::unique_ptr<RegistradorCli> registrador;
    std::unique_ptr<QProcess> proceso;
};

void arrancar(Caso &c)
{
    c.registrador = std::make_unique<RegistradorCli>();
    RegistradorCli &r = *c.registrador;
    r.sim->conDispositivo([&](DispositivoSimulado &d) {
        d.ficheros.anadir(QStringLiteral("a.csv"), "1;2\r\n");
        d.logueado = c.conducta != SinLogin;
        if (c.conducta == Rechaza)
            d.herramientas.rechazadas = {QString()};  // every command
    });
    // Answers are held to their request's type once the line has shown it answers in kind
    // (a login answered as a login, noted for the line); then every answer comes as a file's.
    if (c.conducta == OtroTipo)
        QCOMPARE(r.cli({"exchange", "--type", "4"}, {"ZNT_PASSWORD=1234"}).codigo, 0);
    Fallos f;
    f.ocupadoProximas = c.conducta == Ocupado ? 1000 : 0;
    f.silencio = c.conducta == Mudo;
    f.checksumMalo = c.conducta == Danada;
    f.tipoRespuesta = c.conducta == OtroTipo ? TramaFichero : -1;
    f.desconectar = c.conducta == Cortada;
    r.sim->setFallos(f);
    r.fichero(QStringLiteral("una.txt"), "MQTT_server:x\n");
    QStringList args = c.verbo->args;
    args.replaceInStrings(QStringLiteral("%1"), r.dir.path());
    c.proceso = std::make_unique<QProcess>();
    QProcess &p = *c.proceso;
    p.setProcessEnvironment(r.entorno({QStringLiteral("ZNT_PASSWORD=") + (c.conducta == SinLogin ? "0000" : "1234"),
                                       QStringLiteral("ZNT_NEW_PASSWORD=nueva"),
                                       QStringLiteral("XDG_DATA_HOME=") + r.dir.filePath(QStringLiteral("xdg"))}));
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(QStringLiteral(ZNT_CLI), QStringList{"--json", "--port", r.puerto} + args);
    p.write("AT^KORVENTIS=GETCONFIG\n");
    p.closeWriteChannel();
}

// What is wrong with a finished run, or nothing.
QString comprobar(Caso &c)
{
    QProcess &p = *c.proceso;
    D::Tipo esperado = c.verbo->esperado[c.conducta];
    const QString puerto = c.registrador->puerto;
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &error).object();
    const QString motivo = doc.value(QStringLiteral("reason")).toString() + QLatin1Char(' ')
                           + doc.value(QStringLiteral("hint")).toString();
    const QString estado = err.trimmed().section(QLatin1Char('\n'), -1);
    QString palabras = QString::fromUtf8(motivos[c.conducta]).replace(QLatin1String("%1"), puerto);
    if (c.conducta == SinLogin && c.verbo->nombre == QLatin1String("login"))
        palabras = QStringLiteral("compruebe el password");
    QStringList mal;
    const QString dicho = doc.value(QStringLiteral("outcome")).toString();
    // A cut seen before the quiet that ends an answer is the link's failure instead; both exit 4.
    if (c.conducta == Cortada && dicho == nombreJson(LI)) {
        esperado = LI;
        palabras = puerto;
    }
    if (esperado == OK)
        palabras.clear();
    if (p.exitCode() != salidaDe(esperado))
        mal << QStringLiteral("exit %1, not %2").arg(p.exitCode()).arg(salidaDe(esperado));
    if (error.error != QJsonParseError::NoError)
        mal << QStringLiteral("not one JSON document: ") + error.errorString();
    if (dicho != nombreJson(esperado))
        mal << QStringLiteral("outcome %1, not %2").arg(dicho, nombreJson(esperado));
    const bool correcto = esperado == OK || (c.verbo->respuestaCorrecta && c.conducta <= Rechaza);
    if (!estado.startsWith(correcto ? c.verbo->estadoCorrecto : QStringLiteral("Operación ejecutada con ERROR")))
        mal << QStringLiteral("status line: ") + estado;
    if (!motivo.contains(palabras))
        mal << QStringLiteral("reason and hint: ") + motivo;
    if (mal.isEmpty())
        return {};
    return c.verbo->nombre + QStringLiteral(", ") + QLatin1String(conductas[c.conducta]) + QStringLiteral(": ")
           + mal.join(QStringLiteral("; "));
}
} // namespace

class TstCliDesenlaces : public QObject
{
    Q_OBJECT

private slots:
    void verboPorConducta()
    {
        std::vector<Caso> casos;
        for (const Verbo &v : verbos())
            for (int c = 0; c < NConductas; ++c)
                casos.push_back(Caso{&v, Conducta(c), nullptr, nullptr});
        constexpr int aLaVez = 12;
        QStringList fallos;
        QEventLoop bucle;
        size_t siguiente = 0;
        int enMarcha = 0;
        std::function<void()> lanzar = [&] {
            while (enMarcha < aLaVez && siguiente < casos.size()) {
                Caso *c = &casos[siguiente++];
                arrancar(*c);
                ++enMarcha;
                connect(c->proceso.get(), &QProcess::finished, &bucle, [&, c] {
                    if (const QString f = comprobar(*c); !f.isEmpty()) {
                        qWarning().noquote() << f;
                        fallos << f;
                    }
                    c->registrador.reset();
                    --enMarcha;
                    lanzar();
                }, Qt::QueuedConnection);
            }
            if (enMarcha == 0)
                bucle.quit();
        };
        QTimer::singleShot(0, &bucle, lanzar);
        QTimer::singleShot(300000, &bucle, &QEventLoop::quit);
        bucle.exec();
        QCOMPARE(siguiente, casos.size());
        QCOMPARE(enMarcha, 0);
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
    }
};

ZNT_PRUEBA(TstCliDesenlaces)
#include "tst_cli_desenlaces.moc"
