#include "support/TablaTsv.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray sinEscapes(const QByteArray &campo, bool guionVacio = true)
{
    if (guionVacio && campo == "-")
        return {};
    QByteArray r;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const char c = campo.at(i);
        if (c != '\\' || i + 1 == campo.size()) {
            r += c;
            continue;
        }
        const char e = campo.at(++i);
        if (e == 'x' && i + 2 < campo.size()) {
            r += char(campo.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            r += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
    }
    return r;
}
} // namespace

void filasTsv(const char *fichero)
{
    QTest::addColumn<QByteArrayList>("campos");
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + QLatin1String(fichero));
    QVERIFY2(f.open(QIODevice::ReadOnly), fichero);
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.trimmed().isEmpty() || linea.startsWith('#'))
            continue;
        QByteArrayList campos = linea.split('\t');
        const QByteArray nombre = sinEscapes(campos.takeFirst());
        QTest::newRow(nombre.constData()) << campos;
    }
}

QByteArrayList bytesTsv()
{
    QFETCH(QByteArrayList, campos);
    for (QByteArray &c : campos)
        c = sinEscapes(c);
    return campos;
}

QStringList camposTsv()
{
    QStringList r;
    for (const QByteArray &c : bytesTsv())
        r << QString::fromUtf8(c);
    return r;
}

QStringList palabrasTsv(int i)
{
    QFETCH(QByteArrayList, campos);
    QStringList r;
    if (campos.value(i) != "-")
        for (const QByteArray &p : campos.value(i).split(' '))
            r << QString::fromUtf8(sinEscapes(p, false));
    return r;
}
