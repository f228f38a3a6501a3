// The window's button handlers: each copies the screen into the page, runs the shared
// operation and shows the page again.
#include "app/FVelkor.h"
#include "config/OperacionesConfiguracion.h"
#include "config/widgets/FHoras.h"
#include "config/widgets/VistaConfiguracion.h"
#include "link/RS232.h"
#include "protocol/Idioma.h"
#include "tools/Login.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

void FVelkor::conectarBotones()
{
    const std::pair<const char *, void (FVelkor::*)()> botones[] = {
        {"BLogin", &FVelkor::BLogin_Click},
        {"BGetConfig", &FVelkor::BGetConfig_Click},
        {"BSetConfig", &FVelkor::BSetConfig_Click},
        {"BSalirConfig", &FVelkor::BSalirConfig_Click},
        {"BPassword", &FVelkor::BPassword_Click},
        {"BHorarios", &FVelkor::BHorarios_Click},
    };
    for (const auto &[nombre, accion] : botones)
        connect(findChild<QPushButton *>(QLatin1String(nombre)), &QPushButton::clicked, this, accion);
}

bool FVelkor::prepararEnlaceLogin()
{
    if (OCOMS[0]->isChecked()) {
        RS232 &serie = rs232();
        serie.numCom = CCOM->currentData().toString();
        return serie.checkComm();
    }
    return false;  // no Bluetooth link on this build yet
}

void FVelkor::BLogin_Click()
{
    vista->recoger();
    PasosLogin pasos;
    pasos.prepararEnlace = [this] { return prepararEnlaceLogin(); };
    pasos.pedirPassword = [this]() -> std::optional<QString> {
        if (pedirPasswordLogin)
            return pedirPasswordLogin();
        FData dialogo(*dialogos, this);
        dialogo.exec();
        return dialogo.password();
    };
    pasos.clearFieldsData = [this] { clearFieldsData(); };
    Operacion op = operacion();
    loginDispositivo(op, pagina, pasos);
    vista->mostrar();
}

void FVelkor::BGetConfig_Click()
{
    vista->recoger();
    Operacion op = operacion();
    leerConfiguracionDispositivo(op, pagina);
    vista->mostrar();
}

void FVelkor::BSetConfig_Click()
{
    vista->recoger();
    Operacion op = operacion();
    const ResultadoComprobacion r = establecerConfiguracion(op, pagina);
    if (!r.correcto) {
        if (auto *campo = findChild<QWidget *>(r.foco))
            campo->setFocus();
    }
}

void FVelkor::BSalirConfig_Click()
{
    vista->recoger();
    Operacion op = operacion();
    salirConfiguracion(op, pagina);
}

void FVelkor::BPassword_Click()
{
    Operacion op = operacion();
    FPassword dialogo(*dialogos, [&op](const QString &nuevo) { return setChangePassword(op, nuevo); }, this);
    dialogo.exec();
}

void FVelkor::BHorarios_Click()
{
    vista->recoger();
    ::BHorarios_Click(this, pagina);
    vista->mostrar();
}

void FVelkor::clearFieldsData()
{
    LFicheros->clear();
    refreshNumberOfFiles();
}

void FVelkor::refreshNumberOfFiles()
{
    findChild<QLabel *>(QStringLiteral("LLISTA"))
        ->setText(texto("Ficheros de datos en sensor (", "Data files stored in sensor (")
                  + QString::number(LFicheros->count()) + QLatin1Char(')'));
}
