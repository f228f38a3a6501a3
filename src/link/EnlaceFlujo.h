#pragma once
#include "link/LectorRespuesta.h"
#include "protocol/Link.h"

class QIODevice;

// What every link over a byte stream shares (serial port, Bluetooth socket): one exchange at
// a time; a failure of the device, or an interruption, ends the exchange under way; and after
// an exchange that gave no complete answer (time-out, malformed, interrupted) the next one
// first drops whatever arrives until the line has been quiet for that exchange's first-byte
// wait, so a late answer is never taken for the next request's. A link built on it only
// opens, closes and names its platform's failures.
class EnlaceFlujo : public Link
{
public:
    RespuestaEnlace sendData(const QByteArray &datos) final;

    int timeout() const override { return timeoutMs; }
    void setTimeout(int milisegundos) override { timeoutMs = milisegundos; }

    // Ends the exchange under way, if any, with this reason.
    void interrumpir(MotivoEnlace motivo);

    // How long the next exchange waits for the line to fall quiet before writing; 0: none.
    int silencioPendienteMs() const { return drenajeMs; }

protected:
    // The device of the exchange, once openComm has succeeded.
    virtual QIODevice &dispositivo() = 0;
    // The link's timing for this frame.
    virtual TiemposLectura tiempos(const QByteArray &datos) const = 0;
    // Runs after every exchange that opened the link, whatever its end (the serial link
    // closes the port here; a link kept open does nothing).
    virtual void trasIntercambio() {}

private:
    LectorRespuesta *lector = nullptr;
    bool enUso = false;
    int timeoutMs = 1000;
    int drenajeMs = 0;
};
