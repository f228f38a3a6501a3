// The program's pauses: they scale, keep within their bounds and leave the processor idle; the
// wait scale comes from the environment, and the wait for the device keeps its floor.
#include "base/Espera.h"
#include "support/Programa.h"

#include <QElapsedTimer>
#include "support/Pruebas.h"

#include <QtTest>

#include <ctime>
#include <limits>

class TstEspera : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        escalaEsperas = 1.0;
        qunsetenv(variableEscalaEsperas);
    }

    void esperarNoGastaCpu()
    {
        QElapsedTimer reloj;
        reloj.start();
        const std::clock_t cpu0 = std::clock();
        esperar(0.3);
        const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        QVERIFY(reloj.elapsed() >= 295);
        QVERIFY2(cpu < 0.05, qPrintable(QString::number(cpu)));
        escalaEsperas = 0.01;
        reloj.restart();
        esperar(10);
        QVERIFY(reloj.elapsed() < 1000);
    }

    // Whatever a device value makes of the time, the pause stays within its bounds. Scaled by
    // 1/2000: the longest pause (600 s) takes 300 ms here.
    void esperarAcotado()
    {
        const struct
        {
            double segundos;
            int minimoMs, maximoMs;
        } casos[] = {{1e300, 290, 1000}, {std::numeric_limits<double>::infinity(), 290, 1000},
                     {std::numeric_limits<double>::quiet_NaN(), 0, 100}, {-1e300, 0, 100}, {200.0, 95, 500}};
        for (const auto &c : casos) {
            escalaEsperas = 1.0 / 2000;
            QElapsedTimer reloj;
            reloj.start();
            esperar(c.segundos);
            QVERIFY2(reloj.elapsed() >= c.minimoMs && reloj.elapsed() <= c.maximoMs,
                     qPrintable(QString::number(c.segundos) + QLatin1Char(' ') + QString::number(reloj.elapsed())));
        }
    }

    // ZNT_WAIT_SCALE: a number above 0 and at most 1 is taken; anything else leaves the scale
    // as it was, and the program says so on stderr under its name.
    void escalaDelEntorno()
    {
        const struct
        {
            const char *valor;  // nullptr: unset
            double escala;
        } casos[] = {{nullptr, 1.0}, {"0.05", 0.05}, {"1", 1.0}, {"0", 1.0}, {"-0.5", 1.0}, {"2", 1.0}, {"abc", 1.0}, {"", 1.0}};
        for (const auto &c : casos) {
            escalaEsperas = 1.0;
            if (c.valor)
                qputenv(variableEscalaEsperas, c.valor);
            else
                qunsetenv(variableEscalaEsperas);
            escalaEsperasDelEntorno("tst_espera");
            QCOMPARE(escalaEsperas, c.escala);
        }
        // The wait for the device: scaled, but not below its floor nor above what was asked.
        escalaEsperas = 0.05;
        QCOMPARE(esperaDispositivoMs(500), 500);
        QCOMPARE(esperaDispositivoMs(2000), 1000);
        QCOMPARE(esperaDispositivoMs(60000), 3000);
        escalaEsperas = 1.0;
        QCOMPARE(esperaDispositivoMs(60000), 60000);
        // The programs read it at start.
        const Salida malo = ejecutar({"--version"}, entornoCon(variableEscalaEsperas, "abc"));
        QCOMPARE(malo.codigo, 0);
        QVERIFY2(malo.err.contains(QStringLiteral("znt-cli: ZNT_WAIT_SCALE=abc is not a number above 0 and at most 1")),
                 qPrintable(malo.err));
        const Salida bueno = ejecutar({"--version"}, entornoCon(variableEscalaEsperas, "0.5"));
        QVERIFY2(bueno.codigo == 0 && bueno.err.isEmpty(), qPrintable(bueno.err));
    }
};

ZNT_PRUEBA(TstEspera)
#include "tst_espera.moc"
