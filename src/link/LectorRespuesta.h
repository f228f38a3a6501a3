#pragma once
#include "protocol/Link.h"

#include <QByteArray>

class Espera;
class QIODevice;

// The timing of one kind of link.
struct TiemposLectura
{
    int ventanaPurgaMs = 0;     // bytes arriving this long before and after the write are dropped; 0: none
    int pasoPrimerByteMs = 0;   // the first-byte wait runs in whole steps of this; 0: exactly as given
    int silencioMs = 0;         // this long without a byte ends the answer
    qint64 maxLectura = 0;      // bytes taken per read; 0: all that has arrived
    int limiteEscrituraMs = 0;  // how long the frame may take to leave
};

// One exchange over an open device: drop what is waiting, write the frame, drop whatever
// comes within the purge window (the echo of the frame), wait for the first byte, then
// gather until the line has been quiet for the silence. An answer that reaches 70 001
// bytes is refused. Every wait is a nested event loop.
class LectorRespuesta
{
public:
    static constexpr int capacidadRespuesta = 70001;

    LectorRespuesta(QIODevice &dispositivo, const TiemposLectura &tiempos);

    RespuestaEnlace intercambiar(const QByteArray &datos, int primerByteMs);

    // Ends the exchange under way with this reason (the device failed or vanished).
    void interrumpir(MotivoEnlace motivo);

private:
    void purgar();
    bool escribir(const QByteArray &datos);
    RespuestaEnlace recoger(int primerByteMs);
    bool esperarDatos(int ms);
    bool sigue();

    QIODevice &dispositivo;
    TiemposLectura tiempos;
    MotivoEnlace interrupcion = MotivoEnlace::Ninguno;
    Espera *esperaActual = nullptr;
};
