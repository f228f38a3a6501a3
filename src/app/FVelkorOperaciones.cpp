// The window's button handlers: each copies the screen into the page, runs the shared
// operation and shows the page again.
#include "app/FVelkor.h"
#include "app/CierreVentana.h"
#include "config/OperacionesConfiguracion.h"
#include "config/widgets/CamposConfiguracion.h"
#include "config/widgets/FHoras.h"
#include "config/widgets/VistaConfiguracion.h"
#include "configfile/widgets/ImportExport.h"
#include "base/Idioma.h"
#include "files/BorradoFicheros.h"
#include "files/Carpetas.h"
#include "files/ImportacionFicheros.h"
#include "files/widgets/AbrirUbicacion.h"
#include "files/widgets/Directorios.h"
#include "link/Bluetooth.h"
#include "link/EnlaceElegido.h"
#include "link/widgets/FBluetooth.h"
#include "base/ValoresPrograma.h"
#include "protocol/Intercambio.h"
#include "tools/Login.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/Reloj.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

void FVelkor::conectarBotones()
{
    const std::pair<const char *, void (FVelkor::*)()> botones[] = {
        {"BLogin", &FVelkor::BLogin_Click},
        {"BGetConfig", &FVelkor::BGetConfig_Click},
        {"BSetConfig", &FVelkor::BSetConfig_Click},
        {"BSalirConfig", &FVelkor::BSalirConfig_Click},
        {"BPassword", &FVelkor::BPassword_Click},
        {"BHorarios", &FVelkor::BHorarios_Click},
        {"BCalibrar", &FVelkor::BCalibrar_Click},
        {"BLeerEstado", &FVelkor::BLeerEstado_Click},
        {"BSetHora", &FVelkor::BSetHora_Click},
        {"BGetFileList", &FVelkor::BGetFileList_Click},
        {"BTestLocal", &FVelkor::BTestLocal_Click},
        {"BTestEnvio", &FVelkor::BTestEnvio_Click},
        {"BDelFiles", &FVelkor::BDelFiles_Click},
        {"BDirectorioDatos", &FVelkor::BDirectorioDatos_Click},
        {"BAbrirUbicacion", &FVelkor::BAbrirUbicacion_Click},
    };
    // Each listed button runs its handler inside enOperacion. The init-capture copies the member
    // pointer because a structured binding cannot be captured by name before C++20.
    for (const auto &[nombre, accion] : botones)
        connect(findChild<QPushButton *>(QLatin1String(nombre)), &QPushButton::clicked, this,
                [this, accion = accion] { enOperacion([this, accion] { (this->*accion)(); }); });
    // Power and import each have two indexed buttons. The index goes to the handler: BImportar_1
    // calls BImportar_Click(1).
    for (int i = 0; i < 2; ++i) {
        connect(findChild<QPushButton *>(QStringLiteral("BPowerOnOff_%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { enOperacion([this, i] { BPowerOnOff_Click(i); }); });
        connect(findChild<QPushButton *>(QStringLiteral("BImportar_%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { enOperacion([this, i] { BImportar_Click(i); }); });
    }
    // repintar copies the file model's names and its LLISTA text into the widgets.
    // refreshNumberOfFiles calls it after updating the model.
    ficheros.repintar = [this] {
        LFicheros->clear();
        LFicheros->addItems(ficheros.LFicheros);
        findChild<QLabel *>(QStringLiteral("LLISTA"))->setText(ficheros.LLISTA);
        LFicheros->repaint();
    };
    connect(this, &FVelkor::importExportPedido, this, &FVelkor::abrirImportExport);
    // A new sensor type has emptied the level the status page shows.
    connect(vista, &VistaConfiguracion::tipoSensorCambiado, this, &FVelkor::mostrarEstado);
}

void FVelkor::mostrarEstado()
{
    // Each label is paired with the string it shows. The level and the distance come from the page
    // and the rest from the status fields.
    const std::pair<const char *, const QString *> valores[] = {
        {"LCobertura", &estado.LCobertura}, {"LRegistro", &estado.LRegistro}, {"LSim", &estado.LSim},
        {"LBateria", &estado.LBateria}, {"LNivelSensor", &pagina.LNivelSensor}, {"LFechaHora", &estado.LFechaHora},
        {"LFechaHoraUTC", &estado.LFechaHoraUTC}, {"LNumTransmisiones", &estado.LNumTransmisiones},
        {"LDistanciaX", &pagina.LDistanciaX},
    };
    for (const auto &[nombre, valor] : valores)
        findChild<QLabel *>(QLatin1String(nombre))->setText(*valor);
    ponerAyuda(findChild<QLabel *>(QStringLiteral("LHelp_24")), pagina.LHelp_24);
}

void FVelkor::BLeerEstado_Click()
{
    // recoger copies the screen into the page before the operation reads it. Handlers that change
    // the page call mostrar afterwards to copy it back.
    vista->recoger();
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::LeerEstado, leerEstadoDispositivo(op, pagina, estado));
    // The level is shown from the page, where any later choice of sensor type empties it.
    pagina.LNivelSensor = estado.LNivelSensor;
    mostrarEstado();
}

void FVelkor::BSetHora_Click()
{
    // The labels are emptied only once the user has said Yes.
    Operacion op = operacion();
    // The callback lets ajustarHoraDispositivo refresh the labels partway through, once they are
    // emptied. The final mostrarEstado shows whatever it left.
    cerrarOperacion(op.feedback, op.prompts, Accion::AjustarHora,
                    ajustarHoraDispositivo(op, estado, horaLocalActual, [this] { mostrarEstado(); }));
    mostrarEstado();
}

void FVelkor::BPowerOnOff_Click(int indice)
{
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::Alimentacion, alimentacionSensor(op, indice));
}

void FVelkor::BLogin_Click()
{
    vista->recoger();
    Operacion op = operacion();
    PasosLogin pasos;
    // op is captured by reference. This holds only because loginDispositivo runs these steps
    // before this function returns.
    pasos.prepararEnlace = [this, &op] {
        if (enlace().tipo() == EnlaceElegido::Tipo::Bluetooth)
            return prepararBluetooth();
        return comprobarEnlace(op.enlace);
    };
    pasos.pedirPassword = [this]() -> std::optional<QString> {
        std::optional<QString> password;
        // A password function given at start replaces the FData dialog. An empty optional means
        // the user cancelled.
        if (pedirPasswordLogin) {
            password = pedirPasswordLogin();
        } else {
            FData dialogo(*dialogos, this);
            dialogo.exec();
            password = dialogo.password();
        }
        // Cancel also drops the Bluetooth connection.
        if (!password)
            enlace().bluetooth().closeComm();
        return password;
    };
    pasos.clearFieldsData = [this] { clearFieldsData(); };
    // lectura stays Cancelado when loginDispositivo does not run the reading. In that case the
    // login's own result is the one reported.
    Desenlace lectura = Desenlace::Cancelado;
    const Desenlace login = loginDispositivo(op, pagina, pasos, &lectura);
    // After a login the reading, when it ran, has the last word.
    if (lectura == Desenlace::Cancelado)
        cerrarOperacion(op.feedback, op.prompts, Accion::Login, login);
    else
        cerrarOperacion(op.feedback, op.prompts, Accion::LeerConfiguracion, lectura);
    vista->mostrar();
    mostrarEstado();
}

// The device is chosen in FBluetooth, which connects to it; the link is usable when that
// worked and the list was not cancelled (a cancelled list ends the login with the plain error).
Desenlace FVelkor::prepararBluetooth()
{
    BLUETOOTH &bluetooth = enlace().bluetooth();
    FBluetooth dialogo(bluetooth, *dialogos, this);
    dialogo.exec();
    // The remote name is shown even when the list was cancelled or the connection failed.
    findChild<QLabel *>(QStringLiteral("LCurrentBluetooth"))->setText(bluetooth.getNameAndMacRemote());
    if (dialogo.cancelado())
        return Desenlace::Rechazado;
    // A failed check from the dialog is returned unchanged. A passing check still depends on
    // statusComm below.
    if (const Desenlace d = Desenlace::deEnlace(dialogo.comprobacion(), 0); !d)
        return d;
    return bluetooth.statusComm ? Desenlace::Correcto : Desenlace::Rechazado;
}

void FVelkor::BGetConfig_Click()
{
    vista->recoger();
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::LeerConfiguracion, leerConfiguracionDispositivo(op, pagina));
    vista->mostrar();
    mostrarEstado();
}

void FVelkor::BSetConfig_Click()
{
    vista->recoger();
    Operacion op = operacion();
    // The check's result is kept so that a refused field can be focused after the report.
    const ResultadoEstablecer resultado = establecerConfiguracion(op, pagina);
    const ResultadoComprobacion &r = resultado.comprobacion;
    cerrarOperacion(op.feedback, op.prompts, Accion::EstablecerConfiguracion, resultado.desenlace);
    // mostrar runs before enfocar so that focus lands on the refreshed widgets.
    vista->mostrar();  // masked secrets may have taken the device's values
    if (!r.correcto)
        vista->enfocar(r.foco);
}

void FVelkor::BSalirConfig_Click()
{
    vista->recoger();
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::SalirConfiguracion, salirConfiguracion(op, pagina));
}

void FVelkor::BPassword_Click()
{
    Operacion op = operacion();
    FPassword dialogo(
        *dialogos,
        [&op](const QString &nuevo) {
            // The callback reports each attempt itself and returns true only when the change
            // succeeded.
            const Desenlace d = setChangePassword(op, nuevo);
            cerrarOperacion(op.feedback, op.prompts, Accion::EstablecerConfiguracion, d);
            return bool(d);
        },
        this);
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
    // Status, level and file list are emptied together, then both the labels and the file widgets
    // are redrawn.
    estado.limpiar();
    pagina.LNivelSensor.clear();
    mostrarEstado();
    ficheros.LFicheros.clear();
    refreshNumberOfFiles();
}

void FVelkor::refreshNumberOfFiles()
{
    ::refreshNumberOfFiles(ficheros);
    ficheros.repintar();
}

void FVelkor::BGetFileList_Click()
{
    Operacion op = operacion();
    const Desenlace d = ::BGetFileList_Click(op, ficheros);
    // The number of listed files is passed to the closing report.
    cerrarOperacion(op.feedback, op.prompts, Accion::ListaFicheros, d, int(ficheros.LFicheros.size()));
}

void FVelkor::BTestLocal_Click()
{
    vista->recoger();
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::TestLocal, ::BTestLocal_Click(op, pagina, ficheros));
}

void FVelkor::BTestEnvio_Click()
{
    vista->recoger();
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::TestEnvio, ::BTestEnvio_Click(op, pagina, ficheros));
}

