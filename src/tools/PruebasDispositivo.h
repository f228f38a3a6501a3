#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

struct ListaFicheros;
struct PaginaConfiguracion;

// The "Realizar Test Local" button: the device takes a reading now and stores it in a data
// file; the list is read again afterwards. A success when the final message is the success one;
// a failure keeps a busy or login-needed answer to the test command or the list.
Desenlace BTestLocal_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista);

// The "Realizar Test Envío" button: the device sends its single data file now; the list is
// watched until the file goes, then the sending report of the page's send mode is read.
// Cancelado for unsaved changes; SinFicheroQueEnviar / VariosFicherosQueEnviar when the device
// does not hold exactly one file; Correcto once the file went and the report, if any, shows no
// failed channel; otherwise a failure that keeps a list reading's busy or login-needed answer,
// with FicherosPendientes when the file stayed and Parcial when a channel failed.
Desenlace BTestEnvio_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista);
