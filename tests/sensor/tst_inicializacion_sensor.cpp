// The sensor initialisation against the simulated logger, with pauses scaled down.
#include "base/Idioma.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "support/BancoLocal.h"
#include "support/DesenlacePrueba.h"
#include "support/EnlaceCortado.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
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

QStringList valoresDe(int tipo)
{
    return tipo == tipoPresion ? QStringList{"10", "4", "16", "3,2", ""} : QStringList{"8", "4", "16", "2", "3"};
}
// A table's list; "-" is none.
QStringList partes(const QString &s) { return s == QLatin1String("-") ? QStringList{} : s.split(QLatin1Char(';')); }

// A logged-in logger logging its requests, a page of the type with known labels, and the
// set-up dialog's answers.
struct Entorno
{
    Entorno(int tipo, bool acepta)
    {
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
        QStringList r;
        for (const QByteArray &linea : bytesDeFichero(dir.filePath(QStringLiteral("peticiones.log"))).split('\n'))
            if (!linea.isEmpty())
                r.append(QString::fromUtf8(linea).section(QLatin1Char(' '), 1));
        return r;
    }

    QTemporaryDir dir;
    BancoLocal b;
    QString antes;
    PaginaConfiguracion p = [] { PaginaConfiguracion v; valoresIniciales(v); return v; }();
    PeticionGuion peticion;
};
} // namespace

class TstInicializacionSensor : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    // A run stopped before it starts sends nothing; one that powers the sensor powers it down
    // and, unless it succeeds, writes nothing. The progress lines it shows, in either language.
    void inicializar_data() { filasTsv(QStringLiteral("sensor/inicializacion.tsv")); }
    void inicializar()
    {
        const QStringList c = camposTsv();
        const int tipo = c[1].toInt();
        idiomaIngles = c[2] == QLatin1String("en");
        Entorno e(tipo, c[4] == QLatin1String("accept"));
        e.p.cambiosPendientes = c[3] == QLatin1String("1");
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.herramientas.camposEstado[2] = c[5];
            d.herramientas.camposEstado[9] = c[6];
            d.herramientas.camposEstado.resize(c[7].toInt(), QStringLiteral("0"));
            d.herramientas.rechazadas = partes(c[8]);
        });
        QByteArrayList perdidas;
        for (const QString &orden : partes(c[9]))
            perdidas.append(orden.toUtf8());
        EnlaceCortado enlace(e.b.enlace, perdidas, c[10].toUtf8());
        Operacion op{enlace, e.b.feedback, e.b.prompts};
        const Desenlace d = BCalibrar_Click(op, e.p, e.peticion);
        QCOMPARE(d.tipo, tipoDesenlaceDe(c[13]));
        QCOMPARE(d.matiz, c[14] == "-" ? Desenlace::SinMatiz : c[14] == "no-reading" ? Desenlace::SensorSinLectura
                                                                                     : Desenlace::SensorQuizaAlimentado);
        const QMap<QString, QString> ordenes{{"on", "CUSTOMPOWERSENSOR,1"}, {"off", "CUSTOMPOWERSENSOR,0"},
                                             {"status", "CUSTOMGETSTATUS"}, {"set", "SETPARAMS," + c[12]},
                                             {"reload", "RELOADCONFIG"}};
        QStringList esperadas;
        for (const QString &orden : partes(c[11]))
            esperadas.append("AT^KORVENTIS=" + ordenes.value(orden));
        QCOMPARE(e.tramas(), esperadas);
        // The set-up dialog is asked for before anything is sent, unless edits are unsaved.
        QCOMPARE(e.peticion.tipos, tipo == tipoGenerico || e.p.cambiosPendientes ? QList<int>{} : QList<int>{tipo});
        // What the dialog handed back and what the calculation derived stays on the labels.
        QCOMPARE((QStringList{e.p.LSENSORRANGO, e.p.LInitRealDistance, e.p.LinitMeasuredDistance, e.p.LZNT_ADCFACTOR}),
                 c[15].split(';'));
        QCOMPARE(e.peticion.mostradas, c[16].toInt());
        QCOMPARE(e.p.opcionCalibracion, c[17].toInt());
        // A new calibration starts from a flat gain curve; the device keeps what it was sent.
        QCOMPARE(e.p.LVegaCurve + '|' + e.p.LVegaOffset, partes(c[11]).contains("set") ? "1;1;1;1;1;1;1;1;1|0"
                                                                                       : "1.1;1;1;1;1;1;1;1;0.9|0.5");
        const bool correcta = d.tipo == Desenlace::Correcto;
        QCOMPARE(e.b.sim.recargas(), correcta ? 1 : 0);
        if (correcta)
            QCOMPARE(e.b.sim.valor(QStringLiteral("SENSOR_initColumn")), QString(e.p.LinitMeasuredDistance).replace(',', '.'));
        else
            QCOMPARE(e.b.sim.configuracion(), e.antes);
        // Buttons off while the device works, on again after.
        QCOMPARE(e.b.feedback.botones.isEmpty(), esperadas.isEmpty());
        if (!esperadas.isEmpty()) {
            QCOMPARE(e.b.feedback.botones.first(), (QPair<bool, bool>{false, false}));
            QCOMPARE(e.b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        }
        QCOMPARE(e.b.prompts.mensajes, c[18] == "-" ? QStringList{} : QStringList{c[18]});
        QCOMPARE(e.b.feedback.estados.join(u'|'), c[19]);
    }
};

ZNT_PRUEBA(TstInicializacionSensor)
#include "tst_inicializacion_sensor.moc"
