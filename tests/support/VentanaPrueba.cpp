#include "support/VentanaPrueba.h"
#include "protocol/General.h"

#include <QLabel>
#include <QtTest>

void VentanaPrueba::arrancarSimulador(const QString &configuracion, const Fallos &fallos)
{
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
    v = std::make_unique<FVelkor>(a);
    v->pedirPasswordLogin = [] { return std::optional<QString>(QStringLiteral("1234")); };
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
    return control<QLabel>("LEstado")->text();
}

void VentanaPrueba::pulsar(const char *nombre) const
{
    QTest::mouseClick(control(nombre), Qt::LeftButton);
}
