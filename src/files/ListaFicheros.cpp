/*
 * Reads the device's list of data files into a ListaFicheros and keeps its counter label and
 * on-screen copy in step. leerFicherosDeDispositivo empties the list and shows it before asking
 * the device, then fills it from the answer and shows it again. BGetFileList_Click wraps that read
 * with the buttons disabled.
 */
#include "files/ListaFicheros.h"
#include "protocol/Comando.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"

void refreshNumberOfFiles(ListaFicheros &lista)
{
    lista.LLISTA = texto("Ficheros de datos en sensor (", "Data files stored in sensor (")
                   + QString::number(lista.LFicheros.size()) + QLatin1Char(')');
}

namespace {
void mostrar(ListaFicheros &lista)
{
    refreshNumberOfFiles(lista);
    // repintar is optional: when it is empty, only LLISTA is updated.
    if (lista.repintar)
        lista.repintar();
}

bool esFicheroDeDatos(const QString &nombre)
{
    // contains rather than endsWith, so "a.csv.bak" or "notes.txt.old" is listed too.
    return nombre.contains(QStringLiteral(".csv")) || nombre.contains(QStringLiteral(".txt"));
}
} // namespace

Desenlace leerFicherosDeDispositivo(Operacion &op, ListaFicheros &lista, const QString &textoAuxiliar)
{
    op.feedback.setEstado(texto("Leyendo ficheros de datos de la memoria del dispositivo ... ",
                                "Reading data files from the device memory ...")
                          + textoAuxiliar);
    // Cleared before the request, so a failed or interrupted read leaves an empty list rather than
    // the previous one.
    lista.LFicheros.clear();
    mostrar(lista);
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMGETFILES")),
                                                 Timeouts::listaFicheros);
    bool correcto = false;
    if (r.desenlace) {
        op.feedback.addTRes(r.texto);
        for (const QString &nombre : extraerLista(r.texto)) {
            if (esFicheroDeDatos(nombre))
                lista.LFicheros.append(nombre);
        }
        // A successful exchange counts as Correcto only when its answer holds "OK"; the names
        // already taken from it stay in the list either way.
        correcto = r.texto.contains(QStringLiteral("OK"));
    }
    const Desenlace desenlace = correcto ? Desenlace::Correcto : primerFallo({r.desenlace});
    mostrar(lista);
    return desenlace;
}

Desenlace BGetFileList_Click(Operacion &op, ListaFicheros &lista)
{
    op.feedback.habilitarBotones(false, false);
    const Desenlace desenlace = leerFicherosDeDispositivo(op, lista);
    // Called after the read, once LFicheros holds its new content.
    op.feedback.actualizarBotonesFicheros();
    op.feedback.habilitarBotones(true, true);
    return desenlace;
}
