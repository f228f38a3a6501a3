#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/TiposSensor.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QTest>
#include <functional>

class TstParametrosConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void ejemploCompleto();
    void entradas_data();
    void entradas();
    void idaYVuelta_data();
    void idaYVuelta();
};

namespace {

const QString sep = QStringLiteral("\\r\\n");

// The page of the worked example: AUTO, passive, ASCII, MQTT off, 24 V, 5 s, 90 s,
// NONE, alarm off, hour base, water-pressure sensor, no gain curve.
PaginaConfiguracion paginaEjemplo()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.TSIMAPN = QStringLiteral("internet");
    p.TSIMUSER = QStringLiteral("sim");
    p.TSIMPASSWORD = QStringLiteral("simpw");
    p.TSIMPIN = QStringLiteral("1234");
    p.OFTPMODO = {true, false};
    p.OFTPTIPO = {true, false};
    p.TFTPSERVER = QStringLiteral("ftp.example.net");
    p.TFTPUSER = QStringLiteral("fu");
    p.TFTPPASSWORD = QStringLiteral("fp");
    p.TFTPPATH = QStringLiteral("dir1/dir2");
    p.TMQTTSERVER = QStringLiteral("broker");
    p.TMQTT_ID = QStringLiteral("id1");
    p.TMQTTUSER = QStringLiteral("mu");
    p.TMQTTPASSWORD = QStringLiteral("mp");
    p.TMQTTLOGGER = QStringLiteral("t/log");
    p.TMQTTDNS = QStringLiteral("t/dns");
    p.TMQTTAT = QStringLiteral("t/at");
    p.TMQTTATR = QStringLiteral("t/atr");
    p.TSENSORID = QStringLiteral("00123");
    p.CSENSORVOLTAJE.ponerTexto(QStringLiteral("24"));
    p.TSENSORHORALECTURA = QStringLiteral("0,12");
    p.TSENSORHORAENVIO = QStringLiteral("6");
    p.LBaseTiemposTag = QStringLiteral("0");
    p.TSENSORMIN = QStringLiteral("0");
    p.TSENSORMAX = QStringLiteral("10");
    p.TSENSORHIST = QStringLiteral("0.5");
    p.TNTP1 = QStringLiteral("ntp1");
    p.TNTP2 = QStringLiteral("ntp2");
    return p;
}

// The entries of a parameter string; fails the test when its frame is wrong.
QStringList partes(const QString &cadena)
{
    if (!cadena.startsWith(QLatin1Char('{')) || !cadena.endsWith(sep + QLatin1Char('}')))
        return {QStringLiteral("<bad frame>")};
    QStringList e = cadena.mid(1, cadena.size() - 2).split(sep);
    e.removeLast();  // after the last separator
    return e;
}

using Cambio = std::function<void(PaginaConfiguracion &)>;

} // namespace

Q_DECLARE_METATYPE(Cambio)

void TstParametrosConfiguracion::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TstParametrosConfiguracion::ejemploCompleto()
{
    const QStringList esperadas = {
        "GPRS_apn:internet", "GPRS_login:sim", "GPRS_password:simpw", "GPRS_mode:auto", "FTP_mode:passive",
        "FTP_data:0", "LOGGER_server:ftp.example.net", "LOGGER_serverLogin:fu", "LOGGER_serverPassword:fp",
        "FTP_upath:dir1/dir2", "MQTT_enabled:off", "DNS_enabled:off", "MQTT_server:broker", "MQTT_id:id1",
        "MQTT_login:mu", "MQTT_password:mp", "LOGGER_mqttTopic:t/log", "DNS_mqttTopic:t/dns", "MQTT_attopic1:t/at",
        "MQTT_atrtopic:t/atr", "SENSOR_id:ZNT-00123", "SENSOR_voltageDAC3:24000", "SENSOR_secondsDAC3:5",
        "SENSOR_hourForRead:0,12", "SENSOR_sendMode:none", "SENSOR_hourForSend:6", "ULP_secondsOn:90",
        "SENSOR_baseTime:hour", "SENSOR_sendMinMaxEvent:off", "SENSOR_sendMin:0", "SENSOR_sendMax:10",
        "SENSOR_sendHyst:0.5", "SENSOR_type:waterpressure", "ZNT_TPServer:ntp1", "ZNT_TPServer2:ntp2",
        "ZNT_PIN:1234"};
    const QString cadena = generarParametrosConfig(paginaEjemplo());
    QCOMPARE(cadena, QLatin1Char('{') + esperadas.join(sep) + sep + QLatin1Char('}'));
    QVERIFY(!cadena.contains(QLatin1Char('\r')));
}

