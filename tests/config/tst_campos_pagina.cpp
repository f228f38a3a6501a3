// The page's table, row by row: every key goes to the device and comes back to the same
// field, stands in its place in the parameter string, and every control has its label.
#include "config/BaseTiempos.h"
#include "config/CamposPagina.h"
#include "config/LecturaConfiguracion.h"
#include "config/ModoAlarma.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "config/Voltaje.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

const QString sep = QStringLiteral("\\r\\n");

// The entries of a parameter string, "key:value" each.
QStringList entradas(const QString &cadena)
{
    QStringList e = cadena.mid(1, cadena.size() - 2).split(sep);
    e.removeLast();  // after the last separator
    return e;
}

// The configuration text the device would report for a parameter string.
QString comoConfiguracion(const QString &cadena)
{
    return entradas(cadena).join(QStringLiteral("\r\n")) + QStringLiteral("\r\nOK\r\n");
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
    if (c.marca)
        return QString::number(p.*c.marca);
    return {};
}

PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    return p;
}

} // namespace

class TstCamposPagina : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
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
        for (qsizetype i = 0; i < camposPagina().size(); ++i) {
            const CampoPagina &c = camposPagina().at(i);
            if (c.lugar > 0 && c.leida)
                QTest::newRow(c.clave) << int(i);
        }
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
        QVERIFY(actualizarConfiguracion(comoConfiguracion(cadena), leida).correcta());

        if (c.forma == Forma::Voltaje) {
            // The sensor type read afterwards puts its own voltage: the volts come back
            // through the reader's conversion of the entry instead.
            const QString prefijo = QLatin1String(c.clave) + QLatin1Char(':');
            const QStringList e = entradas(cadena).filter(QRegularExpression(QLatin1Char('^') + prefijo));
            QCOMPARE(e.size(), 1);
            QCOMPARE(voltiosDeConfiguracion(e.first().mid(prefijo.size())), std::optional<QString>(QStringLiteral("12")));
            QCOMPARE((leida.*c.combo).texto, voltajeTipoSensor(leida.CTIPO.datoSeleccionado()));
            return;
        }
        QCOMPARE(valorDe(c, leida), valorDe(c, escrita));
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
            if (c->forma == Forma::FactorAdc)
                continue;  // the generic sensor's alone, below
            if (c->forma == Forma::Curva) {
                for (int i = 0; i < puntosCurva; ++i)
                    esperadas << claveCurva(i);
            } else {
                esperadas << QLatin1String(c->clave);
            }
        }
        auto claves = [](const QString &cadena) {
            QStringList k;
            for (const QString &e : entradas(cadena))
                k << e.section(QLatin1Char(':'), 0, 0);
            return k;
        };
        QCOMPARE(claves(generarParametrosConfig(p)), esperadas);

        // The generic sensor writes its type and the ADC factor in the factor's place too.
        p.CTIPO.seleccionar(tipoGenerico);
        const QString tipo = QLatin1String(campoDeForma(Forma::TipoSensor).clave);
        const CampoPagina &factor = campoDeForma(Forma::FactorAdc);
        const qsizetype antesDelFactor = std::count_if(camposEnCadena().begin(), camposEnCadena().end(),
                                                       [&](const CampoPagina *c) { return c->lugar < factor.lugar; });
        esperadas.insert(antesDelFactor, QLatin1String(factor.clave));
        esperadas.insert(antesDelFactor, tipo);
        QCOMPARE(claves(generarParametrosConfig(p)), esperadas);
    }

    void etiquetas_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<bool>("ingles");
        for (qsizetype i = 0; i < camposPagina().size(); ++i) {
            const CampoPagina &c = camposPagina().at(i);
            if (!c.control)
                continue;
            QTest::addRow("%s es", c.control) << int(i) << false;
            QTest::addRow("%s en", c.control) << int(i) << true;
        }
    }

    // Every control has a label in both languages: the table's own, or for the captions
    // that follow the sensor type the one each type puts on the page.
    void etiquetas()
    {
        QFETCH(int, fila);
        QFETCH(bool, ingles);
        idiomaIngles = ingles;
        const CampoPagina &c = camposPagina().at(fila);
        if (!etiquetaCampo(c).isEmpty())
            return;
        QVERIFY2(c.rotulo.control && !c.rotulo.texto.existe(), "a control without a label");
        PaginaConfiguracion p = paginaInicial();
        for (int tipo : {tipoPresion, tipoRadar, tipoGenerico}) {
            p.CTIPO.seleccionar(tipo);
            CTIPO_Click(p);
            QVERIFY2(!vistaPagina(p).value(QLatin1String(c.rotulo.control)).isEmpty(), c.rotulo.control);
        }
    }
};

ZNT_PRUEBA(TstCamposPagina)
#include "tst_campos_pagina.moc"
