#pragma once
#include <QString>

// What is remembered of each line across runs of the programs, in a folder of small notes.
//
// That an exchange ended without its answer: the next run's first exchange on that line then
// also waits for the line to fall quiet, so a znt-cli run never takes the answer meant for the
// run before it. And whether the logger on it answers with the request's frame type.
//
// A line is named by its link (for a port: its node and when that node was made, so a new
// pseudo-terminal or a re-plugged adapter under the same name starts afresh). A note that is
// not a plain file, or that claims a time still to come, counts as none and is removed. A
// folder that cannot be written is told once per process on stderr; the programs work on
// without the notes.
namespace RegistroSilencio {

// The quiet still owed on the line: the failed exchange's first-byte wait, while less than
// three such waits have passed since; 0 otherwise.
int pendiente(const QString &linea);

// An exchange on the line ended without a complete answer; its first-byte wait was esperaMs.
void anotar(const QString &linea, int esperaMs);

// The line gave a complete answer: nothing is owed.
void olvidar(const QString &linea);

// Whether the logger on the line answers a request with the request's own frame type.
enum class EcoTipo { Desconocido, Eco, SinEco };
EcoTipo ecoTipo(const QString &linea);
void anotarEcoTipo(const QString &linea, EcoTipo eco);

// Where the notes are kept (a folder of small files, two kinds per line), and each note.
QString carpeta();
QString rutaNota(const QString &linea);
QString rutaNotaEco(const QString &linea);

} // namespace RegistroSilencio
