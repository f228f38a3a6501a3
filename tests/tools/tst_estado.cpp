// The status labels and the status reading against the simulated logger.
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "support/DesenlacePrueba.h"
#include "support/FallosOrden.h"
#include "support/Pruebas.h"
#include "tools/Estado.h"

#include <QLocale>
#include <QtTest>

#include <ctime>

Q_DECLARE_METATYPE(LecturaEstado)

namespace {
const QString normal = QStringLiteral("18;3.612;12.00;2.35;26/12/05T11:35:20Z;red uno;1;0;1;1;57");

// A field of the normal answer replaced.
QString con(int indice, const QString &valor)
{
    QStringList c = normal.split(QLatin1Char(';'));
    c[indice] = valor;
    return c.join(QLatin1Char(';'));
}

const PaginaEstado previa{"a", "b", "c", "d", "e", "f", "g", "h"};

// LCobertura, LRegistro, LSim, LBateria, LNivelSensor, LFechaHora, LFechaHoraUTC, LNumTransmisiones
QString rotulos(const PaginaEstado &e)
{
    return QStringList{e.LCobertura, e.LRegistro, e.LSim, e.LBateria, e.LNivelSensor, e.LFechaHora, e.LFechaHoraUTC,
                       e.LNumTransmisiones}.join(QLatin1Char('|'));
}

PaginaConfiguracion pagina(bool cambios = false)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipoRadar));
    p.cambiosPendientes = cambios;
    return p;
}
} // namespace

