#pragma once
#include "protocol/Desenlace.h"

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

// An outcome kind by its name in a test table: ok, refused, busy, login, cancelled, link,
// malformed, interrupted, local.
inline const QStringList &nombresTiposDesenlace()
{
    static const QStringList nombres{"ok", "refused", "busy", "login", "cancelled", "link", "malformed", "interrupted", "local"};
    return nombres;
}
// The shades by the names of their enumerators, in order (the first, none, as "").
inline const QStringList &nombresMaticesDesenlace()
{
    static const QStringList nombres{"", "SensorSinLectura", "FicheroSinLectura", "FicherosPendientes", "Parcial",
                                     "SinFicheroQueEnviar", "VariosFicherosQueEnviar", "SecretosNoLeidos",
                                     "SecretosAusentes", "SensorQuizaAlimentado", "SinBorrar", "SinCopia"};
    static_assert(Desenlace::FalloLocal == 8 && Desenlace::SinCopia == 11, "names in the enums' order");
    return nombres;
}
inline Desenlace::Tipo tipoDesenlaceDe(const QString &nombre)
{
    if (!nombresTiposDesenlace().contains(nombre))
        qFatal("no outcome named %s", qPrintable(nombre));
    return Desenlace::Tipo(nombresTiposDesenlace().indexOf(nombre));
}
