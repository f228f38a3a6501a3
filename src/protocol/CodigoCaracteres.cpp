#include "protocol/CodigoCaracteres.h"
#include "base/Idioma.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

std::optional<QByteArray> aBytesDispositivo(const QString &cadena, QString *error)
{
    QStringEncoder codificador("windows-1252");
    QByteArray bytes = codificador.encode(cadena);
    if (!codificador.hasError())
        return bytes;
    if (error) {
        // Find the first character that cannot be represented, to name it.
        QString malo;
        for (qsizetype i = 0; i < cadena.size(); ++i) {
            const qsizetype largo = cadena.at(i).isHighSurrogate() && i + 1 < cadena.size() ? 2 : 1;
            const QString caracter = cadena.mid(i, largo);
            QStringEncoder uno("windows-1252");
            const QByteArray prueba = uno.encode(caracter);
            Q_UNUSED(prueba);
            if (uno.hasError()) {
                malo = caracter;
                break;
            }
            i += largo - 1;
        }
        *error = texto("El texto contiene un carácter que el dispositivo no admite: \"%1\" (U+%2)",
                       "The text holds a character the device cannot take: \"%1\" (U+%2)")
                     .arg(malo)
                     .arg(malo.isEmpty() ? 0 : malo.toUcs4().value(0), 4, 16, QChar('0'));
    }
    return std::nullopt;
}

QString deBytesDispositivo(const QByteArray &bytes)
{
    QStringDecoder decodificador("windows-1252");
    return decodificador.decode(bytes);
}
