#pragma once
#include "Simulador.h"
#include "app/FVelkor.h"
#include "support/Guiones.h"

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

// The main window over a simulated logger, with scripted questions, its own Documents folder
// and the login password answered; what the window tests share.
struct VentanaPrueba
{
    QTemporaryDir docs;
    PromptsGuion prompts;
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<FVelkor> v;

    // A simulated logger with this configuration, waits scaled down, questions reset.
    void arrancarSimulador(const QString &configuracion, const Fallos &fallos = Fallos());
    // The window, its port list holding the simulated logger, shown.
    void abrirVentana();
    void cerrar();

    template <typename T = QWidget>
    T *control(const char *nombre) const
    {
        T *w = v->findChild<T *>(QLatin1String(nombre));
        if (!w)
            qFatal("missing control %s", nombre);
        return w;
    }
    QString estado() const;
    void pulsar(const char *nombre) const;
};
