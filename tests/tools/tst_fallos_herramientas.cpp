// How each tool ends when the logger answers busy, wants a login or refuses, or when the user
// stops it first (unsaved edits, or No to its question); and the sensor's power, by its
// buttons and when the link fails around it.
#include "base/Idioma.h"
#include "files/ListaFicheros.h"
#include "support/EnlaceCortado.h"
#include "support/Herramientas.h"
#include "support/TablaTsv.h"
#include "support/Pruebas.h"
#include "tools/Estado.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/Reloj.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
const PaginaEstado previa{"18", "", "", "", "", "antes", "antes UTC", ""};

// A refusal must not wait out this page's 100 s power-up.
PaginaConfiguracion pagina(bool cambios = false)
{
    return paginaHerramientas(cambios, 1, QStringLiteral("100"));
}

struct Familia
{
    QString orden;     // the command the failure hits
    bool pasoFallido;  // shows a busy or login-needed answer for 2 s before it ends
    bool botones;      // turns the buttons off, and on again at its end
    // Runs the operation (stopped by the user when detener) and checks what it left.
    std::function<void(BancoHerramientas &, bool detener, Desenlace &)> correr;
};

const QMap<QString, Familia> familias{
    {"status", {"CUSTOMPOWERSENSOR,1", true, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         PaginaEstado e = previa;
         d = leerEstadoDispositivo(b.op, pagina(detener), e);
         QCOMPARE(e, previa);
         QCOMPARE(ordenesAlimentacion(b), QStringList{});
     }}},
    // Once powered, the sensor is powered down whatever the status answer was.
    {"status reading", {"CUSTOMGETSTATUS", false, true, [](BancoHerramientas &b, bool, Desenlace &d) {
         PaginaEstado e = previa;
         d = leerEstadoDispositivo(b.op, paginaHerramientas(), e);
         QCOMPARE(e, previa);
         QCOMPARE(ordenesAlimentacion(b), (QStringList{"1", "0"}));
     }}},
    {"clock", {"SETRTC", false, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         PaginaEstado e = previa;
         b.prompts.respuestas = {!detener};
         d = ajustarHoraDispositivo(b.op, e);
         QCOMPARE(b.prompts.preguntas.size(), 1);
         // Emptied until the next reading or setting.
         QCOMPARE(e.LFechaHora + e.LFechaHoraUTC, detener ? previa.LFechaHora + previa.LFechaHoraUTC : QString());
         QCOMPARE(e.LCobertura, previa.LCobertura);
         QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; }).isValid());
     }}},
    {"power", {"CUSTOMPOWERSENSOR", true, false, [](BancoHerramientas &b, bool, Desenlace &d) {
         d = alimentacionSensor(b.op, 0);
         QVERIFY(!b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
     }}},
    {"local test", {"CUSTOMFORCEREAD", false, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         ListaFicheros lista;
         lista.LFicheros = QStringList{"a.csv"};
         escalaEsperas = 0.1;  // the power-up's wait would take 10 s
         QElapsedTimer reloj;
         reloj.start();
         d = BTestLocal_Click(b.op, pagina(detener), lista);
         QVERIFY2(reloj.elapsed() < 5000, qPrintable(QString::number(reloj.elapsed())));
         QCOMPARE(lista.LFicheros, detener ? QStringList{"a.csv"} : QStringList{});
     }}},
    {"sending test", {"CUSTOMGETFILES", false, true, [](BancoHerramientas &b, bool detener, Desenlace &d) {
         b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "1"); });
         ListaFicheros lista;
         d = BTestEnvio_Click(b.op, pagina(detener), lista);
         QVERIFY(!b.ordenesVistas().contains(QStringLiteral("CUSTOMFORCESEND")));
     }}},
};
} // namespace

