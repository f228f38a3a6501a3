#pragma once
#include "Simulador.h"
#include "link/EnlaceFlujo.h"
#include "protocol/Operacion.h"
#include "support/Guiones.h"

#include <QLocalSocket>
#include <utility>

// A link kept open over one end of a socket pair; the logger going away ends the exchange. The
// simulated logger sends each answer in one write, so a short quiet ends it.
class EnlaceLocal : public EnlaceFlujo
{
public:
    explicit EnlaceLocal(int descriptor)
    {
        socket.setSocketDescriptor(descriptor);
        QObject::connect(&socket, &QLocalSocket::disconnected, &socket, [this] { interrumpir(MotivoEnlace::Desconectado); });
    }
    CausaEnlace openComm() override
    {
        return socket.state() == QLocalSocket::ConnectedState ? MotivoEnlace::Ninguno : MotivoEnlace::Desconectado;
    }
    bool closeComm() override { return true; }

protected:
    QIODevice &dispositivo() override { return socket; }
    TiemposLectura tiempos(const QByteArray &) const override;

private:
    QLocalSocket socket;
};

// A logged-in simulated logger at the other end of a socket pair, answering at once (a test that
// sets other faults starts from sim.fallos()), the link to it, recorded feedback and scripted
// prompts: the serial bench (support/Banco.h) for tests that make many exchanges, at a
// fraction of its time each. Pauses are shrunk a hundredfold.
struct BancoLocal : SelectorEnlace
{
    BancoLocal() : BancoLocal(parDeSockets()) {}
    ~BancoLocal() override;
    Link *enlaceActual() override { return &enlace; }

    Simulador sim;
    EnlaceLocal enlace;
    FeedbackRegistro feedback;
    PromptsGuion prompts;
    Operacion op{*this, feedback, prompts};

private:
    explicit BancoLocal(std::pair<int, int> extremos);
    static std::pair<int, int> parDeSockets();
};
