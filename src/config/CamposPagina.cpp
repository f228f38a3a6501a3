/*
 * Defines the one table of configuration fields and the lookups built over it. filas lists every
 * row once in reading order, and camposPagina keeps that list in a function-local static. Every
 * other lookup stores pointers into that list, so those pointers stay valid for the life of the
 * program. camposEnCadena reorders the written rows by place, campoDeControl and campoDeClave
 * index rows by control name and by lower-cased key. The other helpers read a row's texts or reach
 * into a PaginaConfiguracion through the row's member pointers.
 */
#include "config/CamposPagina.h"

#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"

#include <QHash>

#include <algorithm>

namespace {

using P = PaginaConfiguracion;
using F = Forma;
using R = Regla;

// Texts shared by the fields of one row.
constexpr RotuloCampo ayudaTecnologiaPin{"LHelp_35", {" Tecnología radio y PIN", " Radio Technology and PIN"}};
// Shared by the minimum, maximum and hysteresis rows, so all three name the one caption widget
// LUmbralesX and etiquetaCampo gives each of them the same caption.
constexpr RotuloCampo rotuloUmbrales{"LUmbralesX", {"Umbrales:", "Thresholds:"}};
constexpr RotuloCampo ayudaUmbrales{"LHelp_46", {}};  // its text follows the sensor type

// Row order is the reading order and decides which row campoDeForma finds first. The order in the
// parameter string comes only from lugar, so MQTT_server (13) is written before MQTT_id (14)
// although it is listed after it. Each row sets at most one of the four member pointers, the one
// its form reads, and ZNT_adcFactor sets none.
QList<CampoPagina> filas()
{
    // The five calibration rows keep lugar 0 and stay out of camposEnCadena; DNS_enabled and
    // ZNT_adcFactor, with leida false, carry no control, so campoDeControl never returns them.
    return {
        {.clave = "GPRS_apn", .control = "TSIMAPN", .forma = F::Texto,
         .rotulo = {"LSIMAPN", {"APN:", "APN:"}}, .ayuda = {"LHelp_0", {" APN de la tarjeta SIM", " SIM Card APN"}},
         .lugar = 1, .regla = R::NoVacio, .mensaje = {"El campo APN no puede ser nulo.", "APN field can't be null."},
         .texto = &P::TSIMAPN},
        {.clave = "GPRS_login", .control = "TSIMUSER", .forma = F::Texto,
         .rotulo = {"LSIMUSER", {"Usuario:", "User:"}},
         .ayuda = {"LHelp_1", {" Nombre usuario de la tarjeta SIM", " SIM Card Username"}},
         .lugar = 2, .texto = &P::TSIMUSER},
        {.clave = "GPRS_password", .control = "TSIMPASSWORD", .forma = F::Texto,
         .rotulo = {"LSIMPASSWORD", {"Password:", "Password:"}},
         .ayuda = {"LHelp_2", {" Password de la tarjeta SIM", " SIM Card Password"}},
         .lugar = 3, .secreto = true, .texto = &P::TSIMPASSWORD},
        {.clave = "ZNT_PIN", .control = "TSIMPIN", .forma = F::Texto, .ayuda = ayudaTecnologiaPin,
         .lugar = 39, .secreto = true, .texto = &P::TSIMPIN},
        {.clave = "GPRS_mode", .control = "CTECNOLOGIA", .forma = F::Tecnologia,
         .rotulo = {"LSIMTECH", {"Tecnología:", "Technology:"}}, .ayuda = ayudaTecnologiaPin,
         .lugar = 4, .combo = &P::CTECNOLOGIA},
        {.clave = "FTP_mode", .control = "OFTPMODO", .forma = F::Opcion, .rotulo = {"LModo", {"Modo:", "Mode:"}},
         .lugar = 5, .valores = {"passive", "active"}, .opcion = &P::OFTPMODO},
        {.clave = "FTP_data", .control = "OFTPTIPO", .forma = F::Opcion,
         .rotulo = {"LTipo", {"Tipo transf:", "Type:"}}, .lugar = 6, .valores = {"0", "1"}, .opcion = &P::OFTPTIPO},
        {.clave = "LOGGER_server", .control = "TFTPSERVER", .forma = F::Texto,
         .rotulo = {"LFTPSERVER", {"Servidor:", "Server:"}}, .ayuda = {"LHelp_5", {" URL del servidor ", "Server URL"}},
         .lugar = 7, .regla = R::NoVacioFtp,
         .mensaje = {"El campo FTP-Servidor no puede ser nulo si tiene seleccionado envío diario por FTP.",
                     "Field FTP-Server can't be null if you have selected FTP method for sending data."},
         .texto = &P::TFTPSERVER},
        {.clave = "LOGGER_serverLogin", .control = "TFTPUSER", .forma = F::Texto,
         .rotulo = {"LFTPUSER", {"Usuario:", "username:"}},
         .ayuda = {"LHelp_4", {" Usuario del servidor ", "Server Username"}}, .lugar = 8, .regla = R::NoVacioFtp,
         .mensaje = {"El campo FTP-Usuario no puede ser nulo si tiene seleccionado envío diario por FTP.",
                     "Field FTP-User can't be null if you have selected FTP method for sending data."},
         .texto = &P::TFTPUSER},
        {.clave = "LOGGER_serverPassword", .control = "TFTPPASSWORD", .forma = F::Texto,
         .rotulo = {"LFTPPASSWORD", {"Password:", "Password:"}},
         .ayuda = {"LHelp_3", {" Password del servidor ", "Server Password"}}, .lugar = 9, .regla = R::NoVacioFtp,
         .mensaje = {"El campo FTP-Password no puede ser nulo si tiene seleccionado envío diario por FTP.",
                     "Field FTP-Password can't be null if you have selected FTP method for sending data."},
         .secreto = true, .texto = &P::TFTPPASSWORD},
        {.clave = "FTP_upath", .control = "TFTPPATH", .forma = F::Texto, .rotulo = {"LRuta", {"Ruta:", "Path:"}},
         .ayuda = {"LHelp_6", {" Directorio FTP. Ej: dir1/dir2", " Directory FTP. Ex: dir1/dir2"}},
         .lugar = 10, .texto = &P::TFTPPATH},
        {.clave = "MQTT_enabled", .control = "CMQTTENABLED", .forma = F::Interruptor,
         .rotulo = {"LMQTTEnabled", {"Habilitado:", "Enabled:"}},
         .ayuda = {"LHelp_10", {" MQTT Habilitado", " MQTT Enabled"}}, .lugar = 11, .regla = R::MqttHabilitado,
         .mensaje = {"El servicio MQTT debe habilitarse si tiene seleccionado envío diario por MQTT.",
                     "MQTT Service has to be enabled if MQTT method is selected."},
         .valores = {"on", "off"}, .marca = &P::CMQTTENABLED},
        // Written beside the MQTT switch, with its value.
        {.clave = "DNS_enabled", .forma = F::Interruptor, .lugar = 12, .leida = false, .valores = {"on", "off"},
         .marca = &P::CMQTTENABLED},
        {.clave = "MQTT_id", .control = "TMQTT_ID", .forma = F::Texto, .rotulo = {"LMQTTID", {"ID:", "ID:"}},
         .ayuda = {"LHelp_9", {" MQTT ID", " MQTT ID"}}, .lugar = 14, .regla = R::NoVacioMqtt,
         .mensaje = {"El campo MQTT-ID no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                     "Field MQTT-ID can't be null if you have selected MQTT method for sending data."},
         .texto = &P::TMQTT_ID},
        {.clave = "MQTT_server", .control = "TMQTTSERVER", .forma = F::Texto,
         .rotulo = {"LMQTTSERVER", {"Servidor:", "Server:"}}, .ayuda = {"LHelp_17", {" MQTT Broker", " MQTT Broker"}},
         .lugar = 13, .regla = R::NoVacioMqtt,
         .mensaje = {"El campo MQTT-Servidor no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                     "Field MQTT-Server can't be null if you have selected MQTT method for sending data."},
         .texto = &P::TMQTTSERVER},
        {.clave = "MQTT_login", .control = "TMQTTUSER", .forma = F::Texto,
         .rotulo = {"LMQTTUSER", {"Usuario:", "User:"}}, .ayuda = {"LHelp_8", {" MQTT Username", " MQTT Username"}},
         .lugar = 15, .regla = R::NoVacioMqtt,
         .mensaje = {"El campo MQTT-Username no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                     "Field MQTT-Username can't be null if you have selected MQTT method for sending data."},
         .texto = &P::TMQTTUSER},
        {.clave = "MQTT_password", .control = "TMQTTPASSWORD", .forma = F::Texto,
         .rotulo = {"LMQTTPASSWORD", {"Password:", "Password:"}},
         .ayuda = {"LHelp_7", {" MQTT Password", " MQTT Password"}}, .lugar = 16, .regla = R::NoVacioMqtt,
         .mensaje = {"El campo MQTT-Password no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                     "Field MQTT-Password can't be null if you have selected MQTT method for sending data."},
         .secreto = true, .texto = &P::TMQTTPASSWORD},
        {.clave = "LOGGER_mqttTopic", .control = "TMQTTLOGGER", .forma = F::Texto,
         .rotulo = {"LMQTTLOGGER", {"Tópico Log:", "Topic Log:"}},
         .ayuda = {"LHelp_38", {" MQTT Tópico Log datos", " MQTT Topic Log data"}}, .lugar = 17,
         .regla = R::NoVacioMqtt,
         .mensaje = {"El campo MQTT-Logger no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                     "Field MQTT-Logger can't be null if you have selected MQTT method for sending data."},
         .texto = &P::TMQTTLOGGER},
        {.clave = "DNS_mqttTopic", .control = "TMQTTDNS", .forma = F::Texto,
         .rotulo = {"LMQTTDNS", {"Tópico Dns:", "Topic Dns:"}},
         .ayuda = {"LHelp_39", {" MQTT Tópico Dns", " MQTT Topic Dns"}}, .lugar = 18, .texto = &P::TMQTTDNS},
        {.clave = "MQTT_attopic1", .control = "TMQTTAT", .forma = F::Texto,
         .rotulo = {"LMQTTAT", {"Tópico AT:", "Topic AT:"}},
         .ayuda = {"LHelp_40", {" MQTT Tópico AT comando", " MQTT Topic AT command"}}, .lugar = 19,
         .texto = &P::TMQTTAT},
        {.clave = "MQTT_atrtopic", .control = "TMQTTATR", .forma = F::Texto,
         .rotulo = {"LMQTTATR", {"Tópico ATR:", "Topic ATR:"}},
         .ayuda = {"LHelp_41", {" MQTT Tópico AT respuesta", " MQTT topic AT response"}}, .lugar = 20,
         .texto = &P::TMQTTATR},
        {.clave = "SENSOR_id", .control = "TSENSORID", .forma = F::Identificador,
         .ayuda = {"LHelp_19", {" Identificador único de dispositivo", " Unique device identifier"}}, .lugar = 21,
         .valores = {"ZNT-", nullptr}, .texto = &P::TSENSORID},
        {.clave = "SENSOR_voltageDAC3", .control = "CSENSORVOLTAJE", .forma = F::Voltaje,
         .rotulo = {"LSENSORVOL", {"Voltaje:", "Voltage:"}},
         .ayuda = {"LHelp_12", {" Voltaje de aplicación a sensor (V)", " Sensor voltage (V)"}}, .lugar = 22,
         .combo = &P::CSENSORVOLTAJE},
        {.clave = "SENSOR_secondsDAC3", .control = "CSENSORTIEMPO", .forma = F::Lista,
         .rotulo = {"LSENSORTIEMPO", {"Tiempo:", "Time:"}},
         .ayuda = {"LHelp_11", {" Tiempo (seg) aplicación tensión previo a lectura",
                                " Time (seconds) with voltage before reading"}},
         .lugar = 23, .combo = &P::CSENSORTIEMPO},
        // The calibration values: written by the sensor set-up, never by the parameter string.
        {.clave = "SENSOR_range", .control = "LSENSORRANGO", .forma = F::Numero,
         .rotulo = {"LSENSORRANGOX", {"Rango:", "Range:"}}, .ayuda = {"LHelp_14", {}}, .texto = &P::LSENSORRANGO},
        {.clave = "SENSOR_span", .control = "LSENSORSPAN", .forma = F::Numero,
         .rotulo = {"LSENSORSPANX", {"Span:", "Span:"}},
         .ayuda = {"LHelp_31", {" Rango de corriente del sensor (mA)", " Sensor current rante (mA)"}},
         .texto = &P::LSENSORSPAN},
        {.clave = "SENSOR_offset", .control = "LSENSOROFFSET", .forma = F::Numero,
         .rotulo = {"LSENSOROFFSETX", {"Offset:", "Offset:"}}, .ayuda = {"LHelp_15", {}},
         .texto = &P::LSENSOROFFSET},
        {.clave = "SENSOR_initDistance", .control = "LInitRealDistance", .forma = F::Numero,
         .rotulo = {"LDistanciaInicialX", {}}, .ayuda = {"LHelp_33", {}}, .texto = &P::LInitRealDistance},
        {.clave = "SENSOR_initColumn", .control = "LinitMeasuredDistance", .forma = F::Numero,
         .rotulo = {"LColumnaInicialX", {}},
         .ayuda = {"LHelp_13", {" Distancia inicial columna de agua (metros)", " Initial distance of water column (meters)"}},
         .texto = &P::LinitMeasuredDistance},
        {.clave = "SENSOR_sendMode", .control = "CSENSORMODOENVIO", .forma = F::ModoEnvio,
         .rotulo = {"LLECMODO", {"Modo env:", "Mode:"}},
         .ayuda = {"LHelp_37", {" Modo telemático de envío lecturas", " Telematic method for sending data"}},
         .lugar = 26, .combo = &P::CSENSORMODOENVIO},
        {.clave = "SENSOR_hourForSend", .control = "TSENSORHORAENVIO", .forma = F::Horario,
         .rotulo = {"LHoraEnvio", {"Envíos:", "Sending:"}}, .ayuda = {"LHelpHoraEnvio", {}}, .lugar = 27,
         .texto = &P::TSENSORHORAENVIO},
        {.clave = "SENSOR_hourForRead", .control = "TSENSORHORALECTURA", .forma = F::Horario,
         .rotulo = {"LHoraLectura", {"Lecturas:", "Readings:"}}, .ayuda = {"LHelpHoraLectura", {}}, .lugar = 25,
         .texto = &P::TSENSORHORALECTURA},
        {.clave = "ULP_secondsOn", .control = "CSENSORSEGUNDOSON", .forma = F::Lista,
         .rotulo = {"LLECTIEMPO", {"Tiempo max:", "Max time:"}},
         .ayuda = {"LHelp_18", {" Tiempo máximo (seg) con conexión a red GSM",
                                " Maximun time (sec) with connection to GSM network"}},
         .lugar = 28, .combo = &P::CSENSORSEGUNDOSON},
        {.clave = "SENSOR_baseTime", .control = "LBaseTiempos", .forma = F::BaseTiempos,
         .rotulo = {"LBaseTiemposX", {"Base tiempo:", "Time base:"}},
         .ayuda = {"Label18", {" Base tiempos Lectura / Envío", " Time base for Read / Send"}}, .lugar = 29,
         .valores = {"minute", "hour"}, .texto = &P::LBaseTiemposTag},
        {.clave = "SENSOR_sendMinMaxEvent", .control = "CSENSORUMBRAL", .forma = F::ModoAlarma,
         .rotulo = {"LModoAlarmaX", {"Modo alarma", "Alarm mode"}},
         .ayuda = {"LHelp_47", {" Modo de alarma por medida", "Alarm mode"}}, .lugar = 30,
         .combo = &P::CSENSORUMBRAL},
        {.clave = "SENSOR_sendMin", .control = "TSENSORMIN", .forma = F::Numero, .rotulo = rotuloUmbrales,
         .ayuda = ayudaUmbrales, .lugar = 31, .regla = R::Numerico,
         .mensaje = {"El valor del UMBRAL MÍNIMO para envío no es numérico.", "MINIMUN THRESHOLD value is not numeric."},
         .texto = &P::TSENSORMIN},
        {.clave = "SENSOR_sendMax", .control = "TSENSORMAX", .forma = F::Numero, .rotulo = rotuloUmbrales,
         .ayuda = ayudaUmbrales, .lugar = 32, .regla = R::Numerico,
         .mensaje = {"El valor del UMBRAL MÁXIMO para envío no es numérico.", "MAXIMUN THRESHOLD value is not numeric."},
         .texto = &P::TSENSORMAX},
        {.clave = "SENSOR_sendHyst", .control = "TSENSORHIST", .forma = F::Numero, .rotulo = rotuloUmbrales,
         .ayuda = ayudaUmbrales, .lugar = 33, .regla = R::Numerico,
         .mensaje = {"El valor de la HISTÉRESIS para envío no es numérico.", "HYSTERESIS value is not numeric."},
         .texto = &P::TSENSORHIST},
        {.clave = "SENSOR_type", .control = "CTIPO", .forma = F::TipoSensor,
         .rotulo = {"LSENSORTIPO", {"Tipo sensor:", "Sensor type:"}},
         .ayuda = {"LHelp_34", {" Tipo de sensor 4-20 mA", " Sensor type 4-20 mA"}}, .lugar = 34, .combo = &P::CTIPO},
        {.clave = "ZNT_adcFactor", .forma = F::FactorAdc, .lugar = 24, .leida = false, .valores = {"1", nullptr}},
        {.clave = "ZNT_TPServer", .control = "TNTP1", .forma = F::Texto,
         .rotulo = {"LNTPServer1", {"Servidor 1:", "Server 1:"}},
         .ayuda = {"LHelp_20", {" Servidor principal hora NTP", " Main NTP Time Server"}}, .lugar = 37,
         .regla = R::NoVacio, .mensaje = {"El campo NTP-Servidor1 no puede ser nulo.", "Field NTP-Server1 can't be null."},
         .texto = &P::TNTP1},
        {.clave = "ZNT_TPServer2", .control = "TNTP2", .forma = F::Texto,
         .rotulo = {"LNTPServer2", {"Servidor 2:", "Server 2:"}},
         .ayuda = {"LHelp_21", {" Servidor secundario hora NTP", " Backup NTP Time Server"}}, .lugar = 38,
         .regla = R::NoVacio, .mensaje = {"El campo NTP-Servidor2 no puede ser nulo.", "Field NTP-Server2 can't be null."},
         .texto = &P::TNTP2},
        {.clave = "SENSOR_vegacurve", .control = "LVegaCurve", .forma = F::Curva,
         .rotulo = {"LVegaCurveX", {"Curve Factor:", "Curve Factor:"}}, .lugar = 35, .texto = &P::LVegaCurve},
        {.clave = "SENSOR_vegaOffset", .control = "LVegaOffset", .forma = F::OffsetCurva,
         .rotulo = {"LVegaOffsetX", {"Vega Offset:", "Vega Offset:"}}, .lugar = 36, .texto = &P::LVegaOffset},
    };
}

} // namespace

// An entry without Spanish text yields an empty string instead of calling texto; this is how help
// lines such as LHelp_46 stay blank until the page fills them.
QString Bilingue::operator()() const
{
    return es ? texto(es, en) : QString();
}

const QList<CampoPagina> &camposPagina()
{
    // Built once on the first call; C++ initialises a function-local static exactly once even when
    // several threads reach it first, and the list is const, so the addresses of its rows never
    // move.
    static const QList<CampoPagina> campos = filas();
    return campos;
}

const QList<const CampoPagina *> &camposEnCadena()
{
    // Holds pointers into camposPagina's list, not copies, so a row seen here is the same object
    // campoDeClave or campoDeControl returns and can be compared by address.
    static const QList<const CampoPagina *> enCadena = [] {
        QList<const CampoPagina *> lista;
        for (const CampoPagina &c : camposPagina())
            if (c.lugar > 0)
                lista.append(&c);
        // Places in the table run from 1 to 39 with no repeats, so the unstable std::sort still
        // gives one order: ZNT_adcFactor (24) comes before SENSOR_hourForRead (25), and ZNT_PIN
        // (39) is last although it is listed fourth.
        std::sort(lista.begin(), lista.end(), [](const CampoPagina *a, const CampoPagina *b) { return a->lugar < b->lugar; });
        return lista;
    }();
    return enCadena;
}

const CampoPagina *campoDeControl(const QString &control)
{
    static const QHash<QString, const CampoPagina *> porControl = [] {
        QHash<QString, const CampoPagina *> h;
        // Rows without a control are left out, so no control name leads to DNS_enabled or
        // ZNT_adcFactor.
        for (const CampoPagina &c : camposPagina())
            if (c.control)
                h.insert(QLatin1String(c.control), &c);
        return h;
    }();
    // An exact, case-sensitive match: "TSIMAPN" finds the APN row, "tsimapn" finds nothing;
    // QHash::value gives a null pointer for a missing name.
    return porControl.value(control);
}

const CampoPagina *campoDeClave(const QString &clave)
{
    static const QHash<QString, const CampoPagina *> porClave = [] {
        QHash<QString, const CampoPagina *> h;
        // Keys are stored lower-cased and looked up lower-cased, so "GPRS_APN", "gprs_apn" and
        // "GPRS_apn" reach the same row; should two keys differ only by case, insert keeps the
        // later row.
        for (const CampoPagina &c : camposPagina())
            h.insert(QString::fromLatin1(c.clave).toLower(), &c);
        return h;
    }();
    // An unknown key, or an empty one, yields a null pointer.
    return porClave.value(clave.toLower());
}

const CampoPagina &campoDeForma(Forma forma)
{
    const QList<CampoPagina> &campos = camposPagina();
    // A linear search that returns the first row of that form in table order; for a form many rows
    // share, such as Texto, that is GPRS_apn.
    const auto it = std::find_if(campos.begin(), campos.end(), [forma](const CampoPagina &c) { return c.forma == forma; });
    // The check runs only in debug builds, so callers must pass only a form that some row of the
    // table has.
    Q_ASSERT(it != campos.end());
    return *it;
}

QString etiquetaCampo(const CampoPagina &campo)
{
    // SENSOR_id and ZNT_PIN have no caption text and fall back to their help lines, "Unique device
    // identifier" and the shared "Radio Technology and PIN" in English. SENSOR_initDistance has
    // neither, so its label is empty.
    if (campo.rotulo.texto.existe())
        return campo.rotulo.texto();
    // Help texts carry leading spaces, as in " SIM Card APN", which trimmed removes.
    return campo.ayuda.texto().trimmed();
}

QString claveCurva(int punto)
{
    // The index is appended to the Curva row's key with no separator: point 3 becomes
    // "SENSOR_vegacurve3".
    return QLatin1String(campoDeForma(Forma::Curva).clave) + QString::number(punto);
}

// Returns the address of the page's own member, reached through the row's member pointer, so it is
// valid only while pagina lives and shows later changes to it.
const QString *textoTecleado(const CampoPagina &campo, const PaginaConfiguracion &pagina)
{
    switch (campo.forma) {
    case Forma::Texto:
    case Forma::Numero:
    case Forma::Horario:
    case Forma::Identificador:
    case Forma::Curva:
    case Forma::OffsetCurva:
        // Every row of these six forms sets texto, which this dereferences without a check.
        return &(pagina.*campo.texto);
    case Forma::Lista:
    case Forma::Tecnologia:
        // Lista and Tecnologia rows set combo; the Combo's shown text is returned, before any
        // lower-casing Tecnologia gets on its way to the device.
        return &(pagina.*campo.combo).texto;
    default:
        // Choices, switches, converted values and ZNT_adcFactor, which has no page member at all,
        // give no typed text; so do Voltaje and ModoEnvio although they use combos.
        return nullptr;
    }
}
