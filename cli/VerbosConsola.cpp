// znt-cli console: the window's command console for scripts, one command a line.
#include "Verbos.h"

#include <cstdio>
#include <unistd.h>

namespace {
// One line of standard input without its line end; no value at the end of the input.
std::optional<QString> leerLinea()
{
    QByteArray linea;
    int c;
    while ((c = std::fgetc(stdin)) != EOF) {
        if (c == '\n')
            break;
        linea.append(char(c));
    }
    if (c == EOF && linea.isEmpty())
        return std::nullopt;
    if (linea.endsWith('\r'))
        linea.chop(1);
    return QString::fromUtf8(linea);
}

void mostrarIndicacion()
{
    std::fputs("AT: ", stderr);
    std::fflush(stderr);
}
} // namespace

int verboConsole(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("usage: znt-cli --port PATH [--timeout MS] console < COMMANDS"));
    const int timeoutMs = c.p.isSet(QStringLiteral("timeout")) ? c.timeoutMs : Timeouts::comandoAT;
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    Operacion op = operacion(c);
    bool todasCorrectas = true;
    for (;;) {
        if (terminal)
            mostrarIndicacion();
        const std::optional<QString> linea = leerLinea();
        if (!linea)
            break;
        const RespuestaAT r = comandoAT(op, *linea, timeoutMs);
        if (!r.error.isEmpty())
            escribirError(r.error);
        if (r.correcta)
            escribirSalida(paraMostrar(c, r.texto));
        todasCorrectas = todasCorrectas && r.correcta;
    }
    if (terminal)
        std::fputc('\n', stderr);
    return todasCorrectas ? SalidaCorrecta : SalidaError;
}
