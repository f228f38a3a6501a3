#pragma once
#include "link/LectorRespuesta.h"
#include "link/RegistroSilencio.h"
#include "protocol/Link.h"

class QIODevice;

// What every link over a byte stream shares (serial port, Bluetooth socket): one exchange at
// a time; a failure of the device, or an interruption, ends the exchange under way; and after
// an exchange that gave no complete answer (time-out, malformed, interrupted) the next one
// first drops whatever arrives until the line has been quiet for that exchange's first-byte
// wait, so a late answer is never taken for the next request's (also by the next run of the
// program, through RegistroSilencio).
//
// Answers are held to the request's frame type only on a line whose logger was seen to echo
// it: a login or file request answered in time with its own type, on a line that owed no
// quiet (no exchange had failed before it). A logger seen to answer such a request with
// another type is not held to it; the quiet wait alone keeps late answers out. A login on
// such a line is never held to its type, so a logger that stopped echoing (another one on
// the same adapter) can still log in, and is learnt again. What was learnt is noted with the
// line.
//
// A link built on it only opens, closes, names its platform's failures and the line it
// talks over.
class EnlaceFlujo : public Link
{
public:
    RespuestaEnlace sendData(const QByteArray &datos) final;

    int timeout() const override { return timeoutMs; }
    void setTimeout(int milisegundos) override { timeoutMs = milisegundos; }

    // Ends the exchange under way, if any, with this reason.
    void interrumpir(MotivoEnlace motivo);

    // How long the next exchange waits for the line to fall quiet before writing; 0: none.
    int silencioPendienteMs() const override;

protected:
    // The device of the exchange, once openComm has succeeded.
    virtual QIODevice &dispositivo() = 0;
    // The link's timing for this frame.
    virtual TiemposLectura tiempos(const QByteArray &datos) const = 0;
    // What identifies the line across runs of the program; empty: nothing is remembered
    // beyond this object.
    virtual QString identificadorLinea() const { return {}; }
    // Runs after every exchange that opened the link, whatever its end (the serial link
    // closes the port here; a link kept open does nothing).
    virtual void trasIntercambio() {}

private:
    // The quiet owed before the next write: this object's own, or a note left by another run.
    int silencioDebidoMs(const QString &linea) const;

    LectorRespuesta *lector = nullptr;
    bool enUso = false;
    int timeoutMs = 1000;
    int drenajeMs = 0;
    // What this object learnt of the logger's frame type, for a line that keeps no notes.
    RegistroSilencio::EcoTipo ecoPropio = RegistroSilencio::EcoTipo::Desconocido;
};
