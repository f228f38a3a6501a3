// Ctrl+C and SIGTERM sent to a real znt-cli process in the middle of a long power-up: the wait
// ends at once, the sensor is still powered down, and the run ends with the signal's status.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QElapsedTimer>
#include <QProcess>
#include "support/Pruebas.h"

#include <QtTest>

#include <csignal>
#include <unistd.h>

class TstCliInterrupcion : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QString puerto;

    QStringList alimentacion()
    {
        return sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; });
    }

    // Starts znt-cli in its own session, its signals as a terminal would leave them.
    static void arrancar(QProcess &p, const QStringList &args)
    {
        p.setStandardInputFile(QProcess::nullDevice());
        p.setChildProcessModifier([] {
            ::setsid();
            std::signal(SIGINT, SIG_DFL);
        });
        p.start(QStringLiteral(ZNT_CLI), args);
    }

private slots:
    void init()
    {
        // A pressure sensor whose power-up takes 15 seconds.
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:15"));
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(texto);
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
    }
    void cleanup() { sim.reset(); }

    void duranteElEncendido_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("senal");
        QTest::addColumn<bool>("ingles");
        const QStringList iniciar{"init-sensor", "--range", "10", "--offset", "4", "--span", "16", "--distance", "3"};
        QTest::newRow("init-sensor, SIGTERM") << iniciar << int(SIGTERM) << false;
        QTest::newRow("init-sensor, Ctrl+C") << iniciar << int(SIGINT) << false;
        QTest::newRow("status, SIGTERM") << QStringList{"status"} << int(SIGTERM) << false;
        QTest::newRow("status, Ctrl+C, English") << QStringList{"status"} << int(SIGINT) << true;
    }
    void duranteElEncendido()
    {
        QFETCH(QStringList, args);
        QFETCH(int, senal);
        QFETCH(bool, ingles);
        const QString antes = sim->configuracion();
        QProcess p;
        arrancar(p, QStringList{"--port", puerto} + (ingles ? QStringList{"--english"} : QStringList()) + args);
        QVERIFY(p.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(alimentacion(), QStringList{"1"}, 20000);
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(::kill(pid_t(p.processId()), senal) == 0);
        QVERIFY(p.waitForFinished(20000));
        // Far less than the 15 seconds the power-up would have waited.
        QVERIFY2(reloj.elapsed() < 8000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + senal);
        QCOMPARE(alimentacion(), (QStringList{"1", "0"}));
        const QStringList err = QString::fromUtf8(p.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(err.last(), ingles ? QStringLiteral("Operation interrupted") : QStringLiteral("Operación interrumpida"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
        // Nothing was measured, so nothing was written.
        QCOMPARE(sim->configuracion(), antes);
    }

    // A second signal does not wait for the clean-up.
    void segundaSenalTerminaEnSeguida()
    {
        // Each answer takes 3 seconds: the power-down would keep the first signal waiting.
        QProcess p;
        arrancar(p, {"--port", puerto, "status"});
        QVERIFY(p.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(alimentacion(), QStringList{"1"}, 20000);
        Fallos lento;
        lento.retardoMs = 3000;
        sim->setFallos(lento);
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
        QProcess p;
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(QStringLiteral(ZNT_CLI), {"--port", puerto, "console"});
        QVERIFY(p.waitForStarted());
        p.write("AT^KORVENTIS=RELOADCONFIG\n");
        QTRY_COMPARE_WITH_TIMEOUT(sim->recargas(), 1, 20000);
        QVERIFY(p.waitForReadyRead(10000));
        QVERIFY(::kill(pid_t(p.processId()), SIGTERM) == 0);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("OK\n"));
    }
};

ZNT_PRUEBA(TstCliInterrupcion)
#include "tst_cli_interrupcion.moc"
