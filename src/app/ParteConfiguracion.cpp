/*
 * Builds the configuration page and runs its buttons. Each handler follows the same order: recoger
 * copies the fields into datos, entorno.operacion supplies the operation, a free routine works on
 * datos, cerrarOperacion reports the outcome, and mostrar puts datos back on screen. datos is the
 * state every routine shares, so skipping recoger sends stale values and skipping mostrar hides
 * what the device returned. A successful sensor initialisation chains into a full write, and the
 * import/export dialog is reused only while it lives.
 */
#include "app/ParteConfiguracion.h"
#include "app/CierreVentana.h"
#include "app/Controles.h"
#include "app/EntornoVentana.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "config/OperacionesConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/widgets/FHoras.h"
#include "config/widgets/VistaConfiguracion.h"
#include "configfile/CopiaPrevia.h"
#include "configfile/widgets/ImportExport.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "sensor/widgets/FGainLevel.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"
#include "tools/ComandosEspeciales.h"

#include <QGroupBox>
#include <QPushButton>

using namespace controles;

namespace {
// The initialisation's questions, asked over the window.
class PeticionVentana : public PeticionSensor
{
public:
    // Adapts the initialisation's questions to this page: value requests go to the given callback
    // and a change of labels redraws the whole view, which must outlive the object.
    PeticionVentana(std::function<void(PaginaConfiguracion &, int)> pedir, VistaConfiguracion &vista)
        : pedir(std::move(pedir)), vista(vista)
    {
    }
    void pedirValores(PaginaConfiguracion &p, int tipo) override { pedir(p, tipo); }
    void etiquetasCambiadas(const PaginaConfiguracion &) override { vista.mostrar(); }

private:
    std::function<void(PaginaConfiguracion &, int)> pedir;
    VistaConfiguracion &vista;
};

// Both controls of the ADC factor row, hidden together in the constructor and shown together by
// mostrarFactorADC.
const char *const filaFactorADC[] = {"LADCFactor", "LZNT_ADCFACTOR"};
} // namespace

ParteConfiguracion::ParteConfiguracion(EntornoVentana &entorno, const DialogosZnt &dialogosZnt,
                                       PedirValoresSensor pedirValores, QWidget *padre)
    : QWidget(padre), entorno(entorno), dialogosZnt(dialogosZnt), pedirValores(std::move(pedirValores))
{
    setObjectName(QStringLiteral("PConfiguracion"));
    setGeometry(7, 62, 861, 520);
    FSIM = marco(this, QStringLiteral("FSIM"), texto("Configuración de tarjeta SIM y Tecnología", "SIM Card and Technology"), QRect(0, 0, 425, 150));
    FFTP = marco(this, QStringLiteral("FFTP"), texto("Configuración de servidor FTP", "FTP Server Configuration"), QRect(0, 154, 425, 200));
    FNTP = marco(this, QStringLiteral("FNTP"), texto("Configuración servidores de hora NTP", "NTP Time Server Configuration"), QRect(0, 358, 425, 90));
    FMQTT = marco(this, QStringLiteral("FMQTT"), texto("Configuración de servidor MQTT", "MQTT server Configuration "), QRect(435, 0, 426, 200));
    FLECTURA = marco(this, QStringLiteral("FLECTURA"), texto("Configuración de Lectura y Envío", "Reading and Sending configuration"), QRect(435, 204, 426, 150));
    BHorarios = boton(FLECTURA, QStringLiteral("BHorarios"), texto("Modificar Horarios", "Schedule Modification"), QRect(270, 20, 146, 26));
    FSENSORX = marco(this, QStringLiteral("FSENSORX"), texto("Configuración del Sensor", "Sensor configuration"), QRect(435, 358, 426, 160));
    BCalibrar = boton(FSENSORX, QStringLiteral("BCalibrar"), texto("Inicializar Sensor", "Initialize Sensor"), QRect(270, 20, 146, 26));
    // Made after the frames and before the loop below, which asks this view for the ADC row's
    // controls through campo.
    vistaCampos = new VistaConfiguracion(this, datos);
    for (const char *nombre : filaFactorADC)
        campo(QLatin1String(nombre))->setVisible(false);  // shown by a service word
    // A new sensor type chosen in the view reaches the tools page as nivelCambiado, the same
    // signal a reading emits.
    connect(vistaCampos, &VistaConfiguracion::tipoSensorCambiado, this, &ParteConfiguracion::nivelCambiado);
    entorno.alPulsar(BHorarios, [this] { BHorarios_Click(); });
    entorno.alPulsar(BCalibrar, [this] { BCalibrar_Click(); });
}

