// Which keys a configuration text may hold, and a text put over another.
#include "config/ClavesConfiguracion.h"
#include "config/Superposicion.h"
#include "protocol/General.h"

#include "support/Pruebas.h"

#include <QtTest>

class TstClavesConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void prevista_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("prevista");  // empty: none
        QTest::newRow("one letter left out") << "MQTT_servr" << "MQTT_server";
        QTest::newRow("letter case and a slip") << "gprs_apm" << "GPRS_apn";
        QTest::newRow("two letters swapped") << "ZNT_TPSevrer2" << "ZNT_TPServer2";
        QTest::newRow("nothing close") << "FIRMWARE_version" << "";
        QTest::newRow("short keys need an exact match") << "ab" << "";
    }
    void prevista()
    {
        QFETCH(QString, clave);
        QFETCH(QString, prevista);
        QCOMPARE(clavePrevista(clave).value_or(QString()), prevista);
    }

    void desconocidas()
    {
        const QString texto = QStringLiteral(
            "gprs_APN:a\r\nDNS_enabled:on\r\nZNT_adcFactor:1\r\nSENSOR_vegacurve8:1\r\nSENSOR_vegacurve9:2\r\n"
            "MQTT_servr:x\r\nsin dos puntos\r\nOK\r\nSENSOR_password:p\r\nMQTT_servr:y\r\n");
        QCOMPARE(clavesDesconocidas(texto), (QStringList{"SENSOR_vegacurve9", "MQTT_servr", "SENSOR_password"}));
    }

    void demasiadoLarga()
    {
        const QString larga = QString(maxLongitudCampo + 1, QLatin1Char('a'));
        QCOMPARE(claveDemasiadoLarga(QStringLiteral("GPRS_apn:") + QString(maxLongitudCampo, QLatin1Char('a')) + "\r\n"),
                 std::nullopt);
        QCOMPARE(claveDemasiadoLarga(QStringLiteral("GPRS_apn:a\r\nMQTT_id:") + larga + "\r\n"),
                 std::optional<QString>(QStringLiteral("MQTT_id")));
    }

    void superponer_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("encima");
        QTest::addColumn<QStringList>("esperado");  // key=value after reading the result
        const QString equipo = QStringLiteral("GPRS_apn:a\r\nMQTT_server:m\r\nZNT_PIN:1234\r\nOK\r\n");
        QTest::newRow("one key changes") << equipo << "MQTT_server:nuevo\r\n"
                                         << QStringList{"GPRS_apn=a", "MQTT_server=nuevo", "ZNT_PIN=1234"};
        QTest::newRow("letter case of the file's key") << equipo << "mqtt_SERVER:nuevo\r\n"
                                                       << QStringList{"GPRS_apn=a", "MQTT_server=nuevo", "ZNT_PIN=1234"};
        QTest::newRow("an empty value empties") << equipo << "GPRS_apn:\r\n"
                                                << QStringList{"GPRS_apn=", "MQTT_server=m", "ZNT_PIN=1234"};
        QTest::newRow("masked secret keeps the device's") << equipo << "ZNT_PIN:********\r\n"
                                                          << QStringList{"GPRS_apn=a", "MQTT_server=m", "ZNT_PIN=1234"};
        QTest::newRow("mask the device cannot fill stays") << "GPRS_apn:a\r\n" << "ZNT_PIN:********\r\n"
                                                           << QStringList{"GPRS_apn=a", "MQTT_server=", "ZNT_PIN=********"};
        QTest::newRow("the mask in a field that is no secret is a value")
            << equipo << "MQTT_server:********\r\n" << QStringList{"GPRS_apn=a", "MQTT_server=********", "ZNT_PIN=1234"};
    }
    void superponer()
    {
        QFETCH(QString, base);
        QFETCH(QString, encima);
        QFETCH(QStringList, esperado);
        const Claves c = parsearClaves(superponerConfiguracion(base, encima));
        QStringList leido;
        for (const char *clave : {"GPRS_apn", "MQTT_server", "ZNT_PIN"})
            leido.append(QLatin1String(clave) + QLatin1Char('=') + c.valor(QLatin1String(clave)));
        QCOMPARE(leido, esperado);
    }
};

ZNT_PRUEBA(TstClavesConfiguracion)
#include "tst_claves_configuracion.moc"
