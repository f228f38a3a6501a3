// The level gain curve: help-text levels, box filling, the gain and offset bounds.
#include "base/Idioma.h"
#include "sensor/CurvaGanancia.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QTest>

namespace {
// Makes the default locale one with a comma (Spanish, Spain) or a point (US English) as decimal
// separator.
void usarComa(bool coma)
{
    QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Spain)
                             : QLocale(QLocale::English, QLocale::UnitedStates));
}

// Turns a text written for a comma PC into the point form when coma is false; e.g. "0,625" becomes
// "0.625".
QString local(QString s, bool coma)
{
    return coma ? s : s.replace(QLatin1Char(','), QLatin1Char('.'));
}
} // namespace

// QTest::addColumn and QFETCH need FalloCurva registered as a meta-type.
Q_DECLARE_METATYPE(FalloCurva)

class TstCurvaGanancia : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and restores the C locale and Spanish, since the tests change
    // both.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    // The nine levels run from 0 to the range in steps of an eighth; with range 5, point 3 is 5 x
    // 3 / 8 = 1,875.
    void niveles_data()
    {
        QTest::addColumn<float>("rango");
        QTest::addColumn<QString>("niveles");  // written for a comma PC
        QTest::newRow("8") << 8.0f << "0;1;2;3;4;5;6;7;8";
        QTest::newRow("5") << 5.0f << "0;0,625;1,25;1,875;2,5;3,125;3,75;4,375;5";
        // 2,3 / 8 has no exact single-precision form: seven digits show it as typed.
        QTest::newRow("2,3") << 2.3f << "0;0,2875;0,575;0,8625;1,15;1,4375;1,725;2,0125;2,3";
        // A range of 0 gives zero at every point, written "0".
        QTest::newRow("0") << 0.0f << "0;0;0;0;0;0;0;0;0";
    }
    // Each level and its Spanish help text is checked on both PCs.
    void niveles()
    {
        QFETCH(float, rango);
        QFETCH(QString, niveles);
        for (const bool coma : {true, false}) {
            usarComa(coma);
            const QStringList esperados = local(niveles, coma).split(QLatin1Char(';'));
            for (int i = 0; i < puntosGanancia; ++i) {
                QCOMPARE(nivelGanancia(rango, i), esperados.at(i));
                QCOMPARE(ayudaGanancia(rango, i),
                         QStringLiteral(" Ajuste ganancia rango nivel:  [ ") + esperados.at(i) + QStringLiteral("m ]"));
            }
        }
        // The point locale is still the default after the loop, so the English text is expected
        // with a point.
        idiomaIngles = true;
        QCOMPARE(ayudaGanancia(rango, 8), QStringLiteral(" Gain adjustment. Level range:  [ ")
                                              + local(niveles, false).split(QLatin1Char(';')).at(8) + QStringLiteral("m ]"));
        QCOMPARE(rotuloGanancia(3), QStringLiteral("Gain 3"));
    }

    // How a gains text is spread over the nine boxes: items are split on ';', missing ones set to
    // 1 and any beyond the ninth dropped.
    void reparto_data()
    {
        QTest::addColumn<QString>("gains");
        QTest::addColumn<QString>("cajas");
        QTest::newRow("empty text") << "" << "1;1;1;1;1;1;1;1;1";
        QTest::newRow("three items") << "0,98;1;1,02" << "0,98;1;1,02;1;1;1;1;1;1";
        QTest::newRow("nine items") << "0,95;0,96;0,97;0,98;0,99;1;1,01;1,02;1,03"
                                    << "0,95;0,96;0,97;0,98;0,99;1;1,01;1,02;1,03";
        QTest::newRow("eleven items: the first nine") << "1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96;0,5;0,4"
                                                      << "1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96";
        // No number is read: points stay as typed, and an empty item stays empty in its place.
        QTest::newRow("an empty place keeps its index") << "1.1;;3.3" << "1.1;;3.3;1;1;1;1;1;1";
    }
    // No locale is set here, and the result is compared as raw text.
    void reparto()
    {
        QFETCH(QString, gains);
        QFETCH(QString, cajas);
        QCOMPARE(repartirGanancias(gains), cajas.split(QLatin1Char(';')));
    }

    // Columns: the nine gain texts and the offset as typed, the expected refusal, the index of the
    // gain at fault (-1 for none), and the gains and offset handed back, which are empty when
    // refused.
    void comprobacion_data()
    {
        QTest::addColumn<QString>("ganancias");  // nine texts, written for a comma PC
        QTest::addColumn<QString>("offset");
        QTest::addColumn<FalloCurva>("fallo");
        QTest::addColumn<int>("punto");
        QTest::addColumn<QString>("gains");
        QTest::addColumn<QString>("offsetDevuelto");
        using F = FalloCurva;
        QTest::newRow("neutral") << "1;1;1;1;1;1;1;1;1" << "0" << F::Ninguno << -1 << "1;1;1;1;1;1;1;1;1" << "0";
        // Trailing zeros go, so "1,000" becomes "1" and "0,200" becomes "0,2"; the gains come back
        // joined with ';'.
        QTest::newRow("trailing zeros dropped") << "1,000;0,950;1,050;1,0;1;1;1;1;1" << "0,200"
                                                << F::Ninguno << -1 << "1;0,95;1,05;1;1;1;1;1;1" << "0,2";
        // A gain 4e-7 past 1,05 is accepted and handed back as 1,05.
        QTest::newRow("seventh decimal rounds onto 1,05") << "1;1;1;1;1;1;1;1;1,0500004" << "0"
                                                          << F::Ninguno << -1 << "1;1;1;1;1;1;1;1;1,05" << "0";
        QTest::newRow("seventh decimal rounds onto 0,95") << "0,9499996;1;1;1;1;1;1;1;1" << "0"
                                                          << F::Ninguno << -1 << "0,95;1;1;1;1;1;1;1;1" << "0";
        // 1,051 is refused, and the fifth box, index 4, is named.
        QTest::newRow("1,051 refused") << "1;1;1;1;1,051;1;1;1;1" << "0" << F::Ganancia << 4 << "" << "";
        QTest::newRow("0,9499 refused") << "0,9499;1;1;1;1;1;1;1;1" << "0" << F::Ganancia << 0 << "" << "";
        QTest::newRow("not a number") << "1;1;1;1;1;1;1;uno;1" << "0" << F::Ganancia << 7 << "" << "";
        // An empty box is refused like a non-number.
        QTest::newRow("empty box") << "1;;1;1;1;1;1;1;1" << "0" << F::Ganancia << 1 << "" << "";
        // There are three faults, yet only index 2 is named: the gains are checked in order and
        // before the offset, whose 5 is never reached.
        QTest::newRow("first bad gain wins") << "1;1;2;0;1;1;1;1;1" << "5" << F::Ganancia << 2 << "" << "";
        // Both offset bounds, -1 and 1, are inclusive.
        QTest::newRow("offset -1") << "1;1;1;1;1;1;1;1;1" << "-1" << F::Ninguno << -1 << "1;1;1;1;1;1;1;1;1" << "-1";
        QTest::newRow("offset 1") << "1;1;1;1;1;1;1;1;1" << "1,000" << F::Ninguno << -1 << "1;1;1;1;1;1;1;1;1" << "1";
        // A value a hair below zero comes back as "0", not "-0".
        QTest::newRow("offset tiny below zero") << "1;1;1;1;1;1;1;1;1" << "-0,0000001" << F::Ninguno << -1
                                                << "1;1;1;1;1;1;1;1;1" << "0";
        // An offset fault names no gain, so the index stays -1.
        QTest::newRow("offset -1,2") << "1;1;1;1;1;1;1;1;1" << "-1,2" << F::Offset << -1 << "" << "";
        QTest::newRow("offset not a number") << "1;1;1;1;1;1;1;1;1" << "" << F::Offset << -1 << "" << "";
    }
    // The handed-back texts follow the PC's separator whichever way the numbers were typed.
    void comprobacion()
    {
        QFETCH(QString, ganancias);
        QFETCH(QString, offset);
        QFETCH(FalloCurva, fallo);
        QFETCH(int, punto);
        QFETCH(QString, gains);
        QFETCH(QString, offsetDevuelto);
        for (const bool coma : {true, false}) {
            for (const bool tecleadoConComa : {true, false}) {
                usarComa(coma);
                const CurvaComprobada c = comprobarCurva(local(ganancias, tecleadoConComa).split(QLatin1Char(';')),
                                                         local(offset, tecleadoConComa));
                QVERIFY(c.fallo == fallo);
                QCOMPARE(c.punto, punto);
                QCOMPARE(c.gains, local(gains, coma));
                QCOMPARE(c.offset, local(offsetDevuelto, coma));
            }
        }
    }

    // The messages are fixed strings; the English gain message keeps "0,95" and "1,05" with
    // commas.
    void mensajes()
    {
        QCOMPARE(textoFalloCurva(FalloCurva::Ganancia),
                 QStringLiteral("El valor de la ganancia debe ser un valor entre 0,95 y 1,05"));
        QCOMPARE(textoFalloCurva(FalloCurva::Offset), QStringLiteral("El valor del offset ser un valor entre -1 y 1"));
        idiomaIngles = true;
        QCOMPARE(textoFalloCurva(FalloCurva::Ganancia), QStringLiteral("Gain value must be between 0,95 and 1,05"));
        QCOMPARE(textoFalloCurva(FalloCurva::Offset), QStringLiteral("Offset value must be between -1 and 1"));
        QVERIFY(textoFalloCurva(FalloCurva::Ninguno).isEmpty());
    }
};

ZNT_PRUEBA(TstCurvaGanancia)
#include "tst_curva_ganancia.moc"
