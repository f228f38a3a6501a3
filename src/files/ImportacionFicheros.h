#pragma once
#include "files/ListaFicheros.h"

#include <QStringList>
#include <functional>

// What an import did, for callers that need more than the status line (znt-cli).
struct ResultadoImportacion
{
    QStringList importados;  // stored in the data directory
    QStringList fallidos;    // given up after their attempts, or declined
    bool ultimoCorrecto = false;  // the last attempt made stored its file
};

// The "Importar" (Index 0) and "Importar y Borrar" (Index 1) buttons: downloads every
// listed file into directorioDatos, up to four attempts each, then re-reads the list.
// ajustarHora sets the device clock (the clock button); it runs after an import whose
// last attempt stored its file.
ResultadoImportacion BImportar_Click(Operacion &op, ListaFicheros &lista, int Index,
                                     const std::function<void()> &ajustarHora);
