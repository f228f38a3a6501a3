#pragma once
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;
class Prompts;

// Folder choice for the data directory: mounted volumes (Drive1), their folder tree (Dir1)
// and the chosen path (LDir). Accept makes the folder the data directory.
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

private:
    void Drive1_Change();
    void mostrarCarpeta(const QString &carpeta);

    Prompts &prompts;
    QComboBox *Drive1;
    QTreeView *Dir1;
    QFileSystemModel *modelo;
    QLabel *LDir;
    QString rutaDir1;
};
