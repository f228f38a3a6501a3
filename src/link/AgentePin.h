#pragma once
#include <QBluetoothAddress>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

// BlueZ asks a registered agent for the PIN while a device pairs. This one answers for the
// one device this program is pairing, with the PIN from the settings, and refuses everything
// else. It is registered with BlueZ's agent manager for as long as the object lives.
class AgentePin : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Agent1")
public:
    static inline const QString ruta = QStringLiteral("/es/znt/configurator/agente");
    static inline const QString capacidad = QStringLiteral("KeyboardDisplay");

    AgentePin(const QBluetoothAddress &dispositivo, const QString &pin,
              const QDBusConnection &bus = QDBusConnection::systemBus());
    ~AgentePin() override;

    // Whether BlueZ took the agent.
    bool registrado() const { return enBluez; }

public slots:
    QString RequestPinCode(const QDBusObjectPath &device);
    quint32 RequestPasskey(const QDBusObjectPath &device);
    void RequestConfirmation(const QDBusObjectPath &device, quint32 passkey);
    void RequestAuthorization(const QDBusObjectPath &device);
    void AuthorizeService(const QDBusObjectPath &device, const QString &uuid);
    void DisplayPinCode(const QDBusObjectPath &device, const QString &pincode);
    void DisplayPasskey(const QDBusObjectPath &device, quint32 passkey, quint16 entered);
    void Release();
    void Cancel();

private:
    // True for the device being paired; otherwise the call is refused.
    bool esElDispositivo(const QDBusObjectPath &device);
    void rechazar();

    QDBusConnection bus;
    QString sufijo;  // "/dev_AA_BB_CC_DD_EE_FF" of the device being paired
    QString pin;
    bool exportado = false;
    bool enBluez = false;
};
