#pragma once
#include "link/EnlaceElegido.h"
#include "link/PuertosSerie.h"

#include <QObject>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QWidget;

// The window's link choice: the option buttons OCOMS(0) serial / OCOMS(1) Bluetooth and the
// port list CCOM. Every change is passed on to the chosen link at once. CCOM is read again
// from the port source each time its list opens, so adapters plugged in later appear.
// Whether the computer has a Bluetooth adapter (switched on or not) that BlueZ reports.
bool hayAdaptadorBluetooth();

class EleccionEnlace : public QObject
{
    Q_OBJECT
public:
    // Builds the controls: OCOMS(0) and CCOM in marcoSerie, OCOMS(1) in marcoBluetooth.
    EleccionEnlace(QWidget *marcoSerie, QWidget *marcoBluetooth, QObject *padre = nullptr);

    // Lists the source's serial ports and the extra ones, which stay listed from then on;
    // the first extra one is selected. The option chosen at start is Bluetooth on a computer
    // with an adapter (hayBluetooth), the serial port on one without.
    void iniciar(const QStringList &extra, FuentePuertos fuente = puertosDelSistema, bool hayBluetooth = true);

    // Lists the serial ports of this source too, keeping the port chosen; the window calls it
    // once it is on screen, since asking the system takes a while.
    void listarTambien(FuentePuertos fuente);

    EnlaceElegido &elegido() { return enlace; }
    // OCOMS(0) serial, OCOMS(1) Bluetooth.
    QRadioButton *opcion(int indice) const { return OCOMS[indice]; }
    QComboBox *puertos() const { return CCOM; }

private:
    // Fills CCOM again, keeping the selection on the same port while it is listed.
    void llenarPuertos();
    void actualizar();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    EnlaceElegido enlace;
    FuentePuertos fuente;
    QStringList puertosExtra;
    QRadioButton *OCOMS[2] = {};
    QButtonGroup *grupoEnlace = nullptr;
    QComboBox *CCOM = nullptr;
};
