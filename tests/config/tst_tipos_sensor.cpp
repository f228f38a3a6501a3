/*
 * Checks what choosing a sensor type or an alarm mode does to a PaginaConfiguracion, in Spanish
 * and in English. Each case fills a page with valoresIniciales, sets the CTIPO or CSENSORUMBRAL
 * selector, runs the matching click handler and compares a vistaPagina snapshot with the earlier
 * snapshot plus the expected "name=value" changes. Because the whole snapshot is compared, any
 * field that changes without being listed also fails the case. The global idiomaIngles picks the
 * language for each case, and cleanup sets it back to Spanish.
 */
#include "config/PaginaConfiguracion.h"
#include "config/VistaPagina.h"
#include "base/Idioma.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"
#include "support/Pruebas.h"

#include <QTest>

class TstTiposSensor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void seleccionTipo_data();
    void seleccionTipo();
    void tipoSinCodigoConocido();
    void seleccionTrasCarga();
    void modoAlarma_data();
    void modoAlarma();
};

// QTest calls this after every test function and every data row, so a row that switched to English
// cannot leave later rows in English.
void TstTiposSensor::cleanup()
{
    idiomaIngles = false;
}

void TstTiposSensor::seleccionTipo_data()
{
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QStringList>("cambios");

    // Expected changes per type and language, written as vistaPagina entries. The voltage entry
    // appears under both CSENSORVOLTAJE and CSENSORVOLTAJE[]. Pressure and generic set 32 and
    // radar sets 24. Pressure and radar show the calibration rows and button (1), and generic
    // hides them (0).
    const QStringList presionEs = {
        "CSENSORVOLTAJE=32", "CSENSORVOLTAJE[]=32",
        "LHelp_14= Rango máximo del sensor (mWG)",
        "LHelp_33= Distancia inicial brocal-lámina agua (metros)",
        "LHelp_24= Distancia Brocal - Lámina (metros)",
        "LHelp_15= Corriente mínima del sensor (mA)",
        "LDistanciaInicialX=Dist. inicial:", "LDistanciaX=Distancia", "LColumnaInicialX=Col. inicial:",
        "LHelp_46= Min / Max / Histeresis (metros)",
        "filasCalibracionVisibles=1", "BCalibrarVisible=1"};
    const QStringList radarEn = {
        "CSENSORVOLTAJE=24", "CSENSORVOLTAJE[]=24",
        "LHelp_14= Maximun range of sensor (meter)",
        "LHelp_33= Initial distance sensor-shield water (meter)",
        "LHelp_24= Water level (meter)",
        "LHelp_15= Sensor mininal current (mA)",
        "LDistanciaInicialX=Initial dist.:", "LDistanciaX=Level:", "LColumnaInicialX=Initial level:",
        "LHelp_46= Min / Max / Hysteresis (meter)",
        "filasCalibracionVisibles=1", "BCalibrarVisible=1"};
    const QStringList radarEs = {
        "CSENSORVOLTAJE=24", "CSENSORVOLTAJE[]=24",
        "LHelp_14= Rango máximo del sensor (metros)",
        "LHelp_33= Distancia inicial sensor-lámina agua (metros)",
        "LHelp_24= Nivel de agua (metros)",
        "LHelp_15= Corriente mínima del sensor (mA)",
        "LDistanciaInicialX=Dist. inicial:", "LDistanciaX=Nivel:", "LColumnaInicialX=Nivel inicial:",
        "LHelp_46= Min / Max / Histeresis (metros)",
        "filasCalibracionVisibles=1", "BCalibrarVisible=1"};
    const QStringList presionEn = {
        "CSENSORVOLTAJE=32", "CSENSORVOLTAJE[]=32",
        "LHelp_14= Maximun range of sensor (mWG)",
        "LHelp_33= Initial distance Curve-water shield (meter)",
        "LHelp_24= Distance Curb - Sheet (meter)",
        "LHelp_15=  Sensor mininal current (mA)",
        "LDistanciaInicialX=Initial dist.:", "LDistanciaX=Distance", "LColumnaInicialX=Initial col.:",
        "LHelp_46= Min / Max / Hysteresis (meter)",
        "filasCalibracionVisibles=1", "BCalibrarVisible=1"};
    // The generic type keeps the initial column caption of the previous (radar) type.
    const QStringList genericoEs = {
        "CSENSORVOLTAJE=32", "CSENSORVOLTAJE[]=32",
        "LHelp_14= Valor máximo del sensor (mA)",
        "LHelp_33= Valor inicial calibración Sensor (mA)",
        "LHelp_24= Valor Sensor (mA)",
        "LHelp_15= Corriente mínima del sensor (normalmente 4mA)",
        "LDistanciaInicialX=Valor. inicial:", "LDistanciaX=Valor Sensor", "LColumnaInicialX=Nivel inicial:",
        "LHelp_46= Min / Max / Histeresis (mA)",
        "filasCalibracionVisibles=0", "BCalibrarVisible=0"};
    const QStringList genericoEn = {
        "CSENSORVOLTAJE=32", "CSENSORVOLTAJE[]=32",
        "LHelp_14= Maximun range of sensor (mA)",
        "LHelp_33= Initial calibration sensor value (mA)",
        "LHelp_24= Sensor Value (mA)",
        "LHelp_15= Sensor mininal current (normally 4mA)",
        "LDistanciaInicialX=Initial value:", "LDistanciaX=Sensor Value", "LColumnaInicialX=Initial level:",
        "LHelp_46= Min / Max / Hystereris (mA)",
        "filasCalibracionVisibles=0", "BCalibrarVisible=0"};

    // In entrada, 0 is pressure, 1 is radar and 2 is generic, as the row names say. Each type runs
    // once per language.
    QTest::newRow("pressure es") << false << 0 << presionEs;
    QTest::newRow("pressure en") << true << 0 << presionEn;
    QTest::newRow("radar es") << false << 1 << radarEs;
    QTest::newRow("radar en") << true << 1 << radarEn;
    QTest::newRow("generic es") << false << 2 << genericoEs;
    QTest::newRow("generic en") << true << 2 << genericoEn;
}

