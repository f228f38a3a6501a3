#include "base/Parecido.h"

#include <algorithm>

namespace {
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

std::optional<QString> palabraPrevista(const QString &palabra, const QStringList &conocidas)
{
    const int tolerancia = std::min(3, int(palabra.size()) / 3);
    std::optional<QString> mejor;
    int menor = tolerancia + 1;
    for (const QString &conocida : conocidas) {
        const int d = distancia(palabra, conocida);
        if (d < menor) {
            menor = d;
            mejor = conocida;
        }
    }
    return mejor;
}
