// The sensor's pure calculations on a comma PC and a point PC: calibration, the calibration
// string, the set-up checks, the gain curve and the values the dialogs hand back.
#include "base/Idioma.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "sensor/CadenaCalibracion.h"
#include "sensor/CalculoCalibracion.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/CurvaGanancia.h"
#include "sensor/NumerosSensor.h"
#include "sensor/ValoresSensor.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QLocale>
#include <QTest>

namespace {
// A Spanish (Spain) default locale writes decimals with a comma and a US English one with a point,
// so switching the default between the two checks a result the way either kind of PC would format
// it.
const QLocale coma(QLocale::Spanish, QLocale::Spain), punto(QLocale::English, QLocale::UnitedStates);

// A text written for a comma PC, as a point PC (or typist) writes it.
QString en(bool conComa, QString s) { return conComa ? s : s.replace(QLatin1Char(','), QLatin1Char('.')); }
// Every comma becomes a point before the split, so table fields must separate items with ';' and
// never with ','; e.g. "2,5;1" on a point pass gives "2.5" and "1".
QStringList lista(bool conComa, const QString &s) { return en(conComa, s).split(QLatin1Char(';')); }
// A table's message in the selected language; "-" is none.
QString mensaje(const QStringList &c, int espanol)
{
    // The Spanish text sits at the given column and the English one right after it, chosen by the
    // global idiomaIngles; mensaje(c, 4) reads c[4] in Spanish and c[5] in English.
    const QString m = c[espanol + (idiomaIngles ? 1 : 0)];
    return m == QLatin1String("-") ? QString() : m;
}
} // namespace

// Registers FalloCalibracion with Qt's meta-type system so the enum can be held in a QVariant.
Q_DECLARE_METATYPE(FalloCalibracion)

