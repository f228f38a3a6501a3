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
enum class Operacion_ { Estado, Inicializacion, TestLocal };

// Pressure sensor values accepted at once, with the sensor powered for the reading.
class PeticionAceptada : public PeticionSensor
{
public:
    int pedidas = 0;
    void pedirValores(PaginaConfiguracion &p, int) override
    {
        ++pedidas;
        setParametrosSensor(p, QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("3,2"), {}, 1);
    }
};

PaginaConfiguracion paginaCon(const QString &segundos)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipoPresion));
    CTIPO_Click(p);
    p.CSENSORTIEMPO.ponerTexto(segundos);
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
        QTest::newRow("a page choice") << "15" << std::optional<double>(15);
        QTest::newRow("the bound itself") << "120" << std::optional<double>(120);
        QTest::newRow("decimal comma") << "2,5" << std::optional<double>(2.5);
        QTest::newRow("just past the bound") << "120.5" << std::optional<double>();
        QTest::newRow("an hour") << "3600" << std::optional<double>();
        QTest::newRow("beyond any integer") << "1e300" << std::optional<double>();
        QTest::newRow("no number: no wait") << "abc" << std::optional<double>(0);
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
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("status, an hour") << Operacion_::Estado << "3600" << true;
        QTest::newRow("status, 1e300") << Operacion_::Estado << "1e300" << true;
        QTest::newRow("status, the bound") << Operacion_::Estado << "120" << false;
        QTest::newRow("initialisation, an hour") << Operacion_::Inicializacion << "3600" << true;
        QTest::newRow("local test, an hour") << Operacion_::TestLocal << "3600" << true;
    }
    void operaciones()
    {
        QFETCH(Operacion_, operacion);
        QFETCH(QString, segundos);
        QFETCH(bool, rechazado);
        Banco b;
        b.conLogin();
        const int antes = b.sim.peticionesRecibidas();
        escalaEsperas = 0.005;
        PaginaConfiguracion p = paginaCon(segundos);
        QElapsedTimer reloj;
        reloj.start();
        bool correcto = false;
        switch (operacion) {
        case Operacion_::Estado: {
            PaginaEstado e;
            correcto = bool(b.cerrar(Accion::LeerEstado, leerEstadoDispositivo(b.op, p, e)));
            break;
        }
        case Operacion_::Inicializacion: {
            PeticionAceptada peticion;
            correcto = bool(b.cerrar(Accion::InicializarSensor, BCalibrar_Click(b.op, p, peticion)));
            // A refused time is refused before the set-up dialog, which can power the sensor.
            QCOMPARE(peticion.pedidas, rechazado ? 0 : 1);
            break;
        }
        case Operacion_::TestLocal: {
            ListaFicheros lista;
            correcto = bool(b.cerrar(Accion::TestLocal, BTestLocal_Click(b.op, p, lista)));
            break;
        }
        }
        if (!rechazado) {
            QVERIFY(b.sim.peticionesRecibidas() > antes);
            QVERIFY(reloj.elapsed() >= 600);  // 120 s scaled
            return;
        }
        QVERIFY(!correcto);
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(b.feedback.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR en la lectura del SENSOR"));
        QCOMPARE(b.feedback.traza, QStringList{QStringLiteral("Tiempo de alimentación del sensor no válido: %1 (máximo 120 segundos)").arg(segundos)});
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
    }
};

ZNT_PRUEBA(TstTiempoAlimentacion)
#include "tst_tiempo_alimentacion.moc"
