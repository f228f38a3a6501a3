// Text to the device's single bytes and back: the system's Windows-1252 converter for every
// character it takes; every other character refused and named, where that converter would
// silently drop a high surrogate at the end.
#include "protocol/CodigoCaracteres.h"
#include "support/Pruebas.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TstCodigoCaracteres : public QObject
{
    Q_OBJECT

private slots:
    void comoElConversorDelSistema()
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            QCOMPARE(deBytesDispositivo(byte), QStringDecoder("windows-1252").decode(byte));
        }
        for (char32_t u = 1; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u < 0xE000)
                continue;
            const QString caracter{QChar(char16_t(u))};
            QStringEncoder codificador("windows-1252");
            const QByteArray esperado = codificador.encode(caracter);
            const auto bytes = aBytesDispositivo(caracter);
            QCOMPARE(bytes.has_value(), !codificador.hasError());
            if (bytes) {
                QCOMPARE(*bytes, esperado);
                QCOMPARE(deBytesDispositivo(*bytes), caracter);
            }
        }
    }

    void fueraDeWindows1252()
    {
        const QPair<QString, QString> casos[] = {
            {QStringLiteral("ab") + QChar(0xD800), "U+d800"},                   // high surrogate last
            {QString(QChar(0xDC00)) + QStringLiteral("x"), "U+dc00"},           // low surrogate alone
            {QStringLiteral("x") + QString::fromUcs4(U"\U0001F600"), "U+1f600"}, // a pair, whole
            {QStringLiteral("a\u0080"), "U+0080"},                              // C1 control
            {QStringLiteral("\u0416"), "U+0416"},
        };
        for (const auto &[texto, nombrado] : casos) {
            QString error;
            QVERIFY(!aBytesDispositivo(texto, &error));
            QVERIFY2(error.endsWith(QLatin1Char('(') + nombrado + QLatin1Char(')')), qPrintable(error));
        }
    }
};

ZNT_PRUEBA(TstCodigoCaracteres)
#include "tst_codigo_caracteres.moc"
