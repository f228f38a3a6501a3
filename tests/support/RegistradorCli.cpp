/*
 * Runs a simulated logger on its own thread and runs znt-cli against its device path. Environment
 * variables are added per call, and files are written into a temporary folder the object owns. The
 * demo configuration is tailored by text replacement. The simulator's records of received commands
 * are copied out under conDispositivo.
 */
#include "support/RegistradorCli.h"
#include "support/Demo.h"
#include "support/Ficheros.h"

QString configuracionDemoCon(const QString &tipo)
{
    // Both replacements match exact substrings of the demo text; where a substring is absent,
    // replace leaves the text unchanged.
    return configuracionDemo()
        .replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:1"))
        .replace(QLatin1String("SENSOR_type:waterpressure"), QLatin1String("SENSOR_type:") + tipo);
}

RegistradorCli::RegistradorCli(const QString &configuracion) : sim(std::make_unique<Simulador>())
{
    sim->setConfiguracion(configuracion);
    sim->iniciarEnHilo();
    // puerto is taken once here and given to every cli run as --port.
    puerto = sim->rutaDispositivo();
}

void RegistradorCli::entrar()
{
    sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
}

QProcessEnvironment RegistradorCli::entorno(const QStringList &variables) const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Each entry splits at its first '=': "A=b=c" sets A to "b=c", and "A" alone sets A to an
    // empty value.
    for (const QString &v : variables)
        e.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    return e;
}

Salida RegistradorCli::cli(const QStringList &args, const QStringList &variables) const
{
    return ejecutar(QStringList{QStringLiteral("--port"), puerto} + args, entorno(variables));
}

QString RegistradorCli::fichero(const QString &nombre, const QByteArray &contenido) const
{
    return escribirFichero(dir.filePath(nombre), contenido);
}

QString RegistradorCli::demoCambiada(const QByteArray &de, const QByteArray &a) const
{
    // Every occurrence of de is replaced, and the result always goes to cambiada.txt, overwriting
    // an earlier call's file.
    return fichero(QStringLiteral("cambiada.txt"), bytesConfiguracionDemo().replace(de, a));
}

QStringList RegistradorCli::alimentacion() const
{
    return sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; });
}

QStringList RegistradorCli::ordenes() const
{
    // The list is built inside conDispositivo, keeping only each entry's first element, and
    // returned by value to the caller.
    return sim->conDispositivo([](DispositivoSimulado &d) {
        QStringList n;
        for (const auto &o : std::as_const(d.herramientas.ordenesVistas))
            n.append(o.first);
        return n;
    });
}
