#pragma once
#include "protocol/Link.h"
#include "protocol/Trama.h"

#include <QString>

#include <initializer_list>

// How an operation ended, from the exchange that builds it up to the window and znt-cli,
// which alone turn it into words, exit statuses and JSON. Tests as true only for a success,
// so a caller that only asks "did it work?" still can.
struct Desenlace
{
    enum Tipo {
        Correcto,
        Rechazado,       // the device refused (or its answer said the operation failed)
        Ocupado,         // the device answered busy
        LoginNecesario,  // the device wants a login, or refused the password
        Cancelado,       // the user answered No, or unsaved edits stopped it
        FalloEnlace,     // the link failed: no such port, no permission, nothing came back in time
        Malformada,      // bytes came back, but no whole answer frame of this request
        Interrumpido,    // the program was asked to stop (base/Interrupcion.h)
        FalloLocal,      // a file on this computer could not be read or written
    };

    // What an operation's own wording adds to its outcome.
    enum Matiz {
        SinMatiz,
        SensorSinLectura,       // the status was read but the sensor gave no reading
        FicheroSinLectura,      // a local test made its file, but the sensor gave no reading
        FicherosPendientes,     // a sending test left the file in the device
        Parcial,                // a sending test's report shows a channel that failed
        SinFicheroQueEnviar,    // a sending test found no file in the device
        VariosFicherosQueEnviar,  // a sending test found more than one file in the device
        SecretosNoLeidos,       // the device's values of masked secrets could not be read
        SecretosAusentes,       // the device's configuration holds none of some masked secrets
        SensorQuizaAlimentado,  // the link failed once the sensor was powered, and no power-down was confirmed
        SinBorrar,              // an import stored every file, but these stay on the device (detalle)
        SinCopia,               // no backup of the device's configuration could be made, so nothing was written
    };

    Tipo tipo = Rechazado;
    Matiz matiz = SinMatiz;
    CausaEnlace enlace;                             // FalloEnlace: why the link gave up
    DefectoTrama defecto = DefectoTrama::Ninguno;   // Malformada: what was wrong with the answer
    int esperaMs = 0;       // the first-byte wait of the exchange that failed, in ms
    QString detalle;        // FalloLocal: the system's reason; a refused file: why; Secretos*: the keys concerned;
                            // SinBorrar: the files, comma-separated

    Desenlace(Tipo t = Rechazado) : tipo(t) {}
    static Desenlace deEnlace(const CausaEnlace &causa, int esperaMs);
    static Desenlace deDefecto(DefectoTrama defecto, int esperaMs);
    static Desenlace local(const QString &razon);
    Desenlace con(Matiz m, const QString &detalle_ = QString()) const;

    // The request may have reached the device though no whole answer said so: the link failed
    // once the frame was going out, the answer came damaged, or the program was stopped meanwhile.
    // A link that could not be opened sent nothing.
    bool sinConfirmar() const;
    // The link or the line failed: FalloEnlace or Malformada.
    bool falloDeLinea() const { return tipo == FalloEnlace || tipo == Malformada; }

    explicit operator bool() const { return tipo == Correcto; }
    // Compares the kind alone (both ways: without its own !=, "d != Tipo" would compare
    // every member against a Desenlace made from the kind).
    bool operator==(Tipo t) const { return tipo == t; }
    bool operator!=(Tipo t) const { return tipo != t; }
    bool operator==(const Desenlace &) const = default;
};

// The outcome of a step that failed among others: an interruption first; then the first busy,
// login-needed, link, malformed or local failure among the steps; otherwise a refusal.
Desenlace primerFallo(std::initializer_list<Desenlace> pasos);
