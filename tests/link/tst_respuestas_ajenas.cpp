// Answers that are not the request's own (late ones, a logger answering every request with type
// 0, a logger slower than every wait) and the quiet a line owes: noted across znt-cli runs, told
// on the status line, ended by closing the window.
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
    void cleanup() { cerrar(); }

    // A console command answered 600 ms after its wait: neither the next console line (its trace
    // shows only its own answer) nor a file imported next takes that answer; each first holds the
    // line for the bound the wait scale leaves, and says so on the status line.
    void tardiaNoSeTomaPorLaSiguiente()
    {
        const QByteArray contenido(3000, 'k');
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), contenido); });
        for (const bool consola : {true, false}) {
            b.sim.setFallos({.retardoMs = 1600});
            QVERIFY(!comandoAT(b.op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 1000).respuesta);
            b.sim.setFallos(Fallos());
            b.feedback = FeedbackRegistro();
            QElapsedTimer reloj;
            reloj.start();
            if (consola) {
                const Intercambio r = comandoAT(b.op, QStringLiteral("AT^KORVENTIS=CUSTOMGETFILES"), 1000);
                QVERIFY(r.desenlace == Desenlace::Correcto);
                QCOMPARE(b.feedback.traza, QStringList{QStringLiteral("OK [K00.csv]")});
            } else {
                ListaFicheros lista;
                lista.LFicheros = {QStringLiteral("K00.csv")};
                BImportar_Click(b.op, lista, 0, tmp.path());
                QCOMPARE(bytesDeFichero(tmp.filePath(QStringLiteral("K00.csv"))), contenido);
            }
            QVERIFY(b.feedback.estados.contains(lineaEsperaSilencio()));
            const int tope = LectorRespuesta::maxSilencioPrevio();
            const qint64 ms = reloj.elapsed();
            QVERIFY2(ms >= tope && ms < tope + 3000, qPrintable(QString::number(ms)));
        }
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

    // znt-cli against a logger slower than every wait a run makes: login and import fail, nothing
    // is stored with another request's bytes, nothing is deleted.
    void loggerLento()
    {
        arrancarSimulador(configuracionDemo(), {.retardoMs = esperaDispositivoProgramas(Timeouts::login) + 500});
        const QString puerto = sim->rutaDispositivo();
        QStringList nombres;
        for (int i = 0; i < 3; ++i) {
            nombres.append(QStringLiteral("K0%1.csv").arg(i));
            sim->conDispositivo([&](DispositivoSimulado &d) {
                d.ficheros.anadir(nombres.last(), QByteArray(6000, char('0' + i)));
            });
        }
        QVERIFY(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo != 0);
        const Salida s = ejecutar({"--port", puerto, "files", "import", "--delete", "--dir", tmp.filePath("lento")});
        QVERIFY2(s.codigo != 0, qPrintable(s.err));
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }), nombres);
        for (int i = 0; i < nombres.size(); ++i) {
            const QString ruta = tmp.filePath(QStringLiteral("lento/") + nombres.at(i));
            QVERIFY(!QFile::exists(ruta) || bytesDeFichero(ruta) == QByteArray(6000, char('0' + i)));
        }
    }

    // A notes folder that cannot be made is told once on stderr, however many notes the run
    // would write; the run itself goes on.
    void carpetaSinEscrituraSeDiceUnaVez()
    {
        arrancarSimulador(QString(), {.silencio = true});
        const QString fichero = tmp.filePath(QStringLiteral("no-es-carpeta"));
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray tres = QByteArray("AT^KORVENTIS=GETCONFIG\n").repeated(3);
        const QStringList args{"--english", "--port", sim->rutaDispositivo(), "--timeout", "200", "console"};
        const Salida s = ejecutarConEntrada(args, tres, entornoCon("XDG_CACHE_HOME", fichero));
        QCOMPARE(sim->peticionesRecibidas(), 3);
        QCOMPARE(s.err.count("cannot keep the line notes in " + fichero + "/znt-configurator"), 1);
    }

    // A note left by a run with a ten-minute wait holds the next run for 15 s at most (under
    // the wait scale), and that run says on its status line what it waits for.
    void notaDeDiezMinutos()
    {
        arrancarSimulador(QString());
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        const QString puerto = sim->rutaDispositivo();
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
    }
};

ZNT_PRUEBA(TstRespuestasAjenas)
#include "tst_respuestas_ajenas.moc"
