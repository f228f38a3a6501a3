// Reading a configuration text into the page, field by field, and the volts of a voltage entry.
#include "config/LecturaConfiguracion.h"
#include "config/ModoAlarma.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "config/Voltaje.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QLocale>
#include <QTest>

namespace {

// A page unlike anything a reading would produce, so that every change shows.
PaginaConfiguracion paginaPrevia(bool opciones)
{
    PaginaConfiguracion p;
    // The two flags say whether MQTT modes and 4G are offered, which decides which send modes and
    // technologies the reading can select.
    valoresIniciales(p, opciones, opciones);
    // Alarm entry 1 and type entry 2 are selected through their click handlers, so a reading that
    // selects entry 0 shows up as a change.
    p.CSENSORUMBRAL.seleccionar(1);
    CSENSORUMBRAL_Click(p);
    p.CTIPO.seleccionar(2);
    CTIPO_Click(p);
    // A key ending in '#' names a combo's selected index beside its text, as the rows pair them;
    // -1 is free text not in the list.
    poner(p, {"TSIMAPN=apn-previo", "TSIMUSER=usuario-previo", "TSIMPASSWORD=clave-previa", "TSIMPIN=0000",
              "CTECNOLOGIA#=1", "OFTPMODO=01", "OFTPTIPO=10", "TFTPSERVER=ftp-previo", "TFTPUSER=ftpu-previo",
              "TFTPPASSWORD=ftpp-previa", "TFTPPATH=ruta/previa", "FFTPCaption=WEB", "rutaModoTipoFtpVisibles=0",
              "CMQTTENABLED=0", "TMQTT_ID=id-previo", "TMQTTSERVER=broker-previo", "TMQTTUSER=mqttu-previo",
              "TMQTTPASSWORD=mqttp-previa", "TMQTTLOGGER=log-previo", "TMQTTDNS=dns-previo", "TMQTTAT=at-previo",
              "TMQTTATR=atr-previo", "TNTP1=ntp1-previo", "TNTP2=ntp2-previo", "CSENSORMODOENVIO#=1",
              "CSENSORSEGUNDOSON#=4", "TSENSORHORALECTURA=1,2", "LBaseTiempos=base-previa", "LBaseTiemposTag=9",
              "LHelpHoraLectura=ayuda-lectura", "LHelpHoraEnvio=ayuda-envio", "TSENSORMIN=11", "TSENSORMAX=22",
              "TSENSORHIST=33", "CSENSORVOLTAJE=99", "TSENSORID=777", "CSENSORTIEMPO#=5", "LSENSORRANGO=r",
              "LSENSOROFFSET=o", "LSENSORSPAN=s", "LInitRealDistance=d", "LinitMeasuredDistance=c",
              "LZNT_ADCFACTOR=1.01", "LVegaCurve=9;9", "LVegaOffset=0.9", "LNivelSensor=7.5"});
    return p;
}

// What the selection events of a reading leave on `p` (the page is loading meanwhile).
void seleccionesEsperadas(PaginaConfiguracion &p, int umbral, int tipo)
{
    // The reading runs its selection handlers while the page is marked as loading, so the expected
    // page replays them under the same flag and clears it afterwards.
    p.cargandoConfiguracion = true;
    // -1 means the reading stopped before that step, so nothing is selected.
    if (umbral >= 0) {
        p.CSENSORUMBRAL.seleccionar(umbral);
        CSENSORUMBRAL_Click(p);
    }
    if (tipo >= 0) {
        p.CTIPO.seleccionar(tipo);
        CTIPO_Click(p);
    }
    p.cargandoConfiguracion = false;
}

// Fields that a whole reading empties when their keys are absent.
const QStringList vaciadas = {"TSENSORHORAENVIO=", "TSENSORHORALECTURA=", "LVegaCurve=", "LVegaOffset="};
// FTP send modes set the FTP caption and make the path, mode and type fields visible.
const QStringList ftp = {"FFTPCaption=Configuración de servidor FTP", "rutaModoTipoFtpVisibles=1"};
// Send mode entry 3 together with the FTP fields.
const QStringList mqttFtp = QStringList{"CSENSORMODOENVIO=FTP+MQTT", "CSENSORMODOENVIO#=3"} + ftp;
// Send modes the reading does not recognise, such as "http", "none" or an upper-case "FTP", select
// entry 0.
const QStringList ninguno = {"CSENSORMODOENVIO=NONE", "CSENSORMODOENVIO#=0"};
// The minutes base has tag 1, and its help texts give a range of 0 to 55.
const QStringList minutos = {"LBaseTiempos=Minutos", "LBaseTiemposTag=1", "LHelpHoraLectura= Minutos lectura horaria (0 ... 55)",
                             "LHelpHoraEnvio= Minutos envío horario (0 ... 55)"};
// The hours base has tag 0, and its help texts give a range of 0 to 23.
const QStringList horas = {"LBaseTiempos=Horas", "LBaseTiemposTag=0", "LHelpHoraLectura= Horas UTC lectura diaria (0 ... 23)",
                           "LHelpHoraEnvio= Horas UTC envío diario (0....23)"};
// Keys the reading does not take; a text holding only these is not a configuration, while mixed
// with a known key they are ignored.
const char *const desconocidas = "FOO:bar\r\nDNS_enabled:on\r\nZNT_adcFactor:2\r\nSENSOR_password:x\r\nSENSOR_vegacurve9:5\r\n";

// A reading: the page before (after `previo` when given), the text, whether MQTT modes and 4G
// are offered, a decimal comma; whether the whole text was read, the alarm and type entries
// the reading selects (-1: not reached), the fields that change (a whole reading also
// empties `vaciadas`, unless the row names them).
struct Caso
{
    // `previo` is a text read into the page before the test (empty: none), used to set choices
    // that an absent key must leave alone.
    const char *nombre, *previo;
    QString config;
    // `correcta` is what the reading reports: false when the text holds no known key or when a
    // step refused its value.
    bool opciones, espanol, correcta;
    // Alarm and type entries selected by the reading, replayed on the expected page.
    int umbral, tipo;
    // Fields that change, as "KEY=value"; a whole reading also empties `vaciadas`, unless the row
    // sets them itself.
    QStringList cambios;
};
// The rows show the reading's rules: key names match in any case and the first occurrence wins;
// lines end only at CRLF; a value runs from the first colon and is trimmed; choices and types
// compare exactly; a bad value stops the reading and keeps what was read before it; decimals
// follow the locale except the gain curve and offset; each gain point keeps its index, and the
// curve ends at its last non-empty point.
const Caso casos[] = {
    {"two lines", "", "SENSOR_id: ZNT-00123\r\nGPRS_mode:3g\r\n", true, false, true, 0, 0, {"TSENSORID=00123", "CTECNOLOGIA=3G", "CTECNOLOGIA#=2"}},
    // A text holding none of the configuration keys is no configuration: the page stays.
    {"empty text", "", "", true, false, false, -1, -1, {}},
    {"only OK", "", "OK\r\n", true, false, false, -1, -1, {}},
    {"ERROR", "", "ERROR", true, false, false, -1, -1, {}},
    {"unknown and unread keys only", "", QString::fromLatin1(desconocidas) + "OK", true, false, false, -1, -1, {}},
    {"one key is a configuration", "", "ZNT_TPServer2:b\r\nOK", true, false, true, 0, 0, {"TNTP2=b"}},
    {"a gain point alone is a configuration", "", "SENSOR_vegacurve3:1.02", true, false, true, 0, 0, {"LVegaCurve=;;;1.02"}},
    {"voltage not a number stops before the type", "", "GPRS_apn:nueva\r\nSENSOR_voltageDAC3:24V\r\nSENSOR_secondsDAC3:10\r\nSENSOR_type:radar",
     true, false, false, -1, -1, {"TSIMAPN=nueva"}},
    {"voltage empty", "", "SENSOR_voltageDAC3:", true, false, false, -1, -1, {}},
    {"voltage beyond 16 bits", "", "SENSOR_voltageDAC3:32767500", true, false, false, -1, -1, {}},
    {"voltage kept when a later step stops", "", "SENSOR_voltageDAC3:12500\r\nSENSOR_sendMode:mqtt\r\nSENSOR_hourForSend:5", false, false,
     false, -1, -1, {"CSENSORVOLTAJE=12", "CSENSORVOLTAJE#=-1"}},
    {"mqttftp without MQTT modes stops", "", "SENSOR_range:3.5\r\nSENSOR_sendMode:mqttftp\r\nSENSOR_hourForSend:5\r\nSENSOR_sendMin:1\r\n"
     "SENSOR_type:radar\r\nZNT_TPServer:ntp", false, false, false, -1, -1, {"LSENSORRANGO=3.5"}},
    {"ftp without MQTT modes", "", "SENSOR_sendMode:ftp", false, false, true, 0, 0, ftp},
    {"mqttftp", "", "SENSOR_sendMode:mqttftp", true, false, true, 0, 0, mqttFtp},
    {"mqtt", "", "SENSOR_sendMode:mqtt", true, false, true, 0, 0, {"CSENSORMODOENVIO=MQTT", "CSENSORMODOENVIO#=2"}},
    {"send mode http", "", "SENSOR_sendMode:http", true, false, true, 0, 0, ninguno},
    {"send mode none", "", "SENSOR_sendMode:none", true, false, true, 0, 0, ninguno},
    {"send mode FTP", "", "SENSOR_sendMode:FTP", true, false, true, 0, 0, ninguno},
    // Trailing spaces go with the split.
    {"send mode 'mqttftp '", "", "SENSOR_sendMode:mqttftp ", true, false, true, 0, 0, mqttFtp},
    {"repeated key in any case keeps the first", "", "gprs_APN:primero\r\nGPRS_APN:segundo\r\nGprs_Apn:tercero", true, false, true, 0, 0,
     {"TSIMAPN=primero"}},
    {"unknown and unread keys ignored", "", QString::fromLatin1(desconocidas) + "GPRS_apn:x", true, false, true, 0, 0, {"TSIMAPN=x"}},
    {"values holding colons", "", "GPRS_apn:internet:1\r\nLOGGER_server:  ftp://srv:21  \r\n", true, false, true, 0, 0,
     {"TSIMAPN=internet:1", "TFTPSERVER=ftp://srv:21"}},
    {"bare LF is one line", "", "GPRS_apn:a\nGPRS_login:b\nSENSOR_type:radar", true, false, true, 0, 0,
     {"TSIMAPN=a\nGPRS_login:b\nSENSOR_type:radar"}},
    {"windows-1252 text", "", "GPRS_login:Año 3º €\r\nMQTT_password:contraseña€\r\nFTP_upath:datos/señal", true, false, true, 0, 0,
     {"TSIMUSER=Año 3º €", "TMQTTPASSWORD=contraseña€", "TFTPPATH=datos/señal"}},
    {"choices set", "", "FTP_mode:passive\r\nFTP_data:00\r\nMQTT_enabled:on", true, false, true, 0, 0,
     {"OFTPMODO0=1", "OFTPMODO1=0", "OFTPTIPO0=0", "OFTPTIPO1=1", "CMQTTENABLED=1"}},
    {"choices compared exactly", "FTP_mode:passive\r\nFTP_data:1\r\nMQTT_enabled:on", "FTP_mode:Passive\r\nFTP_data:0\r\nMQTT_enabled:ON",
     true, false, true, 0, 0, {"OFTPMODO0=0", "OFTPMODO1=1", "OFTPTIPO0=1", "OFTPTIPO1=0", "CMQTTENABLED=0"}},
    {"absent choices stay", "FTP_mode:passive\r\nFTP_data:1\r\nMQTT_enabled:on\r\nSENSOR_sendMode:mqtt\r\nSENSOR_baseTime:minute",
     "GPRS_apn:x", true, false, true, 0, 0, {"TSIMAPN=x"}},
    {"locale comma", "", "SENSOR_sendMin:1.25\r\nSENSOR_sendMax:-3\r\nSENSOR_range:10,5\r\nSENSOR_initColumn:2.5\r\nSENSOR_vegacurve0:1.1\r\n"
     "SENSOR_vegaOffset:0.2", true, true, true, 0, 0,
     {"TSENSORMIN=1,25", "TSENSORMAX=-3", "LSENSORRANGO=10,5", "LinitMeasuredDistance=2,5", "LVegaCurve=1.1", "LVegaOffset=0.2"}},
    {"locale point", "", "SENSOR_sendHyst:0,5\r\nSENSOR_span:16.0", true, false, true, 0, 0, {"TSENSORHIST=0.5", "LSENSORSPAN=16.0"}},
    {"gain curve keeps each point in its place", "", "SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve1:\r\nsensor_VEGACURVE2:3.3\r\n"
     "SENSOR_vegacurve5:0.98\r\nSENSOR_vegacurve8:1\r\nSENSOR_vegacurve01:7\r\nSENSOR_vegaOffset:-0.1", true, false, true, 0, 0,
     {"LVegaCurve=1.1;;3.3;;;0.98;;;1", "LVegaOffset=-0.1"}},
    {"gain curve middle point empty", "", "SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve1:\r\nSENSOR_vegacurve2:3.3", true, false, true, 0, 0,
     {"LVegaCurve=1.1;;3.3"}},
    {"gain curve ends at its last point", "", "SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve1:2.2\r\nSENSOR_vegacurve4:", true, false, true, 0,
     0, {"LVegaCurve=1.1;2.2"}},
    {"time base minute", "", "SENSOR_baseTime:minute", true, false, true, 0, 0, minutos},
    {"time base Minute is hour", "", "SENSOR_baseTime:Minute", true, false, true, 0, 0, horas},
    {"type radar", "", "SENSOR_type:radar", true, false, true, 0, 1, {}},
    {"type generic", "", "SENSOR_type:generic", true, false, true, 0, 2, {}},
    {"type compared exactly", "", "SENSOR_type:WaterPressure", true, false, true, 0, 2, {}},
    {"voltage replaced by the type", "", "SENSOR_voltageDAC3:12000\r\nSENSOR_type:radar", true, false, true, 0, 1, {}},
    {"alarm smart", "", "SENSOR_sendMinMaxEvent:smart", true, false, true, 2, 0, {}},
    {"alarm ON is off", "", "SENSOR_sendMinMaxEvent:ON", true, false, true, 0, 0, {}},
    {"identifier loses every ZNT-", "", "SENSOR_id:ZNT-12ZNT-3\r\n", true, false, true, 0, 0, {"TSENSORID=123"}},
    {"identifier znt- kept", "", "SENSOR_id:znt-12", true, false, true, 0, 0, {"TSENSORID=znt-12"}},
    {"free-text combos", "", "GPRS_mode:4g\r\nULP_secondsOn:45\r\nSENSOR_secondsDAC3:3", false, false, true, 0, 0,
     {"CTECNOLOGIA=4G", "CTECNOLOGIA#=-1", "CSENSORSEGUNDOSON=45", "CSENSORSEGUNDOSON#=-1", "CSENSORTIEMPO=3", "CSENSORTIEMPO#=-1"}},
    {"listed combo texts select their entry", "", "ULP_secondsOn:120\r\nSENSOR_secondsDAC3:15", true, false, true, 0, 0,
     {"CSENSORSEGUNDOSON=120", "CSENSORSEGUNDOSON#=2", "CSENSORTIEMPO=15", "CSENSORTIEMPO#=5"}},
    {"schedule and servers", "", "SENSOR_hourForSend:5\r\nSENSOR_hourForRead:0,6,12,18\r\nZNT_TPServer:a.pool\r\nZNT_TPServer2:b", true,
     false, true, 0, 0, {"TSENSORHORAENVIO=5", "TSENSORHORALECTURA=0,6,12,18", "TNTP1=a.pool", "TNTP2=b"}},
};

} // namespace

class TstLecturaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // `lectura` and `voltios` set a Spanish default locale, so the C locale is restored after each
    // test function.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void lectura_data() { filas(casos); }
    void lectura()
    {
        const Caso &c = fila(casos);
        // A Spanish locale makes decimal fields show a comma, e.g. "1.25" becomes "1,25", while
        // the gain curve keeps its point.
        if (c.espanol)
            QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Changes pending before the reading stay as they were: the reading never marks nor clears.
        for (const bool pendientes : {false, true}) {
            PaginaConfiguracion pagina = paginaPrevia(c.opciones);
            if (*c.previo)
                QVERIFY(actualizarConfiguracion(QString::fromLatin1(c.previo), pagina).correcta());
            // The pending flag is set after `previo`, so the expected page inherits it and the
            // reading must neither set nor clear it.
            pagina.cambiosPendientes = pendientes;
            PaginaConfiguracion esperada = pagina;
            // The expected page receives the same selection events the reading should cause, so
            // their side effects need not be listed in `cambios`.
            seleccionesEsperadas(esperada, c.umbral, c.tipo);
            QCOMPARE(actualizarConfiguracion(c.config, pagina).correcta(), c.correcta);
            // `vaciadas` is added only when the reading was whole; a failed reading lists just the
            // fields it filled before stopping.
            const QStringList cambios = c.correcta ? vaciadas + c.cambios : c.cambios;
            // `conCambios` applies the listed changes to the expected view, and the two views must
            // then have no differences.
            QCOMPARE(diferencias(vistaPagina(pagina), conCambios(vistaPagina(esperada), cambios)), QString());
        }
    }

    // Millivolts to whole volts, half to even, within 16 bits; the device's form is locale-free.
    void voltios_data()
    {
        QTest::addColumn<QString>("milivoltios");
        QTest::addColumn<QString>("voltios");  // empty: refused
        // Millivolts are divided by 1000 and rounded half to even: 12500 gives 12 and 13500 gives
        // 14; 32767500 rounds to 32768, past 16 bits, and is refused, while -32768500 rounds to
        // -32768 and is kept; "24000,5" is refused even under a Spanish locale.
        const char *const filas[][2] = {
            {"24000", "24"}, {"12500", "12"}, {"13500", "14"}, {"-12500", "-12"}, {"24499", "24"}, {"24501", "25"},
            {"24000.0", "24"}, {"1e6", "1000"}, {"32767499", "32767"}, {"32767500", ""}, {"-32768000", "-32768"},
            {"-32768500", "-32768"}, {"-32769500", ""}, {"", ""}, {"abc", ""}, {"24000mV", ""}, {"24000,5", ""}, {"nan", ""},
            {"inf", ""}};
        // Rows are named by the quoted input, so the empty input gets its own name ''.
        for (const auto &f : filas)
            QTest::addRow("'%s'", f[0]) << QString::fromLatin1(f[0]) << QString::fromLatin1(f[1]);
    }
    void voltios()
    {
        QFETCH(QString, milivoltios);
        QFETCH(QString, voltios);
        // The Spanish locale checks that neither the parsing nor the volts written depend on the
        // default locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // A refused value yields no result, shown here as an empty string.
        QCOMPARE(voltiosDeConfiguracion(milivoltios).value_or(QString()), voltios);
    }
};

ZNT_PRUEBA(TstLecturaConfiguracion)
#include "tst_lectura_configuracion.moc"
