// znt-cli runs watched while they go: signals, a lost logger, the console on a terminal, set-clock.
#include "support/RegistradorCli.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QtTest>

#include <csignal>
#include <pty.h>
#include <unistd.h>

namespace {
// Starts znt-cli in its own session as a terminal would leave its signals, with this wait scale.
void arrancar(QProcess &p, const RegistradorCli &r, const QStringList &args, const QString &escala)
{
    p.setProcessEnvironment(r.entorno({"LC_ALL=es_ES.UTF-8", "TZ=Europe/Madrid", "ZNT_WAIT_SCALE=" + escala}));
    p.setChildProcessModifier([] {
        ::setsid();
        std::signal(SIGINT, SIG_DFL);
    });
    p.start(QStringLiteral(ZNT_CLI), QStringList{"--port", r.puerto} + args);
}

QString ultimaLinea(QProcess &p)
{
    return QString::fromUtf8(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1);
}
} // namespace

class TstCliProcesos : public QObject
{
    Q_OBJECT

private slots:
    // A signal in a 120-s power-up (12 s here) powers down at once, exits 128+signal; a second one is not held up.
    void senalDuranteElEncendido_data() { filasBytesTsv("cli/senales.tsv"); }
    void senalDuranteElEncendido()
    {
        const QStringList args = palabrasTsv(0);
        const int senal = textosTsv().at(1) == QLatin1String("INT") ? SIGINT : SIGTERM;
        const bool segunda = textosTsv().at(2) == QLatin1String("1");
        RegistradorCli r(configuracionDemoCon().replace("SENSOR_secondsDAC3:1", "SENSOR_secondsDAC3:120"));
        r.entrar();
        const QString antes = r.sim->configuracion();
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        arrancar(p, r, args, QStringLiteral("0.1"));
        QTRY_COMPARE_WITH_TIMEOUT(r.alimentacion(), QStringList{"1"}, 20000);
        QElapsedTimer reloj;
        reloj.start();
        if (segunda) {
            // Each answer of the clean-up takes 3 seconds.
            Fallos lento;
            lento.retardoMs = 3000;
            r.sim->setFallos(lento);
            QVERIFY(::kill(pid_t(p.processId()), senal) == 0);
            QTest::qWait(300);
        }
        QVERIFY(::kill(pid_t(p.processId()), senal) == 0);
        QVERIFY(p.waitForFinished(20000));
        QVERIFY2(reloj.elapsed() < (segunda ? 2500 : 6000), qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + senal);
        if (segunda)
            return;
        QCOMPARE(r.alimentacion(), (QStringList{"1", "0"}));
        QCOMPARE(ultimaLinea(p), QString(args.contains("--english") ? "Operation interrupted" : "Operación interrumpida"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QCOMPARE(r.sim->configuracion(), antes);
    }

    // The console waiting for its next line on a pipe that stays open ends on the signal.
    void consolaEsperandoUnaLinea()
    {
        RegistradorCli r;
        r.entrar();
        QProcess p;
        arrancar(p, r, {"console"}, QStringLiteral("0.05"));
        QVERIFY(p.waitForStarted());
        p.write("AT^KORVENTIS=RELOADCONFIG\n");
        QTRY_COMPARE_WITH_TIMEOUT(r.sim->recargas(), 1, 20000);
        QVERIFY(p.waitForReadyRead(10000));
        QVERIFY(::kill(pid_t(p.processId()), SIGTERM) == 0);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("OK\n"));
        QCOMPARE(ultimaLinea(p), QStringLiteral("Operación interrumpida"));
    }

    // The logger lost while the sensor is powered: exit 4, saying last the sensor may still be powered.
    void statusConEnlacePerdido()
    {
        RegistradorCli r(configuracionDemoCon("radar").replace("SENSOR_secondsDAC3:1", "SENSOR_secondsDAC3:40"));
        r.entrar();
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        arrancar(p, r, {"--json", "status"}, QStringLiteral("0.05"));  // a 2-s power-up
        QTRY_COMPARE_WITH_TIMEOUT(r.alimentacion(), QStringList{"1"}, 20000);
        Fallos f;
        f.desconectar = true;
        r.sim->setFallos(f);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 4);
        const QString err = ultimaLinea(p);
        QCOMPARE(err, QStringLiteral("Operación ejecutada con ERROR. Se ha perdido la comunicación y el sensor puede "
                                     "seguir alimentado: cuando vuelva la comunicación, desactive la alimentación "
                                     "del sensor."));
        // A script reads the same from the document.
        QCOMPARE(QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(QLatin1String("status")).toString(),
                 err);
        QCOMPARE(r.alimentacion(), QStringList{"1"});
    }

    // From a terminal the console asks for each command.
    void consolaEnTerminal()
    {
        RegistradorCli r;
        r.entrar();
        int maestro = -1;
        int esclavo = -1;
        QVERIFY(::openpty(&maestro, &esclavo, nullptr, nullptr, nullptr) == 0);
        QProcess p;
        p.setChildProcessModifier([esclavo] {
            ::setsid();
            ::dup2(esclavo, STDIN_FILENO);
        });
        p.start(QStringLiteral(ZNT_CLI), {"--port", r.puerto, "console"});
        QVERIFY(p.waitForStarted());
        ::close(esclavo);
        const QByteArray orden("AT^KORVENTIS=RELOADCONFIG\n\x04");
        QCOMPARE(::write(maestro, orden.constData(), size_t(orden.size())), ssize_t(orden.size()));
        QVERIFY(p.waitForFinished(30000));
        ::close(maestro);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("OK\n"));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.startsWith("AT: ") && err.count("AT: ") == 2, qPrintable(err));
        QCOMPARE(r.sim->recargas(), 1);
    }

    // set-clock --yes sets this computer's time and prints both times, an hour apart in GMT-1.
    void setClock()
    {
        RegistradorCli r;
        r.entrar();
        const QDateTime ahora = QDateTime::currentDateTimeUtc();
        const Salida s = r.cli({"--yes", "set-clock"}, {"LC_ALL=es_ES.UTF-8", "TZ=Etc/GMT-1"});
        QCOMPARE(s.codigo, 0);
        const QDateTime reloj = r.sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; });
        QVERIFY2(qAbs(ahora.secsTo(reloj)) <= 10, qPrintable(reloj.toString(Qt::ISODate)));
        const QStringList lineas = s.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lineas.size(), 2);
        QVERIFY(lineas.at(0).startsWith("Hora Local: ") && lineas.at(1).startsWith("Hora UTC: "));
        const QLocale es(QStringLiteral("es_ES"));
        const QString formato = es.dateFormat(QLocale::ShortFormat) + QStringLiteral(" H:mm:ss");
        const QDateTime local = es.toDateTime(lineas.at(0).section(QStringLiteral(": "), 1), formato);
        QCOMPARE(es.toDateTime(lineas.at(1).section(QStringLiteral(": "), 1), formato).secsTo(local), 3600);
    }
};

ZNT_PRUEBA(TstCliProcesos)
#include "tst_cli_procesos.moc"
