#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>
#include <QStringList>

struct PaginaConfiguracion;

// The value labels of the status page. The window copies them to its labels.
struct PaginaEstado
{
    QString LCobertura;
    QString LRegistro;
    QString LSim;
    QString LBateria;
    QString LNivelSensor;
    QString LFechaHora;
    QString LFechaHoraUTC;
    QString LNumTransmisiones;

    // Empties every label (after a login).
    void limpiar();

    bool operator==(const PaginaEstado &) const = default;
};

// How a status list read.
enum class LecturaEstado {
    Correcta,
    ErrorSensor,  // the distance was "-1000.00": the sensor gave no reading
    Fallida,      // not 11 fields (no label changed), or a stamp that cannot be read
};

// Fills the labels from the fields of a status answer. The battery shows 2 decimals for the
// pressure sensor (tipoSensor 0), 1 for the others.
LecturaEstado rellenarEstado(const QStringList &campos, int tipoSensor, PaginaEstado &estado);

// The "Leer Estado" button: powers the sensor for the page's power-up time, reads the
// status and powers the sensor down. A success when the final message is the success one;
// a failure keeps a busy or login-needed answer to the power commands. campos, when given,
// receives the fields of the status answer as the device sent them.
Desenlace leerEstadoDispositivo(Operacion &op, const PaginaConfiguracion &pagina, PaginaEstado &estado,
                                QStringList *campos = nullptr);

// A caption of the status page with its value label and help line.
struct RotuloEstado
{
    QString caption;  // name of the caption label
    QString texto;
    QString valor;    // name of the value label
    QString ayuda;
};
// The captions in the chosen language. The distance row (LDistanciaX) follows the sensor type
// and is kept with the configuration page.
QList<RotuloEstado> rotulosEstado();
