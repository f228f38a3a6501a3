#include "config/ParametrosConfiguracion.h"

#include "config/BaseTiempos.h"
#include "config/ModoEnvio.h"
#include "config/PaginaConfiguracion.h"
#include "config/Voltaje.h"
#include "protocol/General.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"

namespace {

class Parametros
{
public:
    void poner(const char *clave, const QString &valor)
    {
        texto += QLatin1String(clave) + QLatin1Char(':') + valor + separadorParametros;
    }
    void poner(const QString &clave, const QString &valor)
    {
        texto += clave + QLatin1Char(':') + valor + separadorParametros;
    }
    QString cerrar() const { return QLatin1Char('{') + texto + QLatin1Char('}'); }

private:
    QString texto;
};

QString siNo(bool valor)
{
    return valor ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

QString generarParametrosConfig(const PaginaConfiguracion &p)
{
    Parametros e;
    e.poner("GPRS_apn", p.TSIMAPN);
    e.poner("GPRS_login", p.TSIMUSER);
    e.poner("GPRS_password", p.TSIMPASSWORD);
    e.poner("GPRS_mode", p.CTECNOLOGIA.texto.toLower());
    e.poner("FTP_mode", p.OFTPMODO[0] ? QStringLiteral("passive") : QStringLiteral("active"));
    e.poner("FTP_data", p.OFTPTIPO[0] ? QStringLiteral("0") : QStringLiteral("1"));
    e.poner("LOGGER_server", p.TFTPSERVER);
    e.poner("LOGGER_serverLogin", p.TFTPUSER);
    e.poner("LOGGER_serverPassword", p.TFTPPASSWORD);
    e.poner("FTP_upath", p.TFTPPATH);
    e.poner("MQTT_enabled", siNo(p.CMQTTENABLED));
    e.poner("DNS_enabled", siNo(p.CMQTTENABLED));
    e.poner("MQTT_server", p.TMQTTSERVER);
    e.poner("MQTT_id", p.TMQTT_ID);
    e.poner("MQTT_login", p.TMQTTUSER);
    e.poner("MQTT_password", p.TMQTTPASSWORD);
    e.poner("LOGGER_mqttTopic", p.TMQTTLOGGER);
    e.poner("DNS_mqttTopic", p.TMQTTDNS);
    e.poner("MQTT_attopic1", p.TMQTTAT);
    e.poner("MQTT_atrtopic", p.TMQTTATR);
    e.poner("SENSOR_id", QStringLiteral("ZNT-") + p.TSENSORID);
    e.poner("SENSOR_voltageDAC3", milivoltiosParaConfiguracion(p.CSENSORVOLTAJE.texto));
    e.poner("SENSOR_secondsDAC3", p.CSENSORTIEMPO.texto);

    const int tipo = p.CTIPO.datoSeleccionado();
    if (tipo == tipoGenerico) {
        e.poner("SENSOR_type", valorTipoSensor(tipoGenerico));
        e.poner("ZNT_adcFactor", QStringLiteral("1"));
    }

    e.poner("SENSOR_hourForRead", p.TSENSORHORALECTURA);
    const QString modoEnvio = valorModoEnvio(p.CSENSORMODOENVIO.indice);
    if (!modoEnvio.isEmpty())
        e.poner("SENSOR_sendMode", modoEnvio);
    e.poner("SENSOR_hourForSend", p.TSENSORHORAENVIO);
    e.poner("ULP_secondsOn", p.CSENSORSEGUNDOSON.texto);
    e.poner("SENSOR_baseTime", baseTiemposEnMinutos(p) ? QStringLiteral("minute") : QStringLiteral("hour"));
    e.poner("SENSOR_sendMinMaxEvent", valorModoAlarma(p.CSENSORUMBRAL.indice));
    e.poner("SENSOR_sendMin", aPunto(p.TSENSORMIN));
    e.poner("SENSOR_sendMax", aPunto(p.TSENSORMAX));
    e.poner("SENSOR_sendHyst", aPunto(p.TSENSORHIST));

    const QString valorTipo = valorTipoSensor(tipo);
    if (!valorTipo.isEmpty())
        e.poner("SENSOR_type", valorTipo);

    // Each point keeps its place in the curve; an empty place writes nothing.
    if (!p.LVegaCurve.isEmpty()) {
        const QStringList puntos = p.LVegaCurve.split(QLatin1Char(';'));
        for (qsizetype i = 0; i < puntos.size(); ++i) {
            if (!puntos.at(i).trimmed().isEmpty())
                e.poner(QStringLiteral("SENSOR_vegacurve") + QString::number(i), aPunto(puntos.at(i)));
        }
    }
    if (!p.LVegaOffset.isEmpty())
        e.poner("SENSOR_vegaOffset", aPunto(p.LVegaOffset));

    e.poner("ZNT_TPServer", p.TNTP1);
    e.poner("ZNT_TPServer2", p.TNTP2);
    e.poner("ZNT_PIN", p.TSIMPIN);
    return e.cerrar();
}

bool rompeParametros(const QString &valor)
{
    return valor.contains(QLatin1Char('{')) || valor.contains(QLatin1Char('}')) || valor.contains(separadorParametros);
}
