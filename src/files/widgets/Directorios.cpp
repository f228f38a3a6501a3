/*
 * A fixed-size dialog for choosing the data directory: Drive1 lists the mounted volumes, Dir1
 * shows a folders-only tree, and LDir echoes rutaDir1. Changing the volume and calling initForm
 * both go through mostrarCarpeta, which roots the tree and selects a folder. Picking a folder in
 * the tree updates rutaDir1. Accept passes the trimmed rutaDir1 to setDir and records it in
 * guardada only when it was saved.
 */
#include "files/widgets/Directorios.h"
#include "files/Carpetas.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "base/widgets/Escala.h"
#include "protocol/Prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

Directorios::Directorios(Prompts &p, QWidget *padre) : QDialog(padre), prompts(p)
{
    setObjectName(QStringLiteral("Directorios"));
    setWindowTitle(texto("Seleccionar directorio", "Directory selection"));
    setFixedSize(420, 420);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(12, 12, 396, 26);
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        // A volume is listed only when it is valid and ready and its root is a folder. Its item
        // data holds that root path, which findData matches later.
        if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isDir())
            Drive1->addItem(v.rootPath(), v.rootPath());
    }

    modelo = new QFileSystemModel(this);
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model watches from the system root so that any volume's folders can be listed; the
    // view's own root is set in mostrarCarpeta.
    modelo->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(12, 46, 396, 286);
    Dir1->setModel(modelo);
    // Only the name column stays visible.
    for (int c = 1; c < modelo->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);

    LDir = new QLabel(this);
    LDir->setObjectName(QStringLiteral("LDir"));
    LDir->setGeometry(12, 338, 396, 24);

    auto *aceptar = new QPushButton(texto("Aceptar", "Accept"), this);
    aceptar->setObjectName(QStringLiteral("BAceptarCancelar_0"));
    aceptar->setGeometry(180, 380, 110, 28);
    auto *cancelar = new QPushButton(texto("Cancelar", "Cancel"), this);
    cancelar->setObjectName(QStringLiteral("BAceptarCancelar_1"));
    cancelar->setGeometry(298, 380, 110, 28);

    escalarDisposicion(this);
    connect(aceptar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(0); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BAceptarCancelar_Click(1); });
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid()) {
            rutaDir1 = modelo->filePath(i);
            LDir->setText(rutaDir1);
        }
    });

    // Until initForm says otherwise: the user's home folder on its volume.
    const QString inicio = QDir::homePath();
    {
        // Blocked so that choosing the volume does not fire Drive1_Change, which would show the
        // volume root instead of inicio.
        const QSignalBlocker b(Drive1);
        // findData gives -1 when the home folder's volume is not listed; the combo then has no
        // current item, and mostrarCarpeta roots the tree at the system root.
        Drive1->setCurrentIndex(Drive1->findData(QStorageInfo(inicio).rootPath()));
    }
    mostrarCarpeta(inicio);
}

void Directorios::mostrarCarpeta(const QString &carpeta)
{
    const QString raiz = Drive1->currentData().toString();
    Dir1->setRootIndex(modelo->index(raiz.isEmpty() ? QDir::rootPath() : raiz));
    const QModelIndex i = modelo->index(carpeta);
    Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i);
    // Set directly even when the model has no index for carpeta, so Accept still uses this path.
    rutaDir1 = carpeta;
    LDir->setText(carpeta);
}

void Directorios::Drive1_Change()
{
    mostrarCarpeta(Drive1->currentData().toString());
}

void Directorios::initForm(const QString &directorioInicial)
{
    const QFileInfo info(directorioInicial);
    // An empty or non-folder path leaves the home folder shown.
    if (directorioInicial.isEmpty() || !info.isDir())
        return;
    const QString carpeta = info.absoluteFilePath();
    {
        const QSignalBlocker b(Drive1);
        const int unidad = Drive1->findData(QStorageInfo(carpeta).rootPath());
        // When the folder's volume is not listed, the current volume stays selected.
        if (unidad >= 0)
            Drive1->setCurrentIndex(unidad);
    }
    mostrarCarpeta(carpeta);
}

void Directorios::BAceptarCancelar_Click(int indice)
{
    if (indice == 0) {
        QString error;
        // setDir refuses a blank path without any message, so the dialog closes without saving it.
        const QString carpeta = recortarEspacios(rutaDir1);
        if (setDir(QStringLiteral("data"), carpeta, &error))
            guardada = carpeta;
        else if (!error.isEmpty())
            prompts.mensaje(error);
        // The dialog is accepted even when the save failed; callers tell the two cases apart by
        // whether carpetaGuardada is empty.
        accept();
        return;
    }
    // Any index other than 0 acts as Cancel.
    reject();
}
