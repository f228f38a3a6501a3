#pragma once
#include <QList>
#include <QProcess>

#include <functional>

// Runs processes at most `maximo` at a time, starting the next as one ends: most of a CLI run's
// time goes on waiting for its logger, not on a core.
class ColaProcesos : public QObject
{
public:
    explicit ColaProcesos(int maximo) : maximo(maximo) {}

    // arrancar starts p; terminado runs once p has finished.
    void poner(QProcess &p, const std::function<void()> &arrancar, const std::function<void()> &terminado)
    {
        cola.append([this, &p, arrancar, terminado] {
            connect(&p, &QProcess::finished, this, [this, terminado] {
                terminado();
                --enMarcha;
                lanzar();
            });
            arrancar();
        });
        lanzar();
    }

private:
    void lanzar()
    {
        for (; enMarcha < maximo && !cola.isEmpty(); ++enMarcha)
            cola.takeFirst()();
    }

    QList<std::function<void()>> cola;
    int maximo;
    int enMarcha = 0;
};
