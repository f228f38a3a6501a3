#include "link/Bluetooth.h"
#include "base/Ajustes.h"
#include "base/Espera.h"
#include "link/AgentePin.h"

#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>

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
    t.silencioMs = 300;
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
    return socket && socket->state() == QBluetoothSocket::SocketState::ConnectedState;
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
    socket = std::make_unique<QBluetoothSocket>(QBluetoothServiceInfo::RfcommProtocol);
    Espera espera;
    espera.terminarCon(socket.get(), &QBluetoothSocket::connected);
    espera.terminarCon(socket.get(), &QBluetoothSocket::errorOccurred);
    espera.terminarCon(socket.get(), &QBluetoothSocket::disconnected);
    socket->connectToService(deviceBluetooth, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    const auto estado = socket->state();
    const bool enCurso = estado == QBluetoothSocket::SocketState::ConnectingState
                         || estado == QBluetoothSocket::SocketState::ServiceLookupState;
    const bool aTiempo = !enCurso || espera.esperar(conexionMs);
    if (conectado()) {
        vigilar(socket.get());
        esperar(asentarSegundos);
        if (conectado())
            return MotivoEnlace::Ninguno;
    }
    closeComm();
    return causa(aTiempo ? MotivoEnlace::ConexionFallida : MotivoEnlace::ConexionAgotada);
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
    if (!socket)
        return true;
    // Deleting the socket inside one of its own signals is left to the event loop.
    QBluetoothSocket *viejo = socket.release();
    QObject::disconnect(viejo, nullptr, nullptr, nullptr);
    viejo->abort();
    viejo->deleteLater();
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
    return *socket;
}