void TstParametrosConfiguracion::entradas_data()
{
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<bool>("espanol");
    QTest::addColumn<QStringList>("tramos");  // runs of consecutive entries, "|" between them
    QTest::addColumn<int>("total");           // number of entries

    QTest::newRow("generic writes its type twice")
        << Cambio([](PaginaConfiguracion &p) { p.CTIPO.seleccionar(tipoGenerico); }) << false
        << QStringList{"SENSOR_secondsDAC3:5|SENSOR_type:generic|ZNT_adcFactor:1|SENSOR_hourForRead:0,12",
                       "SENSOR_sendHyst:0.5|SENSOR_type:generic|ZNT_TPServer:ntp1"}
        << 38;
    QTest::newRow("radar") << Cambio([](PaginaConfiguracion &p) { p.CTIPO.seleccionar(tipoRadar); }) << false
                           << QStringList{"SENSOR_secondsDAC3:5|SENSOR_hourForRead:0,12",
                                          "SENSOR_sendHyst:0.5|SENSOR_type:radar|ZNT_TPServer:ntp1"}
                           << 36;
    QTest::newRow("no type selected") << Cambio([](PaginaConfiguracion &p) { p.CTIPO.indice = -1; }) << false
                                      << QStringList{"SENSOR_sendHyst:0.5|ZNT_TPServer:ntp1"} << 35;
    QTest::newRow("gain curve and offset in point form")
        << Cambio([](PaginaConfiguracion &p) {
               p.LVegaCurve = "1,1;2;3,5";
               p.LVegaOffset = "-0,2";
           })
        << true
        << QStringList{"SENSOR_type:waterpressure|SENSOR_vegacurve0:1.1|SENSOR_vegacurve1:2|SENSOR_vegacurve2:3.5|"
                       "SENSOR_vegaOffset:-0.2|ZNT_TPServer:ntp1"}
        << 40;
    QTest::newRow("gain curve with empty places")
        << Cambio([](PaginaConfiguracion &p) { p.LVegaCurve = ";1,1;;3,5;"; }) << true
        << QStringList{"SENSOR_type:waterpressure|SENSOR_vegacurve1:1.1|SENSOR_vegacurve3:3.5|ZNT_TPServer:ntp1"}
        << 38;
    QTest::newRow("neutral curve") << Cambio([](PaginaConfiguracion &p) {
        p.LVegaCurve = "1;1;1;1;1;1;1;1;1";
        p.LVegaOffset = "0";
    }) << false << QStringList{"SENSOR_vegacurve0:1|SENSOR_vegacurve1:1|SENSOR_vegacurve2:1|SENSOR_vegacurve3:1|"
                               "SENSOR_vegacurve4:1|SENSOR_vegacurve5:1|SENSOR_vegacurve6:1|SENSOR_vegacurve7:1|"
                               "SENSOR_vegacurve8:1|SENSOR_vegaOffset:0|ZNT_TPServer:ntp1"}
       << 46;
    QTest::newRow("offset without curve") << Cambio([](PaginaConfiguracion &p) { p.LVegaOffset = "0,05"; }) << true
                                          << QStringList{"SENSOR_type:waterpressure|SENSOR_vegaOffset:0.05|ZNT_TPServer:ntp1"}
                                          << 37;
    QTest::newRow("thresholds typed with commas") << Cambio([](PaginaConfiguracion &p) {
        p.TSENSORMIN = "1,5";
        p.TSENSORMAX = "-2,25";
        p.TSENSORHIST = "0,1";
    }) << true << QStringList{"SENSOR_sendMinMaxEvent:off|SENSOR_sendMin:1.5|SENSOR_sendMax:-2.25|SENSOR_sendHyst:0.1"}
       << 36;
    QTest::newRow("voltage with a decimal comma") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORVOLTAJE.ponerTexto("12,5");
    }) << true << QStringList{"SENSOR_id:ZNT-00123|SENSOR_voltageDAC3:12500|SENSOR_secondsDAC3:5"} << 36;
    QTest::newRow("voltage with a point") << Cambio([](PaginaConfiguracion &p) { p.CSENSORVOLTAJE.ponerTexto("3.3"); })
                                          << false << QStringList{"SENSOR_voltageDAC3:3300"} << 36;
    QTest::newRow("voltage of the type") << Cambio([](PaginaConfiguracion &p) {
        p.CTIPO.seleccionar(tipoRadar);
        CTIPO_Click(p);
    }) << false << QStringList{"SENSOR_voltageDAC3:24000"} << 36;
    QTest::newRow("send mode FTP+MQTT") << Cambio([](PaginaConfiguracion &p) { p.CSENSORMODOENVIO.seleccionar(3); })
                                        << false
                                        << QStringList{"SENSOR_hourForRead:0,12|SENSOR_sendMode:mqttftp|SENSOR_hourForSend:6"}
                                        << 36;
    QTest::newRow("send mode not selected") << Cambio([](PaginaConfiguracion &p) {
        p.CSENSORMODOENVIO.ponerTexto("WEB");
    }) << false << QStringList{"SENSOR_hourForRead:0,12|SENSOR_hourForSend:6"} << 35;
    QTest::newRow("minute base") << Cambio([](PaginaConfiguracion &p) { p.LBaseTiemposTag = "1"; }) << false
                                 << QStringList{"ULP_secondsOn:90|SENSOR_baseTime:minute|SENSOR_sendMinMaxEvent:off"}
                                 << 36;
    QTest::newRow("empty tag is hour") << Cambio([](PaginaConfiguracion &p) { p.LBaseTiemposTag.clear(); }) << false
                                       << QStringList{"SENSOR_baseTime:hour"} << 36;
    QTest::newRow("tag read as a number") << Cambio([](PaginaConfiguracion &p) { p.LBaseTiemposTag = "1,0"; }) << true
                                          << QStringList{"SENSOR_baseTime:minute"} << 36;
    QTest::newRow("alarm smart") << Cambio([](PaginaConfiguracion &p) { p.CSENSORUMBRAL.seleccionar(2); }) << false
                                 << QStringList{"SENSOR_sendMinMaxEvent:smart"} << 36;
    QTest::newRow("alarm on") << Cambio([](PaginaConfiguracion &p) { p.CSENSORUMBRAL.seleccionar(1); }) << false
                              << QStringList{"SENSOR_sendMinMaxEvent:on"} << 36;
    QTest::newRow("MQTT ticked, FTP active binary") << Cambio([](PaginaConfiguracion &p) {
        p.CMQTTENABLED = true;
        p.OFTPMODO = {false, true};
        p.OFTPTIPO = {false, true};
    }) << false << QStringList{"GPRS_mode:auto|FTP_mode:active|FTP_data:1", "FTP_upath:dir1/dir2|MQTT_enabled:on|DNS_enabled:on|MQTT_server:broker"}
       << 36;
    QTest::newRow("free-text combos written back") << Cambio([](PaginaConfiguracion &p) {
        p.CTECNOLOGIA.ponerTexto("4G");
        p.CSENSORSEGUNDOSON.ponerTexto("45");
        p.CSENSORTIEMPO.ponerTexto("3");
    }) << false << QStringList{"GPRS_password:simpw|GPRS_mode:4g|FTP_mode:passive", "SENSOR_secondsDAC3:3",
                               "ULP_secondsOn:45"}
       << 36;
    QTest::newRow("texts as they stand") << Cambio([](PaginaConfiguracion &p) {
        p.TSIMAPN = "  mi apn ";
        p.TSIMUSER = "Año 3º €";
        p.TMQTTPASSWORD = "a:b";
        p.TSIMPIN.clear();
    }) << false << QStringList{"GPRS_apn:  mi apn |GPRS_login:Año 3º €", "MQTT_password:a:b", "ZNT_TPServer2:ntp2|ZNT_PIN:"}
       << 36;
}

