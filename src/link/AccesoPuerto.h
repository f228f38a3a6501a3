#pragma once
#include "protocol/Link.h"

#include <QString>

// The device node a port name stands for: a bare name lives in /dev; links are followed.
QString nodoDePuerto(const QString &puerto);

// Why a port that exists refused to open for "permission": this user may not read and write
// its node (SinPermiso, with the node and the group that owns it when joining that group would
// let the user in; no group otherwise), or someone else holds it
// (PuertoOcupado). Decided from the node itself.
CausaEnlace causaDeRechazo(const QString &puerto);
