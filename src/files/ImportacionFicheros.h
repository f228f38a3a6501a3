#pragma once
#include "files/ListaFicheros.h"

#include <QStringList>
#include <functional>

// What an import did, for callers that need more than the status line (znt-cli).
struct ResultadoImportacion
{
    QStringList importados;  // stored in the folder given
    QStringList fallidos;    // given up after their attempts, or declined
    // Correcto when every listed file was stored; else busy or login needed when an attempt
    // was answered so, else the first other failure.
    Desenlace desenlace;
};

// The "Importar" (Index 0) and "Importar y Borrar" (Index 1) buttons: downloads every
// listed file into carpeta (made when missing), up to four attempts each, then re-reads the list.
// Any file not stored makes the outcome a failure. After an import that stored every file
// the caller sets the device clock (the clock button).
ResultadoImportacion BImportar_Click(Operacion &op, ListaFicheros &lista, int Index, const QString &carpeta);
