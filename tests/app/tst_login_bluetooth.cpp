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
#include "support/Pruebas.h"
#include "support/VentanaPrueba.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

Q_DECLARE_METATYPE(MotivoEnlace)

class TstLoginBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;
    VentanaPrueba w;
    int passwordsPedidos = 0;
    const QString direccion = QStringLiteral("00:11:22:33:44:01");
    QString ruta;

    // The logger's device joined to the simulated logger, connecting as the mode says.
    void unirAlRegistrador(const QString &modo)
    {
        QVERIFY(bluez.fijarConexion(ruta, modo, w.sim->rutaDispositivo()));
    }
    // Logs in, answering the device list once it has searched: picks the first line, or cancels.
    void entrarPorBluetooth(bool elegir = true)
    {
        alAbrirseDialogo([elegir](QWidget *d) {
            auto *lista = d->findChild<QListWidget *>(QStringLiteral("LDevices"));
            if (!qobject_cast<FBluetooth *>(d) || !d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"))->isEnabled()
                || (elegir && lista->count() == 0))
                return false;
            if (elegir)
                lista->setCurrentRow(0);
            QTest::mouseClick(d->findChild<QPushButton *>(QLatin1String(elegir ? "BAceptarCancelar_0" : "BAceptarCancelar_1")),
                              Qt::LeftButton);
            return true;
        });
        w.pulsar(w.v->botonLogin());
    }
    int conexiones() { return int(bluez.llamadas(ruta, QStringLiteral("ConnectProfile")).size()); }
    QString fin(Desenlace::Tipo tipo) { return lineaEstado(Accion::Login, tipo); }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
    }
    void init()
    {
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");
        bluez.anadirAdaptador();
        ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        w.arrancarSimulador(configuracionDemo());
        // The connection time becomes 2 s.
        escalaEsperas = 0.1;
        w.abrirVentana();
        passwordsPedidos = 0;
        w.pedirPassword = [this] {
            ++passwordsPedidos;
            return std::optional<QString>(QStringLiteral("1234"));
        };
    }
    void cleanup() { w.cerrar(); }

    // What the window's first link choice follows: an adapter BlueZ reports, switched on or not.
    void adaptadorDelSistema()
    {
        QVERIFY(hayAdaptadorBluetooth());
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start");  // again, with no adapter
        QVERIFY(!hayAdaptadorBluetooth());
    }

    void eleccionDeDispositivo()
    {
        QVERIFY(w.v->eleccionEnlace().opcion(1)->isChecked());
        entrarPorBluetooth();
        QCOMPARE(w.v->dispositivoBluetooth()->text(), QStringLiteral("ZNT-000123   00:11:22:33:44:01"));
        QCOMPARE(w.prompts.mensajes,
                 QStringList{QStringLiteral("No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.")});
        QCOMPARE(passwordsPedidos, 0);
        QCOMPARE(w.estado(), fin(Desenlace::FalloEnlace));
        QVERIFY(w.v->botonLogin()->isEnabled());
        QVERIFY(!w.v->configuracion().botonLeer()->isEnabled());

        // Every operation now goes to that device; the serial option takes over again at once.
        EnlaceElegido &enlace = w.v->enlace();
        QCOMPARE(enlace.enlaceActual(), static_cast<Link *>(&enlace.bluetooth()));
        w.v->eleccionEnlace().opcion(0)->click();
        QVERIFY(enlace.enlaceActual() != static_cast<Link *>(&enlace.bluetooth()));
        QVERIFY(!enlace.bluetooth().conectado());
    }

    // Login, reading, writing and importing files go over the connection BlueZ handed over.
    void operacionesPorBluetooth()
    {
        w.sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n")); });
        unirAlRegistrador(QStringLiteral("normal"));
        entrarPorBluetooth();
        QCOMPARE(w.estado(), fin(Desenlace::Correcto));
        QVERIFY(w.prompts.mensajes.isEmpty());
        QCOMPARE(passwordsPedidos, 1);
        QVERIFY(w.sim->logueado());
        QCOMPARE(w.campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));

        QTest::keyClicks(w.campo<QLineEdit>("TNTP1"), QStringLiteral("x"));
        w.campo<QLineEdit>("TNTP1")->setText(QStringLiteral("hora.año.es"));
        w.pulsar(w.v->configuracion().botonEscribir());
        QCOMPARE(w.estado(), lineaEstado(Accion::EstablecerConfiguracion, Desenlace::Correcto));
        QCOMPARE(w.sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.año.es"));

        w.pulsar(w.v->menu(1));
        w.pulsar(w.v->ficheros().botonLeerLista());
        QCOMPARE(w.v->ficheros().listaFicheros()->count(), 1);
        w.pulsar(w.v->ficheros().botonImportar(0));
        QFile a(w.v->ficheros().rotuloDirectorio()->text().trimmed() + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("1;2\r\n"));
        // The connection stays open between operations; the import alone starts on a new one.
        QCOMPARE(conexiones(), 2);
        QVERIFY(w.v->enlace().bluetooth().conectado());
    }

    // Each way the connection fails ends the login with its own message; a connection that
    // drops during the login's first exchange is a lost link.
    void fallosDeConexion_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<int>("passwords");
        QTest::newRow("off or out of reach") << "host-down" << MotivoEnlace::Inalcanzable << 0;
        QTest::newRow("no socket handed over") << "no-new-connection" << MotivoEnlace::ConexionAgotada << 0;
        QTest::newRow("no answer") << "no-reply" << MotivoEnlace::ConexionAgotada << 0;
        QTest::newRow("dropped") << "drop" << MotivoEnlace::EnlacePerdido << 1;
    }
    void fallosDeConexion()
    {
        QFETCH(QString, modo);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(int, passwords);
        unirAlRegistrador(modo);
        entrarPorBluetooth();
        QCOMPARE(w.prompts.mensajes, QStringList{mensajeEnlace(CausaEnlace(motivo, direccion, QString()))});
        QVERIFY(w.prompts.preguntas.isEmpty());
        QCOMPARE(passwordsPedidos, passwords);
        QCOMPARE(w.estado(), fin(Desenlace::FalloEnlace));
        QVERIFY(w.v->botonLogin()->isEnabled());
        QVERIFY(!w.v->enlace().bluetooth().conectado());
    }

    // A refusal offers to remove the pairing: No keeps it; Yes makes BlueZ forget the device,
    // and the next login, once a search has found it again, pairs it anew.
    void rechazoOfreceQuitarEmparejamiento()
    {
        unirAlRegistrador(QStringLiteral("refused"));
        const QString rechazo = mensajeEnlace(CausaEnlace(MotivoEnlace::ConexionRechazada, direccion, QString()));
        const QString pregunta = QStringLiteral("¿Quitar ahora el emparejamiento con 00:11:22:33:44:01?");
        w.prompts.respuestas = {false};
        entrarPorBluetooth();
        QCOMPARE(w.prompts.mensajes, QStringList{rechazo});
        QCOMPARE(w.prompts.preguntas, QStringList{pregunta});
        QCOMPARE(w.estado(), fin(Desenlace::FalloEnlace));
        QVERIFY(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());

        w.prompts = PromptsGuion();
        w.prompts.respuestas = {true};
        entrarPorBluetooth();
        QCOMPARE(w.prompts.preguntas, QStringList{pregunta});
        QCOMPARE(w.prompts.mensajes, QStringList{rechazo});
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("RemoveDevice")),
                 QList<QVariantList>{QVariantList{ruta}});
        QVERIFY(!bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Address")).isValid());

        QCOMPARE(bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-000123")), ruta);
        unirAlRegistrador(QStringLiteral("normal"));
        w.prompts = PromptsGuion();
        entrarPorBluetooth();
        QCOMPARE(w.estado(), fin(Desenlace::Correcto));
        QCOMPARE(bluez.llamadas(ruta, QStringLiteral("Pair")).size(), 1);
        QVERIFY(w.prompts.preguntas.isEmpty());
    }

    void listaCancelada()
    {
        entrarPorBluetooth(false);
        QVERIFY(w.prompts.mensajes.isEmpty());
        QCOMPARE(passwordsPedidos, 0);
        QCOMPARE(w.estado(), fin(Desenlace::Rechazado));
        QVERIFY(w.v->dispositivoBluetooth()->text().isEmpty());
    }
};

ZNT_PRUEBA(TstLoginBluetooth)
#include "tst_login_bluetooth.moc"
