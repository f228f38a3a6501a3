// The window's sensor initialisation: the type's set-up dialog, then the shared procedure.
#include "app/FVelkor.h"
#include "app/CierreVentana.h"
#include "config/TiposSensor.h"
#include "config/widgets/VistaConfiguracion.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"

namespace {
// Lets the shared calibration procedure ask the window for the sensor's values and tell it when
// the page labels have changed.
class PeticionVentana : public PeticionSensor
{
public:
    explicit PeticionVentana(FVelkor &ventana) : v(ventana) {}

    void pedirValores(PaginaConfiguracion &p, int tipo) override
    {
        // A function given at start replaces both dialogs.
        if (v.pedirValoresSensor) {
            v.pedirValoresSensor(p, tipo);
            return;
        }
        // entrega writes the values a dialog delivers into page p through setParametrosSensor.
        const EntregaSensor entrega = [&p](const QString &rango, const QString &offset, const QString &span,
                                           const QString &distancia, const QString &columna, int opcion) {
            setParametrosSensor(p, rango, offset, span, distancia, columna, opcion);
        };
        // Any type other than tipoPresion gets the radar dialog, which also receives the measured
        // distance.
        if (tipo == tipoPresion) {
            FSensorPresion dialogo(entrega, &v);
            dialogo.setPrompts(&v.prompts());
            dialogo.initForm(p.LSENSORRANGO, p.LSENSOROFFSET, p.LSENSORSPAN, p.LInitRealDistance, tipoPresion);
            dialogo.exec();
        } else {
            // The power callbacks call BPowerOnOff_Click directly, not through enOperacion, so
            // they run inside the calibration's operation.
            FSensorRadar dialogo(entrega, [this] { v.BPowerOnOff_Click(0); }, [this] { v.BPowerOnOff_Click(1); }, &v);
            dialogo.setPrompts(&v.prompts());
            dialogo.initForm(p.LSENSORRANGO, p.LSENSOROFFSET, p.LSENSORSPAN, p.LInitRealDistance,
                             p.LinitMeasuredDistance, tipoRadar);
            dialogo.exec();
        }
    }

    // The argument is ignored. The view shows the window's own page again.
    void etiquetasCambiadas(const PaginaConfiguracion &) override { v.vista->mostrar(); }

private:
    FVelkor &v;
};
} // namespace

void FVelkor::BCalibrar_Click()
{
    vista->recoger();
    Operacion op = operacion();
    PeticionVentana peticion(*this);
    const Desenlace d = ::BCalibrar_Click(op, pagina, peticion);
    cerrarOperacion(op.feedback, op.prompts, Accion::InicializarSensor, d);
    vista->mostrar();
    // The calibration is in the device: the whole page follows.
    if (d)
        BSetConfig_Click();
}
