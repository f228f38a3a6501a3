#pragma once
#include <QObject>

// Each test file registers its test class under its own file name (tst_x.cpp -> "tst_x"); the
// folder's test program (support/Principal.cpp) runs one of them by that name, or all.
using FabricaPrueba = QObject *(*)();
bool registrarPrueba(const char *fichero, FabricaPrueba fabrica);

#define ZNT_PRUEBA(Clase) \
    namespace { \
    const bool registrada##Clase = registrarPrueba(__FILE__, [] { return static_cast<QObject *>(new Clase); }); \
    }
