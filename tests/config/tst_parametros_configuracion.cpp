// The parameter string a page is written as.
#include "config/LecturaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QLocale>
#include <QTest>

namespace {

// The separator is the four characters backslash, r, backslash, n, not a real CR LF.
// ejemploCompleto checks that no '\r' appears.
const QString sep = QStringLiteral("\\r\\n");

// The page of the worked example: AUTO, passive, ASCII, MQTT off, 24 V, 5 s, 90 s, NONE,
// alarm off, hour base, water-pressure sensor, no gain curve.
PaginaConfiguracion paginaEjemplo()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    poner(p, {"TSIMAPN=internet", "TSIMUSER=sim", "TSIMPASSWORD=simpw", "TSIMPIN=1234", "OFTPMODO=10", "OFTPTIPO=10",
              "TFTPSERVER=ftp.example.net", "TFTPUSER=fu", "TFTPPASSWORD=fp", "TFTPPATH=dir1/dir2", "TMQTTSERVER=broker",
              "TMQTT_ID=id1", "TMQTTUSER=mu", "TMQTTPASSWORD=mp", "TMQTTLOGGER=t/log", "TMQTTDNS=t/dns", "TMQTTAT=t/at",
              "TMQTTATR=t/atr", "TSENSORID=00123", "CSENSORVOLTAJE=24", "TSENSORHORALECTURA=0,12", "TSENSORHORAENVIO=6",
              "LBaseTiemposTag=0", "TSENSORMIN=0", "TSENSORMAX=10", "TSENSORHIST=0.5", "TNTP1=ntp1", "TNTP2=ntp2"});
    return p;
}

// The entries of a parameter string; fails the test when its frame is wrong.
QStringList partes(const QString &cadena)
{
    // A wrong frame gives the single entry "<bad frame>", which then fails the entry count.
    if (!cadena.startsWith(QLatin1Char('{')) || !cadena.endsWith(sep + QLatin1Char('}')))
        return {QStringLiteral("<bad frame>")};
    QStringList e = cadena.mid(1, cadena.size() - 2).split(sep);
    e.removeLast();  // after the last separator
    return e;
}

