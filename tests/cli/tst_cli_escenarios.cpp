// One run of znt-cli per row of cli/escenarios.tsv against a logger set up as the row says, a few at once.
#include "support/RegistradorCli.h"
#include "protocol/General.h"
#include "support/Ficheros.h"
#include "support/ColaProcesos.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QtTest>

#include <sys/stat.h>

namespace {
// The scale comes from ZNT_WAIT_SCALE and defaults to 1. It stretches both the simulated delay set
// in preparar and the minms lower bound, so 2 doubles both. Text that is not a number gives 0,
// which leaves the delay at its 1 ms floor and the minms bound at 0.
const double escala = qEnvironmentVariable("ZNT_WAIT_SCALE", QStringLiteral("1")).toDouble();
// A text as the row expects it: "*" anything, "~x" holding x, otherwise exactly.
void comparar(const QString &visto, const QString &esperado, const char *que)
{
    // "*" accepts any output, including none. An empty expected field is not a wildcard: it
    // demands output that is exactly empty.
    if (esperado == QLatin1String("*"))
        return;
    // With a "~" prefix the rest is searched as a substring, so "~timeout" passes "znt-cli:
    // timeout after 3 s". A lone "~" searches for the empty string, which every text holds.
    const bool bien = esperado.startsWith(QLatin1Char('~')) ? visto.contains(esperado.mid(1)) : visto == esperado;
    QVERIFY2(bien, qPrintable(QStringLiteral("%1: «%2», expected «%3»").arg(QLatin1String(que), visto, esperado)));
}

// Evaluates a Python expression on the JSON document d, read by another reader than znt-cli's.
QString python(const QString &documento, const QString &expresion)
{
    QProcess p;
    // Debian's own interpreter without site packages starts in a tenth of the time.
    const QString programa = "import json, sys\nd = json.loads(sys.stdin.read())\nprint(bool(" + expresion + "))";
    p.start(QStringLiteral("/usr/bin/python3"), {"-S", "-c", programa});
    p.write(documento.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // Stdout and stderr are joined and trimmed before returning. The caller compares the result
    // with "True", so any traceback makes the check fail and appears in its message.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}
// A row's run: its logger, and the run once it has ended.
struct Corrida
{
    std::unique_ptr<RegistradorCli> r;
    QString antes;  // the configuration before the run
    QProcess p;
    QElapsedTimer reloj;
    // Stays -1 until the queue's completion callback stores the elapsed time. escenario takes ms
    // >= 0 to mean the run has ended.
    qint64 ms = -1;  // how long it took, once it ended
    // Expands %p to the logger's port, %d to its temporary folder and %f to the fixtures folder,
    // so "--port %p" names this row's own logger. t is taken by value, so replace edits a copy and
    // the caller's text is unchanged.
    QString marcas(QString t) const
    {
        return t.replace("%p", r->puerto).replace("%d", r->dir.path()).replace("%f", ZNT_FIXTURES);
    }
};

// Sets up the logger, its files and the run as the row's fields say.
void preparar(Corrida &c, const QByteArrayList &campos)
{
    // section(...,1) keeps everything after the first '=', so "a=b=c" gives key "a" and value
    // "b=c". A word with no '=' gets an empty value.
    QList<std::pair<QString, QString>> ajustes;  // key=value words of the set-up, in order
    QString configuracion = configuracionDemoCon();
    for (const QString &p : palabras(campos.at(0))) {
        ajustes.append({p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1)});
        if (ajustes.last().first == QLatin1String("tipo"))
            configuracion = configuracionDemoCon(ajustes.last().second);
        else if (ajustes.last().first == QLatin1String("config"))
            configuracion = ajustes.last().second;
        else if (ajustes.last().first.startsWith(QLatin1String("quita:")))
            configuracion.remove(QRegularExpression("(^|\r\n)" + ajustes.last().first.mid(6) + ":[^\r]*"));
    }
    c.r = std::make_unique<RegistradorCli>(configuracion);
    RegistradorCli &r = *c.r;
    Fallos fallos;
    // The second pass offers every word, in order, both to the simulated device and to the failure
    // settings. Words that match neither, such as tipo or quita:, are skipped. nombre is the text
    // after the first ':', so "valor:GPRS_apn" gives "GPRS_apn", and it is empty for keys without
    // a colon.
    for (const auto &[clave, valor] : std::as_const(ajustes)) {
        const QString nombre = clave.section(QLatin1Char(':'), 1);
        // A failed QVERIFY inside this lambda returns only from the lambda, so the remaining words
        // are still applied.
        r.sim->conDispositivo([&](DispositivoSimulado &d) {
            if (clave == QLatin1String("login"))
                d.logueado = true;
            else if (clave.startsWith(QLatin1String("estado")))
                d.herramientas.camposEstado[clave.mid(6).toInt()] = valor;
            else if (clave.startsWith(QLatin1String("reporte")))
                d.herramientas.reporte[clave.mid(7).toInt()] = valor;
            else if (clave.startsWith(QLatin1String("valor:")))
                d.setValor(nombre, valor);
            else if (clave.startsWith(QLatin1String("fichero:")))
                d.ficheros.anadir(nombre, valor.toUtf8());
            else if (clave.startsWith(QLatin1String("ocupado-fichero:")))
                d.ficheros.ocupadoPorFichero.insert(nombre, valor.toInt());
            else if (clave == QLatin1String("carpeta-demo"))
                QVERIFY(d.ficheros.cargarCarpeta(QFileInfo(ZNT_DEMO_CONFIG).dir().filePath("demo-files")));
            else if (clave.startsWith(QLatin1String("rechaza:")))
                d.herramientas.rechazadas.append(nombre);
        });
        if (clave == QLatin1String("busy"))
            fallos.ocupadoProximas = valor.toInt();
        else if (clave.startsWith(QLatin1String("busy:")))
            fallos.ocupadoPorComando.insert(nombre, valor.toInt());
        // These flags are ORed in, so a word can only switch one on. Repeating a word does no
        // harm.
        fallos.silencio |= clave == QLatin1String("silent");
        fallos.checksumMalo |= clave == QLatin1String("damaged");
        fallos.gigante |= clave == QLatin1String("gigante");
        if (clave == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(r.dir.filePath("fifo")).constData(), 0600), 0);
        // archivo:PATH=TEXT writes a file inside the logger's folder and creates any missing
        // parent folders first. Its text is expanded, so a file can refer to %p or %d.
        if (clave.startsWith(QLatin1String("archivo:"))) {
            QVERIFY(QDir().mkpath(QFileInfo(r.dir.filePath(nombre)).path()));
            r.fichero(nombre, c.marcas(valor).toUtf8());
        }
    }
    // The delay is scaled, rounded to nearest and floored at 1 ms: a delay of 7 at scale 1.5 gives
    // 10.5 + 0.5, which truncates to 11. No word sets retardoMs, so what gets scaled is whatever
    // value Fallos starts with.
    fallos.retardoMs = qMax(1, int(fallos.retardoMs * escala + 0.5));  // as quick as znt-sim at this scale
    r.sim->setFallos(fallos);
    // XDG_DATA_HOME points into the logger's folder, so anything the CLI keeps there stays inside
    // this row. In field 1, "-NAME" removes a variable and NAME=value sets one with placeholders
    // expanded.
    QProcessEnvironment entorno = r.entorno({"XDG_DATA_HOME=" + r.dir.filePath("datos")});
    for (const QString &v : palabras(campos.at(1))) {
        if (v.startsWith(QLatin1Char('-')))
            entorno.remove(v.mid(1));
        else
            entorno.insert(v.section(QLatin1Char('='), 0, 0), c.marcas(v.section(QLatin1Char('='), 1)));
    }
    QStringList args = palabras(campos.at(2));
    for (QString &a : args)
        a = c.marcas(a);
    // Snapshot of the configuration taken before the run, for the sin-cambios and solo: checks.
    c.antes = r.sim->configuracion();
    c.p.setProcessEnvironment(entorno);
    // setsid runs in the child before exec and starts a new session, so znt-cli has no controlling
    // terminal and is detached from the test's process group.
    c.p.setChildProcessModifier([] { ::setsid(); });
    c.p.setProgram(QStringLiteral(ZNT_CLI));
    c.p.setArguments(args);
}
} // namespace

