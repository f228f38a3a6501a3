#include "base/Espera.h"
#include "base/Interrupcion.h"

double escalaEsperas = 1.0;

Espera::Espera()
{
    limite.setSingleShot(true);
    limite.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    // An interruption ends this wait when it is under way; a later one sees interrupcionActiva.
    conexiones.append(QObject::connect(&avisoInterrupcion(), &AvisoInterrupcion::esperasTerminadas, &bucle, [this] {
        if (bucle.isRunning())
            terminar();
    }));
}

Espera::~Espera()
{
    for (const QMetaObject::Connection &c : std::as_const(conexiones))
        QObject::disconnect(c);
}

bool Espera::esperar(int ms)
{
    if (interrupcionActiva())
        terminada = true;
    if (!terminada) {
        limite.start(qMax(0, ms));
        bucle.exec();
        limite.stop();
    }
    const bool porSenal = terminada;
    terminada = false;
    return porSenal;
}

void Espera::terminar()
{
    terminada = true;
    if (bucle.isRunning())
        bucle.quit();
}

void esperar(double segundos)
{
    // Whatever it is given: no pause below nothing or beyond the longest one; not a number is none.
    const double acotado = segundos > 0 ? qMin(segundos, maxEsperaSegundos) : 0.0;
    const int ms = int(acotado * escalaEsperas * 1000.0 + 0.5);
    Espera espera;
    espera.esperar(ms);
}
