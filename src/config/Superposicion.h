#pragma once
#include <QString>

// A configuration text whose keys are those of encima, and for every key encima leaves out,
// the base's (keys compared without regard to letter case, as the reader does). A secret
// that holds the mask in encima keeps the base's value when the base has one.
QString superponerConfiguracion(const QString &base, const QString &encima);
