// znt-cli over Bluetooth, run as a program against BlueZ stood in on a private bus.
#include "support/BluezSimulado.h"
#include "support/Programa.h"

#include <QtTest>

class TstCliBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;

    QProcessEnvironment entorno() const
    {
        QProcessEnvironment e = bluez.entorno();
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracion.path());
        e.remove(QStringLiteral("ZNT_BT_PIN"));
        return e;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
    }
    void init() { QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start"); }

    void btScanSinAdaptador()
    {
        const Salida s = ejecutar({QStringLiteral("bt-scan"), QStringLiteral("--quick")}, entorno());
        QCOMPARE(s.codigo, 4);  // the link's failure, as from every verb
        QVERIFY(s.out.isEmpty());
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("No se encuentra ningún dispositivo bluetooth activado en este PC."));
    }

    void btScan()
    {
        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:03"), QStringLiteral("ZNT-000124"));
        const Salida s = ejecutar({QStringLiteral("bt-scan"), QStringLiteral("--quick")}, entorno());
        QCOMPARE(s.codigo, 0);
        QStringList lineas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lineas.sort();
        QCOMPARE(lineas, (QStringList{QStringLiteral("ZNT-000123   00:11:22:33:44:01"),
                                      QStringLiteral("ZNT-000124   00:11:22:33:44:03")}));
    }

    void usos_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("address too short") << QStringList{"--bluetooth", "00:11:22:33:44", "status"};
        QTest::newRow("not hexadecimal") << QStringList{"--bluetooth", "00:11:22:33:44:GG", "status"};
        QTest::newRow("dashes") << QStringList{"--bluetooth", "00-11-22-33-44-01", "status"};
        QTest::newRow("both links") << QStringList{"--port", "/dev/null", "--bluetooth", "00:11:22:33:44:01", "status"};
        QTest::newRow("no link") << QStringList{"get-config"};
        QTest::newRow("PIN file missing") << QStringList{"--bluetooth", "00:11:22:33:44:01", "--bt-pin-file",
                                                         "/nonexistent/pin", "status"};
        QTest::newRow("bt-scan argument") << QStringList{"bt-scan", "now"};
    }
    void usos()
    {
        QFETCH(QStringList, args);
        const Salida s = ejecutar(args, entorno());
        QCOMPARE(s.codigo, 64);
        QVERIFY(s.err.startsWith(QStringLiteral("znt-cli: ")));
    }

    // Every verb runs over Bluetooth: an unpaired device is paired, then the connection
    // fails here (no radio) with its own message, and nothing hangs.
    void verbosPorBluetooth_data()
    {
        QTest::addColumn<QStringList>("verbo");
        QTest::newRow("get-config") << QStringList{"get-config"};
        QTest::newRow("status") << QStringList{"status"};
        QTest::newRow("exchange") << QStringList{"exchange", "AT^KORVENTIS=GETCONFIG"};
    }
    void verbosPorBluetooth()
    {
        QFETCH(QStringList, verbo);
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        const Salida s = ejecutar(QStringList{QStringLiteral("--bluetooth"), QStringLiteral("00:11:22:33:44:01")} + verbo,
                                  entorno());
        QVERIFY(s.codigo != 0 && s.codigo != 64);
        QVERIFY2(s.err.contains(QStringLiteral("No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.")),
                 qPrintable(s.err));
        QVERIFY(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());
    }

    void adaptadorApagado()
    {
        const QString radio = bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        QVERIFY(bluez.fijarPropiedad(radio, QStringLiteral("org.bluez.Adapter1"), QStringLiteral("Powered"), false));
        const Salida s = ejecutar({QStringLiteral("--english"), QStringLiteral("--bluetooth"), QStringLiteral("00:11:22:33:44:01"),
                                   QStringLiteral("status")},
                                  entorno());
        QVERIFY(s.codigo != 0 && s.codigo != 64);
        QVERIFY2(s.err.contains(QStringLiteral("The bluetooth of this computer is switched off. Switch it on and try again.")),
                 qPrintable(s.err));
    }
};

QTEST_GUILESS_MAIN(TstCliBluetooth)
#include "tst_cli_bluetooth.moc"
