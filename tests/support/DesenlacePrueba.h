#pragma once
#include "protocol/Desenlace.h"

#include <QMetaType>
#include <QString>
#include <QtTest>

#include <optional>

// Outcomes (and answers that may be missing) as test data, and how QCOMPARE shows an outcome
// that differs: "kind/shade".
Q_DECLARE_METATYPE(Desenlace)
Q_DECLARE_METATYPE(std::optional<QString>)

inline char *toString(const Desenlace &d)
{
    return QTest::toString(QStringLiteral("%1/%2").arg(int(d.tipo)).arg(int(d.matiz)));
}
