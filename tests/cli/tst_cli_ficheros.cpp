// znt-cli data file verbs, run as programs against the simulated logger.
#include "Simulador.h"
#include "support/Programa.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include "support/Pruebas.h"

#include <QtTest>

class TstCliFicheros : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QTemporaryDir tmp;
    QString puerto;

    void entrar() { sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; }); }
    QStringList enDispositivo()
    {
        return sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
    }
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void escribir(const QString &ruta, const QByteArray &datos)
    {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo"));  // the login's reading finds one
        sim->conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n\xff", 6));
            d.ficheros.anadir(QStringLiteral("log"), QByteArray("x"));
            d.ficheros.anadir(QStringLiteral("b.txt"), QByteArray("b"));
        });
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void lista()
    {
        entrar();
        const Salida s = ejecutar({"--port", puerto, "files", "list"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, QStringLiteral("a.csv\nb.txt\n"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE (2 ficheros almacenados en memoria)"));
    }

    // One name a line: a line end inside a name is escaped as other control characters are.
    void nombreConSaltoDeLinea()
    {
        sim->conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("two\nlines.csv"), QByteArray("x"));
            d.ficheros.anadir(QStringLiteral("cr\r\nlf.txt"), QByteArray("y"));
            d.ficheros.anadir(QStringLiteral("tab\t.txt"), QByteArray("z"));
        });
        entrar();
        const Salida s = ejecutar({"--port", puerto, "files", "list"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, QStringLiteral("a.csv\nb.txt\ntwo\\x0alines.csv\ncr\\x0d\\x0alf.txt\ntab\\x09.txt\n"));
    }

    // With no Documents folder to be had, znt-cli uses the window's own application folder.
    void carpetaAlternativaDeLaVentana()
    {
        entrar();
        const QString casa = tmp.filePath(QStringLiteral("home-sin-documentos"));
        escribir(casa + QStringLiteral("/Documents"), "a file where the folder should be");
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), casa);
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/.local/share"));
        const Salida s = ejecutar({"--port", puerto, "files", "import"}, e);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(leer(casa + QStringLiteral("/.local/share/znt-configurator/ZNT-NIVOLUX/data/b.txt")), QByteArray("b"));
        QVERIFY2(s.err.contains(casa + QStringLiteral("/.local/share/znt-configurator/ZNT-NIVOLUX")), qPrintable(s.err));
    }

    void importar()
    {
        entrar();
        const QString dir = tmp.filePath(QStringLiteral("import"));
        Salida s = ejecutar({"--port", puerto, "files", "import", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, dir + QStringLiteral("/a.csv\n") + dir + QStringLiteral("/b.txt\n"));
        QCOMPARE(leer(dir + QStringLiteral("/a.csv")), QByteArray("1;2\r\n\xff", 6));
        QCOMPARE(leer(dir + QStringLiteral("/b.txt")), QByteArray("b"));
        QCOMPARE(enDispositivo(), (QStringList{"a.csv", "log", "b.txt"}));

        // Without a terminal, a file already there ends the import, naming both ways on;
        // nothing is replaced, nothing more downloaded.
        escribir(dir + QStringLiteral("/a.csv"), "kept");
        QFile::remove(dir + QStringLiteral("/b.txt"));
        s = ejecutar({"--port", puerto, "--json", "files", "import", "--dir", dir});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("znt-cli: %1/a.csv already exists: --yes overwrites it, --skip-existing "
                                               "keeps it and downloads the rest").arg(dir)),
                 qPrintable(s.err));
        QCOMPARE(QJsonDocument::fromJson(s.out.toUtf8()).object().value(QStringLiteral("exists")).toString(),
                 dir + QStringLiteral("/a.csv"));
        QCOMPARE(leer(dir + QStringLiteral("/a.csv")), QByteArray("kept"));
        QVERIFY(!QFile::exists(dir + QStringLiteral("/b.txt")));

        // --skip-existing keeps it and downloads the rest.
        s = ejecutar({"--port", puerto, "--json", "files", "import", "--skip-existing", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        const QJsonObject doc = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(doc.value(QStringLiteral("kept")).toArray(), QJsonArray{"a.csv"});
        QCOMPARE(doc.value(QStringLiteral("imported")).toArray(), QJsonArray{dir + QStringLiteral("/b.txt")});
        QCOMPARE(leer(dir + QStringLiteral("/a.csv")), QByteArray("kept"));
        QCOMPARE(leer(dir + QStringLiteral("/b.txt")), QByteArray("b"));
        QCOMPARE(ejecutar({"--port", puerto, "--yes", "files", "import", "--skip-existing", "--dir", dir}).codigo, 64);

        // --yes overwrites, and --delete empties the device of what was stored.
        s = ejecutar({"--port", puerto, "--yes", "files", "import", "--delete", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        // The last file was stored, so the clock is set next.
        QVERIFY(s.err.contains(QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL")));
        QVERIFY(sim->ultimaPeticion().contains("AT^KORVENTIS=SETRTC,"));
        QCOMPARE(leer(dir + QStringLiteral("/a.csv")), QByteArray("1;2\r\n\xff", 6));
        QCOMPARE(enDispositivo(), QStringList{"log"});
    }

    void importarConUnFicheroFallido()
    {
        entrar();
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.ocupadoPorFichero.insert(QStringLiteral("a.csv"), 4); });
        const QString dir = tmp.filePath(QStringLiteral("fallo"));
        const Salida s = ejecutar({"--port", puerto, "--yes", "files", "import", "--dir", dir});
        // The last file came in, but the busy one did not: busy status, and no clock setting.
        QCOMPARE(s.codigo, 2);
        QCOMPARE(s.out, dir + QStringLiteral("/b.txt\n"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR. El dispositivo está ocupado."));
        QVERIFY(!s.err.contains(QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL")));
        QVERIFY(!sim->ultimaPeticion().contains("SETRTC"));
    }

    void importarAlDirectorioDeLaVentana()
    {
        entrar();
        const QString casa = tmp.filePath(QStringLiteral("home"));
        const QString elegido = tmp.filePath(QStringLiteral("elegido"));
        QDir().mkpath(elegido);
        escribir(casa + QStringLiteral("/Documents/ZNT-NIVOLUX/datadir.txt"), (elegido + QStringLiteral("\r\n")).toUtf8());
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), casa);
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/.local/share"));
        const Salida s = ejecutar({"--port", puerto, "files", "import"}, e);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(leer(elegido + QStringLiteral("/b.txt")), QByteArray("b"));
    }

    void borrarTodo()
    {
        entrar();
        Salida s = ejecutar({"--port", puerto, "files", "delete-all"});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(enDispositivo().size(), 3);
        s = ejecutar({"--port", puerto, "--yes", "files", "delete-all"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(enDispositivo(), QStringList{});
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = false; });
        // The mixed-case "Login" message still maps to the login exit status.
        s = ejecutar({"--port", puerto, "--yes", "files", "delete-all"});
        QCOMPARE(s.codigo, 3);
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR. Necesita realizar un Login en el dispositivo."));
    }

    // znt-sim --files serves a folder.
    void simuladorConCarpeta()
    {
        const QString carpeta = tmp.filePath(QStringLiteral("servidos"));
        escribir(carpeta + QStringLiteral("/z.csv"), "zz");
        escribir(carpeta + QStringLiteral("/m.txt"), "mm");
        QProcess simulador;
        simulador.start(QStringLiteral(ZNT_SIM), {QStringLiteral("--files"), carpeta, QStringLiteral("--config"), QStringLiteral(ZNT_DEMO_CONFIG)});
        QVERIFY(simulador.waitForReadyRead(10000));
        const QString ruta = QString::fromUtf8(simulador.readLine()).trimmed();
        QCOMPARE(ejecutar({"--port", ruta, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const Salida s = ejecutar({"--port", ruta, "files", "list"});
        simulador.terminate();
        simulador.waitForFinished(5000);
        QCOMPARE(s.out, QStringLiteral("m.txt\nz.csv\n"));
    }
};

ZNT_PRUEBA(TstCliFicheros)
#include "tst_cli_ficheros.moc"
