#include "files/ImportacionFicheros.h"
#include "protocol/Mensajes.h"
#include "base/Interrupcion.h"
#include "files/BorradoFicheros.h"
#include "files/EscrituraFichero.h"
#include "files/NombreFichero.h"
#include "protocol/CodigoCaracteres.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"

#include <QDir>
#include <QFileInfo>

namespace {
enum class Intento {
    Importado,
    Fallido,     // worth another attempt
    Abandonado,  // not stored here, and the user chose to go on: no further attempt
    Conservado,  // already in the folder, kept
    Terminar,    // the import ends
};

struct Importacion
{
    Operacion &op;
    const QString &carpeta;  // where the files go
    bool borrar = false;
    SiExiste siExiste = SiExiste::Preguntar;
    ResultadoImportacion &resultado;
    bool ocupado = false;  // once any attempt was answered busy
    bool login = false;    // once any attempt was answered login needed
    Desenlace otro = Desenlace::Rechazado;  // the first other failure: link, damaged answer, local file
};

QString rutaEnDatos(const QString &carpeta, const QString &nombre)
{
    return carpeta + QLatin1Char('/') + nombre;
}

// After a file that could not be stored: false when the user ends the import.
bool seguirImportando(Operacion &op, const QString &carpeta, const QString &nombre)
{
    return op.prompts.pregunta(texto("El fichero ", "The file ") + rutaEnDatos(carpeta, nombre)
                               + texto(" se ha importado con ERROR. ¿Desea continuar importando archivos?",
                                       " has been imported with ERROR. Do you want to continue importing files?"));
}

// A downloaded file that is not stored here (declined overwrite, or the disk refused it):
// downloading it again would change nothing, so the file ends there unless the user ends
// the import.
Intento noGuardado(Operacion &op, const QString &carpeta, const QString &nombre)
{
    op.feedback.setEstado(texto("Fichero [", "File [") + nombre
                          + texto("] importado con ERROR", "] imported with ERROR"));
    if (!seguirImportando(op, carpeta, nombre))
        return Intento::Terminar;
    esperar(1);
    return Intento::Abandonado;
}

// Deletes a stored file from the device.
Desenlace borrarImportado(Operacion &op, const QString &nombre)
{
    esperar(0.5);
    op.feedback.setEstado(texto("Borrando fichero ", "Deleting file ") + nombre + QStringLiteral(" ..."));
    Desenlace borrado = deleteFile(op, nombre);
    if (!borrado && borrado != Desenlace::Interrumpido)
        borrado = deleteFile(op, nombre);
    QString fin;
    if (borrado)
        fin = texto("] borrado CORRECTAMENTE", "] SUCCESSFULLY deleted");
    else if (borrado == Desenlace::Interrumpido)
        // The request may have reached the device before the stop.
        fin = texto("]: borrado interrumpido; puede que se haya borrado del dispositivo",
                    "]: deletion interrupted; it may have been deleted from the device");
    else
        fin = texto("] borrado con ERROR", "] deleted with ERROR");
    op.feedback.setEstado(texto("Fichero [", "File [") + nombre + fin);
    esperar(1);
    return borrado;
}

// Stores what the device sent; on any local problem the user is told why, and fallo keeps it.
Intento guardar(Operacion &op, const QString &carpeta, const QString &nombre, const QByteArray &datos,
                Desenlace *fallo)
{
    if (!QDir(carpeta).exists() && !QDir().mkpath(carpeta)) {
        op.prompts.mensaje(texto("No se puede crear el directorio de datos ", "Cannot create the data folder ")
                           + carpeta);
        *fallo = Desenlace::local(texto("no se puede crear ", "cannot create ") + carpeta);
        return noGuardado(op, carpeta, nombre);
    }
    const QString ruta = rutaEnDatos(carpeta, nombre);
    if (QFileInfo::exists(ruta)
        && !op.prompts.pregunta(texto("El fichero ", "File ") + ruta
                                + texto(" ya existe en destino. ¿Desea sobreescribirlo?",
                                        " exists. Do you want to overwrite it?")))
        return noGuardado(op, carpeta, nombre);
    QString error;
    if (!escribirFicheroEntero(ruta, datos, &error)) {
        op.prompts.mensaje(texto("No se puede escribir el fichero ", "Cannot write the file ") + ruta
                           + QStringLiteral(": ") + error);
        *fallo = Desenlace::local(error);
        return noGuardado(op, carpeta, nombre);
    }
    op.feedback.setEstado(texto("Fichero [", "File [") + nombre
                          + texto("] importado CORRECTAMENTE", "] SUCCESSFULLY imported"));
    return Intento::Importado;
}

Intento intentar(Importacion &imp, const QString &nombre, int intento, int posicion, int total)
{
    Operacion &op = imp.op;
    const QString reintento = intento == 0 ? QString()
                                           : texto("Reintento: ", "Retry: ") + QString::number(intento)
                                                 + QStringLiteral("/3");
    op.feedback.setEstado(texto("Importando fichero [", "Importing file [") + nombre
                          + texto("] de datos de la memoria del dispositivo ...  (", "] from device memory ...  (")
                          + QString::number(posicion) + QLatin1Char('/') + QString::number(total)
                          + QStringLiteral(")   ") + reintento);
    // A name that could leave the data directory is never asked for nor written.
    if (!nombreFicheroSeguro(nombre)) {
        op.feedback.addTRes(texto("Nombre de fichero no válido: ", "Invalid file name: ") + nombre);
        return Intento::Fallido;
    }
    // A file already here is kept, or ends the import, without being downloaded.
    if (imp.siExiste != SiExiste::Preguntar && QFileInfo::exists(rutaEnDatos(imp.carpeta, nombre))) {
        if (imp.siExiste == SiExiste::Terminar) {
            imp.resultado.existente = nombre;
            return Intento::Terminar;
        }
        op.feedback.setEstado(texto("Fichero [", "File [") + nombre
                              + texto("] ya existe en destino: se conserva", "] already exists: kept"));
        return Intento::Conservado;
    }
    const Intercambio r = intercambioOperacion(op, nombre, Timeouts::descargaFichero, TramaFichero);
    if (!r.error.isEmpty())
        op.feedback.addTRes(r.error);
    imp.ocupado = imp.ocupado || r.desenlace == Desenlace::Ocupado;
    imp.login = imp.login || r.desenlace == Desenlace::LoginNecesario;
    if (!r.respuesta) {
        if (imp.otro == Desenlace::Rechazado)
            imp.otro = primerFallo({r.desenlace});
        return Intento::Fallido;
    }
    op.feedback.addTRes(r.texto);
    if (!r.desenlace)
        return Intento::Fallido;
    Desenlace local = Desenlace::Rechazado;
    const Intento guardado = guardar(op, imp.carpeta, nombre, r.datos, &local);
    if (local == Desenlace::FalloLocal && imp.otro == Desenlace::Rechazado)
        imp.otro = local;
    if (guardado == Intento::Importado && imp.borrar) {
        // An interrupted deletion may have reached the device: it is not said to be there.
        if (const Desenlace borrado = borrarImportado(op, nombre); !borrado && borrado != Desenlace::Interrumpido)
            imp.resultado.sinBorrar.append(nombre);
    } else if (guardado == Intento::Importado) {
        esperar(1);
    }
    return guardado;
}

// Busy before login needed, whichever came first; then the first other failure.
Desenlace desenlaceFinal(const Importacion &imp, bool correcto)
{
    if (correcto)
        return Desenlace::Correcto;
    if (imp.ocupado)
        return Desenlace::Ocupado;
    return imp.login ? Desenlace(Desenlace::LoginNecesario) : imp.otro;
}
} // namespace

