#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The known word a mistyped one most likely meant: the closest by edits (insert, delete,
// change one character, letter case aside), when it is within a few slips and never most of
// the word; none otherwise.
std::optional<QString> palabraPrevista(const QString &palabra, const QStringList &conocidas);
