#include "config/Secretos.h"
#include "config/CamposPagina.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"

#include <QRegularExpression>

namespace {

const QString finDeLinea = QStringLiteral("\r\n");

const QRegularExpression &patronClave()
{
    // 1: what comes before the key (start, CR, LF, "{", the four-character separator, or
    //    "SETPARAM," of the one-parameter command)
    // 2: key and colon (comma after SETPARAM)
    static const QRegularExpression patron(
        QStringLiteral(R"((^|[\r\n{]|\\r\\n|(?i:SETPARAM),))")
        + QStringLiteral(R"(( *(?i:%1) *[:,]))").arg((clavesSecretas() << claveContrasena).join(QLatin1Char('|'))));
    return patron;
}

// Where a line of a configuration text ends, as the reader splits it.
qsizetype finValorLinea(const QString &texto, qsizetype desde)
{
    const qsizetype fin = texto.indexOf(finDeLinea, desde);
    return fin < 0 ? texto.size() : fin;
}

// Where an entry of a parameter string ends: its separator, or the closing "}".
qsizetype finValorEntrada(const QString &texto, qsizetype desde)
{
    qsizetype fin = texto.indexOf(separadorParametros, desde);
    if (fin < 0)
        fin = texto.size();
    for (qsizetype i = texto.indexOf(QLatin1Char('}'), desde); i >= 0 && i < fin;
         i = texto.indexOf(QLatin1Char('}'), i + 1)) {
        if (i + 1 == texto.size() || QStringView(texto).mid(i + 1).startsWith(finDeLinea))
            return i;
    }
    return fin;
}

} // namespace

QString ocultarSecretos(const QString &texto)
{
    QString resultado;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = patronClave().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(2) < desde)
            continue;  // inside a value already masked
        const QString antes = m.captured(1);
        if (antes.endsWith(QLatin1Char(',')) != m.captured(2).endsWith(QLatin1Char(',')))
            continue;  // "key," is a value only after SETPARAM, "key:" only elsewhere
        const qsizetype inicio = m.capturedEnd(2);
        const bool entrada = antes == QLatin1String("{") || antes == separadorParametros;
        const qsizetype fin = entrada ? finValorEntrada(texto, inicio) : finValorLinea(texto, inicio);
        resultado += QStringView(texto).mid(desde, inicio - desde);
        if (fin > inicio)
            resultado += mascaraSecreto;
        desde = fin;
    }
    resultado += QStringView(texto).mid(desde);
    return resultado;
}
