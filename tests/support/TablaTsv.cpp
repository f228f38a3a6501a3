/*
 * Reads tab-separated fixture files under the ZNT_FIXTURES folder and turns them into Qt Test data
 * rows. lineasTsv does the file reading for every reader. The text readers unescape fields with
 * textoTsv or by matching \xHH. The byte readers keep fields raw in the _data function, and
 * bytesSinEscapes unescapes them when the test function fetches them. The fetch helpers work only
 * inside a test function whose _data added the matching column.
 */
#include "support/TablaTsv.h"

#include <QtTest>

QList<QStringList> lineasTsv(const QString &fixture)
{
    QFile f(QStringLiteral(ZNT_FIXTURES "/") + fixture);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("no fixture %s", qPrintable(fixture));
    QList<QStringList> lineas;
    // Text mode turns CRLF into LF before the split; SkipEmptyParts drops empty lines, and the
    // check below drops notes and lines of blanks only.
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!linea.startsWith(QLatin1Char('#')) && !linea.trimmed().isEmpty())
            lineas.append(linea.split(QLatin1Char('\t')));
    }
    return lineas;
}

QString textoTsv(const QString &campo)
{
    QString t;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        // A backslash that ends the field is kept as it is.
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
        // Any other escaped character stands for itself, so a doubled backslash gives one.
        t += e == 'r' ? QChar('\r') : e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e == 'e' ? QChar(0x1b) : campo.at(i);
    }
    return t;
}

void filasTsv(const QString &fixture)
{
    // Only \xHH is replaced here; other backslashes, \n included, stay as typed.
    static const QRegularExpression escape(QStringLiteral("\\\\x([0-9a-fA-F]{2})"));
    QTest::addColumn<QStringList>("campos");
    for (QStringList campos : lineasTsv(fixture)) {
        for (QString &campo : campos) {
            // Each search restarts at the field's start, so a produced backslash can join the
            // following text: "\x5cx41" becomes "\x41", then "A".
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
    // An empty field gives no items, but "a||b" keeps its empty middle item.
    return campo.isEmpty() ? QStringList{} : campo.split(QLatin1Char('|'));
}

QByteArray bytesSinEscapes(const QByteArray &campo, bool guionVacio)
{
    // palabras passes false here, so a lone "-" word stays "-".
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
        // \x needs two characters after the x: "\x41" gives 'A', while "\x4" at the field's end
        // gives "x4".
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
    for (const QStringList &linea : lineasTsv(QLatin1String(fichero))) {
        QByteArrayList campos;
        for (const QString &campo : linea)
            campos << campo.toUtf8();
        // The row name is unescaped now, so \xHH works in names; the other fields stay raw until
        // bytesTsv.
        const QByteArray nombre = bytesSinEscapes(campos.takeFirst());
        filas.append({nombre, campos});
    }
    return filas;
}

void filasBytesTsv(const char *fichero)
{
    QTest::addColumn<QByteArrayList>("campos");
    for (const auto &[nombre, campos] : leerTsv(fichero))
        QTest::newRow(nombre.constData()) << campos;
}

QByteArrayList bytesTsv()
{
    QFETCH(QByteArrayList, campos);
    for (QByteArray &c : campos)
        c = bytesSinEscapes(c);
    return campos;
}

QStringList textosTsv()
{
    QStringList r;
    // Fields are decoded from UTF-8 after unescaping, so \xHH bytes can build multi-byte
    // characters.
    for (const QByteArray &c : bytesTsv())
        r << QString::fromUtf8(c);
    return r;
}

QStringList palabras(const QByteArray &campo)
{
    QStringList r;
    // A field of just "-" gives no words; otherwise every space splits, so two spaces in a row
    // give an empty word.
    if (campo != "-")
        for (const QByteArray &p : campo.split(' '))
            r << QString::fromUtf8(bytesSinEscapes(p, false));
    return r;
}

QStringList palabrasTsv(int i)
{
    QFETCH(QByteArrayList, campos);
    // An index past the row's fields reads as an empty field.
    return palabras(campos.value(i));
}