// Changes to the example page (a decimal comma; the type chosen as the user does), runs of
// consecutive entries ("|" between them) the string must hold, and its number of entries.
struct Caso { const char *nombre; QStringList cambios; bool espanol; QStringList tramos; int total; bool clicTipo = false; };
// Totals count from the example's 36 entries. A three-point curve with an offset adds 3 + 1 for
// 40; empty curve places add nothing, so two points give 38; an unselected type or send mode drops
// its entry, giving 35.
const Caso casos[] = {
    {"generic writes its type twice", {"CTIPO#=2"}, false,
     {"SENSOR_secondsDAC3:5|SENSOR_type:generic|ZNT_adcFactor:1|SENSOR_hourForRead:0,12",
      "SENSOR_sendHyst:0.5|SENSOR_type:generic|ZNT_TPServer:ntp1"}, 38},
    {"radar", {"CTIPO#=1"}, false, {"SENSOR_secondsDAC3:5|SENSOR_hourForRead:0,12", "SENSOR_sendHyst:0.5|SENSOR_type:radar|ZNT_TPServer:ntp1"}, 36},
    {"no type selected", {"CTIPO="}, false, {"SENSOR_sendHyst:0.5|ZNT_TPServer:ntp1"}, 35},
    {"gain curve and offset in point form", {"LVegaCurve=1,1;2;3,5", "LVegaOffset=-0,2"}, true,
     {"SENSOR_type:waterpressure|SENSOR_vegacurve0:1.1|SENSOR_vegacurve1:2|SENSOR_vegacurve2:3.5|SENSOR_vegaOffset:-0.2|ZNT_TPServer:ntp1"}, 40},
    {"gain curve with empty places", {"LVegaCurve=;1,1;;3,5;"}, true,
     {"SENSOR_type:waterpressure|SENSOR_vegacurve1:1.1|SENSOR_vegacurve3:3.5|ZNT_TPServer:ntp1"}, 38},
    {"neutral curve", {"LVegaCurve=1;1;1;1;1;1;1;1;1", "LVegaOffset=0"}, false,
     {"SENSOR_vegacurve0:1|SENSOR_vegacurve1:1|SENSOR_vegacurve2:1|SENSOR_vegacurve3:1|SENSOR_vegacurve4:1|SENSOR_vegacurve5:1|"
      "SENSOR_vegacurve6:1|SENSOR_vegacurve7:1|SENSOR_vegacurve8:1|SENSOR_vegaOffset:0|ZNT_TPServer:ntp1"}, 46},
    {"offset without curve", {"LVegaOffset=0,05"}, true, {"SENSOR_type:waterpressure|SENSOR_vegaOffset:0.05|ZNT_TPServer:ntp1"}, 37},
    {"thresholds typed with commas", {"TSENSORMIN=1,5", "TSENSORMAX=-2,25", "TSENSORHIST=0,1"}, true,
     {"SENSOR_sendMinMaxEvent:off|SENSOR_sendMin:1.5|SENSOR_sendMax:-2.25|SENSOR_sendHyst:0.1"}, 36},
    {"voltage with a decimal comma", {"CSENSORVOLTAJE=12,5"}, true, {"SENSOR_id:ZNT-00123|SENSOR_voltageDAC3:12500|SENSOR_secondsDAC3:5"}, 36},
    {"voltage with a point", {"CSENSORVOLTAJE=3.3"}, false, {"SENSOR_voltageDAC3:3300"}, 36},
    {"voltage of the type", {"CTIPO#=1"}, false, {"SENSOR_voltageDAC3:24000"}, 36, true},
    {"send mode FTP+MQTT", {"CSENSORMODOENVIO#=3"}, false, {"SENSOR_hourForRead:0,12|SENSOR_sendMode:mqttftp|SENSOR_hourForSend:6"}, 36},
    {"send mode not selected", {"CSENSORMODOENVIO=WEB"}, false, {"SENSOR_hourForRead:0,12|SENSOR_hourForSend:6"}, 35},
    {"minute base", {"LBaseTiemposTag=1"}, false, {"ULP_secondsOn:90|SENSOR_baseTime:minute|SENSOR_sendMinMaxEvent:off"}, 36},
    {"empty tag is hour", {"LBaseTiemposTag="}, false, {"SENSOR_baseTime:hour"}, 36},
    {"tag read as a number", {"LBaseTiemposTag=1,0"}, true, {"SENSOR_baseTime:minute"}, 36},
    {"alarm smart", {"CSENSORUMBRAL#=2"}, false, {"SENSOR_sendMinMaxEvent:smart"}, 36},
    {"alarm on", {"CSENSORUMBRAL#=1"}, false, {"SENSOR_sendMinMaxEvent:on"}, 36},
    {"MQTT ticked, FTP active binary", {"CMQTTENABLED=1", "OFTPMODO=01", "OFTPTIPO=01"}, false,
     {"GPRS_mode:auto|FTP_mode:active|FTP_data:1", "FTP_upath:dir1/dir2|MQTT_enabled:on|DNS_enabled:on|MQTT_server:broker"}, 36},
    {"free-text combos written back", {"CTECNOLOGIA=4G", "CSENSORSEGUNDOSON=45", "CSENSORTIEMPO=3"}, false,
     {"GPRS_password:simpw|GPRS_mode:4g|FTP_mode:passive", "SENSOR_secondsDAC3:3", "ULP_secondsOn:45"}, 36},
    {"texts as they stand", {"TSIMAPN=  mi apn ", "TSIMUSER=Año 3º €", "TMQTTPASSWORD=a:b", "TSIMPIN="}, false,
     {"GPRS_apn:  mi apn |GPRS_login:Año 3º €", "MQTT_password:a:b", "ZNT_TPServer2:ntp2|ZNT_PIN:"}, 36},
};

} // namespace

class TstParametrosConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // Restores the C locale after each row, since some rows switch to Spanish.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void ejemploCompleto()
    {
        const QStringList esperadas = {
            "GPRS_apn:internet", "GPRS_login:sim", "GPRS_password:simpw", "GPRS_mode:auto", "FTP_mode:passive", "FTP_data:0",
            "LOGGER_server:ftp.example.net", "LOGGER_serverLogin:fu", "LOGGER_serverPassword:fp", "FTP_upath:dir1/dir2",
            "MQTT_enabled:off", "DNS_enabled:off", "MQTT_server:broker", "MQTT_id:id1", "MQTT_login:mu", "MQTT_password:mp",
            "LOGGER_mqttTopic:t/log", "DNS_mqttTopic:t/dns", "MQTT_attopic1:t/at", "MQTT_atrtopic:t/atr", "SENSOR_id:ZNT-00123",
            "SENSOR_voltageDAC3:24000", "SENSOR_secondsDAC3:5", "SENSOR_hourForRead:0,12", "SENSOR_sendMode:none",
            "SENSOR_hourForSend:6", "ULP_secondsOn:90", "SENSOR_baseTime:hour", "SENSOR_sendMinMaxEvent:off", "SENSOR_sendMin:0",
            "SENSOR_sendMax:10", "SENSOR_sendHyst:0.5", "SENSOR_type:waterpressure", "ZNT_TPServer:ntp1", "ZNT_TPServer2:ntp2",
            "ZNT_PIN:1234"};
        const QString cadena = generarParametrosConfig(paginaEjemplo());
        // The whole string is compared: 36 entries, each followed by the escaped separator, inside
        // braces.
        QCOMPARE(cadena, QLatin1Char('{') + esperadas.join(sep) + sep + QLatin1Char('}'));
        QVERIFY(!cadena.contains(QLatin1Char('\r')));
    }

    void entradas_data() { filas(casos); }
    void entradas()
    {
        const Caso &c = fila(casos);
        // Rows with decimal commas need the Spanish locale, both to be read from the page and to
        // be written with a point.
        if (c.espanol)
            QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        PaginaConfiguracion p = paginaEjemplo();
        poner(p, c.cambios);
        if (c.clicTipo)
            CTIPO_Click(p);
        const QString cadena = generarParametrosConfig(p);
        const QStringList e = partes(cadena);
        QCOMPARE(e.size(), c.total);
        for (const QString &tramo : c.tramos)
            QVERIFY2((sep + e.join(sep) + sep).contains(sep + tramo.split(QLatin1Char('|')).join(sep) + sep),
                     qPrintable(tramo + QStringLiteral(" in ") + cadena));
    }

    // A page written and read back gives the same string again.
    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("curva");
        // Curves with empty places check that gaps survive the round trip.
        QTest::newRow("full curve") << "0.98;1;1.02;1;1;1;1;1;1.05";
        QTest::newRow("middle point empty") << "1.1;;3.3";
        QTest::newRow("first points empty") << ";;;1.02";
    }
    void idaYVuelta()
    {
        QFETCH(QString, curva);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        PaginaConfiguracion p = paginaEjemplo();
        p.CTIPO.seleccionar(tipoRadar);
        CTIPO_Click(p);
        // The changes reach most of the written fields, including a free-text accented user and a
        // negative offset.
        poner(p, {"CSENSORMODOENVIO#=3", "CSENSORUMBRAL#=2", "CTECNOLOGIA#=3", "CMQTTENABLED=1", "OFTPMODO=01", "LBaseTiemposTag=1",
                  "TSENSORMIN=1,25", "TSIMUSER=Año€", "LVegaOffset=-0.3", "LVegaCurve=" + curva});
        const QString cadena = generarParametrosConfig(p);
        PaginaConfiguracion leida;
        valoresIniciales(leida);
        // The entries are read back as CR LF lines ending in OK into a fresh start-up page.
        QVERIFY(actualizarConfiguracion(partes(cadena).join(QStringLiteral("\r\n")) + QStringLiteral("\r\nOK\r\n"), leida).correcta());
        // The curve text returns exactly as typed, with its empty places kept.
        QCOMPARE(leida.LVegaCurve, curva);
        QCOMPARE(generarParametrosConfig(leida), cadena);
    }
};

ZNT_PRUEBA(TstParametrosConfiguracion)
#include "tst_parametros_configuracion.moc"
