#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The one description of znt-cli's verbs and options: the overall help, each verb's help,
// the check that an option belongs to the verb given, and the bash completion script all
// come from these tables (the manual page is made from the overall help).

// One option of the command line.
struct OpcionCli
{
    QString nombre;       // long name, without "--"
    QString valor;        // name of its value; empty for a flag
    QString descripcion;
    // What completes its value: "port", "file", "dir", or empty (nothing to offer).
    QString completar;
};

// One verb.
struct DescripcionVerbo
{
    QString nombre;
    QString argumentos;    // after the verb, e.g. "FILE" or "list|import|delete-all"
    QString resumen;       // one line for the overall help
    QString detalle;       // the verb's own help, a few lines
    QStringList opciones;  // options of this verb besides the general ones
    QString ejemplo;       // one command line
    // What completes its arguments: words separated by "|" (e.g. "on|off"), "config" (a
    // configuration text or .znt file), "znt", or empty.
    QString completar;
};

// Every option the parser knows, the general ones first.
const QList<OpcionCli> &opcionesCli();
// Options any verb takes.
const QStringList &opcionesGenerales();
// Options of every verb that talks to the device through a link.
const QStringList &opcionesEnlace();
// Every verb, in the order the help lists them.
const QList<DescripcionVerbo> &verbosCli();
// One verb's description; nothing for an unknown name.
const DescripcionVerbo *descripcionVerbo(const QString &nombre);

// The options a verb accepts: the general ones and its own.
QStringList opcionesDeVerbo(const DescripcionVerbo &verbo);

// `znt-cli --help`: usage, the verbs one line each, exit statuses, examples, the options.
QString ayudaGeneral();
// `znt-cli VERB --help`: synopsis, what it does, its options and one example.
QString ayudaVerbo(const DescripcionVerbo &verbo);
// `znt-cli completion`: the bash completion script.
QString guionCompletado();
