#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>
#include <QStringList>
#include <functional>

// The file list of the data files frame, under the names of its controls: the list box
// LFicheros and its counter label LLISTA. The window mirrors it on screen.
struct ListaFicheros
{
    QStringList LFicheros;
    QString LLISTA;
    // Called whenever the list or the label changed, so the window can show them at once.
    std::function<void()> repintar;
};

// LLISTA from the number of entries of LFicheros.
void refreshNumberOfFiles(ListaFicheros &lista);

// Reads the device's data file list into LFicheros (only names holding ".csv" or ".txt").
// textoAuxiliar is appended to the first status message.
Desenlace leerFicherosDeDispositivo(Operacion &op, ListaFicheros &lista, const QString &textoAuxiliar = QString());

// The "Leer lista ficheros" button; the closing line counts the files on success.
Desenlace BGetFileList_Click(Operacion &op, ListaFicheros &lista);
