#pragma once
#include <QByteArrayList>
#include <QStringList>

// A test's cases as a tab-separated file under the fixtures folder: one case a line, its name
// first; blank lines and lines starting with '#' are skipped. In a field, \n, \r, \t, \\ and
// \xHH stand for those bytes, and a lone "-" for an empty field.
// In the _data function: one row per case, in a column "campos".
void filasTsv(const char *fichero);
// The same rows read whole, name and raw fields, for a test that looks at them all first.
QList<std::pair<QByteArray, QByteArrayList>> leerTsv(const char *fichero);
// A raw field as bytes (guionVacio: a lone "-" is empty), and its words as palabrasTsv gives them.
QByteArray sinEscapes(const QByteArray &campo, bool guionVacio = true);
QStringList palabras(const QByteArray &campo);
// In the test function: the row's fields after its name, as bytes or as UTF-8 text; or field i
// split into words at its spaces (a space inside a word written \x20; a lone "-" word is itself).
QByteArrayList bytesTsv();
QStringList camposTsv();
QStringList palabrasTsv(int i);
