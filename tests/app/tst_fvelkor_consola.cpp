// The window's command console and the service words behind the logo, against the simulated
// logger.
#include "base/widgets/Escala.h"
#include "config/widgets/VistaConfiguracion.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Mensajes.h"
#include "protocol/Trama.h"
#include "support/Dialogos.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"
#include "support/VentanaPrueba.h"

#include <QtTest>
#include <QtWidgets>

namespace {
struct Respuesta
{
    const char *nombre, *comando;
    Fallos fallos;
    Desenlace::Tipo final;
    const char *traza;  // the console's trace after it; nullptr: why the frame cannot be built
    int enviadas = 1;
};
const Respuesta respuestas[] = {
    {"answer", "  AT^KORVENTIS=GETCONFIG ", {}, Desenlace::Correcto, "GPRS_apn:demo\nOK"},
    {"not a device command", "hello", {}, Desenlace::Correcto, "ERROR\n"},
    {"empty: an empty frame", "", {}, Desenlace::Correcto, "ERROR\n"},
    {"busy: its text like any other", "AT^KORVENTIS=GETCONFIG", {.ocupadoProximas = 1}, Desenlace::Correcto, "\n"},
    {"malformed", "AT^KORVENTIS=GETCONFIG", {.checksumMalo = true}, Desenlace::Malformada, ""},
    {"silent", "AT^KORVENTIS=GETCONFIG", {.silencio = true}, Desenlace::FalloEnlace, ""},
    {"70 000 bytes", "AT^KORVENTIS=GETCONFIG", {.gigante = true}, Desenlace::Malformada, ""},
    {"outside Windows-1252: not sent", "AT^KORVENTIS=SETPARAM,GPRS_apn,дом", {}, Desenlace::FalloEnlace, nullptr, 0},
};
} // namespace

class TstFVelkorConsola : public QObject, VentanaPrueba
{
    Q_OBJECT

    QString traza() { return v->consola().traza()->toPlainText(); }
    PaginaConfiguracion &pagina() { return v->configuracion().pagina(); }
    QString fin(const Desenlace &d = Desenlace::Correcto) { return lineaEstado(Accion::Consola, d); }
    // Opens the console with the service word "atx", the serial port chosen and the device
    // logged in already.
    void abrirConsola()
    {
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        pulsar(v->eleccionEnlace().opcion(0));
        prompts.entradas = {QStringLiteral("atx")};
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(v->consolaActiva());
    }

private slots:
    void init()
    {
        arrancarSimulador(QString());
        abrirVentana();
    }
    void cleanup() { cerrar(); }

