#include "config/ClavesConfiguracion.h"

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
    const CampoPagina *c = campoDeControl(control);
    if (!c)
        return {};
    return c->forma == Forma::Curva ? claveCurva(0) : QString::fromLatin1(c->clave);
}
