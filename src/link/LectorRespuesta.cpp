#include "link/LectorRespuesta.h"
#include "base/Espera.h"
#include "base/Interrupcion.h"

#include <QDeadlineTimer>
#include <QIODevice>

LectorRespuesta::LectorRespuesta(QIODevice &d, const TiemposLectura &t) : dispositivo(d), tiempos(t) {}

void LectorRespuesta::interrumpir(MotivoEnlace motivo)
{
    if (interrupcion == MotivoEnlace::Ninguno)
        interrupcion = motivo;
    if (esperaActual)
        esperaActual->terminar();
}

bool LectorRespuesta::sigue()
{
    // An interruption ends the exchange at its next step, as a failure of the device would.
    if (interrupcion == MotivoEnlace::Ninguno && interrupcionActiva())
        interrupcion = MotivoEnlace::Interrumpido;
    return interrupcion == MotivoEnlace::Ninguno && dispositivo.isOpen();
}

// Waits for new bytes, a failure or the time limit; true when bytes may have come.
bool LectorRespuesta::esperarDatos(int ms)
{
    Espera espera;
    espera.terminarCon(&dispositivo, &QIODevice::readyRead);
    esperaActual = &espera;
    const bool senal = espera.esperar(ms);
    esperaActual = nullptr;
    return senal;
}

// Drops what is waiting and whatever arrives within the purge window.
void LectorRespuesta::purgar()
{
    if (tiempos.ventanaPurgaMs <= 0)
        return;
    QDeadlineTimer fin(tiempos.ventanaPurgaMs, Qt::PreciseTimer);
    dispositivo.readAll();
    while (sigue() && !fin.hasExpired()) {
        esperarDatos(int(fin.remainingTime()));
        dispositivo.readAll();
    }
}

bool LectorRespuesta::escribir(const QByteArray &datos)
{
    if (dispositivo.write(datos) != datos.size())
        return false;
    QDeadlineTimer fin(tiempos.limiteEscrituraMs);
    while (sigue() && dispositivo.bytesToWrite() > 0 && !fin.hasExpired()) {
        Espera espera;
        espera.terminarCon(&dispositivo, &QIODevice::bytesWritten);
        esperaActual = &espera;
        espera.esperar(int(fin.remainingTime()));
        esperaActual = nullptr;
    }
    return sigue() && dispositivo.bytesToWrite() == 0;
}

RespuestaEnlace LectorRespuesta::recoger(int primerByteMs)
{
    RespuestaEnlace r;
    int espera = qMax(0, primerByteMs);
    if (tiempos.pasoPrimerByteMs > 0)
        espera = (espera + tiempos.pasoPrimerByteMs - 1) / tiempos.pasoPrimerByteMs * tiempos.pasoPrimerByteMs;
    QDeadlineTimer fin(espera, Qt::PreciseTimer);
    for (;;) {
        bool llegaron = false;
        while (sigue() && dispositivo.bytesAvailable() > 0 && r.bytes.size() < capacidadRespuesta) {
            qint64 cuanto = capacidadRespuesta - r.bytes.size();
            if (tiempos.maxLectura > 0)
                cuanto = qMin(cuanto, tiempos.maxLectura);
            const QByteArray leido = dispositivo.read(cuanto);
            if (leido.isEmpty())
                break;
            r.bytes.append(leido);
            llegaron = true;
        }
        if (r.bytes.size() >= capacidadRespuesta) {
            r.motivo = MotivoEnlace::RespuestaDemasiadoLarga;
            break;
        }
        if (!sigue()) {
            r.motivo = interrupcion != MotivoEnlace::Ninguno ? interrupcion : MotivoEnlace::Desconectado;
            break;
        }
        if (llegaron)
            fin.setRemainingTime(tiempos.silencioMs, Qt::PreciseTimer);
        // Quiet until the limit: the answer is complete (or never came).
        const bool senal = !fin.hasExpired() && esperarDatos(int(fin.remainingTime()));
        if (!senal && dispositivo.bytesAvailable() == 0 && sigue())
            break;
    }
    if (r.motivo != MotivoEnlace::Ninguno)
        r.bytes.clear();
    else if (r.bytes.isEmpty())
        r.motivo = MotivoEnlace::SinRespuesta;
    return r;
}

RespuestaEnlace LectorRespuesta::intercambiar(const QByteArray &datos, int primerByteMs)
{
    interrupcion = MotivoEnlace::Ninguno;
    // Why the exchange stopped early: the reported failure, a closed device, or the step's own.
    auto fallo = [this](MotivoEnlace delPaso) {
        const MotivoEnlace m = interrupcion != MotivoEnlace::Ninguno ? interrupcion
                               : dispositivo.isOpen()               ? delPaso
                                                                    : MotivoEnlace::Desconectado;
        return RespuestaEnlace{{}, m};
    };
    purgar();
    if (!sigue())
        return fallo(MotivoEnlace::Desconectado);
    if (!escribir(datos))
        return fallo(MotivoEnlace::FalloEscritura);
    purgar();
    if (!sigue())
        return fallo(MotivoEnlace::Desconectado);
    return recoger(primerByteMs);
}
