// The sensor initialisation against the simulated logger, with pauses scaled down.
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "support/Banco.h"
#include "support/EnlaceCortado.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>


namespace {
const QString encender = QStringLiteral("AT^KORVENTIS=CUSTOMPOWERSENSOR,1");
const QString apagar = QStringLiteral("AT^KORVENTIS=CUSTOMPOWERSENSOR,0");
const QString estado = QStringLiteral("AT^KORVENTIS=CUSTOMGETSTATUS");
const QString recargar = QStringLiteral("AT^KORVENTIS=RELOADCONFIG");
const QString correcto = QStringLiteral("Operación ejecutada CORRECTAMENTE");
const QString error = QStringLiteral("Operación ejecutada con ERROR");
const QString errorSensor = QStringLiteral("Operación ejecutada con ERROR en la lectura del SENSOR");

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
        if (valores.size() == 5)
            setParametrosSensor(p, valores.at(0), valores.at(1), valores.at(2), valores.at(3), valores.at(4), 1);
        else
            setParametrosSensor(p, {}, {}, {}, {}, {}, 0);
    }
    void etiquetasCambiadas(const PaginaConfiguracion &) override { ++mostradas; }
};

// Answers late enough that a loaded machine cannot take them for the echo the link drops
// right after writing.
Fallos sinPrisa()
{
    Fallos f;
    f.retardoMs = 200;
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
        Fallos f = sinPrisa();
        f.silencio = mensaje.startsWith(QStringLiteral("Calculando"));
        sim->setFallos(f);
    }
};

PaginaConfiguracion pagina(int tipo)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipo));
    CTIPO_Click(p);
    p.LSENSORRANGO = QStringLiteral("5");
    p.LSENSOROFFSET = QStringLiteral("4");
    p.LSENSORSPAN = QStringLiteral("16");
    p.LInitRealDistance = QStringLiteral("1");
    p.LinitMeasuredDistance = QStringLiteral("1");
    p.LZNT_ADCFACTOR = QStringLiteral("1");
    p.LVegaCurve = QStringLiteral("1.1;1;1;1;1;1;1;1;0.9");
    p.LVegaOffset = QStringLiteral("0.5");
    p.cambiosPendientes = false;
    return p;
}

QStringList valoresDe(int tipo)
{
    return tipo == tipoPresion ? QStringList{"10", "4", "16", "3,2", ""} : QStringList{"8", "4", "16", "2", "3"};
}

// The commands the logger received since the log was opened, in order.
QStringList tramas(const QString &log)
{
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r.append(linea.section(QLatin1Char(' '), 1));
    return r;
}

QString setParams(const char *cadena)
{
    return QStringLiteral("AT^KORVENTIS=SETPARAMS,") + QString::fromUtf8(cadena);
}
} // namespace

