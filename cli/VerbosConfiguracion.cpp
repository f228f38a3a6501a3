// Verbs over the configuration page and the configuration operations.
#include "Verbos.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/Secretos.h"
#include "protocol/General.h"
#include "protocol/Idioma.h"
#include "protocol/Mensajes.h"
#include "protocol/ValoresPrograma.h"
#include "tools/Login.h"

#include <QFile>

namespace {
PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p, opcionMQTT, opcion4G);
    return p;
}

// Reads a configuration file (UTF-8, CR LF or LF lines) onto a start-up page.
std::optional<PaginaConfiguracion> paginaDeFichero(ContextoCli &c)
{
    if (c.args.size() != 1) {
        errorDeUso(QStringLiteral("a configuration FILE is needed"));
        return std::nullopt;
    }
    QFile f(c.args.at(0));
    if (!f.open(QIODevice::ReadOnly)) {
        escribirError(QStringLiteral("znt-cli: cannot read %1: %2").arg(c.args.at(0), f.errorString()));
        return std::nullopt;
    }
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    PaginaConfiguracion p = paginaInicial();
    if (!actualizarConfiguracion(texto, p)) {
        escribirError(mensajeError());
        return std::nullopt;
    }
    return p;
}

QString paraMostrar(ContextoCli &c, const QString &texto)
{
    return c.p.isSet(QStringLiteral("show-secrets")) ? texto : ocultarSecretos(texto);
}

bool necesitaPuerto(ContextoCli &c)
{
    if (c.tienePuerto)
        return true;
    errorDeUso(QStringLiteral("this verb needs --port PATH"));
    return false;
}

Operacion operacion(ContextoCli &c)
{
    return Operacion{c, c.feedback, c.prompts};
}
} // namespace

int salidaDeEstado(const QString &estado)
{
    if (estado == mensajeCorrecto())
        return SalidaCorrecta;
    if (estado.contains(QStringLiteral("ocupado"), Qt::CaseInsensitive) || estado.contains(QStringLiteral("busy"), Qt::CaseInsensitive))
        return SalidaOcupado;
    // "LOGIN", "Login" and "Login needed" all occur, and a wrong password says "PASSWORD".
    if (estado.contains(QStringLiteral("login"), Qt::CaseInsensitive) || estado.contains(QStringLiteral("PASSWORD")))
        return SalidaLogin;
    return SalidaError;
}

int verboParams(ContextoCli &c)
{
    const auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? SalidaError : SalidaUso;
    escribirSalida(paraMostrar(c, generarParametrosConfig(*p)));
    return SalidaCorrecta;
}

int verboCheck(ContextoCli &c)
{
    const auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? SalidaError : SalidaUso;
    const ResultadoComprobacion r = compruebaPantallaConfig(*p);
    if (r.correcto)
        return SalidaCorrecta;
    escribirError(r.mensaje);
    escribirError(r.foco);
    return SalidaError;
}

int verboLogin(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    PasosLogin pasos;
    pasos.prepararEnlace = [&c] { return c.enlace.checkComm(); };
    pasos.pedirPassword = [&c] {
        return leerSecreto(c.p.value(QStringLiteral("password-file")), "ZNT_PASSWORD", QStringLiteral("Password:"));
    };
    // As in the window, a login with no unsaved edits goes on to read the configuration.
    loginDispositivo(op, p, pasos);
    const auto &estados = c.feedback.estados;
    // The login's own result is the status line written right after the exchange.
    for (qsizetype i = estados.size() - 1; i >= 0; --i) {
        if (estados.at(i) != texto("Realizando LOGIN ...", "Authenticating ..."))
            continue;
        return salidaDeEstado(estados.value(i + 1));
    }
    return salidaDeEstado(c.feedback.ultimoEstado);
}

int verboGetConfig(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    if (leerConfiguracionDispositivo(op, p) || !c.feedback.ultimaTraza.isEmpty())
        escribirSalida(paraMostrar(c, c.feedback.ultimaTraza));
    return salidaDeEstado(c.feedback.ultimoEstado);
}

int verboSetConfig(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? SalidaError : SalidaUso;
    Operacion op = operacion(c);
    const ResultadoComprobacion r = establecerConfiguracion(op, *p);
    if (!r.correcto) {
        escribirError(r.foco);
        return SalidaError;
    }
    return salidaDeEstado(c.feedback.ultimoEstado);
}

int verboExitConfig(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    salirConfiguracion(op, p);
    return salidaDeEstado(c.feedback.ultimoEstado);
}

int verboPassword(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    const auto nuevo = leerSecreto(c.p.value(QStringLiteral("new-password-file")), "ZNT_NEW_PASSWORD",
                                   QStringLiteral("New password:"));
    if (!nuevo)
        return errorDeUso(QStringLiteral("no new password given"));
    // From a terminal the password is typed twice, as in the window.
    if (c.p.value(QStringLiteral("new-password-file")).isEmpty() && !qEnvironmentVariableIsSet("ZNT_NEW_PASSWORD")) {
        const auto otra = leerSecreto(QString(), "ZNT_NEW_PASSWORD_UNUSED", QStringLiteral("Re-enter password:"));
        const QString error = compruebaNuevoPassword(*nuevo, otra.value_or(QString()));
        if (!error.isEmpty()) {
            escribirError(error);
            return SalidaError;
        }
    } else if (recortarEspacios(*nuevo).isEmpty()) {
        escribirError(compruebaNuevoPassword(*nuevo, *nuevo));
        return SalidaError;
    }
    Operacion op = operacion(c);
    setChangePassword(op, recortarEspacios(*nuevo));
    return salidaDeEstado(c.feedback.ultimoEstado);
}

TablaVerbos verbosConfiguracion()
{
    return {
        {QStringLiteral("params"), verboParams},
        {QStringLiteral("check"), verboCheck},
        {QStringLiteral("login"), verboLogin},
        {QStringLiteral("get-config"), verboGetConfig},
        {QStringLiteral("set-config"), verboSetConfig},
        {QStringLiteral("exit-config"), verboExitConfig},
        {QStringLiteral("password"), verboPassword},
    };
}
