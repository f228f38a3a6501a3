#include "base/Idioma.h"

bool idiomaIngles = false;

QString texto(const char *es, const char *en)
{
    return QString::fromUtf8(idiomaIngles ? en : es);
}