void TstParametrosConfiguracion::entradas()
{
    QFETCH(Cambio, cambio);
    QFETCH(bool, espanol);
    QFETCH(QStringList, tramos);
    QFETCH(int, total);

    if (espanol)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    PaginaConfiguracion p = paginaEjemplo();
    cambio(p);
    const QString cadena = generarParametrosConfig(p);
    const QStringList e = partes(cadena);
    QCOMPARE(e.size(), total);
    for (const QString &tramo : tramos) {
        const QString buscado = sep + tramo.split(QLatin1Char('|')).join(sep) + sep;
        QVERIFY2((sep + e.join(sep) + sep).contains(buscado), qPrintable(tramo + QStringLiteral(" in ") + cadena));
    }
}

void TstParametrosConfiguracion::idaYVuelta_data()
{
    QTest::addColumn<QString>("curva");
    QTest::newRow("full curve") << "0.98;1;1.02;1;1;1;1;1;1.05";
    QTest::newRow("middle point empty") << "1.1;;3.3";
    QTest::newRow("first points empty") << ";;;1.02";
}

// A page written and read back gives the same string again.
void TstParametrosConfiguracion::idaYVuelta()
{
    QFETCH(QString, curva);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    PaginaConfiguracion p = paginaEjemplo();
    p.CTIPO.seleccionar(tipoRadar);
    CTIPO_Click(p);
    p.CSENSORMODOENVIO.seleccionar(3);
    p.CSENSORUMBRAL.seleccionar(2);
    p.CTECNOLOGIA.seleccionar(3);
    p.CMQTTENABLED = true;
    p.OFTPMODO = {false, true};
    p.LBaseTiemposTag = QStringLiteral("1");
    p.TSENSORMIN = QStringLiteral("1,25");
    p.TSIMUSER = QStringLiteral("Año€");
    p.LVegaCurve = curva;
    p.LVegaOffset = QStringLiteral("-0.3");
    const QString cadena = generarParametrosConfig(p);

    const QString texto = partes(cadena).join(QStringLiteral("\r\n")) + QStringLiteral("\r\nOK\r\n");
    PaginaConfiguracion leida;
    valoresIniciales(leida);
    QVERIFY(actualizarConfiguracion(texto, leida).correcta());
    QCOMPARE(leida.LVegaCurve, curva);
    QCOMPARE(generarParametrosConfig(leida), cadena);
}

ZNT_PRUEBA(TstParametrosConfiguracion)
#include "tst_parametros_configuracion.moc"
