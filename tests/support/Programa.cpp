/*
 * Runs znt-cli or another program as a child process and returns its exit code and both output
 * streams as UTF-8 text. Each child gets a new session through setsid. Its standard input is
 * either the null device or the given bytes followed by end of file.
 */
#include "support/Programa.h"
#include "base/Espera.h"

#include <QProcess>

#include <unistd.h>

Salida ejecutar(const QStringList &args, const QProcessEnvironment &entorno)
{
    return ejecutarPrograma(QStringLiteral(ZNT_CLI), args, entorno);
}

Salida ejecutarPrograma(const QString &programa, const QStringList &args, const QProcessEnvironment &entorno)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(programa, args);
    // Generous: some verbs pause for seconds at a time, and a loaded machine stretches that.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QProcessEnvironment entornoCon(const QString &nombre, const QString &valor)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(nombre, valor);
    return e;
}

Salida ejecutarConEntrada(const QStringList &args, const QByteArray &entrada, const QProcessEnvironment &entorno)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(QStringLiteral(ZNT_CLI), args);
    p.write(entrada);
    // Closing the write channel gives the child end of file after the bytes, so a read to the end
    // of input returns.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

int esperaDispositivoProgramas(int ms)
{
    // escalaEsperasDelEntorno replaces the global escalaEsperas for this computation; saving and
    // restoring it keeps the scale later waits in the test use unchanged.
    const double antes = escalaEsperas;
    escalaEsperasDelEntorno("pruebas");
    const int r = esperaDispositivoMs(ms);
    escalaEsperas = antes;
    return r;
}
