#pragma once
#include "support/TablaTsv.h"

#include <QStringList>
#include <QTest>

// Test cases kept in a tab-separated file under tests/fixtures: a line of column titles, then
// one case per line, its first cell naming it (lineasTsv); the cells past the titled ones are the
// case's list. Cells are read with textoTsv.
struct FilaFichero
{
    QStringList titulos, celdas;

    QString operator[](const char *titulo) const
    {
        const qsizetype i = titulos.indexOf(QLatin1String(titulo));
        if (i < 0)
            qFatal("no column %s", titulo);
        return celdas.value(i);
    }
    bool si(const char *titulo) const { return (*this)[titulo] == QLatin1String("1"); }
    int entero(const char *titulo) const { return (*this)[titulo].toInt(); }
    QStringList resto() const { return celdas.mid(titulos.size()); }
};
Q_DECLARE_METATYPE(FilaFichero)

// Every case of the file (a path under tests/fixtures).
inline QList<FilaFichero> casosDeFichero(const QString &fichero)
{
    QList<FilaFichero> casos;
    QStringList titulos;
    for (QStringList celdas : lineasTsv(fichero)) {
        for (QString &c : celdas)
            c = textoTsv(c);
        if (titulos.isEmpty())
            titulos = celdas;
        else
            casos.append({titulos, celdas});
    }
    return casos;
}

// The case of the file that the name given names.
inline FilaFichero casoDeFichero(const QString &fichero, const QString &nombre)
{
    for (const FilaFichero &c : casosDeFichero(fichero))
        if (c.celdas.first() == nombre)
            return c;
    qFatal("no case %s in %s", qPrintable(nombre), qPrintable(fichero));
}

// A _data function's rows: one per case of the file; the test function takes its case with
// filaFichero().
inline void filasFichero(const QString &fichero)
{
    QTest::addColumn<FilaFichero>("filaFichero");
    for (const FilaFichero &c : casosDeFichero(fichero))
        QTest::newRow(qPrintable(c.celdas.first())) << c;
}

inline FilaFichero filaFichero()
{
    QFETCH(FilaFichero, filaFichero);
    return filaFichero;
}
