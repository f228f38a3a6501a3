#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

struct ListaFicheros;
struct PaginaConfiguracion;

// The "Realizar Test Local" button: the device takes a reading now and stores it in a data
// file; the list is read again afterwards. A success when the final message is the success one;
// a failure keeps a busy or login-needed answer to the test command or the list.
Desenlace BTestLocal_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista);

// How a sending test ended.
enum class FinTestEnvio {
    SinEmpezar,      // unsaved changes, the list could not be read, or not exactly one file
    Enviado,
    EnviadoParcial,  // sent, but the combined report shows a channel that failed
    EnviadoConError, // the file went, but the report says the server communication failed
    Pendiente,       // refused, or the file still there after the last check
};

// How a sending test ended, and its outcome: a success only when Enviado; a failure keeps a
// busy or login-needed answer to a list reading.
struct ResultadoTestEnvio
{
    FinTestEnvio fin = FinTestEnvio::SinEmpezar;
    Desenlace desenlace;
};

// The "Realizar Test Envío" button: the device sends its single data file now; the list is
// watched until the file goes, then the sending report of the page's send mode is read.
ResultadoTestEnvio BTestEnvio_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista);
