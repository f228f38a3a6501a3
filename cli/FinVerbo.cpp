/*
 * Turns how a verb ended into what the user sees: cause and hint lines on stderr, the status line
 * through the feedback, an optional JSON document and the exit status from salidaDe. cerrar
 * computes the cause and the hint once, and the same strings feed both the stderr lines and the
 * document's reason and hint, so the two always agree. terminar, terminarSinLinea and
 * terminarRechazo differ only in whether the lines are printed and in the action and file count
 * they pass.
 */
#include "FinVerbo.h"
#include "ConsolaCli.h"
#include "Json.h"
#include "base/Idioma.h"
#include "Salidas.h"

namespace {
// The link option a later run would need, as the user gave it.
QString opcionEnlace(const ContextoCli &c)
{
    // The option is rebuilt from prompts.destino with a trailing space so that it fits into
    // "znt-cli %1login": with --port /dev/ttyUSB0 this gives "znt-cli --port /dev/ttyUSB0 login".
    if (c.tieneBluetooth)
        return QStringLiteral("--bluetooth ") + c.prompts.destino + QLatin1Char(' ');
    if (c.tienePuerto)
        return QStringLiteral("--port ") + c.prompts.destino + QLatin1Char(' ');
    return {};
}

// The link's failure: its own message where it has one, else what happened there. A serial
// port's message names no port, so the port follows it; a Bluetooth message names its device.
QString causaEnlace(const ContextoCli &c, const Desenlace &d)
{
    const QString propio = mensajeEnlace(d.enlace);
    // When the link has no message of its own, the explanation is built from the failure, the
    // destination and how long the wait was.
    if (propio.isEmpty())
        return explicacionEnlace(d.enlace, c.prompts.destino, d.esperaMs);
    QString causa = propio;
    // The port is added only for a serial link whose failure named no device, and only when a
    // destination is known.
    if (c.tienePuerto && d.enlace.dispositivo.isEmpty() && !c.prompts.destino.isEmpty())
        causa += QStringLiteral(": ") + c.prompts.destino;
    if (d.enlace.motivo == MotivoEnlace::PuertoInexistente)
        causa += texto(" (znt-cli ports lista los puertos serie)", " (znt-cli ports lists the serial ports)");
    return causa;
}

} // namespace

QString nombreJson(Desenlace::Tipo tipo)
{
    switch (tipo) {
    case Desenlace::Correcto:
        return QStringLiteral("ok");
    case Desenlace::Rechazado:
        return QStringLiteral("refused");
    case Desenlace::Ocupado:
        return QStringLiteral("busy");
    case Desenlace::LoginNecesario:
        return QStringLiteral("login-needed");
    case Desenlace::Cancelado:
        return QStringLiteral("cancelled");
    case Desenlace::FalloEnlace:
        return QStringLiteral("link-failed");
    case Desenlace::Malformada:
        return QStringLiteral("malformed");
    case Desenlace::Interrumpido:
        return QStringLiteral("interrupted");
    case Desenlace::FalloLocal:
        return QStringLiteral("local-failure");
    }
    // Reached only for a value outside the listed kinds, which falls back to the refusal's name.
    return QStringLiteral("refused");
}

QString causaDe(const ContextoCli &c, const Desenlace &d)
{
    switch (d.tipo) {
    case Desenlace::FalloEnlace:
        return causaEnlace(c, d);
    case Desenlace::Malformada:
        return explicacionDefecto(d.defecto, d.esperaMs);
    case Desenlace::FalloLocal:
        return d.detalle;
    case Desenlace::Rechazado:
        // A refusal's detail is its cause only when there is no matiz; otherwise the status line
        // says what the refusal adds.
        return d.matiz == Desenlace::SinMatiz ? d.detalle : QString();
    default:
        return {};
    }
}

