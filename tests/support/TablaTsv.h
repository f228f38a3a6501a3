#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The lines of a tab-separated file under tests/fixtures, each split at its tabs; lines that
// start with '#' are notes, blank lines are skipped. "\xHH" in a field stands for that character.
QList<QStringList> lineasTsv(const QString &fixture);

// A test's cases kept as a tab-separated file under tests/fixtures: the _data function makes
// one row per line, named by its first field, with all its fields in the column "campos".
void filasTsv(const QString &fixture);
// The fields of the row that runs.
QStringList camposTsv();
