#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Why a link gave no usable answer.
enum class MotivoEnlace {
    Ninguno,                 // the answer came back
    SinEnlace,               // no link chosen (Bluetooth before a device is picked)
    PuertoInexistente,       // the port does not exist
    PuertoOcupado,           // another program holds the port
    ErrorApertura,           // the port could not be opened for any other reason
    ParametrosLinea,         // the line settings were refused
    FalloEscritura,          // the frame could not be written
    SinRespuesta,            // nothing came back in time
    RespuestaDemasiadoLarga, // the answer would not fit in 70 000 bytes, or never ended
    Desconectado,            // the port vanished or failed while reading
    EnUso,                   // an exchange is already running on this link
    SinPermiso,              // this user may not open the device node
    RespuestaAjena,          // only answer frames of another request's type came in time
    SinAdaptador,            // no Bluetooth adapter on this computer (or no BlueZ)
    AdaptadorApagado,        // the Bluetooth adapter is switched off
    EmparejamientoRechazado, // the device refused the pairing, or the PIN was wrong
    ConexionFallida,         // the Bluetooth connection could not be made (no reason known)
    Inalcanzable,            // the device did not answer the connection: off or out of range
    ConexionRechazada,       // the device turned the connection down (e.g. a pairing it no longer holds)
    ConexionAgotada,         // the Bluetooth connection was not made in time
    EnlacePerdido,           // the Bluetooth connection dropped during the exchange
    Interrumpido,            // the program was asked to stop (base/Interrupcion.h)
};

// A link's reason with what its message names: for SinPermiso, the device node and the
// group that owns it; for the Bluetooth reasons, the device's address.
struct CausaEnlace
{
    CausaEnlace(MotivoEnlace m = MotivoEnlace::Ninguno) : motivo(m) {}
    CausaEnlace(MotivoEnlace m, const QString &disp, const QString &grp) : motivo(m), dispositivo(disp), grupo(grp) {}

    bool operator==(MotivoEnlace m) const { return motivo == m; }
    bool operator==(const CausaEnlace &) const = default;

    MotivoEnlace motivo = MotivoEnlace::Ninguno;
    QString dispositivo;
    QString grupo;
};

// What one exchange over a link gave: the bytes and, when there are none, why.
struct RespuestaEnlace
{
    QByteArray bytes;
    CausaEnlace motivo = MotivoEnlace::Ninguno;
    // The read time-outs could not be set; the exchange went on with the port's own.
    bool avisoTimeouts = false;
    // Set when this exchange showed something new about the logger: whether it answers with
    // the request's frame type (true) or not.
    std::optional<bool> ecoTipo = std::nullopt;
};

// One way to move the bytes of an exchange to the device and back (serial or Bluetooth).
// A link never talks to the user: whoever opened it turns the reason into a message.
class Link
{
public:
    virtual ~Link() = default;
    virtual CausaEnlace openComm() = 0;
    virtual bool closeComm() = 0;
    // Opens and closes again: is the link usable now?
    virtual CausaEnlace checkComm()
    {
        const CausaEnlace m = openComm();
        closeComm();
        return m;
    }
    // Writes a whole frame and returns whatever came back, with the reason when nothing did.
    virtual RespuestaEnlace sendData(const QByteArray &datos) = 0;
    // First-byte wait in milliseconds.
    virtual int timeout() const = 0;
    virtual void setTimeout(int milisegundos) = 0;
    // How long the next exchange first waits for the line to fall quiet (after one that got no
    // answer); 0: it writes at once.
    virtual int silencioPendienteMs() const { return 0; }
};

// Chooses the link at the moment of each exchange.
class SelectorEnlace
{
public:
    virtual ~SelectorEnlace() = default;
    virtual Link *enlaceActual() = 0;
};
