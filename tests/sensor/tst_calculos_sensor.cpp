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

#include <QLocale>
#include <QSet>
#include <QTest>

namespace {
const QLocale coma(QLocale::Spanish, QLocale::Spain), punto(QLocale::English, QLocale::UnitedStates);

// A text written for a comma PC, as a point PC (or typist) writes it; null stays null.
QString en(bool conComa, const char *texto)
{
    if (!texto)
        return {};
    QString s = QString::fromUtf8(texto);
    return conComa ? s : s.replace(QLatin1Char(','), QLatin1Char('.'));
}
QStringList lista(bool conComa, const char *texto) { return en(conComa, texto).split(QLatin1Char(';')); }

// One row per case of a table and kind of PC.
template <typename T, size_t n>
void filas(const T (&tabla)[n])
{
    QTest::addColumn<int>("i");
    QTest::addColumn<bool>("conComa");
    for (size_t i = 0; i < n; ++i)
        for (const bool c : {true, false})
            QTest::addRow("%s, %s PC", tabla[i].nombre, c ? "comma" : "point") << int(i) << c;
}

const auto N = FalloCalibracion::Ninguno, S = FalloCalibracion::Sensor, F = FalloCalibracion::Factor;
// Labels range;offset;span;distance, the status fields 2 and 9; the labels set (null: left alone).
const struct { const char *nombre; int tipo; const char *etiquetas, *corriente, *divisor; FalloCalibracion fallo;
               const char *columna, *distancia, *factorAdc; double factor; } calculos[] = {
    {"pressure at 12 mA", 0, "10;4;16;3,2", "12", "1", N, "5,00", "3,20", "1", 0},
    {"pressure ignores divisor 0", 0, "10;4;16;3,2", "12", "0", N, "5,00", "3,20", "1", 0},
    {"pressure at 4 mA", 0, "10;4;16;3,2", "4", "1", N, "0,00", "3,20", "1", 0},
    {"pressure at 20 mA", 0, "10;4;16;3,2", "20", "1", N, "10,00", "3,20", "1", 0},
    {"pressure at 3.99 mA", 0, "10;4;16;3,2", "3.99", "1", S, "0", nullptr, nullptr, 0},
    {"pressure at 20.01 mA", 0, "10;4;16;3,2", "20.01", "1", S, "0", nullptr, nullptr, 0},
    {"pressure, span 0", 0, "10;4;0;3", "12", "1", S, "0", nullptr, nullptr, 0},
    {"pressure, current not a number", 0, "10;4;16;3,2", "12a", "1", S, "0", nullptr, nullptr, 0},
    {"pressure, comma in the field", 0, "10;4;16;3,2", "12,0", "1", N, "5,00", "3,20", "1", 0},
    {"radar at 16.2 mA", 1, "8;4;16;2", "16.2", "1", N, nullptr, nullptr, "0,987654320987654", 16.0 / 16.2},
    {"radar at 32.4 / 2", 1, "8;4;16;2", "32.4", "2", N, nullptr, nullptr, "0,987654320987654", 16.0 / 16.2},
    {"radar at 17 mA refused", 1, "8;4;16;2", "17.0", "1", F, nullptr, nullptr, nullptr, 16.0 / 17.0},
    {"radar without distance at 12 mA", 1, "8;4;16;", "12", "1", N, nullptr, "4,000", "1", 1.0},
    {"radar at 8 / 2 = 4 mA", 1, "8;4;16;", "8", "2", N, nullptr, "8,000", "1", 1.0},
    {"radar at 20 mA", 1, "8;4;16;", "20", "1", N, nullptr, "0,000", "1", 1.0},
    {"radar at 3.99 mA", 1, "8;4;16;2", "3.99", "1", S, "0", nullptr, nullptr, 0},
    {"radar at 20.01 mA", 1, "8;4;16;2", "20.01", "1", S, "0", nullptr, nullptr, 0},
    {"radar, divisor 0", 1, "8;4;16;2", "16.2", "0", S, "0", nullptr, nullptr, 0},
    {"radar, divisor not a number", 1, "8;4;16;2", "16.2", "x", S, "0", nullptr, nullptr, 0},
    {"radar, divisor empty", 1, "8;4;16;2", "16.2", "", S, "0", nullptr, nullptr, 0},
    {"radar, span 0", 1, "8;4;0;", "12", "1", S, "0", nullptr, nullptr, 0},
};

const char *const sufijoCadena = "SENSOR_initDistance:2.5\\r\\nSENSOR_initColumn:3.125\\r\\nZNT_adcFactor:0.987654320987654}";
// Type (7: one the program does not know), option, the type's name and whether the values follow.
const struct { const char *nombre; int tipo, opcion; const char *cadena; } cadenas[] = {
    {"radar, option 1", 1, 1, "radar\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n+"},
    {"pressure, option 2", 0, 2, "waterpressure\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\nZNT_adcFactor:1}"},
    {"generic, option 0", 2, 0, "generic\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n}"},
    {"radar, option -1", 1, -1, "radar\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n}"},
    {"unknown type, option 1", 7, 1, "\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n+"},
};

enum Dialogo { Radar, Presion };
using FS = FalloSensor;
// Range;offset;span;distance;level written for a comma PC, each also typed with "." and
// checked on both kinds of PC.
const struct { const char *nombre; Dialogo dialogo; const char *datos; int tipo; FalloSensor fallo; } comprobaciones[] = {
    {"radar accepted", Radar, "8;4;16;;3", 1, FS::Ninguno},
    {"radar range not a number", Radar, "x;4;16;;3", 1, FS::RangoNoNumerico},
    {"radar empty range", Radar, ";4;16;;3", 1, FS::RangoNoNumerico},
    {"radar range below 1", Radar, "0,5;4;16;;0,2", 1, FS::RangoMenorDeUno},
    {"radar range 1 accepted", Radar, "1;4;16;;0,5", 1, FS::Ninguno},
    {"radar range above 8", Radar, "8,5;4;16;;3", 1, FS::RangoMayorDeOcho},
    {"radar offset with unit", Radar, "8;4 mA;16;;3", 1, FS::OffsetNoNumerico},
    {"radar offset negative", Radar, "8;-0,1;16;;3", 1, FS::OffsetNegativo},
    {"radar empty span", Radar, "8;4;;;3", 1, FS::SpanNoNumerico},
    {"radar span negative", Radar, "8;4;-1;;3", 1, FS::SpanNegativo},
    {"radar span above 20", Radar, "8;0;20,5;;3", 1, FS::SpanMayorDeVeinte},
    {"radar span + offset above 20", Radar, "8;5;16;;3", 1, FS::SpanOffsetMayorDeVeinte},
    {"radar span + offset of 20 accepted", Radar, "8;3,9;16,1;;3", 1, FS::Ninguno},
    {"radar distance with unit", Radar, "8;4;16;5 m;3", 1, FS::DistanciaNoNumerica},
    {"radar blank distance is not empty", Radar, "8;4;16; ;3", 1, FS::DistanciaNoNumerica},
    {"radar distance 0", Radar, "8;4;16;0;3", 1, FS::DistanciaNoPositiva},
    {"radar empty level", Radar, "8;4;16;;", 1, FS::NivelNoNumerico},
    {"radar level 0 with a distance", Radar, "8;4;16;5;0", 1, FS::NivelNoPositivo},
    {"radar sum above range", Radar, "8;4;16;5,5;3", 1, FS::NivelDistanciaMayorQueRango},
    {"radar level alone above range", Radar, "2;4;16;;2,001", 1, FS::NivelDistanciaMayorQueRango},
    {"radar sum equal to the range", Radar, "8;4;16;5;3", 1, FS::Ninguno},
    {"radar sum of decimals equal to the range", Radar, "3,3;4;16;1,1;2,2", 1, FS::Ninguno},
    {"radar blanks around numbers", Radar, " 8 ; 4;16 ; 2,5 ; 3 ", 1, FS::Ninguno},
    {"radar first failure wins", Radar, "9;x;x;x;x", 1, FS::RangoMayorDeOcho},
    {"pressure accepted", Presion, "10;4;16;3,25;", 0, FS::Ninguno},
    {"pressure range not a number", Presion, "diez;4;16;3;", 0, FS::RangoNoNumerico},
    {"pressure range 0", Presion, "0;4;16;3;", 0, FS::RangoNoPositivo},
    {"pressure range above 8", Presion, "100;4;16;3;", 0, FS::Ninguno},
    {"pressure empty offset", Presion, "10;;16;3;", 0, FS::OffsetNoNumerico},
    {"pressure offset negative", Presion, "10;-1;16;3;", 0, FS::OffsetNegativo},
    {"pressure span with exponent", Presion, "10;4;1e1;3;", 0, FS::SpanNoNumerico},
    {"pressure span negative", Presion, "10;4;-0,5;3;", 0, FS::SpanNegativo},
    {"pressure span above 20", Presion, "10;0;21;3;", 0, FS::SpanMayorDeVeinte},
    {"pressure span + offset above 20", Presion, "10;4;17;3;", 0, FS::SpanOffsetMayorDeVeinte},
    {"pressure empty distance", Presion, "10;4;16;;", 0, FS::DistanciaPresionNoNumerica},
    {"pressure distance with two separators", Presion, "10;4;16;1,234,5;", 0, FS::DistanciaPresionNoNumerica},
    {"pressure distance 0", Presion, "10;4;16;0;", 0, FS::Ninguno},
    {"pressure distance below 0", Presion, "10;4;16;-2,5;", 0, FS::Ninguno},
    {"pressure distance only for type 0", Presion, "10;4;16;;", 1, FS::Ninguno},
    {"pressure offset 0 span 20", Presion, "10;0;20;1;", 0, FS::Ninguno},
};

using FC = FalloCurva;
// Nine gains and the offset written for a comma PC, each also typed with "."; what comes back.
const struct { const char *nombre, *ganancias, *offset; FalloCurva fallo; int punto; const char *gains, *offsetDevuelto; } curvas[] = {
    {"neutral", "1;1;1;1;1;1;1;1;1", "0", FC::Ninguno, -1, "1;1;1;1;1;1;1;1;1", "0"},
    {"trailing zeros dropped", "1,000;0,950;1,050;1,0;1;1;1;1;1", "0,200", FC::Ninguno, -1, "1;0,95;1,05;1;1;1;1;1;1", "0,2"},
    {"seventh decimal rounds onto 1,05", "1;1;1;1;1;1;1;1;1,0500004", "0", FC::Ninguno, -1, "1;1;1;1;1;1;1;1;1,05", "0"},
    {"seventh decimal rounds onto 0,95", "0,9499996;1;1;1;1;1;1;1;1", "0", FC::Ninguno, -1, "0,95;1;1;1;1;1;1;1;1", "0"},
    {"1,051 refused", "1;1;1;1;1,051;1;1;1;1", "0", FC::Ganancia, 4, "", ""},
    {"0,9499 refused", "0,9499;1;1;1;1;1;1;1;1", "0", FC::Ganancia, 0, "", ""},
    {"gain not a number", "1;1;1;1;1;1;1;uno;1", "0", FC::Ganancia, 7, "", ""},
    {"empty box", "1;;1;1;1;1;1;1;1", "0", FC::Ganancia, 1, "", ""},
    {"first bad gain wins", "1;1;2;0;1;1;1;1;1", "5", FC::Ganancia, 2, "", ""},
    {"offset -1", "1;1;1;1;1;1;1;1;1", "-1", FC::Ninguno, -1, "1;1;1;1;1;1;1;1;1", "-1"},
    {"offset 1", "1;1;1;1;1;1;1;1;1", "1,000", FC::Ninguno, -1, "1;1;1;1;1;1;1;1;1", "1"},
    {"offset tiny below zero", "1;1;1;1;1;1;1;1;1", "-0,0000001", FC::Ninguno, -1, "1;1;1;1;1;1;1;1;1", "0"},
    {"offset -1,2", "1;1;1;1;1;1;1;1;1", "-1,2", FC::Offset, -1, "", ""},
    {"offset not a number", "1;1;1;1;1;1;1;1;1", "", FC::Offset, -1, "", ""},
};

PaginaConfiguracion pagina(int tipo)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipo));
    CTIPO_Click(p);
    return p;
}
} // namespace

