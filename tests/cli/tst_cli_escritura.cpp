// znt-cli reading the logger's configuration and writing it back: what get-config prints goes
// back through check and set-config, and the backup a write takes is what restores it.
#include "support/RegistradorCli.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
QJsonObject json(const Salida &s) { return QJsonDocument::fromJson(s.out.toUtf8()).object(); }
} // namespace

class TstCliEscritura : public QObject
{
    Q_OBJECT
    std::unique_ptr<RegistradorCli> r;
    Simulador *sim = nullptr;
    QStringList variables;  // backups under the test's folder

    Salida cli(const QStringList &args) { return r->cli(args, variables); }
    // A verb that needs no link.
    Salida local(const QStringList &args) { return ejecutar(args, r->entorno(variables)); }
    QString carpetaCopias() const { return r->dir.filePath(QStringLiteral("datos/znt-configurator/backups")); }
    QString carpetaEquipo() const { return carpetaCopias() + QStringLiteral("/ZNT-000123"); }
    QStringList copias() const { return QDir(carpetaEquipo()).entryList(QDir::Files, QDir::Name); }

private slots:
    void init()
    {
        r = std::make_unique<RegistradorCli>(configuracionDemo());
        sim = r->sim.get();
        variables = QStringList{"XDG_DATA_HOME=" + r->dir.filePath(QStringLiteral("datos"))};
    }
    void cleanup() { r.reset(); }

    // What get-config prints (secrets masked unless asked, control characters escaped),
    // check accepts and set-config writes back without touching the device's secrets.
    void idaYVuelta()
    {
        sim->setConfiguracion(configuracionDemo().replace("MQTT_attopic1:at/pozo01", "MQTT_attopic1:at\x1b[2J\x07"));
        r->entrar();
        const Salida g = cli({"get-config"});
        QCOMPARE(g.codigo, 0);
        QCOMPARE(g.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QVERIFY(!g.out.contains(QLatin1Char('\r')) && !g.out.contains(QChar(0x1b)) && !g.out.contains(QChar(0x07)));
        QVERIFY(g.out.startsWith("GPRS_apn:internet.demo\n"));
        QVERIFY(g.out.endsWith("ZNT_TPServer2:time.example.org\n"));  // no closing OK
        QVERIFY(g.out.contains("\nMQTT_attopic1:at\\x1b[2J\\x07\n") && g.out.contains("LOGGER_serverPassword:********"));
        QVERIFY(cli({"--show-secrets", "get-config"}).out.contains("LOGGER_serverPassword:demo-ftp-pass"));
        const QString f = r->fichero("device.txt", QString(g.out).replace("at\\x1b[2J\\x07", "at/pozo01").toUtf8());
        const Salida c = local({"check", f});
        QCOMPARE(c.codigo, 0);
        for (const char *clave : {"GPRS_password", "LOGGER_serverPassword", "MQTT_password", "ZNT_PIN"})
            QVERIFY2(c.err.contains(QStringLiteral("%1 is ******** in").arg(QLatin1String(clave))), clave);
        QCOMPARE(cli({"set-config", f}).codigo, 0);
        QCOMPARE(sim->recargas(), 1);
        QCOMPARE(sim->valor("MQTT_attopic1"), QStringLiteral("at/pozo01"));
        QCOMPARE(sim->valor("GPRS_password"), QStringLiteral("demo-sim-pass"));
        QCOMPARE(sim->valor("LOGGER_serverPassword"), QStringLiteral("demo-ftp-pass"));
        QCOMPARE(sim->valor("MQTT_password"), QStringLiteral("demo-mqtt-pass"));
        QCOMPARE(sim->valor("ZNT_PIN"), QStringLiteral("0000"));
    }

    // A backup of the device's own values, secrets included, before a write: it says where it
    // went, import-config reads it and set-config --replace puts it back.
    void copiaYRestaurar()
    {
        r->entrar();
        const QString cambiada = r->demoCambiada("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:hora.es");
        const Salida s = cli({"--json", "set-config", cambiada});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(copias().size(), 1);
        const QString copia = carpetaEquipo() + '/' + copias().first();
        QVERIFY(s.err.contains("znt-cli: Copia de seguridad de la configuración del equipo: " + copia));
        QCOMPARE(json(s).value(QLatin1String("backup")).toString(), copia);
        QCOMPARE(QFile::permissions(copia) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(sim->valor("ZNT_TPServer"), QStringLiteral("hora.es"));
        const QStringList lineas = local({"--show-secrets", "import-config", copia}).out.split('\n');
        for (const char *linea : {"ZNT_TPServer:pool.ntp.org", "GPRS_password:demo-sim-pass", "ZNT_PIN:0000",
                                  "LOGGER_serverPassword:demo-ftp-pass", "MQTT_password:demo-mqtt-pass"})
            QVERIFY2(lineas.contains(QLatin1String(linea)), linea);
        sim->conDispositivo([](DispositivoSimulado &d) { d.setValor("GPRS_password", "otra"); });
        QCOMPARE(cli({"set-config", "--replace", copia}).codigo, 0);
        QCOMPARE(sim->valor("ZNT_TPServer"), QStringLiteral("pool.ntp.org"));
        QCOMPARE(sim->valor("GPRS_password"), QStringLiteral("demo-sim-pass"));
        QCOMPARE(copias().size(), 2);  // the restore took its own backup first
    }
};

ZNT_PRUEBA(TstCliEscritura)
#include "tst_cli_escritura.moc"
