#pragma once

// Qt's own warning that it finds no running BlueZ says nothing the user can act on: an operation
// that needs Bluetooth reports that in its own words. Installs a message handler that drops
// that one warning and passes every other message on to the handler there was before. Call
// once, at the start of main.
void filtrarMensajesQt();
