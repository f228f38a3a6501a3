// The way from a configuration text to the device and to the trace pane: text -> page ->
// check -> parameter string -> masking, and the parameter string read by the simulated
// logger. The text is built from random "key:value" lines, so what was put in is known.
//  - Masking the text or the parameter string leaves no byte of a secret value: each one
//    reads "********" (an empty value may stay empty).
//  - A page holding a control character or a character Windows-1252 cannot hold, or whose
//    parameter string is over 65 535 bytes, does not pass the check.
//  - A page that passes gives a parameter string the logger takes, after which it holds
//    the values of the text, each converted as the page shows and writes it, every gain
//    curve point at its own index, no other key, and its access password untouched.
#include "Generador.h"

#include "DispositivoSimulado.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/Secretos.h"
#include "protocol/Trama.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// The text that masking must put in place of each non-empty secret value; mascaraDeParametros also
// writes it into a copied page to build the masked string it expects.
const QString mascara = QStringLiteral("********");

struct Clave
{
    const char *nombre;
    QStringList muestras;  // values a device could hold, to reach the deeper rules
};

// Built once, on the first call, as a function-local static. Its order matters: lineasAlAzar walks
// it by index and compares each index with `largo`, and there are 50 entries (indices 0 to 49).
// Curve points 4 to 7 have no entry.
const QList<Clave> &clavesConocidas()
{
    static const QList<Clave> claves = {
        {"GPRS_apn", {"internet.demo", "", " "}},
        {"GPRS_login", {"demo", ""}},
        {"GPRS_password", {"sim-pass", "", "  a b  "}},
        {"ZNT_PIN", {"0000", ""}},
        {"GPRS_mode", {"auto", "2g", "3g", "4g", "AUTO"}},
        {"FTP_mode", {"passive", "active", "Passive"}},
        {"FTP_data", {"0", "1"}},
        {"LOGGER_server", {"ftp.example.org", ""}},
        {"LOGGER_serverLogin", {"pozo01", ""}},
        {"LOGGER_serverPassword", {"ftp-pass", ""}},
        {"FTP_upath", {"datos/pozo01", ""}},
        {"MQTT_enabled", {"on", "off", "ON"}},
        {"DNS_enabled", {"on", "off"}},
        {"MQTT_id", {"pozo01", ""}},
        {"MQTT_server", {"mqtt.example.org", ""}},
        {"MQTT_login", {"pozo01", ""}},
        {"MQTT_password", {"mqtt-pass", ""}},
        {"LOGGER_mqttTopic", {"log/pozo01", ""}},
        {"DNS_mqttTopic", {"dns/pozo01"}},
        {"MQTT_attopic1", {"at/pozo01"}},
        {"MQTT_atrtopic", {"atr/pozo01"}},
        {"SENSOR_id", {"ZNT-000123", "000123", "ZNT-ZNT-1"}},
        {"SENSOR_voltageDAC3", {"24000", "12500", "x"}},
        {"SENSOR_secondsDAC3", {"5", "7", "3"}},
        {"SENSOR_range", {"10.0"}},
        {"SENSOR_span", {"16.0"}},
        {"SENSOR_offset", {"4.0"}},
        {"SENSOR_initDistance", {"12.35"}},
        {"SENSOR_initColumn", {"3.20"}},
        {"SENSOR_sendMode", {"none", "ftp", "mqtt", "mqttftp", "http"}},
        {"SENSOR_hourForSend", {"8", "", "30"}},
        {"SENSOR_hourForRead", {"0;6;8;12;18", "", "0;30"}},
        {"ULP_secondsOn", {"90", "600"}},
        {"SENSOR_baseTime", {"hour", "minute"}},
        {"SENSOR_sendMinMaxEvent", {"off", "on", "smart"}},
        {"SENSOR_sendMin", {"0.50", "1,5", "-2", "x"}},
        {"SENSOR_sendMax", {"9.50", "10"}},
        {"SENSOR_sendHyst", {"0.10", "0"}},
        {"SENSOR_type", {"waterpressure", "radar", "generic"}},
        {"ZNT_adcFactor", {"1"}},
        {"ZNT_TPServer", {"pool.ntp.org", ""}},
        {"ZNT_TPServer2", {"time.example.org"}},
        {"SENSOR_vegacurve0", {"1.1", ""}},
        {"SENSOR_vegacurve1", {"2", ""}},
        {"SENSOR_vegacurve2", {"3,3", ""}},
        {"SENSOR_vegacurve3", {"4.5"}},
        {"SENSOR_vegacurve8", {"", "9"}},
        {"SENSOR_vegacurve9", {"10"}},
        {"SENSOR_vegaOffset", {"0.5", ""}},
        {"SENSOR_password", {"1234"}},
    };
    return claves;
}

