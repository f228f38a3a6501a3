// znt-cli runs one after another on one line, each taking what the run before noted (the quiet
// it owes, the frame type its logger answers with); and a notes folder that cannot be written.
#include "Simulador.h"
#include "protocol/Intercambio.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QTemporaryDir>
#include <QtTest>

class TstRegistroSilencio : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QTemporaryDir cache;
    std::unique_ptr<Simulador> sim;

    QString arrancar(const Fallos &fallos = Fallos())
    {
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(configuracionDemo());  // the login run reads it
        sim->setFallos(fallos);
        sim->iniciarEnHilo();
        return sim->rutaDispositivo();
    }

private slots:
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); }

    // A logger slower than every wait a run makes: login and import fail, nothing is stored
    // with another request's bytes, nothing is deleted.
    void loggerLento()
    {
        const QString puerto = arrancar({.retardoMs = esperaDispositivoProgramas(Timeouts::login) + 500});
        QStringList nombres;
        for (int i = 0; i < 3; ++i) {
            nombres.append(QStringLiteral("K0%1.csv").arg(i));
            sim->conDispositivo([&](DispositivoSimulado &d) { d.ficheros.anadir(nombres.last(), QByteArray(6000, char('0' + i))); });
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

    // A logger answering every request with type 0: the login run learns it, the next run imports.
    void loggerSinEcoDelTipo()
    {
        const QString puerto = arrancar({.tipoRespuesta = TramaComando});
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), QByteArray(500, 'k')); });
        const Salida login = ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234"));
        QVERIFY2(login.codigo == 0, qPrintable(login.err));
        const Salida s = ejecutar({"--port", puerto, "files", "import", "--dir", tmp.filePath("sin-eco")});
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QCOMPARE(bytesDeFichero(tmp.filePath("sin-eco/K00.csv")), QByteArray(500, 'k'));
    }

    // A notes folder that cannot be made is told once on stderr, however many notes the run
    // would write; the run itself goes on.
    void carpetaSinEscrituraSeDiceUnaVez()
    {
        const QString puerto = arrancar({.silencio = true});
        const QString fichero = tmp.filePath(QStringLiteral("no-es-carpeta"));
        QFile f(fichero);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray tres = QByteArray("AT^KORVENTIS=GETCONFIG\n").repeated(3);
        const Salida s = ejecutarConEntrada({"--english", "--port", puerto, "--timeout", "200", "console"}, tres,
                                            entornoCon("XDG_CACHE_HOME", fichero));
        QCOMPARE(sim->peticionesRecibidas(), 3);
        QCOMPARE(s.err.count(QStringLiteral("cannot keep the line notes in ") + fichero + QStringLiteral("/znt-configurator")), 1);
    }
};

ZNT_PRUEBA(TstRegistroSilencio)
#include "tst_registro_silencio.moc"
