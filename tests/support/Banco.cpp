/*
 * Runs a login exchange through this bench using the simulated logger's own password.
 */
#include "support/Banco.h"
#include "protocol/Intercambio.h"

void Banco::conLogin()
{
    intercambioDispositivo(*this, sim.password(), 1000, TramaLogin);
}
