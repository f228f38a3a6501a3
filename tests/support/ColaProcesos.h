#pragma once
#include <QList>
#include <QObject>
#include <QProcess>

#include <functional>

// Runs processes at most `maximo` at a time, starting the next as one ends: most of a CLI run's
// time goes on waiting for its logger, not on a core.
class ColaProcesos : public QObject
{
public:
    explicit ColaProcesos(int maximo) : maximo(maximo) {}

    // arrancar starts p; terminado runs once p has finished.
    void poner(QProcess &p, std::function<void()> arrancar, std::function<void()> terminado)
    {
        cola.append({&p, std::move(arrancar), std::move(terminado)});
        lanzar();
    }

private:
    struct Pendiente
    {
        QProcess *p;
        std::function<void()> arrancar, terminado;
    };
    void lanzar()
    {
        for (; enMarcha < maximo && !cola.isEmpty(); ++enMarcha) {
            const Pendiente s = cola.takeFirst();
            connect(s.p, &QProcess::finished, this, [this, terminado = s.terminado] {
                terminado();
                --enMarcha;
                lanzar();
            });
            s.arrancar();
        }
    }

    QList<Pendiente> cola;
    int maximo;
    int enMarcha = 0;
};
