// Verbs over the device tools: sensor power, clock, status, tests.
#include "Verbos.h"

TablaVerbos verbosHerramientas()
{
    return {};
}
