#pragma once
#include <QTest>

#include <cstddef>

// A test's cases as an array of rows whose first member is `const char *nombre`: the _data
// function names one row per case, and the test function takes the row it runs.
template <typename Fila, std::size_t N>
void filas(const Fila (&tabla)[N])
{
    QTest::addColumn<int>("fila");
    for (std::size_t i = 0; i < N; ++i)
        QTest::newRow(tabla[i].nombre) << int(i);
}

template <typename Fila, std::size_t N>
const Fila &fila(const Fila (&tabla)[N])
{
    QFETCH(int, fila);
    return tabla[fila];
}
