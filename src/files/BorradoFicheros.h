#pragma once
#include "files/ListaFicheros.h"

// The "Borrar" button: asks first, then erases every data file of the device.
// Cancelado when declined.
Desenlace BDelFiles_Click(Operacion &op, ListaFicheros &lista);

// With "ALL" erases every data file; LFicheros is emptied only on success.
// Any other argument sends nothing and gives an error.
Desenlace borrarFicheros(Operacion &op, ListaFicheros &lista, const QString &nombreArchivo);

// Deletes one data file of the device; Correcto when the answer holds "OK".
Desenlace deleteFile(Operacion &op, const QString &fichero);
