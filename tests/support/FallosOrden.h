#pragma once
#include "support/Banco.h"

#include <QStringList>

// One command of the simulated logger made to fail: "busy" (answered busy once), "login"
// (answered login needed once), "refused" (an answer without OK) or "silent" (the logger
// answers nothing at all, whatever is asked); "" leaves it alone.
inline void fallarOrden(Banco &b, const QString &fallo, const QString &orden)
{
    Fallos f = b.sim.fallos();
    f.silencio = f.silencio || fallo == QLatin1String("silent");
    if (fallo == QLatin1String("busy"))
        f.ocupadoPorComando.insert(orden, 1);
    if (fallo == QLatin1String("login"))
        f.loginPorComando.insert(orden, 1);
    b.sim.setFallos(f);
    if (fallo == QLatin1String("refused"))
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.rechazadas.append(orden); });
}

// The outcome each of those failures gives an operation that does not recover from it.
inline Desenlace::Tipo tipoDeFallo(const QString &fallo)
{
    return fallo == QLatin1String("busy")     ? Desenlace::Ocupado
           : fallo == QLatin1String("login")  ? Desenlace::LoginNecesario
           : fallo == QLatin1String("silent") ? Desenlace::FalloEnlace
                                              : Desenlace::Rechazado;
}

// The CUSTOMPOWERSENSOR arguments the logger took, in order.
inline QStringList ordenesAlimentacion(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; });
}

// The feedback's button calls: off at the start, on at the end.
using Botones = QList<QPair<bool, bool>>;
inline const Botones botonesDeOperacion{{false, false}, {true, true}};
