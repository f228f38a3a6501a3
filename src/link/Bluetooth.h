#pragma once
#include "link/EnlaceFlujo.h"

#include <QBluetoothAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ConexionPerfil;

// What a Bluetooth serial-port connection adds to the shared exchange: its timing (the first
// data awaited in steps of 100 ms, reads of up to 4 096 bytes, the answer over after 300 ms
// without new data), and a connection that drops ends the exchange under way as a lost link.
// The connection stays open between exchanges.
class FlujoBluetooth : public EnlaceFlujo
{
public:
    static TiemposLectura tiemposBluetooth();

protected:
    TiemposLectura tiempos(const QByteArray &) const override { return tiemposBluetooth(); }

    // Watches a connected stream (the socket BlueZ handed over, or a stand-in with the same signals).
    template <typename Flujo>
    void vigilar(Flujo *flujo)
    {
        QObject::connect(flujo, &Flujo::disconnected, flujo, [this] { interrumpir(MotivoEnlace::EnlacePerdido); });
        QObject::connect(flujo, &Flujo::errorOccurred, flujo, [this] { interrumpir(MotivoEnlace::EnlacePerdido); });
    }
};

// The Bluetooth link: a serial-port (RFCOMM) connection to the chosen device, paired first
// when it is not, made through BlueZ's profile manager (ConexionPerfil) so that BlueZ's own
// error tells a device out of reach from one that refuses.
class BLUETOOTH : public FlujoBluetooth
{
public:
    BLUETOOTH();
    ~BLUETOOTH() override;

    // The device to talk to; forgets whether the previous one worked (statusComm false).
    void setDeviceBluetooth(const QBluetoothAddress &direccion, const QString &nombre = QString());
    // The adapter to use; without one, the computer's first.
    void setRadioBluetooth(const QBluetoothAddress &radio) { radioBluetooth = radio; }
    // Where the pairing PIN comes from, asked each time a device pairs.
    void setFuentePin(std::function<QString()> fuente) { fuentePin = std::move(fuente); }

    bool hayDispositivo() const { return !deviceBluetooth.isNull(); }
    QBluetoothAddress direccion() const { return deviceBluetooth; }

    // Pairs when needed and connects; closes again when cerrarCom. Success makes statusComm
    // true; a failure leaves it as it was.
    CausaEnlace checkBluetoothCommunication(bool cerrarCom);
    bool statusComm = false;

    // Name, three blanks, address ("" without a device); the name alone.
    QString getNameAndMacRemote() const;
    QString getNameRemote() const { return nombreDispositivo; }

    // Connects when not connected (pairing first when needed), then lets the line settle.
    CausaEnlace openComm() override;
    bool closeComm() override;
    // The login's check: the same as choosing the device.
    CausaEnlace checkComm() override { return checkBluetoothCommunication(false); }

    bool conectado() const;

    // 20 s for the connection to be made, 0.25 s for it to settle (both scaled as every wait).
    static constexpr int conexionMs = 20000;
    static constexpr double asentarSegundos = 0.25;
    static int tiempoConexionMs();

protected:
    QIODevice &dispositivo() override;

private:
    CausaEnlace comprobarRadio();
    CausaEnlace emparejar();
    CausaEnlace conectar();
    CausaEnlace causa(MotivoEnlace motivo) const;

    QBluetoothAddress deviceBluetooth;
    QBluetoothAddress radioBluetooth;
    QString nombreDispositivo;
    std::function<QString()> fuentePin;
    std::unique_ptr<ConexionPerfil> conexion;
};