class TstInicializacionSensor : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString log() const { return dir.filePath(QStringLiteral("peticiones.log")); }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        QFile::remove(log());
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void correcta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("corriente");
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QStringList>("etiquetas");  // distance, column, factor
        QTest::addColumn<QString>("estadoCalculo");
        QTest::newRow("pressure") << tipoPresion << "12"
            << setParams("{SENSOR_type:waterpressure\\r\\nSENSOR_range:10\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
                         "SENSOR_initDistance:3.20\\r\\nSENSOR_initColumn:5.00\\r\\nZNT_adcFactor:1}")
            << QStringList{"3,20", "5,00", "1"} << "Calculando offset ...";
        QTest::newRow("radar") << tipoRadar << "16.2"
            << setParams("{SENSOR_type:radar\\r\\nSENSOR_range:8\\r\\nSENSOR_offset:4\\r\\nSENSOR_span:16\\r\\n"
                         "SENSOR_initDistance:2\\r\\nSENSOR_initColumn:3\\r\\nZNT_adcFactor:0.987654320987654}")
            << QStringList{"2", "3", "0,987654320987654"} << "Calculando distancia ...";
    }
    void correcta()
    {
        QFETCH(int, tipo);
        QFETCH(QString, corriente);
        QFETCH(QString, cadena);
        QFETCH(QStringList, etiquetas);
        QFETCH(QString, estadoCalculo);
        Banco b;
        b.sim.setFallos(sinPrisa());
        b.conLogin();
        QVERIFY(b.sim.setFicheroLog(log()));
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = corriente; });
        PaginaConfiguracion p = pagina(tipo);
        PeticionGuion peticion;
        peticion.valores = valoresDe(tipo);

        QCOMPARE(b.cerrar(Accion::InicializarSensor, BCalibrar_Click(b.op, p, peticion)).tipo, Desenlace::Correcto);
        QCOMPARE(peticion.tipos, QList<int>{tipo});
        QCOMPARE(tramas(log()), (QStringList{encender, estado, cadena, recargar, apagar}));
        QCOMPARE(b.feedback.estados,
                 (QStringList{QString(), "Realizando Inicialización del Sensor ...",
                              "Aplicando alimentación al sensor durante 5 segundos ...", estadoCalculo,
                              "Estableciendo configuración ...", "Recargando configuración en equipo ...", correcto,
                              "Quitando alimentación de sensor ...", correcto}));
        QCOMPARE(b.feedback.botones.first(), (QPair<bool, bool>{false, false}));
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        QCOMPARE((QStringList{p.LInitRealDistance, p.LinitMeasuredDistance, p.LZNT_ADCFACTOR}), etiquetas);
        QCOMPARE(p.LVegaCurve, QStringLiteral("1;1;1;1;1;1;1;1;1"));
        QCOMPARE(p.LVegaOffset, QStringLiteral("0"));
        QVERIFY(peticion.mostradas >= 2);
        // The device keeps what it was sent.
        QCOMPARE(b.sim.valor(QStringLiteral("SENSOR_initColumn")), cadena.section(QStringLiteral("SENSOR_initColumn:"), 1).section(QLatin1Char('\\'), 0, 0));
        QCOMPARE(b.sim.recargas(), 1);
    }

    // Each failure powers the sensor down and writes nothing.
    void fallida_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("esperadas");  // commands after the power-up
        QTest::addColumn<int>("tipo_");                // the outcome's kind
        QTest::addColumn<bool>("sinLectura");         // the sensor gave no reading
        QTest::addColumn<QString>("columna");        // the column label afterwards
        QTest::addColumn<int>("mensajes");           // message boxes shown
        const int E = Desenlace::Rechazado;
        const auto S = E;
        QTest::newRow("10 fields") << "10" << tipoPresion << QStringList{estado, apagar} << E << false << "" << 0;
        QTest::newRow("12 fields") << "12" << tipoRadar << QStringList{estado, apagar} << E << false << "3" << 0;
        QTest::newRow("no status answer") << "silence" << tipoPresion << QStringList{estado, apagar} << int(Desenlace::FalloEnlace) << false << "" << 0;
        QTest::newRow("power-up refused") << "refuse on" << tipoRadar << QStringList{apagar} << E << false << "3" << 0;
        QTest::newRow("3.99 mA") << "3.99" << tipoPresion << QStringList{estado, apagar} << S << true << "0" << 0;
        QTest::newRow("20.01 mA, radar") << "20.01" << tipoRadar << QStringList{estado, apagar} << S << true << "0" << 0;
        QTest::newRow("divisor 0") << "divisor 0" << tipoRadar << QStringList{estado, apagar} << S << true << "0" << 0;
        QTest::newRow("3.99 mA, power-down refused") << "3.99 refuse off" << tipoPresion << QStringList{estado, apagar} << E << false << "0" << 0;
        QTest::newRow("radar factor out") << "17" << tipoRadar << QStringList{estado, apagar} << E << false << "3" << 1;
        QTest::newRow("SETPARAMS without OK") << "refuse setparams" << tipoRadar << QStringList{estado, QString(), apagar} << E << false
                                              << "3" << 0;
    }
    void fallida()
    {
        QFETCH(QString, caso);
        QFETCH(int, tipo);
        QFETCH(QStringList, esperadas);
        QFETCH(int, tipo_);
        QFETCH(bool, sinLectura);
        QFETCH(QString, columna);
        QFETCH(int, mensajes);
        Banco b;
        SilencioAlMedir silencio;
        silencio.sim = &b.sim;
        FeedbackRegistro &feedback = caso == QLatin1String("silence") ? silencio : b.feedback;
        Operacion op{b, feedback, b.prompts};
        b.sim.setFallos(sinPrisa());
        b.conLogin();
        QVERIFY(b.sim.setFicheroLog(log()));
        const QString antes = b.sim.configuracion();
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            QStringList &c = d.herramientas.camposEstado;
            c[2] = tipo == tipoRadar ? QStringLiteral("16.2") : QStringLiteral("12");
            if (caso == QLatin1String("10"))
                c.removeLast();
            if (caso == QLatin1String("12"))
                c.append(QStringLiteral("0"));
            if (caso.startsWith(QLatin1String("3.99")) || caso == QLatin1String("20.01") || caso == QLatin1String("17"))
                c[2] = caso.section(QLatin1Char(' '), 0, 0);
            if (caso == QLatin1String("divisor 0"))
                c[9] = QStringLiteral("0");
            if (caso == QLatin1String("refuse on"))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMPOWERSENSOR,1"));
            if (caso.endsWith(QLatin1String("refuse off")))
                d.herramientas.rechazadas.append(QStringLiteral("CUSTOMPOWERSENSOR,0"));
            if (caso == QLatin1String("refuse setparams"))
                d.herramientas.rechazadas.append(QStringLiteral("SETPARAMS"));
        });
        PaginaConfiguracion p = pagina(tipo);
        PeticionGuion peticion;
        peticion.valores = valoresDe(tipo);

        const Desenlace d = BCalibrar_Click(op, p, peticion);
        QCOMPARE(int(d.tipo), tipo_);
        QCOMPARE(d.matiz == Desenlace::SensorSinLectura, sinLectura);
        const QStringList vistas = tramas(log());
        QCOMPARE(vistas.value(0), encender);
        QCOMPARE(vistas.size(), esperadas.size() + 1);
        for (int i = 0; i < esperadas.size(); ++i) {
            if (esperadas.at(i).isNull())
                QVERIFY2(vistas.at(i + 1).startsWith(QStringLiteral("AT^KORVENTIS=SETPARAMS,{")), qPrintable(vistas.at(i + 1)));
            else
                QCOMPARE(vistas.at(i + 1), esperadas.at(i));
        }
        QCOMPARE(b.sim.configuracion(), antes);
        QCOMPARE(b.sim.recargas(), 0);
        QCOMPARE(lineaEstado(Accion::InicializarSensor, d), sinLectura ? errorSensor : error);
        QCOMPARE(feedback.botones.last(), (QPair<bool, bool>{true, true}));
        QCOMPARE(p.LinitMeasuredDistance, columna);
        QCOMPARE(b.prompts.mensajes.size(), mensajes);
        if (mensajes)
            QCOMPARE(b.prompts.mensajes.first(),
                     QStringLiteral("El factor de calibración (-5,88235294117647%) no puede ser superior a +-5%"));
        // What the dialog handed back stays on the labels.
        QCOMPARE(p.LSENSORRANGO, valoresDe(tipo).at(0));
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
        Banco b;
        b.sim.setFallos(sinPrisa());
        b.conLogin();
        QVERIFY(b.sim.setFicheroLog(log()));
        const QString antes = b.sim.configuracion();
        EnlaceCortado enlace(b.enlace, perdidas, corte);
        Operacion op{enlace, b.feedback, b.prompts};
        PaginaConfiguracion p = pagina(tipoRadar);
        PeticionGuion peticion;
        peticion.valores = valoresDe(tipoRadar);

        const Desenlace d = BCalibrar_Click(op, p, peticion);
        QCOMPARE(d.tipo, Desenlace::FalloEnlace);
        QCOMPARE(d.matiz == Desenlace::SensorQuizaAlimentado, quizaAlimentado);
        QCOMPARE(tramas(log()), vistas);
        QCOMPARE(b.sim.configuracion(), antes);
        const QString linea = lineaEstado(Accion::InicializarSensor, d);
        QCOMPARE(linea.contains(QStringLiteral("el sensor puede seguir alimentado")), quizaAlimentado);
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
    }

    // Nothing reaches the device when the run stops before it starts.
    void sinEnviar_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("cambios");
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<int>("avisos");
        QTest::newRow("dialog cancelled") << tipoRadar << false << false << 1 << 0;
        QTest::newRow("unsaved edits") << tipoPresion << true << true << 0 << 1;
        QTest::newRow("generic sensor") << tipoGenerico << false << true << 0 << 0;
    }
    void sinEnviar()
    {
        QFETCH(int, tipo);
        QFETCH(bool, cambios);
        QFETCH(bool, acepta);
        QFETCH(int, dialogos);
        QFETCH(int, avisos);
        Banco b;
        b.conLogin();
        const int antes = b.sim.peticionesRecibidas();
        PaginaConfiguracion p = pagina(tipo);
        p.cambiosPendientes = cambios;
        const PaginaConfiguracion previa = p;
        PeticionGuion peticion;
        if (acepta)
            peticion.valores = valoresDe(tipo);
        QCOMPARE(BCalibrar_Click(b.op, p, peticion).tipo, Desenlace::Cancelado);
        QCOMPARE(peticion.tipos.size(), dialogos);
        QCOMPARE(b.prompts.mensajes.size(), avisos);
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QVERIFY(b.feedback.botones.isEmpty());
        QCOMPARE(p.opcionCalibracion, cambios ? previa.opcionCalibracion : -1);
        QCOMPARE(p.LSENSORRANGO, previa.LSENSORRANGO);
    }
};

ZNT_PRUEBA(TstInicializacionSensor)
#include "tst_inicializacion_sensor.moc"
