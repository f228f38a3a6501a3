#pragma once
#include "protocol/Link.h"

#include <QByteArray>

#include <optional>

class Espera;
class QIODevice;

// The timing of one kind of link.
struct TiemposLectura
{
    int ventanaPurgaMs = 0;     // bytes arriving this long before and after the write are dropped; 0: none after it
    int pasoPrimerByteMs = 0;   // the first-byte wait runs in whole steps of this; 0: exactly as given
    int silencioMs = 0;         // this long without a byte ends the answer
    qint64 maxLectura = 0;      // bytes taken per read; 0: all that has arrived
    int limiteEscrituraMs = 0;  // how long the frame may take to leave
    int bitsPorSegundo = 115200;  // line speed: an answer may last its first-byte wait plus the
                                  // time a full answer (70 000 bytes, 10 bits each) needs
};

// One exchange over an open device: drop what is waiting, write the frame, drop whatever
// comes within the purge window (the echo of the frame), wait for the first byte, then
// gather until the line has been quiet for the silence. An answer that reaches 70 001
// bytes is refused; one that lasts longer than a full answer could is malformed. A whole
// answer frame of another type than the request's is dropped and the wait goes on. Every
// wait is a nested event loop.
class LectorRespuesta
{
public:
    static constexpr int capacidadRespuesta = 70001;

    LectorRespuesta(QIODevice &dispositivo, const TiemposLectura &tiempos);

    // One exchange. With silencioPrevioMs, it first drops whatever arrives until the line has
    // been quiet that long (each byte starts the quiet again), for at most three such periods.
    RespuestaEnlace intercambiar(const QByteArray &datos, int primerByteMs, int silencioPrevioMs = 0);

    // Ends the exchange under way with this reason (the device failed or vanished).
    void interrumpir(MotivoEnlace motivo);

    // The first-byte wait of the exchange (in whole steps) once the frame began to leave;
    // -1 while nothing was written.
    int primerByteUsadoMs() const { return primerByteUsado; }

    // How long an answer may take on this line once the first-byte wait is over.
    int duracionMaximaMs() const;

private:
    void drenar(int silencioMs);
    void purgar(int ventanaMs);
    bool escribir(const QByteArray &datos);
    RespuestaEnlace recoger(std::optional<int> tipoPedido);
    bool esperarDatos(int ms);
    bool sigue();

    QIODevice &dispositivo;
    TiemposLectura tiempos;
    MotivoEnlace interrupcion = MotivoEnlace::Ninguno;
    Espera *esperaActual = nullptr;
    int primerByteUsado = -1;
};
