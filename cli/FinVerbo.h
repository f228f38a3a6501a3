#pragma once
#include "Verbos.h"
#include "protocol/Mensajes.h"

#include <QJsonObject>

// znt-cli's one place that turns how a verb ended into what its user sees: a line with the
// cause (the link's, the damaged answer's, the local file's), a line that says what to do,
// the operation's status line last on stderr, the exit status, and with --json the one
// document on stdout. ficheros: the files a file list read found, for its status line.
int terminar(ContextoCli &c, Accion accion, const Desenlace &desenlace, QJsonObject datos = {}, int ficheros = 0);
// The lines alone: the cause, what to do, the status line.
void escribirLineasFin(ContextoCli &c, Accion accion, const Desenlace &desenlace, int ficheros = 0);
// The end without those lines, for a verb that showed them after each of its steps.
int terminarSinLinea(ContextoCli &c, Accion accion, const Desenlace &desenlace, QJsonObject datos = {});

// The end of a verb that never reached the device: a file or a check refused what it was given.
// The reason is printed as it stands (it may already have been), and the outcome is a refusal.
int terminarRechazo(ContextoCli &c, const QString &motivo, QJsonObject datos = {});

// The stable JSON name of an outcome's kind ("ok", "refused", "busy", ...).
QString nombreJson(Desenlace::Tipo tipo);

// What went wrong, in the chosen language; empty for a success or a plain refusal.
QString causaDe(const ContextoCli &c, const Desenlace &desenlace);
// What the user can do about it; empty when there is nothing to say.
QString consejoDe(const ContextoCli &c, Accion accion, const Desenlace &desenlace);

// The usage error's document, when --json was asked and no document was printed.
void terminarUso(bool json, const QString &motivo);
