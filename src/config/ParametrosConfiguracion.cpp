/*
 * Builds the parameter string written to the device from the page. entradasParametros walks the
 * rows of camposEnCadena in order, and escribir turns each row into zero, one or two key/value
 * entries according to its Forma. It reads the page through the row's member pointers.
 * generarParametrosConfig then wraps the entries as "{key:value\r\n...}", and rompeParametros
 * tells whether a value would break that framing.
 */
#include "config/ParametrosConfiguracion.h"

#include "config/BaseTiempos.h"
#include "config/CamposPagina.h"
#include "config/ModoEnvio.h"
#include "config/PaginaConfiguracion.h"
#include "config/Voltaje.h"
#include "protocol/General.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"

namespace {

// Collects entries in the order they are added; a repeated key is kept twice.
class Parametros
{
public:
    void poner(const QString &clave, const QString &valor) { entradas.append({clave, valor}); }

    QList<EntradaParametro> entradas;
};

// The entries of one row, in its place.
void escribir(Parametros &e, const CampoPagina &c, const PaginaConfiguracion &p)
{
    const QLatin1String clave(c.clave);
    switch (c.forma) {
    case Forma::Texto:
    case Forma::Horario:
        e.poner(clave, p.*c.texto);
        break;
    case Forma::Numero:
        // Numeric text goes through aPunto before it is written.
        e.poner(clave, aPunto(p.*c.texto));
        break;
    case Forma::Lista:
        e.poner(clave, (p.*c.combo).texto);
        break;
    case Forma::Tecnologia:
        // The technology is written in lower case, e.g. "AUTO" becomes "auto".
        e.poner(clave, (p.*c.combo).texto.toLower());
        break;
    case Forma::Opcion:
        // If the pair's first element is set, valores[0] is written; otherwise valores[1] is,
        // including when both are false.
        e.poner(clave, QLatin1String((p.*c.opcion)[0] ? c.valores[0] : c.valores[1]));
        break;
    case Forma::Interruptor:
        e.poner(clave, QLatin1String(p.*c.marca ? c.valores[0] : c.valores[1]));
        break;
    case Forma::Identificador:
        // The text is written after the fixed prefix valores[0].
        e.poner(clave, QLatin1String(c.valores[0]) + p.*c.texto);
        break;
    case Forma::Voltaje:
        e.poner(clave, milivoltiosParaConfiguracion((p.*c.combo).texto));
        break;
    case Forma::FactorAdc:
        // The generic sensor names its type here as well as in the type's own place.
        if (p.CTIPO.datoSeleccionado() == tipoGenerico) {
            e.poner(QLatin1String(campoDeForma(Forma::TipoSensor).clave), valorTipoSensor(tipoGenerico));
            e.poner(clave, QLatin1String(c.valores[0]));
        }
        break;
    case Forma::ModoEnvio:
        // An empty mode value leaves the key out of the string.
        if (const QString modo = valorModoEnvio((p.*c.combo).indice); !modo.isEmpty())
            e.poner(clave, modo);
        break;
    case Forma::BaseTiempos:
        e.poner(clave, QLatin1String(baseTiemposEnMinutos(p) ? c.valores[0] : c.valores[1]));
        break;
    case Forma::ModoAlarma:
        e.poner(clave, valorModoAlarma((p.*c.combo).indice));
        break;
    case Forma::TipoSensor:
        if (const QString tipo = valorTipoSensor((p.*c.combo).datoSeleccionado()); !tipo.isEmpty())
            e.poner(clave, tipo);
        break;
    case Forma::Curva:
        // Each point keeps its place in the curve; an empty place writes nothing.
        if (!(p.*c.texto).isEmpty()) {
            const QStringList puntos = (p.*c.texto).split(QLatin1Char(';'));
            // Each point keeps its index, e.g. "1;;3" writes claveCurva(0) and claveCurva(2); the
            // empty middle point writes nothing and does not shift the later keys.
            for (qsizetype i = 0; i < puntos.size(); ++i) {
                if (!puntos.at(i).trimmed().isEmpty())
                    e.poner(claveCurva(int(i)), aPunto(puntos.at(i)));
            }
        }
        break;
    case Forma::OffsetCurva:
        if (!(p.*c.texto).isEmpty())
            e.poner(clave, aPunto(p.*c.texto));
        break;
    }
}

} // namespace

QList<EntradaParametro> entradasParametros(const PaginaConfiguracion &p)
{
    Parametros e;
    for (const CampoPagina *c : camposEnCadena())
        escribir(e, *c, p);
    return e.entradas;
}

QString generarParametrosConfig(const PaginaConfiguracion &p)
{
    const QList<EntradaParametro> entradas = entradasParametros(p);
    // The count is 2 for the braces, plus key, colon, value and separator for each entry.
    // Reserving that length lets the appends below run without reallocating.
    qsizetype largo = 2;
    for (const EntradaParametro &entrada : entradas)
        largo += entrada.clave.size() + 1 + entrada.valor.size() + separadorParametros.size();
    QString texto;
    texto.reserve(largo);
    texto += QLatin1Char('{');
    for (const EntradaParametro &entrada : entradas) {
        texto += entrada.clave;
        texto += QLatin1Char(':');
        texto += entrada.valor;
        texto += separadorParametros;
    }
    texto += QLatin1Char('}');
    return texto;
}

bool rompeParametros(const QString &valor)
{
    return valor.contains(QLatin1Char('{')) || valor.contains(QLatin1Char('}')) || valor.contains(separadorParametros);
}
