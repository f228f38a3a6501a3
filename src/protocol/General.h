#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// Shared text and number routines used on device answers.

// Removes leading and trailing spaces (only spaces).
QString recortarEspacios(const QString &texto);

bool tieneElementos(const QStringList &lista);
int numElementos(const QStringList &lista);

// Keys of a "key:value" text, looked up without regard to letter case; the first value wins.
class Claves
{
public:
    void insertar(const QString &clave, const QString &valor);
    bool contiene(const QString &clave) const;
    QString valor(const QString &clave) const;
    int cantidad() const { return int(valores.size()); }
    QStringList clavesEnOrden() const { return orden; }

private:
    QHash<QString, QString> valores;  // by lower-case key
    QStringList orden;                 // keys as first written
};

// Splits at CR LF; each line with ":" gives key (before the first ":") and value, trimmed.
Claves parsearClaves(const QString &texto);
bool existeClave(const Claves &claves, const QString &clave);

// The ";"-separated elements between the first "[" and the first "]" of a text holding "OK".
QStringList extraerLista(const QString &texto);

// The first character of the user locale's decimal separator.
QString separadorDecimal();
// A number text made readable in the user's locale, with the given decimals when above 0.
QString formatearNumero(const QString &numero, int decimales);
// Every "," becomes "." (numbers always travel to the device with ".").
QString aPunto(const QString &texto);
// The leading number of a text, reading "," as "."; 0 when it does not start with a number.
double valorNumerico(const QString &texto);
