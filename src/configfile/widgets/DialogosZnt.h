#pragma once
#include "configfile/OperacionesFicheroConfiguracion.h"
#include "protocol/Operacion.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
struct PaginaConfiguracion;

// The file filter of configuration files.
inline const QString filtroZnt = QStringLiteral("ZNT Files (*.znt)");

// How the window asks for a .znt file name: the platform's file dialogs, unless a test puts
// its own answers here. An empty name means the user cancelled.
struct DialogosZnt
{
    // Where to save; propuesto is the path offered.
    std::function<QString(QWidget *padre, const QString &propuesto)> guardar;
    // Which file to open; carpeta is the folder shown first.
    std::function<QString(QWidget *padre, const QString &carpeta)> abrir;

    // The platform's save-as and open dialogs with the filter above.
    static DialogosZnt delSistema();
};

// Asks for a file name and saves the page to it; nothing when the dialog was cancelled.
// carpeta: where the offered name goes.
std::optional<ResultadoFicheroConfig> exportarConfiguracion(QWidget *padre, Operacion &op,
                                                            const PaginaConfiguracion &pagina,
                                                            const DialogosZnt &dialogos, const QString &carpeta);
// Asks for a file and loads it onto the page; nothing when the dialog was cancelled.
std::optional<ResultadoFicheroConfig> importarConfiguracion(QWidget *padre, Operacion &op, PaginaConfiguracion &pagina,
                                                            const DialogosZnt &dialogos, const QString &carpeta);
