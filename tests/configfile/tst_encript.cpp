// The configuration-file cipher: RC4 as published, the key made from the MD5 digest,
// and the text and byte forms.
#include "base/Idioma.h"
#include "configfile/ENCRIPT.h"

#include <QCryptographicHash>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
// Turns a hex string written with spaces between byte pairs, such as "01 02 03", into the raw
// bytes 0x01 0x02 0x03.
QByteArray hex(const char *texto)
{
    return QByteArray::fromHex(QByteArray(texto).replace(' ', ""));
}
} // namespace

class TstEncript : public QObject
{
    Q_OBJECT
private slots:
    // Keystream bytes (RC4 over zero bytes) from the published RC4 test vectors.
    void rc4Publicado_data()
    {
        QTest::addColumn<QByteArray>("clave");
        QTest::addColumn<int>("desplazamiento");
        QTest::addColumn<QByteArray>("flujo");
        const QByteArray k40 = hex("01 02 03 04 05");
        const QByteArray k128 = hex("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10");
        const char *const flujos[] = {"b2 39 63 05 f0 3d c0 27 cc c3 52 4a 0a 11 18 a8", "69 82 94 4f 18 fc 82 d5 89 c4 03 a4 7a 0d 09 19",
                                      "28 cb 11 32 c9 6c e2 86 42 1d ca ad b8 b6 9e ae", "9a c7 cc 9a 60 9d 1e f7 b2 93 28 99 cd e4 1b 97",
                                      "52 48 c4 95 90 14 12 6a 6e 8a 84 f1 1d 1a 9e 1c", "06 59 02 e4 b6 20 f6 cc 36 c8 58 9f 66 43 2f 2b"};
        const int desplazamientos[] = {0, 16, 240};
        // Builds six rows. Rows 0 to 2 use the 40-bit key and rows 3 to 5 the 128-bit key, while i
        // % 3 picks offset 0, 16 or 240. For example, i = 4 gives the 128-bit key at offset 16
        // with the fifth stream.
        for (int i = 0; i < 6; ++i)
            QTest::addRow("%d-bit key, %d", i < 3 ? 40 : 128, desplazamientos[i % 3])
                << (i < 3 ? k40 : k128) << desplazamientos[i % 3] << hex(flujos[i]);
    }
    void rc4Publicado()
    {
        QFETCH(QByteArray, clave);
        QFETCH(int, desplazamiento);
        QFETCH(QByteArray, flujo);
        // RC4 over zero bytes gives the bare keystream. The input is offset + 16 bytes long, so at
        // offset 240 the checked bytes are 240 to 255, and mid() drops the prefix before them.
        const QByteArray salida = ENCRIPT::rc4(clave, QByteArray(desplazamiento + flujo.size(), '\0'));
        QCOMPARE(salida.mid(desplazamiento).toHex(' '), flujo.toHex(' '));
        // Enciphering text is XOR with that stream.
        const QByteArray texto = QByteArray("configuracion!!!").left(flujo.size());
        QByteArray esperado = texto;
        for (int i = 0; i < esperado.size(); ++i)
            esperado[i] = char(texto[i] ^ flujo[i]);
        // A prefix of zero bytes as long as the offset moves the keystream forward, so the text
        // meets the same stream bytes that the first check compared.
        const QByteArray entrada = QByteArray(desplazamiento, '\0') + texto;
        QCOMPARE(ENCRIPT::rc4(clave, entrada).mid(desplazamiento).toHex(' '), esperado.toHex(' '));
    }

