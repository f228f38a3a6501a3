// Text to the device's single bytes and back: the same as the system's Windows-1252 converter
// for every character it takes, and nothing dropped where it would drop one.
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
            QStringDecoder decodificador("windows-1252");
            const QByteArray byte(1, char(b));
            QCOMPARE(deBytesDispositivo(byte), decodificador.decode(byte));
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

    // The system's converter drops a high surrogate at the end without an error; here every
    // character outside Windows-1252 is refused and named, a pair of surrogates whole.
    void fueraDeWindows1252_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombrado");
        QTest::newRow("high surrogate last") << QStringLiteral("ab") + QChar(0xD800) << "U+d800";
        QTest::newRow("low surrogate alone") << QString(QChar(0xDC00)) + QStringLiteral("x") << "U+dc00";
        QTest::newRow("pair") << QStringLiteral("x") + QString::fromUcs4(U"\U0001F600") << "U+1f600";
        QTest::newRow("C1 control") << QStringLiteral("a\u0080") << "U+0080";
        QTest::newRow("Cyrillic") << QStringLiteral("\u0416") << "U+0416";
    }
    void fueraDeWindows1252()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nombrado);
        QString error;
        QVERIFY(!aBytesDispositivo(texto, &error));
        QVERIFY2(error.endsWith(QLatin1Char('(') + nombrado + QLatin1Char(')')), qPrintable(error));
    }
};

ZNT_PRUEBA(TstCodigoCaracteres)
#include "tst_codigo_caracteres.moc"
