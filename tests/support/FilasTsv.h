#pragma once
#include <QFile>
#include <QList>
#include <QStringList>

// The rows of a tab-separated fixture file (UTF-8), each as its fields; blank lines and lines
// starting with "#" are left out. A test cannot go on without its data: a missing file stops it.
inline QList<QStringList> filasTsv(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(ruta));
    QList<QStringList> filas;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#')))
            filas.append(linea.split(QLatin1Char('\t')));
    return filas;
}
