// The manual command console and the service words behind a double click on the logo.
#include "app/FVelkor.h"
#include "app/CierreVentana.h"
#include "config/widgets/VistaConfiguracion.h"
#include "protocol/Intercambio.h"
#include "sensor/ValoresSensor.h"
#include "sensor/widgets/FGainLevel.h"
#include "tools/ComandosEspeciales.h"

#include <QLineEdit>

namespace {
// The window as the service words see it.
class EfectosVentana : public VentanaEspecial
{
public:
    explicit EfectosVentana(FVelkor &v) : ventana(v) {}

    // Toggles the console using the window's current state.
    void alternarConsola() override { ventana.setConsola(!ventana.consolaActiva()); }
    void mostrarAlimentacion() override { mostrar({"FPOWER"}); }
    void mostrarFactorADC() override { mostrar({"LADCFactor", "LZNT_ADCFACTOR"}); }
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio) override
    {
        ventana.abrirCurvaGanancias(inicio);
    }
    void abrirDirectorioDatos() override { ventana.BDirectorioDatos_Click(); }

private:
    // Makes each named widget visible. Each name must exist as a child, because the findChild
    // result is used without a check.
    void mostrar(std::initializer_list<const char *> nombres)
    {
        for (const char *nombre : nombres)
            ventana.findChild<QWidget *>(QLatin1String(nombre))->setVisible(true);
    }
    FVelkor &ventana;
};
} // namespace

void FVelkor::BEnviarAT_Click()
{
    // The buttons stay as they are: the link itself refuses a second exchange meanwhile.
    Operacion op = operacion();
    // The text of TEnvio is sent with the console's own timeout.
    const Intercambio r = comandoAT(op, findChild<QLineEdit *>(QStringLiteral("TEnvio"))->text(), Timeouts::comandoAT);
    // The answer is kept so that Image1_DblClick can pass it on to comandosEspeciales.
    respuestaAT = r.texto;
    cerrarOperacion(op.feedback, op.prompts, Accion::Consola, r.desenlace);
}

void FVelkor::Image1_DblClick()
{
    vista->recoger();
    Operacion op = operacion();
    EfectosVentana efectos(*this);
    // The service words act on the window only through efectos, and on the page gathered just
    // before.
    comandosEspeciales(op, efectos, pagina, respuestaAT);
}

void FVelkor::abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio)
{
    vista->recoger();
    FGainLevel dialogo(
        [this](const QString &gains, const QString &offset) {
            setVegaGains(pagina, gains, offset);
            vista->mostrar();
        },
        this);
    dialogo.setPrompts(dialogos);
    // Without a starting point, the dialog opens without initForm.
    if (inicio)
        dialogo.initForm(inicio->gains, inicio->rango, inicio->offset);
    dialogo.exec();
}
