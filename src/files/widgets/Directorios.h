#pragma once
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;
class Prompts;

// Folder choice for the data directory: mounted volumes (Drive1), their folder tree (Dir1)
// and the chosen path (LDir). Accept saves the folder as the data directory (datadir.txt);
// the caller takes it from carpetaGuardada.
class Directorios : public QDialog
{
    Q_OBJECT
public:
    Directorios(Prompts &prompts, QWidget *padre = nullptr);

    // Shows the volume and folder of directorioInicial; a missing folder changes nothing.
    void initForm(const QString &directorioInicial);
    void BAceptarCancelar_Click(int indice);
    // The folder selected in Dir1.
    QString ruta() const { return rutaDir1; }
    // The folder Accept saved as the data directory; empty when none was (cancelled, or it
    // could not be saved: the data directory stays as it was).
    QString carpetaGuardada() const { return guardada; }

private:
    void Drive1_Change();
    void mostrarCarpeta(const QString &carpeta);

    Prompts &prompts;
    QComboBox *Drive1;
    QTreeView *Dir1;
    QFileSystemModel *modelo;
    QLabel *LDir;
    QString rutaDir1;
    QString guardada;
};
