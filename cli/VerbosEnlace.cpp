// Verbs that work on bare frames (build one, or perform one exchange) and on the ports.
#include "FinVerbo.h"
#include "Json.h"
#include "Verbos.h"
#include "link/BusquedaBluetooth.h"
#include "link/PuertosSerie.h"
#include "protocol/Mensajes.h"

#include <QJsonArray>

namespace {
// Gives TramaComando when --type is absent, and no value when the text is not an integer or falls
// outside 0 to 255, as with "x" or "300".
std::optional<int> tipoTrama(ContextoCli &c)
{
    if (!c.p.isSet(QStringLiteral("type")))
        return TramaComando;
    bool ok = false;
    const int t = c.p.value(QStringLiteral("type")).toInt(&ok);
    if (!ok || t < 0 || t > 255)
        return std::nullopt;
    return t;
}
} // namespace

int verboFrame(ContextoCli &c)
{
    // The type is checked before the argument count, so a bad --type is reported even when the
    // arguments are also wrong; frame needs no port.
    const auto tipo = tipoTrama(c);
    if (!tipo)
        return errorDeUso(QStringLiteral("--type takes a number from 0 to 255"));
    if (c.args.size() != 1)
        return errorDeUso(QStringLiteral("usage: znt-cli frame [--type N] TEXT"));
    QString error;
    // On failure construirTrama leaves its reason in error, which is printed as it stands.
    const auto trama = construirTrama(*tipo, c.args.at(0), &error);
    if (!trama) {
        escribirError(error);
        return SalidaError;
    }
    // QByteArray::toHex writes lowercase digits with no separators, two per byte.
    escribirSalida(QString::fromLatin1(trama->toHex()));
    return SalidaCorrecta;
}

int verboExchange(ContextoCli &c)
{
    const auto tipo = tipoTrama(c);
    if (!tipo)
        return errorDeUso(QStringLiteral("--type takes a number from 0 to 255"));
    // The type is checked before the link, so a bad --type gives a usage error even when no port
    // is given.
    if (!necesitaEnlace(c))
        return SalidaUso;
    QString carga;
    // For a login frame the payload is the password itself, and any positional argument is a usage
    // error.
    if (*tipo == TramaLogin) {
        // The password never comes from the command line.
        if (!c.args.isEmpty())
            return errorDeUso(QStringLiteral("a login password is read from --password-file, ZNT_PASSWORD or the terminal, never from the command line"));
        QString motivo;
        const auto pw = leerSecreto(c.p.value(QStringLiteral("password-file")), "ZNT_PASSWORD",
                                    QStringLiteral("Password:"), QStringLiteral("password-file"), &motivo);
        if (!pw) {
            escribirError(motivo);
            // The reason from leerSecreto is printed first, then the usage error that sets the
            // exit status.
            return errorDeUso(QStringLiteral("no password given"));
        }
        carga = *pw;
    } else {
        if (c.args.size() != 1)
            return errorDeUso(QStringLiteral("usage: znt-cli --port PATH [--timeout MS] exchange [--type N] TEXT"));
        carga = c.args.at(0);
    }
    Operacion op = operacion(c);
    const Intercambio r = intercambioOperacion(op, carga, c.timeoutMs, *tipo);
    QJsonObject datos;
    // With --json an answer goes into the document even when its text is empty; in text form an
    // empty answer prints nothing.
    if (r.respuesta && c.json)
        datos.insert(QStringLiteral("answer"), paraMostrar(c, r.texto));
    else if (r.respuesta && !r.texto.isEmpty())
        escribirSalida(paraMostrar(c, r.texto));
    return terminar(c, Accion::Intercambio, r.desenlace, datos);
}

int verboPorts(ContextoCli &c)
{
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("usage: znt-cli [--port PATH] ports"));
    // The ports the window's list offers: the system's, then the one given with --port.
    const QStringList extra = c.tienePuerto ? QStringList{c.p.value(QStringLiteral("port"))} : QStringList();
    // The --port path is passed only when one was given, so without it the list is the system's
    // ports alone.
    const QList<PuertoSerie> puertos = puertosOfrecidos(puertosDelSistema(), extra);
    if (c.json) {
        QJsonArray lista;
        for (const PuertoSerie &puerto : puertos) {
            QJsonObject o{{QStringLiteral("path"), puerto.ruta}, {QStringLiteral("name"), puerto.nombre},
                          {QStringLiteral("description"), puerto.descripcion}};
            if (puerto.fabricante)
                o.insert(QStringLiteral("usb_vendor"), QStringLiteral("%1").arg(*puerto.fabricante, 4, 16, QLatin1Char('0')));
            if (puerto.producto)
                o.insert(QStringLiteral("usb_product"), QStringLiteral("%1").arg(*puerto.producto, 4, 16, QLatin1Char('0')));
            lista.append(o);
        }
        return terminar(c, Accion::Consola, Desenlace::Correcto, {{QStringLiteral("ports"), lista}});
    }
    for (const PuertoSerie &puerto : puertos)
        escribirSalida(lineaPuerto(puerto));
    return SalidaCorrecta;
}

// The ZNT- loggers in reach, one line each; no adapter is an error.
int verboBtScan(ContextoCli &c)
{
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("usage: znt-cli bt-scan [--quick]"));
    const ResultadoBusqueda r = buscarDispositivosBluetooth(c.p.isSet(QStringLiteral("quick")));
    if (!r.hayAdaptador) {
        // No device was asked for: the message alone, no operation's status line.
        escribirError(mensajeSinBluetooth());
        // The outcome comes from the no-adapter link reason; terminarSinLinea skips the status
        // line, so the message above stands alone.
        return terminarSinLinea(c, Accion::Consola, Desenlace::deEnlace(MotivoEnlace::SinAdaptador, 0));
    }
    QJsonArray lista;
    for (const QBluetoothDeviceInfo &d : r.dispositivos) {
        // Devices that esDispositivoZnt refuses are skipped in both text and JSON output.
        if (!esDispositivoZnt(d))
            continue;
        if (c.json)
            lista.append(QJsonObject{{QStringLiteral("name"), d.name()},
                                     {QStringLiteral("address"), d.address().toString()}});
        else
            escribirSalida(lineaDispositivo(d));
    }
    if (c.json)
        return terminar(c, Accion::Consola, Desenlace::Correcto, QJsonObject{{QStringLiteral("devices"), lista}});
    // In text form the verb succeeds even when no device matched and nothing was printed.
    return SalidaCorrecta;
}

TablaVerbos verbosEnlace()
{
    return {{QStringLiteral("frame"), verboFrame},
            {QStringLiteral("exchange"), verboExchange},
            {QStringLiteral("ports"), verboPorts},
            {QStringLiteral("bt-scan"), verboBtScan},
            {QStringLiteral("console"), verboConsole}};
}
