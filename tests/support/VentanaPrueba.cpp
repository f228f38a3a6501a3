/*
 * Builds the main window over a simulated logger for GUI tests. arrancarSimulador must run before
 * abrirVentana, which reads the simulator's device path. cerrar destroys the window before the
 * simulator and restores the global wait scale that arrancarSimulador lowered.
 */
#include "support/VentanaPrueba.h"
#include "app/EleccionEnlace.h"
#include "base/Espera.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

void VentanaPrueba::arrancarSimulador(const QString &configuracion, const Fallos &fallos)
{
    // Every wait is scaled to a hundredth while a simulator runs; cerrar puts 1.0 back.
    escalaEsperas = 0.01;
    sim = std::make_unique<Simulador>();
    sim->setConfiguracion(configuracion);
    sim->setFallos(fallos);
    sim->iniciarEnHilo();
    prompts = PromptsGuion();
}

void VentanaPrueba::abrirVentana()
{
    ArranqueVentana a;
    a.documentos = docs.path();
    a.alternativa = docs.path();
    a.puertosExtra = {sim->rutaDispositivo()};
    a.prompts = &prompts;
    // The window calls back through lambdas capturing this, so a test can swap pedirPassword or
    // dialogosZnt after the window exists; this object must outlive the window.
    a.pedirPasswordLogin = [this] { return pedirPassword(); };
    a.dialogosZnt.guardar = [this](QWidget *padre, const QString &propuesto) { return dialogosZnt.guardar(padre, propuesto); };
    a.dialogosZnt.abrir = [this](QWidget *padre, const QString &carpeta) { return dialogosZnt.abrir(padre, carpeta); };
    v = std::make_unique<FVelkor>(a);
    v->show();
}

void VentanaPrueba::cerrar()
{
    v.reset();
    sim.reset();
    escalaEsperas = 1.0;
}

QString VentanaPrueba::estado() const
{
    return v->lineaEstado()->text();
}

void VentanaPrueba::pulsar(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

void VentanaPrueba::entrar() const
{
    // The first link option is picked before the login button is pressed.
    pulsar(v->eleccionEnlace().opcion(0));
    pulsar(v->botonLogin());
}