class TstFallosHerramientas : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void fallos_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("fallo");  // as fallarOrden takes it, or "stopped"
        for (const QString f : {"busy", "login", "refused", "stopped"}) {
            for (const QString &familia : familias.keys()) {
                if (f != QLatin1String("stopped") || (familia != "power" && familia != "status reading"))
                    QTest::addRow("%s, %s", qPrintable(familia), qPrintable(f)) << familia << f;
            }
        }
    }
    void fallos()
    {
        QFETCH(QString, familia);
        QFETCH(QString, fallo);
        const Familia f = familias.value(familia);
        BancoHerramientas b;
        const bool detener = fallo == QLatin1String("stopped");
        fallarOrden(b, fallo, f.orden);
        QElapsedTimer reloj;
        reloj.start();
        Desenlace d;
        f.correr(b, detener, d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d.tipo, detener ? Desenlace::Cancelado : tipoDeFallo(fallo));
        if (detener) {
            // Nothing sent and nothing shown but the reason, in a message box for unsaved edits.
            QCOMPARE(b.sim.peticionesRecibidas(), 0);
            QVERIFY(b.feedback.estados.isEmpty() && b.feedback.botones.isEmpty());
            QCOMPARE(b.prompts.mensajes.size(), familia == QLatin1String("clock") ? 0 : 1);
            if (!b.prompts.mensajes.isEmpty())
                QVERIFY(b.prompts.mensajes.first().startsWith("Ha realizado cambios en la pantalla de configuración"));
            return;
        }
        QCOMPARE(b.feedback.botones, f.botones ? botonesDeOperacion : Botones{});
        // An answer's text is traced whatever its status.
        QCOMPARE(b.feedback.traza.contains(QStringLiteral("ERROR")), fallo == QLatin1String("refused"));
        if (f.pasoFallido && (fallo == QLatin1String("busy") || fallo == QLatin1String("login")))
            QVERIFY(b.feedback.estados.contains(lineaPasoFallido(d.tipo)) && reloj.elapsed() >= 2000 * escalaEsperas);
    }

    // The sensor's power (fixtures/herramientas/alimentacion.tsv): its buttons, and a link that
    // fails around it. A power-down whose answer is lost is sent once more over the link opened
    // again; one over a link that does not open has had its try.
    void alimentacion_data() { filasTsvTrasNombre(QStringLiteral("herramientas/alimentacion.tsv")); }
    void alimentacion()
    {
        QFETCH(QStringList, campos);
        enum { Tarea, Idioma, Perdidas, Corte, Resultado, Alimentacion, Vistas, Estados };
        idiomaIngles = campos[Idioma] == QLatin1String("en");
        BancoHerramientas b;
        QByteArrayList perdidas;
        for (const QString &orden : listaTsv(campos[Perdidas]))
            perdidas.append(orden.toLatin1());
        EnlaceCortado enlace(b.enlace, perdidas, campos[Corte].toLatin1());
        Operacion op{enlace, b.feedback, b.prompts};
        PaginaEstado e = previa;
        ListaFicheros lista;
        const QString &tarea = campos[Tarea];
        const Desenlace d = tarea == QLatin1String("status")       ? leerEstadoDispositivo(op, paginaHerramientas(), e)
                            : tarea == QLatin1String("local test") ? BTestLocal_Click(op, paginaHerramientas(), lista)
                                                                   : alimentacionSensor(op, tarea.section(' ', 1).toInt());
        QCOMPARE(nombreDesenlace(d), campos[Resultado]);
        QCOMPARE(ordenesAlimentacion(b), listaTsv(campos[Alimentacion]));
        QCOMPARE(b.ordenesVistas(), listaTsv(campos[Vistas]));
        if (tarea.startsWith(QLatin1String("power"))) {
            // Its step's line alone, the answer's text, and the other buttons left alone.
            QCOMPARE(b.feedback.estados, listaTsv(campos[Estados]));
            QCOMPARE(b.feedback.traza, d ? QStringList{"OK"} : QStringList{});
            QVERIFY(b.feedback.botones.isEmpty());
            return;
        }
        QCOMPARE(b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        if (perdidas.contains("CUSTOMGETSTATUS"))
            QCOMPARE(e, previa);  // no answer, no labels
        // The power-down waits for the reading the device may be making.
        if (tarea == QLatin1String("local test"))
            QVERIFY(b.feedback.estados.contains(QStringLiteral("Alimentando sensor y esperando 5 segundos para leer ...")));
    }
};

ZNT_PRUEBA(TstFallosHerramientas)
#include "tst_fallos_herramientas.moc"