class TstCalculosSensor : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and restores the C locale and Spanish, because the tests
    // change both process-wide settings and a leftover would alter whatever runs next.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    // The labels the calculation sets from the current and divisor ("-": left alone).
    void calculo_data() { filasTsv(QStringLiteral("sensor/calculos.tsv")); }
    // One row is run on a comma PC and then on a point PC: c[1], the four ';' items of c[2], c[3]
    // and c[4] feed calcularCalibracion, c[5] names the failure, c[6] to c[8] are the expected
    // column, distance and ADC factor labels and c[9] is the factor as a fraction.
    void calculo()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            const QStringList e = lista(conComa, c[2]);
            // Only the four items of c[2] go through en(), so only they take the point form on the
            // point pass; c[3] and c[4] reach the calculation as written.
            const ResultadoCalibracion r = calcularCalibracion({c[1].toInt(), e[0], e[1], e[2], e[3], c[3], c[4]});
            // The failure word is mapped by position, "-" to 0, "sensor" to 1 and "factor" to 2,
            // so the comparison holds only while FalloCalibracion keeps that order; an unknown
            // word gives -1.
            QCOMPARE(r.fallo, FalloCalibracion(QStringList{"-", "sensor", "factor"}.indexOf(c[5])));
            // A label the result does not flag as changed is expected as "-"; a changed one must
            // carry the separator of the current default locale.
            QCOMPARE(r.cambiaColumna ? r.columna : QStringLiteral("-"), en(conComa, c[6]));
            QCOMPARE(r.cambiaDistancia ? r.distancia : QStringLiteral("-"), en(conComa, c[7]));
            QCOMPARE(r.cambiaFactor ? r.factorAdc : QStringLiteral("-"), en(conComa, c[8]));
            // A c[9] such as "16/17" is split at the slash and divided, giving 0.9411764705882353,
            // and the factor must lie within 1e-12 of it; since the expected refusal text below is
            // fixed, every row refused on the factor must give a factor whose (F - 1) x 100 is
            // -5.88235294117647, as 16/17 does.
            if (c[9] != QLatin1String("-"))
                QVERIFY(qAbs(r.factor - c[9].section('/', 0, 0).toDouble() / c[9].section('/', 1).toDouble()) < 1e-12);
            // The refusal shows (F - 1) x 100 with every digit the full text form has, in Spanish only.
            if (r.fallo == FalloCalibracion::Factor)
                QCOMPARE(mensajeFactorCalibracion(r.factor),
                         en(conComa, "El factor de calibración (-5,88235294117647%) no puede ser superior a +-5%"));
        }
    }

    void cadena_data() { filasTsv(QStringLiteral("sensor/cadenas.tsv")); }
    void cadena()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            // A fresh page with its initial values; the type box then gets a single entry carrying
            // the row's type number from c[1] and is selected, so the string is built for that
            // type.
            PaginaConfiguracion p;
            valoresIniciales(p);
            p.CTIPO.llenar({QStringLiteral("x")}, {c[1].toInt()});
            p.CTIPO.seleccionar(0);
            // The labels as the page shows them in this locale.
            p.LSENSORRANGO = QStringLiteral("8");
            p.LSENSOROFFSET = QStringLiteral("4");
            p.LSENSORSPAN = QStringLiteral("16");
            p.LInitRealDistance = en(conComa, "2,5");
            p.LinitMeasuredDistance = en(conComa, "3,125");
            p.LZNT_ADCFACTOR = en(conComa, "0,987654320987654");
            // c[2] is the second argument and c[3] the expected rest of the string; c[3] is
            // compared unchanged on both passes, so the string must come out the same whichever
            // separator the labels carry.
            QCOMPARE(generarParametrosConfigCalibracion(p, c[2].toInt()), "{SENSOR_type:" + c[3]);
        }
    }

    // Each value typed with "," and with "." on both kinds of PC; the refusal's message.
    void comprobacion_data() { filasTsv(QStringLiteral("sensor/comprobaciones.tsv")); }
    // Each row runs four times, comma or point PC by comma or point typing; c[1] picks the radar
    // check or the pressure check with type c[3], c[2] holds the five values, and the refusal text
    // is expected in c[4] (Spanish) and c[5] (English).
    void comprobacion()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            for (const bool tecleadoConComa : {true, false}) {
                const QStringList v = lista(tecleadoConComa, c[2]);
                const DatosSensor d{v[0], v[1], v[2], v[3], v[4]};
                const FalloSensor f = c[1] == QLatin1String("radar") ? comprobarSensorRadar(d) : comprobarSensorPresion(d, c[3].toInt());
                for (const bool ingles : {false, true}) {
                    idiomaIngles = ingles;
                    QCOMPARE(textoFalloSensor(f), mensaje(c, 4));
                }
            }
        }
    }

    void curva_data() { filasTsv(QStringLiteral("sensor/curvas.tsv")); }
    // The nine gains in c[1] and the offset in c[2] are typed either way on either PC; c[3] is the
    // index of the gain at fault, and the handed-back gains c[4] and offset c[5] must use the PC's
    // own separator whatever was typed.
    void curva()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            for (const bool tecleadoConComa : {true, false}) {
                const CurvaComprobada r = comprobarCurva(lista(tecleadoConComa, c[1]), en(tecleadoConComa, c[2]));
                QCOMPARE(r.punto, c[3].toInt());
                QCOMPARE(r.gains, en(conComa, c[4]));
                QCOMPARE(r.offset, en(conComa, c[5]));
                for (const bool ingles : {false, true}) {
                    idiomaIngles = ingles;
                    QCOMPARE(textoFalloCurva(r.fallo), mensaje(c, 6));
                }
            }
        }
    }

    void leerNumero_data() { filasTsv(QStringLiteral("sensor/numeros.tsv")); }
    // QString::number ignores the default locale and writes a point, so a c[1] such as "2.5" holds
    // for both passes; "-" marks text that must not be read as a number.
    void leerNumero()
    {
        const QStringList c = camposTsv();
        for (const QLocale &l : {coma, punto}) {
            QLocale::setDefault(l);
            const std::optional<double> leido = leerNumeroSensor(c[0]);
            QCOMPARE(leido ? QString::number(*leido) : QStringLiteral("-"), c[1]);
        }
    }

    // The levels and help texts of the nine gain points for a range.
    void niveles_data() { filasTsv(QStringLiteral("sensor/niveles.tsv")); }
    // c[0] is the range and c[1] the nine levels written for a comma PC; each level and its help
    // text is checked on both PCs.
    void niveles()
    {
        const QStringList c = camposTsv();
        const float rango = c[0].toFloat();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            const QStringList esperados = lista(conComa, c[1]);
            for (int i = 0; i < puntosGanancia; ++i) {
                QCOMPARE(nivelGanancia(rango, i), esperados.at(i));
                QCOMPARE(ayudaGanancia(rango, i), " Ajuste ganancia rango nivel:  [ " + esperados.at(i) + "m ]");
            }
        }
        // The loop leaves the point locale as the default, which is why the English help text is
        // expected with the point form of the last level.
        idiomaIngles = true;
        QCOMPARE(ayudaGanancia(rango, 8), " Gain adjustment. Level range:  [ " + lista(false, c[1]).at(8) + "m ]");
        // This check does not depend on the row: it is the English caption of gain point 3.
        QCOMPARE(rotuloGanancia(3), QStringLiteral("Gain 3"));
    }

    // What the set-up and gain dialogs hand back lands on the page: the fields that change.
    void valoresDialogos_data() { filasTsv(QStringLiteral("sensor/valores-dialogos.tsv")); }
    // Runs on a comma PC only, with a page holding known sensor labels, a neutral gain curve and
    // no calibration option; c[1] is either "loading", which sets cargandoConfiguracion and gives
    // 0 through toInt, or the option number.
    void valoresDialogos()
    {
        const QStringList c = camposTsv();
        QLocale::setDefault(coma);
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.LSENSORRANGO = QStringLiteral("5");
        p.LSENSOROFFSET = QStringLiteral("3,9");
        p.LSENSORSPAN = QStringLiteral("15");
        p.LInitRealDistance = QStringLiteral("1,1");
        p.LinitMeasuredDistance = QStringLiteral("0,4");
        p.LVegaCurve = QStringLiteral("1;1;1;1;1;1;1;1;1");
        p.LVegaOffset = QStringLiteral("0");
        p.opcionCalibracion = -1;
        p.cargandoConfiguracion = c[1] == QLatin1String("loading");
        // Snapshot of the page before the hand-back, the basis for the expected view.
        const auto antes = vistaPagina(p);
        const QStringList v = c[2].split(QLatin1Char('|'));
        // Five '|' values stand for the set-up dialog's hand-back, and two for the gain dialog's
        // gains and offset.
        if (v.size() == 5)
            setParametrosSensor(p, v[0], v[1], v[2], v[3], v[4], c[1].toInt());
        else
            setVegaGains(p, v[0], v[1]);
        // The changes listed in c[3] as '|' items ("-" for none) are applied to the snapshot; an
        // empty difference means exactly those fields changed and nothing else.
        QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, c[3] == "-" ? QStringList{} : c[3].split('|'))), QString());
    }
};

ZNT_PRUEBA(TstCalculosSensor)
#include "tst_calculos_sensor.moc"
