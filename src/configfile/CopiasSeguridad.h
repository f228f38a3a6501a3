#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// Backups of loggers' configurations, taken before every write to one: enciphered .znt files
// readable by their owner only, one folder per logger, each file named by the UTC time it was
// taken (20261213T184502Z.znt; a second one within that second gets -2, then -3...).

// How many backups of one logger are kept; the oldest go as new ones come.
constexpr int copiasConservadas = 50;

// $XDG_DATA_HOME/znt-configurator/backups (~/.local/share/... when the variable is unset).
QString carpetaCopias();

// The folder name of a logger's backups: its SENSOR_id with "/", "\" and control characters
// as "_", no ".." and no leading "." (nothing leads out of the backups folder or hides), at
// most 80 characters; an empty or blank one gets a fixed name.
QString carpetaDeEquipo(const QString &identificador);

struct CopiaGuardada
{
    QString ruta;   // the file written
    QString error;  // why nothing was written, in the system's words
    explicit operator bool() const { return error.isEmpty(); }
};

// Saves a configuration text as a new backup of the logger named by its SENSOR_id, named by
// the time given, then removes that logger's backups beyond the newest copiasConservadas.
// An existing file is never replaced.
CopiaGuardada guardarCopia(const QString &textoPlano, const QString &identificador,
                           const QDateTime &momento = QDateTime::currentDateTimeUtc());

struct CopiaListada
{
    QString equipo;     // the logger's folder name
    QString ruta;
    QDateTime momento;  // when it was taken (UTC)
};

// Every backup, logger by logger in the order of their folder names, newest first within
// each. Files of other names in those folders are left out.
QList<CopiaListada> listarCopias();
