#pragma once
#include "protocol/Desenlace.h"

#include <QString>

// The operations whose outcome closes on the status line.
enum class Accion {
    LeerConfiguracion,
    EstablecerConfiguracion,  // also the new password, which is written the same way
    SalirConfiguracion,
    Login,
    LeerEstado,
    AjustarHora,
    Alimentacion,             // the sensor power buttons
    TestLocal,
    TestEnvio,
    ListaFicheros,
    ImportarFicheros,
    BorrarFicheros,
    InicializarSensor,
    FicheroConfiguracion,     // importing or exporting a configuration file
    Consola,                  // the command console and the service words
    Intercambio,              // one request and its answer, as znt-cli exchange sends it
};

// The closing status line of an operation's outcome, in the chosen language and in the
// operation's own wording; empty for Cancelado, which shows none. ficheros: how many files a
// file list read found.
QString lineaEstado(Accion accion, const Desenlace &desenlace, int ficheros = 0);

// Shows on the status line how a step inside a longer operation ended (the file list a test
// reads, the write an initialisation makes), in that step's own words; the operation's own
// end is worded by its caller.
struct Operacion;
void mostrarPaso(Operacion &op, Accion accion, const Desenlace &desenlace, int ficheros = 0);

// The line of a busy or login-needed answer that a step shows for two seconds before the
// operation goes on or ends.
QString lineaPasoFallido(Desenlace::Tipo tipo);

// --- Messages of the link ---

// The message box a link reason calls for, in the chosen language; empty when the reason has
// none of its own (the operation's status line then tells of the failure). The serial port's
// messages name no port, except the one for a port this user may not open (its node and its
// group); the Bluetooth messages that concern one device name it.
QString mensajeEnlace(const CausaEnlace &motivo);
// No Bluetooth adapter: the short form (the device list's status label) and the message box.
QString mensajeSinBluetooth();
QString mensajeSinBluetoothDetalle();
// "Select" pressed in the Bluetooth device list with no line selected.
QString mensajeSinSeleccionBluetooth();
// Shown when the read time-outs could not be set; the exchange goes on.
QString mensajeAvisoTimeouts();
// The status line while an exchange waits for the line to fall quiet before writing.
QString lineaEsperaSilencio();
// The trace line once it is known whether the device answers with the request's frame type.
QString lineaEcoTipo(bool eco);

// What happened to a link in words that name where it went ("no answer from /dev/ttyS0
// within 2000 ms"); empty for a link that answered or was interrupted.
QString explicacionEnlace(const CausaEnlace &motivo, const QString &destino, int esperaMs);

// What was wrong with an answer that came back damaged, in the chosen language.
QString explicacionDefecto(DefectoTrama defecto, int esperaMs);
