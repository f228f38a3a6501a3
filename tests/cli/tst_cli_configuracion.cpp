// znt-cli configuration verbs, run as a program against the simulated logger.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstCliConfiguracion : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QTemporaryDir dir;
    QString puerto;

    QString fichero(const QString &nombre, const QByteArray &contenido)
    {
        QFile f(dir.filePath(nombre));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(nombre));
        f.write(contenido);
        return f.fileName();
    }
    static QByteArray demo() { return bytesConfiguracionDemo(); }
    int login() { return ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo; }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(QString::fromUtf8(demo()).replace(QLatin1String("\n"), QLatin1String("\r\n")));
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void paramsOcultaSecretos()
    {
        const QString f = fichero(QStringLiteral("lf.txt"), demo());  // bare LF lines
        Salida s = ejecutar({"params", f});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.startsWith(QStringLiteral("{GPRS_apn:internet.demo\\r\\n")));
        QVERIFY(s.out.contains(QStringLiteral("GPRS_password:********\\r\\n")));
        QVERIFY(!s.out.contains(QStringLiteral("demo-sim-pass")));
        s = ejecutar({"params", "--show-secrets", f});
        QVERIFY(s.out.contains(QStringLiteral("GPRS_password:demo-sim-pass\\r\\n")));
        // CR LF lines give the same string.
        const QString crlf = fichero(QStringLiteral("crlf.txt"), demo().replace("\n", "\r\n"));
        QCOMPARE(ejecutar({"params", "--show-secrets", crlf}).out, s.out);
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("cambio");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("foco");
        QTest::newRow("passes") << QByteArray() << 0 << QString();
        QTest::newRow("blank APN") << QByteArray("GPRS_apn:internet.demo") << 1 << "TSIMAPN";
        QTest::newRow("brace in a field") << QByteArray("FTP_upath:datos/pozo01") << 1 << "TFTPPATH";
    }
    void check()
    {
        QFETCH(QByteArray, cambio);
        QFETCH(int, codigo);
        QFETCH(QString, foco);
        QByteArray texto = demo();
        if (cambio.startsWith("GPRS_apn"))
            texto.replace(cambio, "GPRS_apn: ");
        else if (!cambio.isEmpty())
            texto.replace(cambio, "FTP_upath:datos/{x}");
        const Salida s = ejecutar({"check", fichero(QStringLiteral("c.txt"), texto)});
        QCOMPARE(s.codigo, codigo);
        QVERIFY(s.out.isEmpty());
        if (codigo != 0)
            QCOMPARE(s.ultimaLineaErr(), foco);
    }

    void loginYLecturas()
    {
        Salida s = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(s.codigo, 3);
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "0000")).codigo, 3);
        QCOMPARE(login(), 0);
        s = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.contains(QStringLiteral("GPRS_apn:internet.demo")));
        QVERIFY(s.out.contains(QStringLiteral("LOGGER_serverPassword:********")));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        s = ejecutar({"--port", puerto, "--show-secrets", "get-config"});
        QVERIFY(s.out.contains(QStringLiteral("LOGGER_serverPassword:demo-ftp-pass")));
        Fallos f;
        f.ocupadoProximas = 1;
        sim->setFallos(f);
        QCOMPARE(ejecutar({"--port", puerto, "get-config"}).codigo, 2);
    }

    void setConfigEscribeEnElEquipo()
    {
        QCOMPARE(login(), 0);
        QByteArray texto = demo();
        texto.replace("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:ntp.año.es");
        const Salida s = ejecutar({"--port", puerto, "set-config", fichero(QStringLiteral("n.txt"), texto)});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("ntp.año.es"));
        QCOMPARE(sim->recargas(), 1);
        // A page that fails the check sends nothing.
        const int antes = sim->peticionesRecibidas();
        texto.replace("GPRS_apn:internet.demo", "GPRS_apn:");
        const Salida mal = ejecutar({"--port", puerto, "set-config", fichero(QStringLiteral("m.txt"), texto)});
        QCOMPARE(mal.codigo, 1);
        QCOMPARE(mal.ultimaLineaErr(), QStringLiteral("TSIMAPN"));
        QCOMPARE(sim->peticionesRecibidas(), antes);
    }

    void salirYCambiarPassword()
    {
        QCOMPARE(login(), 0);
        Salida s = ejecutar({"--port", puerto, "password"}, entornoCon("ZNT_NEW_PASSWORD", " nueva "));
        QCOMPARE(s.codigo, 0);
        QCOMPARE(sim->password(), QStringLiteral("nueva"));
        QVERIFY(!s.err.contains(QStringLiteral("nueva")));
        QCOMPARE(ejecutar({"--port", puerto, "exit-config"}).codigo, 0);
        QVERIFY(!sim->logueado());
        QCOMPARE(ejecutar({"--port", puerto, "exit-config"}).codigo, 3);
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "nueva")).codigo, 0);
    }
};

QTEST_GUILESS_MAIN(TstCliConfiguracion)
#include "tst_cli_configuracion.moc"
