#pragma once
#include <QFile>
#include <QStringList>
#include <QTest>

// A test's rows from a tab-separated file under tests/fixtures: one line per row ('#' starts a
// comment line naming the columns), its first field the row's name and the others the row's
// "campos" (a QStringList), which the test reads by position.
inline void filasTsv(const char *fichero)
{
    QTest::addColumn<QStringList>("campos");
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + QLatin1String(fichero));
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), fichero);
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linea : lineas) {
        if (!linea.startsWith(QLatin1Char('#')))
            QTest::newRow(qPrintable(linea.section(QLatin1Char('\t'), 0, 0))) << linea.split(QLatin1Char('\t')).mid(1);
    }
}

// A field holding a list, '|' between its items; empty: no items.
inline QStringList listaTsv(const QString &campo)
{
    return campo.isEmpty() ? QStringList{} : campo.split(QLatin1Char('|'));
}

// A field's text with its escapes read: \r, \n and \e (ESC) for those characters, \\ for one
// backslash.
inline QString textoTsv(const QString &campo)
{
    QString t;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const QChar c = campo.at(i);
        const QChar s = c == QLatin1Char('\\') && i + 1 < campo.size() ? campo.at(++i) : QChar();
        t += s.isNull()                ? c
             : s == QLatin1Char('r') ? QChar('\r')
             : s == QLatin1Char('n') ? QChar('\n')
             : s == QLatin1Char('e') ? QChar(0x1b)
                                     : s;
    }
    return t;
}
