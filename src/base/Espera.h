#pragma once
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// A wait in a nested event loop (the program keeps working meanwhile) that ends at the first
// of: one of the signals given to terminarCon, a call to terminar, the time limit, or an
// interruption (base/Interrupcion.h). While an interruption is active it does not wait at all.
class Espera
{
public:
    Espera();
    ~Espera();
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

    template <typename Emisor, typename Senal>
    void terminarCon(const Emisor *emisor, Senal senal)
    {
        conexiones.append(QObject::connect(emisor, senal, &bucle, [this] { terminar(); }));
    }

    // Waits up to ms milliseconds. True when a signal or terminar ended it (also when that
    // happened since the previous wait returned), false when the time ran out.
    bool esperar(int ms);
    void terminar();

private:
    QEventLoop bucle;
    QTimer limite;
    QList<QMetaObject::Connection> conexiones;
    bool terminada = false;
};

// The longest pause esperar makes, in seconds (the longest any operation asks for is the
// sensor's power-up bound plus a few seconds).
constexpr double maxEsperaSegundos = 600;

// Every pause is multiplied by this; set once by whoever starts the program (tests shrink it).
extern double escalaEsperas;

// The environment variable each program reads at start into escalaEsperas: a testing and demo
// aid that makes every pause, wait for the device and simulated delay that many times as long.
constexpr char variableEscalaEsperas[] = "ZNT_WAIT_SCALE";
// Reads it: a number above 0 and at most 1 is taken; unset leaves 1. Anything else also leaves
// 1, with a warning on stderr headed by the program's name.
void escalaEsperasDelEntorno(const char *programa);

// A wait for the device's answer, scaled, but never shorter than minimoEsperaDispositivoMs
// (a loaded machine still gets its answer in time) nor longer than asked.
constexpr int minimoEsperaDispositivoMs = 1000;
int esperaDispositivoMs(int ms);

// The quiet that ends an answer on a link, scaled, but never shorter than minimoSilencioLineaMs
// (a scheduler's hiccup between two writes of one answer does not cut it) nor longer than asked.
constexpr int minimoSilencioLineaMs = 50;
int silencioLineaMs(int ms);

// Pauses the given seconds times escalaEsperas in an Espera (the window keeps working
// meanwhile). A negative time or one that is not a number waits nothing; more than
// maxEsperaSegundos waits that long.
void esperar(double segundos);
