#pragma once
// Pieces of text drawn from the fuzzer's bytes, and the few text rules the oracles need,
// written here on their own so that an oracle never borrows the code it judges.
#include "protocol/CodigoCaracteres.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

// A text of at most `maximo` device bytes, as the device's characters.
inline QString cadena(FuzzedDataProvider &d, size_t maximo)
{
    const std::string s = d.ConsumeRandomLengthString(maximo);
    return deBytesDispositivo(QByteArray(s.data(), qsizetype(s.size())));
}

// The text with no CR LF pair left in it (each pair becomes a lone CR).
inline QString sinFinDeLinea(QString s)
{
    while (s.contains(QLatin1String("\r\n")))
        s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    return s;
}

// Leading and trailing spaces (only spaces) removed.
inline QString sinEspaciosExtremos(const QString &s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

// ASCII letters under `mascara` change case (bit i of the mask for letter i, repeating).
inline QString cambiarMayusculas(QString s, unsigned mascara)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (!((mascara >> (i % 32)) & 1u))
            continue;
        if (c >= u'a' && c <= u'z')
            s[i] = QChar(char16_t(c - 32));
        else if (c >= u'A' && c <= u'Z')
            s[i] = QChar(char16_t(c + 32));
    }
    return s;
}

// ASCII letters in lower case, nothing else touched.
inline QString minusculasAscii(QString s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            s[i] = QChar(char16_t(c + 32));
    }
    return s;
}

// Stops the run with a line saying which property failed.
[[noreturn]] inline void fallo(const char *propiedad, const QString &detalle = {})
{
    std::fprintf(stderr, "FALLO: %s\n%s\n", propiedad, detalle.toUtf8().constData());
    std::abort();
}

// Faults whose mending is under way can be left aside with ZNT_FUZZ_OMITIR, a list of the
// names used below separated by commas; inputs showing them are then skipped by the oracle
// concerned, so that a run can look for anything else.
inline bool omitido(const char *nombre)
{
    static const QStringList lista = QString::fromLocal8Bit(qgetenv("ZNT_FUZZ_OMITIR")).split(QLatin1Char(','));
    return lista.contains(QLatin1String(nombre));
}
