// Shared text and number routines.
#include "protocol/General.h"

#include <QLocale>
#include "support/Pruebas.h"

#include <QtTest>

class TstGeneral : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void parsearClavesBasico()
    {
        const Claves c = parsearClaves(QStringLiteral("A: 1\r\nb :2\r\nsin dos puntos\r\na:3\r\nURL: http://x:21/y"));
        QCOMPARE(c.cantidad(), 3);
        QVERIFY(existeClave(c, QStringLiteral("a")));
        QVERIFY(existeClave(c, QStringLiteral("B")));
        QCOMPARE(c.valor(QStringLiteral("A")), QStringLiteral("1"));  // the first value wins
        QCOMPARE(c.valor(QStringLiteral("b")), QStringLiteral("2"));
        QCOMPARE(c.valor(QStringLiteral("url")), QStringLiteral("http://x:21/y"));
        QVERIFY(!existeClave(c, QStringLiteral("sin dos puntos")));
    }

    void extraerLista_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("two files") << QStringLiteral("OK [a.csv;b.txt]") << QStringList{"a.csv", "b.txt"};
        QTest::newRow("no OK") << QStringLiteral("ERROR [a]") << QStringList{};
        QTest::newRow("empty brackets") << QStringLiteral("OK []") << QStringList{};
        QTest::newRow("no brackets") << QStringLiteral("OK") << QStringList{};
        QTest::newRow("closing first") << QStringLiteral("OK ]x[") << QStringList{};
        QTest::newRow("lower-case ok") << QStringLiteral("ok [a]") << QStringList{};
        QTest::newRow("empty elements kept") << QStringLiteral("[1;;3] OK") << QStringList{"1", "", "3"};
    }
    void extraerLista()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, lista);
        QCOMPARE(::extraerLista(texto), lista);
        QCOMPARE(numElementos(::extraerLista(texto)), int(lista.size()));
        QCOMPARE(tieneElementos(::extraerLista(texto)), !lista.isEmpty());
    }

    void formatearNumero_data()
    {
        QTest::addColumn<bool>("coma");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("comma locale, 2 decimals") << true << QStringLiteral("3.5") << 2 << QStringLiteral("3,50");
        QTest::newRow("comma locale, only separator") << true << QStringLiteral("3.5") << 0 << QStringLiteral("3,5");
        QTest::newRow("point locale") << false << QStringLiteral("3,5") << 2 << QStringLiteral("3.50");
        QTest::newRow("thousands not grouped") << true << QStringLiteral("12345.678") << 2 << QStringLiteral("12345,68");
        QTest::newRow("not a number") << true << QStringLiteral("abc") << 2 << QStringLiteral("abc");
        // Half away from zero on the digits as written; a double holds 2.675 as 2.67499...
        QTest::newRow("half up, comma locale") << true << QStringLiteral("2.675") << 2 << QStringLiteral("2,68");
        QTest::newRow("half up, point locale") << false << QStringLiteral("2.675") << 2 << QStringLiteral("2.68");
        QTest::newRow("one decimal, comma locale") << true << QStringLiteral("3.65") << 1 << QStringLiteral("3,7");
        QTest::newRow("one decimal, point locale") << false << QStringLiteral("3,65") << 1 << QStringLiteral("3.7");
        QTest::newRow("below half") << true << QStringLiteral("1.00499") << 2 << QStringLiteral("1,00");
        QTest::newRow("negative, away from zero") << false << QStringLiteral("-1.005") << 2 << QStringLiteral("-1.01");
        QTest::newRow("carry into the integer") << true << QStringLiteral("9.995") << 2 << QStringLiteral("10,00");
        QTest::newRow("no integer digits") << false << QStringLiteral(".5") << 1 << QStringLiteral("0.5");
        QTest::newRow("rounds to zero, no sign") << false << QStringLiteral("-0.004") << 2 << QStringLiteral("0.00");
        QTest::newRow("blanks around") << true << QStringLiteral(" 3.5 ") << 2 << QStringLiteral("3,50");
        QTest::newRow("exponent") << true << QStringLiteral("2.675e1") << 1 << QStringLiteral("26,8");
    }
    void formatearNumero()
    {
        QFETCH(bool, coma);
        QFETCH(QString, numero);
        QFETCH(int, decimales);
        QFETCH(QString, esperado);
        QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(separadorDecimal(), coma ? QStringLiteral(",") : QStringLiteral("."));
        QCOMPARE(::formatearNumero(numero, decimales), esperado);
    }

    void valorNumerico_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("comma") << QStringLiteral("3,25") << 3.25;
        QTest::newRow("leading part") << QStringLiteral("12.5 m") << 12.5;
        QTest::newRow("negative") << QStringLiteral("-1000.00") << -1000.0;
        QTest::newRow("not a number") << QStringLiteral("abc") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("exponent") << QStringLiteral("1e3x") << 1000.0;
        QTest::newRow("lone sign") << QStringLiteral("-") << 0.0;
    }
    void valorNumerico()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(::valorNumerico(texto), valor);
        QCOMPARE(aPunto(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    }
};

ZNT_PRUEBA(TstGeneral)
#include "tst_general.moc"
