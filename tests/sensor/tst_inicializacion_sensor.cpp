// The sensor initialisation against the simulated logger, with pauses scaled down.
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "support/Banco.h"
#include "support/EnlaceCortado.h"
#include "support/Pruebas.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString encender = QStringLiteral("AT^KORVENTIS=CUSTOMPOWERSENSOR,1");
const QString apagar = QStringLiteral("AT^KORVENTIS=CUSTOMPOWERSENSOR,0");
const QString estado = QStringLiteral("AT^KORVENTIS=CUSTOMGETSTATUS");
const QString setParams = QStringLiteral("AT^KORVENTIS=SETPARAMS,");

// Values "typed" into the set-up dialog; none: the dialog is cancelled.
class PeticionGuion : public PeticionSensor
{
public:
    QStringList valores;  // range, offset, span, distance, level
    QList<int> tipos;     // the type each request was made for
    int mostradas = 0;
    void pedirValores(PaginaConfiguracion &p, int tipo) override
    {
        tipos.append(tipo);
        const QStringList v = valores.size() == 5 ? valores : QStringList(5, QString());
        setParametrosSensor(p, v[0], v[1], v[2], v[3], v[4], valores.size() == 5 ? 1 : 0);
    }
    void etiquetasCambiadas(const PaginaConfiguracion &) override { ++mostradas; }
};

// Answers late enough that a loaded machine cannot take them for the echo the link drops.
Fallos sinPrisa(bool silencio = false)
{
    Fallos f;
    f.retardoMs = 200;
    f.silencio = silencio;
    return f;
}

// Silences the logger while the status is asked for, and only then.
class SilencioAlMedir : public FeedbackRegistro
{
public:
    Simulador *sim = nullptr;
    void setEstado(const QString &mensaje) override
    {
        FeedbackRegistro::setEstado(mensaje);
        if (sim)
            sim->setFallos(sinPrisa(mensaje.startsWith(QStringLiteral("Calculando"))));
    }
};

QStringList valoresDe(int tipo)
{
    return tipo == tipoPresion ? QStringList{"10", "4", "16", "3,2", ""} : QStringList{"8", "4", "16", "2", "3"};
}

// A logged-in logger logging its requests, a page of the type with known labels, and the
// set-up dialog's answers.
struct Entorno
{
    explicit Entorno(int tipo, bool acepta = true)
    {
        b.sim.setFallos(sinPrisa());
        b.conLogin();
        if (!b.sim.setFicheroLog(dir.filePath(QStringLiteral("peticiones.log"))))
            qFatal("no request log");
        antes = b.sim.configuracion();
        p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipo));
        CTIPO_Click(p);
        p.LSENSORRANGO = QStringLiteral("5");
        p.LSENSOROFFSET = QStringLiteral("4");
        p.LSENSORSPAN = QStringLiteral("16");
        p.LInitRealDistance = p.LinitMeasuredDistance = p.LZNT_ADCFACTOR = QStringLiteral("1");
        p.LVegaCurve = QStringLiteral("1.1;1;1;1;1;1;1;1;0.9");
        p.LVegaOffset = QStringLiteral("0.5");
        p.cambiosPendientes = false;
        if (acepta)
            peticion.valores = valoresDe(tipo);
    }
    // The commands the logger received, in order.
    QStringList tramas() const
    {
        QFile f(dir.filePath(QStringLiteral("peticiones.log")));
        QStringList r;
        if (f.open(QIODevice::ReadOnly))
            for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                r.append(linea.section(QLatin1Char(' '), 1));
        return r;
    }

    QTemporaryDir dir;
    Banco b;
    QString antes;
    PaginaConfiguracion p = [] { PaginaConfiguracion v; valoresIniciales(v); return v; }();
    PeticionGuion peticion;
};

