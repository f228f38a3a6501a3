// Whether answers are held to the request's frame type: only once the logger on the line was
// seen to echo it, learnt from a login or file request answered in time on a line that owed
// no quiet, and kept with the line's notes for the next run.
#include "files/ImportacionFicheros.h"
#include "link/RS232.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "support/Banco.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(MotivoEnlace)

namespace {
// One exchange of a sequence, each over a new link object (as another run of znt-cli would
// make): what is sent, how the logger answers, what comes back.
struct Paso
{
    int tipo;                     // request frame type
    int tipoRespuesta;            // the logger answers with this type; -1: the request's own
    bool callado;                 // the logger does not answer at all
    MotivoEnlace motivo;          // what the exchange gives
    int tipoObtenido;             // the type of the answer taken; -1: none
    std::optional<bool> ecoVisto; // what the exchange reports it found out, if anything
};
using Pasos = QList<Paso>;

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace
Q_DECLARE_METATYPE(Pasos)

class TstEcoTipo : public QObject
{
    Q_OBJECT

    QTemporaryDir cache;
    QTemporaryDir tmp;

    static QByteArray trama(int tipo)
    {
        const QString carga = tipo == TramaLogin     ? QStringLiteral("1234")
                              : tipo == TramaFichero ? QStringLiteral("K00.csv")
                                                     : QStringLiteral("AT^KORVENTIS=CUSTOMGETFILES");
        return *construirTrama(tipo, carga);
    }

private slots:
    void initTestCase()
    {
        // The line notes of this test, and of the znt-cli runs it starts, are its own.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    }

    void aprendizaje_data()
    {
        QTest::addColumn<Pasos>("pasos");
        constexpr int L = TramaLogin;
        constexpr int F = TramaFichero;
        constexpr int C = TramaComando;
        using M = MotivoEnlace;
        const std::optional<bool> nada;
        QTest::newRow("echoing logger: after the login a file answered with type 0 is dropped")
            << Pasos{{L, -1, false, M::Ninguno, L, true}, {F, 0, false, M::RespuestaAjena, -1, nada},
                     {F, -1, false, M::Ninguno, F, nada}};
        QTest::newRow("logger answering type 0 to all: login and files work")
            << Pasos{{L, 0, false, M::Ninguno, 0, false}, {F, 0, false, M::Ninguno, 0, nada},
                     {L, 0, false, M::Ninguno, 0, nada}};
        QTest::newRow("a command teaches nothing, a file request does")
            << Pasos{{C, -1, false, M::Ninguno, C, nada}, {F, 0, false, M::Ninguno, 0, false}};
        QTest::newRow("nothing is learnt right after a failed exchange")
            << Pasos{{L, -1, true, M::SinRespuesta, -1, nada}, {L, -1, false, M::Ninguno, L, nada},
                     {F, 0, false, M::Ninguno, 0, false}};
        QTest::newRow("a logger that stops echoing can still log in")
            << Pasos{{L, -1, false, M::Ninguno, L, true}, {L, 0, false, M::Ninguno, 0, false},
                     {F, 0, false, M::Ninguno, 0, nada}};
        QTest::newRow("a logger seen to echo after all is held again")
            << Pasos{{L, 0, false, M::Ninguno, 0, false}, {F, -1, false, M::Ninguno, F, true},
                     {F, 0, false, M::RespuestaAjena, -1, nada}};
    }
    void aprendizaje()
    {
        QFETCH(Pasos, pasos);
        Simulador sim;
        sim.iniciarEnHilo();
        sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), "datos"); });
        for (qsizetype i = 0; i < pasos.size(); ++i) {
            const Paso &p = pasos.at(i);
            Fallos f;
            f.tipoRespuesta = p.tipoRespuesta;
            f.silencio = p.callado;
            sim.setFallos(f);
            RS232 enlace;
            enlace.numCom = sim.rutaDispositivo();
            enlace.setTimeout(400);
            const RespuestaEnlace r = enlace.sendData(trama(p.tipo));
            const QByteArray paso = "step " + QByteArray::number(i);
            QVERIFY2(r.motivo == p.motivo, paso.constData());
            QVERIFY2(tipoTrama(r.bytes).value_or(-1) == p.tipoObtenido, paso.constData());
            if (p.tipoObtenido >= 0)
                QVERIFY2(longitudTramaRespuesta(r.bytes) == r.bytes.size(), paso.constData());
            QVERIFY2(r.ecoTipo == p.ecoVisto, paso.constData());
        }
    }

    // The trace tells once what was found, however many requests follow.
    void laTrazaLoDiceUnaVez()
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
    }

    // znt-cli: a logger answering every request with type 0 logs in, and the next run imports
    // its files. (Each step above already runs on a new link object, as another run would.)
    void importacionConLoggerSinEco()
    {
        Simulador sim;
        sim.setConfiguracion(configuracionDemo());  // the login run reads it
        sim.iniciarEnHilo();
        sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), QByteArray(500, 'k')); });
        Fallos f;
        f.tipoRespuesta = TramaComando;
        sim.setFallos(f);
        const QString puerto = sim.rutaDispositivo();
        const QString destino = tmp.filePath(QStringLiteral("cli"));
        const Salida login = ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234"));
        QVERIFY2(login.codigo == 0, qPrintable(login.err));
        const Salida s = ejecutar({"--port", puerto, "files", "import", "--dir", destino});
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QCOMPARE(leer(destino + QStringLiteral("/K00.csv")), QByteArray(500, 'k'));
    }
};

ZNT_PRUEBA(TstEcoTipo)
#include "tst_eco_tipo.moc"
