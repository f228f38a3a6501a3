#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Intercambio.h"

#include <QString>

// Every closing status-line text of the operations. Some operations word the same outcome
// their own way, so each wording is a value of its own.
enum class Mensaje {
    Correcto,            // "Operación ejecutada CORRECTAMENTE"
    CorrectoConPunto,    // the same with a full stop
    CorrectoHora,        // with a full stop; "operation ..." in English
    CorrectoParcial,     // "... CORRECTAMENTE de forma PARCIAL"
    Error,               // "Operación ejecutada con ERROR"
    ErrorConPunto,       // the same with a full stop
    ErrorImportacion,    // no full stop in Spanish, one in English
    ErrorSensor,         // the status was read but the sensor gave no reading
    ErrorFicheroSinLectura,  // a local test file was made, but the sensor gave no reading
    FicherosPendientes,  // a sending test left the file in the device
    Ocupado,             // "... El dispositivo está ocupado." / "Device is BUSY."
    OcupadoMinuscula,    // "... ocupado." / "Device is busy."
    OcupadoMayuscula,    // "... Ocupado." / "Device is busy."
    OcupadoBreve,        // no full stop in Spanish; "operation ..." in English
    LoginNecesario,      // "... Necesita realizar un LOGIN en el dispositivo." / "Login needed."
    LoginRequerido,      // "... un Login ..." / "Login required."
    LoginBreve,          // as LoginNecesario; "operation ..." in English
    PasswordIncorrecto,  // "... El PASSWORD de acceso NO es correcto."
    ErrorSensorInicializacion,  // as ErrorSensor; "(Sensor can't be read)" in English
    Interrumpida,        // znt-cli stopped by Ctrl+C or SIGTERM
};

// The text of a message in the chosen language.
QString textoMensaje(Mensaje mensaje);

// How one operation words each of its outcomes.
struct Redaccion
{
    Mensaje correcto = Mensaje::Correcto;
    Mensaje error = Mensaje::Error;
    Mensaje ocupado = Mensaje::Ocupado;
    Mensaje login = Mensaje::LoginNecesario;
};

// The closing status line of an outcome in an operation's wording; empty for Cancelado,
// which shows none. A failed link closes with the error wording, as any failure does; so
// does an interruption (znt-cli closes it with Interrumpida).
QString mensajeDesenlace(Desenlace desenlace, const Redaccion &redaccion);

// A file list read: "Operación ejecutada CORRECTAMENTE (n ficheros almacenados en memoria)".
QString mensajeFicherosLeidos(int numero);

// The standard message for an exchange; an accepted answer counts as success.
QString mensajeResultado(Resultado resultado);

// --- Messages of the link ---

// The message box a link reason calls for; empty when the reason has none of its own (the
// operation's status line then tells of the failure). The serial port's own messages exist
// in Spanish only; the one for a port this user may not open names the device and its group
// in the chosen language. The Bluetooth messages follow the language and name the device.
QString mensajeEnlace(const CausaEnlace &motivo);
// No Bluetooth adapter: the short form (the device list's status label) and the message box.
QString mensajeSinBluetooth();
QString mensajeSinBluetoothDetalle();
// "Select" pressed in the Bluetooth device list with no line selected.
QString mensajeSinSeleccionBluetooth();
// Shown when the read time-outs could not be set; the exchange goes on.
QString mensajeAvisoTimeouts();

// What happened to a link in words that name where it went ("no answer from /dev/ttyS0
// within 2000 ms"); empty for a link that answered or was interrupted.
QString explicacionEnlace(const CausaEnlace &motivo, const QString &destino, int esperaMs);

// An outcome in a few stable English words ("the device is busy"); empty for a success.
QString motivoDesenlace(Desenlace desenlace);
// An outcome as a stable English key: "ok", "busy", "login-needed", "error".
QString claveDesenlace(Desenlace desenlace);
