// The login with the Bluetooth option: the device list, the chosen device on the window, the
// operations over the connection BlueZ hands over, and each way that connection fails (BlueZ
// stood in on a private bus, the simulated logger behind the device).
#include "base/Espera.h"
#include "link/Bluetooth.h"
#include "link/EnlaceElegido.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Mensajes.h"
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

class TstLoginBluetooth : public QObject, VentanaPrueba
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;
    int passwordsPedidos = 0;
    QString ruta;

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
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");
        bluez.anadirAdaptador();
        ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
    }
    void init()
    {
        arrancarSimulador(configuracionDemo());
        escalaEsperas = 0.1;  // the connection time becomes 2 s
        abrirVentana();
        passwordsPedidos = 0;
        pedirPassword = [this] {
            ++passwordsPedidos;
            return std::optional<QString>(QStringLiteral("1234"));
        };
    }
    void cleanup() { cerrar(); }

    // Each way the login fails ends it with its own message and the login button usable; the
    // device chosen stays on the window and the link; the serial option takes over at once.
    void fallosDeConexion_data() { filas(fallos); }
    void fallosDeConexion()
    {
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

    // Login, reading, writing and importing files go over the connection BlueZ handed over; it
    // stays open between operations, and the import alone starts on a new one.
    void operacionesPorBluetooth()
    {
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "1;2\r\n"); });
        QVERIFY(bluez.fijarConexion(ruta, QStringLiteral("normal"), sim->rutaDispositivo()));
        const qsizetype conexiones = llamadas(ruta, "ConnectProfile");
        entrarPorBluetooth();
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Correcto));
        QVERIFY(prompts.mensajes.isEmpty() && sim->logueado());
        QCOMPARE(passwordsPedidos, 1);
        QCOMPARE(campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));
        QTest::keyClicks(campo<QLineEdit>("TNTP1"), QStringLiteral("x"));
        campo<QLineEdit>("TNTP1")->setText(QStringLiteral("hora.año.es"));
        pulsar(v->configuracion().botonEscribir());
        QCOMPARE(estado(), lineaEstado(Accion::EstablecerConfiguracion, Desenlace::Correcto));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.año.es"));
        pulsar(v->menu(1));
        pulsar(v->ficheros().botonLeerLista());
        QCOMPARE(v->ficheros().listaFicheros()->count(), 1);
        pulsar(v->ficheros().botonImportar(0));
        QCOMPARE(bytesDeFichero(v->ficheros().carpetaDatos() + QStringLiteral("/a.csv")), QByteArray("1;2\r\n"));
        QCOMPARE(llamadas(ruta, "ConnectProfile") - conexiones, 2);
        QVERIFY(v->enlace().bluetooth().conectado());
    }

    // A refusal offers to remove the pairing: No keeps it; Yes makes BlueZ forget the device.
    void rechazoOfreceQuitarEmparejamiento()
    {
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

ZNT_PRUEBA(TstLoginBluetooth)
#include "tst_login_bluetooth.moc"
