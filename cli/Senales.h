#pragma once
class QObject;

// Ctrl+C and SIGTERM ask the running operation to stop (base/Interrupcion.h): its wait ends,
// its clean-up still runs. A second one ends the program at once. A SIGINT ignored on entry
// (a shell's background job) stays ignored. The signal only writes to a pipe; the request is
// made from the event loop (owner keeps the pipe's notifier).
void instalarSenales(QObject *owner);

// Lets a request that came during a blocking read reach the program (the read ended with EINTR).
void atenderSenales();

// Waits, without a time limit, until fd can be read or a signal asks to stop; false for the
// latter (the request is then made). The signal may reach another thread than the one blocked
// in a read, so a blocking read alone would not notice it.
bool esperarEntrada(int fd);
