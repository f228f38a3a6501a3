#include "base/Espera.h"
#include "base/Interrupcion.h"

#include <cstdio>

double escalaEsperas = 1.0;

void escalaEsperasDelEntorno(const char *programa)
{
    if (!qEnvironmentVariableIsSet(variableEscalaEsperas))
        return;
    const QString texto = qEnvironmentVariable(variableEscalaEsperas);
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    if (ok && valor > 0 && valor <= 1) {
        escalaEsperas = valor;
        return;
    }
    std::fprintf(stderr, "%s: %s=%s is not a number above 0 and at most 1; waits keep their length\n",
                 programa, variableEscalaEsperas, texto.toLocal8Bit().constData());
}

int esperaDispositivoMs(int ms)
{
    if (ms <= minimoEsperaDispositivoMs || escalaEsperas >= 1)
        return ms;
    return qMax(minimoEsperaDispositivoMs, int(ms * escalaEsperas + 0.5));
}

int silencioLineaMs(int ms)
{
    if (ms <= minimoSilencioLineaMs || escalaEsperas >= 1)
        return ms;
    return qMax(minimoSilencioLineaMs, int(ms * escalaEsperas + 0.5));
}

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
