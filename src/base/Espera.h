#pragma once
#include <QEventLoop>
#include <QList>
#include <QObject>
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

// Pauses the given seconds times escalaEsperas in an Espera (the window keeps working
// meanwhile). A negative time or one that is not a number waits nothing; more than
// maxEsperaSegundos waits that long.
void esperar(double segundos);
