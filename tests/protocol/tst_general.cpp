// Shared text and number routines.
#include "protocol/General.h"

#include <QLocale>
#include "support/Pruebas.h"

#include <QtTest>

class TstGeneral : public QObject
{
    Q_OBJECT
private slots:
    // Puts the default locale back to C, so the Spanish or US English locale set by
    // formatearNumero does not carry into the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void parsearClavesBasico()
    {
        // Five lines: the one without a colon is skipped, "a:3" repeats key A (keys match in any
        // case), and the URL keeps its own colons after the first one, leaving three keys; "b :2"
        // shows spaces round the colon are trimmed.
        const Claves c = parsearClaves(QStringLiteral("A: 1\r\nb :2\r\nsin dos puntos\r\na:3\r\nURL: http://x:21/y"));
        QCOMPARE(c.cantidad(), 3);
        QVERIFY(existeClave(c, QStringLiteral("a")));
        QVERIFY(existeClave(c, QStringLiteral("B")));
        QCOMPARE(c.valor(QStringLiteral("A")), QStringLiteral("1"));  // the first value wins
        QCOMPARE(c.valor(QStringLiteral("b")), QStringLiteral("2"));
        QCOMPARE(c.valor(QStringLiteral("url")), QStringLiteral("http://x:21/y"));
        QVERIFY(!existeClave(c, QStringLiteral("sin dos puntos")));
    }

    void extraerLista()
    {
        // The expected lists show a list is read only when the text holds an uppercase "OK" and a
        // "[" before a "]", split on ";".
        const QList<QPair<QString, QStringList>> casos{
            {"OK [a.csv;b.txt]", {"a.csv", "b.txt"}}, {"ERROR [a]", {}}, {"OK []", {}}, {"OK", {}},
            {"OK ]x[", {}}, {"ok [a]", {}}, {"[1;;3] OK", {"1", "", "3"}},  // empty elements kept
        };
        for (const auto &[texto, lista] : casos) {
            QCOMPARE(::extraerLista(texto), lista);
            // The element count and the has-elements check must agree with the extracted list for
            // every case.
            QCOMPARE(numElementos(::extraerLista(texto)), int(lista.size()));
            QCOMPARE(tieneElementos(::extraerLista(texto)), !lista.isEmpty());
        }
    }

    // Half away from zero on the digits as written (a double holds 2.675 as 2.67499...), in the
    // locale's decimal separator, never grouped.
    void formatearNumero()
    {
        const struct
        {
            // True selects Spanish (comma), false US English (point).
            bool coma;
            const char *numero;
            int decimales;
            const char *esperado;
        } casos[] = {
            {true, "3.5", 2, "3,50"}, {true, "3.5", 0, "3,5"}, {false, "3,5", 2, "3.50"}, {true, "12345.678", 2, "12345,68"},
            {true, "abc", 2, "abc"}, {true, "2.675", 2, "2,68"}, {false, "2.675", 2, "2.68"}, {true, "3.65", 1, "3,7"},
            {false, "3,65", 1, "3.7"}, {true, "1.00499", 2, "1,00"}, {false, "-1.005", 2, "-1.01"},
            {true, "9.995", 2, "10,00"}, {false, ".5", 1, "0.5"}, {false, "-0.004", 2, "0.00"}, {true, " 3.5 ", 2, "3,50"},
            {true, "2.675e1", 1, "26,8"},
        };
        for (const auto &c : casos) {
            // The default locale is set first because the separator check reads it; "9.995" to 2
            // decimals then gives "10,00", and "-0.004" gives "0.00" with no minus sign.
            QLocale::setDefault(c.coma ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale(QLocale::English, QLocale::UnitedStates));
            QCOMPARE(separadorDecimal(), c.coma ? QStringLiteral(",") : QStringLiteral("."));
            QCOMPARE(::formatearNumero(QLatin1String(c.numero), c.decimales), QLatin1String(c.esperado));
        }
    }

    void valorNumerico()
    {
        // A leading number is read, with comma or point, and trailing text is ignored ("12.5 m"
        // gives 12.5, "1e3x" gives 1000); text with no number gives 0.
        const QList<QPair<QString, double>> casos{{"3,25", 3.25}, {"12.5 m", 12.5}, {"-1000.00", -1000.0}, {"abc", 0.0},
                                                  {"", 0.0},      {"1e3x", 1000.0}, {"-", 0.0}};
        for (const auto &[texto, valor] : casos)
            QCOMPARE(::valorNumerico(texto), valor);
        // Every comma becomes a point, not only the first.
        QCOMPARE(aPunto(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    }
};

ZNT_PRUEBA(TstGeneral)
#include "tst_general.moc"
