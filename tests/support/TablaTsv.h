#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Test cases kept as tab-separated files under tests/fixtures. Every reader below takes its
// lines from lineasTsv.

// The lines of the file, each split at its tabs, fields as they stand; lines that start with
// '#' are notes, blank lines are skipped.
QList<QStringList> lineasTsv(const QString &fixture);

// A field's text with its escapes read: \r, \n, \t, \e (ESC) and \uXXXX for those characters,
// \ followed by any other character for that character.
QString textoTsv(const QString &campo);

// A _data function's rows, one per line, named by its first field, with all its fields in the
// column "campos"; there "\xHH" stands for that character and other backslashes are kept.
void filasTsv(const QString &fixture);
// The fields of the row that runs.
QStringList camposTsv();

// The same rows, with the fields after the name in "campos", as they stand (read texts with
// textoTsv, lists with listaTsv).
void filasTsvTrasNombre(const QString &fixture);

// A field holding a list, '|' between its items; empty: no items.
QStringList listaTsv(const QString &campo);
