/*
 * Data-driven Qt tests of setParametrosSensor and setVegaGains. Each row starts from a page filled
 * by paginaConValores and takes a vistaPagina snapshot of it. It then calls the setter and
 * compares the new snapshot with the old one plus the row's expected field=value changes, so any
 * extra or missing change shows as non-empty diferencias text. init sets the default locale to
 * Spanish before each test and cleanup restores C, which is why the expected decimals use a comma.
 */
#include "config/PaginaConfiguracion.h"
#include "config/VistaPagina.h"
#include "sensor/ValoresSensor.h"
#include "support/Pruebas.h"

#include <QLocale>
#include <QTest>

class TstValoresSensor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parametrosSensor_data();
    void parametrosSensor();
    void vegaGains_data();
    void vegaGains();
};

namespace {

// Every field the setters may touch gets a known, non-blank value, so a write to it, even of an
// empty string, shows among the differences; opcionCalibracion -1 differs from every option a row
// passes.
PaginaConfiguracion paginaConValores()
{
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
    return p;
}

} // namespace

void TstValoresSensor::init()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TstValoresSensor::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TstValoresSensor::parametrosSensor_data()
{
    QTest::addColumn<QStringList>("argumentos");  // rango, offset, span, distancia, columna
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QStringList>("cambios");

    // Points in the arguments come out as commas (2.5 becomes 2,5); the fourth argument lands in
    // LInitRealDistance and the fifth in LinitMeasuredDistance, and a blank one is still written
    // as empty.
    QTest::newRow("accepted, no distance")
        << QStringList{"8", "4", "16", "", "2.5"} << 1
        << QStringList{"LSENSORRANGO=8", "LSENSOROFFSET=4", "LSENSORSPAN=16", "LInitRealDistance=",
                       "LinitMeasuredDistance=2,5", "opcionCalibracion=1"};
    QTest::newRow("all values") << QStringList{"10.5", "4.02", "15,9", "3.25", ""} << 1
                                << QStringList{"LSENSORRANGO=10,5", "LSENSOROFFSET=4,02", "LSENSORSPAN=15,9",
                                               "LInitRealDistance=3,25", "LinitMeasuredDistance=",
                                               "opcionCalibracion=1"};
    // A zero option leaves the page as it was; so does a blank range, offset or span, even with
    // option 1 and both distances given.
    QTest::newRow("cancelled") << QStringList{"", "", "", "", ""} << 0 << QStringList{};
    QTest::newRow("no offset") << QStringList{"8", "", "16", "1", "2"} << 1 << QStringList{};
    QTest::newRow("no span") << QStringList{"8", "4", "", "1", "2"} << 1 << QStringList{};
    QTest::newRow("no range") << QStringList{"", "4", "16", "1", "2"} << 1 << QStringList{};
}

void TstValoresSensor::parametrosSensor()
{
    QFETCH(QStringList, argumentos);
    QFETCH(int, opcion);
    QFETCH(QStringList, cambios);

    PaginaConfiguracion p = paginaConValores();
    const auto antes = vistaPagina(p);
    setParametrosSensor(p, argumentos.at(0), argumentos.at(1), argumentos.at(2), argumentos.at(3), argumentos.at(4),
                        opcion);
    // Never marks the page: the initialisation that follows writes the values itself.
    QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, cambios)), QString());
}

void TstValoresSensor::vegaGains_data()
{
    QTest::addColumn<QString>("gains");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("cargando");
    QTest::addColumn<QStringList>("cambios");

    // A curve of spaces alone counts as blank and is not written, while a non-blank value is
    // stored exactly as given, spaces included; any write outside loading also sets
    // cambiosPendientes.
    QTest::newRow("blank curve, offset set")
        << "   " << "0,2" << false << QStringList{"LVegaOffset=0,2", "cambiosPendientes=1"};
    QTest::newRow("curve kept untrimmed") << " 0,98;1;1,02" << "" << false
                                          << QStringList{"LVegaCurve= 0,98;1;1,02", "cambiosPendientes=1"};
    QTest::newRow("both") << "1;1" << " -0,5 " << false
                          << QStringList{"LVegaCurve=1;1", "LVegaOffset= -0,5 ", "cambiosPendientes=1"};
    // Both blank (a lone space counts as blank) changes nothing, not even the pending flag.
    QTest::newRow("nothing") << "" << " " << false << QStringList{};
    // While loading, the values are still written but cambiosPendientes stays unset.
    QTest::newRow("while loading") << "1;1" << "0" << true << QStringList{"LVegaCurve=1;1", "LVegaOffset=0"};
}

void TstValoresSensor::vegaGains()
{
    QFETCH(QString, gains);
    QFETCH(QString, offset);
    QFETCH(bool, cargando);
    QFETCH(QStringList, cambios);

    PaginaConfiguracion p = paginaConValores();
    // Set before the snapshot, so the flag itself is not counted as a change.
    p.cargandoConfiguracion = cargando;
    const auto antes = vistaPagina(p);
    setVegaGains(p, gains, offset);
    QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, cambios)), QString());
}

ZNT_PRUEBA(TstValoresSensor)
#include "tst_valores_sensor.moc"
