/*
 * Reads configuration texts from files, pipes or the standard input and turns their bytes into
 * text with uniform CR LF line ends. leerTextoConfiguracion gets the bytes from
 * leerBytesConfiguracion, which enforces the size limit. It then decodes them with
 * decodificarTextoConfiguracion, which tries UTF-8, falls back to deBytesDispositivo, and finishes
 * with unificarFinesDeLinea.
 */
#include "config/TextoConfiguracion.h"

#include "protocol/CodigoCaracteres.h"
#include "base/Idioma.h"

#include <QFile>
#include <QStringDecoder>

#include <cstdio>

QString decodificarTextoConfiguracion(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    // One invalid sequence sends the whole buffer to the fallback decoder, not just the bad part.
    if (utf8.hasError())
        texto = deBytesDispositivo(bytes);
    return unificarFinesDeLinea(texto);
}

QString unificarFinesDeLinea(QString texto)
{
    // The order matters, e.g. "a\r\nb\rc\n" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n".
    // Without this first step, CR LF would turn into two line ends.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return texto;
}

LecturaBytesConfiguracion leerBytesConfiguracion(const QString &ruta)
{
    QFile f(ruta);
    const bool abierto = ruta == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly) : f.open(QIODevice::ReadOnly);
    if (!abierto)
        return {std::nullopt, texto("No se puede leer %1: %2", "Cannot read %1: %2").arg(ruta, f.errorString())};
    const auto demasiadoGrande = [&ruta] {
        return LecturaBytesConfiguracion{
            std::nullopt,
            texto("%1 supera 1 MiB (1048576 bytes), el máximo de un texto de configuración; no se ha leído",
                  "%1 is larger than 1 MiB (1048576 bytes), the most a configuration text may hold; it was not read")
                .arg(ruta)};
    };
    // A file with a known size is refused before any byte is read.
    if (!f.isSequential() && f.size() > maxTextoConfiguracion)
        return demasiadoGrande();
    // A pipe or a growing file tells no size: read at most one byte past the limit.
    QByteArray bytes;
    char trozo[65536];
    while (bytes.size() <= maxTextoConfiguracion) {
        // Reading stops one byte past the limit, e.g. with 1048500 bytes held it asks for at most
        // 77 more, enough to detect a text that is too large.
        const qint64 leidos = f.read(trozo, qMin<qint64>(sizeof trozo, maxTextoConfiguracion + 1 - bytes.size()));
        if (leidos < 0)
            return {std::nullopt, texto("No se puede leer %1: %2", "Cannot read %1: %2").arg(ruta, f.errorString())};
        if (leidos == 0)
            break;
        bytes.append(trozo, leidos);
    }
    // Exactly maxTextoConfiguracion bytes are accepted; one more is refused.
    if (bytes.size() > maxTextoConfiguracion)
        return demasiadoGrande();
    return {bytes, QString()};
}

LecturaTextoConfiguracion leerTextoConfiguracion(const QString &ruta)
{
    const LecturaBytesConfiguracion lectura = leerBytesConfiguracion(ruta);
    if (!lectura.bytes)
        return {std::nullopt, lectura.error};
    return {decodificarTextoConfiguracion(*lectura.bytes), QString()};
}
