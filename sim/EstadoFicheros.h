#pragma once

// The simulated logger's data file store.
struct EstadoFicheros
{
};
