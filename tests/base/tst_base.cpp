// The program's pauses, its wait scale, its interruption requests, the Qt messages it drops and the trace's text.
#include "base/Espera.h"
#include "base/Interrupcion.h"
#include "base/MensajesQt.h"
#include "base/Traza.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QtTest>

#include <csignal>
#include <ctime>
#include <limits>

class TstBase : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        escalaEsperas = 1.0;
        qunsetenv(variableEscalaEsperas);
        olvidarInterrupcion();
    }

    // A pause is scaled, leaves the processor idle and stays within its bounds (600 s at 1/2000: 300 ms).
    void esperar()
    {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
        const struct
        {
            double segundos, escala;
            int minimoMs, maximoMs;
        } casos[] = {{0.3, 1, 295, 1000},          {10, 0.01, 95, 1000},         {1e300, 1.0 / 2000, 290, 1000},
                     {inf, 1.0 / 2000, 290, 1000}, {nan, 1.0 / 2000, 0, 100},    {-1e300, 1.0 / 2000, 0, 100},
                     {200, 1.0 / 2000, 95, 500}};
        for (const auto &c : casos) {
            escalaEsperas = c.escala;
            QElapsedTimer reloj;
            reloj.start();
            const std::clock_t cpu0 = std::clock();
            ::esperar(c.segundos);
            const qint64 ms = reloj.elapsed();
            QVERIFY2(ms >= c.minimoMs && ms <= c.maximoMs, qPrintable(QString::number(ms)));
            QVERIFY(double(std::clock() - cpu0) / CLOCKS_PER_SEC < 0.05);
        }
    }

    // ZNT_WAIT_SCALE: only a number in (0, 1] is taken; the program names a bad one on stderr.
    void escalaDelEntorno()
    {
        const struct
        {
            const char *valor;  // nullptr: unset
            double escala;
        } casos[] = {{nullptr, 1}, {"0.05", 0.05}, {"1", 1}, {"0", 1}, {"-0.5", 1}, {"2", 1}, {"abc", 1}, {"", 1}};
        for (const auto &c : casos) {
            escalaEsperas = 1.0;
            c.valor ? qputenv(variableEscalaEsperas, c.valor) : qunsetenv(variableEscalaEsperas);
            escalaEsperasDelEntorno("tst_base");
            QCOMPARE(escalaEsperas, c.escala);
        }
        // The wait for the device: scaled, but not below its floor nor above what was asked.
        escalaEsperas = 0.05;
        QCOMPARE((QList<int>{esperaDispositivoMs(500), esperaDispositivoMs(2000), esperaDispositivoMs(60000)}),
                 (QList<int>{500, 1000, 3000}));
        // So is the quiet that ends an answer, with a floor of its own.
        QCOMPARE((QList<int>{silencioLineaMs(30), silencioLineaMs(100), silencioLineaMs(3000)}), (QList<int>{30, 50, 150}));
        escalaEsperas = 1.0;
        QCOMPARE((QList<int>{esperaDispositivoMs(60000), silencioLineaMs(300)}), (QList<int>{60000, 300}));
        // The programs read it at start.
        const Salida malo = ejecutar({"--version"}, entornoCon(variableEscalaEsperas, "abc"));
        QCOMPARE(malo.codigo, 0);
        QVERIFY2(malo.err.contains("znt-cli: ZNT_WAIT_SCALE=abc is not a number above 0 and at most 1"),
                 qPrintable(malo.err));
        const Salida bueno = ejecutar({"--version"}, entornoCon(variableEscalaEsperas, "0.5"));
        QVERIFY2(bueno.codigo == 0 && bueno.err.isEmpty(), qPrintable(bueno.err));
    }

    // A request ends the running wait and those it runs inside; after it no wait waits but a
    // clean-up step's, a request during that one too. The first signal counts.
    void interrupcion()
    {
        bool interiorTerminada = false;
        QTimer::singleShot(20, [&] {
            QTimer::singleShot(30, [] { pedirInterrupcion(SIGTERM); });
            Espera interior;
            interiorTerminada = interior.esperar(10000);
        });
        QElapsedTimer reloj;
        reloj.start();
        Espera exterior;
        QVERIFY(exterior.esperar(10000));
        QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(interiorTerminada && interrupcionPedida());
        reloj.restart();
        Espera espera;
        QVERIFY(espera.esperar(10000) && reloj.elapsed() < 1000 && interrupcionActiva());
        {
            const LimpiezaInterrupcion limpieza;
            QVERIFY(!interrupcionActiva());
            QTimer::singleShot(20, [] { pedirInterrupcion(SIGINT); });
            reloj.restart();
            Espera limpiando;
            QVERIFY(!limpiando.esperar(300) && reloj.elapsed() >= 290);
        }
        QVERIFY(interrupcionActiva());
        QCOMPARE(senalInterrupcion(), int(SIGTERM));
    }

    // Qt's warning that it finds no running BlueZ is dropped; every other message goes on.
    void mensajesQt()
    {
        static QStringList recibidos;
        const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &t) {
            recibidos.append(t);
        });
        filtrarMensajesQt();
        qWarning("Cannot find a compatible running Bluez. Please check the Bluez installation. "
                 "QtBluetooth requires at least BlueZ version 5.");
        qWarning("Another warning");
        qDebug("Cannot find a compatible running Bluez, as a debug line");
        qCritical("Cannot find a compatible running Bluez, as a critical message");
        qInstallMessageHandler(antes);
        QCOMPARE(recibidos, (QStringList{"Another warning", "Cannot find a compatible running Bluez, as a debug line",
                                         "Cannot find a compatible running Bluez, as a critical message"}));
    }

    // The trace adds a CR LF after a text without one (a bare LF is not); when full it keeps the newest whole lines.
    void traza()
    {
        QCOMPARE(anadirATraza("a\r\n", "OK"), QStringLiteral("a\r\nOK\r\n"));
        QCOMPARE(anadirATraza(QString(), "x\r\ny"), QStringLiteral("x\r\ny"));
        QCOMPARE(anadirATraza(QString(), "x\ny"), QStringLiteral("x\ny\r\n"));
        QString t;
        for (int i = 0; i < 3000; ++i)
            t = anadirATraza(t, QStringLiteral("linea %1 ........").arg(i, 5, 10, QLatin1Char('0')));
        QVERIFY(t.size() <= maxCaracteresTraza && t.size() > maxCaracteresTraza - 100);
        QVERIFY(t.endsWith("linea 02999 ........\r\n") && t.startsWith("linea ") && !t.contains("linea 00000"));
    }
};

ZNT_PRUEBA(TstBase)
#include "tst_base.moc"
