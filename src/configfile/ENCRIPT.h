#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Why a text could not be enciphered or deciphered.
enum class FalloCifrado {
    Ninguno,
    ClaveFueraDeCodigo,  // the key text holds a character Windows-1252 cannot hold
    TextoFueraDeCodigo,  // so does the text
};

// The text of a failure in the chosen language; empty for Ninguno.
QString textoFalloCifrado(FalloCifrado fallo);

template <typename T>
struct Cifrado
{
    std::optional<T> valor;  // none when it failed
    FalloCifrado fallo = FalloCifrado::Ninguno;
    explicit operator bool() const { return valor.has_value(); }
};

// The configuration-file cipher: RC4 under a key made from the MD5 digest of the key text
// (its Windows-1252 bytes). Only the first five digest bytes count, followed by eleven
// zero bytes: a 40-bit key. Encrypting and decrypting are the same operation.
// It scrambles; it does not protect: the key is known to every installation.
class ENCRIPT
{
public:
    // The key text; an empty text (the start) digests zero bytes.
    void setKey(const QString &key);
    QString key() const { return clave; }

    // A non-empty Password first replaces the key. Texts travel as Windows-1252 bytes,
    // one a character; the result has the length of the input.
    Cifrado<QString> EncryptString(const QString &Text, const QString &Password = QString());
    Cifrado<QString> DecryptString(const QString &Text, const QString &Password = QString());
    Cifrado<QByteArray> EncryptByte(const QByteArray &bytes, const QString &Password = QString());
    Cifrado<QByteArray> DecryptByte(const QByteArray &bytes, const QString &Password = QString());

    // The 16-byte RC4 key of a key text; none when Windows-1252 cannot hold the text.
    static std::optional<QByteArray> claveSesion(const QString &key);
    // RC4 over the bytes with a key of the given bytes (5 to 256 of them).
    static QByteArray rc4(const QByteArray &claveRc4, const QByteArray &datos);

private:
    Cifrado<QByteArray> aplicar(const QByteArray &bytes, const QString &Password);
    Cifrado<QString> aplicarTexto(const QString &Text, const QString &Password);

    QString clave;
};
