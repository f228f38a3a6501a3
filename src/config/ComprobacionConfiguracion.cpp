#include "config/ComprobacionConfiguracion.h"

#include "config/CadenaEnviable.h"
#include "config/CamposPagina.h"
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

// Whether a row's check fails on the page. The sending groups are skipped as a whole when
// their send mode is not in use.
bool incumple(const CampoPagina &c, const PaginaConfiguracion &p)
{
    switch (c.regla) {
    case Regla::Ninguna: return false;
    case Regla::NoVacio: return enBlanco(p.*c.texto);
    case Regla::NoVacioFtp: return envioFtp(p) && enBlanco(p.*c.texto);
    case Regla::MqttHabilitado: return envioMqtt(p) && !(p.*c.marca);
    case Regla::NoVacioMqtt: return envioMqtt(p) && enBlanco(p.*c.texto);
    case Regla::Numerico: return !esNumerico(p.*c.texto);
    }
    return false;
}

// The field checks, in the order of the parameter string; the first failure stops them.
Fallo reglas(const PaginaConfiguracion &p)
{
    for (const CampoPagina *c : camposEnCadena()) {
        if (!incumple(*c, p))
            continue;
        const IconoMensaje icono = c->regla == Regla::Numerico ? IconoMensaje::Ninguno : IconoMensaje::Informacion;
        return fallo(QLatin1String(c->control), icono, c->mensaje());
    }
    return std::nullopt;
}

struct Campo
{
    const char *nombre;
    const QString *valor;
    bool secreto = false;
};

// Every value the parameter string carries as typed, in its order, with the control that shows it.
QList<Campo> camposParametros(const PaginaConfiguracion &p)
{
    QList<Campo> campos;
    for (const CampoPagina *c : camposEnCadena())
        if (const QString *valor = textoTecleado(*c, p))
            campos.append({c->control, valor, c->secreto});
    return campos;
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
    if (auto f = reglas(p))
        return *f;
    if (auto f = caracteresNoPermitidos(p))
        return *f;
    if (auto f = cadenaDemasiadoLarga(p))
        return *f;
    return {};
}