void FVelkor::BImportar_Click(int indice)
{
    Operacion op = operacion();
    const ResultadoImportacion r = ::BImportar_Click(op, ficheros, indice);
    cerrarOperacion(op.feedback, op.prompts, Accion::ImportarFicheros, r.desenlace);
    // Every file stored: the device clock is set next.
    if (r.desenlace)
        BSetHora_Click();
}

void FVelkor::BDelFiles_Click()
{
    Operacion op = operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::BorrarFicheros, ::BDelFiles_Click(op, ficheros));
}

void FVelkor::BDirectorioDatos_Click()
{
    Directorios dialogo(*dialogos, this);
    dialogo.initForm(directorioDatos);
    dialogo.exec();
    LDirectorioDatos->setText(textoDirectorioDatos());
}

void FVelkor::BAbrirUbicacion_Click()
{
    abrirUbicacion(directorioDatos);
}

void FVelkor::abrirImportExport()
{
    // If an Import/Export dialog is already open and visible, it is brought forward instead of
    // creating a second one.
    if (auto *abierto = findChild<ImportExport *>(); abierto && abierto->isVisible()) {
        abierto->raise();
        return;
    }
    // Both actions go through enOperacion, just as the buttons do.
    auto *dialogo = new ImportExport([this] { enOperacion([this] { importarConfiguracion(); }); },
                                     [this] { enOperacion([this] { exportarConfiguracion(); }); }, this);
    // WA_DeleteOnClose frees the heap-allocated dialog when it closes. Application modality blocks
    // input to the other windows meanwhile.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowModality(Qt::ApplicationModal);
    dialogo->show();
}

void FVelkor::importarConfiguracion()
{
    vista->recoger();
    Operacion op = operacion();
    // An empty result reports nothing, but the view is still refreshed below.
    if (const auto r = ::importarConfiguracion(this, op, pagina, dialogosZnt, directorioBase))
        cerrarOperacion(op.feedback, op.prompts, Accion::FicheroConfiguracion, r->desenlace);
    vista->mostrar();
}

void FVelkor::exportarConfiguracion()
{
    vista->recoger();
    Operacion op = operacion();
    const auto r = ::exportarConfiguracion(this, op, pagina, dialogosZnt, directorioBase);
    // An empty result returns before the report and the focus step.
    if (!r)
        return;
    cerrarOperacion(op.feedback, op.prompts, Accion::FicheroConfiguracion, r->desenlace);
    if (!r->foco.isEmpty())
        vista->enfocar(r->foco);
}
