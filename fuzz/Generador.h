#pragma once
// Pieces of text drawn from the fuzzer's bytes, and the few text rules the oracles need,
// written here on their own so that an oracle never borrows the code it judges.
#include "protocol/CodigoCaracteres.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

// The fuzzer's bytes read as choices, front to back. Once they are used up every choice
// falls to its lowest value and every text is empty, so a short input is a small case.
// Written here, not taken from the fuzzer, so that the plain build (the checked-in corpora
// run as tests) reads a file exactly as the libFuzzer build does.
class Entrada
{
public:
    Entrada(const uint8_t *datos, size_t tam) : p(datos), resto(tam) {}

    // A whole number from minimo to maximo: as many bytes as the span needs, low byte first.
    template<typename T>
    T enRango(T minimo, T maximo)
    {
        static_assert(std::is_integral_v<T>);
        if (minimo >= maximo)
            return minimo;
        const uint64_t amplitud = uint64_t(maximo) - uint64_t(minimo);
        uint64_t v = 0;
        int bits = 0;
        while (bits < 64 && (amplitud >> bits) != 0) {
            v |= uint64_t(byte()) << bits;
            bits += 8;
        }
        if (amplitud != std::numeric_limits<uint64_t>::max())
            v %= amplitud + 1;
        return T(uint64_t(minimo) + v);
    }
    template<typename T>
    T entero()
    {
        return enRango<T>(std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    }
    bool booleano() { return byte() & 1u; }
    // Any double, not-a-number and the infinities included: eight bytes as they stand.
    double real()
    {
        uint64_t v = entero<uint64_t>();
        double d;
        std::memcpy(&d, &v, sizeof d);
        return d;
    }
    // Up to `maximo` bytes: a length, then that many bytes (fewer when the input ends).
    std::string bytes(size_t maximo)
    {
        const size_t n = std::min(enRango<size_t>(0, maximo), resto);
        std::string s(reinterpret_cast<const char *>(p), n);
        p += n;
        resto -= n;
        return s;
    }

private:
    uint8_t byte()
    {
        if (resto == 0)
            return 0;
        --resto;
        return *p++;
    }
    const uint8_t *p;
    size_t resto;
};

// A text of at most `maximo` device bytes, as the device's characters.
inline QString cadena(Entrada &d, size_t maximo)
{
    const std::string s = d.bytes(maximo);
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
