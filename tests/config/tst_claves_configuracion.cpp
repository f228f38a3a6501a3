// Which keys a configuration text may hold, a text put over another, and the secrets masked
// in any text shown or traced.
#include "config/ClavesConfiguracion.h"
#include "config/Secretos.h"
#include "config/Superposicion.h"
#include "protocol/General.h"
#include "support/Pruebas.h"

#include <QtTest>

// Checks key suggestions for mistyped keys, the unknown keys in a text, the per-field length
// limit, laying one configuration text over another, and masking secrets in shown or traced text.
class TstClavesConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a typed key with the key clavePrevista should suggest. The test compares
    // through value_or, so an empty expected key means no suggestion at all.
    void prevista_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("prevista");  // empty: none
        QTest::newRow("one letter left out") << "MQTT_servr" << "MQTT_server";
        // The suggestion comes back in the known key's own letter case. Here a case difference
        // plus one wrong letter still counts as close.
        QTest::newRow("letter case and a slip") << "gprs_apm" << "GPRS_apn";
        QTest::newRow("two letters swapped") << "ZNT_TPSevrer2" << "ZNT_TPServer2";
        QTest::newRow("nothing close") << "FIRMWARE_version" << "";
        // A two-letter key gets no suggestion, even though few edits would turn it into many short
        // names.
        QTest::newRow("short keys need an exact match") << "ab" << "";
    }
    void prevista()
    {
        QFETCH(QString, clave);
        QFETCH(QString, prevista);
        QCOMPARE(clavePrevista(clave).value_or(QString()), prevista);
    }

    // The text mixes known keys in any letter case, a line with no colon, a bare OK, and a
    // misspelled key given twice. The expected list holds each unknown key once, in order of first
    // appearance. It also holds SENSOR_vegacurve9 and SENSOR_password, while SENSOR_vegacurve8
    // passes.
    void desconocidas()
    {
        const QString texto = QStringLiteral(
            "gprs_APN:a\r\nDNS_enabled:on\r\nZNT_adcFactor:1\r\nSENSOR_vegacurve8:1\r\nSENSOR_vegacurve9:2\r\n"
            "MQTT_servr:x\r\nsin dos puntos\r\nOK\r\nSENSOR_password:p\r\nMQTT_servr:y\r\n");
        QCOMPARE(clavesDesconocidas(texto), (QStringList{"SENSOR_vegacurve9", "MQTT_servr", "SENSOR_password"}));
    }

    // Boundary case: a value of exactly maxLongitudCampo characters is accepted (nullopt). One
    // character more makes the function report the name of that line's key, not the value.
    void demasiadoLarga()
    {
        const QString larga = QString(maxLongitudCampo + 1, QLatin1Char('a'));
        QCOMPARE(claveDemasiadoLarga(QStringLiteral("GPRS_apn:") + QString(maxLongitudCampo, QLatin1Char('a')) + "\r\n"),
                 std::nullopt);
        QCOMPARE(claveDemasiadoLarga(QStringLiteral("GPRS_apn:a\r\nMQTT_id:") + larga + "\r\n"),
                 std::optional<QString>(QStringLiteral("MQTT_id")));
    }

    // Each row lays a short text over a device reply and reads three keys back from the merged
    // text.
    void superponer_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("encima");
        QTest::addColumn<QStringList>("esperado");  // key=value after reading the result
        // A device reply as read, ending with the OK line that the merge must not turn into a key.
        const QString equipo = QStringLiteral("GPRS_apn:a\r\nMQTT_server:m\r\nZNT_PIN:1234\r\nOK\r\n");
        QTest::newRow("one key changes") << equipo << "MQTT_server:nuevo\r\n"
                                         << QStringList{"GPRS_apn=a", "MQTT_server=nuevo", "ZNT_PIN=1234"};
        QTest::newRow("letter case of the file's key") << equipo << "mqtt_SERVER:nuevo\r\n"
                                                       << QStringList{"GPRS_apn=a", "MQTT_server=nuevo", "ZNT_PIN=1234"};
        QTest::newRow("an empty value empties") << equipo << "GPRS_apn:\r\n"
                                                << QStringList{"GPRS_apn=", "MQTT_server=m", "ZNT_PIN=1234"};
        // The mask over a secret key keeps the base value, so writing back a text that was shown
        // masked does not replace the device's PIN.
        QTest::newRow("masked secret keeps the device's") << equipo << "ZNT_PIN:********\r\n"
                                                          << QStringList{"GPRS_apn=a", "MQTT_server=m", "ZNT_PIN=1234"};
        // With no base value to restore, the mask stays as a literal value; MQTT_server, absent
        // from both texts, reads as empty.
        QTest::newRow("mask the device cannot fill stays") << "GPRS_apn:a\r\n" << "ZNT_PIN:********\r\n"
                                                           << QStringList{"GPRS_apn=a", "MQTT_server=", "ZNT_PIN=********"};
        // The mask only stands for "keep" on secret keys; on any other key it is an ordinary
        // value.
        QTest::newRow("the mask in a field that is no secret is a value")
            << equipo << "MQTT_server:********\r\n" << QStringList{"GPRS_apn=a", "MQTT_server=********", "ZNT_PIN=1234"};
    }
    void superponer()
    {
        QFETCH(QString, base);
        QFETCH(QString, encima);
        QFETCH(QStringList, esperado);
        // The merged text is parsed again rather than compared as text, so its line order and
        // layout are not fixed by these rows.
        const Claves c = parsearClaves(superponerConfiguracion(base, encima));
        QStringList leido;
        for (const char *clave : {"GPRS_apn", "MQTT_server", "ZNT_PIN"})
            leido.append(QLatin1String(clave) + QLatin1Char('=') + c.valor(QLatin1String(clave)));
        QCOMPARE(leido, esperado);
    }

    // Secrets masked wherever a text is shown or traced.
    void ocultar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("visible");

        // All five secret keys are masked, each with eight asterisks whatever its length. The
        // value "ftp:pw" is replaced whole, since the value runs from the first colon to CR LF.
        QTest::newRow("configuration text")
            << "GPRS_apn:internet\r\nGPRS_password:sim pw\r\nLOGGER_serverPassword:ftp:pw\r\nMQTT_password:m\r\n"
               "ZNT_PIN:1234\r\nMQTT_login:user\r\nOK\r\n"
            << "GPRS_apn:internet\r\nGPRS_password:********\r\nLOGGER_serverPassword:********\r\nMQTT_password:********\r\n"
               "ZNT_PIN:********\r\nMQTT_login:user\r\nOK\r\n";
        // Keys match in any case and with spaces around them. The key part is kept as written, and
        // everything after the colon, including the spaces, becomes the mask.
        QTest::newRow("any letter case, spaces around the key")
            << "gprs_PASSWORD:a\r\n  Znt_Pin : 99 \r\nsensor_password:x" << "gprs_PASSWORD:********\r\n  Znt_Pin :********\r\nsensor_password:********";
        // The reader splits at CR LF only: a lone CR or LF is part of the value.
        QTest::newRow("bare LF lines are one line to the reader") << "ZNT_PIN:1\nGPRS_apn:a\nMQTT_password:b\n"
                                                                 << "ZNT_PIN:********";
        QTest::newRow("CR inside a value, end of text") << "GPRS_password:hunter2\rTOPSECRET" << "GPRS_password:********";
        QTest::newRow("CR and LF inside a value")
            << "GPRS_password:a\rTOP\nSECRET\r\nGPRS_apn:a\r\nOK\r\n" << "GPRS_password:********\r\nGPRS_apn:a\r\nOK\r\n";
        QTest::newRow("separator inside a configuration value")
            << "MQTT_password:ab\\r\\nTOPSECRET}\r\nOK" << "MQTT_password:********\r\nOK";
        // The masker still finds a key after a lone LF, even though the reader would take that
        // line as part of GPRS_apn's value.
        QTest::newRow("key after a lone LF") << "GPRS_apn:a\nZNT_PIN:1234\r\nOK" << "GPRS_apn:a\nZNT_PIN:********\r\nOK";
        // In a parameter string the entries are split by the escaped text backslash-r backslash-n,
        // not by real line ends, and each secret is masked up to that separator.
        QTest::newRow("parameter string")
            << "{GPRS_apn:a\\r\\nGPRS_password:pw\\r\\nLOGGER_serverPassword:fp\\r\\nMQTT_password:mp\\r\\nZNT_PIN:1234\\r\\n}"
            << "{GPRS_apn:a\\r\\nGPRS_password:********\\r\\nLOGGER_serverPassword:********\\r\\nMQTT_password:********\\r\\n"
               "ZNT_PIN:********\\r\\n}";
        QTest::newRow("secret first in the string") << "AT^KORVENTIS=SETPARAMS,{ZNT_PIN:1234\\r\\nGPRS_apn:a\\r\\n}\r\n"
                                                    << "AT^KORVENTIS=SETPARAMS,{ZNT_PIN:********\\r\\nGPRS_apn:a\\r\\n}\r\n";
        // With no escaped separator after it, the closing brace ends the value and is kept.
        QTest::newRow("password change") << "{SENSOR_password:nueva}" << "{SENSOR_password:********}";
        QTest::newRow("parameter string closed before the line end")
            << "{SENSOR_password:nueva}\r\nOK\r\n" << "{SENSOR_password:********}\r\nOK\r\n";
        // An escaped separator further on wins over the brace: the value runs to it, across a
        // brace, a real CR LF and a lone CR, and all of that is dropped.
        QTest::newRow("entry holding a brace, CR LF and CR up to its separator")
            << "{SENSOR_password:a}b\r\nTOP\rSECRET}\\r\\nGPRS_apn:x\\r\\n}"
            << "{SENSOR_password:********\\r\\nGPRS_apn:x\\r\\n}";
        QTest::newRow("value with braces and colons") << "MQTT_password:a}b:c{\r\n" << "MQTT_password:********\r\n";
        // Empty secrets are not filled with the mask, so an unset value still reads as unset.
        QTest::newRow("empty value stays empty") << "ZNT_PIN:\r\n{GPRS_password:\\r\\n}"
                                                 << "ZNT_PIN:\r\n{GPRS_password:\\r\\n}";
        // Only whole key names before a colon count: a longer key, a prefixed key, a key name
        // inside a value and a key with no colon are all left alone.
        QTest::newRow("similar keys untouched")
            << "GPRS_password2:a\r\nMY_ZNT_PIN:1\r\nGPRS_apn:ZNT_PIN:5\r\nMQTT_passwordX:z\r\nZNT_PIN"
            << "GPRS_password2:a\r\nMY_ZNT_PIN:1\r\nGPRS_apn:ZNT_PIN:5\r\nMQTT_passwordX:z\r\nZNT_PIN";
        // In the one-parameter command form the value follows a comma after the key and is masked
        // up to CR LF.
        QTest::newRow("one-parameter command")
            << "AT^KORVENTIS=SETPARAM,GPRS_password,hunter2\r\nOK\r\n" << "AT^KORVENTIS=SETPARAM,GPRS_password,********\r\nOK\r\n";
        // The command word matches in any case and the key may carry spaces. The value runs past
        // commas, colons and a lone CR to the end of the text.
        QTest::newRow("one-parameter command, any case, value with commas and colons")
            << "AT^KORVENTIS=setparam, znt_pin ,12,3:4\rX" << "AT^KORVENTIS=setparam, znt_pin ,********";
        QTest::newRow("one-parameter command, other key") << "AT^KORVENTIS=SETPARAM,SENSOR_sendToAll,on"
                                                          << "AT^KORVENTIS=SETPARAM,SENSOR_sendToAll,on";
        // Outside that command form, a comma after a secret key does not start a value.
        QTest::newRow("a comma after the key is no value elsewhere") << "ZNT_PIN,1234\r\n{MQTT_password,x}"
                                                                     << "ZNT_PIN,1234\r\n{MQTT_password,x}";
        QTest::newRow("nothing secret") << "OK [a.csv;b.txt]" << "OK [a.csv;b.txt]";
        QTest::newRow("empty") << "" << "";
    }
    void ocultar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, visible);
        QCOMPARE(ocultarSecretos(texto), visible);
        // What the configuration reader takes from the masked text holds no secret.
        const Claves claves = parsearClaves(ocultarSecretos(texto));
        for (const char *clave : {"GPRS_password", "LOGGER_serverPassword", "MQTT_password", "SENSOR_password", "ZNT_PIN"}) {
            const QString valor = claves.valor(QLatin1String(clave));
            QVERIFY2(valor.isEmpty() || valor == QLatin1String("********"), clave);
        }
    }
};

ZNT_PRUEBA(TstClavesConfiguracion)
#include "tst_claves_configuracion.moc"
