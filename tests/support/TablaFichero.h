#pragma once
#include <QFile>
#include <QStringList>
#include <QTest>

// Test cases kept in a tab-separated file under tests/fixtures: a line of column titles, then
// one case per line, its first cell naming it; lines starting with "#" are comments. The cells
// past the titled ones are the case's list. In a cell \r, \n, \t, \\ and \uXXXX stand for
// that character.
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

inline QString sinEscapes(const QString &celda)
{
    QString r;
    for (qsizetype i = 0; i < celda.size(); ++i) {
        if (celda.at(i) != QLatin1Char('\\') || i + 1 == celda.size()) {
            r += celda.at(i);
            continue;
        }
        const char e = celda.at(++i).toLatin1();
        if (e == 'u') {
            r += QChar(celda.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
        } else {
            r += e == 'r' ? QLatin1Char('\r') : e == 'n' ? QLatin1Char('\n') : e == 't' ? QLatin1Char('\t') : celda.at(i);
        }
    }
    return r;
}

// Every case of the file (a path under tests/fixtures).
inline QList<FilaFichero> casosDeFichero(const QString &fichero)
{
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + fichero);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fichero));
    QList<FilaFichero> casos;
    QStringList titulos;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        QStringList celdas = linea.split(QLatin1Char('\t'));
        for (QString &c : celdas)
            c = sinEscapes(c);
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
