// The checks of the pressure and radar set-up dialogs.
#include "base/Idioma.h"
#include "protocol/General.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/NumerosSensor.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QSet>
#include <QTest>

namespace {

// Which of the two checks a row runs: comprobarSensorRadar, or comprobarSensorPresion with the
// row's type.
enum class Dialogo { Radar, Presion };

// Spanish (Spain) gives a comma as decimal separator and US English a point, standing for the two
// kinds of PC.
void usarComa(bool coma)
{
    QLocale::setDefault(coma ? QLocale(QLocale::Spanish, QLocale::Spain)
                             : QLocale(QLocale::English, QLocale::UnitedStates));
}

// Gives the form that the "typed with ." pass feeds to the checks.
QString conPunto(const QString &s)
{
    return aPunto(s);
}

} // namespace

// QTest::addColumn and QFETCH need both enums registered as meta-types.
Q_DECLARE_METATYPE(Dialogo)
Q_DECLARE_METATYPE(FalloSensor)

class TstComprobacionSensor : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and restores the C locale and Spanish, since the checks read
    // both process-wide settings.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    // Columns: the dialog, the five typed texts (range, offset, span, distance, level), the sensor
    // type for the pressure check, the expected refusal and its Spanish message.
    void comprobacion_data()
    {
        QTest::addColumn<Dialogo>("dialogo");
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("distancia");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<FalloSensor>("fallo");
        QTest::addColumn<QString>("mensaje");
        const auto R = Dialogo::Radar;
        const auto P = Dialogo::Presion;
        using F = FalloSensor;
        // Numbers are written with ","; every row also runs with "." and on both kinds of PC.
        QTest::newRow("radar accepted") << R << "8" << "4" << "16" << "" << "3" << 1 << F::Ninguno << "";
        QTest::newRow("radar 1") << R << "x" << "4" << "16" << "" << "3" << 1 << F::RangoNoNumerico
                                 << "El valor del RANGO del sensor no es numérico.";
        // An empty range is refused as non-numeric rather than skipped.
        QTest::newRow("radar 1, empty range") << R << "" << "4" << "16" << "" << "3" << 1 << F::RangoNoNumerico
                                              << "El valor del RANGO del sensor no es numérico.";
        // A range of 0,5 is refused for being below 1; the level of 0,2 stays within that range,
        // so only the range can fail.
        QTest::newRow("radar 2") << R << "0,5" << "4" << "16" << "" << "0,2" << 1 << F::RangoMenorDeUno
                                 << "El valor del RANGO del sensor debe ser mayor o igual a 1.";
        // 1 is accepted, so the lower bound includes 1.
        QTest::newRow("radar 2, 1 accepted") << R << "1" << "4" << "16" << "" << "0,5" << 1 << F::Ninguno << "";
        // 8,5 is refused, while 8 passes in the accepted row.
        QTest::newRow("radar 3") << R << "8,5" << "4" << "16" << "" << "3" << 1 << F::RangoMayorDeOcho
                                 << "El valor del RANGO del sensor debe ser menor de 8.";
        // A trailing unit makes the offset non-numeric.
        QTest::newRow("radar 4") << R << "8" << "4 mA" << "16" << "" << "3" << 1 << F::OffsetNoNumerico
                                 << "El valor del OFFSET del sensor no es numérico.";
        QTest::newRow("radar 5") << R << "8" << "-0,1" << "16" << "" << "3" << 1 << F::OffsetNegativo
                                 << "El valor del OFFSET del sensor debe ser mayor o igual a 0.";
        QTest::newRow("radar 6") << R << "8" << "4" << "" << "" << "3" << 1 << F::SpanNoNumerico
                                 << "El valor del SPAN del sensor no es numérico.";
        QTest::newRow("radar 7") << R << "8" << "4" << "-1" << "" << "3" << 1 << F::SpanNegativo
                                 << "El valor del SPAN del sensor debe ser mayor o igual a 0.";
        // An offset of 0 isolates the span bound: 20,5 fails on the span alone, not on the sum.
        QTest::newRow("radar 8") << R << "8" << "0" << "20,5" << "" << "3" << 1 << F::SpanMayorDeVeinte
                                 << "El valor del SPAN del sensor debe ser menor o igual a 20.";
        // 5 + 16 = 21 passes each single bound but exceeds 20 as a sum.
        QTest::newRow("radar 9") << R << "8" << "5" << "16" << "" << "3" << 1 << F::SpanOffsetMayorDeVeinte
                                 << "El valor del SPAN + OFFSET del sensor debe ser menor o igual a 20.";
        // 3,9 + 16,1 = 20 is accepted, so the bound on the sum includes 20.
        QTest::newRow("radar 9, span + offset of 20 accepted") << R << "8" << "3,9" << "16,1" << "" << "3" << 1
                                                              << F::Ninguno << "";
        QTest::newRow("radar 10") << R << "8" << "4" << "16" << "5 m" << "3" << 1 << F::DistanciaNoNumerica
                                  << "El valor de la DISTANCIA no es numérico.";
        // A lone blank is refused, whereas an empty distance is accepted for radar.
        QTest::newRow("radar 10, blanks are not empty") << R << "8" << "4" << "16" << " " << "3" << 1
                                                        << F::DistanciaNoNumerica << "El valor de la DISTANCIA no es numérico.";
        // A distance of 0 is refused; a distance that is given must be above 0.
        QTest::newRow("radar 11") << R << "8" << "4" << "16" << "0" << "3" << 1 << F::DistanciaNoPositiva
                                  << "El valor de la DISTANCIA debe ser mayor de 0.";
        // An empty level is refused: the level is required even though the distance is optional.
        QTest::newRow("radar 12") << R << "8" << "4" << "16" << "" << "" << 1 << F::NivelNoNumerico
                                  << "El valor del NIVEL no es numérico.";
        // A level of 0 is refused even when a distance is given.
        QTest::newRow("radar 13, with a distance") << R << "8" << "4" << "16" << "5" << "0" << 1 << F::NivelNoPositivo
                                                   << "El valor del NIVEL debe ser mayor de 0.";
        // 5,5 + 3 = 8,5 exceeds the range of 8.
        QTest::newRow("radar 14") << R << "8" << "4" << "16" << "5,5" << "3" << 1 << F::NivelDistanciaMayorQueRango
                                  << "La suma del NIVEL y la DISTANCIA no puede ser mayor que el RANGO";
        // With no distance, the level alone is held against the range: 2,001 > 2.
        QTest::newRow("radar 14, level alone") << R << "2" << "4" << "16" << "" << "2,001" << 1
                                               << F::NivelDistanciaMayorQueRango
                                               << "La suma del NIVEL y la DISTANCIA no puede ser mayor que el RANGO";
        // 5 + 3 = 8 equals the range and is accepted.
        QTest::newRow("radar sum equal to the range") << R << "8" << "4" << "16" << "5" << "3" << 1 << F::Ninguno << "";
        // In doubles 1,1 + 2,2 is 3.3000000000000003, a hair above 3,3, yet the row expects
        // acceptance, so the comparison must absorb that rounding.
        QTest::newRow("radar sum of decimals equal to the range") << R << "3,3" << "4" << "16" << "1,1" << "2,2" << 1
                                                                  << F::Ninguno << "";
        // Leading and trailing blanks are ignored in every field.
        QTest::newRow("radar blanks around numbers") << R << " 8 " << " 4" << "16 " << " 2,5 " << " 3 " << 1
                                                     << F::Ninguno << "";
        // Every field is bad, yet only the range's failure is reported: the checks run in order
        // and stop at the first.
        QTest::newRow("radar first failure wins") << R << "9" << "x" << "x" << "x" << "x" << 1 << F::RangoMayorDeOcho
                                                  << "El valor del RANGO del sensor debe ser menor de 8.";

        // The pressure check ignores the level, so an empty one passes.
        QTest::newRow("pressure accepted") << P << "10" << "4" << "16" << "3,25" << "" << 0 << F::Ninguno << "";
        QTest::newRow("pressure 1") << P << "diez" << "4" << "16" << "3" << "" << 0 << F::RangoNoNumerico
                                    << "El valor del RANGO del sensor no es numérico.";
        // A pressure range of 0 has its own refusal, RangoNoPositivo, instead of radar's below-1
        // one.
        QTest::newRow("pressure 2") << P << "0" << "4" << "16" << "3" << "" << 0 << F::RangoNoPositivo
                                    << "El valor del RANGO del sensor debe ser mayor de 0.";
        // No upper bound of 8 applies to a pressure range.
        QTest::newRow("pressure 2, a range above 8") << P << "100" << "4" << "16" << "3" << "" << 0 << F::Ninguno << "";
        QTest::newRow("pressure 3") << P << "10" << "" << "16" << "3" << "" << 0 << F::OffsetNoNumerico
                                    << "El valor del OFFSET del sensor no es numérico.";
        QTest::newRow("pressure 4") << P << "10" << "-1" << "16" << "3" << "" << 0 << F::OffsetNegativo
                                    << "El valor del OFFSET del sensor debe ser mayor o igual a 0.";
        // Exponent notation is not accepted.
        QTest::newRow("pressure 5") << P << "10" << "4" << "1e1" << "3" << "" << 0 << F::SpanNoNumerico
                                    << "El valor del SPAN del sensor no es numérico.";
        QTest::newRow("pressure 6") << P << "10" << "4" << "-0,5" << "3" << "" << 0 << F::SpanNegativo
                                    << "El valor del SPAN del sensor debe ser mayor o igual a 0.";
        QTest::newRow("pressure 7") << P << "10" << "0" << "21" << "3" << "" << 0 << F::SpanMayorDeVeinte
                                    << "El valor del SPAN del sensor debe ser menor o igual a 20.";
        QTest::newRow("pressure 8") << P << "10" << "4" << "17" << "3" << "" << 0 << F::SpanOffsetMayorDeVeinte
                                    << "El valor del SPAN + OFFSET del sensor debe ser menor o igual a 20.";
        // With type 0 an empty distance is refused, with its own message.
        QTest::newRow("pressure 9") << P << "10" << "4" << "16" << "" << "" << 0 << F::DistanciaPresionNoNumerica
                                    << "El valor introducido no es numérico. No se realizará la calibración.";
        // Two separators in one number make the distance unreadable.
        QTest::newRow("pressure 9, two separators") << P << "10" << "4" << "16" << "1,234,5" << "" << 0
                                                    << F::DistanciaPresionNoNumerica
                                                    << "El valor introducido no es numérico. No se realizará la calibración.";
        // Unlike radar, the pressure check accepts a distance of 0 or below.
        QTest::newRow("pressure distance 0") << P << "10" << "4" << "16" << "0" << "" << 0 << F::Ninguno << "";
        QTest::newRow("pressure distance below 0") << P << "10" << "4" << "16" << "-2,5" << "" << 0 << F::Ninguno << "";
        // Type 1 skips the distance check entirely.
        QTest::newRow("pressure distance only for type 0") << P << "10" << "4" << "16" << "" << "" << 1 << F::Ninguno << "";
        // An offset of 0 with a span of 20 meets both bounds exactly.
        QTest::newRow("pressure offset 0 span 20") << P << "10" << "0" << "20" << "1" << "" << 0 << F::Ninguno << "";
    }

    // Runs each row four times, comma or point PC by comma or point typing, and checks both the
    // refusal and its message.
    void comprobacion()
    {
        QFETCH(Dialogo, dialogo);
        QFETCH(QString, rango);
        QFETCH(QString, offset);
        QFETCH(QString, span);
        QFETCH(QString, distancia);
        QFETCH(QString, columna);
        QFETCH(int, tipo);
        QFETCH(FalloSensor, fallo);
        QFETCH(QString, mensaje);
        for (const bool coma : {true, false}) {
            for (const bool punto : {false, true}) {
                usarComa(coma);
                // Chooses the typed form for this pass.
                const auto forma = [punto](const QString &s) { return punto ? conPunto(s) : s; };
                const DatosSensor d{forma(rango), forma(offset), forma(span), forma(distancia), forma(columna)};
                const FalloSensor f = dialogo == Dialogo::Radar ? comprobarSensorRadar(d)
                                                                : comprobarSensorPresion(d, tipo);
                // Names the pass in any failure report.
                const QByteArray donde = QByteArray(coma ? "comma PC" : "point PC") + (punto ? ", typed with ." : ", typed with ,");
                QVERIFY2(f == fallo, donde.constData());
                QVERIFY2(textoFalloSensor(f) == mensaje, donde.constData());
            }
        }
    }

    // The number reader on its own: the text, whether it is a number, and its value.
    void leerNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valor");
        QTest::newRow("comma") << "2,5" << true << 2.5;
        QTest::newRow("point") << "2.5" << true << 2.5;
        QTest::newRow("negative") << "-0,75" << true << -0.75;
        // A missing integer part counts as 0, so ",5" is 0.5.
        QTest::newRow("no integer digits") << ",5" << true << 0.5;
        QTest::newRow("blanks") << " 3 " << true << 3.0;
        // A separator with no digits is not a number.
        QTest::newRow("lone separator") << "," << false << 0.0;
        // Only one separator is allowed and no grouping, so "1.234,5" is refused.
        QTest::newRow("group and decimal") << "1.234,5" << false << 0.0;
        QTest::newRow("exponent") << "2e3" << false << 0.0;
        QTest::newRow("trailing unit") << "2m" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }

    // The same text must read the same on both PCs, so either separator is taken whatever the
    // locale; the value is compared only when the text is a number.
    void leerNumero()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(double, valor);
        for (const bool coma : {true, false}) {
            usarComa(coma);
            const std::optional<double> leido = leerNumeroSensor(texto);
            QCOMPARE(leido.has_value(), numero);
            if (numero)
                QCOMPARE(*leido, valor);
        }
    }

    // Every refusal has its own message, in either language.
    void mensajesDistintos()
    {
        // In each language, every refusal must have a non-empty message and no two refusals may
        // share one.
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            QSet<QString> vistos;
            // DistanciaPresionNoNumerica is taken as the last refusal, and the refusals start
            // right after Ninguno.
            const int ultimo = int(FalloSensor::DistanciaPresionNoNumerica);
            for (int i = int(FalloSensor::Ninguno) + 1; i <= ultimo; ++i) {
                const QString m = textoFalloSensor(FalloSensor(i));
                QVERIFY2(!m.isEmpty(), qPrintable(QString::number(i)));
                vistos.insert(m);
            }
            // The set size equals the last value only if Ninguno is 0, the refusals are numbered
            // from 1 with no gaps and every message is distinct; e.g. if the last refusal were 5,
            // the set would have to hold five texts.
            QCOMPARE(vistos.size(), ultimo);
        }
        // The English text is checked word for word; like the Spanish one, it ends without a full
        // stop.
        QCOMPARE(textoFalloSensor(FalloSensor::NivelDistanciaMayorQueRango),
                 QStringLiteral("The sum of LEVEL and DISTANCE cannot be greater than RANGE"));
        // No refusal gives no message.
        QVERIFY(textoFalloSensor(FalloSensor::Ninguno).isEmpty());
    }
};

ZNT_PRUEBA(TstComprobacionSensor)
#include "tst_comprobacion_sensor.moc"
