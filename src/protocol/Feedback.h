#pragma once
#include <QPair>
#include <QString>

// What an operation reports through: the status line, the trace pane, the progress bar and
// the button states.
class Feedback
{
public:
    virtual ~Feedback() = default;
    virtual void setEstado(const QString &mensaje) = 0;
    virtual void addTRes(const QString &texto) = 0;
    virtual void setSScroll(int porcentaje) = 0;
    virtual void habilitarBotones(bool valor, bool valorLogin) = 0;
    virtual void actualizarBotonesFicheros() = 0;
    // The arguments of the last habilitarBotones call: (valor, valorLogin).
    virtual QPair<bool, bool> estadoBotones() const = 0;
};