ResultadoImportacion BImportar_Click(Operacion &op, ListaFicheros &lista, int Index, const QString &carpeta,
                                     SiExiste siExiste)
{
    op.feedback.habilitarBotones(false, false);
    ResultadoImportacion resultado;
    Importacion imp{op, carpeta, Index == 1, siExiste, resultado};
    const QStringList nombres = lista.LFicheros;
    const int total = int(nombres.size());
    // The first file request starts on a fresh connection.
    if (Link *enlace = op.enlace.enlaceActual())
        enlace->closeComm();
    op.feedback.setSScroll(0);

    bool terminar = false;
    for (int i = 0; i < total && !terminar && !interrupcionPedida(); ++i) {
        const QString &nombre = nombres.at(i);
        op.feedback.setSScroll(qRound((i + 1) * 100.0 / total));
        esperar(0.25);
        Intento r = Intento::Fallido;
        for (int intento = 0; intento < 4 && r == Intento::Fallido && !interrupcionPedida(); ++intento)
            r = intentar(imp, nombre, intento, i + 1, total);
        // Only a file that failed every attempt asks here; one not stored here asked already.
        terminar = r == Intento::Terminar || (r == Intento::Fallido && !interrupcionPedida()
                                              && !seguirImportando(op, carpeta, nombre));
        if (r == Intento::Importado)
            resultado.importados.append(nombre);
        else if (r == Intento::Conservado)
            resultado.conservados.append(nombre);
        else if (resultado.existente != nombre)
            resultado.fallidos.append(nombre);
    }
    const bool todos = total > 0 && resultado.importados.size() + resultado.conservados.size() == total;

    const Desenlace releida = leerFicherosDeDispositivo(op, lista);
    mostrarPaso(op, Accion::ListaFicheros, releida, int(lista.LFicheros.size()));
    op.feedback.actualizarBotonesFicheros();
    op.feedback.setSScroll(0);
    resultado.desenlace = desenlaceFinal(imp, todos);
    if (resultado.desenlace && !resultado.sinBorrar.isEmpty())
        resultado.desenlace = resultado.desenlace.con(Desenlace::SinBorrar, resultado.sinBorrar.join(QStringLiteral(", ")));
    if (interrupcionPedida() && !todos)
        resultado.desenlace = Desenlace::Interrumpido;
    op.feedback.habilitarBotones(true, true);
    return resultado;
}
