#include "support/TablaTsv.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

QList<QStringList> lineasTsv(const QString &fixture)
{
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + fixture);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("no fixture %s", qPrintable(fixture));
    QList<QStringList> lineas;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!linea.startsWith(QLatin1Char('#')))
            lineas.append(linea.split(QLatin1Char('\t')));
    }
    return lineas;
}

QString textoTsv(const QString &campo)
{
    QString t;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        if (campo.at(i) != QLatin1Char('\\') || i + 1 == campo.size()) {
            t += campo.at(i);
            continue;
        }
        const char e = campo.at(++i).toLatin1();
        if (e == 'u') {
            t += QChar(campo.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
            continue;
        }
        t += e == 'r' ? QChar('\r') : e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e == 'e' ? QChar(0x1b) : campo.at(i);
    }
    return t;
}

void filasTsv(const QString &fixture)
{
    static const QRegularExpression escape(QStringLiteral("\\\\x([0-9a-fA-F]{2})"));
    QTest::addColumn<QStringList>("campos");
    for (QStringList campos : lineasTsv(fixture)) {
        for (QString &campo : campos) {
            for (auto m = escape.match(campo); m.hasMatch(); m = escape.match(campo))
                campo.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
        }
        QTest::newRow(qPrintable(campos.first())) << campos;
    }
}

QStringList camposTsv()
{
    QFETCH(QStringList, campos);
    return campos;
}

void filasTsvTrasNombre(const QString &fixture)
{
    QTest::addColumn<QStringList>("campos");
    for (const QStringList &campos : lineasTsv(fixture))
        QTest::newRow(qPrintable(campos.first())) << campos.mid(1);
}

QStringList listaTsv(const QString &campo)
{
    return campo.isEmpty() ? QStringList{} : campo.split(QLatin1Char('|'));
}
