#include "support/TablaTsv.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

QList<QStringList> lineasTsv(const QString &fixture)
{
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + fixture);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("no fixture %s", qPrintable(fixture));
    static const QRegularExpression escape(QStringLiteral("\\\\x([0-9a-fA-F]{2})"));
    QList<QStringList> lineas;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linea.startsWith(QLatin1Char('#')))
            continue;
        QStringList campos = linea.split(QLatin1Char('\t'));
        for (QString &campo : campos) {
            for (auto m = escape.match(campo); m.hasMatch(); m = escape.match(campo))
                campo.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
        }
        lineas.append(campos);
    }
    return lineas;
}

void filasTsv(const QString &fixture)
{
    QTest::addColumn<QStringList>("campos");
    for (const QStringList &campos : lineasTsv(fixture))
        QTest::newRow(qPrintable(campos.first())) << campos;
}

QStringList camposTsv()
{
    QFETCH(QStringList, campos);
    return campos;
}
