/*
 * Turns the device's CUSTOMGETREPORT reply into readable lines. leerReporteEnvio sends the
 * command, logs the reply and stops unless it holds "OK". It then hands the extracted field list
 * to textoReporteEnvio, which writes one CR LF line per field present, up to seven. lineaServidor
 * builds the last line of the report, and reporteConErrorServidor rebuilds that same text to
 * recognise it.
 */
#include "tools/ReporteEnvio.h"
#include "protocol/Comando.h"
#include "config/ModoEnvio.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"

namespace {
const QString finLinea = QStringLiteral("\r\n");

QString lineaServidor(const QString &campo)
{
    // Only the exact words "false" and "true" are translated. Any other value, such as a
    // per-protocol result, is shown as received after the "(MQTT,FTP): " prefix.
    if (campo == QLatin1String("false"))
        return texto("Comunicación Server: ERROR", "Server communication: ERROR");
    if (campo == QLatin1String("true"))
        return texto("Comunicación Server: OK", "Server communication: OK");
    return texto("Comunicación Server: (MQTT,FTP): ", "Server communication: (MQTT,FTP): ") + campo;
}
} // namespace

QString tipoReporteEnvio(int entradaModoEnvio)
{
    // Entries 0 and below give an empty type. Only entries from 1 up are looked up in
    // valorModoEnvio.
    if (entradaModoEnvio < 1)
        return {};
    return valorModoEnvio(entradaModoEnvio);
}

QString textoReporteEnvio(const QStringList &campos)
{
    if (campos.size() < 2)
        return {};
    // value() gives an empty string past the end, so all seven lines can be built even from two
    // fields. The loop below keeps only as many lines as there are fields, so four fields give
    // SIM, CSQ, Operator and Tec.
    const QStringList lineas{
        valorNumerico(campos.at(0)) == 1 ? QStringLiteral("SIM: OK") : QStringLiteral("SIM: ERROR"),
        QStringLiteral("CSQ (0-31): ") + campos.at(1),
        texto("Operador: ", "Operator: ") + campos.value(2),
        QStringLiteral("Tec: ") + campos.value(3),
        QStringLiteral("IP: ") + campos.value(4),
        texto("Modo: ", "Mode: ") + campos.value(5),
        lineaServidor(campos.value(6)),
    };
    QString reporte;
    for (qsizetype i = 0; i < lineas.size() && i < campos.size(); ++i)
        reporte += lineas.at(i) + finLinea;
    return reporte;
}

QString leerReporteEnvio(Operacion &op, const QString &tipoEnvio)
{
    op.feedback.setEstado(texto("Leyendo informe de envío ... ", "Reading sensing report ..."));
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMGETREPORT,")) + tipoEnvio,
                                                 Timeouts::reporteEnvio);
    if (!r.desenlace)
        return {};
    op.feedback.addTRes(r.texto);
    // The reply is already logged even when it is then discarded for lacking "OK".
    if (!r.texto.contains(QStringLiteral("OK")))
        return {};
    return textoReporteEnvio(extraerLista(r.texto));
}

// The match uses lineaServidor's text in the language selected now. A report built in the other
// language, or one with fewer than seven fields, never matches.
bool reporteConErrorServidor(const QString &reporte)
{
    // The server line is always the last one.
    return reporte.endsWith(lineaServidor(QStringLiteral("false")) + finLinea);
}