ParteConfiguracion::~ParteConfiguracion() = default;

// Must run before mostrarPagina or controlesOperacion are used: until then the three bar buttons
// are null.
void ParteConfiguracion::ponerBotonesBarra(QWidget *barra)
{
    BGetConfig = boton(barra, QStringLiteral("BGetConfig"), texto("Leer Configuración", "Read configuration"), QRect(160, 4, 200, 32));
    BSetConfig = boton(barra, QStringLiteral("BSetConfig"), texto("Establecer Configuración", "Set configuration"), QRect(370, 4, 220, 32));
    BSalirConfig = boton(barra, QStringLiteral("BSalirConfig"), texto("Salir de Modo Configuración", "Exit configuration mode"), QRect(600, 4, 261, 32));
    entorno.alPulsar(BGetConfig, [this] { BGetConfig_Click(); });
    entorno.alPulsar(BSetConfig, [this] { BSetConfig_Click(); });
    entorno.alPulsar(BSalirConfig, [this] { BSalirConfig_Click(); });
}

QWidget *ParteConfiguracion::campo(const QString &nombre) const
{
    return vistaCampos->control(nombre);
}

ImportExport *ParteConfiguracion::dialogoImportExport() const
{
    return importExport;
}

void ParteConfiguracion::iniciar(bool mqtt, bool cuatroG)
{
    FMQTT->setVisible(mqtt);
    valoresIniciales(datos, mqtt, cuatroG);
    vistaCampos->mostrar();
}

void ParteConfiguracion::mostrarPagina(bool visible)
{
    setVisible(visible);
    BGetConfig->setVisible(visible);
    BSetConfig->setVisible(visible);
}

void ParteConfiguracion::mostrarFactorADC()
{
    for (const char *nombre : filaFactorADC)
        campo(QLatin1String(nombre))->setVisible(true);
}

QList<QWidget *> ParteConfiguracion::controlesOperacion() const
{
    return {BGetConfig, BSetConfig, BCalibrar, BHorarios, BSalirConfig};
}

QList<QWidget *> ParteConfiguracion::marcos() const
{
    return {FSIM, FSENSORX, FFTP, FMQTT, FNTP, FLECTURA};
}

// The current fields go into datos first so the reading starts from the page as edited; afterwards
// the device's values are shown and the level signal lets the tools page refresh.
void ParteConfiguracion::BGetConfig_Click()
{
    vistaCampos->recoger();
    Operacion op = entorno.operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::LeerConfiguracion, leerConfiguracionDispositivo(op, datos));
    vistaCampos->mostrar();
    emit nivelCambiado();
}

void ParteConfiguracion::BSetConfig_Click()
{
    vistaCampos->recoger();
    Operacion op = entorno.operacion();
    // The device's configuration is saved first; what the write changes goes to the trace.
    const ResultadoEstablecer resultado = establecerConCopia(op, datos);
    const ResultadoComprobacion &r = resultado.comprobacion;
    cerrarOperacion(op.feedback, op.prompts, Accion::EstablecerConfiguracion, resultado.desenlace);
    vistaCampos->mostrar();  // masked secrets may have taken the device's values
    // A failed check names the field at fault in r.foco, and that field gets the focus so the user
    // can correct it.
    if (!r.correcto)
        vistaCampos->enfocar(r.foco);
}

void ParteConfiguracion::BSalirConfig_Click()
{
    vistaCampos->recoger();
    Operacion op = entorno.operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::SalirConfiguracion, salirConfiguracion(op, datos));
}

void ParteConfiguracion::BHorarios_Click()
{
    // After recoger, the global ::BHorarios_Click edits datos over the window; without the :: the
    // call would find this member and call itself. mostrar then shows the new schedules.
    vistaCampos->recoger();
    ::BHorarios_Click(window(), datos);
    vistaCampos->mostrar();
}

