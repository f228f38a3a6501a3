#pragma once
#include <QString>
#include <QStringList>

// A test's cases kept as a tab-separated file under tests/fixtures: the _data function makes
// one row per line, named by its first field, with all its fields in the column "campos";
// lines that start with '#' are notes. "\xHH" in a field stands for that character.
void filasTsv(const QString &fixture);
// The fields of the row that runs.
QStringList camposTsv();
