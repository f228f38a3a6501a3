#pragma once
#include "protocol/Link.h"
#include "protocol/Operacion.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>

// A link that fails on request over a real one (the bench's serial link to the simulated
// logger), as a Bluetooth connection that drops does: a frame holding a chosen text still
// reaches the logger but its answer is lost, and from a chosen frame on the link can no longer
// be opened.
class EnlaceCortado : public Link, public SelectorEnlace
{
public:
    // The answer to one frame holding each of perdidas_ (once per time it is named) is lost; from
    // the first frame holding corte_ on, that one included, the link does not open (none when empty).
    EnlaceCortado(Link &real, const QByteArrayList &perdidas_, const QByteArray &corte_) : enlace(real), corte(corte_)
    {
        for (const QByteArray &orden : perdidas_)
            ++perdidas[orden];
    }

    Link *enlaceActual() override { return this; }

    CausaEnlace openComm() override { return cortado ? caido() : enlace.openComm(); }
    bool closeComm() override { return enlace.closeComm(); }
    RespuestaEnlace sendData(const QByteArray &datos) override
    {
        if (!corte.isEmpty() && datos.contains(corte))
            cortado = true;
        if (cortado)
            return RespuestaEnlace{{}, caido()};
        enlace.setTimeout(timeout());
        RespuestaEnlace r = enlace.sendData(datos);
        for (auto it = perdidas.begin(); it != perdidas.end(); ++it) {
            if (it.value() > 0 && datos.contains(it.key())) {
                --it.value();
                return RespuestaEnlace{{}, MotivoEnlace::EnlacePerdido};
            }
        }
        return r;
    }
    int silencioPendienteMs() const override { return cortado ? 0 : enlace.silencioPendienteMs(); }
    int timeout() const override { return timeoutMs; }
    void setTimeout(int milisegundos) override { timeoutMs = milisegundos; }

private:
    static CausaEnlace caido() { return CausaEnlace(MotivoEnlace::ConexionFallida, QStringLiteral("00:11:22:33:44:01"), {}); }

    Link &enlace;
    QMap<QByteArray, int> perdidas;
    QByteArray corte;
    bool cortado = false;
    int timeoutMs = 1000;
};
