#pragma once
#include "Simulador.h"
#include "support/Programa.h"

#include <QTemporaryDir>

#include <memory>

// The demo configuration as the logger sends it, with this sensor type and a power-up of 1 s.
QString configuracionDemoCon(const QString &tipo = QStringLiteral("waterpressure"));

// A simulated logger for runs of znt-cli against it, with a folder of the test's own.
struct RegistradorCli
{
    explicit RegistradorCli(const QString &configuracion = configuracionDemoCon());

    // Logged in, as after a login, without a run.
    void entrar();
    // znt-cli --port <its device> args, in the test's environment with these variables
    // ("NAME=value") added.
    Salida cli(const QStringList &args, const QStringList &variables = {}) const;
    // The test's environment with those variables added.
    QProcessEnvironment entorno(const QStringList &variables) const;
    // A file in the folder, written whole.
    QString fichero(const QString &nombre, const QByteArray &contenido) const;
    // The demo configuration with one text replaced, as a file.
    QString demoCambiada(const QByteArray &de, const QByteArray &a) const;
    // Every sensor power order received ("1", "0"), and every test or file-list command.
    QStringList alimentacion() const;
    QStringList ordenes() const;

    std::unique_ptr<Simulador> sim;
    QString puerto;
    QTemporaryDir dir;
};