Q_DECLARE_METATYPE(FalloCalibracion)

class TstCalculosSensor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    void calculo_data() { filas(calculos); }
    void calculo()
    {
        QFETCH(int, i);
        QFETCH(bool, conComa);
        const auto &c = calculos[i];
        QLocale::setDefault(conComa ? coma : punto);
        const QStringList e = lista(conComa, c.etiquetas);
        const ResultadoCalibracion r = calcularCalibracion({c.tipo, e[0], e[1], e[2], e[3], c.corriente, c.divisor});
        QCOMPARE(r.fallo, c.fallo);
        QCOMPARE(r.cambiaColumna ? r.columna : QString(), en(conComa, c.columna));
        QCOMPARE(r.cambiaDistancia ? r.distancia : QString(), en(conComa, c.distancia));
        QCOMPARE(r.cambiaFactor ? r.factorAdc : QString(), en(conComa, c.factorAdc));
        if (c.factor != 0.0)
            QVERIFY2(qAbs(r.factor - c.factor) < 1e-12, qPrintable(QString::number(r.factor, 'g', 17)));
        // The refusal shows (F - 1) x 100 with every digit the full text form has, in Spanish only.
        if (c.fallo == F)
            QCOMPARE(mensajeFactorCalibracion(r.factor),
                     en(conComa, "El factor de calibración (-5,88235294117647%) no puede ser superior a +-5%"));
    }

    void cadena_data() { filas(cadenas); }
    void cadena()
    {
        QFETCH(int, i);
        QFETCH(bool, conComa);
        const auto &c = cadenas[i];
        QLocale::setDefault(conComa ? coma : punto);
        PaginaConfiguracion p = pagina(c.tipo == 7 ? 1 : c.tipo);
        if (c.tipo == 7) {
            p.CTIPO.llenar({QStringLiteral("otro")}, {7});
            p.CTIPO.seleccionar(0);
        }
        // The labels as the page shows them in this locale.
        p.LSENSORRANGO = QStringLiteral("8");
        p.LSENSOROFFSET = QStringLiteral("4");
        p.LSENSORSPAN = QStringLiteral("16");
        p.LInitRealDistance = en(conComa, "2,5");
        p.LinitMeasuredDistance = en(conComa, "3,125");
        p.LZNT_ADCFACTOR = en(conComa, "0,987654320987654");
        QString esperada = QStringLiteral("{SENSOR_type:") + QLatin1String(c.cadena);
        esperada.replace(QLatin1Char('+'), QLatin1String(sufijoCadena));
        QCOMPARE(generarParametrosConfigCalibracion(p, c.opcion), esperada);
    }

    void comprobacion_data() { filas(comprobaciones); }
    void comprobacion()
    {
        QFETCH(int, i);
        QFETCH(bool, conComa);
        const auto &c = comprobaciones[i];
        QLocale::setDefault(conComa ? coma : punto);
        for (const bool tecleadoConComa : {true, false}) {
            const QStringList v = lista(tecleadoConComa, c.datos);
            const DatosSensor d{v[0], v[1], v[2], v[3], v[4]};
            const FalloSensor f = c.dialogo == Radar ? comprobarSensorRadar(d) : comprobarSensorPresion(d, c.tipo);
            QVERIFY2(f == c.fallo, tecleadoConComa ? "typed with ," : "typed with .");
        }
    }

    // Each refusal's own message box text, in either language.
    void mensajesSensor()
    {
        const QStringList es{
            "El valor del RANGO del sensor no es numérico.", "El valor del RANGO del sensor debe ser mayor o igual a 1.",
            "El valor del RANGO del sensor debe ser menor de 8.", "El valor del RANGO del sensor debe ser mayor de 0.",
            "El valor del OFFSET del sensor no es numérico.", "El valor del OFFSET del sensor debe ser mayor o igual a 0.",
            "El valor del SPAN del sensor no es numérico.", "El valor del SPAN del sensor debe ser mayor o igual a 0.",
            "El valor del SPAN del sensor debe ser menor o igual a 20.",
            "El valor del SPAN + OFFSET del sensor debe ser menor o igual a 20.",
            "El valor de la DISTANCIA no es numérico.", "El valor de la DISTANCIA debe ser mayor de 0.",
            "El valor del NIVEL no es numérico.", "El valor del NIVEL debe ser mayor de 0.",
            "La suma del NIVEL y la DISTANCIA no puede ser mayor que el RANGO",
            "El valor introducido no es numérico. No se realizará la calibración."};
        QVERIFY(textoFalloSensor(FS::Ninguno).isEmpty());
        for (int k = 0; k < es.size(); ++k)
            QCOMPARE(textoFalloSensor(FalloSensor(k + 1)), es[k]);
        idiomaIngles = true;
        QSet<QString> vistos;
        for (int k = 1; k <= es.size(); ++k)
            vistos.insert(textoFalloSensor(FalloSensor(k)));
        QVERIFY(!vistos.contains(QString()));
        QCOMPARE(vistos.size(), es.size());
        QCOMPARE(textoFalloSensor(FS::NivelDistanciaMayorQueRango),
                 QStringLiteral("The sum of LEVEL and DISTANCE cannot be greater than RANGE"));
        QCOMPARE(textoFalloCurva(FC::Ganancia), QStringLiteral("Gain value must be between 0,95 and 1,05"));
        QCOMPARE(textoFalloCurva(FC::Offset), QStringLiteral("Offset value must be between -1 and 1"));
        idiomaIngles = false;
        QCOMPARE(textoFalloCurva(FC::Ganancia), QStringLiteral("El valor de la ganancia debe ser un valor entre 0,95 y 1,05"));
        QCOMPARE(textoFalloCurva(FC::Offset), QStringLiteral("El valor del offset ser un valor entre -1 y 1"));
        QVERIFY(textoFalloCurva(FC::Ninguno).isEmpty());
    }

    void leerNumero()
    {
        // Text -> value; NaN: not a number.
        const double no = qQNaN();
        const QList<QPair<QString, double>> casos{{"2,5", 2.5}, {"2.5", 2.5}, {"-0,75", -0.75}, {",5", 0.5}, {" 3 ", 3.0},
                                                  {",", no}, {"1.234,5", no}, {"2e3", no}, {"2m", no}, {"", no}};
        for (const QLocale &l : {coma, punto}) {
            QLocale::setDefault(l);
            for (const auto &[texto, valor] : casos) {
                const std::optional<double> leido = leerNumeroSensor(texto);
                QVERIFY2(leido.has_value() == !qIsNaN(valor), qPrintable(texto));
                if (leido)
                    QCOMPARE(*leido, valor);
            }
        }
    }

    void curva_data() { filas(curvas); }
    void curva()
    {
        QFETCH(int, i);
        QFETCH(bool, conComa);
        const auto &c = curvas[i];
        QLocale::setDefault(conComa ? coma : punto);
        for (const bool tecleadoConComa : {true, false}) {
            const CurvaComprobada r = comprobarCurva(lista(tecleadoConComa, c.ganancias), en(tecleadoConComa, c.offset));
            QVERIFY(r.fallo == c.fallo);
            QCOMPARE(r.punto, c.punto);
            QCOMPARE(r.gains, en(conComa, c.gains));
            QCOMPARE(r.offset, en(conComa, c.offsetDevuelto));
        }
    }

    // The nine levels of the help texts; 2,3 / 8 has no exact float form: seven digits show it as typed.
    void niveles()
    {
        const QList<QPair<float, const char *>> casos{{8.0f, "0;1;2;3;4;5;6;7;8"},
                                                      {5.0f, "0;0,625;1,25;1,875;2,5;3,125;3,75;4,375;5"},
                                                      {2.3f, "0;0,2875;0,575;0,8625;1,15;1,4375;1,725;2,0125;2,3"},
                                                      {0.0f, "0;0;0;0;0;0;0;0;0"}};
        for (const auto &[rango, niveles] : casos) {
            for (const bool conComa : {true, false}) {
                QLocale::setDefault(conComa ? coma : punto);
                const QStringList esperados = lista(conComa, niveles);
                for (int i = 0; i < puntosGanancia; ++i) {
                    QCOMPARE(nivelGanancia(rango, i), esperados.at(i));
                    QCOMPARE(ayudaGanancia(rango, i), " Ajuste ganancia rango nivel:  [ " + esperados.at(i) + "m ]");
                }
            }
            idiomaIngles = true;
            QCOMPARE(ayudaGanancia(rango, 8), " Gain adjustment. Level range:  [ " + lista(false, niveles).at(8) + "m ]");
            idiomaIngles = false;
        }
        idiomaIngles = true;
        QCOMPARE(rotuloGanancia(3), QStringLiteral("Gain 3"));
    }

    void reparto()
    {
        const QList<QPair<QString, QString>> casos{
            {"", "1;1;1;1;1;1;1;1;1"},
            {"0,98;1;1,02", "0,98;1;1,02;1;1;1;1;1;1"},
            {"0,95;0,96;0,97;0,98;0,99;1;1,01;1,02;1,03", "0,95;0,96;0,97;0,98;0,99;1;1,01;1,02;1,03"},
            {"1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96;0,5;0,4", "1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96"},
            {"1.1;;3.3", "1.1;;3.3;1;1;1;1;1;1"}};  // an empty place keeps its index
        for (const auto &[gains, cajas] : casos)
            QCOMPARE(repartirGanancias(gains), cajas.split(QLatin1Char(';')));
    }

    // What the set-up and gain dialogs hand back lands on the page; cambios lists the fields changed.
    void valoresDialogos()
    {
        QLocale::setDefault(coma);
        PaginaConfiguracion base;
        valoresIniciales(base);
        base.LSENSORRANGO = QStringLiteral("5");
        base.LSENSOROFFSET = QStringLiteral("3,9");
        base.LSENSORSPAN = QStringLiteral("15");
        base.LInitRealDistance = QStringLiteral("1,1");
        base.LinitMeasuredDistance = QStringLiteral("0,4");
        base.LVegaCurve = QStringLiteral("1;1;1;1;1;1;1;1;1");
        base.LVegaOffset = QStringLiteral("0");
        base.opcionCalibracion = -1;
        const auto comprobar = [](const PaginaConfiguracion &p, const auto &antes, const QStringList &cambios) {
            return diferencias(vistaPagina(p), conCambios(antes, cambios));
        };
        // range, offset, span, distance, level; option. Never marks the page: the initialisation writes.
        const QList<std::tuple<QStringList, int, QStringList>> parametros{
            {{"8", "4", "16", "", "2.5"}, 1, {"LSENSORRANGO=8", "LSENSOROFFSET=4", "LSENSORSPAN=16", "LInitRealDistance=",
                                              "LinitMeasuredDistance=2,5", "opcionCalibracion=1"}},
            {{"10.5", "4.02", "15,9", "3.25", ""}, 1, {"LSENSORRANGO=10,5", "LSENSOROFFSET=4,02", "LSENSORSPAN=15,9",
                                                       "LInitRealDistance=3,25", "LinitMeasuredDistance=", "opcionCalibracion=1"}},
            {{"", "", "", "", ""}, 0, {}},  // cancelled
            {{"8", "", "16", "1", "2"}, 1, {}},
            {{"8", "4", "", "1", "2"}, 1, {}},
            {{"", "4", "16", "1", "2"}, 1, {}}};
        for (const auto &[a, opcion, cambios] : parametros) {
            PaginaConfiguracion p = base;
            setParametrosSensor(p, a[0], a[1], a[2], a[3], a[4], opcion);
            QCOMPARE(comprobar(p, vistaPagina(base), cambios), QString());
        }
        // gains, offset, while loading -> fields changed (the curve kept untrimmed).
        const QList<std::tuple<QString, QString, bool, QStringList>> curvasGain{
            {"   ", "0,2", false, {"LVegaOffset=0,2", "cambiosPendientes=1"}},
            {" 0,98;1;1,02", "", false, {"LVegaCurve= 0,98;1;1,02", "cambiosPendientes=1"}},
            {"1;1", " -0,5 ", false, {"LVegaCurve=1;1", "LVegaOffset= -0,5 ", "cambiosPendientes=1"}},
            {"", " ", false, {}},
            {"1;1", "0", true, {"LVegaCurve=1;1", "LVegaOffset=0"}}};
        for (const auto &[gains, offset, cargando, cambios] : curvasGain) {
            PaginaConfiguracion p = base;
            p.cargandoConfiguracion = cargando;
            const auto antes = vistaPagina(p);
            setVegaGains(p, gains, offset);
            QCOMPARE(comprobar(p, antes, cambios), QString());
        }
    }
};

ZNT_PRUEBA(TstCalculosSensor)
#include "tst_calculos_sensor.moc"
