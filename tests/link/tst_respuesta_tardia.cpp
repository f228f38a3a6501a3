// A logger that answers after the wait: its late answer is never taken for the next
// request's, by any operation, in the window's process or across znt-cli runs.
#include "files/ImportacionFicheros.h"
#include "protocol/Comando.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "support/Banco.h"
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

class TstRespuestaTardia : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    // The file list's answer comes while the first file is awaited: it is not stored as that
    // file. The file comes later, on its own request, whole.
    void laListaTardiaNoSeGuardaComoFichero()
    {
        const QByteArray contenido(3000, 'k');
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), contenido); });
        const QString carpeta = tmp.filePath(QStringLiteral("lista"));
        Fallos tarde;
        tarde.retardoMs = Timeouts::listaFicheros + 500;
        b.sim.setFallos(tarde);
        const Intercambio lista = intercambioOperacion(b.op, comandoDispositivo(QStringLiteral("CUSTOMGETFILES")),
                                                       Timeouts::listaFicheros);
        QCOMPARE(lista.desenlace.enlace.motivo, MotivoEnlace::SinRespuesta);
        ListaFicheros ficheros;
        ficheros.LFicheros = {QStringLiteral("K00.csv")};
        BImportar_Click(b.op, ficheros, 0, carpeta);
        const QString ruta = carpeta + QStringLiteral("/K00.csv");
        QVERIFY2(leer(ruta) == contenido, leer(ruta).left(80).constData());
    }

    // Two console lines, the first answered 600 ms after its wait: the second line shows its
    // own answer, never the first one's.
    void consolaMuestraSoloSuRespuesta()
    {
        Banco b;
        b.conLogin();
        b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "a"); });
        constexpr int espera = 1000;
        Fallos tarde;
        tarde.retardoMs = espera + 600;
        b.sim.setFallos(tarde);
        QVERIFY(!comandoAT(b.op, QStringLiteral("AT^KORVENTIS=RELOADCONFIG"), espera).respuesta);
        b.sim.setFallos(Fallos());
        QElapsedTimer reloj;
        reloj.start();
        const Intercambio segunda = comandoAT(b.op, QStringLiteral("AT^KORVENTIS=CUSTOMGETFILES"), espera);
        QVERIFY(segunda.desenlace == Desenlace::Correcto);
        QCOMPARE(segunda.texto, QStringLiteral("OK [a.csv]"));
        QCOMPARE(b.feedback.traza, QStringList{QStringLiteral("OK [a.csv]")});
        // The status line said what the second line waited for.
        QVERIFY(b.feedback.estados.contains(lineaEsperaSilencio()));
        // The late answer at 600 ms, then a quiet second, then the answer itself.
        QVERIFY2(reloj.elapsed() >= 1500 && reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
        qInfo("second line answered %lld ms after the first gave up", reloj.elapsed());
    }

    // znt-cli against a logger slower than every short wait: login and import fail, nothing
    // is stored with another request's bytes, nothing is deleted.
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
        tarde.retardoMs = Timeouts::login + 500;
        sim.setFallos(tarde);
        const QString puerto = sim.rutaDispositivo();
        const QString destino = tmp.filePath(QStringLiteral("cli"));
        QVERIFY(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo != 0);
        QVERIFY(ejecutar({"--port", puerto, "files", "list"}).codigo != 0);
        const Salida s = ejecutar({"--port", puerto, "files", "import", "--delete", "--dir", destino});
        QVERIFY2(s.codigo != 0, qPrintable(s.err));
        QVERIFY(!s.err.contains(QStringLiteral("CORRECTAMENTE")));
        QCOMPARE(sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }), nombres);
        for (int i = 0; i < nombres.size(); ++i) {
            const QString ruta = destino + QLatin1Char('/') + nombres.at(i);
            QVERIFY(!QFile::exists(ruta) || leer(ruta) == QByteArray(6000, char('0' + i)));
        }
    }
};

ZNT_PRUEBA(TstRespuestaTardia)
#include "tst_respuesta_tardia.moc"