// Every row is prepared and queued in initTestCase, so runs proceed while earlier rows are being
// checked. escenario then finds each row's run by its data tag and waits for it to end before
// checking.
class TstCliEscenarios : public QObject
{
    Q_OBJECT
    std::map<QByteArray, Corrida> corridas;
    ColaProcesos cola{6};

private slots:
    void initTestCase()
    {
        for (const auto &[nombre, campos] : leerTsv("cli/escenarios.tsv")) {
            // std::map nodes never move when the map grows, so the references to c captured below
            // stay valid for all later rows.
            Corrida &c = corridas[nombre];
            preparar(c, campos);
            // Field 3 is captured by value. The clock starts just before start(), so ms includes
            // process start-up. Closing stdin gives znt-cli end of input once the row's bytes are
            // written.
            const auto arrancar = [&c, entrada = bytesSinEscapes(campos.at(3))] {
                c.reloj.start();
                c.p.start();
                c.p.write(entrada);
                c.p.closeWriteChannel();
            };
            cola.poner(c.p, arrancar, [&c] { c.ms = c.reloj.elapsed(); });
        }
    }

    // The rows come from the same file as initTestCase, so each tag names an entry of corridas.
    void escenario_data() { filasBytesTsv("cli/escenarios.tsv"); }
    void escenario()
    {
        const QStringList campos = textosTsv();
        Corrida &c = corridas.at(QTest::currentDataTag());
        // Waits up to 120 s for this row's run to record its time.
        QTRY_VERIFY_WITH_TIMEOUT(c.ms >= 0, 120000);
        const RegistradorCli &r = *c.r;
        const Salida s{c.p.exitCode(), QString::fromUtf8(c.p.readAllStandardOutput()),
                       QString::fromUtf8(c.p.readAllStandardError())};
        QVERIFY2(s.codigo == campos.at(4).toInt(), qPrintable(QStringLiteral("exit %1: ").arg(s.codigo) + s.err));
        comparar(s.out, c.marcas(campos.at(5)), "stdout");
        comparar(s.ultimaLineaErr(), c.marcas(campos.at(6)), "last line of stderr");
        // Field 7 holds '|'-separated fragments, and each one must appear somewhere in stderr. An
        // empty field checks nothing.
        for (const QString &parte : campos.at(7).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            QVERIFY2(s.err.contains(c.marcas(parte)), qPrintable(parte + QStringLiteral(" not in: ") + s.err));
        // Field 9 is an optional Python test on stdout, read by a separate JSON parser. It is
        // empty when the row has none.
        const QString expresion = c.marcas(campos.at(9));
        if (!expresion.isEmpty())
            QCOMPARE(python(s.out, expresion), QStringLiteral("True"));
        for (const QString &palabra : palabrasTsv(8)) {
            const QString clave = palabra.section(QLatin1Char('='), 0, 0);
            const QString valor = c.marcas(palabra.section(QLatin1Char('='), 1));
            // A value is split on '|' with empty parts dropped: "ordenes=A|B" gives {"A","B"}, and
            // an empty value gives an empty list.
            const auto lista = [&valor] { return valor.split(QLatin1Char('|'), Qt::SkipEmptyParts); };
            if (clave == QLatin1String("power"))
                QCOMPARE(r.alimentacion(), lista());
            else if (clave == QLatin1String("ordenes"))
                QCOMPARE(r.ordenes(), lista());
            else if (clave == QLatin1String("ficheros"))
                QCOMPARE(r.sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }), lista());
            else if (clave == QLatin1String("recargas"))
                QCOMPARE(r.sim->recargas(), valor.toInt());
            else if (clave == QLatin1String("peticiones"))
                QCOMPARE(r.sim->peticionesRecibidas(), valor.toInt());
            else if (clave == QLatin1String("password"))
                QCOMPARE(r.sim->password(), valor);
            else if (clave == QLatin1String("logueado"))
                QCOMPARE(r.sim->logueado(), valor == QLatin1String("1"));
            else if (clave == QLatin1String("ultima"))
                QVERIFY2(QString::fromUtf8(r.sim->ultimaPeticion()).contains(valor), r.sim->ultimaPeticion().constData());
            else if (clave == QLatin1String("no-ultima"))
                QVERIFY(!QString::fromUtf8(r.sim->ultimaPeticion()).contains(valor));
            else if (clave == QLatin1String("maxms"))
                QVERIFY2(c.ms < valor.toInt(), qPrintable(QString::number(c.ms)));
            else if (clave == QLatin1String("minms"))
                QVERIFY2(c.ms >= qint64(valor.toInt() * escala), qPrintable(QString::number(c.ms)));
            else if (clave == QLatin1String("sin-texto"))
                QVERIFY2(!s.out.contains(valor) && !s.err.contains(valor), qPrintable(valor));
            else if (clave == QLatin1String("sin-cambios"))
                QVERIFY(r.sim->configuracion() == c.antes && r.sim->recargas() == 0);
            else if (clave.startsWith(QLatin1String("sin-archivo:")))
                QVERIFY(!QFileInfo::exists(r.dir.filePath(clave.mid(12))));
            else if (clave.startsWith(QLatin1String("archivo:")))
                QCOMPARE(bytesDeFichero(r.dir.filePath(clave.mid(8))), valor.toUtf8());
            else if (clave.startsWith(QLatin1String("importa:")))
                QVERIFY2(ejecutar({"import-config", "--show-secrets", r.dir.filePath(clave.mid(8))}).out.contains(valor + '\n'),
                         qPrintable(valor));
            else if (clave.startsWith(QLatin1String("valor:")))
                QCOMPARE(r.sim->valor(clave.mid(6)), valor);
            else if (clave.startsWith(QLatin1String("solo:"))) {
                // That setting changed as said, every other as it was.
                const Claves a = parsearClaves(c.antes);
                const Claves d = parsearClaves(r.sim->configuracion());
                QCOMPARE(d.clavesEnOrden(), a.clavesEnOrden());
                for (const QString &k : a.clavesEnOrden())
                    QCOMPARE(k + '=' + d.valor(k), k + '=' + (k == clave.mid(5) ? valor : a.valor(k)));
            } else
                QFAIL(qPrintable("unknown check " + clave));
        }
    }
};

ZNT_PRUEBA(TstCliEscenarios)
#include "tst_cli_escenarios.moc"
