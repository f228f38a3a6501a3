#pragma once
#include <QtTest>

#include <cstddef>

// A table of cases written as an array of structs whose first member is the case's name
// (const char *): filas(casos) in a _data function makes one data row per case, and
// casoActual(casos) in the test gives the current row's case.
template <typename Caso, std::size_t N>
void filas(const Caso (&casos)[N])
{
    QTest::addColumn<int>("caso");
    for (std::size_t i = 0; i < N; ++i)
        QTest::newRow(casos[i].nombre) << int(i);
}

template <typename Caso, std::size_t N>
const Caso &casoActual(const Caso (&casos)[N])
{
    QFETCH(int, caso);
    return casos[caso];
}
