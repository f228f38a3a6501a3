/*
 * Finds which secret fields of the page hold the mask and fills them from a device page. The
 * secret rows are picked once from camposEnCadena and cached. Every function walks that list and
 * compares the field, reached through its member pointer, exactly with mascaraSecreto.
 */
#include "config/SecretosConservados.h"

#include "config/CamposPagina.h"
#include "config/PaginaConfiguracion.h"

#include <QList>

namespace {

// The secret rows of the page's table, in the order of the parameter string.
const QList<const CampoPagina *> &secretos()
{
    // The static is built once on first use, and every later call gets the same list.
    static const QList<const CampoPagina *> lista = [] {
        QList<const CampoPagina *> l;
        for (const CampoPagina *c : camposEnCadena())
            if (c->secreto)
                l.append(c);
        return l;
    }();
    return lista;
}

} // namespace

QStringList clavesSecretas()
{
    QStringList claves;
    for (const CampoPagina *s : secretos())
        claves.append(QLatin1String(s->clave));
    return claves;
}

QStringList secretosConservados(const PaginaConfiguracion &pagina)
{
    QStringList claves;
    for (const CampoPagina *s : secretos())
        if (pagina.*s->texto == mascaraSecreto)
            claves.append(QLatin1String(s->clave));
    return claves;
}

void conservarSecretos(PaginaConfiguracion &pagina, const PaginaConfiguracion &dispositivo)
{
    for (const CampoPagina *s : secretos())
        if (pagina.*s->texto == mascaraSecreto)
            pagina.*s->texto = dispositivo.*s->texto;
}
