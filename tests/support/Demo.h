#pragma once
#include <QByteArray>
#include <QString>

// The demo configuration the run script serves, as stored (LF lines).
QByteArray bytesConfiguracionDemo();
// The same as the logger sends it: CR LF lines.
QString configuracionDemo();
