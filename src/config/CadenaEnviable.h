#pragma once
#include <QString>
#include <optional>

// What a parameter string must be to reach the device: every character a single
// Windows-1252 byte, no control characters, and the SETPARAMS command within one frame.

// The write command of a parameter string.
QString comandoSetParams(const QString &cadena);

// Whether the text holds a control character (C0, DEL or C1), which no field may carry.
bool contieneControl(const QString &valor);

// Why a field's value cannot go into the parameter string (a control character, or a
// character Windows-1252 cannot hold); nothing when it can. A secret's message never
// names the character.
std::optional<QString> motivoValorNoEnviable(const QString &valor, bool secreto);

// Why the SETPARAMS command of this parameter string does not fit in one frame.
std::optional<QString> motivoCadenaLarga(const QString &cadena);

// Why no frame can be built for this parameter string, without naming any of its
// characters (it may hold passwords); nothing when one can.
std::optional<QString> motivoSinTrama(const QString &cadena);
