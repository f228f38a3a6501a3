/*
 * Helpers for reading device answers: key:value parsing into Claves, extraction of a bracketed
 * list, and conversion of number text between the device's form and the user's locale. Claves
 * keeps a case-insensitive map and, beside it, the keys in first-seen order with their original
 * case. formatearNumero rounds on the written decimal digits through redondearDecimal, and goes
 * through a double only for forms that digit pattern rejects, such as an exponent.
 */
#include "protocol/General.h"

#include <QLocale>
#include <QRegularExpression>

bool tieneElementos(const QStringList &lista)
{
    return !lista.isEmpty();
}

int numElementos(const QStringList &lista)
{
    return int(lista.size());
}

void Claves::insertar(const QString &clave, const QString &valor)
{
    const QString k = clave.toLower();
    // A key repeated in any case is ignored: "Tz:1" then "TZ:2" keeps 1 and lists only "Tz".
    if (valores.contains(k))
        return;
    valores.insert(k, valor);
    orden.append(clave);
}

bool Claves::contiene(const QString &clave) const
{
    return valores.contains(clave.toLower());
}

QString Claves::valor(const QString &clave) const
{
    return valores.value(clave.toLower());
}

QString recortarEspacios(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

Claves parsearClaves(const QString &texto)
{
    Claves claves;
    // Lines split only at CR LF; a lone LF stays inside a line and its value.
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    for (const QString &linea : lineas) {
        const qsizetype dosPuntos = linea.indexOf(QLatin1Char(':'));
        if (dosPuntos < 0)
            continue;
        // Only the first colon splits, so "Hora: 12:30" gives the key "Hora" and the value
        // "12:30".
        claves.insertar(recortarEspacios(linea.left(dosPuntos)), recortarEspacios(linea.mid(dosPuntos + 1)));
    }
    return claves;
}

bool existeClave(const Claves &claves, const QString &clave)
{
    return claves.contiene(clave);
}

QStringList extraerLista(const QString &texto)
{
    if (!texto.contains(QStringLiteral("OK")))
        return {};
    const qsizetype abre = texto.indexOf(QLatin1Char('['));
    const qsizetype cierra = texto.indexOf(QLatin1Char(']'));
    // A missing bracket, a "]" before the first "[", or empty brackets give an empty list;
    // "[a;;b]" gives three elements, the middle one empty.
    if (abre < 0 || cierra < 0 || cierra <= abre + 1)
        return {};
    return texto.mid(abre + 1, cierra - abre - 1).split(QLatin1Char(';'));
}

QString separadorDecimal()
{
    return QLocale().decimalPoint().left(1);
}

namespace {
// A plain decimal text (sign, digits, "." or "," and digits) rounded on its own digits to the
// given decimals, half away from zero, with sep as separator. Empty when not of that form.
QString redondearDecimal(const QString &numero, int decimales, const QString &sep)
{
    static const QRegularExpression forma(QStringLiteral("^([+-]?)([0-9]*)(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch m = forma.match(numero);
    // A lone sign or separator with no digit on either side, such as "-" or ".", is not a number.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return {};
    // The fraction is padded to one digit past decimales so the rounding digit always exists:
    // "2.3" to 2 decimals gives fraction "230".
    const QString fraccion = m.captured(3).leftJustified(decimales + 1, QLatin1Char('0'));
    QString cifras = m.captured(2) + fraccion.left(decimales);
    // Adds one to the last kept digit and carries through nines: "9.996" to 2 decimals gives
    // cifras "999", then "1000", so entero is "10" and the result "10.00".
    if (fraccion.at(decimales) >= QLatin1Char('5')) {
        qsizetype i = cifras.size() - 1;
        for (; i >= 0 && cifras.at(i) == QLatin1Char('9'); --i)
            cifras[i] = QLatin1Char('0');
        if (i >= 0)
            cifras[i] = QChar(cifras.at(i).unicode() + 1);
        else
            cifras.prepend(QLatin1Char('1'));
    }
    QString entero = cifras.left(cifras.size() - decimales);
    // Leading zeros are dropped but one is kept; ".5" to 1 decimal leaves entero empty, and the
    // next step makes it "0".
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    if (entero.isEmpty())
        entero = QStringLiteral("0");
    // A result of all zeros drops the sign: "-0.004" to 2 decimals gives "0.00", not "-0.00".
    const bool cero = !cifras.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const QString signo = m.captured(1) == QLatin1String("-") && !cero ? QStringLiteral("-") : QString();
    return signo + entero + sep + cifras.right(decimales);
}
} // namespace

QString formatearNumero(const QString &numero, int decimales)
{
    const QString sep = separadorDecimal();
    QString s = numero;
    // The device text may use either mark; it is switched to the locale's one, so both the
    // rounding and QLocale below see that mark.
    if (sep == QLatin1String(","))
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (sep == QLatin1String("."))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    // With no decimals asked, only the separator changes.
    if (decimales <= 0)
        return s;
    // The device's digits are rounded as written, not as the nearest binary double.
    const QString redondeado = redondearDecimal(s.trimmed(), decimales, sep);
    if (!redondeado.isEmpty())
        return redondeado;
    // Other forms the locale reads (an exponent), through their shortest exact digits.
    bool ok = false;
    const double valor = QLocale().toDouble(s.trimmed(), &ok);
    if (!ok)
        return s;
    // The shortest digits that give the same double, in plain 'f' form: "1e-3" becomes "0.001",
    // which redondearDecimal can then round.
    const QString digitos = QLocale::c().toString(valor, 'f', QLocale::FloatingPointShortest);
    const QString desdeValor = redondearDecimal(digitos, decimales, sep);
    return desdeValor.isEmpty() ? s : desdeValor;
}

QString aPunto(const QString &texto)
{
    QString s = texto;
    return s.replace(QLatin1Char(','), QLatin1Char('.'));
}

double valorNumerico(const QString &texto)
{
    const QString s = aPunto(texto);
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype inicio = i;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype cifras = 0;
    // Only ASCII digits count, though isDigit would also accept the digits of other scripts.
    while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        ++i;
        ++cifras;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            ++i;
            ++cifras;
        }
    }
    // No digit at all, as in "-." or "abc", gives 0.
    if (cifras == 0)
        return 0.0;
    qsizetype fin = i;
    // An exponent is taken only when a digit follows it: "2e" reads as 2 and "2e3" as 2000.
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && s.at(j).isDigit() && s.at(j).unicode() < 128) {
            while (j < n && s.at(j).isDigit() && s.at(j).unicode() < 128)
                ++j;
            fin = j;
        }
    }
    bool ok = false;
    // Only the span found is parsed, so trailing text such as "12.5 V" gives 12.5.
    const double v = s.mid(inicio, fin - inicio).toDouble(&ok);
    return ok ? v : 0.0;
}
