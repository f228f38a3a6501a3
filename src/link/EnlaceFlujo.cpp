#include "link/EnlaceFlujo.h"
#include "protocol/Trama.h"
#include "base/Espera.h"

void EnlaceFlujo::interrumpir(MotivoEnlace motivo)
{
    if (lector && motivo != MotivoEnlace::Ninguno)
        lector->interrumpir(motivo);
}

int EnlaceFlujo::silencioDebidoMs(const QString &linea) const
{
    return qMax(drenajeMs, RegistroSilencio::pendiente(linea));
}

int EnlaceFlujo::silencioPendienteMs() const
{
    return qMin(silencioDebidoMs(identificadorLinea()), LectorRespuesta::maxSilencioPrevio());
}

RespuestaEnlace EnlaceFlujo::sendData(const QByteArray &datos)
{
    using RegistroSilencio::EcoTipo;
    if (enUso)
        return RespuestaEnlace{{}, MotivoEnlace::EnUso};
    enUso = true;
    RespuestaEnlace r;
    r.motivo = openComm();
    if (r.motivo == MotivoEnlace::Ninguno) {
        const QString linea = identificadorLinea();
        const int silencio = silencioDebidoMs(linea);
        EcoTipo conocido = RegistroSilencio::ecoTipo(linea);
        if (conocido == EcoTipo::Desconocido)
            conocido = ecoPropio;
        const int tipo = tipoTrama(datos).value_or(-1);
        const bool ensena = silencio == 0 && (tipo == TramaLogin || tipo == TramaFichero);
        const bool soloSuTipo = conocido == EcoTipo::Eco && !(ensena && tipo == TramaLogin);
        LectorRespuesta esteLector(dispositivo(), tiempos(datos));
        lector = &esteLector;
        r = esteLector.intercambiar(datos, esperaDispositivoMs(timeoutMs), silencio, soloSuTipo);
        lector = nullptr;
        const bool completa = r.motivo == MotivoEnlace::Ninguno && longitudTramaRespuesta(r.bytes) == r.bytes.size();
        if (completa) {
            drenajeMs = 0;
            RegistroSilencio::olvidar(linea);
        } else if (esteLector.primerByteUsadoMs() >= 0) {  // something went out: its answer may still come
            drenajeMs = esteLector.primerByteUsadoMs();
            RegistroSilencio::anotar(linea, drenajeMs);
        }
        if (ensena && completa) {
            const EcoTipo visto = tipoTrama(r.bytes) == tipo ? EcoTipo::Eco : EcoTipo::SinEco;
            ecoPropio = visto;
            if (visto != conocido) {
                RegistroSilencio::anotarEcoTipo(linea, visto);
                r.ecoTipo = visto == EcoTipo::Eco;
            }
        }
        trasIntercambio();
    }
    enUso = false;
    return r;
}
