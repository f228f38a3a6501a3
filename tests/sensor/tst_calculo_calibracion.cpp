// The calibration maths of the initialisation and the calibration string, on a comma PC and a
// point PC.
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "sensor/CadenaCalibracion.h"
#include "sensor/CalculoCalibracion.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QTest>

// Registered so that FalloCalibracion can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(FalloCalibracion)

namespace {
// One locale writes decimals with a comma and the other with a point; each data-driven test adds
// its rows once per locale.
const QLocale locales[] = {QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::English, QLocale::UnitedStates)};

// A text written for a comma PC, as the given locale shows it.
QString en(const QLocale &l, const char *comaTexto)
{
    // Every comma becomes the locale's decimal point, so "3,2" stays "3,2" under Spanish and
    // becomes "3.2" under US English. Texts passed here must therefore contain no comma other than
    // the decimal one.
    QString s = QString::fromUtf8(comaTexto);
    return s.replace(QLatin1Char(','), l.decimalPoint().left(1));
}

// Builds a page from its initial values, selects the sensor type by its data value and then runs
// the same handler that a click on the type list runs.
PaginaConfiguracion pagina(int tipo)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipo));
    CTIPO_Click(p);
    return p;
}
} // namespace

class TstCalculoCalibracion : public QObject
{
    Q_OBJECT

private slots:
    // Restores the C locale as the default, because each test sets its own and a failed row
    // returns before it can undo that.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Pressure rows (type 0) and radar rows (type 1) in both locales. A current below 4 or above
    // 20 mA, a span of 0, an unreadable current, or a radar divisor that is 0, empty or unreadable
    // all give Sensor, and a radar factor beyond 5% gives Factor.
    void calculo_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("etiquetas");  // range, offset, span, distance
        QTest::addColumn<QString>("corriente");      // field 2
        QTest::addColumn<QString>("divisor");        // field 9
        QTest::addColumn<FalloCalibracion>("fallo");
        // Expected labels; null: the label is left alone.
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("distancia");
        QTest::addColumn<QString>("factorAdc");
        QTest::addColumn<double>("factor");  // the radar's E / I (0: not looked at)

