#pragma once
#include "Simulador.h"
#include "app/EleccionEnlace.h"
#include "app/EtiquetaPulsable.h"
#include "app/FVelkor.h"
#include "app/ParteConsola.h"
#include "app/ParteFicheros.h"
#include "app/ParteHerramientas.h"
#include "support/Guiones.h"

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// The main window over a simulated logger, with scripted questions, its own Documents folder
// and the login password answered; what the window tests share.
struct VentanaPrueba
{
    QTemporaryDir docs;
    PromptsGuion prompts;
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<FVelkor> v;
    // The login password and the .znt file names the window asks; a test may change them at
    // any time.
    std::function<std::optional<QString>()> pedirPassword = [] { return std::optional<QString>(QStringLiteral("1234")); };
    DialogosZnt dialogosZnt;

    // A simulated logger with this configuration, waits scaled down, questions reset.
    void arrancarSimulador(const QString &configuracion, const Fallos &fallos = Fallos());
    // The window, its port list holding the simulated logger, shown.
    void abrirVentana();
    void cerrar();

    // A field the configuration view built.
    template <typename T = QWidget>
    T *campo(const char *nombre) const
    {
        T *w = v->configuracion().campo<T>(nombre);
        if (!w)
            qFatal("missing field %s", nombre);
        return w;
    }
    QString estado() const;
    static void pulsar(QWidget *control);
    // Logs in over the serial port to the simulated logger.
    void entrar() const;
};
