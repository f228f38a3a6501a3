// The Bluetooth link against BlueZ stood in on a private bus (search, pairing, connection, device
// list), and its exchange over a socket pair (no RFCOMM sockets on the build machines).
#include "Simulador.h"
#include "base/Ajustes.h"
#include "base/Espera.h"
#include "link/Bluetooth.h"
#include "link/BusquedaBluetooth.h"
#include "link/ConexionPerfil.h"
#include "link/DispositivoBluez.h"
#include "link/MotivoBluez.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Trama.h"
#include "support/BluezSimulado.h"
#include "support/Guiones.h"
#include "support/NombresEnlace.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QLabel>
#include <QListWidget>
#include <QLocalSocket>
#include <QPushButton>
#include <QtTest>

#include <sys/socket.h>

namespace {
const QString direccion = QStringLiteral("AA:BB:CC:00:00:42");
const QString device1 = QStringLiteral("org.bluez.Device1");
const QString raiz = QStringLiteral("/org/bluez");
using M = MotivoEnlace;

// The device's Pair asking our agent for the PIN (fixtures/enlace/emparejar.py).
QString pairConPin(const QString &ruta, const QString &pin, bool otra)
{
    QFile f(QStringLiteral(ZNT_FIXTURES "/enlace/emparejar.py"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no emparejar.py");
    const QString otraRuta = otra ? BluezSimulado::rutaDispositivo(QStringLiteral("AA:BB:CC:00:00:43")) : QString();
    return QString::fromUtf8(f.readAll()).arg(BluezSimulado::bus().baseService(), ruta, otraRuta, pin);
}

QByteArray trama(const char *orden) { return *construirTrama(TramaComando, QString::fromLatin1(orden)); }

// A connection kept open between exchanges, as the RFCOMM socket is.
class FlujoLocal : public FlujoBluetooth
{
public:
    explicit FlujoLocal(int descriptor)
    {
        socket.setSocketDescriptor(descriptor);
        vigilar(&socket);
    }
    CausaEnlace openComm() override { return socket.isOpen() ? M::Ninguno : M::EnlacePerdido; }
    bool closeComm() override { return true; }
    QLocalSocket socket;

protected:
    QIODevice &dispositivo() override { return socket; }
};

} // namespace

class TstBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<BLUETOOTH> enlace;  // pointed at ZNT-0042

    // An adapter with the logger ZNT-0042 in reach; its object path.
    QString conDispositivo()
    {
        bluez.anadirAdaptador();
        return bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
    }
    // That logger connecting in this mode to a simulated logger; the connection time becomes 1 s.
    QString conectarEnModo(const QString &modo)
    {
        escalaEsperas = 0.05;
        const QString ruta = conDispositivo();
        sim = std::make_unique<Simulador>();
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo\r\n"));
        sim->iniciarEnHilo();
        [&] { QVERIFY(bluez.fijarConexion(ruta, modo, sim->rutaDispositivo())); }();
        return ruta;
    }
    static QStringList lineas(FBluetooth &d)
    {
        QStringList r;
        auto *lista = d.findChild<QListWidget *>(QStringLiteral("LDevices"));
        for (int i = 0; i < lista->count(); ++i)
            r.append(lista->item(i)->text());
        return r;
    }
    static QPushButton *boton(FBluetooth &d, int i) { return d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(i)); }
    int llamadas(const char *metodo, const QString &ruta = raiz) { return int(bluez.llamadas(ruta, metodo).size()); }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in (python3-dbusmock) did not start");
    }
    // BlueZ as it started, without starting it again (or again when a test stopped it).
    void init()
    {
        QDBusInterface mock(QStringLiteral("org.bluez"), QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Mock"),
                            BluezSimulado::bus());
        if (mock.call(QStringLiteral("Reset")).type() != QDBusMessage::ReplyMessage)
            QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start again");
        QFile::remove(Ajustes::rutaFichero());
        escalaEsperas = 0.01;
        enlace = std::make_unique<BLUETOOTH>();
        enlace->statusComm = true;  // until the device is chosen
        enlace->setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
    }
    void cleanup()
    {
        enlace.reset();
        sim.reset();
        escalaEsperas = 1.0;
    }

    // No adapter, the adapter off, BlueZ gone from the bus: told at once, nothing listed.
    void sinAdaptador()
    {
        for (int i = 0; i < 3; ++i) {
            const MotivoEnlace motivo = i == 1 ? M::AdaptadorApagado : M::SinAdaptador;
            if (i == 1) {
                conDispositivo();
                QVERIFY(bluez.fijarPropiedad("/org/bluez/hci0", "org.bluez.Adapter1", "Powered", false));
            }
            if (i == 2)
                bluez.pararBluez();
            QElapsedTimer reloj;
            reloj.start();
            const ResultadoBusqueda r = buscarDispositivosBluetooth(true);
            QVERIFY(!r.hayAdaptador && r.dispositivos.isEmpty());
            QCOMPARE(enlace->checkBluetoothCommunication(false).motivo, motivo);
            QVERIFY(!enlace->statusComm);
            QCOMPARE(enlace->openComm().motivo, motivo);
            QVERIFY(reloj.elapsed() < 5000);
        }
    }

    // Only names starting with "ZNT-" (as written) heard in this search are listed.
    void filtroZnt()
    {
        bluez.anadirAdaptador();
        const char *nombres[] = {"ZNT-000123", "znt-000124", "My ZNT-000125", "Phone", "ZNT-7"};
        for (int i = 0; i < 5; ++i)
            bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:0%1").arg(i + 1), QLatin1String(nombres[i]));
        QVERIFY(!bluez.anadirDispositivoRecordado(QStringLiteral("00:11:22:33:44:06"), QStringLiteral("ZNT-000126")).isEmpty());
        const ResultadoBusqueda r = buscarDispositivosBluetooth(true);
        QVERIFY(r.hayAdaptador);
        QStringList listadas;
        for (const QBluetoothDeviceInfo &d : r.dispositivos)
            if (esDispositivoZnt(d))
                listadas.append(lineaDispositivo(d));
        listadas.sort();
        QCOMPARE(listadas, (QStringList{"ZNT-000123   00:11:22:33:44:01", "ZNT-7   00:11:22:33:44:05"}));
    }

    // Pairing first, with the settings' PIN, through an agent registered for it alone and answering
    // for that device only (fixtures/enlace/emparejamientos.tsv); then no serial port here. A refusal:
    // no connection is tried, nor by an exchange.
    void emparejamiento_data() { filasTsv(QStringLiteral("enlace/emparejamientos.tsv")); }
    void emparejamiento()
    {
        const QStringList campos = camposTsv();
        const struct
        {
            QString pinAjustes, pinDispositivo;
            bool otraAntes;
            MotivoEnlace motivo;
        } c{campos.at(1), campos.at(2), campos.at(3) == "1", motivoDeNombre(campos.at(4))};
        if (!c.pinAjustes.isEmpty())
            QVERIFY(Ajustes::setPinBluetooth(c.pinAjustes));
        const QString ruta = conDispositivo();
        const QString codigo = c.pinDispositivo.isEmpty() ? QStringLiteral("raise dbus.exceptions.DBusException('refused', "
                                                                           "name='org.bluez.Error.AuthenticationRejected')")
                                                          : pairConPin(ruta, c.pinDispositivo, c.otraAntes);
        QVERIFY(bluez.cambiarMetodo(ruta, device1, QStringLiteral("Pair"), QString(), QString(), codigo));
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(enlace->checkBluetoothCommunication(false), CausaEnlace(c.motivo, direccion, {}));
        QVERIFY(reloj.elapsed() < 10000 && !enlace->statusComm);
        const bool empareja = c.motivo == M::ConexionFallida;
        QCOMPARE(bluez.propiedad(ruta, device1, QStringLiteral("Paired")).toBool(), empareja);
        const QVariantList agente{QStringLiteral("/es/znt/configurator/agente"), QStringLiteral("KeyboardDisplay")};
        QCOMPARE(bluez.llamadas(raiz, QStringLiteral("RegisterAgent")), QList<QVariantList>{agente});
        QCOMPARE(llamadas("UnregisterAgent"), 1);
        if (!empareja)
            QCOMPARE(enlace->sendData(QByteArray("x")).motivo.motivo, M::EmparejamientoRechazado);
        if (!c.pinDispositivo.isEmpty())  // the settings file holds the PIN: the owner's alone
            QCOMPARE(QFileInfo(Ajustes::rutaFichero()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // BlueZ's errors, old (the system's text) and new (codes), and the bus's own time-out.
    void motivos()
    {
        for (const QStringList &c : lineasTsv(QStringLiteral("enlace/errores-bluez.tsv")))
            QVERIFY2(motivoConexionBluez(c.at(0), c.at(1)) == motivoDeNombre(c.at(2)), qPrintable(c.at(1)));
    }

    // Registered as the serial port's client, the socket BlueZ hands over carries the exchanges;
    // closing leaves the profile manager; opening again registers anew.
    void conexion()
    {
        const QString ruta = conectarEnModo(QStringLiteral("normal"));
        QCOMPARE(enlace->checkBluetoothCommunication(false).motivo, M::Ninguno);
        QVERIFY(enlace->statusComm && enlace->conectado());
        const QList<QVariantList> altas = bluez.llamadas(raiz, QStringLiteral("RegisterProfile"));
        QCOMPARE(altas.size(), 1);
        const QString perfil = altas.first().value(0).toString();
        QVERIFY(perfil.startsWith(QStringLiteral("/es/znt/configurator/perfil")));
        QCOMPARE(altas.first().value(1).toString(), ConexionPerfil::uuidSerie);
        QCOMPARE(qdbus_cast<QVariantMap>(altas.first().value(2)).value(QStringLiteral("Role")), QStringLiteral("client"));
        QCOMPARE(bluez.llamadas(ruta, QStringLiteral("ConnectProfile")), QList<QVariantList>{{ConexionPerfil::uuidSerie}});
        for (int i = 0; i < 2; ++i) {
            enlace->setTimeout(2000);
            const RespuestaEnlace r = enlace->sendData(trama("AT^KORVENTIS=GETCONFIG"));
            QCOMPARE(r.motivo.motivo, M::Ninguno);
            QVERIFY2(interpretarTrama(r.bytes).datos.contains("GPRS_apn:demo"), r.bytes.left(60).constData());
        }
        QCOMPARE(sim->peticionesRecibidas(), 2);
        enlace->closeComm();
        QVERIFY(!enlace->conectado());
        QTRY_COMPARE(bluez.llamadas(raiz, QStringLiteral("UnregisterProfile")), QList<QVariantList>{{perfil}});
        QCOMPARE(enlace->openComm().motivo, M::Ninguno);
        QCOMPARE(llamadas("ConnectProfile", ruta), 2);
        QVERIFY(bluez.llamadas(raiz, QStringLiteral("RegisterProfile")).last().value(0) != perfil);
    }

    // A failed connection: its reason with the address, the profile left; one not made waits the
    // connection time (the bus's own limit may fire a little before the link's), others fail at once.
    void fallos()
    {
        const struct
        {
            const char *modo;
            MotivoEnlace motivo;
            int minimoMs;
        } casos[] = {{"host-down", M::Inalcanzable, 0}, {"refused", M::ConexionRechazada, 0},
                     {"no-new-connection", M::ConexionAgotada, 900}};
        for (const auto &c : casos) {
            init();
            conectarEnModo(QLatin1String(c.modo));
            QCOMPARE(BLUETOOTH::tiempoConexionMs(), 1000);
            QElapsedTimer reloj;
            reloj.start();
            QCOMPARE(enlace->checkBluetoothCommunication(false), CausaEnlace(c.motivo, direccion, {}));
            QVERIFY2(reloj.elapsed() >= c.minimoMs && reloj.elapsed() < c.minimoMs + 4000, c.modo);
            QVERIFY(!enlace->statusComm && !enlace->conectado());
            QTRY_COMPARE(llamadas("UnregisterProfile"), 1);
        }
    }

    // A device that refused can be forgotten, so that the next connection pairs again.
    void quitarEmparejamientoOlvidaElDispositivo()
    {
        const QString ruta = conDispositivo();
        QVERIFY(bluez.fijarPropiedad(ruta, device1, QStringLiteral("Paired"), true));
        QVERIFY(!quitarEmparejamiento(QBluetoothAddress(direccion), QBluetoothAddress(QStringLiteral("11:22:33:44:55:66"))));
        QVERIFY(quitarEmparejamiento(QBluetoothAddress(direccion)));
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("RemoveDevice")), QList<QVariantList>{{ruta}});
        QVERIFY(!buscarDispositivoBluez(QBluetoothAddress(direccion), QBluetoothAddress()).existe());
        QVERIFY(!quitarEmparejamiento(QBluetoothAddress(direccion)));
    }

    // The device list without an adapter (captions, message, empty, Cancel); with one: a search on
    // opening, ZNT- loggers only, Select needs a row, Search runs two, Select points the link there.
    void listaDeDispositivos()
    {
        BLUETOOTH otro;
        PromptsGuion prompts;
        auto d = std::make_unique<FBluetooth>(otro, prompts);
        QCOMPARE(d->windowTitle(), QStringLiteral("Dispositivos bluetooth"));
        const char *botones[] = {"Seleccionar", "Cancelar", "Buscar"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(boton(*d, i)->text(), QLatin1String(botones[i]));
        d->show();
        QTRY_VERIFY(!prompts.mensajes.isEmpty());  // the first search is over
        QCOMPARE(prompts.mensajes, QStringList{"No se encuentra ningún dispositivo bluetooth activado en este PC. Por favor, "
                                               "cierre la aplicación, después active el bluetooth en el PC y vuelva a abrir "
                                               "esta aplicación."});
        QVERIFY(lineas(*d).isEmpty() && d->findChild<QLabel *>(QStringLiteral("LEstado"))->text().isEmpty());
        for (int i = 0; i < 3; ++i)
            QVERIFY(boton(*d, i)->isEnabled());
        d->BAceptarCancelar_Click(1);
        QVERIFY(!d->isVisible() && d->cancelado() && !otro.hayDispositivo());

        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        prompts = PromptsGuion();
        d = std::make_unique<FBluetooth>(otro, prompts);
        d->show();
        QTRY_COMPARE(lineas(*d), QStringList{QStringLiteral("ZNT-000123   00:11:22:33:44:01")});
        QCOMPARE(llamadas("StartDiscovery", "/org/bluez/hci0"), 1);
        d->BAceptarCancelar_Click(0);
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("Error. Debe seleccionarse un dispositivo de la lista")});
        QVERIFY(d->isVisible() && d->cancelado());
        d->BAceptarCancelar_Click(2);
        QCOMPARE(llamadas("StartDiscovery", "/org/bluez/hci0"), 3);
        QCOMPARE(lineas(*d).size(), 1);
        d->findChild<QListWidget *>(QStringLiteral("LDevices"))->setCurrentRow(0);
        d->BAceptarCancelar_Click(0);
        QVERIFY(!d->isVisible() && !d->cancelado() && !otro.statusComm);
        QCOMPARE(d->comprobacion().motivo, M::ConexionFallida);
        QCOMPARE(otro.getNameAndMacRemote(), QStringLiteral("ZNT-000123   00:11:22:33:44:01"));
    }

    // The exchange on a stream kept open: 0.3 s of silence ends an answer; failures give their
    // reason; a late answer waiting on the connection is not taken by the next exchange.
    void lectura()
    {
        escalaEsperas = 1.0;
        const struct
        {
            const char *nombre;
            Fallos f;
            MotivoEnlace motivo;
            bool entera;
            int timeout = 2000, minMs = 0, maxMs = 5000;
        } casos[] = {
            {"bursts 100 ms apart", {.rafagas = 3, .pausaRafagasMs = 100}, M::Ninguno, true},
            {"bursts 700 ms apart", {.rafagas = 2, .pausaRafagasMs = 700}, M::Ninguno, false},
            {"too long", {.gigante = true}, M::RespuestaDemasiadoLarga, false},
            {"device gone half-way", {.desconectar = true}, M::EnlacePerdido, false, 2000, 0, 1500},
            {"late answer", {.retardoMs = 400}, M::SinRespuesta, false, 200, 200, 400},
        };
        for (const auto &c : casos) {
            int extremos[2];
            QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, extremos) == 0);
            sim = std::make_unique<Simulador>(extremos[0]);
            sim->iniciarEnHilo();
            sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
            FlujoLocal flujo(extremos[1]);
            sim->setFallos(c.f);
            flujo.setTimeout(c.timeout);
            QElapsedTimer reloj;
            reloj.start();
            const RespuestaEnlace r = flujo.sendData(trama("AT^KORVENTIS=GETCONFIG"));
            const qint64 ms = reloj.elapsed();
            const bool entera = !r.bytes.isEmpty() && longitudTramaRespuesta(r.bytes) == r.bytes.size();
            QVERIFY2(r.motivo.motivo == c.motivo && entera == c.entera, c.nombre);
            QVERIFY2(c.entera ? interpretarTrama(r.bytes).datos.contains("OK") : c.motivo == M::Ninguno || r.bytes.isEmpty(),
                     c.nombre);
            QVERIFY2(ms >= c.minMs && ms < c.maxMs, qPrintable(QString::number(ms) + QLatin1Char(' ') + c.nombre));
            if (c.f.retardoMs != 400)
                continue;
            QTRY_VERIFY(flujo.socket.bytesAvailable() > 0);  // the late answer waits on the connection
            sim->setFallos(Fallos());
            flujo.setTimeout(2000);
            const RespuestaTrama respuesta = interpretarTrama(flujo.sendData(trama("AT^KORVENTIS=CUSTOMGETFILES")).bytes);
            QCOMPARE(respuesta.estado, int(EstadoAceptado));
            QVERIFY2(respuesta.datos.startsWith("OK ["), respuesta.datos.left(40).constData());
            QCOMPARE(sim->peticionesRecibidas(), 2);
        }
    }
};

ZNT_PRUEBA(TstBluetooth)
#include "tst_bluetooth.moc"
