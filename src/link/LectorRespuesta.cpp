#include "link/LectorRespuesta.h"
#include "base/Espera.h"
#include "base/Interrupcion.h"
#include "protocol/Trama.h"

#include <QDeadlineTimer>
#include <QIODevice>
#include <QList>

namespace {
// The readers waiting for a quiet line right now, and whether those waits are cut short.
QList<LectorRespuesta *> &lectoresDrenando()
{
    static QList<LectorRespuesta *> lista;
    return lista;
}
bool esperasCortadas = false;

bool silencioCortado()
{
    return esperasCortadas && !limpiezaEnCurso();
}

const QByteArray inicioTrama = QByteArray(1, char(FormatoTrama::inicio)) + char(FormatoTrama::inicio2);

// What is left of the bytes read so far once the line's own traffic is taken out: bytes
// before an answer frame's start bytes, the first exact copy of the request at the front,
// and (held to the type) whole answer frames of another type. Bytes that no start bytes
// follow stay: they may still be an answer's, or a malformed one.
struct Depuracion
{
    const QByteArray &peticion;
    bool soloSuTipo = false;
    bool ecoQuitado = false;
    bool ajena = false;  // an answer to another request came and was dropped

    void aplicar(QByteArray &bytes)
    {
        for (;;) {
            const qsizetype comienzo = bytes.indexOf(inicioTrama);
            if (comienzo < 0)
                return;
            if (comienzo > 0) {
                bytes.remove(0, comienzo);
                continue;
            }
            if (!ecoQuitado && bytes.startsWith(peticion)) {
                bytes.remove(0, peticion.size());
                ecoQuitado = true;
                continue;
            }
            const qsizetype n = soloSuTipo ? longitudTramaRespuesta(bytes) : 0;
            if (n > 0 && tipoTrama(bytes) != tipoTrama(peticion)) {
                bytes.remove(0, n);
                ajena = true;
                continue;
            }
            return;
        }
    }
};

// The answer has begun: its start bytes (or the first of them) are in.
bool comenzada(const QByteArray &bytes)
{
    return bytes.startsWith(inicioTrama) || bytes == inicioTrama.left(1);
}
} // namespace

void cortarEsperasSilencio(bool cortar)
{
    esperasCortadas = cortar;
    if (!silencioCortado())
        return;
    const QList<LectorRespuesta *> lectores = lectoresDrenando();
    for (LectorRespuesta *lector : lectores)
        lector->interrumpir(MotivoEnlace::Interrumpido);
}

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
    if (silencioCortado()) {
        interrumpir(MotivoEnlace::Interrumpido);
        return;
    }
    lectoresDrenando().append(this);
    const qint64 maximo = maxSilencioPrevio();
    const qint64 periodo = qMin(qint64(silencioMs), maximo);
    QDeadlineTimer tope(qMin(qint64(silencioMs) * 3, maximo), Qt::PreciseTimer);
    QDeadlineTimer quieto(periodo, Qt::PreciseTimer);
    dispositivo.readAll();
    while (sigue() && !quieto.hasExpired() && !tope.hasExpired()) {
        esperarDatos(int(qMin(quieto.remainingTime(), tope.remainingTime())));
        if (!dispositivo.readAll().isEmpty())
            quieto.setRemainingTime(periodo, Qt::PreciseTimer);
    }
    lectoresDrenando().removeOne(this);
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

RespuestaEnlace LectorRespuesta::recoger(const QByteArray &peticion, bool soloSuTipo)
{
    RespuestaEnlace r;
    const QDeadlineTimer finPrimerByte(primerByteUsado, Qt::PreciseTimer);
    const QDeadlineTimer finTotal(qint64(primerByteUsado) + duracionMaximaMs(), Qt::PreciseTimer);
    QDeadlineTimer fin = finPrimerByte;
    Depuracion depuracion{peticion, soloSuTipo};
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
        if (llegaron)
            depuracion.aplicar(r.bytes);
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
        // Until an answer begins (after the echo, a dropped answer or stray bytes) the
        // first-byte wait goes on as it was.
        if (llegaron)
            fin = comenzada(r.bytes) ? QDeadlineTimer(tiempos.silencioMs, Qt::PreciseTimer) : finPrimerByte;
        const QDeadlineTimer hasta = r.bytes.isEmpty() ? fin : qMin(fin, finTotal);
        // Quiet until the limit: the answer is complete (or never came).
        const bool senal = !hasta.hasExpired() && esperarDatos(int(hasta.remainingTime()));
        if (!senal && dispositivo.bytesAvailable() == 0 && sigue() && fin.hasExpired())
            break;
    }
    if (r.motivo != MotivoEnlace::Ninguno)
        r.bytes.clear();
    else if (r.bytes.isEmpty())
        r.motivo = depuracion.ajena ? MotivoEnlace::RespuestaAjena : MotivoEnlace::SinRespuesta;
    return r;
}

RespuestaEnlace LectorRespuesta::intercambiar(const QByteArray &datos, int primerByteMs, int silencioPrevioMs,
                                              bool soloSuTipo)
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
    return recoger(datos, soloSuTipo);
}

int LectorRespuesta::maxSilencioPrevio()
{
    return esperaDispositivoMs(maxSilencioPrevioMs);
}
