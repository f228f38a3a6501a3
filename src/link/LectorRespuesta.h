#pragma once
#include "protocol/Link.h"

#include <QByteArray>

class Espera;
class QIODevice;

// The timing of one kind of link.
struct TiemposLectura
{
    int ventanaPurgaMs = 0;     // bytes arriving this long before the write are dropped too
    int pasoPrimerByteMs = 0;   // the first-byte wait runs in whole steps of this; 0: exactly as given
    int silencioMs = 0;         // this long without a byte ends the answer
    qint64 maxLectura = 0;      // bytes taken per read; 0: all that has arrived
    int limiteEscrituraMs = 0;  // how long the frame may take to leave
    int bitsPorSegundo = 115200;  // line speed: an answer may last its first-byte wait plus the
                                  // time a full answer (70 000 bytes, 10 bits each) needs
};

// One exchange over an open device: drop what is waiting (and what comes within the purge
// window), write the frame, wait for the first byte, then gather until the line has been
// quiet for the silence. Whenever they are read, an exact copy of the frame just written (the
// line's echo) and any bytes before an answer frame's start bytes are dropped, and nothing
// else (bytes with no start bytes after them stay, a malformed answer); so an answer that
// comes at once, or is read late, is kept whole. An answer that
// reaches 70 001 bytes is refused; one that lasts longer than a full answer could is
// malformed. Held to its type, a whole answer frame of another type than the request's is
// dropped and the wait goes on. Every wait is a nested event loop.
class LectorRespuesta
{
public:
    static constexpr int capacidadRespuesta = 70001;
    // The longest wait for a quiet line before a write, whatever was owed.
    static constexpr int maxSilencioPrevioMs = 15000;
    // That bound under the wait scale (base/Espera.h), as every wait for the device.
    static int maxSilencioPrevio();

    LectorRespuesta(QIODevice &dispositivo, const TiemposLectura &tiempos);

    // One exchange. With silencioPrevioMs, it first drops whatever arrives until the line has
    // been quiet that long (each byte starts the quiet again), for at most three such periods
    // and never longer than maxSilencioPrevioMs in all. soloSuTipo: answers are held to the
    // request's frame type.
    RespuestaEnlace intercambiar(const QByteArray &datos, int primerByteMs, int silencioPrevioMs = 0,
                                 bool soloSuTipo = false);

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
    RespuestaEnlace recoger(const QByteArray &peticion, bool soloSuTipo);
    bool esperarDatos(int ms);
    bool sigue();

    QIODevice &dispositivo;
    TiemposLectura tiempos;
    MotivoEnlace interrupcion = MotivoEnlace::Ninguno;
    Espera *esperaActual = nullptr;
    int primerByteUsado = -1;
};

// While cortar holds (the window is being closed during an operation), every wait for a quiet
// line, under way or to come, ends at once and its exchange ends as interrupted, nothing
// written. A clean-up step (base/Interrupcion.h) still waits, so that the sensor's power-down
// reaches the device.
void cortarEsperasSilencio(bool cortar);
