/*
 * Builds the data files frame and runs its buttons. ficheros holds the names and the caption; the
 * repintar callback set here copies them into LFicheros and LLISTA, so code that changes the list
 * only needs to call it. Imports go to carpetaDatos, and a successful import emits
 * ficherosImportados.
 */
#include "app/ParteFicheros.h"
#include "app/CierreVentana.h"
#include "app/Controles.h"
#include "app/EntornoVentana.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "files/BorradoFicheros.h"
#include "files/Carpetas.h"
#include "files/ImportacionFicheros.h"
#include "files/widgets/AbrirUbicacion.h"
#include "files/widgets/Directorios.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace controles;

ParteFicheros::ParteFicheros(EntornoVentana &entorno, QWidget *padre) : QGroupBox(padre), entorno(entorno)
{
    setObjectName(QStringLiteral("FFILES"));
    setTitle(texto("Lectura Local de Ficheros de Datos", "Local Reading of Data Files"));
    setGeometry(435, 0, 426, 520);
    BGetFileList = boton(this, QStringLiteral("BGetFileList"), texto("Leer lista ficheros", "Read file list"), QRect(10, 22, 150, 28));
    LLISTA = etiqueta(this, QStringLiteral("LLISTA"), texto("Ficheros de datos en sensor (0)", "Data files stored in sensor (0)"), QRect(10, 56, 400, 20));
    LFicheros = crear<QListWidget>(this, QStringLiteral("LFicheros"), QRect(10, 78, 406, 300));
    LFicheros->setSelectionMode(QAbstractItemView::NoSelection);
    BImportar[0] = boton(this, QStringLiteral("BImportar_0"), texto("Importar", "Import"), QRect(10, 386, 130, 28));
    BImportar[1] = boton(this, QStringLiteral("BImportar_1"), texto("Importar y Borrar", "Import and Delete"), QRect(146, 386, 130, 28));
    BDelFiles = boton(this, QStringLiteral("BDelFiles"), texto("Borrar", "Delete"), QRect(282, 386, 130, 28));
    etiqueta(this, QStringLiteral("LDirectorioDatosX"), texto("Directorio de datos:", "Data directory:"), QRect(10, 424, 400, 20));
    LDirectorioDatos = etiqueta(this, QStringLiteral("LDirectorioDatos"), QString(), QRect(10, 446, 406, 22));
    LDirectorioDatos->setFrameShape(QFrame::StyledPanel);
    BDirectorioDatos = boton(this, QStringLiteral("BDirectorioDatos"), texto("Cambiar directorio", "Change folder"), QRect(10, 476, 150, 28));
    BAbrirUbicacion = boton(this, QStringLiteral("BAbrirUbicacion"), texto("Abrir ubicación", "Open location"), QRect(166, 476, 150, 28));

    entorno.alPulsar(BGetFileList, [this] { BGetFileList_Click(); });
    // i is captured by value: 0 is Import and 1 Import and Delete, passed on as the routine's
    // indice.
    for (int i = 0; i < 2; ++i)
        entorno.alPulsar(BImportar[i], [this, i] { BImportar_Click(i); });
    entorno.alPulsar(BDelFiles, [this] { BDelFiles_Click(); });
    entorno.alPulsar(BDirectorioDatos, [this] { BDirectorioDatos_Click(); });
    entorno.alPulsar(BAbrirUbicacion, [this] { BAbrirUbicacion_Click(); });
    // Rebuilds the list from scratch each time and repaints at once, so changes show during a
    // running operation rather than after it.
    ficheros.repintar = [this] {
        LFicheros->clear();
        LFicheros->addItems(ficheros.LFicheros);
        LLISTA->setText(ficheros.LLISTA);
        LFicheros->repaint();
    };
}

QList<QWidget *> ParteFicheros::controlesOperacion() const
{
    return {BGetFileList};
}

QList<QWidget *> ParteFicheros::botonesFicheros() const
{
    return {BImportar[0], BImportar[1], BDelFiles};
}

// The names are cleared, then refreshNumberOfFiles passes the list to the global routine and
// repaints both widgets.
void ParteFicheros::vaciar()
{
    ficheros.LFicheros.clear();
    refreshNumberOfFiles();
}

void ParteFicheros::refreshNumberOfFiles()
{
    ::refreshNumberOfFiles(ficheros);
    ficheros.repintar();
}

void ParteFicheros::mostrarDirectorio()
{
    LDirectorioDatos->setText(textoDirectorioDatos(carpetaDatos()));
}

QString ParteFicheros::carpetaDatos() const
{
    // An empty carpetaElegida means none chosen: with none chosen, imports go to directorioDatos;
    // after a save, to the saved folder.
    return carpetaElegida.isEmpty() ? directorioDatos : carpetaElegida;
}

void ParteFicheros::BGetFileList_Click()
{
    Operacion op = entorno.operacion();
    const Desenlace d = ::BGetFileList_Click(op, ficheros);
    // The number of files now listed goes with the outcome to cerrarOperacion.
    cerrarOperacion(op.feedback, op.prompts, Accion::ListaFicheros, d, int(ficheros.LFicheros.size()));
}

void ParteFicheros::BImportar_Click(int indice)
{
    Operacion op = entorno.operacion();
    const ResultadoImportacion r = ::BImportar_Click(op, ficheros, indice, carpetaDatos());
    cerrarOperacion(op.feedback, op.prompts, Accion::ImportarFicheros, r.desenlace);
    // Only on success does the signal fire; the tools page sets the device clock in response.
    if (r.desenlace)
        emit ficherosImportados();
}

void ParteFicheros::BDelFiles_Click()
{
    Operacion op = entorno.operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::BorrarFicheros, ::BDelFiles_Click(op, ficheros));
}

void ParteFicheros::BDirectorioDatos_Click()
{
    Directorios dialogo(entorno.prompts(), window());
    dialogo.initForm(carpetaDatos());
    dialogo.exec();
    // An empty carpetaGuardada keeps the previous choice; the label is refreshed either way.
    if (!dialogo.carpetaGuardada().isEmpty())
        carpetaElegida = dialogo.carpetaGuardada();
    mostrarDirectorio();
}

void ParteFicheros::BAbrirUbicacion_Click()
{
    abrirUbicacion(carpetaDatos());
}
