#include "NombresCampos.h"
#include "base/Idioma.h"

namespace {
struct Fila
{
    const char *control, *clave, *es, *en;
};

// The fields a check can refuse, with the labels beside them in the window.
const Fila filas[] = {
    {"TSIMAPN", "GPRS_apn", "APN:", "APN:"},
    {"TSIMUSER", "GPRS_login", "SIM Usuario:", "SIM User:"},
    {"TSIMPASSWORD", "GPRS_password", "SIM Password:", "SIM Password:"},
    {"CTECNOLOGIA", "GPRS_mode", "Tecnología:", "Technology:"},
    {"TSIMPIN", "ZNT_PIN", "PIN", "PIN"},
    {"TFTPSERVER", "LOGGER_server", "FTP Servidor:", "FTP Server:"},
    {"TFTPUSER", "LOGGER_serverLogin", "FTP Usuario:", "FTP username:"},
    {"TFTPPASSWORD", "LOGGER_serverPassword", "FTP Password:", "FTP Password:"},
    {"TFTPPATH", "FTP_upath", "Ruta:", "Path:"},
    {"CMQTTENABLED", "MQTT_enabled", "MQTT Habilitado:", "MQTT Enabled:"},
    {"TMQTTSERVER", "MQTT_server", "MQTT Servidor:", "MQTT Server:"},
    {"TMQTT_ID", "MQTT_id", "MQTT ID:", "MQTT ID:"},
    {"TMQTTUSER", "MQTT_login", "MQTT Usuario:", "MQTT User:"},
    {"TMQTTPASSWORD", "MQTT_password", "MQTT Password:", "MQTT Password:"},
    {"TMQTTLOGGER", "LOGGER_mqttTopic", "Tópico Log:", "Topic Log:"},
    {"TMQTTDNS", "DNS_mqttTopic", "Tópico Dns:", "Topic Dns:"},
    {"TMQTTAT", "MQTT_attopic1", "Tópico AT:", "Topic AT:"},
    {"TMQTTATR", "MQTT_atrtopic", "Tópico ATR:", "Topic ATR:"},
    {"TNTP1", "ZNT_TPServer", "NTP Servidor 1:", "NTP Server 1:"},
    {"TNTP2", "ZNT_TPServer2", "NTP Servidor 2:", "NTP Server 2:"},
    {"TSENSORID", "SENSOR_id", "Identificador único de dispositivo", "Unique device identifier"},
    {"CTIPO", "SENSOR_type", "Tipo sensor:", "Sensor type:"},
    {"CSENSORVOLTAJE", "SENSOR_voltageDAC3", "Voltaje:", "Voltage:"},
    {"CSENSORTIEMPO", "SENSOR_secondsDAC3", "Tiempo:", "Time:"},
    {"CSENSORMODOENVIO", "SENSOR_sendMode", "Modo env:", "Mode:"},
    {"CSENSORSEGUNDOSON", "ULP_secondsOn", "Tiempo max:", "Max time:"},
    {"TSENSORHORALECTURA", "SENSOR_hourForRead", "Lecturas:", "Readings:"},
    {"TSENSORHORAENVIO", "SENSOR_hourForSend", "Envíos:", "Sending:"},
    {"CSENSORUMBRAL", "SENSOR_sendMinMaxEvent", "Modo alarma", "Alarm mode"},
    {"TSENSORMIN", "SENSOR_sendMin", "Umbrales: Min", "Thresholds: Min"},
    {"TSENSORMAX", "SENSOR_sendMax", "Umbrales: Max", "Thresholds: Max"},
    {"TSENSORHIST", "SENSOR_sendHyst", "Umbrales: Histeresis", "Thresholds: Hysteresis"},
};
} // namespace

NombreCampo nombreCampo(const QString &control)
{
    for (const Fila &f : filas)
        if (control == QLatin1String(f.control))
            return {QLatin1String(f.clave), texto(f.es, f.en)};
    return {control, QString()};
}

QString nombreLegible(const QString &control)
{
    const NombreCampo n = nombreCampo(control);
    return n.etiqueta.isEmpty() ? n.clave : n.clave + QStringLiteral(" [") + n.etiqueta + QLatin1Char(']');
}
