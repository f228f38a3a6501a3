// How each tool operation ends when the logger answers busy, wants a login, refuses, or says
// nothing, or when the user stops it first (unsaved edits, or No to its question): the outcome,
// what was sent, the buttons and the operation's data.
#include "config/PaginaConfiguracion.h"
#include "files/ListaFicheros.h"
#include "support/DesenlacePrueba.h"
#include "support/FallosOrden.h"
#include "support/Pruebas.h"
#include "tools/Estado.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/Reloj.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
PaginaConfiguracion pagina(bool cambios)
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CSENSORMODOENVIO.seleccionar(1);
    p.CSENSORTIEMPO.ponerTexto(QStringLiteral("100"));  // a refusal must not wait out this power-up
    p.cambiosPendientes = cambios;
    return p;
}

const PaginaEstado previa{"18", "", "", "", "", "antes", "antes UTC", ""};

struct Familia
{
    QString orden;      // the command the failure hits
    bool pasoFallido;   // shows a busy or login-needed answer for 2 s before it ends
    bool botones;       // turns the buttons off, and on again at its end
    // Runs the operation (stopped by the user when detener) and checks what it left.
    std::function<void(Banco &, bool detener, Desenlace &)> correr;
};

const QMap<QString, Familia> familias{
    {"status", {"CUSTOMPOWERSENSOR,1", true, true, [](Banco &b, bool detener, Desenlace &d) {
         PaginaEstado e = previa;
         d = leerEstadoDispositivo(b.op, pagina(detener), e);
         QCOMPARE(e, previa);
         QCOMPARE(ordenesAlimentacion(b), QStringList{});
     }}},
    {"clock", {"SETRTC", false, true, [](Banco &b, bool detener, Desenlace &d) {
         PaginaEstado e = previa;
         b.prompts.respuestas = {!detener};
         d = ajustarHoraDispositivo(b.op, e);
         QCOMPARE(b.prompts.preguntas.size(), 1);
         // Emptied until the next reading or setting.
         QCOMPARE(e.LFechaHora + e.LFechaHoraUTC, detener ? previa.LFechaHora + previa.LFechaHoraUTC : QString());
         QCOMPARE(e.LCobertura, previa.LCobertura);
         QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; }).isValid());
     }}},
    {"power", {"CUSTOMPOWERSENSOR", true, false, [](Banco &b, bool, Desenlace &d) {
         d = alimentacionSensor(b.op, 0);
         QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
     }}},
    {"local test", {"CUSTOMFORCEREAD", false, true, [](Banco &b, bool detener, Desenlace &d) {
         ListaFicheros lista;
         lista.LFicheros = QStringList{"a.csv"};
         escalaEsperas = 0.1;
         QElapsedTimer reloj;
         reloj.start();
         d = BTestLocal_Click(b.op, pagina(detener), lista);
         QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
         QCOMPARE(lista.LFicheros, detener ? QStringList{"a.csv"} : QStringList{});
     }}},
    {"sending test", {"CUSTOMGETFILES", false, true, [](Banco &b, bool detener, Desenlace &d) {
         b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "1"); });
         ListaFicheros lista;
         d = BTestEnvio_Click(b.op, pagina(detener), lista);
         const auto vistas = b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesVistas; });
         for (const auto &o : vistas)
             QVERIFY(o.first != QLatin1String("CUSTOMFORCESEND"));
     }}},
};
} // namespace

class TstFallosHerramientas : public QObject
{
    Q_OBJECT
private slots:
    void fallos_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("fallo");  // as fallarOrden takes it, or "stopped"
        for (const QString f : {"busy", "login", "refused", "stopped"}) {
            for (const QString &familia : familias.keys()) {
                if (f != QLatin1String("stopped") || familia != QLatin1String("power"))
                    QTest::addRow("%s, %s", qPrintable(familia), qPrintable(f)) << familia << f;
            }
        }
        QTest::newRow("clock, silent") << "clock" << "silent";
    }
    void fallos()
    {
        QFETCH(QString, familia);
        QFETCH(QString, fallo);
        const Familia f = familias.value(familia);
        Banco b;
        b.conLogin();
        const bool detener = fallo == QLatin1String("stopped");
        fallarOrden(b, fallo, f.orden);
        const int antes = b.sim.peticionesRecibidas();
        QElapsedTimer reloj;
        reloj.start();
        Desenlace d;
        f.correr(b, detener, d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d.tipo, detener ? Desenlace::Cancelado : tipoDeFallo(fallo));
        if (detener) {
            // Nothing sent and nothing shown but the reason, in a message box for unsaved edits.
            QCOMPARE(b.sim.peticionesRecibidas(), antes);
            QVERIFY(b.feedback.estados.isEmpty());
            QVERIFY(b.feedback.botones.isEmpty());
            QCOMPARE(b.prompts.mensajes.size(), familia == QLatin1String("clock") ? 0 : 1);
            if (!b.prompts.mensajes.isEmpty())
                QVERIFY(b.prompts.mensajes.first().startsWith(QStringLiteral("Ha realizado cambios en la pantalla de configuración")));
            return;
        }
        QCOMPARE(b.feedback.botones, f.botones ? botonesDeOperacion : Botones{});
        // An answer's text is traced whatever its status.
        QCOMPARE(b.feedback.traza.contains(QStringLiteral("ERROR")), fallo == QLatin1String("refused"));
        const bool paso = f.pasoFallido && (fallo == QLatin1String("busy") || fallo == QLatin1String("login"));
        if (paso)
            QVERIFY(b.feedback.estados.contains(lineaPasoFallido(d.tipo)) && reloj.elapsed() >= 2000 * escalaEsperas);
    }
};

ZNT_PRUEBA(TstFallosHerramientas)
#include "tst_fallos_herramientas.moc"
