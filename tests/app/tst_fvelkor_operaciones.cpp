// The window's buttons, its command console, the service words behind the logo and the login
// over Bluetooth, against the simulated logger (BlueZ stood in on a private bus): what each
// operation leaves on the window and in the device.
#include "base/Espera.h"
#include "base/widgets/Escala.h"
#include "config/widgets/VistaConfiguracion.h"
#include "link/Bluetooth.h"
#include "link/EnlaceElegido.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Mensajes.h"
#include "protocol/Trama.h"
#include "support/BluezSimulado.h"
#include "support/Demo.h"
#include "support/Dialogos.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"
#include "support/VentanaPrueba.h"

#include <QtTest>
#include <QtWidgets>

namespace {
// Once a modal dialog is up, types the texts into its fields (field, text...) and presses the button.
void responderDialogo(const QStringList &textos, const char *boton, QString *visto)
{
    alAbrirseDialogo([=](QWidget *dialogo) {
        *visto = dialogo->objectName();
        for (int i = 0; i + 1 < textos.size(); i += 2)
            dialogo->findChild<QLineEdit *>(textos.at(i))->setText(textos.at(i + 1));
        QTest::mouseClick(dialogo->findChild<QPushButton *>(QLatin1String(boton)), Qt::LeftButton);
        return true;
    });
}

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
    {"busy: its text like any other", "AT^KORVENTIS=GETCONFIG", {.ocupadoProximas = 1}, Desenlace::Correcto, "\n"},
    {"malformed", "AT^KORVENTIS=GETCONFIG", {.checksumMalo = true}, Desenlace::Malformada, ""},
    {"outside Windows-1252: not sent", "AT^KORVENTIS=SETPARAM,GPRS_apn,дом", {}, Desenlace::FalloEnlace, nullptr, 0},
};
const QString direccion = QStringLiteral("00:11:22:33:44:01");

struct Fallo
{
    const char *nombre;
    const char *modo;     // what the device's connection does; nullptr: never set
    MotivoEnlace motivo;  // the message shown; Ninguno: the list is cancelled, nothing shown
    int passwords;
};
// In this order: the first row runs before any connection mode is set.
const Fallo fallos[] = {
    {"profile unavailable", nullptr, MotivoEnlace::ConexionFallida, 0},
    {"dropped during the first exchange", "drop", MotivoEnlace::EnlacePerdido, 1},
    {"device list cancelled", "normal", MotivoEnlace::Ninguno, 0},
};
} // namespace

class TstFVelkorOperaciones : public QObject, VentanaPrueba
{
    Q_OBJECT
    QTemporaryDir datos, configuracion;
    const QByteArray xdgAntes = qgetenv("XDG_DATA_HOME");
    BluezSimulado bluez;
    int passwordsPedidos = 0;
    QString ruta;

    QString valor(const char *etiqueta) { return v->herramientas().valor(QLatin1String(etiqueta))->text(); }
    QString traza() { return v->consola().traza()->toPlainText(); }
    PaginaConfiguracion &pagina() { return v->configuracion().pagina(); }
    template <typename F>
    auto dispositivo(F f) { return sim->conDispositivo(f); }
    bool alimentado() { return dispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }); }
    void teclear(const char *nombre, const QString &texto)
    {
        campo(nombre)->setFocus();
        campo<QLineEdit>(nombre)->selectAll();
        QTest::keyClicks(campo(nombre), texto);
    }
    // Logs in with this configuration in the device; the login reads it onto the page.
    void entrarCon(const QString &configuracion = configuracionDemo())
    {
        sim->setConfiguracion(configuracion);
        entrar();
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Correcto));
    }
    QString fin(Accion accion, const Desenlace &d = Desenlace::Correcto) { return lineaEstado(accion, d); }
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

    // Logs in, answering the device list once it has searched: picks the first line, or cancels.
    void entrarPorBluetooth(bool elegir = true)
    {
        alAbrirseDialogo([elegir](QWidget *d) {
            auto *lista = d->findChild<QListWidget *>(QStringLiteral("LDevices"));
            auto *aceptar = d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"));
            if (!qobject_cast<FBluetooth *>(d) || !aceptar->isEnabled() || lista->count() == 0)
                return false;
            lista->setCurrentRow(0);
            pulsar(elegir ? aceptar : d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1")));
            return true;
        });
        pulsar(v->botonLogin());
    }
    qsizetype llamadas(const QString &objeto, const char *metodo)
    {
        return bluez.llamadas(objeto, QLatin1String(metodo)).size();
    }
    QVariant propiedad(const char *nombre)
    {
        return bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QLatin1String(nombre));
    }

