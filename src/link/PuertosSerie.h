#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One serial port as the system reports it.
struct PuertoSerie
{
    QString nombre;       // e.g. ttyUSB0
    QString ruta;         // e.g. /dev/ttyUSB0
    QString descripcion;  // empty when the system does not know
    std::optional<quint16> fabricante;  // USB vendor id
    std::optional<quint16> producto;    // USB product id
};

// Where the list of ports comes from; read again whenever the list is shown.
using FuentePuertos = std::function<QList<PuertoSerie>()>;

// The serial ports the system reports now.
QList<PuertoSerie> puertosDelSistema();

// The ports offered to the user: those reported, then each extra device path not already
// among them (by path or by name).
QList<PuertoSerie> puertosOfrecidos(const QList<PuertoSerie> &reportados, const QStringList &extra);

// One line of the port list: the device path, then the description and vendor:product
// (four hex digits each) where known, two spaces apart.
QString lineaPuerto(const PuertoSerie &puerto);
