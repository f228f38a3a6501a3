/*
 * Builds Desenlace values from link causes, frame defects and local errors, and decides which
 * failures may have reached the device. deEnlace maps a link cause onto a kind: no cause is
 * success, and a foreign or too-long answer counts as a malformed frame, not a link failure.
 * primerFallo chooses the outcome that stands for several steps.
 */
#include "protocol/Desenlace.h"

Desenlace Desenlace::deEnlace(const CausaEnlace &causa, int espera)
{
    Desenlace d;
    switch (causa.motivo) {
    case MotivoEnlace::Ninguno:
        // Only the kind is returned, so enlace and esperaMs keep their defaults.
        return Correcto;
    case MotivoEnlace::Interrumpido:
        d.tipo = Interrumpido;
        break;
    case MotivoEnlace::RespuestaAjena:
        return deDefecto(DefectoTrama::TipoTrama, espera);
    case MotivoEnlace::RespuestaDemasiadoLarga:
        return deDefecto(DefectoTrama::DemasiadoLarga, espera);
    default:
        d.tipo = FalloEnlace;
        break;
    }
    // Only the Interrumpido and FalloEnlace kinds reach here, so only they keep the cause and the
    // wait.
    d.enlace = causa;
    d.esperaMs = espera;
    return d;
}

Desenlace Desenlace::deDefecto(DefectoTrama defecto, int espera)
{
    Desenlace d(Malformada);
    d.defecto = defecto;
    d.esperaMs = espera;
    return d;
}

Desenlace Desenlace::local(const QString &razon)
{
    Desenlace d(FalloLocal);
    d.detalle = razon;
    return d;
}

Desenlace Desenlace::con(Matiz m, const QString &detalle_) const
{
    Desenlace d = *this;
    d.matiz = m;
    // An empty detalle keeps the one already held, so con(m) alone changes only the nuance.
    if (!detalle_.isEmpty())
        d.detalle = detalle_;
    return d;
}

bool Desenlace::sinConfirmar() const
{
    switch (tipo) {
    case Malformada:
    case Interrumpido:
        return true;
    case FalloEnlace:
        break;
    default:
        return false;
    }
    // For a link failure, the cause decides whether the frame may have gone out.
    switch (enlace.motivo) {
    case MotivoEnlace::FalloEscritura:
    case MotivoEnlace::SinRespuesta:
    case MotivoEnlace::Desconectado:
    case MotivoEnlace::EnlacePerdido:
        return true;
    default:
        return false;  // the link was not opened, or was busy: nothing went out
    }
}

Desenlace primerFallo(std::initializer_list<Desenlace> pasos)
{
    // An interruption wins even when another failure comes earlier in the list: {FalloEnlace,
    // Interrumpido} gives Interrumpido.
    for (const Desenlace &paso : pasos)
        if (paso == Desenlace::Interrumpido)
            return paso;
    for (const Desenlace &paso : pasos)
        switch (paso.tipo) {
        case Desenlace::Ocupado:
        case Desenlace::LoginNecesario:
        case Desenlace::FalloEnlace:
        case Desenlace::Malformada:
        case Desenlace::FalloLocal:
            return paso;
        default:
            break;
        }
    // Reached when no step failed in those ways, including a list that is all Correcto or
    // Cancelado, and an empty list.
    return Desenlace::Rechazado;
}