    // The session key: the first five bytes of the MD5 digest of the key's Windows-1252
    // bytes, then eleven zero bytes.
    void claveSesion_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QByteArray>("bytes");  // the key in Windows-1252
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("ASCII") << QStringLiteral("IYYBFM") << QByteArray("IYYBFM");
        QTest::newRow("Latin letter") << QStringLiteral("contraseña") << QByteArray("contrase\xf1" "a");
        QTest::newRow("euro sign") << QStringLiteral("€uro") << QByteArray("\x80uro");
    }
    void claveSesion()
    {
        QFETCH(QString, clave);
        QFETCH(QByteArray, bytes);
        // The expected key is computed separately, with Qt's MD5 over the Windows-1252 bytes from
        // the table rather than over the QString. A key encoded any other way would differ here.
        const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
        const QByteArray esperada = md5.left(5) + QByteArray(11, '\0');
        const auto sesion = ENCRIPT::claveSesion(clave);
        QVERIFY(sesion.has_value());
        QCOMPARE(sesion->toHex(), esperada.toHex());
        // The key text actually reaches the cipher.
        ENCRIPT e;
        e.setKey(clave);
        const QByteArray datos("SENSOR_id:ZNT-00123\r\n");
        // value_or turns a failed encryption into a plain mismatch instead of dereferencing an
        // empty optional.
        QCOMPARE(e.EncryptByte(datos).valor.value_or(QByteArray()).toHex(), ENCRIPT::rc4(esperada, datos).toHex());
    }

    // Every installation's files: the empty key text.
    void claveVaciaDeLosFicheros()
    {
        // Dereferences the optional directly, so the empty key text is expected to always produce
        // a session key.
        QCOMPARE(ENCRIPT::claveSesion(QString())->toHex(), QByteArray("d41d8cd98f0000000000000000000000"));
    }

    void textoIdaYVuelta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty") << QString();
        QTest::newRow("configuration line") << QStringLiteral("GPRS_apn:internet.demo\r\nSENSOR_id:ZNT-1\r\n");
        // Every character Windows-1252 holds.
        const QByteArray bytes = [] {
            QByteArray b;
            // Starts at 1, so the zero byte is left out of the text.
            for (int i = 1; i < 256; ++i)
                b.append(char(i));
            return b;
        }();
        QStringDecoder cp1252("windows-1252");
        const QString todos = cp1252.decode(bytes);
        QTest::newRow("every code-page character") << todos;
        QString alReves = todos;
        // Reversing the text makes each character meet a different keystream position than in the
        // previous row.
        std::reverse(alReves.begin(), alReves.end());
        QTest::newRow("every code-page character, reversed") << alReves;
    }
    void textoIdaYVuelta()
    {
        QFETCH(QString, texto);
        ENCRIPT e;
        const Cifrado<QString> cifrado = e.EncryptString(texto);
        QVERIFY(cifrado);
        // RC4 keeps the length, and the check requires one character of cipher text for each
        // character of plain text.
        QCOMPARE(cifrado.valor->size(), texto.size());
        if (!texto.isEmpty())
            QVERIFY(*cifrado.valor != texto);
        // A new instance with the default key must give identical output, which shows that no
        // random salt or state is carried between calls.
        QCOMPARE(ENCRIPT().EncryptString(texto).valor, cifrado.valor);  // no salt: same bytes every time
        const Cifrado<QString> descifrado = ENCRIPT().DecryptString(*cifrado.valor);
        QVERIFY(descifrado);
        QCOMPARE(*descifrado.valor, texto);
    }

    void passwordVacioConservaLaClave()
    {
        const QByteArray datos("FTP_mode:passive\r\n");
        ENCRIPT conClave;
        conClave.setKey(QStringLiteral("abc"));
        // An empty password leaves the key "abc" set earlier in place, as the next two checks
        // confirm.
        const QByteArray conAbc = *conClave.EncryptByte(datos, QString()).valor;
        QCOMPARE(conClave.key(), QStringLiteral("abc"));
        QCOMPARE(conAbc, ENCRIPT::rc4(*ENCRIPT::claveSesion(QStringLiteral("abc")), datos));
        // The result differs from that of an instance with no key set, so the stored key did
        // affect the cipher.
        QVERIFY(conAbc != *ENCRIPT().EncryptByte(datos).valor);
        // A password given replaces the key for this call and after it.
        ENCRIPT otro;
        // otro never had a key set, so passing "abc" here both decrypts the data and stores "abc"
        // as its key.
        QCOMPARE(*otro.DecryptByte(conAbc, QStringLiteral("abc")).valor, datos);
        QCOMPARE(otro.key(), QStringLiteral("abc"));
    }

    // Windows-1252 cannot hold these: the call fails and says why, it never makes bytes.
    void fueraDelCodigo()
    {
        const QString omega = QStringLiteral("Ωmega");
        for (const bool enClave : {true, false}) {
            // When enClave is true, Ω sits in the key and the text is representable. When it is
            // false, Ω sits in the text and the key is empty. This reaches each failure code on
            // its own.
            const QString clave = enClave ? omega : QString(), texto = enClave ? QStringLiteral("abc") : omega;
            for (const bool cifrar : {true, false}) {
                // English is switched on around each call so textoFalloCifrado returns the text
                // checked for "Windows-1252". It is then reset so later cases start from the
                // default language.
                idiomaIngles = true;
                ENCRIPT e;
                const Cifrado<QString> r = cifrar ? e.EncryptString(texto, clave) : e.DecryptString(texto, clave);
                QVERIFY(!r);
                QCOMPARE(r.fallo, enClave ? FalloCifrado::ClaveFueraDeCodigo : FalloCifrado::TextoFueraDeCodigo);
                QVERIFY(textoFalloCifrado(r.fallo).contains(QStringLiteral("Windows-1252")));
                idiomaIngles = false;
            }
        }
        // EncryptByte also fails when the password cannot be represented, even though its data are
        // already bytes.
        QVERIFY(!ENCRIPT().EncryptByte(QByteArray("abc"), omega));
    }
};

ZNT_PRUEBA(TstEncript)
#include "tst_encript.moc"
