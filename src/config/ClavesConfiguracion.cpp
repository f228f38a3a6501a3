#include "config/ClavesConfiguracion.h"

#include "protocol/General.h"

#include <QHash>

#include <algorithm>

namespace {


QStringList todasLasClaves()
{
    QStringList claves = clavesLeidas();
    for (int i = 0; i < puntosCurva; ++i)
        claves.append(QStringLiteral("SENSOR_vegacurve") + QString::number(i));
    claves << QStringLiteral("DNS_enabled") << QStringLiteral("ZNT_adcFactor");
    return claves;
}

const QStringList &clavesConocidas()
{
    static const QStringList claves = todasLasClaves();
    return claves;
}

// Edits (insert, delete, change one character) from one text to the other, letter case aside.
int distancia(const QString &a, const QString &b)
{
    const QString x = a.toLower();
    const QString y = b.toLower();
    QList<int> fila(y.size() + 1);
    for (qsizetype j = 0; j <= y.size(); ++j)
        fila[j] = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        int diagonal = fila[0];
        fila[0] = int(i);
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const int arriba = fila[j];
            fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila[y.size()];
}

} // namespace

const QStringList &clavesLeidas()
{
    static const QStringList claves = {
        "GPRS_apn", "GPRS_login", "GPRS_password", "ZNT_PIN", "GPRS_mode", "FTP_mode", "FTP_data",
        "LOGGER_server", "LOGGER_serverLogin", "LOGGER_serverPassword", "FTP_upath", "MQTT_enabled",
        "MQTT_id", "MQTT_server", "MQTT_login", "MQTT_password", "LOGGER_mqttTopic", "DNS_mqttTopic",
        "MQTT_attopic1", "MQTT_atrtopic", "SENSOR_id", "SENSOR_voltageDAC3", "SENSOR_secondsDAC3",
        "SENSOR_range", "SENSOR_span", "SENSOR_offset", "SENSOR_initDistance", "SENSOR_initColumn",
        "SENSOR_sendMode", "SENSOR_hourForSend", "SENSOR_hourForRead", "ULP_secondsOn", "SENSOR_baseTime",
        "SENSOR_sendMinMaxEvent", "SENSOR_sendMin", "SENSOR_sendMax", "SENSOR_sendHyst", "SENSOR_type",
        "ZNT_TPServer", "ZNT_TPServer2", "SENSOR_vegaOffset",
    };
    return claves;
}

bool claveDePagina(const QString &clave)
{
    return clavesConocidas().contains(clave, Qt::CaseInsensitive);
}

std::optional<QString> clavePrevista(const QString &clave)
{
    // Close means a few slips, never most of the key.
    const int tolerancia = std::min(3, int(clave.size()) / 3);
    std::optional<QString> mejor;
    int menor = tolerancia + 1;
    for (const QString &conocida : clavesConocidas()) {
        const int d = distancia(clave, conocida);
        if (d < menor) {
            menor = d;
            mejor = conocida;
        }
    }
    return mejor;
}

QStringList clavesDesconocidas(const QString &texto)
{
    QStringList desconocidas;
    for (const QString &clave : parsearClaves(texto).clavesEnOrden())
        if (!claveDePagina(clave))
            desconocidas.append(clave);
    return desconocidas;
}

std::optional<QString> claveDemasiadoLarga(const QString &texto)
{
    const Claves claves = parsearClaves(texto);
    for (const QString &clave : clavesConocidas())
        if (claves.contiene(clave) && claves.valor(clave).size() > maxLongitudCampo)
            return clave;
    return std::nullopt;
}

QString claveDeControl(const QString &control)
{
    static const QHash<QString, QString> claves = {
        {"TSIMAPN", "GPRS_apn"}, {"TSIMUSER", "GPRS_login"}, {"TSIMPASSWORD", "GPRS_password"},
        {"TSIMPIN", "ZNT_PIN"}, {"CTECNOLOGIA", "GPRS_mode"}, {"TFTPSERVER", "LOGGER_server"},
        {"TFTPUSER", "LOGGER_serverLogin"}, {"TFTPPASSWORD", "LOGGER_serverPassword"}, {"TFTPPATH", "FTP_upath"},
        {"CMQTTENABLED", "MQTT_enabled"}, {"TMQTT_ID", "MQTT_id"}, {"TMQTTSERVER", "MQTT_server"},
        {"TMQTTUSER", "MQTT_login"}, {"TMQTTPASSWORD", "MQTT_password"}, {"TMQTTLOGGER", "LOGGER_mqttTopic"},
        {"TMQTTDNS", "DNS_mqttTopic"}, {"TMQTTAT", "MQTT_attopic1"}, {"TMQTTATR", "MQTT_atrtopic"},
        {"TSENSORID", "SENSOR_id"}, {"CSENSORVOLTAJE", "SENSOR_voltageDAC3"}, {"CSENSORTIEMPO", "SENSOR_secondsDAC3"},
        {"CSENSORMODOENVIO", "SENSOR_sendMode"}, {"TSENSORHORAENVIO", "SENSOR_hourForSend"},
        {"TSENSORHORALECTURA", "SENSOR_hourForRead"}, {"CSENSORSEGUNDOSON", "ULP_secondsOn"},
        {"CSENSORUMBRAL", "SENSOR_sendMinMaxEvent"}, {"TSENSORMIN", "SENSOR_sendMin"}, {"TSENSORMAX", "SENSOR_sendMax"},
        {"TSENSORHIST", "SENSOR_sendHyst"}, {"CTIPO", "SENSOR_type"}, {"TNTP1", "ZNT_TPServer"},
        {"TNTP2", "ZNT_TPServer2"}, {"LVegaCurve", "SENSOR_vegacurve0"}, {"LVegaOffset", "SENSOR_vegaOffset"},
    };
    return claves.value(control);
}
