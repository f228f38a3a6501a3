#include "config/LecturaConfiguracion.h"

#include "config/BaseTiempos.h"
#include "config/ClavesConfiguracion.h"
#include "config/ModoEnvio.h"
#include "config/PaginaConfiguracion.h"
#include "config/Voltaje.h"
#include "protocol/General.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"

#include <QScopeGuard>
#include <QStringList>

namespace {


// Text fields read as they come.
void leerTexto(const Claves &c, const char *clave, QString &campo)
{
    if (c.contiene(QLatin1String(clave)))
        campo = c.valor(QLatin1String(clave));
}

// Numbers shown in the user's decimal form.
void leerNumero(const Claves &c, const char *clave, QString &campo)
{
    if (c.contiene(QLatin1String(clave)))
        campo = formatearNumero(c.valor(QLatin1String(clave)), -1);
}

void leerCombo(const Claves &c, const char *clave, Combo &combo)
{
    if (c.contiene(QLatin1String(clave)))
        combo.ponerTexto(c.valor(QLatin1String(clave)));
}

// A choice between two option buttons: [0] when the value is exactly `primero`.
void leerOpcion(const Claves &c, const char *clave, const char *primero, std::array<bool, 2> &opcion)
{
    if (!c.contiene(QLatin1String(clave)))
        return;
    const bool esPrimero = c.valor(QLatin1String(clave)) == QLatin1String(primero);
    opcion = {esPrimero, !esPrimero};
}

bool leerVoltaje(const Claves &c, Combo &combo)
{
    const QLatin1String clave("SENSOR_voltageDAC3");
    if (!c.contiene(clave))
        return true;
    const std::optional<QString> voltios = voltiosDeConfiguracion(c.valor(clave));
    if (!voltios)
        return false;
    combo.ponerTexto(*voltios);
    return true;
}

bool leerModoEnvio(const Claves &c, PaginaConfiguracion &p)
{
    const QLatin1String clave("SENSOR_sendMode");
    if (!c.contiene(clave))
        return true;
    if (!p.CSENSORMODOENVIO.seleccionar(entradaModoEnvio(c.valor(clave))))
        return false;
    setPantallaModoFtpHTTP(p);
    return true;
}

bool leerModoAlarma(const Claves &c, PaginaConfiguracion &p)
{
    const QLatin1String clave("SENSOR_sendMinMaxEvent");
    const int entrada = existeClave(c, clave) ? entradaModoAlarma(c.valor(clave)) : 0;
    if (!p.CSENSORUMBRAL.seleccionar(entrada))
        return false;
    CSENSORUMBRAL_Click(p);
    return true;
}

// The type read picks the first entry carrying its code; an unknown code keeps the selection.
bool leerTipoSensor(const Claves &c, PaginaConfiguracion &p)
{
    const QLatin1String clave("SENSOR_type");
    const int entrada = existeClave(c, clave) ? p.CTIPO.buscarDato(codigoTipoSensor(c.valor(clave))) : 0;
    if (entrada < 0)
        return true;
    if (!p.CTIPO.seleccionar(entrada))
        return false;
    CTIPO_Click(p);
    return true;
}

void leerHorario(const Claves &c, const char *clave, QString &campo)
{
    campo = existeClave(c, QLatin1String(clave)) ? c.valor(QLatin1String(clave)) : QString();
}

void leerBaseTiempos(const Claves &c, PaginaConfiguracion &p)
{
    const QLatin1String clave("SENSOR_baseTime");
    if (c.contiene(clave))
        setBaseTiempos(p, c.valor(clave) == QLatin1String("minute"));
}

QString claveCurva(int punto)
{
    return QStringLiteral("SENSOR_vegacurve") + QString::number(punto);
}

// Points 0..8 as the device wrote them, each in its own place: an empty or absent point
// leaves its place empty ("1.1;;3.3"), and nothing follows the last point present.
void leerCurva(const Claves &c, PaginaConfiguracion &p)
{
    QStringList puntos;
    for (int i = 0; i < puntosCurva; ++i)
        puntos.append(c.valor(claveCurva(i)));
    while (!puntos.isEmpty() && puntos.constLast().isEmpty())
        puntos.removeLast();
    p.LVegaCurve = puntos.join(QLatin1Char(';'));
    p.LVegaOffset = c.valor(QStringLiteral("SENSOR_vegaOffset"));
}

int clavesReconocidas(const Claves &c)
{
    int n = 0;
    for (const QString &clave : clavesLeidas())
        n += c.contiene(clave) ? 1 : 0;
    for (int i = 0; i < puntosCurva; ++i)
        n += c.contiene(claveCurva(i)) ? 1 : 0;
    return n;
}

} // namespace