// The secret keys, in lower case. mascaraDelTexto compares these with the trimmed key after
// minusculasAscii, so a key spelled " ZNT_pin " still counts as secret.
const QStringList secretos = {QStringLiteral("gprs_password"), QStringLiteral("logger_serverpassword"),
                              QStringLiteral("mqtt_password"), QStringLiteral("sensor_password"),
                              QStringLiteral("znt_pin")};

// With the fuzzer's bytes used up every choice falls to 0: the first sample of each key,
// which together make a page that passes the check.
QString valor(Entrada &d, const Clave &c)
{
    // One byte modulo 16: the outcomes 0 to 9 pick one of the key's samples, and 10 to 15 pick
    // free text. sinFinDeLinea keeps a free value from adding a CR LF pair of its own when the
    // lines are joined with CR LF.
    if (d.enRango(0, 15) < 10)
        return c.muestras.value(d.enRango<qsizetype>(0, c.muestras.size() - 1));
    return sinFinDeLinea(cadena(d, 40));
}

// A piece repeated up to some 70 000 characters, to reach the limit of a frame.
QString valorLargo(Entrada &d)
{
    // A piece of at most 8 device bytes, with its CR LF pairs collapsed like any other value.
    const QString pieza = sinFinDeLinea(cadena(d, 8));
    // The repeat count is capped at 70000 divided by the piece's length, with the length at least
    // 1 so an empty piece never divides by zero. For "abc", up to 23333 repeats gives 69999
    // characters, past the 65 535-byte limit.
    return pieza.repeated(d.enRango(0, 70000 / int(qMax<qsizetype>(1, pieza.size()))));
}

QString linea(Entrada &d, const QString &clave, const QString &v)
{
    // Optional spaces around the key, so the trimming done by the reader and by leidas is
    // exercised.
    const QLatin1String antes(d.enRango(0, 1) ? " " : "");
    const QLatin1String despues(d.enRango(0, 1) ? " " : "");
    // ANDing two masks flips a letter only where both masks have its bit set. With the input used
    // up, both masks are 0 and the key keeps its table spelling.
    const QString k = cambiarMayusculas(clave, d.entero<unsigned>() & d.entero<unsigned>());
    QString l;
    l.reserve(antes.size() + k.size() + despues.size() + 1 + v.size());
    l += antes;
    l += k;
    l += despues;
    l += QLatin1Char(':');
    l += v;
    return l;
}

