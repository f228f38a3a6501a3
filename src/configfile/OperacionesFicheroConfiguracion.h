#pragma once
#include "configfile/FicheroZnt.h"
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>

struct PaginaConfiguracion;

// How an export or an import ended: the outcome, and what went wrong when it failed.
// A refused overwrite is Cancelado with no failure; a reading that stopped part-way is an
// Error with no failure of the file.
struct ResultadoFicheroConfig
{
    Desenlace desenlace = Desenlace::Error;
    FalloZnt fallo = FalloZnt::Ninguno;
    explicit operator bool() const { return bool(desenlace); }
};

// Saves the page (unchecked) to a .znt file, asking before replacing one. Nothing is sent
// to the device.
ResultadoFicheroConfig exportConfig(Operacion &op, const PaginaConfiguracion &pagina, const QString &fichero);

// Loads a .znt file onto the page and marks the page as changed. The page changes only when
// the whole file went onto it. Nothing is sent to the device. textoLeido, when given, receives the
// configuration text of a file that went onto the page.
ResultadoFicheroConfig importConfig(Operacion &op, PaginaConfiguracion &pagina, const QString &fichero,
                                    QString *textoLeido = nullptr);
