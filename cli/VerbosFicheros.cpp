// Verbs over the device's data files.
#include "Verbos.h"

TablaVerbos verbosFicheros()
{
    return {};
}
