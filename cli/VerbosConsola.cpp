// znt-cli console: the window's command console for scripts, one command a line.
#include "Senales.h"
#include "Verbos.h"
#include "base/Interrupcion.h"

#include <cstdio>
#include <unistd.h>

namespace {
// One line of standard input without its line end; no value at the end of the input, or when
// an interruption ended the read.
std::optional<QString> leerLinea()
{
    QByteArray linea;
    int c = EOF;
    while (esperarEntrada(STDIN_FILENO) && (c = std::fgetc(stdin)) != EOF) {
        if (c == '\n')
            break;
        linea.append(char(c));
    }
    if (interrupcionPedida())
        return std::nullopt;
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
    // One byte a read, so that every read is preceded by the wait that also hears a signal.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    Operacion op = operacion(c);
    // Every answer is printed; the status says the worst that happened: a command without a
    // well-formed answer, else a busy answer, else one that needed a login.
    Desenlace peor = Desenlace::Correcto;
    bool ocupado = false;
    bool login = false;
    while (!interrupcionPedida()) {
        if (terminal)
            mostrarIndicacion();
        const std::optional<QString> linea = leerLinea();
        if (!linea)
            break;
        const Intercambio r = comandoAT(op, *linea, timeoutMs);
        if (!r.error.isEmpty())
            escribirError(r.error);
        if (r.respuesta)
            escribirSalida(paraMostrar(c, r.texto));
        else if (peor)
            peor = r.desenlace;
        ocupado = ocupado || r.desenlace == Desenlace::Ocupado;
        login = login || r.desenlace == Desenlace::LoginNecesario;
    }
    if (terminal)
        std::fputc('\n', stderr);
    if (peor && ocupado)
        peor = Desenlace::Ocupado;
    else if (peor && login)
        peor = Desenlace::LoginNecesario;
    return salidaDe(peor);
}
