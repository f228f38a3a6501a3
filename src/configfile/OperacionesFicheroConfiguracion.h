#pragma once
#include "configfile/FicheroZnt.h"
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>

struct PaginaConfiguracion;

// How an export or an import ended: the outcome, and what went wrong when it failed.
// A refused overwrite, or a refused export of masked secrets, is Cancelado with no failure;
// a file that cannot be read or written is FalloLocal, its detalle the message that says why;
// a reading that stopped part-way is Rechazado with no failure of the file; a page the check
// refuses is Rechazado, and foco names the control the check points at.
struct ResultadoFicheroConfig
{
    Desenlace desenlace = Desenlace::Rechazado;
    FalloZnt fallo = FalloZnt::Ninguno;
    QString foco;
    explicit operator bool() const { return bool(desenlace); }
};

// Saves the page to a .znt file. Nothing is written unless the page passes the check the
// write to the device makes and the file would read back as the same page. A page showing
// the mask ("********") in a secret is saved only after the user agrees (or when
// mascaraAceptada says that is meant): the file would hold the mask, not the secret. Asks
// before replacing a file. Nothing is sent to the device.
ResultadoFicheroConfig exportConfig(Operacion &op, const PaginaConfiguracion &pagina, const QString &fichero,
                                    bool mascaraAceptada = false);

// Loads a .znt file onto the page and marks the page as changed. The page changes only when
// the whole file went onto it. Nothing is sent to the device.
ResultadoFicheroConfig importConfig(Operacion &op, PaginaConfiguracion &pagina, const QString &fichero);
