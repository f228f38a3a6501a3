// List answers. A text built from a prefix, a bracketed list and a suffix gives back the
// elements put in exactly when it holds "OK" and the brackets are not empty; any text gives
// elements that, joined with ";", are the span between its first "[" and its first "]".
// Numbers written out and followed by other text read back as the same value.
#include "Generador.h"
#include "protocol/General.h"

#include <QLocale>
#include <cmath>

namespace {

QString sin(QString s, const char *caracteres)
{
    for (const char *c = caracteres; *c; ++c)
        s.remove(QLatin1Char(*c));
    return s;
}

void listaConstruida(Entrada &d)
{
    QString prefijo = sin(cadena(d, 30), "[]");
    if (d.booleano())
        prefijo.insert(d.enRango<qsizetype>(0, prefijo.size()), QLatin1String("OK"));
    QStringList elementos;
    const int n = d.enRango(0, 8);
    for (int i = 0; i < n; ++i)
        elementos << sin(cadena(d, 20), "[];");
    const QString sufijo = cadena(d, 30);
    const QString texto = prefijo + QLatin1Char('[') + elementos.join(QLatin1Char(';')) + QLatin1Char(']') + sufijo;

    const bool conLista = texto.contains(QLatin1String("OK")) && !elementos.join(QLatin1Char(';')).isEmpty();
    const QStringList lista = extraerLista(texto);
    if (lista != (conLista ? elementos : QStringList()))
        fallo("the elements put in come back", texto);
}

void listaCualquiera(Entrada &d)
{
    const QString texto = cadena(d, 200);
    const QStringList lista = extraerLista(texto);
    if (lista.isEmpty())
        return;
    if (!texto.contains(QLatin1String("OK")))
        fallo("a list only from a text holding OK", texto);
    const qsizetype abre = texto.indexOf(QLatin1Char('['));
    const QString unidos = lista.join(QLatin1Char(';'));
    if (abre < 0 || unidos.isEmpty() || texto.mid(abre + 1, unidos.size()) != unidos
        || texto.indexOf(QLatin1Char(']')) != abre + 1 + unidos.size())
        fallo("the elements are the span between the first [ and the first ]", texto);
    for (const QString &e : lista) {
        formatearNumero(e, 2);
        if (valorNumerico(e) != valorNumerico(e + QLatin1String("x")))
            fallo("text after a number does not change it", e);
    }
}

void numeroEscrito(Entrada &d)
{
    const double v = d.real();
    if (!std::isfinite(v) || (v != 0.0 && std::fabs(v) < 1e-300))
        return;
    QString escrito = QString::number(v, 'g', 17);
    if (d.booleano())
        escrito.replace(QLatin1Char('.'), QLatin1Char(','));
    const QString espacios(d.enRango(0, 2), QLatin1Char(' '));
    const QString resto = sin(cadena(d, 10), "0123456789.,eE");
    const double leido = valorNumerico(espacios + escrito + resto);
    if (leido != v)
        fallo("a number written out reads back", espacios + escrito + resto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    Entrada d(datos, tam);
    if (d.booleano())
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    else
        QLocale::setDefault(QLocale::c());
    switch (d.enRango(0, 2)) {
    case 0:
        listaConstruida(d);
        break;
    case 1:
        listaCualquiera(d);
        break;
    default:
        numeroEscrito(d);
        break;
    }
    return 0;
}
