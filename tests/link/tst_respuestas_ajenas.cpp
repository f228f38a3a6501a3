// Operations against loggers whose answers are not the request's own: answers that come after
// the wait, never taken for the next request's (in the window's process or across znt-cli
// runs), and answers of another frame type than the request's.
#include "files/ImportacionFicheros.h"
#include "protocol/Comando.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstRespuestasAjenas : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QTemporaryDir cache;

private slots:
    // The line notes of this test, and of the znt-cli runs it starts, are its own.
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); }

    // The file list's answer comes while the first file is awaited: it is not stored as that
    // file. The file comes later, on its own request, whole.
    void laListaTardiaNoSeGuardaComoFichero()
    {
        const QByteArray contenido(3000, 'k');
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), contenido); });
        Fallos tarde;
        tarde.retardoMs = Timeouts::listaFicheros + 500;
        b.sim.setFallos(tarde);
        const Intercambio lista = intercambioOperacion(b.op, comandoDispositivo(QStringLiteral("CUSTOMGETFILES")),
                                                       Timeouts::listaFicheros);
        QCOMPARE(lista.desenlace.enlace.motivo, MotivoEnlace::SinRespuesta);
        ListaFicheros ficheros;
        ficheros.LFicheros = {QStringLiteral("K00.csv")};
        const QString carpeta = tmp.filePath(QStringLiteral("lista"));
        BImportar_Click(b.op, ficheros, 0, carpeta);
        QCOMPARE(leer(carpeta + QStringLiteral("/K00.csv")), contenido);
    }

    // Two console lines, the first answered 600 ms after its wait: the second line shows its
    // own answer, never the first one's, and its status line says what it waited for.
    void consolaMuestraSoloSuRespuesta()
    {
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "a"); });
        Fallos tarde;
        tarde.retardoMs = 1600;
        b.sim.setFallos(tarde);
        QVERIFY(!comandoAT(b.op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), 1000).respuesta);
        b.sim.setFallos(Fallos());
        QElapsedTimer reloj;
        reloj.start();
        const Intercambio segunda = comandoAT(b.op, QStringLiteral("AT^KORVENTIS=CUSTOMGETFILES"), 1000);
        QVERIFY(segunda.desenlace == Desenlace::Correcto);
        QCOMPARE(segunda.texto, QStringLiteral("OK [a.csv]"));
        QCOMPARE(b.feedback.traza, QStringList{QStringLiteral("OK [a.csv]")});
        QVERIFY(b.feedback.estados.contains(lineaEsperaSilencio()));
        // The late answer at 600 ms is drained while the line is held for the bound the wait
        // scale leaves (a second), then the answer itself.
        const int tope = LectorRespuesta::maxSilencioPrevio();
        QVERIFY2(reloj.elapsed() >= tope && reloj.elapsed() < tope + 2000, qPrintable(QString::number(reloj.elapsed())));
    }

    // znt-cli against a logger slower than every short wait it makes: login and import fail,
    // nothing is stored with another request's bytes, nothing is deleted.
    void importacionConLoggerLento()
    {
        Simulador sim;
        sim.iniciarEnHilo();
        QStringList nombres;
        for (int i = 0; i < 3; ++i) {
            nombres.append(QStringLiteral("K0%1.csv").arg(i));
            sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.anadir(nombres.last(), QByteArray(6000, char('0' + i))); });
        }
        Fallos tarde;
        tarde.retardoMs = esperaDispositivoProgramas(Timeouts::login) + 500;
        sim.setFallos(tarde);
        const QString puerto = sim.rutaDispositivo();
        const QString destino = tmp.filePath(QStringLiteral("cli"));
        QVERIFY(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo != 0);
        QVERIFY(ejecutar({"--port", puerto, "files", "list"}).codigo != 0);
        const Salida s = ejecutar({"--port", puerto, "files", "import", "--delete", "--dir", destino});
        QVERIFY2(s.codigo != 0, qPrintable(s.err));
        QCOMPARE(sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }), nombres);
        for (int i = 0; i < nombres.size(); ++i) {
            const QString ruta = destino + QLatin1Char('/') + nombres.at(i);
            QVERIFY(!QFile::exists(ruta) || leer(ruta) == QByteArray(6000, char('0' + i)));
        }
    }

    // A logger answering every request with type 0: an import in the window's process, whose
    // trace tells once what was found, and znt-cli's login and, in the next run, its import.
    void loggerSinEcoDelTipo()
    {
        Banco b;
        Fallos tipo0;
        tipo0.tipoRespuesta = TramaComando;
        b.sim.setFallos(tipo0);
        b.sim.conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("K00.csv"), "cero");
            d.ficheros.anadir(QStringLiteral("K01.csv"), "uno");
        });
        QVERIFY(intercambioOperacion(b.op, b.sim.password(), Timeouts::login, TramaLogin).desenlace == Desenlace::Correcto);
        ListaFicheros lista;
        lista.LFicheros = {QStringLiteral("K00.csv"), QStringLiteral("K01.csv")};
        const QString carpeta = tmp.filePath(QStringLiteral("traza"));
        BImportar_Click(b.op, lista, 0, carpeta);
        QCOMPARE(leer(carpeta + QStringLiteral("/K01.csv")), QByteArray("uno"));
        QCOMPARE(b.feedback.traza.count(lineaEcoTipo(false)), 1);
        QVERIFY(!b.feedback.traza.contains(lineaEcoTipo(true)));

        Simulador sim;
        sim.setConfiguracion(configuracionDemo());  // the login run reads it
        sim.iniciarEnHilo();
        sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), QByteArray(500, 'k')); });
        sim.setFallos(tipo0);
        const QString puerto = sim.rutaDispositivo();
        const QString destino = tmp.filePath(QStringLiteral("cli-sin-eco"));
        const Salida login = ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234"));
        QVERIFY2(login.codigo == 0, qPrintable(login.err));
        const Salida s = ejecutar({"--port", puerto, "files", "import", "--dir", destino});
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QCOMPARE(leer(destino + QStringLiteral("/K00.csv")), QByteArray(500, 'k'));
    }
};

ZNT_PRUEBA(TstRespuestasAjenas)
#include "tst_respuestas_ajenas.moc"
