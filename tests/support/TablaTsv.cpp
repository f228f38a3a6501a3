#include "support/TablaTsv.h"

#include <QFile>
#include <QTest>

QByteArray sinEscapes(const QByteArray &campo, bool guionVacio)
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

QList<std::pair<QByteArray, QByteArrayList>> leerTsv(const char *fichero)
{
    QList<std::pair<QByteArray, QByteArrayList>> filas;
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + QLatin1String(fichero));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", fichero);
    for (const QByteArray &linea : f.readAll().split('\n')) {
        if (linea.trimmed().isEmpty() || linea.startsWith('#'))
            continue;
        QByteArrayList campos = linea.split('\t');
        const QByteArray nombre = sinEscapes(campos.takeFirst());
        filas.append({nombre, campos});
    }
    return filas;
}

void filasTsv(const char *fichero)
{
    QTest::addColumn<QByteArrayList>("campos");
    for (const auto &[nombre, campos] : leerTsv(fichero))
        QTest::newRow(nombre.constData()) << campos;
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

QStringList palabras(const QByteArray &campo)
{
    QStringList r;
    if (campo != "-")
        for (const QByteArray &p : campo.split(' '))
            r << QString::fromUtf8(sinEscapes(p, false));
    return r;
}

QStringList palabrasTsv(int i)
{
    QFETCH(QByteArrayList, campos);
    return palabras(campos.value(i));
}
