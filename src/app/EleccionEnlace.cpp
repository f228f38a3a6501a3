#include "app/EleccionEnlace.h"

#include <QBluetoothLocalDevice>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>

#include <functional>

namespace {
// A combo box that has its list filled afresh just before the list opens.
class ComboRenovable : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> alAbrir;

    void showPopup() override
    {
        if (alAbrir)
            alAbrir();
        QComboBox::showPopup();
    }
};
} // namespace

EleccionEnlace::EleccionEnlace(QWidget *marcoSerie, QWidget *marcoBluetooth, QObject *padre) : QObject(padre)
{
    OCOMS[0] = new QRadioButton(QStringLiteral("SERIAL PORT"), marcoSerie);
    OCOMS[0]->setObjectName(QStringLiteral("OCOMS_0"));
    OCOMS[0]->setGeometry(10, 16, 120, 28);
    auto *combo = new ComboRenovable(marcoSerie);
    combo->alAbrir = [this] { llenarPuertos(); };
    CCOM = combo;
    CCOM->setObjectName(QStringLiteral("CCOM"));
    CCOM->setGeometry(134, 16, 156, 28);
    CCOM->installEventFilter(this);
    OCOMS[1] = new QRadioButton(QStringLiteral("BLUETOOTH"), marcoBluetooth);
    OCOMS[1]->setObjectName(QStringLiteral("OCOMS_1"));
    OCOMS[1]->setGeometry(10, 16, 120, 28);
    grupoEnlace = new QButtonGroup(this);
    grupoEnlace->setExclusive(true);
    grupoEnlace->addButton(OCOMS[0], 0);
    grupoEnlace->addButton(OCOMS[1], 1);
    connect(grupoEnlace, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            actualizar();
    });
    connect(CCOM, &QComboBox::currentIndexChanged, this, &EleccionEnlace::actualizar);
    actualizar();
}

bool hayAdaptadorBluetooth()
{
    return !QBluetoothLocalDevice::allDevices().isEmpty();
}

void EleccionEnlace::iniciar(const QStringList &extra, FuentePuertos fuentePuertos, bool hayBluetooth)
{
    fuente = std::move(fuentePuertos);
    puertosExtra = extra;
    llenarPuertos();
    // A port named on the command line is the one the user came for.
    if (!extra.isEmpty()) {
        const int porRuta = CCOM->findData(extra.first());
        CCOM->setCurrentIndex(qMax(0, porRuta >= 0 ? porRuta : CCOM->findText(extra.first())));
    }
    // Without an adapter the Bluetooth option could only lead to a message at login.
    OCOMS[hayBluetooth ? 1 : 0]->setChecked(true);
    actualizar();
}

void EleccionEnlace::listarTambien(FuentePuertos fuentePuertos)
{
    fuente = std::move(fuentePuertos);
    llenarPuertos();
}

void EleccionEnlace::llenarPuertos()
{
    const QString anterior = CCOM->currentData().toString();
    {
        const QSignalBlocker bloqueo(CCOM);
        CCOM->clear();
        for (const PuertoSerie &p : puertosOfrecidos(fuente ? fuente() : QList<PuertoSerie>(), puertosExtra))
            CCOM->addItem(p.nombre, p.ruta);
        CCOM->setCurrentIndex(qMax(0, CCOM->findData(anterior)));
    }
    actualizar();
}

void EleccionEnlace::actualizar()
{
    if (OCOMS[0]->isChecked())
        enlace.elegirSerie(CCOM->currentData().toString());
    else
        enlace.elegirBluetooth();
}

bool EleccionEnlace::eventFilter(QObject *objeto, QEvent *evento)
{
    // The port is picked from the list only: every key is discarded but Tab and Shift+Tab,
    // which move on to the next field.
    if (objeto == CCOM && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        return tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab;
    }
    return QObject::eventFilter(objeto, evento);
}
