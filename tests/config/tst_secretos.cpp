/*
 * Checks ocultarSecretos against table rows. In each row the value of a secret key is replaced by
 * eight asterisks, whether lines end in CR LF, bare LF or the escaped \r\n of a parameter string.
 * Empty values, look-alike keys and text without secrets come back unchanged.
 */
#include "config/Secretos.h"

#include <QTest>

class TstSecretos : public QObject
{
    Q_OBJECT

private slots:
    void ocultar_data();
    void ocultar();
};

void TstSecretos::ocultar_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("visible");

    QTest::newRow("configuration text")
        << "GPRS_apn:internet\r\nGPRS_password:sim pw\r\nLOGGER_serverPassword:ftp:pw\r\nMQTT_password:m\r\n"
           "ZNT_PIN:1234\r\nMQTT_login:user\r\nOK\r\n"
        << "GPRS_apn:internet\r\nGPRS_password:********\r\nLOGGER_serverPassword:********\r\nMQTT_password:********\r\n"
           "ZNT_PIN:********\r\nMQTT_login:user\r\nOK\r\n";
    // Keys match in any letter case and with spaces around them. The text from the colon to the
    // line end is replaced, so "Znt_Pin : 99 " becomes "Znt_Pin :********".
    QTest::newRow("any letter case, spaces around the key")
        << "gprs_PASSWORD:a\r\n  Znt_Pin : 99 \r\nsensor_password:x" << "gprs_PASSWORD:********\r\n  Znt_Pin :********\r\nsensor_password:********";
    QTest::newRow("bare LF lines") << "ZNT_PIN:1\nGPRS_apn:a\nMQTT_password:b\n"
                                   << "ZNT_PIN:********\nGPRS_apn:a\nMQTT_password:********\n";
    QTest::newRow("parameter string")
        << "{GPRS_apn:a\\r\\nGPRS_password:pw\\r\\nLOGGER_serverPassword:fp\\r\\nMQTT_password:mp\\r\\nZNT_PIN:1234\\r\\n}"
        << "{GPRS_apn:a\\r\\nGPRS_password:********\\r\\nLOGGER_serverPassword:********\\r\\nMQTT_password:********\\r\\n"
           "ZNT_PIN:********\\r\\n}";
    // A secret right after the opening brace of a command is still found.
    QTest::newRow("secret first in the string") << "AT^KORVENTIS=SETPARAMS,{ZNT_PIN:1234\\r\\nGPRS_apn:a\\r\\n}\r\n"
                                                << "AT^KORVENTIS=SETPARAMS,{ZNT_PIN:********\\r\\nGPRS_apn:a\\r\\n}\r\n";
    QTest::newRow("password change") << "{SENSOR_password:nueva}" << "{SENSOR_password:********}";
    // Everything up to the line end is masked, even when it holds braces or colons.
    QTest::newRow("value with braces and colons") << "MQTT_password:a}b:c{\r\n" << "MQTT_password:********\r\n";
    // An empty value stays empty; the mask would otherwise suggest that a secret exists.
    QTest::newRow("empty value stays empty") << "ZNT_PIN:\r\nGPRS_password:\\r\\n}"
                                             << "ZNT_PIN:\r\nGPRS_password:\\r\\n}";
    // Longer keys, prefixed keys, a key inside another value and a key without a colon are all
    // left alone.
    QTest::newRow("similar keys untouched")
        << "GPRS_password2:a\r\nMY_ZNT_PIN:1\r\nGPRS_apn:ZNT_PIN:5\r\nMQTT_passwordX:z\r\nZNT_PIN"
        << "GPRS_password2:a\r\nMY_ZNT_PIN:1\r\nGPRS_apn:ZNT_PIN:5\r\nMQTT_passwordX:z\r\nZNT_PIN";
    QTest::newRow("nothing secret") << "OK [a.csv;b.txt]" << "OK [a.csv;b.txt]";
    QTest::newRow("empty") << "" << "";
}

void TstSecretos::ocultar()
{
    QFETCH(QString, texto);
    QFETCH(QString, visible);
    QCOMPARE(ocultarSecretos(texto), visible);
}

QTEST_GUILESS_MAIN(TstSecretos)
#include "tst_secretos.moc"
