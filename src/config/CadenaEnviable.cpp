/*
 * Checks whether field values and a whole parameter string can reach the device inside one
 * SETPARAMS frame, and builds the reasons shown when they cannot. Field checks scan code points
 * for control characters first and Windows-1252 coverage second. String checks encode the whole
 * command with aBytesDispositivo and compare its byte size with maxCargaTrama. Messages for
 * secrets and for the whole string never quote a character.
 */
#include "config/CadenaEnviable.h"
#include "protocol/Comando.h"

#include "protocol/CodigoCaracteres.h"
#include "base/Idioma.h"
#include "protocol/Trama.h"

#include <QList>

#include <algorithm>

namespace {

// C0 and C1 controls and DEL.
bool esControl(char32_t c)
{
    // 0x7F is DEL and 0x80 to 0x9F the C1 block; anything from 0xA0 up passes here and is left to
    // the Windows-1252 check.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString codigo(char32_t c)
{
    // Hex, padded to at least four digits and upper-cased: 0x9 gives "U+0009", 0x1F600 gives
    // "U+1F600".
    return QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
}

qsizetype bytesComando(const QString &cadena)
{
    // Counts encoded bytes; when encoding fails it falls back to the command's UTF-16 length, so a
    // size can still be given.
    const auto bytes = aBytesDispositivo(comandoSetParams(cadena));
    return bytes ? bytes->size() : comandoSetParams(cadena).size();
}

} // namespace

bool contieneControl(const QString &valor)
{
    const QList<uint> puntos = valor.toUcs4();
    return std::any_of(puntos.begin(), puntos.end(), [](char32_t c) { return esControl(c); });
}

QString comandoSetParams(const QString &cadena)
{
    return comandoDispositivo(QStringLiteral("SETPARAMS,")) + cadena;
}

std::optional<QString> motivoValorNoEnviable(const QString &valor, bool secreto)
{
    const QList<uint> puntos = valor.toUcs4();
    for (const char32_t c : puntos) {
        if (esControl(c)) {
            if (secreto)
                return texto("El campo contiene un carácter de control, que no se puede enviar al dispositivo",
                             "The field contains a control character, which cannot be sent to the device");
            return texto("El campo contiene un carácter de control (%1), que no se puede enviar al dispositivo",
                         "The field contains a control character (%1), which cannot be sent to the device")
                .arg(codigo(c));
        }
    }
    // A separate second pass, so a control character anywhere is reported before an unsupported
    // character that stands earlier.
    for (const char32_t c : puntos) {
        if (cabeEnDispositivo(c))
            continue;
        const QString caracter = QString::fromUcs4(&c, 1);
        if (secreto)
            return texto("El campo contiene un carácter que el dispositivo no admite (solo Windows-1252)",
                         "The field contains a character the device cannot take (Windows-1252 only)");
        return texto("El campo contiene el carácter \"%1\" (%2), que el dispositivo no admite (solo Windows-1252)",
                     "The field contains the character \"%1\" (%2), which the device cannot take (Windows-1252 only)")
            .arg(caracter, codigo(c));
    }
    return std::nullopt;
}

std::optional<QString> motivoCadenaLarga(const QString &cadena)
{
    const qsizetype bytes = bytesComando(cadena);
    if (bytes <= maxCargaTrama)
        return std::nullopt;
    // The frame limit covers the whole command, but the message gives both figures without the
    // empty command's length: with a 10-character prefix, a 200-byte limit and a 195-byte string,
    // the command takes 205 and the text says 195 of at most 190.
    const qsizetype maximo = maxCargaTrama - comandoSetParams(QString()).size();
    return texto("La configuración no cabe en una trama: la cadena de parámetros ocupa %1 bytes y admite como máximo %2",
                 "The configuration does not fit in one frame: the parameter string takes %1 bytes and at most %2 are allowed")
        .arg(bytes - comandoSetParams(QString()).size())
        .arg(maximo);
}

std::optional<QString> motivoSinTrama(const QString &cadena)
{
    // Encoding is tested before length, so a string that is both too long and not encodable
    // reports only the encoding.
    if (!aBytesDispositivo(comandoSetParams(cadena)))
        return texto("La cadena de parámetros contiene un carácter que el dispositivo no admite (solo Windows-1252); no se ha enviado",
                     "The parameter string holds a character the device cannot take (Windows-1252 only); it was not sent");
    return motivoCadenaLarga(cadena);
}
