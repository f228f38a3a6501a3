// Verbs over the device tools: sensor power, clock, status, tests.
#include "FinVerbo.h"
#include "Json.h"
#include "Verbos.h"
#include "base/Idioma.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "base/ValoresPrograma.h"
#include "files/ListaFicheros.h"
#include "tools/Estado.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/Reloj.h"
#include "tools/Tiempo.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// "Caption: value", the caption as the window shows it beside the value.
void escribirEtiqueta(QString rotulo, const QString &valor)
{
    rotulo = rotulo.trimmed();
    if (!rotulo.endsWith(QLatin1Char(':')))
        rotulo += QLatin1Char(':');
    escribirSalida(rotulo + QLatin1Char(' ') + valor);
}

// The value of one of the status page's value labels, by its name.
QString valorEstado(const PaginaEstado &e, const QString &etiqueta)
{
    const std::pair<const char *, const QString *> valores[] = {
        {"LCobertura", &e.LCobertura}, {"LRegistro", &e.LRegistro}, {"LSim", &e.LSim},
        {"LBateria", &e.LBateria}, {"LNivelSensor", &e.LNivelSensor}, {"LFechaHora", &e.LFechaHora},
        {"LFechaHoraUTC", &e.LFechaHoraUTC}, {"LNumTransmisiones", &e.LNumTransmisiones},
    };
    for (const auto &[nombre, valor] : valores)
        if (etiqueta == QLatin1String(nombre))
            return *valor;
    return {};
}

// The captions of the status page in the window's order, the distance row (which follows the
// sensor type) fourth.
QList<RotuloEstado> rotulosPagina(const PaginaConfiguracion &pagina)
{
    QList<RotuloEstado> filas = rotulosEstado();
    const QString distancia = pagina.LDistanciaX.isEmpty() ? texto("Distancia:", "Distance:") : pagina.LDistanciaX;
    filas.insert(qMin(qsizetype(3), filas.size()),
                 RotuloEstado{QStringLiteral("LDistanciaX"), distancia, QStringLiteral("LNivelSensor"), QString()});
    return filas;
}

QString rotuloDe(const QString &etiqueta)
{
    for (const RotuloEstado &r : rotulosEstado())
        if (r.valor == etiqueta)
            return r.texto;
    return etiqueta;
}

// A device stamp as ISO 8601: the UTC instant, and the same in this computer's time with its offset.
QJsonValue instanteJson(const std::optional<QDateTime> &utc, bool local)
{
    if (!utc)
        return QJsonValue::Null;
    const QDateTime instante(utc->date(), utc->time(), Qt::UTC);
    if (!local)
        return instante.toString(Qt::ISODate);
    // The local wall-clock time, and its distance from UTC as the offset.
    const QDateTime l = convertirUTCaLocal(*utc);
    const int desfase = int(instante.secsTo(QDateTime(l.date(), l.time(), Qt::UTC)));
    return QDateTime(l.date(), l.time(), Qt::OffsetFromUTC, desfase).toString(Qt::ISODate);
}

// The status answer's fields by name; numbers as numbers.
QJsonObject estadoJson(const QStringList &campos)
{
    QJsonObject r;
    if (campos.size() != 11)
        return r;
    const bool sinLectura = campos.at(3) == QLatin1String("-1000.00");
    const std::optional<QDateTime> utc = leerFechaDispositivo(campos.at(4));
    r.insert(QStringLiteral("coverage"), valorJson(campos.at(0)));
    r.insert(QStringLiteral("battery_volts"), valorJson(campos.at(1)));
    r.insert(QStringLiteral("loop_current_ma"), valorJson(campos.at(2)));
    r.insert(QStringLiteral("distance_m"), sinLectura ? QJsonValue(QJsonValue::Null) : valorJson(campos.at(3)));
    r.insert(QStringLiteral("sensor_read"), !sinLectura);
    r.insert(QStringLiteral("time_utc"), instanteJson(utc, false));
    r.insert(QStringLiteral("time_local"), instanteJson(utc, true));
    r.insert(QStringLiteral("operator"), campos.at(5));
    r.insert(QStringLiteral("registered"), campos.at(6).contains(QLatin1Char('1')));
    r.insert(QStringLiteral("sim_ok"), campos.at(8).contains(QLatin1Char('1')));
    r.insert(QStringLiteral("current_divisor"), valorJson(campos.at(9)));
    r.insert(QStringLiteral("transmissions"), valorJson(campos.at(10)));
    return r;
}