    // Keys only edit the command; Enter sends it once and keeps it; Send again adds the answer.
    void consolaEnviaUnaVez()
    {
        abrirConsola();
        auto *envio = v->consola().comando();
        QTest::keyClicks(envio, QStringLiteral("AT^KORVENTIS=RELOADCONFI"));
        QTest::keyClick(envio, Qt::Key_Backspace);
        QTest::keyClicks(envio, QStringLiteral("IG"));
        QCOMPARE(sim->peticionesRecibidas(), 0);
        QTest::keyClick(envio, Qt::Key_Return);
        QCOMPARE(sim->peticionesRecibidas(), 1);
        QCOMPARE(sim->ultimaPeticion(), *construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=RELOADCONFIG")));
        QCOMPARE(estado(), fin());
        QCOMPARE(envio->text(), QStringLiteral("AT^KORVENTIS=RELOADCONFIG"));
        pulsar(v->consola().botonEnviar());
        QCOMPARE(sim->recargas(), 2);
        QCOMPARE(traza(), QStringLiteral("OK\nOK\n"));
        QCOMPARE(v->respuestaAT(), QStringLiteral("OK"));
    }

    // What the console shows of each answer, and of a command it cannot send.
    void consola_data() { filas(respuestas); }
    void consola()
    {
        const Respuesta &r = fila(respuestas);
        abrirConsola();
        sim->setFallos(r.fallos);
        const QString comando = QString::fromUtf8(r.comando);
        v->consola().comando()->setText(comando);
        pulsar(v->consola().botonEnviar());
        QCOMPARE(sim->peticionesRecibidas(), r.enviadas);
        QCOMPARE(estado(), fin(r.final));
        QString motivo;
        QCOMPARE(traza(), r.traza ? QString::fromUtf8(r.traza)
                                  : (construirTrama(TramaComando, comando, &motivo), motivo + QLatin1Char('\n')));
        QVERIFY(prompts.mensajes.isEmpty());
        QCOMPARE(v->consola().comando()->text(), comando);
    }

    // The window keeps working while the device is slow, and a second Send meanwhile does not
    // start a second exchange on the same link.
    void segundoEnvioDuranteLaEspera()
    {
        abrirConsola();
        sim->setFallos({.retardoMs = 600});
        v->consola().comando()->setText(QStringLiteral("AT^KORVENTIS=RELOADCONFIG"));
        QString estadoDuranteEspera;
        QTimer sondeo;  // once the device has the first request, while its answer is still to come
        connect(&sondeo, &QTimer::timeout, v.get(), [&] {
            if (sim->peticionesRecibidas() == 0)
                return;
            sondeo.stop();
            QVERIFY(v->consola().botonEnviar()->isEnabled());
            pulsar(v->consola().botonEnviar());
            estadoDuranteEspera = estado();
        });
        sondeo.start(10);
        pulsar(v->consola().botonEnviar());
        QCOMPARE(estadoDuranteEspera, fin(Desenlace::FalloEnlace));
        QCOMPARE(sim->peticionesRecibidas(), 1);
        QCOMPARE(sim->recargas(), 1);
        QCOMPARE(estado(), fin());
        QCOMPARE(traza(), QStringLiteral("OK\n"));
    }

    // The service words reach the window's controls; "datadir" opens the data folder dialog.
    void palabrasDeServicio()
    {
        QVERIFY(v->herramientas().marcoAlimentacion()->isHidden());
        QVERIFY(campo("LADCFactor")->isHidden() && campo("LZNT_ADCFACTOR")->isHidden());
        QVERIFY(!v->configuracion().botonLeer()->isEnabled());
        prompts.entradas = {QStringLiteral("relay"), QStringLiteral("adcfactor"), QStringLiteral("buttons"),
                            QStringLiteral("atx"), QStringLiteral("atx"), QStringLiteral("datadir")};
        v->LMenu_Click(1);
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(!v->herramientas().marcoAlimentacion()->isHidden());
        v->LMenu_Click(0);
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(!campo("LADCFactor")->isHidden() && !campo("LZNT_ADCFACTOR")->isHidden());
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(v->configuracion().botonLeer()->isEnabled() && v->botonLogin()->isEnabled());
        for (const bool consola : {true, false}) {
            QTest::mouseDClick(v->logo(), Qt::LeftButton);
            QCOMPARE(v->consola().isHidden(), !consola);
            QCOMPARE(v->size(), Escala::actual().size(consola ? QSize(1219, 763) : QSize(875, 733)));
        }
        QString titulo;
        alAbrirseDialogo([&](QWidget *d) {
            titulo = d->windowTitle();
            qobject_cast<QDialog *>(d)->reject();
            return true;
        });
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QCOMPARE(titulo, QStringLiteral("Seleccionar directorio"));
        QCOMPARE(prompts.indicaciones, QStringList(6, QStringLiteral("Entra comando especial:")));
        QVERIFY(prompts.mensajes.isEmpty());
    }

    // "gain" opens the gain curve with the page's when the range is a number, with the dialog's
    // own values otherwise; what it accepts reaches the page and its labels.
    void gainAbreLaCurva()
    {
        for (const auto &[rango, ganancia2] : {std::pair{"8", "1.02"}, std::pair{"", "1"}}) {
            pagina().LSENSORRANGO = QLatin1String(rango);
            pagina().LVegaCurve = QStringLiteral("0.98;1;1.02");
            pagina().LVegaOffset = QStringLiteral("0.5");
            v->configuracion().vista().mostrar();
            QString visto;  // what the third box shows when the dialog opens
            alAbrirseDialogo([&](QWidget *d) {
                visto = d->findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_2"))->text();
                d->findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_8"))->setText(QStringLiteral("1.05"));
                d->findChild<QLineEdit *>(QStringLiteral("TSENSORVEGAOFFSET"))->setText(QStringLiteral("-1"));
                pulsar(d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0")));
                return true;
            });
            prompts.entradas = {QStringLiteral("gain")};
            QTest::mouseDClick(v->logo(), Qt::LeftButton);
            QCOMPARE(visto, QLatin1String(ganancia2));
            QVERIFY(pagina().LVegaCurve.endsWith(QLatin1String(";1.05")) && pagina().LVegaCurve.count(';') == 8);
            QCOMPARE(pagina().LVegaOffset, QStringLiteral("-1"));
            QVERIFY(pagina().cambiosPendientes);
            QCOMPARE(campo<QLabel>("LVegaCurve")->text(), pagina().LVegaCurve);
        }
        QVERIFY(prompts.mensajes.isEmpty());
    }

    // With no Bluetooth on this computer the device list says so; cancelling it ends the login
    // refused, without a byte sent.
    void loginPorBluetoothSinAdaptador()
    {
        alAbrirseDialogo([](QWidget *d) {
            auto *lista = qobject_cast<FBluetooth *>(d);
            auto *cancelar = lista ? lista->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1")) : nullptr;
            if (cancelar && cancelar->isEnabled())
                pulsar(cancelar);
            return cancelar && cancelar->isEnabled();
        });
        pulsar(v->botonLogin());
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Rechazado));
        QCOMPARE(sim->peticionesRecibidas(), 0);
        QVERIFY(v->botonLogin()->isEnabled() && !v->configuracion().botonLeer()->isEnabled());
    }
};

ZNT_PRUEBA(TstFVelkorConsola)
#include "tst_fvelkor_consola.moc"
