// The window while an exchange waits for the line to fall quiet: its status line says so, and
// closing the window ends the wait (nothing more is sent) and then the window itself.
#include "Simulador.h"
#include "app/FVelkor.h"
#include "link/RS232.h"
#include "link/RegistroSilencio.h"
#include "protocol/Mensajes.h"
#include "support/Demo.h"
#include "support/VentanaPrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
struct LineaSerie : RS232
{
    using RS232::identificadorLinea;
};
} // namespace

class TstSilencioVentana : public QObject, VentanaPrueba
{
    Q_OBJECT

    QTemporaryDir cache;

private slots:
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); }
    void init() { arrancarSimulador(configuracionDemo()); }
    void cleanup() { cerrar(); }

    void cierreTerminaLaEspera()
    {
        abrirVentana();
        entrar();
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Correcto));
        // Another run left the line owing ten minutes of quiet.
        LineaSerie linea;
        linea.numCom = sim->rutaDispositivo();
        RegistroSilencio::anotar(linea.identificadorLinea(), 600000);
        const int peticiones = sim->peticionesRecibidas();

        QString estadoAlCerrar;
        bool cerradaAlPedirlo = true;
        QTimer::singleShot(500, v.get(), [&] {
            estadoAlCerrar = estado();
            cerradaAlPedirlo = v->close();
        });
        QElapsedTimer reloj;
        reloj.start();
        pulsar(v->configuracion().botonLeer());
        const qint64 ms = reloj.elapsed();

        QCOMPARE(estadoAlCerrar, lineaEsperaSilencio());
        QVERIFY(!cerradaAlPedirlo);
        QVERIFY2(ms >= 450 && ms < 5000, qPrintable(QString::number(ms)));
        QTRY_VERIFY(!v->isVisible());
        QCOMPARE(sim->peticionesRecibidas(), peticiones);
    }
};

ZNT_PRUEBA(TstSilencioVentana)
#include "tst_silencio_ventana.moc"
