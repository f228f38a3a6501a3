#pragma once
#include <QString>

class Prompts;

// Sets directorioBase and directorioDatos at start-up.
// documentos: the user's Documents folder, made when missing; alternativa: where to go
// when the application folder cannot be made there (a message says so).
void prepararCarpetas(const QString &documentos, const QString &alternativa, Prompts &prompts);

// The data directory named by a datadir.txt: a path in double quotes (up to the last
// quote of the line), or an unquoted one up to the first comma or the line end.
// Empty when the file cannot be read.
QString leerDatadir(const QString &rutaFichero);

// Changes the data directory and remembers it in directorioBase/datadir.txt (one line:
// the path in double quotes, then CR LF). Only tipo "data" with a directorio that is not
// blank changes anything; false otherwise. A directorio holding a line break (CR or LF) is
// refused: false, and *error says why. When datadir.txt cannot be written the folder is still used for this run,
// the result is false and *error says why.
bool setDir(const QString &tipo, const QString &directorio, QString *error = nullptr);

// What the label LDirectorioDatos shows: directorioDatos and one space.
QString textoDirectorioDatos();
