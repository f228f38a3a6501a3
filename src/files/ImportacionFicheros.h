#pragma once
#include "files/ListaFicheros.h"

#include <QStringList>
#include <functional>

// What an import did, for callers that need more than the status line (znt-cli).
// What becomes of a file already in the folder.
enum class SiExiste {
    Preguntar,   // the user is asked whether to overwrite it
    Conservar,   // it stays as it is, and the import goes on with the next file
    Terminar,    // the import ends there (nobody to ask)
};

struct ResultadoImportacion
{
    QStringList importados;  // stored in the folder given
    QStringList fallidos;    // given up after their attempts, or declined
    QStringList conservados; // already in the folder and kept (SiExiste::Conservar)
    QStringList sinBorrar;   // stored, but still on the device: their deletion failed
    QString existente;       // the file already in the folder that ended the import (SiExiste::Terminar)
    // Correcto when every listed file was stored; else busy or login needed when an attempt
    // was answered so, else the first other failure.
    Desenlace desenlace;
};

// The "Importar" (Index 0) and "Importar y Borrar" (Index 1) buttons: downloads every
// listed file into carpeta (made when missing), up to four attempts each, then re-reads the list.
// A file that cannot be stored here (the disk refused it, or its overwrite was declined) is
// not downloaded again: the user is asked once whether to go on. Any file neither stored nor
// kept makes the outcome a failure; a failed deletion does not. After an import that stored
// every file the caller sets the device clock (the clock button).
ResultadoImportacion BImportar_Click(Operacion &op, ListaFicheros &lista, int Index, const QString &carpeta,
                                     SiExiste siExiste = SiExiste::Preguntar);
