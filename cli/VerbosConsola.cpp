// znt-cli console: the window's command console for scripts, one command a line.
#include "FinVerbo.h"
#include "Senales.h"
#include "Verbos.h"
#include "base/Interrupcion.h"

#include <QJsonArray>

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
    // Every answer is printed; the outcome is the first command without a whole answer, else
    // the first busy answer, else the first that needed a login, else the first refusal.
    Desenlace sinRespuesta = Desenlace::Correcto;
    Desenlace respondida = Desenlace::Correcto;
    const auto peso = [](const Desenlace &d) {
        return d == Desenlace::Ocupado ? 3 : d == Desenlace::LoginNecesario ? 2 : d == Desenlace::Rechazado ? 1 : 0;
    };
    int comandos = 0;
    QJsonArray respuestas;  // with --json the answers go in the document, not before it
    while (!interrupcionPedida()) {
        if (terminal)
            mostrarIndicacion();
        const std::optional<QString> linea = leerLinea();
        if (!linea)
            break;
        ++comandos;
        const Intercambio r = comandoAT(op, *linea, timeoutMs);
        if (r.respuesta) {
            if (c.json)
                respuestas.append(paraMostrar(c, r.texto));
            else
                escribirSalida(paraMostrar(c, r.texto));
            if (peso(r.desenlace) > peso(respondida))
                respondida = r.desenlace;
        } else if (sinRespuesta) {
            sinRespuesta = r.desenlace;
        }
        escribirLineasFin(c, Accion::Consola, r.desenlace);
    }
    if (terminal)
        std::fputc('\n', stderr);
    return terminarSinLinea(c, Accion::Consola, sinRespuesta ? respondida : sinRespuesta,
                    {{QStringLiteral("commands"), comandos}, {QStringLiteral("answers"), respuestas}});
}
