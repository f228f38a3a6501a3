// The window's login over the chosen link, and the service words behind the logo.
#include "app/CierreVentana.h"
#include "app/FVelkor.h"
#include "app/ParteConsola.h"
#include "app/ParteFicheros.h"
#include "app/ParteHerramientas.h"
#include "config/widgets/VistaConfiguracion.h"
#include "link/Bluetooth.h"
#include "link/EnlaceElegido.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Intercambio.h"
#include "tools/ComandosEspeciales.h"
#include "tools/Login.h"
#include "tools/widgets/FData.h"

#include <QLabel>

namespace {
// The window as the service words see it.
class EfectosVentana : public VentanaEspecial
{
public:
    explicit EfectosVentana(FVelkor &v) : ventana(v) {}

    void alternarConsola() override { ventana.setConsola(!ventana.consolaActiva()); }
    void mostrarAlimentacion() override { ventana.herramientas().mostrarAlimentacion(); }
    void mostrarFactorADC() override { ventana.configuracion().mostrarFactorADC(); }
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio) override
    {
        ventana.configuracion().abrirCurvaGanancias(inicio);
    }
    void abrirDirectorioDatos() override { ventana.ficheros().BDirectorioDatos_Click(); }

private:
    FVelkor &ventana;
};
} // namespace

void FVelkor::BLogin_Click()
{
    VistaConfiguracion &vista = paginaConfiguracion->vista();
    vista.recoger();
    Operacion op = operacion();
    PasosLogin pasos;
    pasos.prepararEnlace = [this, &op] {
        if (enlace().tipo() == EnlaceElegido::Tipo::Bluetooth)
            return prepararBluetooth();
        return comprobarEnlace(op.enlace);
    };
    pasos.pedirPassword = [this] { return pedirPassword(); };
    pasos.clearFieldsData = [this] {
        paginaHerramientas->limpiar();
        ficheros().vaciar();
    };
    Desenlace lectura = Desenlace::Cancelado;
    const Desenlace login = loginDispositivo(op, paginaConfiguracion->pagina(), pasos, &lectura);
    // After a login the reading, when it ran, has the last word.
    if (lectura == Desenlace::Cancelado)
        cerrarOperacion(op.feedback, op.prompts, Accion::Login, login);
    else
        cerrarOperacion(op.feedback, op.prompts, Accion::LeerConfiguracion, lectura);
    vista.mostrar();
    paginaHerramientas->mostrarEstado();
}

std::optional<QString> FVelkor::pedirPassword()
{
    std::optional<QString> password;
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
}

// The device is chosen in FBluetooth, which connects to it; the link is usable when that
// worked and the list was not cancelled (a cancelled list ends the login with the plain error).
Desenlace FVelkor::prepararBluetooth()
{
    BLUETOOTH &bluetooth = enlace().bluetooth();
    FBluetooth dialogo(bluetooth, *dialogos, this);
    dialogo.exec();
    LCurrentBluetooth->setText(bluetooth.getNameAndMacRemote());
    if (dialogo.cancelado())
        return Desenlace::Rechazado;
    if (const Desenlace d = Desenlace::deEnlace(dialogo.comprobacion(), 0); !d)
        return d;
    return bluetooth.statusComm ? Desenlace::Correcto : Desenlace::Rechazado;
}

void FVelkor::Image1_DblClick()
{
    paginaConfiguracion->vista().recoger();
    Operacion op = operacion();
    EfectosVentana efectos(*this);
    comandosEspeciales(op, efectos, paginaConfiguracion->pagina(), respuesta);
}
