#include "config/Secretos.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &patronSecreto()
{
    // 1: what comes before the key (start, line end, "{" or the four-character separator)
    // 2: key and colon, 3: the value
    static const QRegularExpression patron(
        QStringLiteral(R"((^|[\r\n{]|\\r\\n))"
                       R"(( *(?i:GPRS_password|LOGGER_serverPassword|MQTT_password|SENSOR_password|ZNT_PIN) *:))"
                       R"(([^\r\n]*?)(?=\\r\\n|\}?(?:[\r\n]|$)))"),
        QRegularExpression::NoPatternOption);
    return patron;
}

} // namespace

QString ocultarSecretos(const QString &texto)
{
    QString resultado;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = patronSecreto().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        resultado += texto.mid(desde, m.capturedStart(3) - desde);
        if (m.capturedLength(3) > 0)
            resultado += QStringLiteral("********");
        desde = m.capturedEnd(3);
    }
    resultado += texto.mid(desde);
    return resultado;
}
