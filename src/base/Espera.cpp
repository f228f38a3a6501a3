#include "base/Espera.h"
#include "base/Interrupcion.h"

namespace {
// The waits under way, innermost last.
QList<Espera *> enCurso;
} // namespace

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
    if (interrupcionActiva())
        terminada = true;
    if (!terminada) {
        enCurso.append(this);
        limite.start(qMax(0, ms));
        bucle.exec();
        limite.stop();
        enCurso.removeOne(this);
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

void Espera::terminarTodas()
{
    for (Espera *espera : std::as_const(enCurso))
        espera->terminar();
}
