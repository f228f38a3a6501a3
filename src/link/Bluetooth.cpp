#include "link/Bluetooth.h"
#include "base/Ajustes.h"
#include "base/Espera.h"
#include "link/AgentePin.h"
#include "link/ConexionPerfil.h"
#include "link/DispositivoBluez.h"

#include <QBluetoothLocalDevice>
#include <QLocalSocket>

namespace {
// How long BlueZ may take to pair once our agent has answered.
constexpr int emparejamientoMs = 40000;
} // namespace

BLUETOOTH::BLUETOOTH() : fuentePin(&Ajustes::pinBluetooth) {}

BLUETOOTH::~BLUETOOTH()
{
    closeComm();
}

void BLUETOOTH::setDeviceBluetooth(const QBluetoothAddress &direccion, const QString &nombre)
{
    if (direccion != deviceBluetooth)
        closeComm();
    deviceBluetooth = direccion;
    nombreDispositivo = nombre;
    statusComm = false;
}

QString BLUETOOTH::getNameAndMacRemote() const
{
    if (deviceBluetooth.isNull())
        return {};
    return nombreDispositivo + QStringLiteral("   ") + deviceBluetooth.toString();
}

TiemposLectura FlujoBluetooth::tiemposBluetooth()
{
    TiemposLectura t;
    t.pasoPrimerByteMs = 100;
    t.silencioMs = silencioLineaMs(300);
    t.maxLectura = 4096;
    t.limiteEscrituraMs = 5000;
    return t;
}

CausaEnlace BLUETOOTH::causa(MotivoEnlace motivo) const
{
    return CausaEnlace(motivo, deviceBluetooth.toString(), QString());
}

bool BLUETOOTH::conectado() const
{
    return conexion && conexion->socket() && conexion->socket()->state() == QLocalSocket::ConnectedState;
}

int BLUETOOTH::tiempoConexionMs()
{
    return int(conexionMs * escalaEsperas + 0.5);
}

// The adapter must be there and switched on.
CausaEnlace BLUETOOTH::comprobarRadio()
{
    const QBluetoothLocalDevice radio = radioBluetooth.isNull() ? QBluetoothLocalDevice() : QBluetoothLocalDevice(radioBluetooth);
    if (!radio.isValid())
        return MotivoEnlace::SinAdaptador;
    if (radio.hostMode() == QBluetoothLocalDevice::HostPoweredOff)
        return MotivoEnlace::AdaptadorApagado;
    return MotivoEnlace::Ninguno;
}

// BlueZ pairs; our agent answers its PIN request for as long as the pairing lasts.
CausaEnlace BLUETOOTH::emparejar()
{
    QBluetoothLocalDevice radio = radioBluetooth.isNull() ? QBluetoothLocalDevice() : QBluetoothLocalDevice(radioBluetooth);
    if (radio.pairingStatus(deviceBluetooth) != QBluetoothLocalDevice::Unpaired)
        return MotivoEnlace::Ninguno;
    const AgentePin agente(deviceBluetooth, fuentePin ? fuentePin() : QString());
    bool terminado = false;
    Espera espera;
    QObject::connect(&radio, &QBluetoothLocalDevice::pairingFinished, &radio,
                     [&](const QBluetoothAddress &direccion, QBluetoothLocalDevice::Pairing) {
                         if (direccion == deviceBluetooth) {
                             terminado = true;
                             espera.terminar();
                         }
                     });
    espera.terminarCon(&radio, &QBluetoothLocalDevice::errorOccurred);
    radio.requestPairing(deviceBluetooth, QBluetoothLocalDevice::Paired);
    espera.esperar(emparejamientoMs);
    if (terminado && radio.pairingStatus(deviceBluetooth) != QBluetoothLocalDevice::Unpaired)
        return MotivoEnlace::Ninguno;
    return causa(MotivoEnlace::EmparejamientoRechazado);
}

CausaEnlace BLUETOOTH::conectar()
{
    const DispositivoBluez d = buscarDispositivoBluez(deviceBluetooth, radioBluetooth);
    if (!d.existe())
        return causa(MotivoEnlace::ConexionFallida);
    conexion = std::make_unique<ConexionPerfil>();
    MotivoEnlace m = conexion->conectar(d.ruta, tiempoConexionMs());
    if (m == MotivoEnlace::Ninguno) {
        vigilar(conexion->socket());
        esperar(asentarSegundos);
        if (conectado())
            return MotivoEnlace::Ninguno;
        m = MotivoEnlace::ConexionFallida;
    }
    closeComm();
    return causa(m);
}

CausaEnlace BLUETOOTH::openComm()
{
    if (deviceBluetooth.isNull())
        return MotivoEnlace::SinEnlace;
    if (conectado())
        return MotivoEnlace::Ninguno;
    CausaEnlace m = comprobarRadio();
    if (m == MotivoEnlace::Ninguno)
        m = emparejar();
    if (m == MotivoEnlace::Ninguno)
        m = conectar();
    return m;
}

bool BLUETOOTH::closeComm()
{
    if (!conexion)
        return true;
    // It may be closing inside one of its socket's signals: deleting it is left to the event loop.
    ConexionPerfil *vieja = conexion.release();
    vieja->cerrar();
    vieja->deleteLater();
    return true;
}

CausaEnlace BLUETOOTH::checkBluetoothCommunication(bool cerrarCom)
{
    const CausaEnlace m = openComm();
    if (m == MotivoEnlace::Ninguno) {
        statusComm = true;
        if (cerrarCom)
            closeComm();
    }
    return m;
}

QIODevice &BLUETOOTH::dispositivo()
{
    return *conexion->socket();
}
