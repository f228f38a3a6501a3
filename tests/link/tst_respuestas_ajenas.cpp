// Answers that are not the request's own: a late answer never taken for the next request's, a
// logger answering every request with type 0; and waits for quiet (a ten-minute note, the window closing).
#include "files/ImportacionFicheros.h"
#include "link/RegistroSilencio.h"
#include "protocol/Intercambio.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"
#include "support/VentanaPrueba.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// The line the serial link talks over on a port.
QString lineaDe(const QString &puerto)
{
    struct LineaSerie : RS232
    {
        using RS232::identificadorLinea;
    } enlace;
    enlace.numCom = puerto;
    return enlace.identificadorLinea();
}
} // namespace

class TstRespuestasAjenas : public QObject, VentanaPrueba
{
    Q_OBJECT

    QTemporaryDir tmp;
    QTemporaryDir cache;

private slots:
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); }

    // A console command answered 600 ms after its wait: the file imported next is stored whole,
    // never as that answer, and the status line says what the import waited for.
    void tardiaNoSeGuardaComoFichero()
    {
        const QByteArray contenido(3000, 'k');
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), contenido); });
        b.sim.setFallos({.retardoMs = 1600});
        QVERIFY(!comandoAT(b.op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 1000).respuesta);
        b.sim.setFallos(Fallos());
        QElapsedTimer reloj;
        reloj.start();
        ListaFicheros lista;
        lista.LFicheros = {QStringLiteral("K00.csv")};
        BImportar_Click(b.op, lista, 0, tmp.path());
        QCOMPARE(bytesDeFichero(tmp.filePath(QStringLiteral("K00.csv"))), contenido);
        QVERIFY(b.feedback.estados.contains(lineaEsperaSilencio()));
        // The late answer is drained while the line is held for the bound the wait scale leaves.
        const int tope = LectorRespuesta::maxSilencioPrevio();
        QVERIFY2(reloj.elapsed() >= tope && reloj.elapsed() < tope + 3000, qPrintable(QString::number(reloj.elapsed())));
    }

    // A logger answering every request with type 0: an import whose trace tells once what was found.
    void loggerSinEcoDelTipo()
    {
        Banco b;
        b.sim.setFallos({.tipoRespuesta = TramaComando});
        b.sim.conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("K00.csv"), "cero");
            d.ficheros.anadir(QStringLiteral("K01.csv"), "uno");
        });
        QVERIFY(intercambioOperacion(b.op, b.sim.password(), Timeouts::login, TramaLogin).desenlace == Desenlace::Correcto);
        ListaFicheros lista;
        lista.LFicheros = {QStringLiteral("K00.csv"), QStringLiteral("K01.csv")};
        BImportar_Click(b.op, lista, 0, tmp.filePath(QStringLiteral("sin-eco")));
        QCOMPARE(bytesDeFichero(tmp.filePath(QStringLiteral("sin-eco/K01.csv"))), QByteArray("uno"));
        QCOMPARE(b.feedback.traza.count(lineaEcoTipo(false)), 1);
        QVERIFY(!b.feedback.traza.contains(lineaEcoTipo(true)));
    }

    // A note left by a run with a ten-minute wait holds the next run for 15 s at most (under
    // the wait scale), and that run says on its status line what it waits for.
    void notaDeDiezMinutos()
    {
        Simulador sim;
        sim.conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        sim.iniciarEnHilo();
        const QString puerto = sim.rutaDispositivo();
        RegistroSilencio::anotar(lineaDe(puerto), 600000);
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = ejecutar({"--english", "--port", puerto, "files", "list"});
        const qint64 ms = reloj.elapsed();
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        const int tope = esperaDispositivoProgramas(LectorRespuesta::maxSilencioPrevioMs);
        QVERIFY2(ms >= tope - 100 && ms < tope + 10000, qPrintable(QString::number(ms)));
        QVERIFY2(s.err.contains(QStringLiteral("Waiting for the line to fall quiet")), qPrintable(s.err));
        QCOMPARE(RegistroSilencio::pendiente(lineaDe(puerto)), 0);
    }

    // A line owing ten minutes of quiet: the window's status line says it waits, closing the
    // window ends the wait (nothing more is sent) and then the window itself.
    void cierreTerminaLaEspera()
    {
        arrancarSimulador(configuracionDemo());
        abrirVentana();
        entrar();
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Correcto));
        RegistroSilencio::anotar(lineaDe(sim->rutaDispositivo()), 600000);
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
        QVERIFY2(reloj.elapsed() >= 450 && reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(estadoAlCerrar, lineaEsperaSilencio());
        QVERIFY(!cerradaAlPedirlo);
        QTRY_VERIFY(!v->isVisible());
        QCOMPARE(sim->peticionesRecibidas(), peticiones);
        cerrar();
    }
};

ZNT_PRUEBA(TstRespuestasAjenas)
#include "tst_respuestas_ajenas.moc"
