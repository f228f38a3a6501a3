#include "config/ComprobacionConfiguracion.h"

#include "config/CadenaEnviable.h"
#include "config/Numerico.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "protocol/General.h"
#include "base/Idioma.h"

#include <QList>
#include <optional>

namespace {

using Fallo = std::optional<ResultadoComprobacion>;

ResultadoComprobacion fallo(const QString &foco, IconoMensaje icono, const QString &mensaje)
{
    return {false, mensaje, icono, foco};
}

bool enBlanco(const QString &texto)
{
    return recortarEspacios(texto).isEmpty();
}

Fallo vacio(const QString &campo, const char *nombre, const char *es, const char *en)
{
    if (!enBlanco(campo))
        return std::nullopt;
    return fallo(QLatin1String(nombre), IconoMensaje::Informacion, texto(es, en));
}

Fallo noNumerico(const QString &campo, const char *nombre, const char *es, const char *en)
{
    if (esNumerico(campo))
        return std::nullopt;
    return fallo(QLatin1String(nombre), IconoMensaje::Ninguno, texto(es, en));
}

bool horaEnvioFijada(const PaginaConfiguracion &p)
{
    return !p.TSENSORHORAENVIO.isEmpty();
}

bool envioFtp(const PaginaConfiguracion &p)
{
    const int modo = p.CSENSORMODOENVIO.indice;
    return horaEnvioFijada(p) && (modo == 1 || modo == 3);
}

bool envioMqtt(const PaginaConfiguracion &p)
{
    const int modo = p.CSENSORMODOENVIO.indice;
    return horaEnvioFijada(p) && (modo == 2 || modo == 3);
}

Fallo grupoFtp(const PaginaConfiguracion &p)
{
    if (!envioFtp(p))
        return std::nullopt;
    if (auto f = vacio(p.TFTPSERVER, "TFTPSERVER",
                       "El campo FTP-Servidor no puede ser nulo si tiene seleccionado envío diario por FTP.",
                       "Field FTP-Server can't be null if you have selected FTP method for sending data."))
        return f;
    if (auto f = vacio(p.TFTPUSER, "TFTPUSER",
                       "El campo FTP-Usuario no puede ser nulo si tiene seleccionado envío diario por FTP.",
                       "Field FTP-User can't be null if you have selected FTP method for sending data."))
        return f;
    return vacio(p.TFTPPASSWORD, "TFTPPASSWORD",
                 "El campo FTP-Password no puede ser nulo si tiene seleccionado envío diario por FTP.",
                 "Field FTP-Password can't be null if you have selected FTP method for sending data.");
}

Fallo grupoMqtt(const PaginaConfiguracion &p)
{
    if (!envioMqtt(p))
        return std::nullopt;
    if (!p.CMQTTENABLED)
        return fallo(QStringLiteral("CMQTTENABLED"), IconoMensaje::Informacion,
                     texto("El servicio MQTT debe habilitarse si tiene seleccionado envío diario por MQTT.",
                           "MQTT Service has to be enabled if MQTT method is selected."));
    if (auto f = vacio(p.TMQTTSERVER, "TMQTTSERVER",
                       "El campo MQTT-Servidor no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                       "Field MQTT-Server can't be null if you have selected MQTT method for sending data."))
        return f;
    if (auto f = vacio(p.TMQTT_ID, "TMQTT_ID",
                       "El campo MQTT-ID no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                       "Field MQTT-ID can't be null if you have selected MQTT method for sending data."))
        return f;
    if (auto f = vacio(p.TMQTTUSER, "TMQTTUSER",
                       "El campo MQTT-Username no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                       "Field MQTT-Username can't be null if you have selected MQTT method for sending data."))
        return f;
    if (auto f = vacio(p.TMQTTPASSWORD, "TMQTTPASSWORD",
                       "El campo MQTT-Password no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                       "Field MQTT-Password can't be null if you have selected MQTT method for sending data."))
        return f;
    return vacio(p.TMQTTLOGGER, "TMQTTLOGGER",
                 "El campo MQTT-Logger no puede ser nulo si tiene seleccionado envío diario por MQTT.",
                 "Field MQTT-Logger can't be null if you have selected MQTT method for sending data.");
}

Fallo umbrales(const PaginaConfiguracion &p)
{
    if (auto f = noNumerico(p.TSENSORMIN, "TSENSORMIN",
                            "El valor del UMBRAL MÍNIMO para envío no es numérico.",
                            "MINIMUN THRESHOLD value is not numeric."))
        return f;
    if (auto f = noNumerico(p.TSENSORMAX, "TSENSORMAX",
                            "El valor del UMBRAL MÁXIMO para envío no es numérico.",
                            "MAXIMUN THRESHOLD value is not numeric."))
        return f;
    return noNumerico(p.TSENSORHIST, "TSENSORHIST",
                      "El valor de la HISTÉRESIS para envío no es numérico.",
                      "HYSTERESIS value is not numeric.");
}

Fallo servidoresHora(const PaginaConfiguracion &p)
{
    if (auto f = vacio(p.TNTP1, "TNTP1", "El campo NTP-Servidor1 no puede ser nulo.",
                       "Field NTP-Server1 can't be null."))
        return f;
    return vacio(p.TNTP2, "TNTP2", "El campo NTP-Servidor2 no puede ser nulo.",
                 "Field NTP-Server2 can't be null.");
}

struct Campo
{
    const char *nombre;
    const QString *valor;
    bool secreto = false;
};

// Every value the parameter string carries, in its order, with the control that shows it.
QList<Campo> camposParametros(const PaginaConfiguracion &p)
{
    return {
        {"TSIMAPN", &p.TSIMAPN},
        {"TSIMUSER", &p.TSIMUSER},
        {"TSIMPASSWORD", &p.TSIMPASSWORD, true},
        {"CTECNOLOGIA", &p.CTECNOLOGIA.texto},
        {"TFTPSERVER", &p.TFTPSERVER},
        {"TFTPUSER", &p.TFTPUSER},
        {"TFTPPASSWORD", &p.TFTPPASSWORD, true},
        {"TFTPPATH", &p.TFTPPATH},
        {"TMQTTSERVER", &p.TMQTTSERVER},
        {"TMQTT_ID", &p.TMQTT_ID},
        {"TMQTTUSER", &p.TMQTTUSER},
        {"TMQTTPASSWORD", &p.TMQTTPASSWORD, true},
        {"TMQTTLOGGER", &p.TMQTTLOGGER},
        {"TMQTTDNS", &p.TMQTTDNS},
        {"TMQTTAT", &p.TMQTTAT},
        {"TMQTTATR", &p.TMQTTATR},
        {"TSENSORID", &p.TSENSORID},
        {"CSENSORTIEMPO", &p.CSENSORTIEMPO.texto},
        {"TSENSORHORALECTURA", &p.TSENSORHORALECTURA},
        {"TSENSORHORAENVIO", &p.TSENSORHORAENVIO},
        {"CSENSORSEGUNDOSON", &p.CSENSORSEGUNDOSON.texto},
        {"TSENSORMIN", &p.TSENSORMIN},
        {"TSENSORMAX", &p.TSENSORMAX},
        {"TSENSORHIST", &p.TSENSORHIST},
        {"LVegaCurve", &p.LVegaCurve},
        {"LVegaOffset", &p.LVegaOffset},
        {"TNTP1", &p.TNTP1},
        {"TNTP2", &p.TNTP2},
        {"TSIMPIN", &p.TSIMPIN, true},
    };
}

Fallo caracteresNoPermitidos(const PaginaConfiguracion &p)
{
    for (const Campo &campo : camposParametros(p)) {
        if (rompeParametros(*campo.valor))
            return fallo(QLatin1String(campo.nombre), IconoMensaje::Informacion,
                         texto("El campo contiene caracteres no permitidos ({, } o \\r\\n)",
                               "The field contains characters that are not allowed ({, } or \\r\\n)"));
        if (const auto motivo = motivoValorNoEnviable(*campo.valor, campo.secreto))
            return fallo(QLatin1String(campo.nombre), IconoMensaje::Informacion, *motivo);
    }
    return std::nullopt;
}

// A string too long for one frame: the focus goes to the longest field.
Fallo cadenaDemasiadoLarga(const PaginaConfiguracion &p)
{
    const auto motivo = motivoCadenaLarga(generarParametrosConfig(p));
    if (!motivo)
        return std::nullopt;
    const QList<Campo> campos = camposParametros(p);
    const Campo *mayor = &campos.first();
    for (const Campo &campo : campos)
        if (campo.valor->size() > mayor->valor->size())
            mayor = &campo;
    return fallo(QLatin1String(mayor->nombre), IconoMensaje::Informacion, *motivo);
}

} // namespace

ResultadoComprobacion compruebaPantallaConfig(const PaginaConfiguracion &p)
{
    if (auto f = vacio(p.TSIMAPN, "TSIMAPN", "El campo APN no puede ser nulo.", "APN field can't be null."))
        return *f;
    if (auto f = grupoFtp(p))
        return *f;
    if (auto f = grupoMqtt(p))
        return *f;
    if (auto f = umbrales(p))
        return *f;
    if (auto f = servidoresHora(p))
        return *f;
    if (auto f = caracteresNoPermitidos(p))
        return *f;
    if (auto f = cadenaDemasiadoLarga(p))
        return *f;
    return {};
}
