#pragma once
#include <QString>

class Prompts;

// Sets directorioBase and directorioDatos; called once, by whoever starts the program.
// documentos: the user's Documents folder, made when missing; alternativa: where to go
// when the application folder cannot be made there (a message says so).
void prepararCarpetas(const QString &documentos, const QString &alternativa, Prompts &prompts);

// The data directory named by a datadir.txt: a path in double quotes (up to the last
// quote of the line), or an unquoted one up to the first comma or the line end.
// Empty when the file cannot be read.
QString leerDatadir(const QString &rutaFichero);

// Remembers directorio as the data directory in directorioBase/datadir.txt (one line: the
// path in double quotes, then CR LF); true when it was saved, and only then does the caller
// take it as its data directory. Only tipo "data" with a directorio that is not blank is
// saved; false otherwise. A directorio holding a line break (CR or LF) is refused, and one
// whose datadir.txt cannot be written fails: false, and *error says why.
bool setDir(const QString &tipo, const QString &directorio, QString *error = nullptr);

// What the label LDirectorioDatos shows: the data directory and one space.
QString textoDirectorioDatos(const QString &carpeta);
