// The interruption request and the waits: a running wait ends when it comes, later waits do
// not wait, and a clean-up step still waits its whole time.
#include "base/Espera.h"
#include "base/Interrupcion.h"

#include <QElapsedTimer>
#include <QTimer>
#include "support/Pruebas.h"

#include <QtTest>

#include <csignal>

class TstInterrupcion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { olvidarInterrupcion(); }

    void terminaLaEsperaEnCurso()
    {
        QTimer::singleShot(50, [] { pedirInterrupcion(SIGTERM); });
        QElapsedTimer reloj;
        reloj.start();
        Espera espera;
        QVERIFY(espera.esperar(10000));
        QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(interrupcionPedida());
        QCOMPARE(senalInterrupcion(), int(SIGTERM));
    }

    // Nested waits (a wait inside an event handled during another) all end.
    void terminaLasAnidadas()
    {
        bool interiorTerminada = false;
        QTimer::singleShot(20, [&] {
            QTimer::singleShot(30, [] { pedirInterrupcion(SIGINT); });
            Espera interior;
            interiorTerminada = interior.esperar(10000);
        });
        QElapsedTimer reloj;
        reloj.start();
        Espera exterior;
        exterior.esperar(10000);
        QVERIFY(interiorTerminada);
        QVERIFY(reloj.elapsed() < 5000);
    }

    void despuesNoSeEspera()
    {
        pedirInterrupcion(SIGINT);
        QElapsedTimer reloj;
        reloj.start();
        Espera espera;
        QVERIFY(espera.esperar(10000));
        QVERIFY(reloj.elapsed() < 1000);
        QVERIFY(interrupcionActiva());
    }

    // A clean-up step waits its whole time, a request that comes during it too; after it the
    // request holds again.
    void laLimpiezaEspera()
    {
        pedirInterrupcion(SIGTERM);
        {
            const LimpiezaInterrupcion limpieza;
            QVERIFY(!interrupcionActiva());
            QTimer::singleShot(20, [] { pedirInterrupcion(SIGINT); });
            QElapsedTimer reloj;
            reloj.start();
            Espera espera;
            QVERIFY(!espera.esperar(300));
            QVERIFY(reloj.elapsed() >= 290);
        }
        QVERIFY(interrupcionActiva());
        // The first signal is the one that counts.
        QCOMPARE(senalInterrupcion(), int(SIGTERM));
    }
};

ZNT_PRUEBA(TstInterrupcion)
#include "tst_interrupcion.moc"