QStringList lineasAlAzar(Entrada &d)
{
    QStringList lineas;
    // The table index that gets the long value. Only results 0 to 49 name a key, and a used-up
    // input gives 511, so no key is long. For example, two bytes giving 480 leave largo at 31,
    // which is SENSOR_hourForRead.
    const int largo = 511 - d.enRango(0, 511);  // the key with a long value, if any
    for (qsizetype i = 0; i < clavesConocidas().size(); ++i) {
        const Clave &c = clavesConocidas().at(i);
        // A choice of 5 leaves the key out, which is one outcome in six. With the input used up
        // the choice is 0, so every key is written and the first-sample page results.
        if (d.enRango(0, 5) != 5)
            lineas << linea(d, QLatin1String(c.nombre), i == largo ? valorLargo(d) : valor(d, c));
    }
    // Up to four extra lines. Each is a second line for a known key, or free text that may lack a
    // colon. Each is inserted anywhere, so a duplicate can land before the table's own line and
    // become the first value.
    const int extra = d.enRango(0, 4);
    for (int i = 0; i < extra; ++i) {
        const auto &todas = clavesConocidas();
        const Clave &c = todas.at(d.enRango<qsizetype>(0, todas.size() - 1));
        const QString l = d.booleano() ? linea(d, QLatin1String(c.nombre), valor(d, c))
                                          : sinFinDeLinea(cadena(d, 40));
        // The position runs from 0 to lineas.size(), so appending at the end is possible.
        lineas.insert(d.enRango<qsizetype>(0, lineas.size()), l);
    }
    return lineas;
}

// What the reader should see: the first value of each key, trimmed, by key in lower case.
QHash<QString, QString> leidas(const QStringList &lineas)
{
    // Mirrors the reader's rule: the key is the text before the first colon, trimmed of spaces and
    // lowered. Later colons stay in the value.
    QHash<QString, QString> r;
    for (const QString &l : lineas) {
        const qsizetype dosPuntos = l.indexOf(QLatin1Char(':'));
        if (dosPuntos < 0)
            continue;
        const QString k = sinEspaciosExtremos(l.left(dosPuntos)).toLower();
        // Only the first line for a key counts, so duplicates from the extra lines are ignored.
        if (!r.contains(k))
            r.insert(k, sinEspaciosExtremos(l.mid(dosPuntos + 1)));
    }
    return r;
}

void mascaraDelTexto(const QString &texto)
{
    // Lines are compared by index, so masking must neither join nor split lines. The trailing "OK"
    // line has no colon and is skipped.
    const QStringList original = texto.split(QLatin1String("\r\n"));
    const QStringList oculto = ocultarSecretos(texto).split(QLatin1String("\r\n"));
    if (original.size() != oculto.size())
        fallo("masking keeps the lines", texto);
    for (qsizetype i = 0; i < original.size(); ++i) {
        const qsizetype dosPuntos = original[i].indexOf(QLatin1Char(':'));
        if (dosPuntos < 0)
            continue;
        const QString clave = sinEspaciosExtremos(original[i].left(dosPuntos));
        if (!secretos.contains(minusculasAscii(clave)))
            continue;
        const QString v = sinEspaciosExtremos(original[i].mid(dosPuntos + 1));
        const qsizetype dp = oculto[i].indexOf(QLatin1Char(':'));
        // The masked line must still carry the same trimmed key before its first colon.
        if (dp < 0 || sinEspaciosExtremos(oculto[i].left(dp)) != clave)
            fallo("masking keeps the key of a secret line", original[i]);
        const QString visto = sinEspaciosExtremos(oculto[i].mid(dp + 1));
        // For example, " GPRS_Password : sim-pass" must read "********" after the colon once
        // trimmed. The one exception is an empty value, which may stay empty.
        if (visto != mascara && !(v.isEmpty() && visto.isEmpty()))
            fallo("no byte of a secret in a configuration text survives masking", original[i] + QLatin1String("\n-> ") + oculto[i]);
    }
}

// A parameter string the check must refuse: control characters (tab aside), characters
// outside Windows-1252, or more than 65 535 bytes.
bool noEnviable(const QString &parametros)
{
    for (const QChar c : parametros) {
        const char16_t u = c.unicode();
        // C0 controls other than tab, plus DEL and the C1 range 0x7F to 0x9F.
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            return true;
    }
    // An empty result means some character has no device byte. The size is measured after
    // conversion, in device bytes.
    const auto bytes = aBytesDispositivo(parametros);
    return !bytes || bytes->size() > maxCargaTrama;
}

