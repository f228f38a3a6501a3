#pragma once
#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// BlueZ stood in by python3-dbusmock on a private bus: its bluez5 template with the profile
// connection of bluez_znt.py, which joins a device to a simulated logger's pty. The bus is
// made the system bus of this process (and of the programs it starts with entorno()), so it
// must start before anything here has used the system bus.
class BluezSimulado
{
public:
    ~BluezSimulado();

    // The private bus; true when it runs.
    bool iniciarBus();
    // BlueZ on it (again, with no adapter); true once it answers.
    bool iniciarBluez();
    void pararBluez();

    static QDBusConnection bus() { return QDBusConnection::systemBus(); }
    QProcessEnvironment entorno() const;

    // Through the stand-in's own interface; each returns the new object's path.
    QString anadirAdaptador(const QString &nombre = QStringLiteral("hci0"));
    QString anadirDispositivo(const QString &direccion, const QString &nombre,
                              const QString &adaptador = QStringLiteral("hci0"));
    // A device BlueZ only remembers (no signal strength: not heard in this search).
    QString anadirDispositivoRecordado(const QString &direccion, const QString &nombre,
                                       const QString &adaptador = QStringLiteral("hci0"));
    // What the device's ConnectProfile does (the modes of bluez_znt.py: "normal", "host-down",
    // "refused", "no-new-connection", "no-reply", "drop"), relaying to the logger at pty.
    bool fijarConexion(const QString &ruta, const QString &modo, const QString &pty = QString());
    bool fijarPropiedad(const QString &ruta, const QString &interfaz, const QString &nombre, const QVariant &valor);
    QVariant propiedad(const QString &ruta, const QString &interfaz, const QString &nombre);
    // Replaces a method of an object with Python code run by the stand-in.
    bool cambiarMetodo(const QString &ruta, const QString &interfaz, const QString &metodo,
                       const QString &entrada, const QString &salida, const QString &codigo);
    // The arguments of each call of a method so far.
    QList<QVariantList> llamadas(const QString &ruta, const QString &metodo);

    static QString rutaDispositivo(const QString &direccion, const QString &adaptador = QStringLiteral("hci0"));

private:
    QTemporaryDir carpeta;
    QProcess daemon;
    QProcess bluez;
    QString direccionBus;
};