class TstEstado : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Madrid");
        tzset();
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void etiquetas_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("esperadas");
        QTest::addColumn<LecturaEstado>("lectura");
        const QString fechas = QStringLiteral("|05/12/2026 12:35:20|05/12/2026 11:35:20|57");
        const auto C = LecturaEstado::Correcta;
        QTest::newRow("radar, decimal comma") << normal << tipoRadar << "es_ES" << "18|RED UNO|OK|3,6|2,35" + fechas << C;
        QTest::newRow("pressure: two decimals") << normal << tipoPresion << "es_ES" << "18|RED UNO|OK|3,61|2,35" + fechas << C;
        QTest::newRow("generic, decimal point") << normal << tipoGenerico << "en_US" << "18|RED UNO|OK|3.6|2.35" + fechas << C;
        QTest::newRow("not registered") << con(6, "0") << tipoRadar << "C" << "18|---|OK|3.6|2.35" + fechas << C;
        QTest::newRow("flags holding a 1 anywhere") << con(6, "01").replace(";1;1;57", ";10;1;57") << tipoRadar << "C"
                                                    << "18|RED UNO|OK|3.6|2.35" + fechas << C;
        QTest::newRow("no SIM") << con(8, "2") << tipoRadar << "C" << "18|RED UNO|ERROR|3.6|2.35" + fechas << C;
        QTest::newRow("sensor gave no reading") << con(3, "-1000.00") << tipoRadar << "C" << "18|RED UNO|OK|3.6|ERROR" + fechas
                                                << LecturaEstado::ErrorSensor;
        QTest::newRow("-1000.0 is a number") << con(3, "-1000.0") << tipoRadar << "es_ES" << "18|RED UNO|OK|3,6|-1000,0" + fechas << C;
        QTest::newRow("summer stamp: summer offset") << con(4, "2026-07-15T10:00:00Z") << tipoRadar << "C"
                                                     << "18|RED UNO|OK|3.6|2.35|15/07/2026 12:00:00|15/07/2026 10:00:00|57" << C;
        QTest::newRow("stamp that cannot be read") << con(4, "garbage") << tipoRadar << "C" << "18|RED UNO|OK|3.6|2.35|||57"
                                                   << LecturaEstado::Fallida;
        QTest::newRow("battery not a number") << con(1, "n/a") << tipoPresion << "C" << "18|RED UNO|OK|n/a|2.35" + fechas << C;
        QTest::newRow("10 fields") << normal.section(QLatin1Char(';'), 0, 9) << tipoRadar << "C" << rotulos(previa)
                                   << LecturaEstado::Fallida;
        QTest::newRow("12 fields") << normal + ";x" << tipoRadar << "C" << rotulos(previa) << LecturaEstado::Fallida;
    }
    void etiquetas()
    {
        QFETCH(QString, campos);
        QFETCH(int, tipo);
        QFETCH(QString, locale);
        QFETCH(QString, esperadas);
        QFETCH(LecturaEstado, lectura);
        QLocale::setDefault(QLocale(locale));
        PaginaEstado e = previa;
        QCOMPARE(rellenarEstado(campos.split(QLatin1Char(';')), tipo, e), lectura);
        QCOMPARE(rotulos(e), esperadas);
        e.limpiar();
        QCOMPARE(e, PaginaEstado());
    }

    void lecturaCompleta()
    {
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        Banco b;
        b.conLogin();
        PaginaEstado e;
        QStringList campos;
        QCOMPARE(leerEstadoDispositivo(b.op, pagina(), e, &campos), Desenlace(Desenlace::Correcto));
        QCOMPARE(rotulos(e), QStringLiteral("18|RED UNO|OK|3,6|2,35|05/12/2026 12:35:20|05/12/2026 11:35:20|57"));
        QCOMPARE(campos.join(QLatin1Char(';')), normal);
        QCOMPARE(b.feedback.estados, (QStringList{"Leyendo estado ...", "Aplicando alimentación al sensor durante 5 segundos ...",
                                                  "Obteniendo datos ...", "Quitando alimentación de sensor ..."}));
        QCOMPARE(b.feedback.traza, (QStringList{"OK", "OK [" + normal + "]", "OK"}));
        QCOMPARE(b.feedback.botones, botonesDeOperacion);
        QCOMPARE(ordenesAlimentacion(b), (QStringList{"1", "0"}));
        QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
    }

    // Once powered, the sensor is powered down whatever the status answer was; the labels are
    // filled whenever the answer had its 11 fields.
    void fallosTrasAlimentar_data()
    {
        QTest::addColumn<QString>("fallo");     // of the status command
        QTest::addColumn<bool>("apagadoOcupado");
        QTest::addColumn<int>("campo");         // field changed (-1 none; 11 one more, 10 one less)
        QTest::addColumn<QString>("valor");
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<bool>("rellena");
        const Desenlace R(Desenlace::Rechazado), O(Desenlace::Ocupado), sinLectura = R.con(Desenlace::SensorSinLectura);
        QTest::newRow("status busy") << "busy" << false << -1 << "" << O << false;
        QTest::newRow("status login needed") << "login" << false << -1 << "" << Desenlace(Desenlace::LoginNecesario) << false;
        QTest::newRow("10 fields") << "" << false << 10 << "" << R << false;
        QTest::newRow("12 fields") << "" << false << 11 << "0" << R << false;
        QTest::newRow("sensor gave no reading") << "" << false << 3 << "-1000.00" << sinLectura << true;
        QTest::newRow("stamp that cannot be read") << "" << false << 4 << "26/12/05 11:35:20Z" << R << true;
        QTest::newRow("power-down busy after a good reading") << "" << true << -1 << "" << O << true;
        QTest::newRow("no reading, power-down busy") << "" << true << 3 << "-1000.00" << O << true;
    }
    void fallosTrasAlimentar()
    {
        QFETCH(QString, fallo);
        QFETCH(bool, apagadoOcupado);
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(Desenlace, desenlace);
        QFETCH(bool, rellena);
        Banco b;
        b.conLogin();
        fallarOrden(b, fallo, QStringLiteral("CUSTOMGETSTATUS"));
        fallarOrden(b, apagadoOcupado ? QStringLiteral("busy") : QString(), QStringLiteral("CUSTOMPOWERSENSOR,0"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            QStringList &c = d.herramientas.camposEstado;
            if (campo == 10)
                c.removeLast();
            else if (campo == 11)
                c.append(valor);
            else if (campo >= 0)
                c[campo] = valor;
        });
        PaginaEstado e = previa;
        QCOMPARE(leerEstadoDispositivo(b.op, pagina(), e), desenlace);
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        QCOMPARE(ordenesAlimentacion(b), (apagadoOcupado ? QStringList{"1"} : QStringList{"1", "0"}));
        QCOMPARE(e.LCobertura == QLatin1String("18"), rellena);
        if (!rellena)
            QCOMPARE(e, previa);
    }

    // The status unanswered: the power-down waits first for the line to fall quiet, and says so.
    void sinRespuestaAlEstado()
    {
        struct SilencioAlLeer : FeedbackRegistro
        {
            Simulador *sim = nullptr;
            void setEstado(const QString &mensaje) override
            {
                FeedbackRegistro::setEstado(mensaje);
                Fallos f;
                f.silencio = mensaje == QLatin1String("Obteniendo datos ...");
                sim->setFallos(f);
            }
        } feedback;
        Banco b;
        feedback.sim = &b.sim;
        Operacion op{b, feedback, b.prompts};
        b.conLogin();
        PaginaEstado e = previa;
        QCOMPARE(leerEstadoDispositivo(op, pagina(), e).tipo, Desenlace::FalloEnlace);
        QCOMPARE(feedback.estados.mid(3), (QStringList{"Quitando alimentación de sensor ...", lineaEsperaSilencio()}));
        QCOMPARE(feedback.traza, (QStringList{"OK", "OK"}));
        QCOMPARE(ordenesAlimentacion(b), (QStringList{"1", "0"}));
        QCOMPARE(e, previa);
    }
};

ZNT_PRUEBA(TstEstado)
#include "tst_estado.moc"
