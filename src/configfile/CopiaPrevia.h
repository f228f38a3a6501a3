#pragma once
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"

#include <QString>

// The backup taken before a configuration or a password is written, and the list of what a
// write changes, shown before it is sent.

// The device's configuration as read before a write: on a start-up page, and as it came.
struct LecturaPrevia
{
    Desenlace desenlace;
    PaginaConfiguracion equipo;
    QString respuesta;
};

// Reads the device's configuration onto a start-up page.
LecturaPrevia leerEquipoAntesDeEscribir(Operacion &op);

// Saves the configuration read (secrets included) as a new backup of that logger and says in
// the trace where it went. When it cannot be saved the trace says why, and the outcome is a
// local failure with that reason (matiz SinCopia): the caller then writes nothing.
Desenlace guardarCopiaDelEquipo(Operacion &op, const PaginaConfiguracion &equipo, QString *ruta = nullptr);

// The line that says where a backup went.
QString lineaCopiaGuardada(const QString &ruta);

// Puts in the trace what writing the page nueva changes on the device read as equipo.
void trazarCambios(Operacion &op, const PaginaConfiguracion &equipo, const PaginaConfiguracion &nueva);

// "Establecer Configuración": a page the check refuses is refused as ever, before anything is
// read. Otherwise the device's configuration is read, what the write changes goes to the
// trace, the backup is saved, and the page is written (establecerConfiguracion). When the
// reading or the backup fails nothing is written, and the outcome says why (matiz SinCopia).
ResultadoEstablecer establecerConCopia(Operacion &op, PaginaConfiguracion &pagina);
