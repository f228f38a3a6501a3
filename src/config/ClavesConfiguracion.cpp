#include "config/ClavesConfiguracion.h"
#include "base/Parecido.h"

#include "protocol/General.h"

#include <algorithm>

namespace {

// In the order a reading handles them, the gain-curve points next, the keys never read last.
QStringList todasLasClaves()
{
    QStringList leidas, noLeidas;
    for (const CampoPagina &c : camposPagina()) {
        if (c.forma == Forma::Curva)
            continue;
        (c.leida ? leidas : noLeidas).append(QLatin1String(c.clave));
    }
    for (int i = 0; i < puntosCurva; ++i)
        leidas.append(claveCurva(i));
    return leidas + noLeidas;
}

const QStringList &clavesConocidas()
{
    static const QStringList claves = todasLasClaves();
    return claves;
}

// A key every device's reading puts on the page. The radar's gain curve and its offset come
// only from a logger whose sensor has one (the points have no row of their own).
bool claveDeTodaLectura(const QString &clave)
{
    const CampoPagina *campo = campoDeClave(clave);
    return campo && campo->leida && campo->forma != Forma::Curva && campo->forma != Forma::OffsetCurva;
}

} // namespace

bool claveDePagina(const QString &clave)
{
    return clavesConocidas().contains(clave, Qt::CaseInsensitive);
}

std::optional<QString> clavePrevista(const QString &clave)
{
    return palabraPrevista(clave, clavesConocidas());
}

QStringList clavesAusentes(const QString &texto)
{
    const Claves claves = parsearClaves(texto);
    QStringList ausentes;
    for (const QString &clave : clavesConocidas())
        if (claveDeTodaLectura(clave) && !existeClave(claves, clave))
            ausentes.append(clave);
    return ausentes;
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
    const CampoPagina *c = campoDeControl(control);
    if (!c)
        return {};
    return c->forma == Forma::Curva ? claveCurva(0) : QString::fromLatin1(c->clave);
}
