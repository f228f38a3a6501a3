#pragma once
#include <QString>

// Language of every text shown to the user: false = Spanish (the default), true = English.
// Chosen once at start-up, never changed while running.
extern bool idiomaIngles;

// Picks the Spanish or the English form of a text according to idiomaIngles.
QString texto(const char *es, const char *en);
