#include "files/BorradoFicheros.h"
#include "protocol/Comando.h"
#include "protocol/ComandoBreve.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"

Desenlace BDelFiles_Click(Operacion &op, ListaFicheros &lista)
{
    if (!op.prompts.pregunta(texto(
            "¿Está seguro de borrar la memoria del dispositivo?. Una vez ejecutada esta acción, si no ha importado "
            "los ficheros de datos, éstos se perderán.",
            "Do you want to erase the memory of the device? After this action, if you have not imported the data "
            "files, they will be lost.")))
        return Desenlace::Cancelado;
    const Desenlace desenlace = borrarFicheros(op, lista, QStringLiteral("ALL"));
    op.feedback.habilitarBotones(true, true);
    op.feedback.actualizarBotonesFicheros();
    return desenlace;
}

Desenlace borrarFicheros(Operacion &op, ListaFicheros &lista, const QString &nombreArchivo)
{
    // The device only knows how to erase everything at once.
    if (nombreArchivo != QLatin1String("ALL"))
        return Desenlace::Rechazado;
    op.feedback.setEstado(texto("Borrando ficheros de datos de la memoria del dispositivo ...",
                                "Deleting data files from device memory..."));
    op.feedback.habilitarBotones(false, false);
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMDELFILES")),
                                                 Timeouts::borrarFicheros);
    bool correcto = false;
    if (r.desenlace) {
        op.feedback.addTRes(r.texto);
        correcto = r.texto.contains(QStringLiteral("OK"));
    }
    const Desenlace desenlace = correcto ? Desenlace::Correcto : primerFallo({r.desenlace});
    if (desenlace) {
        lista.LFicheros.clear();
        refreshNumberOfFiles(lista);
        if (lista.repintar)
            lista.repintar();
    }
    return desenlace;
}

Desenlace deleteFile(Operacion &op, const QString &fichero)
{
    return (ejecutarComandoBreve(op, comandoDispositivo(QStringLiteral("CUSTOMDELFILE,")) + fichero, Timeouts::borrarFicheros));
}