// Starts from the radar page, so that every field that follows the type changes.
void TstTiposSensor::seleccionTipo()
{
    QFETCH(bool, ingles);
    QFETCH(int, entrada);
    QFETCH(QStringList, cambios);

    idiomaIngles = ingles;
    PaginaConfiguracion p;
    valoresIniciales(p);
    // Moves the page to radar first, so the later click is a real change for the pressure and
    // generic rows.
    p.CTIPO.seleccionar(1);
    CTIPO_Click(p);
    // Generic (2) will set these to 0, so they start at 1. The other types set 1, so they start at
    // 0. Either way, the expected value proves the click wrote them.
    p.filasCalibracionVisibles = entrada == 2;  // opposite of what the type will set
    p.BCalibrarVisible = entrada == 2;
    // No type sets 99; the types set 24 or 32. So the expected CSENSORVOLTAJE entries prove the
    // type wrote the voltage.
    p.CSENSORVOLTAJE.ponerTexto(QStringLiteral("99"));
    // Seeded non-empty so that the expected "LNivelSensor=" shows the click cleared it.
    p.LNivelSensor = QStringLiteral("3,2");
    // Cleared after the setup click, so "cambiosPendientes=1" can only come from the click under
    // test.
    p.cambiosPendientes = false;
    const auto antes = vistaPagina(p);

    p.CTIPO.seleccionar(entrada);
    CTIPO_Click(p);

    const QString texto = p.CTIPO.texto;
    // The expected state is the setup snapshot with the type's list applied, plus the chosen CTIPO
    // text and index, CSENSORVOLTAJE# at 0, an empty LNivelSensor and pending changes. diferencias
    // must return an empty string, and otherwise it names the fields that differ.
    QCOMPARE(diferencias(vistaPagina(p),
                         conCambios(antes, cambios + QStringList{"CTIPO=" + texto, "CTIPO#=" + QString::number(entrada),
                                                                 "CSENSORVOLTAJE#=0", "LNivelSensor=",
                                                                 "cambiosPendientes=1"})),
             QString());
}

// The type list holds one entry, "otro", with value 7, which none of the expected type lists uses.
// Clicking it must change only LNivelSensor (cleared) and cambiosPendientes; every type-dependent
// field keeps its value.
void TstTiposSensor::tipoSinCodigoConocido()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CTIPO.llenar({QStringLiteral("otro")}, {7});
    p.CTIPO.seleccionar(0);
    p.LNivelSensor = QStringLiteral("1");
    const auto antes = vistaPagina(p);

    CTIPO_Click(p);

    QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, {"LNivelSensor=", "cambiosPendientes=1"})), QString());
}

void TstTiposSensor::seleccionTrasCarga()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    // While cargandoConfiguracion is set, the handlers still apply the type (the voltage becomes
    // radar's 24) but do not mark pending changes.
    p.cargandoConfiguracion = true;
    p.CTIPO.seleccionar(1);
    CTIPO_Click(p);
    p.CSENSORUMBRAL.seleccionar(2);
    CSENSORUMBRAL_Click(p);
    QCOMPARE(p.CSENSORVOLTAJE.texto, QStringLiteral("24"));
    QVERIFY(!p.cambiosPendientes);
}

void TstTiposSensor::modoAlarma_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<bool>("visibles");

    // Mode 0 hides the threshold fields; modes 1 and 2 show them.
    QTest::newRow("off") << 0 << false;
    QTest::newRow("on") << 1 << true;
    QTest::newRow("smart") << 2 << true;
}

void TstTiposSensor::modoAlarma()
{
    QFETCH(int, entrada);
    QFETCH(bool, visibles);

    PaginaConfiguracion p;
    valoresIniciales(p);
    // Starts from the opposite value, so the comparison proves the click set it.
    p.umbralesVisibles = !visibles;
    p.CSENSORUMBRAL.seleccionar(entrada);
    CSENSORUMBRAL_Click(p);
    QCOMPARE(p.umbralesVisibles, visibles);
    // Outside of loading, every alarm mode choice marks the page as changed.
    QVERIFY(p.cambiosPendientes);
}

ZNT_PRUEBA(TstTiposSensor)
#include "tst_tipos_sensor.moc"
