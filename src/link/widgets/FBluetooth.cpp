/*
 * Runs the Bluetooth device dialog: once shown it searches, lists only the devices
 * esDispositivoZnt accepts, and on Select gives the chosen radio and device to the link and keeps
 * what checkBluetoothCommunication returned. The search result stays in busqueda, and each list
 * row holds the index of its device in busqueda.dispositivos, so the rows and that result must
 * come from the same search. The three buttons are disabled while a search or connection runs, and
 * processEvents lets the status text paint before each blocking call. cancelada starts true and is
 * cleared only on Select.
 */
#include "link/widgets/FBluetooth.h"
#include "base/Idioma.h"
#include "link/Bluetooth.h"
#include "protocol/Mensajes.h"
#include "protocol/Prompts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

FBluetooth::FBluetooth(BLUETOOTH &l, Prompts &p, QWidget *padre) : QDialog(padre), enlace(l), prompts(p)
{
    setObjectName(QStringLiteral("FBluetooth"));
    setWindowTitle(texto("Dispositivos bluetooth", "Bluetooth devices"));
    setFixedSize(420, 300);
    auto *Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 8, 396, 20);
    LDevices = new QListWidget(this);
    LDevices->setObjectName(QStringLiteral("LDevices"));
    LDevices->setGeometry(12, 30, 396, 170);
    LEstado = new QLabel(this);
    LEstado->setObjectName(QStringLiteral("LEstado"));
    LEstado->setGeometry(12, 206, 396, 40);
    LEstado->setWordWrap(true);
    const char *es[] = {"Seleccionar", "Cancelar", "Buscar"};
    const char *en[] = {"Select", "Cancel", "Search"};
    // Index 0 is Select, 1 Cancel, 2 Search; the lambda captures i so that BAceptarCancelar_Click
    // can dispatch on it.
    for (int i = 0; i < 3; ++i) {
        BAceptarCancelar[i] = new QPushButton(texto(es[i], en[i]), this);
        BAceptarCancelar[i]->setObjectName(QStringLiteral("BAceptarCancelar_%1").arg(i));
        // The buttons sit 134 px apart, at x = 12, 146 and 280, each 126 wide, so the last ends at
        // 406 inside the 420-wide dialog.
        BAceptarCancelar[i]->setGeometry(12 + i * 134, 256, 126, 32);
        connect(BAceptarCancelar[i], &QPushButton::clicked, this, [this, i] { BAceptarCancelar_Click(i); });
    }
    BAceptarCancelar[0]->setDefault(true);
}

// The first search starts once the dialog is on screen.
void FBluetooth::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // showEvent runs on every show; cargado keeps the automatic search to the first one.
    if (cargado)
        return;
    cargado = true;
    // A zero-delay timer runs the blocking search after the show event returns, so the dialog is
    // on screen before the search starts.
    QTimer::singleShot(0, this, [this] { buscarDispositivos(true); });
}

void FBluetooth::habilitar(bool valor)
{
    for (QPushButton *b : BAceptarCancelar)
        b->setEnabled(valor);
}

void FBluetooth::buscarDispositivos(bool busquedaRapida)
{
    LDevices->clear();
    LEstado->setText(texto("Buscando dispositivos bluetooth ZNT ...", "Searching ZNT bluetooth devices ..."));
    habilitar(false);
    // Paints the status text and the disabled buttons before the search blocks the event loop.
    QApplication::processEvents();
    busqueda = buscarDispositivosBluetooth(busquedaRapida);
    if (busqueda.hayAdaptador) {
        for (int i = 0; i < busqueda.dispositivos.size(); ++i) {
            const QBluetoothDeviceInfo &d = busqueda.dispositivos.at(i);
            if (!esDispositivoZnt(d))
                continue;
            auto *linea = new QListWidgetItem(lineaDispositivo(d), LDevices);
            // The row stores the device's index in the full result, not its row number, because
            // non-ZNT devices are skipped and the two differ.
            linea->setData(Qt::UserRole, i);
        }
    } else {
        LEstado->setText(mensajeSinBluetooth());
        prompts.mensaje(mensajeSinBluetoothDetalle());
    }
    habilitar(true);
    LEstado->clear();
}

void FBluetooth::BAceptarCancelar_Click(int indice)
{
    switch (indice) {
    case 0: {
        const QListWidgetItem *linea = LDevices->currentItem();
        // currentItem can stay set while nothing is selected, so both are checked.
        if (!linea || !linea->isSelected()) {
            prompts.mensaje(mensajeSinSeleccionBluetooth());
            return;
        }
        const QBluetoothDeviceInfo &d = busqueda.dispositivos.at(linea->data(Qt::UserRole).toInt());
        habilitar(false);
        LEstado->setText(texto("Conectando con ", "Connecting to ") + d.name() + QStringLiteral(" ..."));
        QApplication::processEvents();
        enlace.setRadioBluetooth(busqueda.radio);
        enlace.setDeviceBluetooth(d.address(), d.name());
        enlace.closeComm();
        causa = enlace.checkBluetoothCommunication(false);
        // The dialog is accepted whatever the check gave; the caller reads comprobacion() to learn
        // whether the connection worked.
        cancelada = false;
        accept();
        return;
    }
    case 1:
        cancelada = true;
        reject();
        return;
    case 2:
        buscarDispositivos(false);
        QApplication::processEvents();
        buscarDispositivos(false);
        return;
    }
}
