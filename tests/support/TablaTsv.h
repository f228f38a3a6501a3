#pragma once
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

// Test cases kept as tab-separated files under tests/fixtures. Every reader below takes its
// lines from lineasTsv.

// The lines of the file, each split at its tabs, fields as they stand; lines that start with
// '#' are notes, lines of nothing but blanks are skipped.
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

// Tables of bytes (the CLI's): in a field \n, \r, \t, \\ and \xHH stand for those bytes, and a
// lone "-" for an empty field. In the _data function: one row per line, named by its first
// field, the other fields raw in a column "campos".
void filasBytesTsv(const char *fichero);
// The same rows read whole, name and raw fields, for a test that looks at them all first.
QList<std::pair<QByteArray, QByteArrayList>> leerTsv(const char *fichero);
// A raw field as bytes (guionVacio: a lone "-" is empty), and its words as palabrasTsv gives them.
QByteArray bytesSinEscapes(const QByteArray &campo, bool guionVacio = true);
QStringList palabras(const QByteArray &campo);
// In the test function: the row's fields after its name, as bytes or as UTF-8 text; or field i
// split into words at its spaces (a space inside a word written \x20; a lone "-" word is itself).
QByteArrayList bytesTsv();
QStringList textosTsv();
QStringList palabrasTsv(int i);
