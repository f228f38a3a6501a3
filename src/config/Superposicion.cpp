/*
 * Merges two configuration texts into one "key:value" text with CR LF line ends. It relies on the
 * reader keeping the first value of a repeated key.
 */
#include "config/Superposicion.h"

#include "config/SecretosConservados.h"
#include "protocol/General.h"

#include <QStringList>

QString superponerConfiguracion(const QString &base, const QString &encima)
{
    const Claves deBase = parsearClaves(base);
    const Claves deEncima = parsearClaves(encima);
    // The reader keeps the first value of a key: encima's lines go first.
    QStringList lineas;
    for (const QString &clave : deEncima.clavesEnOrden()) {
        const QString valor = deEncima.valor(clave);
        // A masked secret line is dropped so that the base's later line supplies the real value.
        // If the base lacks the key, the mask line stays.
        if (valor == mascaraSecreto && clavesSecretas().contains(clave, Qt::CaseInsensitive) && deBase.contiene(clave))
            continue;
        lineas.append(clave + QLatin1Char(':') + valor);
    }
    // Every base line is appended, even for keys encima already set; those come later, so the
    // reader ignores them.
    for (const QString &clave : deBase.clavesEnOrden())
        lineas.append(clave + QLatin1Char(':') + deBase.valor(clave));
    // Two texts with no keys give just "\r\n".
    return lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
