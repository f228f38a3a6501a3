#pragma once
#include <QFile>
#include <QList>
#include <QStringList>

// The rows of a tab-separated file under tests/fixtures/, each split at its tabs; blank lines
// and lines starting with # are skipped. A missing file stops the run.
inline QList<QStringList> filasTsv(const char *relativa)
{
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + QLatin1String(relativa));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("missing fixture %s", relativa);
    QList<QStringList> filas;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#')))
            filas.append(linea.split(QLatin1Char('\t')));
    return filas;
}