ResultadoLectura actualizarConfiguracion(const QString &config, PaginaConfiguracion &p)
{
    const Claves c = parsearClaves(config);
    ResultadoLectura r{clavesReconocidas(c), false};
    if (r.clavesReconocidas == 0)
        return r;

    const bool cargando = p.cargandoConfiguracion;
    p.cargandoConfiguracion = true;
    const auto restaurar = qScopeGuard([&] { p.cargandoConfiguracion = cargando; });

    leerTexto(c, "GPRS_apn", p.TSIMAPN);
    leerTexto(c, "GPRS_login", p.TSIMUSER);
    leerTexto(c, "GPRS_password", p.TSIMPASSWORD);
    leerTexto(c, "ZNT_PIN", p.TSIMPIN);
    if (c.contiene(QStringLiteral("GPRS_mode")))
        p.CTECNOLOGIA.ponerTexto(c.valor(QStringLiteral("GPRS_mode")).toUpper());
    leerOpcion(c, "FTP_mode", "passive", p.OFTPMODO);
    leerOpcion(c, "FTP_data", "0", p.OFTPTIPO);
    leerTexto(c, "LOGGER_server", p.TFTPSERVER);
    leerTexto(c, "LOGGER_serverLogin", p.TFTPUSER);
    leerTexto(c, "LOGGER_serverPassword", p.TFTPPASSWORD);
    leerTexto(c, "FTP_upath", p.TFTPPATH);
    if (c.contiene(QStringLiteral("MQTT_enabled")))
        p.CMQTTENABLED = c.valor(QStringLiteral("MQTT_enabled")) == QLatin1String("on");
    leerTexto(c, "MQTT_id", p.TMQTT_ID);
    leerTexto(c, "MQTT_server", p.TMQTTSERVER);
    leerTexto(c, "MQTT_login", p.TMQTTUSER);
    leerTexto(c, "MQTT_password", p.TMQTTPASSWORD);
    leerTexto(c, "LOGGER_mqttTopic", p.TMQTTLOGGER);
    leerTexto(c, "DNS_mqttTopic", p.TMQTTDNS);
    leerTexto(c, "MQTT_attopic1", p.TMQTTAT);
    leerTexto(c, "MQTT_atrtopic", p.TMQTTATR);
    if (c.contiene(QStringLiteral("SENSOR_id")))
        p.TSENSORID = c.valor(QStringLiteral("SENSOR_id")).remove(QStringLiteral("ZNT-"));
    if (!leerVoltaje(c, p.CSENSORVOLTAJE))
        return r;
    leerCombo(c, "SENSOR_secondsDAC3", p.CSENSORTIEMPO);
    leerNumero(c, "SENSOR_range", p.LSENSORRANGO);
    leerNumero(c, "SENSOR_span", p.LSENSORSPAN);
    leerNumero(c, "SENSOR_offset", p.LSENSOROFFSET);
    leerNumero(c, "SENSOR_initDistance", p.LInitRealDistance);
    leerNumero(c, "SENSOR_initColumn", p.LinitMeasuredDistance);
    if (!leerModoEnvio(c, p))
        return r;
    leerHorario(c, "SENSOR_hourForSend", p.TSENSORHORAENVIO);
    leerHorario(c, "SENSOR_hourForRead", p.TSENSORHORALECTURA);
    leerCombo(c, "ULP_secondsOn", p.CSENSORSEGUNDOSON);
    leerBaseTiempos(c, p);
    if (!leerModoAlarma(c, p))
        return r;
    leerNumero(c, "SENSOR_sendMin", p.TSENSORMIN);
    leerNumero(c, "SENSOR_sendMax", p.TSENSORMAX);
    leerNumero(c, "SENSOR_sendHyst", p.TSENSORHIST);
    if (!leerTipoSensor(c, p))
        return r;
    leerTexto(c, "ZNT_TPServer", p.TNTP1);
    leerTexto(c, "ZNT_TPServer2", p.TNTP2);
    leerCurva(c, p);
    r.completa = true;
    return r;
}
