#pragma once
#include "files/ListaFicheros.h"

#include <QStringList>
#include <functional>

// What an import did, for callers that need more than the status line (znt-cli).
struct ResultadoImportacion
{
    QStringList importados;  // stored in the data directory
    QStringList fallidos;    // given up after their attempts, or declined
    bool correcto = false;   // every listed file was stored
    Desenlace desenlace;     // what the closing status line tells: success, busy, login needed or error
};

// The "Importar" (Index 0) and "Importar y Borrar" (Index 1) buttons: downloads every
// listed file into directorioDatos, up to four attempts each, then re-reads the list.
// Any file not stored makes the final status the error. ajustarHora sets the device clock
// (the clock button); it runs only after an import that stored every file.
ResultadoImportacion BImportar_Click(Operacion &op, ListaFicheros &lista, int Index,
                                     const std::function<void()> &ajustarHora);
