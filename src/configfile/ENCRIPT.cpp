#include "configfile/ENCRIPT.h"
#include "base/Idioma.h"
#include "protocol/CodigoCaracteres.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

namespace {
// Digest bytes that make the RC4 key; the rest of its sixteen bytes are zero.
constexpr int bytesClave = 5;
constexpr int largoClaveSesion = 16;
} // namespace

QString textoFalloCifrado(FalloCifrado fallo)
{
    switch (fallo) {
    case FalloCifrado::Ninguno:
        return QString();
    case FalloCifrado::ClaveFueraDeCodigo:
        return texto("La clave de cifrado contiene caracteres que no se pueden representar en Windows-1252.",
                     "The cipher key holds characters that Windows-1252 cannot represent.");
    case FalloCifrado::TextoFueraDeCodigo:
        return texto("El texto a cifrar contiene caracteres que no se pueden representar en Windows-1252.",
                     "The text to encipher holds characters that Windows-1252 cannot represent.");
    }
    return QString();
}

void ENCRIPT::setKey(const QString &key)
{
    if (key != clave)
        clave = key;
}

std::optional<QByteArray> ENCRIPT::claveSesion(const QString &key)
{
    const auto bytes = aBytesDispositivo(key);
    if (!bytes)
        return std::nullopt;
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, size_t(bytes->size()), reinterpret_cast<const uint8_t *>(bytes->constData()));
    uint8_t resumen[MD5_DIGEST_SIZE];
    md5_digest(&md5, sizeof resumen, resumen);
    QByteArray sesion(largoClaveSesion, '\0');
    std::copy(resumen, resumen + bytesClave, sesion.begin());
    return sesion;
}

QByteArray ENCRIPT::rc4(const QByteArray &claveRc4, const QByteArray &datos)
{
    Q_ASSERT(claveRc4.size() >= ARCFOUR_MIN_KEY_SIZE && claveRc4.size() <= ARCFOUR_MAX_KEY_SIZE);
    arcfour_ctx ctx;
    arcfour_set_key(&ctx, size_t(claveRc4.size()), reinterpret_cast<const uint8_t *>(claveRc4.constData()));
    QByteArray salida(datos.size(), '\0');
    if (!datos.isEmpty())
        arcfour_crypt(&ctx, size_t(datos.size()), reinterpret_cast<uint8_t *>(salida.data()),
                      reinterpret_cast<const uint8_t *>(datos.constData()));
    return salida;
}

Cifrado<QByteArray> ENCRIPT::aplicar(const QByteArray &bytes, const QString &Password)
{
    if (!Password.isEmpty())
        setKey(Password);
    const auto sesion = claveSesion(clave);
    if (!sesion)
        return {std::nullopt, FalloCifrado::ClaveFueraDeCodigo};
    return {rc4(*sesion, bytes), FalloCifrado::Ninguno};
}

Cifrado<QString> ENCRIPT::aplicarTexto(const QString &Text, const QString &Password)
{
    if (!Password.isEmpty())
        setKey(Password);
    const auto bytes = aBytesDispositivo(Text);
    if (!bytes)
        return {std::nullopt, FalloCifrado::TextoFueraDeCodigo};
    const Cifrado<QByteArray> r = aplicar(*bytes, QString());
    if (!r)
        return {std::nullopt, r.fallo};
    return {deBytesDispositivo(*r.valor), FalloCifrado::Ninguno};
}

Cifrado<QString> ENCRIPT::EncryptString(const QString &Text, const QString &Password)
{
    return aplicarTexto(Text, Password);
}

Cifrado<QString> ENCRIPT::DecryptString(const QString &Text, const QString &Password)
{
    return aplicarTexto(Text, Password);
}

Cifrado<QByteArray> ENCRIPT::EncryptByte(const QByteArray &bytes, const QString &Password)
{
    return aplicar(bytes, Password);
}

Cifrado<QByteArray> ENCRIPT::DecryptByte(const QByteArray &bytes, const QString &Password)
{
    return aplicar(bytes, Password);
}
