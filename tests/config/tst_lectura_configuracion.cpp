#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/Voltaje.h"
#include "config/VistaPagina.h"
#include "base/Idioma.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QTest>

class TstLecturaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void lectura_data();
    void lectura();
    void voltios_data();
    void voltios();
};

namespace {

// A page unlike anything a reading would produce, so that every change shows.
PaginaConfiguracion paginaPrevia(bool opciones)
{
    PaginaConfiguracion p;
    valoresIniciales(p, opciones, opciones);
    p.TSIMAPN = QStringLiteral("apn-previo");
    p.TSIMUSER = QStringLiteral("usuario-previo");
    p.TSIMPASSWORD = QStringLiteral("clave-previa");
    p.TSIMPIN = QStringLiteral("0000");
    p.CTECNOLOGIA.seleccionar(1);
    p.OFTPMODO = {false, true};
    p.OFTPTIPO = {true, false};
    p.TFTPSERVER = QStringLiteral("ftp-previo");
    p.TFTPUSER = QStringLiteral("ftpu-previo");
    p.TFTPPASSWORD = QStringLiteral("ftpp-previa");
    p.TFTPPATH = QStringLiteral("ruta/previa");
    p.FFTPCaption = QStringLiteral("WEB");
    p.rutaModoTipoFtpVisibles = false;
    p.CMQTTENABLED = false;
    p.TMQTT_ID = QStringLiteral("id-previo");
    p.TMQTTSERVER = QStringLiteral("broker-previo");
    p.TMQTTUSER = QStringLiteral("mqttu-previo");
    p.TMQTTPASSWORD = QStringLiteral("mqttp-previa");
    p.TMQTTLOGGER = QStringLiteral("log-previo");
    p.TMQTTDNS = QStringLiteral("dns-previo");
    p.TMQTTAT = QStringLiteral("at-previo");
    p.TMQTTATR = QStringLiteral("atr-previo");
    p.TNTP1 = QStringLiteral("ntp1-previo");
    p.TNTP2 = QStringLiteral("ntp2-previo");
    p.CSENSORMODOENVIO.seleccionar(1);
    p.CSENSORSEGUNDOSON.seleccionar(4);
    p.TSENSORHORALECTURA = QStringLiteral("1,2");
    p.TSENSORHORAENVIO = QStringLiteral("3");
    p.LBaseTiempos = QStringLiteral("base-previa");
    p.LBaseTiemposTag = QStringLiteral("9");
    p.LHelpHoraLectura = QStringLiteral("ayuda-lectura");
    p.LHelpHoraEnvio = QStringLiteral("ayuda-envio");
    p.CSENSORUMBRAL.seleccionar(1);
    CSENSORUMBRAL_Click(p);
    p.TSENSORMIN = QStringLiteral("11");
    p.TSENSORMAX = QStringLiteral("22");
    p.TSENSORHIST = QStringLiteral("33");
    p.CTIPO.seleccionar(2);
    CTIPO_Click(p);
    p.CSENSORVOLTAJE.ponerTexto(QStringLiteral("99"));
    p.TSENSORID = QStringLiteral("777");
    p.CSENSORTIEMPO.seleccionar(5);
    p.LSENSORRANGO = QStringLiteral("r");
    p.LSENSOROFFSET = QStringLiteral("o");
    p.LSENSORSPAN = QStringLiteral("s");
    p.LInitRealDistance = QStringLiteral("d");
    p.LinitMeasuredDistance = QStringLiteral("c");
    p.LZNT_ADCFACTOR = QStringLiteral("1.01");
    p.LVegaCurve = QStringLiteral("9;9");
    p.LVegaOffset = QStringLiteral("0.9");
    p.LNivelSensor = QStringLiteral("7.5");
    return p;
}

// What the selection events of a reading leave on `p` (the page is loading meanwhile).
void seleccionesEsperadas(PaginaConfiguracion &p, int umbral, int tipo)
{
    p.cargandoConfiguracion = true;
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

// Fields that a reading empties when their keys are absent.
const QStringList vaciadas = {
    QStringLiteral("TSENSORHORAENVIO="), QStringLiteral("TSENSORHORALECTURA="),
    QStringLiteral("LVegaCurve="), QStringLiteral("LVegaOffset="),
};

} // namespace

void TstLecturaConfiguracion::cleanup()
{
    QLocale::setDefault(QLocale::c());
    idiomaIngles = false;
}

void TstLecturaConfiguracion::lectura_data()
{
    QTest::addColumn<QString>("previo");     // a reading done before, when not empty
    QTest::addColumn<QString>("config");
    QTest::addColumn<bool>("opciones");      // MQTT modes and 4G offered
    QTest::addColumn<bool>("espanol");       // decimal comma
    QTest::addColumn<bool>("resultado");
    QTest::addColumn<int>("umbral");         // alarm entry selected, -1 when not reached
    QTest::addColumn<int>("tipo");           // type entry selected, -1 when not reached
    QTest::addColumn<QStringList>("cambios");

    const QString none;
    QTest::newRow("two lines") << none << "SENSOR_id: ZNT-00123\r\nGPRS_mode:3g\r\n" << true << false << true << 0 << 0
                               << (vaciadas + QStringList{"TSENSORID=00123", "CTECNOLOGIA=3G", "CTECNOLOGIA#=2"});
    // A text holding none of the configuration keys is no configuration: the page stays.
    QTest::newRow("empty text") << none << "" << true << false << false << -1 << -1 << QStringList{};
    QTest::newRow("only OK") << none << "OK\r\n" << true << false << false << -1 << -1 << QStringList{};
    QTest::newRow("ERROR") << none << "ERROR" << true << false << false << -1 << -1 << QStringList{};
    QTest::newRow("unknown and unread keys only")
        << none << "FOO:bar\r\nDNS_enabled:on\r\nZNT_adcFactor:2\r\nSENSOR_password:x\r\nSENSOR_vegacurve9:5\r\nOK"
        << true << false << false << -1 << -1 << QStringList{};
    QTest::newRow("one key is a configuration") << none << "ZNT_TPServer2:b\r\nOK" << true << false << true << 0 << 0
                                                << (vaciadas + QStringList{"TNTP2=b"});
    QTest::newRow("a gain point alone is a configuration")
        << none << "SENSOR_vegacurve3:1.02" << true << false << true << 0 << 0
        << QStringList{"TSENSORHORAENVIO=", "TSENSORHORALECTURA=", "LVegaCurve=;;;1.02", "LVegaOffset="};

    QTest::newRow("voltage not a number stops before the type")
        << none << "GPRS_apn:nueva\r\nSENSOR_voltageDAC3:24V\r\nSENSOR_secondsDAC3:10\r\nSENSOR_type:radar"
        << true << false << false << -1 << -1 << QStringList{"TSIMAPN=nueva"};
    QTest::newRow("voltage empty") << none << "SENSOR_voltageDAC3:" << true << false << false << -1 << -1 << QStringList{};
    QTest::newRow("voltage beyond 16 bits") << none << "SENSOR_voltageDAC3:32767500" << true << false << false << -1
                                            << -1 << QStringList{};
    QTest::newRow("voltage kept when a later step stops")
        << none << "SENSOR_voltageDAC3:12500\r\nSENSOR_sendMode:mqtt\r\nSENSOR_hourForSend:5" << false << false << false
        << -1 << -1 << QStringList{"CSENSORVOLTAJE=12", "CSENSORVOLTAJE#=-1"};
    QTest::newRow("mqttftp without MQTT modes stops")
        << none
        << "SENSOR_range:3.5\r\nSENSOR_sendMode:mqttftp\r\nSENSOR_hourForSend:5\r\nSENSOR_sendMin:1\r\n"
           "SENSOR_type:radar\r\nZNT_TPServer:ntp"
        << false << false << false << -1 << -1 << QStringList{"LSENSORRANGO=3.5"};
    QTest::newRow("ftp without MQTT modes") << none << "SENSOR_sendMode:ftp" << false << false << true << 0 << 0
                                            << (vaciadas + QStringList{"FFTPCaption=Configuración de servidor FTP",
                                                                       "rutaModoTipoFtpVisibles=1"});

    QTest::newRow("mqttftp") << none << "SENSOR_sendMode:mqttftp" << true << false << true << 0 << 0
                             << (vaciadas + QStringList{"CSENSORMODOENVIO=FTP+MQTT", "CSENSORMODOENVIO#=3",
                                                        "FFTPCaption=Configuración de servidor FTP",
                                                        "rutaModoTipoFtpVisibles=1"});
    QTest::newRow("mqtt") << none << "SENSOR_sendMode:mqtt" << true << false << true << 0 << 0
                          << (vaciadas + QStringList{"CSENSORMODOENVIO=MQTT", "CSENSORMODOENVIO#=2"});
    for (const char *modo : {"http", "none", "FTP", "mqttftp "}) {
        // trailing spaces are removed by the split, so "mqttftp " is mqttftp
        const bool esMqttFtp = QByteArray(modo) == "mqttftp ";
        QTest::addRow("send mode '%s'", modo)
            << none << QStringLiteral("SENSOR_sendMode:") + QLatin1String(modo) << true << false << true << 0 << 0
            << (vaciadas + (esMqttFtp ? QStringList{"CSENSORMODOENVIO=FTP+MQTT", "CSENSORMODOENVIO#=3",
                                                    "FFTPCaption=Configuración de servidor FTP",
                                                    "rutaModoTipoFtpVisibles=1"}
                                      : QStringList{"CSENSORMODOENVIO=NONE", "CSENSORMODOENVIO#=0"}));
    }

    QTest::newRow("repeated key in any case keeps the first")
        << none << "gprs_APN:primero\r\nGPRS_APN:segundo\r\nGprs_Apn:tercero" << true << false << true << 0 << 0
        << (vaciadas + QStringList{"TSIMAPN=primero"});
    QTest::newRow("unknown and unread keys ignored")
        << none << "FOO:bar\r\nDNS_enabled:on\r\nZNT_adcFactor:2\r\nSENSOR_password:x\r\nSENSOR_vegacurve9:5\r\n"
           "GPRS_apn:x"
        << true << false << true << 0 << 0 << (vaciadas + QStringList{"TSIMAPN=x"});
    QTest::newRow("values holding colons") << none << "GPRS_apn:internet:1\r\nLOGGER_server:  ftp://srv:21  \r\n"
                                           << true << false << true << 0 << 0
                                           << (vaciadas + QStringList{"TSIMAPN=internet:1", "TFTPSERVER=ftp://srv:21"});
    QTest::newRow("bare LF is one line") << none << "GPRS_apn:a\nGPRS_login:b\nSENSOR_type:radar" << true << false
                                         << true << 0 << 0
                                         << (vaciadas + QStringList{"TSIMAPN=a\nGPRS_login:b\nSENSOR_type:radar"});
    QTest::newRow("windows-1252 text")
        << none << QStringLiteral("GPRS_login:Año 3º €\r\nMQTT_password:contraseña€\r\nFTP_upath:datos/señal")
        << true << false << true << 0 << 0
        << (vaciadas + QStringList{"TSIMUSER=Año 3º €", "TMQTTPASSWORD=contraseña€", "TFTPPATH=datos/señal"});

    QTest::newRow("choices set") << none << "FTP_mode:passive\r\nFTP_data:00\r\nMQTT_enabled:on" << true << false << true
                                 << 0 << 0
                                 << (vaciadas + QStringList{"OFTPMODO0=1", "OFTPMODO1=0", "OFTPTIPO0=0", "OFTPTIPO1=1",
                                                            "CMQTTENABLED=1"});
    QTest::newRow("choices compared exactly")
        << "FTP_mode:passive\r\nFTP_data:1\r\nMQTT_enabled:on" << "FTP_mode:Passive\r\nFTP_data:0\r\nMQTT_enabled:ON"
        << true << false << true << 0 << 0
        << (vaciadas + QStringList{"OFTPMODO0=0", "OFTPMODO1=1", "OFTPTIPO0=1", "OFTPTIPO1=0", "CMQTTENABLED=0"});
    QTest::newRow("absent choices stay")
        << "FTP_mode:passive\r\nFTP_data:1\r\nMQTT_enabled:on\r\nSENSOR_sendMode:mqtt\r\nSENSOR_baseTime:minute"
        << "GPRS_apn:x" << true << false << true << 0 << 0 << (vaciadas + QStringList{"TSIMAPN=x"});

    QTest::newRow("locale comma") << none
                                  << "SENSOR_sendMin:1.25\r\nSENSOR_sendMax:-3\r\nSENSOR_range:10,5\r\n"
                                     "SENSOR_initColumn:2.5\r\nSENSOR_vegacurve0:1.1\r\nSENSOR_vegaOffset:0.2"
                                  << true << true << true << 0 << 0
                                  << (vaciadas + QStringList{"TSENSORMIN=1,25", "TSENSORMAX=-3", "LSENSORRANGO=10,5",
                                                             "LinitMeasuredDistance=2,5", "LVegaCurve=1.1",
                                                             "LVegaOffset=0.2"});
    QTest::newRow("locale point") << none << "SENSOR_sendHyst:0,5\r\nSENSOR_span:16.0" << true << false << true << 0
                                  << 0 << (vaciadas + QStringList{"TSENSORHIST=0.5", "LSENSORSPAN=16.0"});

    QTest::newRow("gain curve keeps each point in its place")
        << none
        << "SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve1:\r\nsensor_VEGACURVE2:3.3\r\nSENSOR_vegacurve5:0.98\r\n"
           "SENSOR_vegacurve8:1\r\nSENSOR_vegacurve01:7\r\nSENSOR_vegaOffset:-0.1"
        << true << false << true << 0 << 0
        << (vaciadas + QStringList{"LVegaCurve=1.1;;3.3;;;0.98;;;1", "LVegaOffset=-0.1"});
    QTest::newRow("gain curve middle point empty")
        << none << "SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve1:\r\nSENSOR_vegacurve2:3.3" << true << false << true
        << 0 << 0 << (vaciadas + QStringList{"LVegaCurve=1.1;;3.3"});
    QTest::newRow("gain curve ends at its last point")
        << none << "SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve1:2.2\r\nSENSOR_vegacurve4:" << true << false << true
        << 0 << 0 << (vaciadas + QStringList{"LVegaCurve=1.1;2.2"});

    const QStringList minutos = {"LBaseTiempos=Minutos", "LBaseTiemposTag=1",
                                 "LHelpHoraLectura= Minutos lectura horaria (0 ... 55)",
                                 "LHelpHoraEnvio= Minutos envío horario (0 ... 55)"};
    const QStringList horas = {"LBaseTiempos=Horas", "LBaseTiemposTag=0",
                               "LHelpHoraLectura= Horas UTC lectura diaria (0 ... 23)",
                               "LHelpHoraEnvio= Horas UTC envío diario (0....23)"};
    QTest::newRow("time base minute") << none << "SENSOR_baseTime:minute" << true << false << true << 0 << 0
                                      << (vaciadas + minutos);
    QTest::newRow("time base Minute is hour") << none << "SENSOR_baseTime:Minute" << true << false << true << 0 << 0
                                              << (vaciadas + horas);

    QTest::newRow("type radar") << none << "SENSOR_type:radar" << true << false << true << 0 << 1 << vaciadas;
    QTest::newRow("type generic") << none << "SENSOR_type:generic" << true << false << true << 0 << 2 << vaciadas;
    QTest::newRow("type compared exactly") << none << "SENSOR_type:WaterPressure" << true << false << true << 0 << 2
                                           << vaciadas;
    QTest::newRow("voltage replaced by the type") << none << "SENSOR_voltageDAC3:12000\r\nSENSOR_type:radar" << true
                                                  << false << true << 0 << 1 << vaciadas;
    QTest::newRow("alarm smart") << none << "SENSOR_sendMinMaxEvent:smart" << true << false << true << 2 << 0
                                 << vaciadas;
    QTest::newRow("alarm ON is off") << none << "SENSOR_sendMinMaxEvent:ON" << true << false << true << 0 << 0
                                     << vaciadas;

    QTest::newRow("identifier loses every ZNT-") << none << "SENSOR_id:ZNT-12ZNT-3\r\n" << true << false << true << 0
                                                 << 0 << (vaciadas + QStringList{"TSENSORID=123"});
    QTest::newRow("identifier znt- kept") << none << "SENSOR_id:znt-12" << true << false << true << 0 << 0
                                          << (vaciadas + QStringList{"TSENSORID=znt-12"});
    QTest::newRow("free-text combos") << none << "GPRS_mode:4g\r\nULP_secondsOn:45\r\nSENSOR_secondsDAC3:3" << false
                                      << false << true << 0 << 0
                                      << (vaciadas + QStringList{"CTECNOLOGIA=4G", "CTECNOLOGIA#=-1",
                                                                 "CSENSORSEGUNDOSON=45", "CSENSORSEGUNDOSON#=-1",
                                                                 "CSENSORTIEMPO=3", "CSENSORTIEMPO#=-1"});
    QTest::newRow("listed combo texts select their entry") << none << "ULP_secondsOn:120\r\nSENSOR_secondsDAC3:15"
                                                           << true << false << true << 0 << 0
                                                           << (vaciadas + QStringList{"CSENSORSEGUNDOSON=120",
                                                                                      "CSENSORSEGUNDOSON#=2",
                                                                                      "CSENSORTIEMPO=15",
                                                                                      "CSENSORTIEMPO#=5"});
    QTest::newRow("schedule and servers")
        << none << "SENSOR_hourForSend:5\r\nSENSOR_hourForRead:0,6,12,18\r\nZNT_TPServer:a.pool\r\nZNT_TPServer2:b"
        << true << false << true << 0 << 0
        << QStringList{"TSENSORHORAENVIO=5", "TSENSORHORALECTURA=0,6,12,18", "TNTP1=a.pool", "TNTP2=b",
                       "LVegaCurve=", "LVegaOffset="};
}

void TstLecturaConfiguracion::lectura()
{
    QFETCH(QString, previo);
    QFETCH(QString, config);
    QFETCH(bool, opciones);
    QFETCH(bool, espanol);
    QFETCH(bool, resultado);
    QFETCH(int, umbral);
    QFETCH(int, tipo);
    QFETCH(QStringList, cambios);

    if (espanol)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));

    // Changes pending before the reading stay as they were: the reading never marks nor clears.
    for (const bool pendientes : {false, true}) {
        PaginaConfiguracion pagina = paginaPrevia(opciones);
        if (!previo.isEmpty())
            QVERIFY(actualizarConfiguracion(previo, pagina).correcta());
        pagina.cambiosPendientes = pendientes;

        PaginaConfiguracion esperada = pagina;
        seleccionesEsperadas(esperada, umbral, tipo);

        QCOMPARE(actualizarConfiguracion(config, pagina).correcta(), resultado);
        QCOMPARE(diferencias(vistaPagina(pagina), conCambios(vistaPagina(esperada), cambios)), QString());
    }
}