        const auto N = FalloCalibracion::Ninguno;
        const auto S = FalloCalibracion::Sensor;
        const auto F = FalloCalibracion::Factor;
        // A null QString, not an empty one, so that calculo can tell "label left alone" apart from
        // an expected empty label.
        const QString nada;
        for (const QLocale &l : locales) {
            const QString sep = l.decimalPoint();
            // Row names start with the locale's separator so the same case gets a distinct name in
            // each locale; the returned pointer lets each row be streamed into with *fila(...).
            auto fila = [&](const char *nombre) { return &QTest::newRow(qPrintable(sep + QLatin1Char(' ') + QLatin1String(nombre))); };
            // The expected column fits (current − offset) / span × range: at 12 mA, (12 − 4) / 16
            // × 10 = 5,00, at 4 mA it is 0,00 and at 20 mA 10,00. The distance comes back as
            // given, in the locale's form.
            const QStringList presion{"10", "4", "16", en(l, "3,2")};
            // With a distance, the factor is 16 / (current / divisor). Both 16.2 / 1 and 32.4 / 2
            // give 0.987654320987654, about −1.2%, while 17 mA gives 16 / 17, about −5.9%, and is
            // refused.
            const QStringList radar{"8", "4", "16", "2"};
            // Without a distance, the expected distance fits range × (offset + span − current) /
            // span: at 12 mA, 8 × 8 / 16 = 4,000; at 4 mA it is 8,000 and at 20 mA 0,000, with a
            // factor of 1.
            const QStringList radarSinDistancia{"8", "4", "16", ""};

            *fila("pressure at 12 mA") << l << 0 << presion << "12" << "1" << N << en(l, "5,00") << en(l, "3,20") << "1" << 0.0;
            // The pressure sensor ignores the divisor.
            *fila("pressure, divisor 0 ignored") << l << 0 << presion << "12" << "0" << N << en(l, "5,00") << en(l, "3,20") << "1" << 0.0;
            *fila("pressure at 4 mA") << l << 0 << presion << "4" << "1" << N << en(l, "0,00") << en(l, "3,20") << "1" << 0.0;
            *fila("pressure at 20 mA") << l << 0 << presion << "20" << "1" << N << en(l, "10,00") << en(l, "3,20") << "1" << 0.0;
            *fila("pressure at 3.99 mA") << l << 0 << presion << "3.99" << "1" << S << "0" << nada << nada << 0.0;
            *fila("pressure at 20.01 mA") << l << 0 << presion << "20.01" << "1" << S << "0" << nada << nada << 0.0;
            *fila("pressure, span 0") << l << 0 << QStringList{"10", "4", "0", "3"} << "12" << "1" << S << "0" << nada << nada << 0.0;
            *fila("pressure, current not a number") << l << 0 << presion << "12a" << "1" << S << "0" << nada << nada << 0.0;
            // Device fields come with a point; a comma reads the same.
            *fila("pressure, comma in the field") << l << 0 << presion << "12,0" << "1" << N << en(l, "5,00") << en(l, "3,20") << "1" << 0.0;

            *fila("radar at 16.2 mA") << l << 1 << radar << "16.2" << "1" << N << nada << nada << en(l, "0,987654320987654") << 16.0 / 16.2;
            *fila("radar at 32.4 / 2") << l << 1 << radar << "32.4" << "2" << N << nada << nada << en(l, "0,987654320987654") << 16.0 / 16.2;
            *fila("radar at 17 mA refused") << l << 1 << radar << "17.0" << "1" << F << nada << nada << nada << 16.0 / 17.0;
            *fila("radar without distance at 12 mA") << l << 1 << radarSinDistancia << "12" << "1" << N << nada << en(l, "4,000") << "1" << 1.0;
            *fila("radar at 8 / 2 = 4 mA") << l << 1 << radarSinDistancia << "8" << "2" << N << nada << en(l, "8,000") << "1" << 1.0;
            *fila("radar at 20 mA") << l << 1 << radarSinDistancia << "20" << "1" << N << nada << en(l, "0,000") << "1" << 1.0;
            *fila("radar at 3.99 mA") << l << 1 << radar << "3.99" << "1" << S << "0" << nada << nada << 0.0;
            *fila("radar at 20.01 mA") << l << 1 << radar << "20.01" << "1" << S << "0" << nada << nada << 0.0;
            *fila("radar, divisor 0") << l << 1 << radar << "16.2" << "0" << S << "0" << nada << nada << 0.0;
            *fila("radar, divisor not a number") << l << 1 << radar << "16.2" << "x" << S << "0" << nada << nada << 0.0;
            *fila("radar, divisor empty") << l << 1 << radar << "16.2" << "" << S << "0" << nada << nada << 0.0;
            *fila("radar, span 0") << l << 1 << QStringList{"8", "4", "0", ""} << "12" << "1" << S << "0" << nada << nada << 0.0;
        }
    }
    void calculo()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, tipo);
        QFETCH(QStringList, etiquetas);
        QFETCH(QString, corriente);
        QFETCH(QString, divisor);
        QFETCH(FalloCalibracion, fallo);
        QFETCH(QString, columna);
        QFETCH(QString, distancia);
        QFETCH(QString, factorAdc);
        QFETCH(double, factor);
        // Set before calcularCalibracion because the expected labels carry this locale's
        // separator, while the current and divisor fields read the same whatever the locale.
        QLocale::setDefault(locale);

        const ResultadoCalibracion r = calcularCalibracion(
            {tipo, etiquetas.at(0), etiquetas.at(1), etiquetas.at(2), etiquetas.at(3), corriente, divisor});
        QCOMPARE(r.fallo, fallo);
        // Each change flag must match whether the row expects that label; a null expected label
        // means the flag is false and its value is not checked.
        QCOMPARE(r.cambiaColumna, !columna.isNull());
        QCOMPARE(r.cambiaDistancia, !distancia.isNull());
        QCOMPARE(r.cambiaFactor, !factorAdc.isNull());
        if (!columna.isNull())
            QCOMPARE(r.columna, columna);
        if (!distancia.isNull())
            QCOMPARE(r.distancia, distancia);
        if (!factorAdc.isNull())
            QCOMPARE(r.factorAdc, factorAdc);
        // The factor is compared within 1e-12 rather than exactly, and a failure prints it with 17
        // significant digits.
        if (factor != 0.0)
            QVERIFY2(qAbs(r.factor - factor) < 1e-12, qPrintable(QString::number(r.factor, 'g', 17)));
    }

    // The refusal shows (F - 1) x 100 with every digit the full text form has, in Spanish only.
    void mensajeFactor_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("esperado");
        for (const QLocale &l : locales)
            QTest::newRow(qPrintable(l.name()))
                << l << en(l, "El factor de calibración (-5,88235294117647%) no puede ser superior a +-5%");
    }
    void mensajeFactor()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, esperado);
        QLocale::setDefault(locale);
        // Radar with labels 8, 4, 16 and distance 2, a current of 17 mA and a divisor of 1: the
        // factor is 16 / 17, so (F − 1) × 100 = −5.88235294117647, which is beyond 5%.
        const ResultadoCalibracion r = calcularCalibracion({1, "8", "4", "16", "2", "17", "1"});
        QCOMPARE(r.fallo, FalloCalibracion::Factor);
        QCOMPARE(mensajeFactorCalibracion(r.factor), esperado);
    }

    // Option 1 appends initDistance, initColumn and adcFactor, option 2 appends only adcFactor,
    // and options 0 and -1 append nothing. Values go out with a point in both locales, and each
    // line separator is the four characters backslash, r, backslash, n rather than a real line
    // break.
    void cadena_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("esperada");
        for (const QLocale &l : locales) {
            const QString sep = l.decimalPoint();
            QTest::newRow(qPrintable(sep + " radar, option 1")) << l << 1 << 1
                << "{SENSOR_type:radar\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
                   "SENSOR_initDistance:2.5\\r\\nSENSOR_initColumn:3.125\\r\\nZNT_adcFactor:0.987654320987654}";
            QTest::newRow(qPrintable(sep + " pressure, option 2")) << l << 0 << 2
                << "{SENSOR_type:waterpressure\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
                   "ZNT_adcFactor:1}";
            QTest::newRow(qPrintable(sep + " generic, option 0")) << l << 2 << 0
                << "{SENSOR_type:generic\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n}";
            QTest::newRow(qPrintable(sep + " radar, option -1")) << l << 1 << -1
                << "{SENSOR_type:radar\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n}";
            QTest::newRow(qPrintable(sep + " unknown type, option 1")) << l << 7 << 1
                << "{SENSOR_type:\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
                   "SENSOR_initDistance:2.5\\r\\nSENSOR_initColumn:3.125\\r\\nZNT_adcFactor:0.987654320987654}";
        }
    }
    void cadena()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, tipo);
        QFETCH(int, opcion);
        QFETCH(QString, esperada);
        QLocale::setDefault(locale);
        // The unknown type 7 is not passed to pagina; the page is built as radar, then the type
        // list is refilled with one entry whose data is 7, which the string writes as an empty
        // SENSOR_type.
        PaginaConfiguracion p = pagina(tipo == 7 ? 1 : tipo);
        if (tipo == 7) {
            p.CTIPO.llenar({QStringLiteral("otro")}, {7});
            p.CTIPO.seleccionar(0);
        }
        // The labels as the page shows them in this locale.
        p.LSENSORRANGO = QStringLiteral("8");
        p.LSENSOROFFSET = QStringLiteral("4");
        p.LSENSORSPAN = QStringLiteral("16");
        // The decimal labels are written in the locale's form, while the expected string has them
        // with a point, so 2,5 becomes 2.5.
        p.LInitRealDistance = en(locale, "2,5");
        p.LinitMeasuredDistance = en(locale, "3,125");
        p.LZNT_ADCFACTOR = en(locale, "0,987654320987654");
        QCOMPARE(generarParametrosConfigCalibracion(p, opcion), esperada);
    }
};

ZNT_PRUEBA(TstCalculoCalibracion)
#include "tst_calculo_calibracion.moc"
