#pragma once
#include "files/ListaFicheros.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class EntornoVentana;
class QLabel;
class QListWidget;
class QPushButton;

// The frame of the device's data files on the tools page: the list, importing and deleting
// them, and the folder they are stored in.
class ParteFicheros : public QGroupBox
{
    Q_OBJECT
public:
    ParteFicheros(EntornoVentana &entorno, QWidget *padre);

    // The device's data file list, mirrored by LFicheros and LLISTA.
    ListaFicheros &lista() { return ficheros; }
    // Empties the list (after a login).
    void vaciar();
    void refreshNumberOfFiles();
    // Shows the data folder now chosen.
    void mostrarDirectorio();
    // Where imports go: the folder chosen in this run with "Change folder", else the one the
    // program started with.
    QString carpetaDatos() const;

    void BGetFileList_Click();
    void BImportar_Click(int indice);
    void BDelFiles_Click();
    void BDirectorioDatos_Click();
    void BAbrirUbicacion_Click();

    // What an operation disables while it runs; the file buttons only while the list is empty.
    QList<QWidget *> controlesOperacion() const;
    QList<QWidget *> botonesFicheros() const;

    QPushButton *botonLeerLista() const { return BGetFileList; }
    QPushButton *botonImportar(int indice) const { return BImportar[indice]; }
    QPushButton *botonBorrar() const { return BDelFiles; }
    QListWidget *listaFicheros() const { return LFicheros; }
    QLabel *rotuloLista() const { return LLISTA; }
    QLabel *rotuloDirectorio() const { return LDirectorioDatos; }

signals:
    // Every file was stored: the device clock is set next.
    void ficherosImportados();

private:
    EntornoVentana &entorno;
    ListaFicheros ficheros;
    QPushButton *BGetFileList = nullptr;
    QLabel *LLISTA = nullptr;
    QListWidget *LFicheros = nullptr;
    QPushButton *BImportar[2] = {};
    QPushButton *BDelFiles = nullptr;
    QLabel *LDirectorioDatos = nullptr;
    QPushButton *BDirectorioDatos = nullptr;
    QPushButton *BAbrirUbicacion = nullptr;
    QString carpetaElegida;  // empty until one is chosen and saved
};
