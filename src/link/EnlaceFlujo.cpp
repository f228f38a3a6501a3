#include "link/EnlaceFlujo.h"
#include "protocol/Trama.h"

void EnlaceFlujo::interrumpir(MotivoEnlace motivo)
{
    if (lector && motivo != MotivoEnlace::Ninguno)
        lector->interrumpir(motivo);
}

RespuestaEnlace EnlaceFlujo::sendData(const QByteArray &datos)
{
    if (enUso)
        return RespuestaEnlace{{}, MotivoEnlace::EnUso};
    enUso = true;
    RespuestaEnlace r;
    r.motivo = openComm();
    if (r.motivo == MotivoEnlace::Ninguno) {
        LectorRespuesta esteLector(dispositivo(), tiempos(datos));
        lector = &esteLector;
        r = esteLector.intercambiar(datos, timeoutMs, drenajeMs);
        lector = nullptr;
        const bool completa = r.motivo == MotivoEnlace::Ninguno && longitudTramaRespuesta(r.bytes) == r.bytes.size();
        if (completa)
            drenajeMs = 0;
        else if (esteLector.primerByteUsadoMs() >= 0)  // something went out: its answer may still come
            drenajeMs = esteLector.primerByteUsadoMs();
        trasIntercambio();
    }
    enUso = false;
    return r;
}
