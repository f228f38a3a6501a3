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

    // Ends every wait under way (an interruption was asked for).
    static void terminarTodas();

private:
    QEventLoop bucle;
    QTimer limite;
    QList<QMetaObject::Connection> conexiones;
    bool terminada = false;
};