void TstLecturaConfiguracion::voltios_data()
{
    QTest::addColumn<QString>("milivoltios");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("voltios");

    QTest::newRow("24000") << "24000" << true << "24";
    QTest::newRow("half down to even") << "12500" << true << "12";
    QTest::newRow("half up to even") << "13500" << true << "14";
    QTest::newRow("negative half") << "-12500" << true << "-12";
    QTest::newRow("below half") << "24499" << true << "24";
    QTest::newRow("above half") << "24501" << true << "25";
    QTest::newRow("decimals with point") << "24000.0" << true << "24";
    QTest::newRow("exponent") << "1e6" << true << "1000";
    QTest::newRow("largest") << "32767499" << true << "32767";
    QTest::newRow("rounds past largest") << "32767500" << false << "";
    QTest::newRow("smallest") << "-32768000" << true << "-32768";
    QTest::newRow("half to even smallest") << "-32768500" << true << "-32768";
    QTest::newRow("below smallest") << "-32769500" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("letters") << "abc" << false << "";
    QTest::newRow("number then letters") << "24000mV" << false << "";
    QTest::newRow("comma") << "24000,5" << false << "";
    QTest::newRow("nan") << "nan" << false << "";
    QTest::newRow("inf") << "inf" << false << "";
}

void TstLecturaConfiguracion::voltios()
{
    QFETCH(QString, milivoltios);
    QFETCH(bool, valido);
    QFETCH(QString, voltios);

    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));  // the device's form is locale-free
    const std::optional<QString> r = voltiosDeConfiguracion(milivoltios);
    QCOMPARE(r.has_value(), valido);
    if (valido)
        QCOMPARE(*r, voltios);
}

ZNT_PRUEBA(TstLecturaConfiguracion)
#include "tst_lectura_configuracion.moc"
