// The sensor's power-up time: one rule for every operation that powers the sensor.
#include "config/PaginaConfiguracion.h"
#include "config/TiempoAlimentacion.h"
#include "config/TiposSensor.h"
#include "files/ListaFicheros.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "tools/Estado.h"
#include "tools/PruebasDispositivo.h"
#include "support/Banco.h"
#include "support/Pruebas.h"

#include <QtTest>

#include <optional>

namespace {
// The three operations that power the sensor and must share the time rule.
enum class Operacion_ { Estado, Inicializacion, TestLocal };

// Pressure sensor values accepted at once, with the sensor powered for the reading.
class PeticionAceptada : public PeticionSensor
{
public:
    // Counts set-up requests, to show whether a refused time stopped the operation before the
    // dialog.
    int pedidas = 0;
    void pedirValores(PaginaConfiguracion &p, int) override
    {
        ++pedidas;
        // Answers each request at once with fixed pressure values, so the test never waits for
        // input.
        setParametrosSensor(p, QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("3,2"), {}, 1);
    }
};

PaginaConfiguracion paginaCon(const QString &segundos)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    // The pressure type is selected by its item data and its handler is run, as a user's choice
    // would be.
    p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipoPresion));
    CTIPO_Click(p);
    p.CSENSORTIEMPO.ponerTexto(segundos);
    // Clears the pending flag left by the selection, so the page starts with no edit pending.
    p.cambiosPendientes = false;
    return p;
}
} // namespace

Q_DECLARE_METATYPE(Operacion_)
Q_DECLARE_METATYPE(std::optional<double>)

class TstTiempoAlimentacion : public QObject
{
    Q_OBJECT
private slots:
    void regla_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<double>>("segundos");
        using S = std::optional<double>;
        QTest::newRow("a page choice") << "15" << S(15);
        // The bound of 120 seconds is inclusive: 120 passes, and 120.5 and above give no value.
        QTest::newRow("the bound itself") << "120" << S(120);
        QTest::newRow("decimal comma") << "2,5" << S(2.5);
        QTest::newRow("just past the bound") << "120.5" << S();
        QTest::newRow("an hour") << "3600" << S();
        QTest::newRow("beyond any integer") << "1e300" << S();
        // Text that is not a number means zero seconds of wait, not a refusal.
        QTest::newRow("no number: no wait") << "abc" << S(0);
    }
    void regla()
    {
        QFETCH(QString, texto);
        QFETCH(std::optional<double>, segundos);
        QCOMPARE(segundosAlimentacion(paginaCon(texto)), segundos);
    }

    // A refused time: the sensor error at once, with the reason in the trace, and nothing sent
    // (so nothing powered). A time within the bound powers the sensor as before.
    void operaciones_data()
    {
        QTest::addColumn<Operacion_>("operacion");
        QTest::addColumn<QString>("segundos");
        QTest::newRow("status, an hour") << Operacion_::Estado << "3600";
        QTest::newRow("status, 1e300") << Operacion_::Estado << "1e300";
        QTest::newRow("status, the bound") << Operacion_::Estado << "120";
        QTest::newRow("initialisation, an hour") << Operacion_::Inicializacion << "3600";
        QTest::newRow("local test, an hour") << Operacion_::TestLocal << "3600";
    }
    void operaciones()
    {
        QFETCH(Operacion_, operacion);
        QFETCH(QString, segundos);
        // Among the rows only "120" is within the bound; every other row expects a refusal.
        const bool rechazado = segundos != QLatin1String("120");
        Banco b;
        b.conLogin();
        // The request count before the operation shows whether anything reached the device.
        const int antes = b.sim.peticionesRecibidas();
        // Waits are scaled by 0.005, so 120 s becomes 0.6 s, which is the 600 ms checked for an
        // accepted time.
        escalaEsperas = 0.005;
        PaginaConfiguracion p = paginaCon(segundos);
        QElapsedTimer reloj;
        reloj.start();
        Desenlace d;
        if (operacion == Operacion_::Estado) {
            PaginaEstado e;
            d = b.cerrar(Accion::LeerEstado, leerEstadoDispositivo(b.op, p, e));
        } else if (operacion == Operacion_::Inicializacion) {
            PeticionAceptada peticion;
            d = b.cerrar(Accion::InicializarSensor, BCalibrar_Click(b.op, p, peticion));
            // A refused time is refused before the set-up dialog, which can power the sensor.
            QCOMPARE(peticion.pedidas, rechazado ? 0 : 1);
        } else {
            ListaFicheros lista;
            d = b.cerrar(Accion::TestLocal, BTestLocal_Click(b.op, p, lista));
        }
        if (!rechazado) {
            QVERIFY(b.sim.peticionesRecibidas() > antes);
            QVERIFY(reloj.elapsed() >= 600);  // 120 s scaled
            return;
        }
        QCOMPARE(d.tipo, Desenlace::Rechazado);
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        // The trace holds exactly one message, with the time as typed and the 120-second maximum.
        QCOMPARE(b.feedback.traza, QStringList{QStringLiteral("Tiempo de alimentación del sensor no válido: %1 (máximo 120 segundos)").arg(segundos)});
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        // A refusal returns in under a second, before any scaled wait could run.
        QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
    }
};

ZNT_PRUEBA(TstTiempoAlimentacion)
#include "tst_tiempo_alimentacion.moc"