// What the device does wrong -> the commands after the power-up (null: a SETPARAMS), the
// outcome, whether the sensor gave no reading, the level label afterwards, message boxes.
using Preparacion = void (*)(QStringList &campos, QStringList &rechazadas);
const struct { const char *nombre; int tipo; Preparacion preparar; bool silencio; QStringList esperadas; Desenlace::Tipo desenlace;
               bool sinLectura; const char *columna; int mensajes; } fallidas[] = {
    {"10 fields", tipoPresion, [](QStringList &c, QStringList &) { c.removeLast(); }, false, {estado, apagar}, Desenlace::Rechazado, false, "", 0},
    {"12 fields", tipoRadar, [](QStringList &c, QStringList &) { c.append("0"); }, false, {estado, apagar}, Desenlace::Rechazado, false, "3", 0},
    {"no status answer", tipoPresion, [](QStringList &, QStringList &) {}, true, {estado, apagar}, Desenlace::FalloEnlace, false, "", 0},
    {"power-up refused", tipoRadar, [](QStringList &, QStringList &r) { r.append("CUSTOMPOWERSENSOR,1"); }, false, {apagar}, Desenlace::Rechazado, false, "3", 0},
    {"3.99 mA", tipoPresion, [](QStringList &c, QStringList &) { c[2] = "3.99"; }, false, {estado, apagar}, Desenlace::Rechazado, true, "0", 0},
    {"20.01 mA, radar", tipoRadar, [](QStringList &c, QStringList &) { c[2] = "20.01"; }, false, {estado, apagar}, Desenlace::Rechazado, true, "0", 0},
    {"divisor 0", tipoRadar, [](QStringList &c, QStringList &) { c[9] = "0"; }, false, {estado, apagar}, Desenlace::Rechazado, true, "0", 0},
    {"3.99 mA, power-down refused", tipoPresion, [](QStringList &c, QStringList &r) { c[2] = "3.99"; r.append("CUSTOMPOWERSENSOR,0"); }, false,
     {estado, apagar}, Desenlace::Rechazado, false, "0", 0},
    {"radar factor out", tipoRadar, [](QStringList &c, QStringList &) { c[2] = "17"; }, false, {estado, apagar}, Desenlace::Rechazado, false, "3", 1},
    {"SETPARAMS without OK", tipoRadar, [](QStringList &, QStringList &r) { r.append("SETPARAMS"); }, false, {estado, QString(), apagar},
     Desenlace::Rechazado, false, "3", 0},
};
} // namespace

