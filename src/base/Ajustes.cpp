#include "base/Ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {
const char clavePin[] = "bluetooth/pin";
const char pinDeFabrica[] = "5831";

// Writes the settings out and keeps the file the owner's alone (it holds the PIN).
bool guardar(QSettings &ajustes)
{
    ajustes.sync();
    return ajustes.status() == QSettings::NoError
           && QFile::setPermissions(ajustes.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The settings file, in a folder only the owner may enter (made so when missing).
std::unique_ptr<QSettings> abrir()
{
    const QString ruta = Ajustes::rutaFichero();
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QFileInfo::exists(carpeta) && QDir().mkpath(carpeta))
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return std::make_unique<QSettings>(ruta, QSettings::IniFormat);
}
} // namespace

QString Ajustes::rutaFichero()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/znt-configurator/ajustes.conf");
}

QString Ajustes::pinBluetooth()
{
    const auto ajustes = abrir();
    const QString pin = ajustes->value(QLatin1String(clavePin)).toString().trimmed();
    if (!pin.isEmpty())
        return pin;
    ajustes->setValue(QLatin1String(clavePin), QLatin1String(pinDeFabrica));
    guardar(*ajustes);
    return QLatin1String(pinDeFabrica);
}

bool Ajustes::setPinBluetooth(const QString &pin)
{
    const std::optional<QString> valido = pinValido(pin);
    if (!valido)
        return false;
    const auto ajustes = abrir();
    ajustes->setValue(QLatin1String(clavePin), *valido);
    return guardar(*ajustes);
}

std::optional<QString> Ajustes::pinValido(const QString &texto)
{
    const QString pin = texto.trimmed();
    if (pin.isEmpty() || pin.toUtf8().size() > maxBytesPin)
        return std::nullopt;
    return pin;
}
