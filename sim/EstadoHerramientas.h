#pragma once

// What the simulated logger keeps for status, clock, sensor power and the tests.
struct EstadoHerramientas
{
};
