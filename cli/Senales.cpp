/*
 * Turns SIGINT and SIGTERM into interruption requests made outside the handler through a
 * self-pipe: the handler writes the signal number into the pipe, and the event loop's notifier,
 * atenderSenales or esperarEntrada drains it and calls pedirInterrupcion. instalarSenales must run
 * first; until then both pipe ends are -1 and atenderSenales does nothing.
 */
#include "Senales.h"
#include "base/Interrupcion.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {
int tuberia[2] = {-1, -1};
volatile sig_atomic_t recibidas = 0;

void alRecibir(int senal)
{
    // recibidas is never reset, so any second signal exits at once with 128 plus its number.
    if (recibidas > 0)
        ::_exit(128 + senal);
    recibidas = 1;
    const unsigned char c = static_cast<unsigned char>(senal);
    // The pipe is non-blocking, so a full pipe drops the byte instead of blocking inside the
    // handler.
    [[maybe_unused]] const ssize_t r = ::write(tuberia[1], &c, 1);
}

void leerTuberia()
{
    unsigned char c = 0;
    while (::read(tuberia[0], &c, 1) == 1)
        pedirInterrupcion(c);
}
} // namespace

void instalarSenales(QObject *owner)
{
    if (::pipe2(tuberia, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *aviso = new QSocketNotifier(tuberia[0], QSocketNotifier::Read, owner);
    QObject::connect(aviso, &QSocketNotifier::activated, owner, [] { leerTuberia(); });
    struct sigaction accion {};
    accion.sa_handler = alRecibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = 0;  // no SA_RESTART: a blocking read of the terminal or stdin ends
    for (const int senal : {SIGINT, SIGTERM}) {
        struct sigaction antes {};
        // Only SIGINT is checked for SIG_IGN; SIGTERM is taken over either way.
        if (::sigaction(senal, nullptr, &antes) == 0 && senal == SIGINT && antes.sa_handler == SIG_IGN)
            continue;
        ::sigaction(senal, &accion, nullptr);
    }
}

void atenderSenales()
{
    if (tuberia[0] >= 0)
        leerTuberia();
}

bool esperarEntrada(int fd)
{
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {tuberia[0], POLLIN, 0}};
        const int n = ::poll(fds, tuberia[0] >= 0 ? 2 : 1, -1);
        // EINTR means a signal arrived, so the loop drains the pipe and checks for a request.
        if (n < 0 && errno != EINTR)
            return true;  // let the read itself report the problem
        atenderSenales();
        if (interrupcionPedida())
            return false;
        if (n > 0 && fds[0].revents != 0)
            return true;
    }
}
