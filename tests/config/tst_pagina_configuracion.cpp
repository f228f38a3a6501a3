// The page itself: start-up values, combos, what choosing a sensor type or an alarm mode
// changes, and the table of its fields (every key goes to the device and comes back to the
// same field, stands in its place in the parameter string, and every control has its label).
#include "config/BaseTiempos.h"
#include "config/CamposPagina.h"
#include "config/LecturaConfiguracion.h"
#include "config/ModoAlarma.h"
#include "config/ParametrosConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "config/Voltaje.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString sep = QStringLiteral("\\r\\n");

PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    return p;
}

// The entries of a parameter string, "key:value" each.
QStringList entradas(const QString &cadena)
{
    QStringList e = cadena.mid(1, cadena.size() - 2).split(sep);
    e.removeLast();  // after the last separator
    return e;
}

// A value for the row's field that a page fresh from start-up does not hold.
void ponerValor(const CampoPagina &c, PaginaConfiguracion &p)
{
    switch (c.forma) {
    case Forma::Texto: p.*c.texto = QStringLiteral("v:%1 ñ€").arg(QLatin1String(c.clave)); break;
    case Forma::Numero: p.*c.texto = QStringLiteral("-1,25"); break;
    case Forma::Horario: p.*c.texto = QStringLiteral("0;6;12"); break;
    case Forma::Identificador: p.*c.texto = QStringLiteral("00123"); break;
    case Forma::Curva: p.*c.texto = QStringLiteral("1.1;;3.3"); break;
    case Forma::OffsetCurva: p.*c.texto = QStringLiteral("-0.3"); break;
    case Forma::Lista: (p.*c.combo).ponerTexto(QStringLiteral("45")); break;
    case Forma::Tecnologia: (p.*c.combo).ponerTexto(QStringLiteral("3G")); break;
    case Forma::Voltaje: (p.*c.combo).ponerTexto(QStringLiteral("12,5")); break;
    case Forma::Opcion: p.*c.opcion = {false, true}; break;
    case Forma::Interruptor: p.*c.marca = true; break;
    case Forma::ModoEnvio: (p.*c.combo).seleccionar(2); break;
    case Forma::BaseTiempos: setBaseTiempos(p, true); break;
    case Forma::ModoAlarma:
        (p.*c.combo).seleccionar(2);
        CSENSORUMBRAL_Click(p);
        break;
    case Forma::TipoSensor:
        (p.*c.combo).seleccionar(tipoRadar);
        CTIPO_Click(p);
        break;
    case Forma::FactorAdc: break;
    }
}

// The row's field on the page, as one text.
QString valorDe(const CampoPagina &c, const PaginaConfiguracion &p)
{
    if (c.texto)
        return p.*c.texto;
    if (c.combo)
        return (p.*c.combo).texto + QLatin1Char('#') + QString::number((p.*c.combo).indice);
    if (c.opcion)
        return QStringLiteral("%1%2").arg((p.*c.opcion)[0]).arg((p.*c.opcion)[1]);
    return c.marca ? QString::number(p.*c.marca) : QString();
}

// What choosing a type puts on the page: its voltage, whether the calibration rows show, and
// the captions LHelp_14, LHelp_33, LHelp_24, LHelp_15, LDistanciaInicialX, LDistanciaX,
// LColumnaInicialX and LHelp_46.
struct Tipo { const char *nombre; bool ingles; int entrada; const char *voltaje; bool calibracion; const char *rotulos[8]; };
const Tipo tipos[] = {
    {"pressure es", false, 0, "32", true, {" Rango máximo del sensor (mWG)", " Distancia inicial brocal-lámina agua (metros)",
      " Distancia Brocal - Lámina (metros)", " Corriente mínima del sensor (mA)", "Dist. inicial:", "Distancia", "Col. inicial:",
      " Min / Max / Histeresis (metros)"}},
    {"pressure en", true, 0, "32", true, {" Maximun range of sensor (mWG)", " Initial distance Curve-water shield (meter)",
      " Distance Curb - Sheet (meter)", "  Sensor mininal current (mA)", "Initial dist.:", "Distance", "Initial col.:",
      " Min / Max / Hysteresis (meter)"}},
    {"radar es", false, 1, "24", true, {" Rango máximo del sensor (metros)", " Distancia inicial sensor-lámina agua (metros)",
      " Nivel de agua (metros)", " Corriente mínima del sensor (mA)", "Dist. inicial:", "Nivel:", "Nivel inicial:",
      " Min / Max / Histeresis (metros)"}},
    {"radar en", true, 1, "24", true, {" Maximun range of sensor (meter)", " Initial distance sensor-shield water (meter)",
      " Water level (meter)", " Sensor mininal current (mA)", "Initial dist.:", "Level:", "Initial level:",
      " Min / Max / Hysteresis (meter)"}},
    // The generic type keeps the initial column caption of the previous (radar) type.
    {"generic es", false, 2, "32", false, {" Valor máximo del sensor (mA)", " Valor inicial calibración Sensor (mA)",
      " Valor Sensor (mA)", " Corriente mínima del sensor (normalmente 4mA)", "Valor. inicial:", "Valor Sensor", "Nivel inicial:",
      " Min / Max / Histeresis (mA)"}},
    {"generic en", true, 2, "32", false, {" Maximun range of sensor (mA)", " Initial calibration sensor value (mA)",
      " Sensor Value (mA)", " Sensor mininal current (normally 4mA)", "Initial value:", "Sensor Value", "Initial level:",
      " Min / Max / Hystereris (mA)"}},
};

} // namespace

class TstPaginaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    void valoresIniciales_data()
    {
        QTest::addColumn<bool>("opciones");
        QTest::addColumn<bool>("ingles");
        QTest::newRow("all options") << true << false;
        QTest::newRow("no options") << false << false;
        QTest::newRow("english") << true << true;
    }
    void valoresIniciales()
    {
        QFETCH(bool, opciones);
        QFETCH(bool, ingles);
        idiomaIngles = ingles;
        PaginaConfiguracion p;
        ::valoresIniciales(p, opciones, opciones);
        QCOMPARE(p.CTECNOLOGIA.elementos, (opciones ? QStringList{"AUTO", "2G", "3G", "4G"} : QStringList{"AUTO", "2G", "3G"}));
        QCOMPARE(p.CSENSORMODOENVIO.elementos, (opciones ? QStringList{"NONE", "FTP", "MQTT", "FTP+MQTT"} : QStringList{"NONE", "FTP"}));
        QCOMPARE(p.CTIPO.elementos, (ingles ? QStringList{"Submersible Water Pressure", "Radar VEGAPULS C11", "Generic 4-20mA"}
                                            : QStringList{"Sensor presión hidrostática", "Radar VEGAPULS C11", "Genérico 4-20mA"}));
        QCOMPARE(p.LDistanciaX, ingles ? QStringLiteral("Distance") : QStringLiteral("Distancia"));
        QCOMPARE(p.CTECNOLOGIA.texto, QStringLiteral("AUTO"));
        QCOMPARE(p.CSENSORMODOENVIO.indice, 0);
        QCOMPARE(p.CSENSORTIEMPO.elementos, (QStringList{"1", "2", "5", "7", "10", "15"}));
        QCOMPARE(p.CSENSORTIEMPO.texto, QStringLiteral("5"));
        QCOMPARE(p.CSENSORSEGUNDOSON.elementos, (QStringList{"60", "90", "120", "300", "600"}));
        QCOMPARE(p.CSENSORSEGUNDOSON.texto, QStringLiteral("90"));
        QCOMPARE(p.CSENSORUMBRAL.elementos, (QStringList{"off", "on", "smart"}));
        QCOMPARE(p.CSENSORUMBRAL.indice, 0);
        QVERIFY(!p.umbralesVisibles);
        QCOMPARE(p.CTIPO.datos, (QList<int>{0, 1, 2}));
        QCOMPARE(p.CTIPO.indice, 0);
        // The default type replaces the start-up voltage 24 by its own.
        QCOMPARE(p.CSENSORVOLTAJE.elementos, QStringList{"32"});
        QCOMPARE(p.CSENSORVOLTAJE.texto, QStringLiteral("32"));
        QVERIFY(p.BCalibrarVisible);
        QVERIFY(p.LBaseTiemposTag.isEmpty());
        // Filling the page is no edit.
        QVERIFY(!p.cambiosPendientes);
        QVERIFY(!p.cargandoConfiguracion);
    }

    void setCambios()
    {
        PaginaConfiguracion p;
        p.setCambios(true);
        QVERIFY(p.cambiosPendientes);
        p.cargandoConfiguracion = true;
        p.setCambios(false);
        QVERIFY(p.cambiosPendientes);
        p.cargandoConfiguracion = false;
        p.setCambios(false);
        QVERIFY(!p.cambiosPendientes);
    }

    void comboTextoLibre()
    {
        Combo c;
        c.llenar({"60", "90"});
        QVERIFY(c.seleccionar(1));
        c.ponerTexto(QStringLiteral("45"));
        QCOMPARE(c.texto, QStringLiteral("45"));
        QCOMPARE(c.indice, -1);
        QCOMPARE(c.datoSeleccionado(), -1);
        QVERIFY(!c.seleccionar(2));
        QVERIFY(!c.seleccionar(-1));
        QCOMPARE(c.texto, QStringLiteral("45"));
        c.ponerTexto(QStringLiteral("60"));
        QCOMPARE(c.indice, 0);
    }

    // Starts from the radar page, so that every field that follows the type changes.
    void seleccionTipo_data() { filas(tipos); }
    void seleccionTipo()
    {
        const Tipo &t = fila(tipos);
        idiomaIngles = t.ingles;
        PaginaConfiguracion p = paginaInicial();
        p.CTIPO.seleccionar(1);
        CTIPO_Click(p);
        p.filasCalibracionVisibles = p.BCalibrarVisible = !t.calibracion;
        poner(p, {"CSENSORVOLTAJE=99", "LNivelSensor=3,2", "cambiosPendientes=0"});
        const auto antes = vistaPagina(p);
        p.CTIPO.seleccionar(t.entrada);
        CTIPO_Click(p);
        const QString visibles = t.calibracion ? QStringLiteral("1") : QStringLiteral("0");
        QStringList cambios = {"CSENSORVOLTAJE=" + QLatin1String(t.voltaje), "CSENSORVOLTAJE[]=" + QLatin1String(t.voltaje),
                               "CSENSORVOLTAJE#=0", "filasCalibracionVisibles=" + visibles, "BCalibrarVisible=" + visibles,
                               "CTIPO=" + p.CTIPO.texto, "CTIPO#=" + QString::number(t.entrada), "LNivelSensor=", "cambiosPendientes=1"};
        const char *const rotulos[] = {"LHelp_14", "LHelp_33", "LHelp_24", "LHelp_15", "LDistanciaInicialX", "LDistanciaX",
                                       "LColumnaInicialX", "LHelp_46"};
        for (int i = 0; i < 8; ++i)
            cambios << QLatin1String(rotulos[i]) + QLatin1Char('=') + QString::fromUtf8(t.rotulos[i]);
        QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, cambios)), QString());
    }

    // A type without a known code only empties the level; while loading, no choice marks the page.
    void tipoSinCodigoYCarga()
    {
        PaginaConfiguracion p = paginaInicial();
        p.CTIPO.llenar({QStringLiteral("otro")}, {7});
        p.CTIPO.seleccionar(0);
        p.LNivelSensor = QStringLiteral("1");
        const auto antes = vistaPagina(p);
        CTIPO_Click(p);
        QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, {"LNivelSensor=", "cambiosPendientes=1"})), QString());

        PaginaConfiguracion q = paginaInicial();
        q.cargandoConfiguracion = true;
        q.CTIPO.seleccionar(1);
        CTIPO_Click(q);
        q.CSENSORUMBRAL.seleccionar(2);
        CSENSORUMBRAL_Click(q);
        QCOMPARE(q.CSENSORVOLTAJE.texto, QStringLiteral("24"));
        QVERIFY(!q.cambiosPendientes);
    }

    void modoAlarma()
    {
        for (const int entrada : {0, 1, 2}) {
            PaginaConfiguracion p = paginaInicial();
            p.umbralesVisibles = entrada == 0;
            p.CSENSORUMBRAL.seleccionar(entrada);
            CSENSORUMBRAL_Click(p);
            QCOMPARE(p.umbralesVisibles, entrada != 0);
            QVERIFY(p.cambiosPendientes);
        }
    }

    void unaFilaPorClaveYControl()
    {
        QSet<QString> claves, controles;
        QSet<int> lugares;
        for (const CampoPagina &c : camposPagina()) {
            if (c.lugar > 0) {
                QVERIFY2(!lugares.contains(c.lugar), c.clave);
                lugares.insert(c.lugar);
            }
            QVERIFY2(!claves.contains(QString::fromLatin1(c.clave).toLower()), c.clave);
            claves.insert(QString::fromLatin1(c.clave).toLower());
            if (c.control) {
                QVERIFY2(!controles.contains(QLatin1String(c.control)), c.control);
                controles.insert(QLatin1String(c.control));
                QCOMPARE(campoDeControl(QLatin1String(c.control)), &c);
            }
        }
    }

    void idaYVuelta_data()
    {
        QTest::addColumn<int>("fila");
        for (qsizetype i = 0; i < camposPagina().size(); ++i)
            if (camposPagina().at(i).lugar > 0 && camposPagina().at(i).leida)
                QTest::newRow(camposPagina().at(i).clave) << int(i);
    }
    // Page value -> parameter string -> configuration text -> reader -> the same page value.
    void idaYVuelta()
    {
        QFETCH(int, fila);
        const CampoPagina &c = camposPagina().at(fila);
        PaginaConfiguracion escrita = paginaInicial();
        const QString antes = valorDe(c, escrita);
        ponerValor(c, escrita);
        QVERIFY2(valorDe(c, escrita) != antes, "the test value must differ from the start-up one");
        const QString cadena = generarParametrosConfig(escrita);
        PaginaConfiguracion leida = paginaInicial();
        QVERIFY(actualizarConfiguracion(entradas(cadena).join(QStringLiteral("\r\n")) + QStringLiteral("\r\nOK\r\n"), leida).correcta());
        if (c.forma != Forma::Voltaje) {
            QCOMPARE(valorDe(c, leida), valorDe(c, escrita));
            return;
        }
        // The sensor type read afterwards puts its own voltage: the volts come back through
        // the reader's conversion of the entry instead.
        const QString prefijo = QLatin1String(c.clave) + QLatin1Char(':');
        const QStringList e = entradas(cadena).filter(QRegularExpression(QLatin1Char('^') + prefijo));
        QCOMPARE(e.size(), 1);
        QCOMPARE(voltiosDeConfiguracion(e.first().mid(prefijo.size())), std::optional<QString>(QStringLiteral("12")));
        QCOMPARE((leida.*c.combo).texto, voltajeTipoSensor(leida.CTIPO.datoSeleccionado()));
    }

    // The keys stand in the parameter string in the places the table gives them.
    void lugares()
    {
        PaginaConfiguracion p = paginaInicial();
        for (const CampoPagina &c : camposPagina())
            ponerValor(c, p);
        p.LVegaCurve = QStringLiteral("1;1;1;1;1;1;1;1;1");
        QStringList esperadas;
        for (const CampoPagina *c : camposEnCadena()) {
            if (c->forma == Forma::Curva)
                for (int i = 0; i < puntosCurva; ++i)
                    esperadas << claveCurva(i);
            else if (c->forma != Forma::FactorAdc)  // the generic sensor's alone, below
                esperadas << QLatin1String(c->clave);
        }
        const auto claves = [](const QString &cadena) {
            QStringList k;
            for (const QString &e : entradas(cadena))
                k << e.section(QLatin1Char(':'), 0, 0);
            return k;
        };
        QCOMPARE(claves(generarParametrosConfig(p)), esperadas);
        // The generic sensor writes its type and the ADC factor in the factor's place too.
        p.CTIPO.seleccionar(tipoGenerico);
        const CampoPagina &factor = campoDeForma(Forma::FactorAdc);
        const qsizetype antesDelFactor = std::count_if(camposEnCadena().begin(), camposEnCadena().end(),
                                                       [&](const CampoPagina *c) { return c->lugar < factor.lugar; });
        esperadas.insert(antesDelFactor, QLatin1String(factor.clave));
        esperadas.insert(antesDelFactor, QLatin1String(campoDeForma(Forma::TipoSensor).clave));
        QCOMPARE(claves(generarParametrosConfig(p)), esperadas);
    }

    // Every control has a label in both languages: the table's own, or for the captions that
    // follow the sensor type the one each type puts on the page.
    void etiquetas()
    {
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            for (const CampoPagina &c : camposPagina()) {
                if (!c.control || !etiquetaCampo(c).isEmpty())
                    continue;
                QVERIFY2(c.rotulo.control && !c.rotulo.texto.existe(), c.control);
                PaginaConfiguracion p = paginaInicial();
                for (int tipo : {tipoPresion, tipoRadar, tipoGenerico}) {
                    p.CTIPO.seleccionar(tipo);
                    CTIPO_Click(p);
                    QVERIFY2(!vistaPagina(p).value(QLatin1String(c.rotulo.control)).isEmpty(), c.rotulo.control);
                }
            }
        }
    }
};

ZNT_PRUEBA(TstPaginaConfiguracion)
#include "tst_pagina_configuracion.moc"
