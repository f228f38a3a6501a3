#include "protocol/CodigoCaracteres.h"
#include "base/Idioma.h"

#include <array>

namespace {
// Windows-1252's bytes 0x80 to 0x9F; the five it leaves undefined stand for the control
// character of the same number, as the device's own conversion reads them. Every other byte
// is the character of the same number.
constexpr std::array<char16_t, 32> alto = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// The byte of one UTF-16 unit, or -1 when Windows-1252 has none (a surrogate never has one).
int byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < alto.size(); ++i)
        if (alto[i] == c)
            return int(0x80 + i);
    return -1;
}
} // namespace

bool cabeEnDispositivo(char32_t caracter)
{
    return caracter <= 0xFFFF && byteDe(char16_t(caracter)) >= 0;
}

std::optional<QByteArray> aBytesDispositivo(const QString &cadena, QString *error)
{
    QByteArray bytes(cadena.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < cadena.size(); ++i) {
        const int b = byteDe(cadena.at(i).unicode());
        if (b >= 0) {
            bytes[i] = char(b);
            continue;
        }
        if (error) {
            // Named whole: a pair of surrogates is one character.
            const bool par = cadena.at(i).isHighSurrogate() && i + 1 < cadena.size() && cadena.at(i + 1).isLowSurrogate();
            const QString malo = cadena.mid(i, par ? 2 : 1);
            *error = texto("El texto contiene un carácter que el dispositivo no admite: \"%1\" (U+%2)",
                           "The text holds a character the device cannot take: \"%1\" (U+%2)")
                         .arg(malo)
                         .arg(par ? malo.toUcs4().value(0) : uint(malo.at(0).unicode()), 4, 16, QChar('0'));
        }
        return std::nullopt;
    }
    return bytes;
}

QString deBytesDispositivo(const QByteArray &bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 b = quint8(bytes.at(i));
        texto[i] = QChar(b >= 0x80 && b < 0xA0 ? alto[b - 0x80] : char16_t(b));
    }
    return texto;
}
