/*
 * Prints a run's single --json document and turns device text into JSON values. A file-level flag
 * lets escribirDocumento print once at most, and documentoEscrito reports that flag.
 * configuracionJson splits a configuration answer into keys and values, keeps secrets as text and
 * passes the rest through valorJson.
 */
#include "Json.h"
#include "config/CamposPagina.h"
#include "ConsolaCli.h"
#include "protocol/General.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>

namespace {
bool escrito = false;
} // namespace

void escribirDocumento(const QJsonObject &documento)
{
    if (escrito)
        return;
    escrito = true;
    const QByteArray texto = QJsonDocument(documento).toJson(QJsonDocument::Indented);
    std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
    std::fflush(stdout);
}

bool documentoEscrito()
{
    return escrito;
}

QJsonValue valorJson(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    const QString t = texto.trimmed();
    qsizetype cifras = 0;
    for (const QChar c : t)
        cifras += c.isDigit() ? 1 : 0;
    // Leading zeros, exponents, a plus sign or more than 15 digits keep the text: "007" and "1e3"
    // stay strings, while "-12.5" becomes a number.
    if (!numero.match(t).hasMatch() || cifras > 15)
        return texto;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? QJsonValue(v) : QJsonValue(texto);
}

QJsonObject configuracionJson(const QString &texto)
{
    QJsonObject r;
    for (const QString &linea : texto.split(QStringLiteral("\r\n"))) {
        const qsizetype dosPuntos = linea.indexOf(QLatin1Char(':'));
        if (dosPuntos < 0)
            continue;
        const QString clave = recortarEspacios(linea.left(dosPuntos));
        // Only the first occurrence of a key is kept; lines without a colon and empty keys are
        // skipped.
        if (clave.isEmpty() || r.contains(clave))
            continue;
        // A secret stays text, whatever it looks like ("0012" is a PIN, not twelve).
        const CampoPagina *campo = campoDeClave(clave);
        const bool secreto = clave.contains(QLatin1String("password"), Qt::CaseInsensitive) || (campo && campo->secreto);
        const QString valor = recortarEspacios(linea.mid(dosPuntos + 1));
        r.insert(clave, secreto ? QJsonValue(valor) : valorJson(valor));
    }
    return r;
}
