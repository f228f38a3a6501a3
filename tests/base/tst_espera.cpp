// The program's pauses: they scale, keep within their bounds and leave the processor idle.
#include "base/Espera.h"

#include <QElapsedTimer>
#include "support/Pruebas.h"

#include <QtTest>

#include <ctime>
#include <limits>

class TstEspera : public QObject
{
    Q_OBJECT
private slots:
    void esperarNoGastaCpu()
    {
        escalaEsperas = 1.0;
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
        escalaEsperas = 1.0;
    }

    // Whatever a device value makes of the time, the pause stays within its bounds.
    void esperarAcotado_data()
    {
        QTest::addColumn<double>("segundos");
        QTest::addColumn<int>("minimoMs");
        QTest::addColumn<int>("maximoMs");
        // Scaled by 1/2000: the longest pause (600 s) takes 300 ms here.
        QTest::newRow("huge") << 1e300 << 290 << 1000;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 290 << 1000;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0 << 100;
        QTest::newRow("hugely negative") << -1e300 << 0 << 100;
        QTest::newRow("within bounds") << 200.0 << 95 << 500;
    }
    void esperarAcotado()
    {
        QFETCH(double, segundos);
        QFETCH(int, minimoMs);
        QFETCH(int, maximoMs);
        escalaEsperas = 1.0 / 2000;
        QElapsedTimer reloj;
        reloj.start();
        esperar(segundos);
        escalaEsperas = 1.0;
        QVERIFY2(reloj.elapsed() >= minimoMs && reloj.elapsed() <= maximoMs, qPrintable(QString::number(reloj.elapsed())));
    }
};

ZNT_PRUEBA(TstEspera)
#include "tst_espera.moc"