QString consejoDe(const ContextoCli &c, Accion accion, const Desenlace &d)
{
    switch (d.tipo) {
    case Desenlace::LoginNecesario:
        // A login verb that got LoginNecesario had its password refused, so the hint points at the
        // password sources; any other action is told to log in first.
        if (accion == Accion::Login)
            return texto("compruebe el password (--password-file o ZNT_PASSWORD) e inténtelo de nuevo",
                         "check the password (--password-file or ZNT_PASSWORD) and try again");
        return texto("inicie sesión primero: znt-cli %1login", "log in first: znt-cli %1login").arg(opcionEnlace(c));
    case Desenlace::Ocupado:
        return texto("el registrador está ocupado: vuelva a intentarlo en unos segundos",
                     "the logger is busy: try again in a few seconds");
    case Desenlace::Malformada:
        return texto("compruebe el cable o la conexión y vuelva a intentarlo",
                     "check the cable or the connection and try again");
    case Desenlace::FalloEnlace:
        // Only a refused Bluetooth connection gets a hint, one that names the address to unpair;
        // other link failures have only their cause.
        if (d.enlace.motivo == MotivoEnlace::ConexionRechazada && c.tieneBluetooth)
            return texto("quite el emparejamiento (bluetoothctl remove %1) y vuelva a emparejar: znt-cli %2login",
                         "remove the pairing (bluetoothctl remove %1) and pair again: znt-cli %2login")
                .arg(c.prompts.destino, opcionEnlace(c));
        return {};
    default:
        return {};
    }
}

namespace {
void escribirLineas(ContextoCli &c, Accion accion, const Desenlace &d, int ficheros, const QString &causa,
                    const QString &consejo)
{
    // A link's own message already names the device; the others say who speaks.
    if (!causa.isEmpty())
        escribirError(d == Desenlace::FalloEnlace && !mensajeEnlace(d.enlace).isEmpty() ? causa
                                                                                         : QStringLiteral("znt-cli: ") + causa);
    if (!consejo.isEmpty())
        escribirError(QStringLiteral("znt-cli: ") + consejo);
    // The status line goes last, through the feedback, which also writes to stderr; an empty one
    // is skipped.
    if (const QString linea = lineaEstado(accion, d, ficheros); !linea.isEmpty())
        c.feedback.setEstado(linea);
}

int cerrar(ContextoCli &c, Accion accion, const Desenlace &d, QJsonObject datos, int ficheros, bool conLineas)
{
    const QString causa = causaDe(c, d);
    const QString consejo = consejoDe(c, accion, d);
    // The lines and the document do not depend on each other: with --json, both the stderr lines
    // and the stdout document are written.
    if (conLineas)
        escribirLineas(c, accion, d, ficheros, causa, consejo);
    if (c.json) {
        datos.insert(QStringLiteral("outcome"), nombreJson(d.tipo));
        // Every failure gets a reason: the cause, else the status line, else a fixed "operation
        // cancelled", so reason is never empty unless the outcome is a success.
        if (!d) {
            QString motivo = causa;
            if (motivo.isEmpty())
                motivo = lineaEstado(accion, d, ficheros);
            if (motivo.isEmpty())
                motivo = texto("operación cancelada", "operation cancelled");
            datos.insert(QStringLiteral("reason"), motivo);
        }
        if (!consejo.isEmpty())
            datos.insert(QStringLiteral("hint"), consejo);
        // What the outcome adds (the sensor may still be powered, files left on the device)
        // is in the status line alone.
        if (d.matiz != Desenlace::SinMatiz)
            if (const QString linea = lineaEstado(accion, d, ficheros); !linea.isEmpty())
                datos.insert(QStringLiteral("status"), linea);
        escribirDocumento(datos);
    }
    // The exit status depends on the outcome alone, not on --json and not on whether lines were
    // printed.
    return salidaDe(d);
}
} // namespace

void escribirLineasFin(ContextoCli &c, Accion accion, const Desenlace &d, int ficheros)
{
    // The same lines that terminar prints, without the document or the exit status, for a verb
    // that reports after each step.
    escribirLineas(c, accion, d, ficheros, causaDe(c, d), consejoDe(c, accion, d));
}

int terminar(ContextoCli &c, Accion accion, const Desenlace &d, QJsonObject datos, int ficheros)
{
    return cerrar(c, accion, d, std::move(datos), ficheros, true);
}

int terminarSinLinea(ContextoCli &c, Accion accion, const Desenlace &d, QJsonObject datos)
{
    return cerrar(c, accion, d, std::move(datos), 0, false);
}

int terminarRechazo(ContextoCli &c, const QString &motivo, QJsonObject datos)
{
    Desenlace rechazo(Desenlace::Rechazado);
    rechazo.detalle = motivo;
    // The refusal carries motivo as its detail, which causaDe returns when it has no matiz; no
    // lines are printed because the reason may already be on stderr.
    return cerrar(c, Accion::Consola, rechazo, std::move(datos), 0, false);
}

void terminarUso(bool json, const QString &motivo)
{
    // A usage error becomes the document, with outcome "usage", only if no document was printed
    // before.
    if (json && !documentoEscrito())
        escribirDocumento({{QStringLiteral("outcome"), QStringLiteral("usage")}, {QStringLiteral("reason"), motivo}});
}
