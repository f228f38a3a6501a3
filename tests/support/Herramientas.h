#pragma once
#include "config/PaginaConfiguracion.h"
#include "support/DesenlacePrueba.h"
#include "support/Banco.h"

#include <QStringList>

// One command of the simulated logger made to fail: "busy" (answered busy once), "login"
// (answered login needed once) or "refused" (an answer without OK); "" leaves it alone.
inline void fallarOrden(Banco &b, const QString &fallo, const QString &orden)
{
    Fallos f = b.sim.fallos();
    if (fallo == QLatin1String("busy"))
        f.ocupadoPorComando.insert(orden, 1);
    if (fallo == QLatin1String("login"))
        f.loginPorComando.insert(orden, 1);
    b.sim.setFallos(f);
    if (fallo == QLatin1String("refused"))
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.rechazadas.append(orden); });
}

// The CUSTOMPOWERSENSOR arguments the logger took, in order.
inline QStringList ordenesAlimentacion(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; });
}

// The feedback's button calls: off at the start, on at the end.
using Botones = QList<QPair<bool, bool>>;
inline const Botones botonesDeOperacion{{false, false}, {true, true}};

// A bench for the tools' tests whose logger is logged in already, without a login exchange,
// and answers at once (the reader purges the line before it writes, never after).
struct BancoHerramientas : Banco
{
    BancoHerramientas()
    {
        sim.conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        Fallos f;
        f.retardoMs = 0;
        sim.setFallos(f);
    }

    // The test commands and file lists the logger's tool handlers took, in order.
    QStringList ordenesVistas()
    {
        QStringList n;
        for (const auto &o : sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesVistas; }))
            n.append(o.first);
        return n;
    }
};

// The configuration page as the tools read it: the start values, with the send mode and the
// sensor's power-up seconds given.
inline PaginaConfiguracion paginaHerramientas(bool cambios = false, int modoEnvio = 1,
                                              const QString &segundos = QStringLiteral("5"))
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    p.CSENSORMODOENVIO.seleccionar(modoEnvio);
    p.CSENSORTIEMPO.ponerTexto(segundos);
    p.cambiosPendientes = cambios;
    return p;
}

// An outcome as the tools' tables write it: kind[+matiz], as "busy" or "refused+Parcial".
inline QString nombreDesenlace(const Desenlace &d)
{
    return nombresTiposDesenlace().at(d.tipo) + (d.matiz ? QLatin1Char('+') + nombresMaticesDesenlace().at(d.matiz) : QString());
}
