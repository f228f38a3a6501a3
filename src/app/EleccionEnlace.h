#pragma once
#include "link/EnlaceElegido.h"

#include <QObject>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QWidget;

// The window's link choice: the option buttons OCOMS(0) serial / OCOMS(1) Bluetooth and the
// port list CCOM. Every change is passed on to the chosen link at once.
class EleccionEnlace : public QObject
{
    Q_OBJECT
public:
    // Builds the controls: OCOMS(0) and CCOM in marcoSerie, OCOMS(1) in marcoBluetooth.
    EleccionEnlace(QWidget *marcoSerie, QWidget *marcoBluetooth, QObject *padre = nullptr);

    // Lists the system's serial ports and the extra ones; the first extra one is selected.
    // Bluetooth is the option chosen at start.
    void iniciar(const QStringList &extra);

    EnlaceElegido &elegido() { return enlace; }

private:
    void llenarPuertos(const QStringList &extra);
    void actualizar();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    EnlaceElegido enlace;
    QRadioButton *OCOMS[2] = {};
    QButtonGroup *grupoEnlace = nullptr;
    QComboBox *CCOM = nullptr;
};
