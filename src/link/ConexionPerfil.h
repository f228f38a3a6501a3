#pragma once
#include "protocol/Link.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QLocalSocket;

// A serial-port connection made by BlueZ. While connecting, this object is BlueZ's client of
// the serial-port profile: registered with the profile manager, it asks the device for the
// profile, and BlueZ hands the connected socket over to NewConnection. BlueZ's own error,
// when the connection fails, says why (see MotivoBluez.h).
class ConexionPerfil : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Profile1")
public:
    static inline const QString uuidSerie = QStringLiteral("00001101-0000-1000-8000-00805f9b34fb");

    explicit ConexionPerfil(const QDBusConnection &bus = QDBusConnection::systemBus());
    ~ConexionPerfil() override;

    // Connects to the device at that BlueZ path, waiting up to ms milliseconds in a nested
    // event loop. Ninguno once the socket is there.
    MotivoEnlace conectar(const QString &rutaDispositivo, int ms);
    // The connected socket; null before conectar succeeded and after cerrar.
    QLocalSocket *socket() const { return flujo; }
    // Closes the socket and leaves BlueZ's profile manager without waiting for it; a dropped
    // connection is not reported any more.
    void cerrar();

    // This object's path on the bus.
    QString ruta() const { return rutaPerfil; }

public slots:
    void NewConnection(const QDBusObjectPath &device, const QDBusUnixFileDescriptor &fd, const QVariantMap &properties);
    void RequestDisconnection(const QDBusObjectPath &device);
    void Release();

signals:
    void recibida();

private:
    bool registrar();
    void rechazar(const QString &porque);

    QDBusConnection bus;
    QString rutaPerfil;
    QString rutaDispositivo;
    QLocalSocket *flujo = nullptr;
    bool exportado = false;
    bool registrado = false;
};
