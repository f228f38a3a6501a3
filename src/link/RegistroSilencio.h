#pragma once
#include <QString>

// Remembers, across runs of the programs, that an exchange on a line ended without its
// answer: the next run's first exchange on that line then also waits for the line to fall
// quiet, so a znt-cli run never takes the answer meant for the run before it. A line is
// named by its link (for a port: its node and when that node was made, so a new
// pseudo-terminal or a re-plugged adapter under the same name starts afresh).
namespace RegistroSilencio {

// The quiet still owed on the line: the failed exchange's first-byte wait, while less than
// three such waits have passed since; 0 otherwise.
int pendiente(const QString &linea);

// An exchange on the line ended without a complete answer; its first-byte wait was esperaMs.
void anotar(const QString &linea, int esperaMs);

// The line gave a complete answer: nothing is owed.
void olvidar(const QString &linea);

// Where the notes are kept (a folder of small files, one per line).
QString carpeta();

} // namespace RegistroSilencio
