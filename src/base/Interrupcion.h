#pragma once
#include <QObject>

// A program-wide request to stop the operation under way (znt-cli on Ctrl+C or SIGTERM).
// It ends every wait running at that moment; from then on pauses end at once and no new
// exchange starts, so the operation reaches its end quickly. Clean-up steps that must still
// talk to the device (the sensor's power-down) run inside a LimpiezaInterrupcion, where
// waits and exchanges work as usual. The window never asks for it.

// Asks for the interruption; senal says why (the signal number, for the exit status).
void pedirInterrupcion(int senal);
// Asked for (stays so until olvidarInterrupcion).
bool interrupcionPedida();
// The signal given to pedirInterrupcion; 0 when none was asked for.
int senalInterrupcion();
// Asked for, and no clean-up step under way: waits and exchanges stop.
bool interrupcionActiva();
// Back to the state at start (tests).
void olvidarInterrupcion();
// A clean-up step is under way (a LimpiezaInterrupcion lives).
bool limpiezaEnCurso();

// Tells the waits under way that an interruption ends them (base/Espera.h listens); sent by
// pedirInterrupcion outside a clean-up step. The interruption itself knows no wait.
class AvisoInterrupcion : public QObject
{
    Q_OBJECT
signals:
    void esperasTerminadas();
};
AvisoInterrupcion &avisoInterrupcion();

// While one lives, waits and exchanges ignore an interruption asked for before or during it.
class LimpiezaInterrupcion
{
public:
    LimpiezaInterrupcion();
    ~LimpiezaInterrupcion();
    LimpiezaInterrupcion(const LimpiezaInterrupcion &) = delete;
    LimpiezaInterrupcion &operator=(const LimpiezaInterrupcion &) = delete;
};
