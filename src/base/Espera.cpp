#include "base/Espera.h"

Espera::Espera()
{
    limite.setSingleShot(true);
    limite.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
}

Espera::~Espera()
{
    for (const QMetaObject::Connection &c : std::as_const(conexiones))
        QObject::disconnect(c);
}

bool Espera::esperar(int ms)
{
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
