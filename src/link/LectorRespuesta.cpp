#include "link/LectorRespuesta.h"
#include "base/Espera.h"
#include "base/Interrupcion.h"
#include "protocol/Trama.h"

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

int LectorRespuesta::duracionMaximaMs() const
{
    constexpr qint64 bitsPorByte = 10;  // start, eight data bits, stop
    const qint64 bits = qint64(capacidadRespuesta - 1) * bitsPorByte * 1000;
    const qint64 velocidad = qMax(1, tiempos.bitsPorSegundo);
    return int((bits + velocidad - 1) / velocidad);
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

// Drops what is waiting (also what the system holds but has not handed over yet) and
// whatever arrives within the window.
void LectorRespuesta::purgar(int ventanaMs)
{
    QDeadlineTimer fin(qMax(0, ventanaMs), Qt::PreciseTimer);
    dispositivo.readAll();
    do {
        esperarDatos(int(fin.remainingTime()));
        dispositivo.readAll();
    } while (sigue() && !fin.hasExpired());
}

void LectorRespuesta::drenar(int silencioMs)
{
    if (silencioMs <= 0)
        return;
    QDeadlineTimer tope(qint64(silencioMs) * 3, Qt::PreciseTimer);
    QDeadlineTimer quieto(silencioMs, Qt::PreciseTimer);
    dispositivo.readAll();
    while (sigue() && !quieto.hasExpired() && !tope.hasExpired()) {
        esperarDatos(int(qMin(quieto.remainingTime(), tope.remainingTime())));
        if (!dispositivo.readAll().isEmpty())
            quieto.setRemainingTime(silencioMs, Qt::PreciseTimer);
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

RespuestaEnlace LectorRespuesta::recoger(std::optional<int> tipoPedido)
{
    RespuestaEnlace r;
    const QDeadlineTimer finPrimerByte(primerByteUsado, Qt::PreciseTimer);
    const QDeadlineTimer finTotal(qint64(primerByteUsado) + duracionMaximaMs(), Qt::PreciseTimer);
    QDeadlineTimer fin = finPrimerByte;
    bool ajena = false;  // an answer to another request came and was dropped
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
        if (tipoPedido) {
            for (qsizetype n; (n = longitudTramaRespuesta(r.bytes)) > 0 && tipoTrama(r.bytes) != tipoPedido;) {
                r.bytes.remove(0, n);
                ajena = true;
            }
        }
        if (r.bytes.size() >= capacidadRespuesta) {
            r.motivo = MotivoEnlace::RespuestaDemasiadoLarga;
            break;
        }
        if (!sigue()) {
            r.motivo = interrupcion != MotivoEnlace::Ninguno ? interrupcion : MotivoEnlace::Desconectado;
            break;
        }
        // A device that keeps sending never ends its answer on its own.
        if (!r.bytes.isEmpty() && finTotal.hasExpired()) {
            r.motivo = MotivoEnlace::RespuestaDemasiadoLarga;
            break;
        }
        // After a dropped answer the first-byte wait goes on as it was.
        if (llegaron)
            fin = r.bytes.isEmpty() ? finPrimerByte : QDeadlineTimer(tiempos.silencioMs, Qt::PreciseTimer);
        const QDeadlineTimer hasta = r.bytes.isEmpty() ? fin : qMin(fin, finTotal);
        // Quiet until the limit: the answer is complete (or never came).
        const bool senal = !hasta.hasExpired() && esperarDatos(int(hasta.remainingTime()));
        if (!senal && dispositivo.bytesAvailable() == 0 && sigue() && fin.hasExpired())
            break;
    }
    if (r.motivo != MotivoEnlace::Ninguno)
        r.bytes.clear();
    else if (r.bytes.isEmpty())
        r.motivo = ajena ? MotivoEnlace::RespuestaAjena : MotivoEnlace::SinRespuesta;
    return r;
}

RespuestaEnlace LectorRespuesta::intercambiar(const QByteArray &datos, int primerByteMs, int silencioPrevioMs)
{
    // Why the exchange stopped early: the reported failure, a closed device, or the step's own.
    auto fallo = [this](MotivoEnlace delPaso) {
        const MotivoEnlace m = interrupcion != MotivoEnlace::Ninguno ? interrupcion
                               : dispositivo.isOpen()               ? delPaso
                                                                    : MotivoEnlace::Desconectado;
        return RespuestaEnlace{{}, m};
    };
    drenar(silencioPrevioMs);
    purgar(tiempos.ventanaPurgaMs);
    if (!sigue())
        return fallo(MotivoEnlace::Desconectado);
    int espera = qMax(0, primerByteMs);
    if (tiempos.pasoPrimerByteMs > 0)
        espera = (espera + tiempos.pasoPrimerByteMs - 1) / tiempos.pasoPrimerByteMs * tiempos.pasoPrimerByteMs;
    primerByteUsado = espera;
    if (!escribir(datos))
        return fallo(MotivoEnlace::FalloEscritura);
    if (tiempos.ventanaPurgaMs > 0)
        purgar(tiempos.ventanaPurgaMs);
    if (!sigue())
        return fallo(MotivoEnlace::Desconectado);
    return recoger(tipoTrama(datos));
}
