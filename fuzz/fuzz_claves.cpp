// A configuration text built from random "key:value" lines and lines without a colon:
// every key put in reads back the first value written under it, trimmed of spaces,
// whatever the case of its ASCII letters in the lookup; nothing else is found.
#include "Generador.h"
#include "protocol/General.h"

#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    Entrada d(datos, tam);
    QStringList lineas;
    QHash<QString, QString> esperado;  // by key in lower case
    QStringList orden;                 // keys as first written, trimmed
    const int n = d.enRango(0, 24);
    for (int i = 0; i < n; ++i) {
        if (d.enRango(0, 4) == 0) {
            lineas << sinFinDeLinea(cadena(d, 40).remove(QLatin1Char(':')));
            continue;
        }
        const QString relleno(d.enRango(0, 2), QLatin1Char(' '));
        const QString clave = sinFinDeLinea(cadena(d, 24).remove(QLatin1Char(':')));
        const QString valor = sinFinDeLinea(cadena(d, 60));
        lineas << relleno + clave + relleno + QLatin1Char(':') + valor;
        const QString k = sinEspaciosExtremos(clave);
        if (!esperado.contains(k.toLower())) {
            esperado.insert(k.toLower(), sinEspaciosExtremos(valor));
            orden << k;
        }
    }
    const bool finalConSalto = d.booleano();
    const QString sonda = cadena(d, 24);
    const unsigned mascara = d.entero<unsigned>();

    const QString texto = lineas.join(QLatin1String("\r\n")) + (finalConSalto ? QLatin1String("\r\n") : QLatin1String());
    const Claves claves = parsearClaves(texto);

    if (claves.cantidad() != esperado.size())
        fallo("number of keys", texto);
    if (claves.clavesEnOrden() != orden)
        fallo("keys in the order first written", texto);
    for (const QString &k : orden) {
        const QString v = esperado.value(k.toLower());
        if (!existeClave(claves, k) || claves.valor(k) != v)
            fallo("a key reads back its first value", k);
        const QString otra = cambiarMayusculas(k, mascara);
        if (!existeClave(claves, otra) || claves.valor(otra) != v)
            fallo("the case of ASCII letters does not matter", otra);
    }
    if (!esperado.contains(sonda.toLower()) && (existeClave(claves, sonda) || !claves.valor(sonda).isEmpty()))
        fallo("a key never written is not found", sonda);
    return 0;
}
