// Ctrl+C and SIGTERM sent to a real znt-cli process in the middle of a long power-up.
#include "support/RegistradorCli.h"

#include <QProcess>
#include "support/Pruebas.h"

#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {
const QStringList madrid{"LC_ALL=es_ES.UTF-8", "TZ=Europe/Madrid"};

// Starts znt-cli in its own session as a terminal would leave its signals; the power-up of
// 120 s waits 12.
void arrancar(QProcess &p, const RegistradorCli &r, const QStringList &args)
{
    p.setProcessEnvironment(r.entorno(madrid + QStringList{"ZNT_WAIT_SCALE=0.1"}));
    p.setStandardInputFile(QProcess::nullDevice());
    p.setChildProcessModifier([] {
        ::setsid();
        std::signal(SIGINT, SIG_DFL);
    });
    p.start(QStringLiteral(ZNT_CLI), QStringList{"--port", r.puerto} + args);
}
} // namespace

class TstCliInterrupcion : public QObject
{
    Q_OBJECT

private slots:
    // Ctrl+C or SIGTERM in the middle of a long power-up ends the wait at once, powers the
    // sensor down and exits with the signal's status, writing nothing.
    void senalDuranteElEncendido_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("senal");
        const QStringList iniciar{"init-sensor", "--range", "10", "--offset", "4", "--span", "16", "--distance", "3"};
        QTest::newRow("init-sensor, SIGTERM") << iniciar << int(SIGTERM);
        QTest::newRow("init-sensor, Ctrl+C") << iniciar << int(SIGINT);
        QTest::newRow("status, SIGTERM") << QStringList{"status"} << int(SIGTERM);
        QTest::newRow("status, Ctrl+C, English") << QStringList{"--english", "status"} << int(SIGINT);
    }
    void senalDuranteElEncendido()
    {
        QFETCH(QStringList, args);
        QFETCH(int, senal);
        RegistradorCli r(configuracionDemoCon().replace("SENSOR_secondsDAC3:1", "SENSOR_secondsDAC3:120"));
        r.entrar();
        const QString antes = r.sim->configuracion();
        QProcess p;
        arrancar(p, r, args);
        QTRY_COMPARE_WITH_TIMEOUT(r.alimentacion(), QStringList{"1"}, 20000);
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(::kill(pid_t(p.processId()), senal) == 0);
        QVERIFY(p.waitForFinished(20000));
        QVERIFY2(reloj.elapsed() < 6000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + senal);
        QCOMPARE(r.alimentacion(), (QStringList{"1", "0"}));
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1);
        QCOMPARE(err, args.contains("--english") ? QStringLiteral("Operation interrupted") : QStringLiteral("Operación interrumpida"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QCOMPARE(r.sim->configuracion(), antes);
    }

    // A second signal does not wait for the clean-up, each of whose answers takes 3 seconds.
    void segundaSenalTerminaEnSeguida()
    {
        RegistradorCli r(configuracionDemoCon().replace("SENSOR_secondsDAC3:1", "SENSOR_secondsDAC3:120"));
        r.entrar();
        QProcess p;
        arrancar(p, r, {"status"});
        QTRY_COMPARE_WITH_TIMEOUT(r.alimentacion(), QStringList{"1"}, 20000);
        Fallos lento;
        lento.retardoMs = 3000;
        r.sim->setFallos(lento);
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(::kill(pid_t(p.processId()), SIGTERM) == 0);
        QTest::qWait(300);
        QVERIFY(::kill(pid_t(p.processId()), SIGTERM) == 0);
        QVERIFY(p.waitForFinished(20000));
        QVERIFY2(reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
    }

    // The console waiting for its next line on a pipe that stays open ends on the signal.
    void consolaEsperandoUnaLinea()
    {
        RegistradorCli r;
        r.entrar();
        QProcess p;
        p.setProcessEnvironment(r.entorno(madrid));
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(QStringLiteral(ZNT_CLI), {"--port", r.puerto, "console"});
        QVERIFY(p.waitForStarted());
        p.write("AT^KORVENTIS=RELOADCONFIG\n");
        QTRY_COMPARE_WITH_TIMEOUT(r.sim->recargas(), 1, 20000);
        QVERIFY(p.waitForReadyRead(10000));
        QVERIFY(::kill(pid_t(p.processId()), SIGTERM) == 0);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("OK\n"));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1),
                 QStringLiteral("Operación interrumpida"));
    }
};

ZNT_PRUEBA(TstCliInterrupcion)
#include "tst_cli_interrupcion.moc"
