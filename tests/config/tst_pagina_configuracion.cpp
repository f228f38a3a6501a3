#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"

#include <QTest>

class TstPaginaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void valoresIniciales_data();
    void valoresIniciales();
    void inicioNoCuentaComoCambio();
    void setCambios();
    void comboTextoLibre();
};

void TstPaginaConfiguracion::cleanup()
{
    idiomaIngles = false;
}

void TstPaginaConfiguracion::valoresIniciales_data()
{
    QTest::addColumn<bool>("opciones");
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QStringList>("tecnologias");
    QTest::addColumn<QStringList>("modos");
    QTest::addColumn<QStringList>("tipos");

    const QStringList tiposEs = {"Sensor presión hidrostática", "Radar VEGAPULS C11", "Genérico 4-20mA"};
    QTest::newRow("all options") << true << false << QStringList{"AUTO", "2G", "3G", "4G"}
                                 << QStringList{"NONE", "FTP", "MQTT", "FTP+MQTT"} << tiposEs;
    QTest::newRow("no options") << false << false << QStringList{"AUTO", "2G", "3G"} << QStringList{"NONE", "FTP"}
                                << tiposEs;
    QTest::newRow("english") << true << true << QStringList{"AUTO", "2G", "3G", "4G"}
                             << QStringList{"NONE", "FTP", "MQTT", "FTP+MQTT"}
                             << QStringList{"Submersible Water Pressure", "Radar VEGAPULS C11", "Generic 4-20mA"};
}

void TstPaginaConfiguracion::valoresIniciales()
{
    QFETCH(bool, opciones);
    QFETCH(bool, ingles);
    QFETCH(QStringList, tecnologias);
    QFETCH(QStringList, modos);
    QFETCH(QStringList, tipos);

    idiomaIngles = ingles;
    PaginaConfiguracion p;
    ::valoresIniciales(p, opciones, opciones);

    QCOMPARE(p.CTECNOLOGIA.elementos, tecnologias);
    QCOMPARE(p.CTECNOLOGIA.texto, QStringLiteral("AUTO"));
    QCOMPARE(p.CSENSORMODOENVIO.elementos, modos);
    QCOMPARE(p.CSENSORMODOENVIO.indice, 0);
    QCOMPARE(p.CSENSORTIEMPO.elementos, (QStringList{"1", "2", "5", "7", "10", "15"}));
    QCOMPARE(p.CSENSORTIEMPO.texto, QStringLiteral("5"));
    QCOMPARE(p.CSENSORSEGUNDOSON.elementos, (QStringList{"60", "90", "120", "300", "600"}));
    QCOMPARE(p.CSENSORSEGUNDOSON.texto, QStringLiteral("90"));
    QCOMPARE(p.CSENSORUMBRAL.elementos, (QStringList{"off", "on", "smart"}));
    QCOMPARE(p.CSENSORUMBRAL.indice, 0);
    QVERIFY(!p.umbralesVisibles);
    QCOMPARE(p.CTIPO.elementos, tipos);
    QCOMPARE(p.CTIPO.datos, (QList<int>{0, 1, 2}));
    QCOMPARE(p.CTIPO.indice, 0);
    // The default type replaces the start-up voltage 24 by its own.
    QCOMPARE(p.CSENSORVOLTAJE.elementos, QStringList{"32"});
    QCOMPARE(p.CSENSORVOLTAJE.texto, QStringLiteral("32"));
    QCOMPARE(p.LDistanciaX, ingles ? QStringLiteral("Distance") : QStringLiteral("Distancia"));
    QVERIFY(p.BCalibrarVisible);
    QVERIFY(p.LBaseTiemposTag.isEmpty());
}

void TstPaginaConfiguracion::inicioNoCuentaComoCambio()
{
    PaginaConfiguracion p;
    ::valoresIniciales(p);
    QVERIFY(!p.cambiosPendientes);
    QVERIFY(!p.cargandoConfiguracion);
}

void TstPaginaConfiguracion::setCambios()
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

void TstPaginaConfiguracion::comboTextoLibre()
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

ZNT_PRUEBA(TstPaginaConfiguracion)
#include "tst_pagina_configuracion.moc"
