/*
 * Builds the socket-pair bench: the pair is made first, one end going to the simulated logger and
 * the other to the local link, and the logger starts already logged in with no answer delay.
 */
#include "support/BancoLocal.h"
#include "base/Espera.h"

#include <sys/socket.h>

TiemposLectura EnlaceLocal::tiempos(const QByteArray &) const
{
    TiemposLectura t;
    // A 20 ms quiet ends a read, enough because each answer arrives in one write.
    t.silencioMs = 20;
    t.limiteEscrituraMs = 2000;
    return t;
}

std::pair<int, int> BancoLocal::parDeSockets()
{
    int extremos[2] = {-1, -1};
    // Without a pair there is nothing to test, so the run stops.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, extremos) != 0)
        qFatal("no socket pair");
    return {extremos[0], extremos[1]};
}

BancoLocal::BancoLocal(std::pair<int, int> extremos) : sim(extremos.first), enlace(extremos.second)
{
    sim.iniciarEnHilo();
    Fallos f;
    f.retardoMs = 0;
    // Only retardoMs is set here, so answers come without delay.
    sim.setFallos(f);
    sim.conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
    escalaEsperas = 0.01;
}

BancoLocal::~BancoLocal()
{
    // Undoes the hundredfold shrink of pauses made in the constructor.
    escalaEsperas = 1.0;
}