void ParteConfiguracion::pedirValoresSensor(PaginaConfiguracion &p, int tipo)
{
    // An injected callback replaces both dialogs entirely; only when it is empty does the page
    // pick a dialog by type.
    if (pedirValores) {
        pedirValores(p, tipo);
        return;
    }
    // The dialog's result is written into p through setParametrosSensor; capturing p by reference
    // holds because each dialog runs modally inside this call.
    const EntregaSensor entrega = [&p](const QString &rango, const QString &offset, const QString &span,
                                       const QString &distancia, const QString &columna, int opcion) {
        setParametrosSensor(p, rango, offset, span, distancia, columna, opcion);
    };
    // Only tipoPresion gets the pressure dialog; every other type, tipoRadar or not, gets the
    // radar one.
    if (tipo == tipoPresion) {
        FSensorPresion dialogo(entrega, window());
        dialogo.setPrompts(&entorno.prompts());
        dialogo.initForm(p.LSENSORRANGO, p.LSENSOROFFSET, p.LSENSORSPAN, p.LInitRealDistance, tipoPresion);
        dialogo.exec();
    } else {
        // The radar dialog's power buttons call alimentacion with 0 for on and 1 for off, so
        // setAlimentacion must have been called before they are pressed.
        FSensorRadar dialogo(entrega, [this] { alimentacion(0); }, [this] { alimentacion(1); }, window());
        dialogo.setPrompts(&entorno.prompts());
        dialogo.initForm(p.LSENSORRANGO, p.LSENSOROFFSET, p.LSENSORSPAN, p.LInitRealDistance,
                         p.LinitMeasuredDistance, tipoRadar);
        dialogo.exec();
    }
}

void ParteConfiguracion::BCalibrar_Click()
{
    vistaCampos->recoger();
    Operacion op = entorno.operacion();
    PeticionVentana peticion([this](PaginaConfiguracion &p, int tipo) { pedirValoresSensor(p, tipo); }, *vistaCampos);
    // Qualified with :: so the global routine, not this member, runs.
    const Desenlace d = ::BCalibrar_Click(op, datos, peticion);
    cerrarOperacion(op.feedback, op.prompts, Accion::InicializarSensor, d);
    // Shown before the write below so the calibration's values are on screen; BSetConfig_Click
    // then collects them again and sends the whole page, only when d is a success.
    vistaCampos->mostrar();
    // The calibration is in the device: the whole page follows.
    if (d)
        BSetConfig_Click();
}

void ParteConfiguracion::abrirImportExport()
{
    // A live, visible dialog is only brought to the front; the QPointer is null once
    // WA_DeleteOnClose has deleted a closed one, so a new dialog is made then.
    if (importExport && importExport->isVisible()) {
        importExport->raise();
        return;
    }
    importExport = new ImportExport([this] { entorno.enOperacion([this] { importarConfiguracion(); }); },
                                    [this] { entorno.enOperacion([this] { exportarConfiguracion(); }); }, window());
    importExport->setAttribute(Qt::WA_DeleteOnClose);
    importExport->setWindowModality(Qt::ApplicationModal);
    importExport->show();
}

void ParteConfiguracion::importarConfiguracion()
{
    vistaCampos->recoger();
    Operacion op = entorno.operacion();
    // With no result, no operation is closed, but the view is refreshed either way.
    if (const auto r = ::importarConfiguracion(window(), op, datos, dialogosZnt, directorioBase))
        cerrarOperacion(op.feedback, op.prompts, Accion::FicheroConfiguracion, r->desenlace);
    vistaCampos->mostrar();
}

void ParteConfiguracion::exportarConfiguracion()
{
    vistaCampos->recoger();
    Operacion op = entorno.operacion();
    const auto r = ::exportarConfiguracion(window(), op, datos, dialogosZnt, directorioBase);
    // No result ends here without closing an operation; otherwise a non-empty foco names the field
    // to focus.
    if (!r)
        return;
    cerrarOperacion(op.feedback, op.prompts, Accion::FicheroConfiguracion, r->desenlace);
    if (!r->foco.isEmpty())
        vistaCampos->enfocar(r->foco);
}

void ParteConfiguracion::abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio)
{
    vistaCampos->recoger();
    // The callback writes the gains and offset into datos and redraws the view at once; initForm
    // is only called when a starting point is given.
    FGainLevel dialogo(
        [this](const QString &gains, const QString &offset) {
            setVegaGains(datos, gains, offset);
            vistaCampos->mostrar();
        },
        window());
    dialogo.setPrompts(&entorno.prompts());
    if (inicio)
        dialogo.initForm(inicio->gains, inicio->rango, inicio->offset);
    dialogo.exec();
}