private slots:
    // The backups every write takes go to a folder of the class's own, emptied before each test;
    // BlueZ is stood in on a private bus, with an adapter and two devices.
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        qputenv("XDG_DATA_HOME", datos.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");
        bluez.anadirAdaptador();
        ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
    }
    void cleanupTestCase() { qputenv("XDG_DATA_HOME", xdgAntes); }
    void init()
    {
        QDir(datos.filePath(QStringLiteral("znt-configurator"))).removeRecursively();
        arrancarSimulador(configuracionDemo());
        abrirVentana();
        passwordsPedidos = 0;
        pedirPassword = [this] {
            ++passwordsPedidos;
            return std::optional<QString>(QStringLiteral("1234"));
        };
    }
    void cleanup() { cerrar(); }

    // Login reads the configuration. A write backs the device up first and traces what it
    // changes; with no backup possible it writes nothing, and says so. The exit logs out.
    void escribirConCopia()
    {
        const QString copias = datos.filePath(QStringLiteral("znt-configurator/backups"));
        const QString carpeta = copias + QStringLiteral("/ZNT-000123");
        QVERIFY(QDir().mkpath(QFileInfo(copias).path()));
        escribirFichero(copias, "not a folder");
        entrarCon();
        QCOMPARE(campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));
        QVERIFY(!pagina().cambiosPendientes);
        teclear("TNTP1", QStringLiteral("hora.es"));
        QVERIFY(pagina().cambiosPendientes);
        campo<QLineEdit>("TNTP1")->setText(QStringLiteral("hora.año.es"));  // typed keys are ASCII only here
        for (const bool copia : {false, true}) {
            QVERIFY(!copia || QFile::remove(copias));
            v->consola().BBorrar_Click();
            pulsar(v->configuracion().botonEscribir());
            QVERIFY2(traza().contains(QStringLiteral("\nZNT_TPServer: pool.ntp.org → hora.año.es\n")),
                     qPrintable(traza()));
            QCOMPARE(QDir(carpeta).entryList(QDir::Files).size(), copia ? 1 : 0);
            QCOMPARE(estado(), fin(Accion::EstablecerConfiguracion,
                                   copia ? Desenlace::Correcto : Desenlace::local(QString()).con(Desenlace::SinCopia)));
            QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QString::fromUtf8(copia ? "hora.año.es" : "pool.ntp.org"));
            QCOMPARE(sim->recargas(), copia ? 1 : 0);
            QCOMPARE(pagina().cambiosPendientes, !copia);
            QVERIFY(v->configuracion().botonEscribir()->isEnabled());
        }
        pulsar(v->configuracion().botonSalir());
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(estado(), fin(Accion::SalirConfiguracion));
        QVERIFY(!sim->logueado() && v->botonLogin()->isEnabled() && !v->configuracion().botonLeer()->isEnabled());
    }

    // A check that fails sends nothing and puts the focus on its field, shown first when the
    // alarm mode hid it.
    void comprobacionFallidaPoneElFoco()
    {
        entrarCon(configuracionDemo()
                      .replace(QLatin1String("SENSOR_sendMin:0.50"), QLatin1String("SENSOR_sendMin:"))
                      .replace(QLatin1String("SENSOR_hourForSend:8"), QLatin1String("SENSOR_hourForSend:12")));
        QVERIFY(campo("TSENSORMIN")->isHidden());
        const int antes = sim->peticionesRecibidas();
        pulsar(v->configuracion().botonEscribir());
        QTRY_VERIFY(campo("TSENSORMIN")->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), campo("TSENSORMIN"));
        QCOMPARE(prompts.mensajes, QStringList{"El valor del UMBRAL MÍNIMO para envío no es numérico."});
        QCOMPARE(campo<QComboBox>("CSENSORUMBRAL")->currentText(), QStringLiteral("off"));
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
    }

    // The tools page's buttons reach the device: status, clock (once asked), power, the local and
    // sending tests, files listed and imported; unsaved edits stop a test, and an exit asks; a
    // reading that selects a sensor type empties the level shown.
    void herramientasYFicheros()
    {
        entrarCon();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonLeerEstado());
        QCOMPARE(estado(), fin(Accion::LeerEstado));
        QCOMPARE(valor("LCobertura"), v->herramientas().estado().LCobertura);
        QVERIFY(!valor("LCobertura").isEmpty() && !valor("LDistanciaX").isEmpty() && !valor("LNivelSensor").isEmpty());
        prompts.respuestas = {true};
        pulsar(v->herramientas().botonAjustarHora());
        QCOMPARE(estado(), fin(Accion::AjustarHora));
        QVERIFY(dispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj.isValid(); }));
        QVERIFY(!valor("LFechaHoraUTC").isEmpty());
        v->herramientas().mostrarAlimentacion();
        pulsar(v->herramientas().botonAlimentacion(0));
        QVERIFY(alimentado());
        pulsar(v->herramientas().botonAlimentacion(1));
        QVERIFY(!alimentado());

        // The local test leaves its file on the list; the sending test sends it.
        auto *lista = v->ficheros().listaFicheros();
        pulsar(v->herramientas().botonTestLocal());
        QCOMPARE(estado(), fin(Accion::TestLocal));
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("test_1.csv"));
        QVERIFY(v->herramientas().botonTestEnvio()->isEnabled() && v->ficheros().botonImportar(0)->isEnabled());
        pulsar(v->herramientas().botonTestEnvio());
        QCOMPARE(estado(), fin(Accion::TestEnvio));
        QCOMPARE(v->ficheros().rotuloLista()->text(), QStringLiteral("Ficheros de datos en sensor (0)"));

        // Only data files are listed; an import and delete asks after the clock (answered No).
        dispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n\xb0"));
            d.ficheros.anadir(QStringLiteral("b.txt"), QByteArray("x"));
            d.ficheros.anadir(QStringLiteral("firmware.bin"), QByteArray("z"));
        });
        pulsar(v->ficheros().botonLeerLista());
        QCOMPARE(lista->count(), 2);
        const QString hora = valor("LFechaHora");
        pulsar(v->ficheros().botonImportar(1));
        QCOMPARE(bytesDeFichero(v->ficheros().carpetaDatos() + QStringLiteral("/a.csv")), QByteArray("1;2\r\n\xb0"));
        QCOMPARE(dispositivo([](DispositivoSimulado &d) { return d.ficheros.ficheros.size(); }), 1);
        QVERIFY(prompts.preguntas.last().startsWith(QStringLiteral("¿Desea configurar manualmente el Sensor")));
        QCOMPARE(valor("LFechaHora"), hora);
        pulsar(v->ficheros().botonLeerLista());
        QVERIFY(lista->count() == 0 && !v->ficheros().botonBorrar()->isEnabled());

        QTest::keyClicks(campo("TNTP2"), QStringLiteral("x"));
        const int antes = sim->peticionesRecibidas();
        const QString linea = estado();
        pulsar(v->herramientas().botonTestLocal());
        QCOMPARE(prompts.mensajes.size(), 1);
        const qsizetype preguntas = prompts.preguntas.size();
        pulsar(v->configuracion().botonSalir());
        QCOMPARE(prompts.preguntas.size(), preguntas + 1);
        QVERIFY(sim->peticionesRecibidas() == antes && estado() == linea);

        sim->setConfiguracion(configuracionDemo().replace(QLatin1String("SENSOR_type:waterpressure"),
                                                          QLatin1String("SENSOR_type:radar")));
        pulsar(v->menu(0));
        pulsar(v->configuracion().botonLeer());
        QCOMPARE(estado(), fin(Accion::LeerConfiguracion));
        QCOMPARE(valor("LDistanciaX"), QStringLiteral("Nivel:"));
        QCOMPARE(valor("LNivelSensor"), QString());
    }

    // "Inicializar Sensor" opens the type's dialog; cancelled, nothing is sent. Accepted, with the
    // window closed during the power-up wait: the procedure runs to its end, then the window
    // closes by itself; with no operation running it closes at once.
    void inicializarSensor()
    {
        const QString configuracion = configuracionDemo().replace(QLatin1String("SENSOR_secondsDAC3:5"),
                                                                  QLatin1String("SENSOR_secondsDAC3:15"));
        entrarCon(configuracion);
        QString visto;
        responderDialogo({}, "BAceptarCancelar_1", &visto);
        const int enviadas = sim->peticionesRecibidas();
        pulsar(v->configuracion().botonCalibrar());
        QCOMPARE(visto, QStringLiteral("FSensorPresion"));
        QCOMPARE(estado(), fin(Accion::InicializarSensor, Desenlace::Cancelado));
        QCOMPARE(sim->peticionesRecibidas(), enviadas);

        sim->setConfiguracion(QString(configuracion).replace(QLatin1String("SENSOR_type:waterpressure"),
                                                             QLatin1String("SENSOR_type:radar")));
        dispositivo([](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = QStringLiteral("16.2"); });
        pulsar(v->configuracion().botonLeer());
        // Answers late enough that a loaded machine cannot take them for the echo the link drops
        // right after writing.
        sim->setFallos({.retardoMs = 200});
        escalaEsperas = 0.02;  // the 15 s power-up takes 0.3 s
        responderDialogo({"TSensorRango", "8", "TSENSOROFFSET", "4", "TSENSORSPAN", "16", "TDISTANCIA", "2",
                          "TColumna", "3"},
                         "BAceptarCancelar_0", &visto);
        std::optional<bool> cerradaAlPedirlo;
        QTimer sondeo;  // once the sensor is powered, the user closes the window
        connect(&sondeo, &QTimer::timeout, this, [&] {
            if (alimentado()) {
                sondeo.stop();
                cerradaAlPedirlo = v->close();
            }
        });
        sondeo.start(10);
        pulsar(v->configuracion().botonCalibrar());
        QCOMPARE(visto, QStringLiteral("FSensorRadar"));
        QCOMPARE(cerradaAlPedirlo, std::optional(false));
        QCOMPARE(dispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }),
                 (QStringList{"1", "0"}));
        QCOMPARE(estado(), fin(Accion::InicializarSensor));
        QCOMPARE(sim->valor(QStringLiteral("SENSOR_initColumn")), QStringLiteral("3"));
        QVERIFY(v->isVisible() && v->windowTitle().contains(QStringLiteral("cerrando al terminar")));
        QTRY_VERIFY(!v->isVisible());
        QVERIFY(!v->operacionEnCurso());
        v->show();
        QVERIFY(v->close() && !v->isVisible());
    }

    // What the console shows of each answer, and of a command it cannot send; the command stays.
    void consola_data() { filas(respuestas); }
    void consola()
    {
        const Respuesta &r = fila(respuestas);
        abrirConsola();
        sim->setFallos(r.fallos);
        const QString comando = QString::fromUtf8(r.comando);
        auto *envio = v->consola().comando();
        envio->setText(comando);
        QTest::keyClicks(envio, QStringLiteral("x"));
        QTest::keyClick(envio, Qt::Key_Backspace);
        QCOMPARE(sim->peticionesRecibidas(), 0);  // keys only edit the command; Enter sends it once
        QTest::keyClick(envio, Qt::Key_Return);
        QCOMPARE(sim->peticionesRecibidas(), r.enviadas);
        QCOMPARE(estado(), fin(Accion::Consola, r.final));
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
        QCOMPARE(estadoDuranteEspera, fin(Accion::Consola, Desenlace::FalloEnlace));
        QCOMPARE(sim->peticionesRecibidas(), 1);
        QCOMPARE(sim->recargas(), 1);
        QCOMPARE(estado(), fin(Accion::Consola));
        QCOMPARE(traza(), QStringLiteral("OK\n"));
        QCOMPARE(v->respuestaAT(), QStringLiteral("OK"));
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

    // "gain" opens the gain curve with the page's; what it accepts reaches the page and its labels.
    void gainAbreLaCurva()
    {
        pagina().LSENSORRANGO = QStringLiteral("8");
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
        QCOMPARE(visto, QStringLiteral("1.02"));
        QVERIFY(pagina().LVegaCurve.endsWith(QLatin1String(";1.05")) && pagina().LVegaCurve.count(';') == 8);
        QCOMPARE(pagina().LVegaOffset, QStringLiteral("-1"));
        QVERIFY(pagina().cambiosPendientes);
        QCOMPARE(campo<QLabel>("LVegaCurve")->text(), pagina().LVegaCurve);
        QVERIFY(prompts.mensajes.isEmpty());
    }

    // Each way the login fails ends it with its own message and the login button usable; the
    // device chosen stays on the window and the link; the serial option takes over at once.
    void fallosDeConexion_data() { filas(fallos); }
    void fallosDeConexion()
    {
        escalaEsperas = 0.1;  // the connection time becomes 2 s
        const Fallo &f = fila(fallos);
        QVERIFY(v->eleccionEnlace().opcion(1)->isChecked());
        if (f.modo)
            QVERIFY(bluez.fijarConexion(ruta, QLatin1String(f.modo), sim->rutaDispositivo()));
        entrarPorBluetooth(f.motivo != MotivoEnlace::Ninguno);
        const bool cancelado = f.motivo == MotivoEnlace::Ninguno;
        const QString mensaje = mensajeEnlace(CausaEnlace(f.motivo, direccion, {}));
        QCOMPARE(prompts.mensajes, cancelado ? QStringList() : QStringList{mensaje});
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(passwordsPedidos, f.passwords);
        QVERIFY(!cancelado || sim->peticionesRecibidas() == 0);
        QCOMPARE(estado(), lineaEstado(Accion::Login, cancelado ? Desenlace::Rechazado : Desenlace::FalloEnlace));
        QVERIFY(v->botonLogin()->isEnabled() && !v->configuracion().botonLeer()->isEnabled());
        QCOMPARE(v->dispositivoBluetooth()->text(), cancelado ? QString() : "ZNT-000123   " + direccion);
        EnlaceElegido &enlace = v->enlace();
        QVERIFY(!enlace.bluetooth().conectado());
        QCOMPARE(enlace.enlaceActual() == static_cast<Link *>(&enlace.bluetooth()), !cancelado);
        v->eleccionEnlace().opcion(0)->click();
        QVERIFY(enlace.enlaceActual() != static_cast<Link *>(&enlace.bluetooth()));
    }

    // Login, reading and importing files go over the connection BlueZ handed over; it stays open
    // between operations, and the import alone starts on a new one.
    void operacionesPorBluetooth()
    {
        escalaEsperas = 0.1;  // the connection time becomes 2 s
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("b.csv"), "1;2\r\n"); });
        QVERIFY(bluez.fijarConexion(ruta, QStringLiteral("normal"), sim->rutaDispositivo()));
        const qsizetype conexiones = llamadas(ruta, "ConnectProfile");
        entrarPorBluetooth();
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Correcto));
        QVERIFY(prompts.mensajes.isEmpty() && sim->logueado());
        QCOMPARE(passwordsPedidos, 1);
        QCOMPARE(campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));
        pulsar(v->menu(1));
        pulsar(v->ficheros().botonLeerLista());
        QCOMPARE(v->ficheros().listaFicheros()->count(), 1);
        pulsar(v->ficheros().botonImportar(0));
        QCOMPARE(bytesDeFichero(v->ficheros().carpetaDatos() + QStringLiteral("/b.csv")), QByteArray("1;2\r\n"));
        QCOMPARE(llamadas(ruta, "ConnectProfile") - conexiones, 2);
        QVERIFY(v->enlace().bluetooth().conectado());
    }

    // A refusal offers to remove the pairing: No keeps it; Yes makes BlueZ forget the device.
    void rechazoOfreceQuitarEmparejamiento()
    {
        escalaEsperas = 0.1;  // the connection time becomes 2 s
        QVERIFY(bluez.fijarConexion(ruta, QStringLiteral("refused"), sim->rutaDispositivo()));
        const QString rechazo = mensajeEnlace(CausaEnlace(MotivoEnlace::ConexionRechazada, direccion, {}));
        const QString pregunta = "¿Quitar ahora el emparejamiento con " + direccion + '?';
        const qsizetype quitados = llamadas(QStringLiteral("/org/bluez/hci0"), "RemoveDevice");
        for (const bool quitar : {false, true}) {
            prompts = PromptsGuion();
            prompts.respuestas = {quitar};
            entrarPorBluetooth();
            QCOMPARE(prompts.mensajes, QStringList{rechazo});
            QCOMPARE(prompts.preguntas, QStringList{pregunta});
            QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::FalloEnlace));
            QCOMPARE(propiedad("Paired").toBool(), !quitar);
        }
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("RemoveDevice")).mid(quitados),
                 QList<QVariantList>{QVariantList{ruta}});
        QVERIFY(!propiedad("Address").isValid());
    }

    // What the window's first link choice follows: an adapter BlueZ reports, switched on or not.
    // Last: it restarts BlueZ with no adapter.
    void adaptadorDelSistema()
    {
        QVERIFY(hayAdaptadorBluetooth());
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");
        QVERIFY(!hayAdaptadorBluetooth());
    }
};

ZNT_PRUEBA(TstFVelkorOperaciones)
#include "tst_fvelkor_operaciones.moc"
