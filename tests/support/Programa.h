#pragma once
#include <QProcessEnvironment>
#include <QStringList>

// What a run of znt-cli left behind.
struct Salida
{
    int codigo = -1;
    QString out;
    QString err;
    QString ultimaLineaErr() const { return err.trimmed().section(QLatin1Char('\n'), -1); }
};

// Runs znt-cli in a new session (no terminal, nothing can stop to ask) with no input.
Salida ejecutar(const QStringList &args, const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment());
// The same for another program (znt-sim).
Salida ejecutarPrograma(const QString &programa, const QStringList &args,
                        const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment());

// The environment with one variable set.
QProcessEnvironment entornoCon(const QString &nombre, const QString &valor);

// Runs znt-cli as ejecutar does, with the bytes given as its standard input.
Salida ejecutarConEntrada(const QStringList &args, const QByteArray &entrada,
                          const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment());

// The wait for the device that znt-cli makes of ms under the wait scale the tests give it.
int esperaDispositivoProgramas(int ms);
