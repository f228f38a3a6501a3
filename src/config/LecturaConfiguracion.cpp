/*
 * Reads a configuration text into the page. The text is parsed into keys and the keys the page
 * reads are counted; only when at least one is present is every read row of the page table
 * applied, in table order, by the handler its form names. The handlers for voltage, send mode,
 * alarm mode and sensor type can fail, which stops the loop with the earlier rows already applied.
 * cargandoConfiguracion is raised for the whole loop and restored on every way out.
 */
#include "config/LecturaConfiguracion.h"

#include "config/BaseTiempos.h"
#include "config/CamposPagina.h"
#include "config/ModoEnvio.h"
#include "config/PaginaConfiguracion.h"
#include "config/Voltaje.h"
#include "protocol/General.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"

#include <QScopeGuard>
#include <QStringList>

namespace {

bool leerVoltaje(const Claves &c, const QString &clave, Combo &combo)
{
    // An absent key leaves the combo as it was and lets the reading go on.
    if (!c.contiene(clave))
        return true;
    const std::optional<QString> voltios = voltiosDeConfiguracion(c.valor(clave));
    // A value that gives no voltage stops the reading.
    if (!voltios)
        return false;
    combo.ponerTexto(*voltios);
    return true;
}

bool leerModoEnvio(const Claves &c, const QString &clave, PaginaConfiguracion &p)
{
    if (!c.contiene(clave))
        return true;
    // Unknown values map to entry 0, so the selection fails only when the list has no entry at the
    // mapped index.
    if (!p.CSENSORMODOENVIO.seleccionar(entradaModoEnvio(c.valor(clave))))
        return false;
    // Runs only after a successful selection, so the FTP rows follow the entry just read.
    setPantallaModoFtpHTTP(p);
    return true;
}

bool leerModoAlarma(const Claves &c, const QString &clave, PaginaConfiguracion &p)
{
    // An absent key selects entry 0 ("off").
    const int entrada = existeClave(c, clave) ? entradaModoAlarma(c.valor(clave)) : 0;
    if (!p.CSENSORUMBRAL.seleccionar(entrada))
        return false;
    CSENSORUMBRAL_Click(p);
    return true;
}

// The type read picks the first entry carrying its code; an unknown code keeps the selection.
bool leerTipoSensor(const Claves &c, const QString &clave, PaginaConfiguracion &p)
{
    const int entrada = existeClave(c, clave) ? p.CTIPO.buscarDato(codigoTipoSensor(c.valor(clave))) : 0;
    if (entrada < 0)
        return true;
    // Fails only when the list has no entry at that index, for example an empty list when the key
    // is absent.
    if (!p.CTIPO.seleccionar(entrada))
        return false;
    CTIPO_Click(p);
    return true;
}

// Points 0..8 as the device wrote them, each in its own place: an empty or absent point
// leaves its place empty ("1.1;;3.3"), and nothing follows the last point present.
QString leerCurva(const Claves &c)
{
    QStringList puntos;
    for (int i = 0; i < puntosCurva; ++i)
        puntos.append(c.valor(claveCurva(i)));
    // Trailing empty points are dropped: "1.1", "" and "3.3" followed by six empty points give
    // "1.1;;3.3".
    while (!puntos.isEmpty() && puntos.constLast().isEmpty())
        puntos.removeLast();
    return puntos.join(QLatin1Char(';'));
}

// Puts one key on the page; false when the reading has to stop there.
bool leer(const Claves &c, const CampoPagina &campo, PaginaConfiguracion &p)
{
    const QString clave = QLatin1String(campo.clave);
    const bool esta = c.contiene(clave);
    switch (campo.forma) {
    case Forma::Texto:
        if (esta)
            p.*campo.texto = c.valor(clave);
        return true;
    case Forma::Numero:
        if (esta)
            p.*campo.texto = formatearNumero(c.valor(clave), -1);
        return true;
    case Forma::Lista:
        if (esta)
            (p.*campo.combo).ponerTexto(c.valor(clave));
        return true;
    case Forma::Horario:
        // Unlike the other text forms, an absent schedule key empties the field.
        p.*campo.texto = existeClave(c, clave) ? c.valor(clave) : QString();
        return true;
    case Forma::Tecnologia:
        if (esta)
            (p.*campo.combo).ponerTexto(c.valor(clave).toUpper());
        return true;
    case Forma::Opcion:
        // A choice between two option buttons: [0] when the value is exactly the first.
        if (esta) {
            const bool esPrimero = c.valor(clave) == QLatin1String(campo.valores[0]);
            p.*campo.opcion = {esPrimero, !esPrimero};
        }
        return true;
    case Forma::Interruptor:
        if (esta)
            p.*campo.marca = c.valor(clave) == QLatin1String(campo.valores[0]);
        return true;
    case Forma::Identificador:
        if (esta)
            p.*campo.texto = c.valor(clave).remove(QLatin1String(campo.valores[0]));
        return true;
    case Forma::Voltaje:
        return leerVoltaje(c, clave, p.*campo.combo);
    case Forma::ModoEnvio:
        return leerModoEnvio(c, clave, p);
    case Forma::BaseTiempos:
        if (esta)
            setBaseTiempos(p, c.valor(clave) == QLatin1String(campo.valores[0]));
        return true;
    case Forma::ModoAlarma:
        return leerModoAlarma(c, clave, p);
    case Forma::TipoSensor:
        return leerTipoSensor(c, clave, p);
    case Forma::FactorAdc:
        return true;
    case Forma::Curva:
        // The curve row reads its point keys, not its own key.
        p.*campo.texto = leerCurva(c);
        return true;
    case Forma::OffsetCurva:
        p.*campo.texto = c.valor(clave);
        return true;
    }
    return true;
}

int clavesReconocidas(const Claves &c)
{
    int n = 0;
    for (const CampoPagina &campo : camposPagina()) {
        if (!campo.leida)
            continue;
        // The curve counts each of its point keys that is present, up to puntosCurva of them.
        if (campo.forma == Forma::Curva) {
            for (int i = 0; i < puntosCurva; ++i)
                n += c.contiene(claveCurva(i)) ? 1 : 0;
        } else {
            n += c.contiene(QLatin1String(campo.clave)) ? 1 : 0;
        }
    }
    return n;
}

} // namespace

ResultadoLectura actualizarConfiguracion(const QString &config, PaginaConfiguracion &p)
{
    const Claves c = parsearClaves(config);
    ResultadoLectura r{clavesReconocidas(c), false};
    // With no recognised keys the page is left as it was, and completa stays false.
    if (r.clavesReconocidas == 0)
        return r;

    const bool cargando = p.cargandoConfiguracion;
    p.cargandoConfiguracion = true;
    // Restoring the saved value rather than false keeps the flag raised when a caller was already
    // loading.
    const auto restaurar = qScopeGuard([&] { p.cargandoConfiguracion = cargando; });

    for (const CampoPagina &campo : camposPagina())
        if (campo.leida && !leer(c, campo, p))
            return r;
    r.completa = true;
    return r;
}
