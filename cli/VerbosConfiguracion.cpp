// Verbs over the configuration page and the configuration operations.
#include "Verbos.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/Horario.h"
#include "config/LecturaConfiguracion.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/Secretos.h"
#include "config/SecretosConservados.h"
#include "config/TextoConfiguracion.h"
#include "configfile/FicheroZnt.h"
#include "protocol/General.h"
#include "protocol/Mensajes.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "tools/Login.h"


PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p, opcionMQTT, opcion4G);
    return p;
}

// Reads a configuration file onto a start-up page.
std::optional<PaginaConfiguracion> paginaDeFichero(ContextoCli &c)
{
    if (c.args.size() != 1) {
        errorDeUso(QStringLiteral("a configuration FILE is needed"));
        return std::nullopt;
    }
    const LecturaTextoConfiguracion lectura = leerConfiguracionDeFichero(c.args.at(0));
    if (!lectura.texto) {
        escribirError(QStringLiteral("znt-cli: ") + lectura.error);
        return std::nullopt;
    }
    PaginaConfiguracion p = paginaInicial();
    if (!actualizarConfiguracion(*lectura.texto, p)) {
        escribirError(textoMensaje(Mensaje::Error));
        return std::nullopt;
    }
    return p;
}

namespace {
// The window's check, then the schedule: a text may hold one the editor could not produce.
ResultadoComprobacion comprobarTexto(const PaginaConfiguracion &p)
{
    const ResultadoComprobacion r = compruebaPantallaConfig(p);
    return r.correcto ? compruebaHorario(p) : r;
}

int informarFallo(const ResultadoComprobacion &r)
{
    escribirError(r.mensaje);
    escribirError(r.foco);
    return SalidaError;
}

void avisarSecretosConservados(ContextoCli &c, const PaginaConfiguracion &p)
{
    for (const QString &clave : secretosConservados(p))
        escribirError(QStringLiteral("znt-cli: %1 is %2 in %3: set-config keeps the device's value")
                          .arg(clave, mascaraSecreto, c.args.at(0)));
}

// The device's values of the masked secrets; nothing (and a message) when they cannot be read.
// lectura tells how the reading ended.
std::optional<PaginaConfiguracion> secretosDelEquipo(ContextoCli &c, Operacion &op, const QStringList &claves,
                                                     Desenlace &lectura)
{
    PaginaConfiguracion equipo = paginaInicial();
    const QString cuales = claves.join(QStringLiteral(", "));
    QString respuesta;
    lectura = leerConfiguracionDispositivo(op, equipo, &respuesta);
    if (!lectura) {
        escribirError(QStringLiteral("znt-cli: the device's configuration could not be read, so its values of %1 "
                                     "(%2 in %3) cannot be kept; nothing was written")
                          .arg(cuales, mascaraSecreto, c.args.at(0)));
        return std::nullopt;
    }
    const Claves leidas = parsearClaves(respuesta);
    for (const QString &clave : claves) {
        if (existeClave(leidas, clave))
            continue;
        escribirError(QStringLiteral("znt-cli: the device's configuration holds no %1 to keep (%2 in %3); "
                                     "nothing was written")
                          .arg(clave, mascaraSecreto, c.args.at(0)));
        return std::nullopt;
    }
    return equipo;
}

} // namespace

// The configuration lines of a GETCONFIG answer (not its closing "OK"), with this platform's line ends.
QString lineasConfiguracion(const QString &respuesta)
{
#ifdef Q_OS_WIN
    const QString finLinea = QStringLiteral("\r\n");
#else
    const QString finLinea = QStringLiteral("\n");
#endif
    QStringList lineas;
    for (const QString &linea : respuesta.split(QStringLiteral("\r\n")))
        if (linea.contains(QLatin1Char(':')))
            lineas.append(linea);
    return lineas.join(finLinea);
}

QString paraMostrar(ContextoCli &c, const QString &texto)
{
    return c.p.isSet(QStringLiteral("show-secrets")) ? texto : ocultarSecretos(texto);
}

namespace {
bool necesitaPuerto(ContextoCli &c)
{
    if (c.tienePuerto)
        return true;
    errorDeUso(QStringLiteral("this verb needs --port PATH"));
    return false;
}
} // namespace

Operacion operacion(ContextoCli &c)
{
    return Operacion{c, c.feedback, c.prompts};
}

int verboParams(ContextoCli &c)
{
    const auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? SalidaError : SalidaUso;
    // Only a string set-config would send: a refused value could also spoil the masking.
    if (const ResultadoComprobacion r = comprobarTexto(*p); !r.correcto)
        return informarFallo(r);
    avisarSecretosConservados(c, *p);
    escribirSalida(paraMostrar(c, generarParametrosConfig(*p)));
    return SalidaCorrecta;
}

int verboCheck(ContextoCli &c)
{
    const auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? SalidaError : SalidaUso;
    avisarSecretosConservados(c, *p);
    const ResultadoComprobacion r = comprobarTexto(*p);
    return r.correcto ? SalidaCorrecta : informarFallo(r);
}

int verboLogin(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    PasosLogin pasos;
    pasos.prepararEnlace = [&op] { return comprobarEnlaceOperacion(op); };
    pasos.pedirPassword = [&c] {
        return leerSecreto(c.p.value(QStringLiteral("password-file")), "ZNT_PASSWORD", QStringLiteral("Password:"));
    };
    // As in the window, a login with no unsaved edits goes on to read the configuration;
    // when that reading fails, the exit status is the reading's.
    Desenlace lectura;
    const Desenlace login = loginDispositivo(op, p, pasos, &lectura);
    if (login && !lectura)
        escribirError(texto("znt-cli: el LOGIN se ha hecho; ha fallado la lectura de la configuración que le sigue",
                            "znt-cli: the login succeeded; the configuration read that follows it failed"));
    return salidaDe(login ? lectura : login);
}

int verboGetConfig(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    QString respuesta;
    const Desenlace desenlace = leerConfiguracionDispositivo(op, p, &respuesta);
    if (desenlace)
        escribirSalida(lineasConfiguracion(paraMostrar(c, respuesta)));
    return salidaDe(desenlace);
}

int verboSetConfig(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? SalidaError : SalidaUso;
    // Nothing goes to the device before the text passes.
    if (const ResultadoComprobacion r = comprobarTexto(*p); !r.correcto)
        return informarFallo(r);
    Operacion op = operacion(c);
    // Masked secrets keep the device's values, read first.
    if (const QStringList claves = secretosConservados(*p); !claves.isEmpty()) {
        Desenlace lectura;
        const auto equipo = secretosDelEquipo(c, op, claves, lectura);
        if (!equipo)
            return lectura ? SalidaError : salidaDe(lectura);
        conservarSecretos(*p, *equipo);
    }
    const ResultadoEstablecer r = establecerConfiguracion(op, *p);
    if (!r.comprobacion.correcto)
        escribirError(r.comprobacion.foco);
    return salidaDe(r.desenlace);
}

int verboExitConfig(ContextoCli &c)
{
    if (!necesitaPuerto(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    return salidaDe(salirConfiguracion(op, p));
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
    return salidaDe(setChangePassword(op, recortarEspacios(*nuevo)));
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
