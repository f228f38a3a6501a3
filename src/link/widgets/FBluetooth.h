#pragma once
#include "link/BusquedaBluetooth.h"
#include "protocol/Link.h"

#include <QDialog>

class BLUETOOTH;
class Prompts;
class QLabel;
class QListWidget;
class QPushButton;

// The Bluetooth device list of the login: searches on opening, lists the ZNT- loggers in
// reach, and on Select points the link at the chosen one and connects (pairing first when
// needed). The link's statusComm tells whether that worked.
class FBluetooth : public QDialog
{
    Q_OBJECT
public:
    FBluetooth(BLUETOOTH &enlace, Prompts &prompts, QWidget *padre = nullptr);

    void buscarDispositivos(bool busquedaRapida);
    void BAceptarCancelar_Click(int indice);

    // True unless a device was selected (Cancel, or the window closed).
    bool cancelado() const { return cancelada; }
    // What connecting to the selected device gave.
    CausaEnlace comprobacion() const { return causa; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void habilitar(bool valor);

    BLUETOOTH &enlace;
    Prompts &prompts;
    QListWidget *LDevices;
    QLabel *LEstado;
    QPushButton *BAceptarCancelar[3];
    ResultadoBusqueda busqueda;
    bool cancelada = true;
    bool cargado = false;
    CausaEnlace causa = MotivoEnlace::SinEnlace;
};