int verboPower(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    const QString que = c.args.value(0);
    if (c.args.size() != 1 || (que != QLatin1String("on") && que != QLatin1String("off")))
        return errorDeUso(QStringLiteral("power takes on or off"));
    Operacion op = operacion(c);
    return terminar(c, Accion::Alimentacion, alimentacionSensor(op, que == QLatin1String("on") ? 0 : 1));
}

int verboSetClock(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaEstado estado;
    const Desenlace desenlace = ajustarHoraDispositivo(op, estado);
    QJsonObject datos;
    if (desenlace && c.json) {
        datos.insert(QStringLiteral("time_local"), estado.LFechaHora);
        datos.insert(QStringLiteral("time_utc"), estado.LFechaHoraUTC);
    } else if (desenlace) {
        escribirEtiqueta(rotuloDe(QStringLiteral("LFechaHora")), estado.LFechaHora);
        escribirEtiqueta(rotuloDe(QStringLiteral("LFechaHoraUTC")), estado.LFechaHoraUTC);
    }
    return terminar(c, Accion::AjustarHora, desenlace, datos);
}

int verboStatus(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    // The window reads the sensor type and power-up time from the configuration it holds.
    PaginaConfiguracion pagina;
    valoresIniciales(pagina, opcionMQTT, opcion4G);
    if (const Desenlace leida = leerConfiguracionDispositivo(op, pagina); !leida)
        return terminar(c, Accion::LeerConfiguracion, leida);
    PaginaEstado estado;
    QStringList campos;
    const Desenlace desenlace = leerEstadoDispositivo(op, pagina, estado, &campos);
    QJsonObject datos;
    if (c.json) {
        if (const QJsonObject e = estadoJson(campos); !e.isEmpty())
            datos.insert(QStringLiteral("status"), e);
    } else if (estado != PaginaEstado()) {
        for (const RotuloEstado &r : rotulosPagina(pagina))
            escribirEtiqueta(r.texto, valorEstado(estado, r.valor));
    }
    return terminar(c, Accion::LeerEstado, desenlace, datos);
}

// The tests work on the configuration the device holds (power-up time, send mode) and
// print the device's file list as last read.
int verboPrueba(ContextoCli &c, bool envio)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("this verb takes no arguments"));
    Operacion op = operacion(c);
    PaginaConfiguracion pagina;
    valoresIniciales(pagina, opcionMQTT, opcion4G);
    if (const Desenlace leida = leerConfiguracionDispositivo(op, pagina); !leida)
        return terminar(c, Accion::LeerConfiguracion, leida);
    ListaFicheros lista;
    // Only a full success counts: a partial send is a channel that failed.
    const Desenlace desenlace = envio ? BTestEnvio_Click(op, pagina, lista)
                                      : BTestLocal_Click(op, pagina, lista);
    if (!c.json)
        for (const QString &nombre : std::as_const(lista.LFicheros))
            escribirSalida(nombre);
    return terminar(c, envio ? Accion::TestEnvio : Accion::TestLocal, desenlace,
                    {{QStringLiteral("files"), QJsonArray::fromStringList(lista.LFicheros)}});
}

int verboTestLocal(ContextoCli &c)
{
    return verboPrueba(c, false);
}

int verboTestSend(ContextoCli &c)
{
    return verboPrueba(c, true);
}
} // namespace

TablaVerbos verbosHerramientas()
{
    return {
        {QStringLiteral("power"), verboPower},
        {QStringLiteral("set-clock"), verboSetClock},
        {QStringLiteral("status"), verboStatus},
        {QStringLiteral("test-local"), verboTestLocal},
        {QStringLiteral("test-send"), verboTestSend},
    };
}