class TstInicializacionSensor : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void correcta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("corriente");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QStringList>("etiquetas");  // distance, column, factor
        QTest::newRow("pressure") << tipoPresion << "12"
            << "{SENSOR_type:waterpressure\\r\\nSENSOR_range:10\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
               "SENSOR_initDistance:3.20\\r\\nSENSOR_initColumn:5.00\\r\\nZNT_adcFactor:1}"
            << QStringList{"3,20", "5,00", "1"};
        QTest::newRow("radar") << tipoRadar << "16.2"
            << "{SENSOR_type:radar\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
               "SENSOR_initDistance:2\\r\\nSENSOR_initColumn:3\\r\\nZNT_adcFactor:0.987654320987654}"
            << QStringList{"2", "3", "0,987654320987654"};
    }
    void correcta()
    {
        QFETCH(int, tipo);
        QFETCH(QString, corriente);
        QFETCH(QString, cadena);
        QFETCH(QStringList, etiquetas);
        Entorno e(tipo);
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = corriente; });
        QCOMPARE(BCalibrar_Click(e.b.op, e.p, e.peticion).tipo, Desenlace::Correcto);
        QCOMPARE(e.peticion.tipos, QList<int>{tipo});
        QCOMPARE(e.tramas(), (QStringList{encender, estado, setParams + cadena, "AT^KORVENTIS=RELOADCONFIG", apagar}));
        QCOMPARE(e.b.feedback.botones.first(), (QPair<bool, bool>{false, false}));
        QCOMPARE(e.b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        QCOMPARE((QStringList{e.p.LInitRealDistance, e.p.LinitMeasuredDistance, e.p.LZNT_ADCFACTOR}), etiquetas);
        // The gain curve goes back to neutral.
        QCOMPARE(e.p.LVegaCurve + '|' + e.p.LVegaOffset, QStringLiteral("1;1;1;1;1;1;1;1;1|0"));
        QVERIFY(e.peticion.mostradas >= 2);
        // The device keeps what it was sent.
        QCOMPARE(e.b.sim.valor(QStringLiteral("SENSOR_initColumn")), etiquetas[1].replace(',', '.'));
        QCOMPARE(e.b.sim.recargas(), 1);
    }

    // Each failure powers the sensor down and writes nothing.
    void fallida_data()
    {
        QTest::addColumn<int>("i");
        for (size_t i = 0; i < std::size(fallidas); ++i)
            QTest::newRow(fallidas[i].nombre) << int(i);
    }
    void fallida()
    {
        QFETCH(int, i);
        const auto &c = fallidas[i];
        Entorno e(c.tipo);
        SilencioAlMedir feedback;
        if (c.silencio)
            feedback.sim = &e.b.sim;
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.herramientas.camposEstado[2] = c.tipo == tipoRadar ? QStringLiteral("16.2") : QStringLiteral("12");
            c.preparar(d.herramientas.camposEstado, d.herramientas.rechazadas);
        });
        Operacion op{e.b, feedback, e.b.prompts};
        const Desenlace d = BCalibrar_Click(op, e.p, e.peticion);
        QCOMPARE(d.tipo, c.desenlace);
        QCOMPARE(d.matiz, c.sinLectura ? Desenlace::SensorSinLectura : Desenlace::SinMatiz);
        const QStringList vistas = e.tramas();
        QCOMPARE(vistas.size(), c.esperadas.size() + 1);
        QCOMPARE(vistas.value(0), encender);
        for (int k = 0; k < c.esperadas.size(); ++k)
            QVERIFY2(c.esperadas[k].isNull() ? vistas[k + 1].startsWith(setParams + '{') : vistas[k + 1] == c.esperadas[k],
                     qPrintable(vistas[k + 1]));
        QCOMPARE(e.b.sim.configuracion(), e.antes);
        QCOMPARE(e.b.sim.recargas(), 0);
        QCOMPARE(feedback.botones.last(), (QPair<bool, bool>{true, true}));
        QCOMPARE(e.p.LinitMeasuredDistance, QString::fromLatin1(c.columna));
        QCOMPARE(e.b.prompts.mensajes,
                 c.mensajes ? QStringList{"El factor de calibración (-5,88235294117647%) no puede ser superior a +-5%"} : QStringList{});
        // What the dialog handed back stays on the labels.
        QCOMPARE(e.p.LSENSORRANGO, valoresDe(c.tipo).at(0));
    }

    // A link lost while the sensor is powered: the power-down goes over the link opened again
    // (once more when its own answer is lost); when it cannot, the sensor may still be powered.
    void enlacePerdido_data()
    {
        QTest::addColumn<QByteArrayList>("perdidas");  // frames whose answer is lost, one entry each time
        QTest::addColumn<QByteArray>("corte");         // from this frame on the link does not open
        QTest::addColumn<QStringList>("vistas");       // the commands the logger received
        QTest::addColumn<bool>("quizaAlimentado");
        const QByteArray off = "CUSTOMPOWERSENSOR,0";
        QTest::newRow("status answer lost") << QByteArrayList{"CUSTOMGETSTATUS"} << QByteArray()
                                            << QStringList{encender, estado, apagar} << false;
        QTest::newRow("status and power-down answers lost") << QByteArrayList{"CUSTOMGETSTATUS", off} << QByteArray()
                                                            << QStringList{encender, estado, apagar, apagar} << false;
        QTest::newRow("status answer lost, link gone") << QByteArrayList{"CUSTOMGETSTATUS"} << off
                                                       << QStringList{encender, estado} << true;
    }
    void enlacePerdido()
    {
        QFETCH(QByteArrayList, perdidas);
        QFETCH(QByteArray, corte);
        QFETCH(QStringList, vistas);
        QFETCH(bool, quizaAlimentado);
        Entorno e(tipoRadar);
        EnlaceCortado enlace(e.b.enlace, perdidas, corte);
        Operacion op{enlace, e.b.feedback, e.b.prompts};
        const Desenlace d = BCalibrar_Click(op, e.p, e.peticion);
        QCOMPARE(d.tipo, Desenlace::FalloEnlace);
        QCOMPARE(d.matiz, quizaAlimentado ? Desenlace::SensorQuizaAlimentado : Desenlace::SinMatiz);
        QCOMPARE(e.tramas(), vistas);
        QCOMPARE(e.b.sim.configuracion(), e.antes);
        QCOMPARE(e.b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
    }

    // Nothing reaches the device when the run stops before it starts.
    void sinEnviar()
    {
        // type, unsaved edits, dialog accepted -> dialogs shown, warnings shown
        const QList<std::tuple<int, bool, bool, int, int>> casos{
            {tipoRadar, false, false, 1, 0},   // dialog cancelled
            {tipoPresion, true, true, 0, 1},   // unsaved edits
            {tipoGenerico, false, true, 0, 0}};
        for (const auto &[tipo, cambios, acepta, dialogos, avisos] : casos) {
            Entorno e(tipo, acepta);
            e.p.cambiosPendientes = cambios;
            const PaginaConfiguracion previa = e.p;
            QCOMPARE(BCalibrar_Click(e.b.op, e.p, e.peticion).tipo, Desenlace::Cancelado);
            QCOMPARE(e.peticion.tipos.size(), dialogos);
            QCOMPARE(e.b.prompts.mensajes.size(), avisos);
            QCOMPARE(e.tramas(), QStringList{});
            QVERIFY(e.b.feedback.botones.isEmpty());
            QCOMPARE(e.p.opcionCalibracion, cambios ? previa.opcionCalibracion : -1);
            QCOMPARE(e.p.LSENSORRANGO, previa.LSENSORRANGO);
        }
    }
};

ZNT_PRUEBA(TstInicializacionSensor)
#include "tst_inicializacion_sensor.moc"