void mascaraDeParametros(const PaginaConfiguracion &p, const QString &parametros)
{
    // The expected masked string comes from a copy of the page whose non-empty password and PIN
    // fields hold the mask. Regenerating from that copy must match exactly, so masking hides these
    // four fields and changes nothing else. Empty fields stay empty.
    PaginaConfiguracion q = p;
    for (QString *s : {&q.TSIMPASSWORD, &q.TFTPPASSWORD, &q.TMQTTPASSWORD, &q.TSIMPIN}) {
        if (!s->isEmpty())
            *s = mascara;
    }
    const QString oculto = ocultarSecretos(parametros);
    if (oculto != generarParametrosConfig(q))
        fallo("masking a parameter string turns each secret into ******** and nothing else", parametros + QLatin1String("\n-> ") + oculto);
}

QString conPunto(QString s)
{
    // The decimal comma turned into a point, so "3,3" becomes "3.3". Used where the page writes
    // numbers with a point.
    return s.replace(QLatin1Char(','), QLatin1Char('.'));
}

// GPRS_mode is compared only when its value is ASCII, since the expected lowering is
// minusculasAscii.
bool esAscii(const QString &s)
{
    for (const QChar c : s) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// Keys of the logger's configuration, read from its text.
QSet<QString> clavesDelDispositivo(const DispositivoSimulado &dev)
{
    QSet<QString> r;
    // Each non-empty line is cut at its first colon. A line with no colon gives indexOf -1, and
    // left(-1) keeps the whole line as the key.
    for (const QString &l : dev.textoConfiguracion().split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        r.insert(l.left(l.indexOf(QLatin1Char(':'))));
    return r;
}

void lecturaEnDispositivo(const QHash<QString, QString> &t, const QString &parametros)
{
    // The command prefix adds bytes too, so a string that passed noEnviable can still be too long
    // here. In that case the logger is not tried.
    const auto orden = aBytesDispositivo(QLatin1String("AT^KORVENTIS=SETPARAMS,") + parametros);
    if (!orden || orden->size() > maxCargaTrama)
        return;  // no frame can carry it
    DispositivoSimulado dev;
    dev.logueado = true;
    // The access password is kept from before the command so it can be compared at the end.
    const QString acceso = dev.password;
    const DispositivoSimulado::Respuesta r = dev.atender(TramaComando, *orden);
    // The command must be accepted with the payload "OK", or nothing after it means anything.
    if (r.estado != EstadoAceptado || r.carga != "OK")
        fallo("the logger takes the parameter string", parametros);

    // t is keyed in lower case, as the reader sees keys.
    auto tiene = [&](const char *k) { return t.contains(minusculasAscii(QLatin1String(k))); };
    // Gives an empty string for a key the text does not hold, so an absent key expects an empty
    // logger value.
    auto en = [&](const char *k) { return t.value(minusculasAscii(QLatin1String(k))); };
    auto igual = [&](const QString &clave, const QString &esperado) {
        if (dev.valor(clave) != esperado)
            fallo("the logger holds the value of the text",
                  clave + QLatin1String(": logger \"") + dev.valor(clave) + QLatin1String("\", text gives \"") + esperado
                      + QLatin1String("\"\n") + parametros);
    };

    // Values copied as written. An absent key must read empty in the logger.
    for (const char *k : {"GPRS_apn", "GPRS_login", "GPRS_password", "ZNT_PIN", "LOGGER_server", "LOGGER_serverLogin",
                          "LOGGER_serverPassword", "FTP_upath", "MQTT_id", "MQTT_server", "MQTT_login", "MQTT_password",
                          "LOGGER_mqttTopic", "DNS_mqttTopic", "MQTT_attopic1", "MQTT_atrtopic", "ZNT_TPServer",
                          "ZNT_TPServer2", "SENSOR_hourForSend", "SENSOR_hourForRead"})
        igual(QLatin1String(k), en(k));
    // Checked only when the text holds them, since absent ones keep whatever the logger already
    // had.
    for (const char *k : {"SENSOR_secondsDAC3", "ULP_secondsOn"}) {
        if (tiene(k))
            igual(QLatin1String(k), en(k));
    }
    for (const char *k : {"SENSOR_sendMin", "SENSOR_sendMax", "SENSOR_sendHyst"}) {
        if (tiene(k))
            igual(QLatin1String(k), conPunto(en(k)));
    }
    // An absent mode expects "auto". An ASCII mode expects its lower case, so "AUTO" gives "auto".
    if (!tiene("GPRS_mode"))
        igual(QStringLiteral("GPRS_mode"), QStringLiteral("auto"));
    else if (esAscii(en("GPRS_mode")))
        igual(QStringLiteral("GPRS_mode"), minusculasAscii(en("GPRS_mode")));
    // Only the exact lower-case word selects the first choice. "Passive" gives active, and "ON"
    // gives off.
    if (tiene("FTP_mode"))
        igual(QStringLiteral("FTP_mode"), en("FTP_mode") == QLatin1String("passive") ? QStringLiteral("passive") : QStringLiteral("active"));
    if (tiene("FTP_data"))
        igual(QStringLiteral("FTP_data"), en("FTP_data") == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1"));
    if (tiene("MQTT_enabled"))
        igual(QStringLiteral("MQTT_enabled"), en("MQTT_enabled") == QLatin1String("on") ? QStringLiteral("on") : QStringLiteral("off"));
    // DNS_enabled follows MQTT_enabled as the logger holds it, whatever the text put under
    // DNS_enabled.
    igual(QStringLiteral("DNS_enabled"), dev.valor(QStringLiteral("MQTT_enabled")));
    // Every "ZNT-" is removed and one is put back in front. So "ZNT-ZNT-1" gives "ZNT-1", and
    // "000123" gives "ZNT-000123".
    igual(QStringLiteral("SENSOR_id"), QLatin1String("ZNT-") + en("SENSOR_id").remove(QLatin1String("ZNT-")));
    const QString modo = en("SENSOR_sendMode");
    // Only ftp, mqtt and mqttftp are kept, so "http" gives none. For the alarm, only on and smart
    // are kept, and anything else gives off.
    igual(QStringLiteral("SENSOR_sendMode"),
          QStringList({"ftp", "mqtt", "mqttftp"}).contains(modo) ? modo : QStringLiteral("none"));
    const QString alarma = en("SENSOR_sendMinMaxEvent");
    igual(QStringLiteral("SENSOR_sendMinMaxEvent"),
          alarma == QLatin1String("on") || alarma == QLatin1String("smart") ? alarma : QStringLiteral("off"));
    if (tiene("SENSOR_baseTime"))
        igual(QStringLiteral("SENSOR_baseTime"), en("SENSOR_baseTime") == QLatin1String("minute") ? QStringLiteral("minute") : QStringLiteral("hour"));
    // An absent type or "waterpressure" gives waterpressure, "radar" gives radar, and anything
    // else gives generic. ZNT_adcFactor must then be "1" only for generic.
    const QString tipo = !tiene("SENSOR_type") || en("SENSOR_type") == QLatin1String("waterpressure")
                             ? QStringLiteral("waterpressure")
                             : en("SENSOR_type") == QLatin1String("radar") ? QStringLiteral("radar") : QStringLiteral("generic");
    igual(QStringLiteral("SENSOR_type"), tipo);
    igual(QStringLiteral("ZNT_adcFactor"), tipo == QLatin1String("generic") ? QStringLiteral("1") : QString());
    igual(QStringLiteral("SENSOR_vegaOffset"), conPunto(en("SENSOR_vegaOffset")));

    // The curve: each point at its index, an empty point writes no pair. A point holding
    // ";" cannot keep its place in the caption and is left out of the comparison.
    QStringList puntos;
    // Points 0 to 8 are read by their lower-case key. Points missing from the text are empty.
    for (int i = 0; i < 9; ++i)
        puntos << t.value(QStringLiteral("sensor_vegacurve%1").arg(i));
    // A single ";" in any point skips the whole curve comparison.
    const bool conSeparador = std::any_of(puntos.begin(), puntos.end(), [](const QString &x) { return x.contains(QLatin1Char(';')); });
    const QSet<QString> claves = clavesDelDispositivo(dev);
    if (!conSeparador) {
        for (int i = 0; i < 9; ++i) {
            const QString clave = QStringLiteral("SENSOR_vegacurve%1").arg(i);
            igual(clave, conPunto(puntos.at(i)));
            // An empty point must leave no pair at all in the logger's text, not just an empty
            // value.
            if (puntos.at(i).isEmpty() && claves.contains(clave))
                fallo("an empty curve point writes no pair", clave + QLatin1Char('\n') + parametros);
        }
    }

    // Built once. It is every key the parameter string may set, curve points 0 to 8 included.
    static const QSet<QString> escritas = [] {
        QSet<QString> s;
        for (const char *k : {"GPRS_apn", "GPRS_login", "GPRS_password", "GPRS_mode", "FTP_mode", "FTP_data", "LOGGER_server",
                              "LOGGER_serverLogin", "LOGGER_serverPassword", "FTP_upath", "MQTT_enabled", "DNS_enabled",
                              "MQTT_server", "MQTT_id", "MQTT_login", "MQTT_password", "LOGGER_mqttTopic", "DNS_mqttTopic",
                              "MQTT_attopic1", "MQTT_atrtopic", "SENSOR_id", "SENSOR_voltageDAC3", "SENSOR_secondsDAC3",
                              "SENSOR_type", "ZNT_adcFactor", "SENSOR_hourForRead", "SENSOR_sendMode", "SENSOR_hourForSend",
                              "ULP_secondsOn", "SENSOR_baseTime", "SENSOR_sendMinMaxEvent", "SENSOR_sendMin", "SENSOR_sendMax",
                              "SENSOR_sendHyst", "SENSOR_vegaOffset", "ZNT_TPServer", "ZNT_TPServer2", "ZNT_PIN"})
            s.insert(QLatin1String(k));
        for (int i = 0; i < 9; ++i)
            s.insert(QStringLiteral("SENSOR_vegacurve%1").arg(i));
        return s;
    }();
    // Every key in the logger's text after the command must be in that set, whatever put it there.
    for (const QString &k : claves) {
        if (!escritas.contains(k))
            fallo("the parameter string sets no other key", k + QLatin1Char('\n') + parametros);
    }
    if (dev.password != acceso)
        fallo("the parameter string leaves the access password alone", parametros);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    Entrada d(datos, tam);
    // The first choice sets the default locale for everything after it: Spain's Spanish or C.
    QLocale::setDefault(d.booleano() ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
    const QStringList lineas = lineasAlAzar(d);
    // The lines end with a separate "OK" line, as an answer from the device does.
    const QString texto = lineas.join(QLatin1String("\r\n")) + QLatin1String("\r\nOK");

    // Masking is checked on every text, even one the reader will refuse.
    mascaraDelTexto(texto);

    PaginaConfiguracion p;
    // The page starts from its initial values. The text only changes what it names, and a text the
    // reader refuses ends the run.
    valoresIniciales(p);
    if (!actualizarConfiguracion(texto, p))
        return 0;
    const ResultadoComprobacion r = compruebaPantallaConfig(p);
    const QString parametros = generarParametrosConfig(p);
    // A page that passes the check yet cannot be sent is a failure. The detail is cut to 2000
    // characters because the string can reach about 70 000.
    if (r.correcto && noEnviable(parametros))
        fallo("a page that cannot be sent does not pass the check", parametros.left(2000));
    if (!r.correcto)
        return 0;
    // Only pages that pass reach the masking and logger checks. The expected values come from the
    // raw lines, not from the page.
    mascaraDeParametros(p, parametros);
    lecturaEnDispositivo(leidas(lineas), parametros);
    return 0;
}
