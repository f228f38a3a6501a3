// Verbs over the configuration page and the configuration operations.
#include "FinVerbo.h"
#include "config/CamposPagina.h"
#include "config/CambiosConfiguracion.h"
#include "Json.h"
#include "NombresCampos.h"
#include "Verbos.h"
#include "base/Idioma.h"
#include "config/ClavesConfiguracion.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/Horario.h"
#include "config/LecturaConfiguracion.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/Secretos.h"
#include "config/SecretosConservados.h"
#include "config/Superposicion.h"
#include "config/TextoConfiguracion.h"
#include "configfile/CopiaPrevia.h"
#include "configfile/FicheroZnt.h"
#include "protocol/General.h"
#include "protocol/Mensajes.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "tools/Login.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>


PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p, opcionMQTT, opcion4G);
    return p;
}

namespace {
// Says why each key the page does not know is refused.
bool sinClavesDesconocidas(ContextoCli &c, const QString &texto)
{
    const QStringList desconocidas = clavesDesconocidas(texto);
    for (const QString &clave : desconocidas) {
        QString motivo = QStringLiteral("unknown key");
        if (clave.compare(claveContrasena, Qt::CaseInsensitive) == 0)
            motivo = QStringLiteral("not a setting of the configuration page (the password verb changes it)");
        else if (const auto prevista = clavePrevista(clave))
            motivo += QStringLiteral("; did you mean %1?").arg(*prevista);
        rechazar(c, QStringLiteral("%1: %2").arg(clave.isEmpty() ? QStringLiteral("\"\"") : clave, motivo));
    }
    return desconocidas.isEmpty();
}

// A configuration text on a page as an import puts it there; nothing (and why on stderr)
// when a value is too long for its field or the reading stops.
std::optional<PaginaConfiguracion> paginaDeTexto(ContextoCli &c, const QString &texto, const PaginaConfiguracion &base,
                                                 const QString &fichero)
{
    const PaginaZnt r = paginaImportada(texto, base);
    if (!r.pagina && r.fallo == FalloZnt::Ninguno)
        rechazar(c, lineaEstado(Accion::FicheroConfiguracion, Desenlace::Rechazado), false);
    else if (!r.pagina)
        rechazar(c, textoFalloZnt(r.fallo, fichero, r.detalle));
    return r.pagina;
}
} // namespace

std::optional<QString> textoDeFichero(ContextoCli &c)
{
    if (c.args.size() != 1) {
        errorDeUso(QStringLiteral("a configuration FILE is needed"));
        return std::nullopt;
    }
    const LecturaTextoConfiguracion lectura = leerConfiguracionDeFichero(c.args.at(0));
    if (!lectura.texto) {
        rechazar(c, lectura.error);
        return std::nullopt;
    }
    if (!sinClavesDesconocidas(c, *lectura.texto))
        return std::nullopt;
    return lectura.texto;
}

std::optional<PaginaConfiguracion> paginaDeFichero(ContextoCli &c)
{
    const auto texto = textoDeFichero(c);
    if (!texto)
        return std::nullopt;
    return paginaDeTexto(c, *texto, paginaInicial(), c.args.at(0));
}

namespace {
// The window's check, then the schedule: a text may hold one the editor could not produce.
ResultadoComprobacion comprobarTexto(const PaginaConfiguracion &p)
{
    const ResultadoComprobacion r = compruebaPantallaConfig(p);
    return r.correcto ? compruebaHorario(p) : r;
}

// The check's message, then the field by its configuration key and the window's label; the
// --json document names the field.
int informarFallo(ContextoCli &c, const ResultadoComprobacion &r, QJsonObject datos = {})
{
    escribirError(r.mensaje);
    escribirError(nombreLegible(r.foco));
    const NombreCampo campo = nombreCampo(r.foco);
    datos.insert(QStringLiteral("refused"), QJsonObject{{QStringLiteral("key"), campo.clave},
                                                        {QStringLiteral("label"), campo.etiqueta},
                                                        {QStringLiteral("message"), r.mensaje}});
    return terminarRechazo(c, r.mensaje + QStringLiteral(" (") + nombreLegible(r.foco) + QLatin1Char(')'), datos);
}

void avisarSecretosConservados(ContextoCli &c, const PaginaConfiguracion &p)
{
    for (const QString &clave : secretosConservados(p))
        escribirError(QStringLiteral("znt-cli: %1 is %2 in %3: set-config keeps the device's value")
                          .arg(clave, mascaraSecreto, c.args.at(0)));
}

// The keys a failed check depends on, when the file alone decides it: a control's own key,
// and for the sending groups and the schedule the keys that decide whether they apply.
QStringList clavesDelFallo(const QString &foco)
{
    static const QStringList grupos = {"TFTPSERVER", "TFTPUSER", "TFTPPASSWORD", "CMQTTENABLED", "TMQTTSERVER",
                                       "TMQTT_ID", "TMQTTUSER", "TMQTTPASSWORD", "TMQTTLOGGER"};
    QStringList claves{claveDeControl(foco)};
    if (grupos.contains(foco))
        claves << claveDeControl(QStringLiteral("CSENSORMODOENVIO")) << claveDeControl(QStringLiteral("TSENSORHORAENVIO"));
    if (foco == QLatin1String("TSENSORHORALECTURA") || foco == QLatin1String("TSENSORHORAENVIO"))
        claves = {claveDeControl(QStringLiteral("TSENSORHORALECTURA")), claveDeControl(QStringLiteral("TSENSORHORAENVIO")),
                  claveDeControl(QStringLiteral("LBaseTiempos"))};
    return claves;
}

// A check the file fails whatever the device holds: it is refused before the device is read.
bool falloDelFichero(const ResultadoComprobacion &r, const QString &texto)
{
    if (r.correcto)
        return false;
    const Claves claves = parsearClaves(texto);
    const QStringList necesarias = clavesDelFallo(r.foco);
    return std::all_of(necesarias.begin(), necesarias.end(),
                       [&claves](const QString &clave) { return !clave.isEmpty() && claves.contiene(clave); });
}

// The calibration values come from the sensor set-up, never from set-config: a file that
// gives one the device does not hold would have it silently ignored.
bool calibracionComoEnElEquipo(ContextoCli &c, const QString &texto, const QString &equipo)
{
    const Claves delFichero = parsearClaves(texto);
    const Claves delEquipo = parsearClaves(equipo);
    bool igual = true;
    for (const char *control : {"LSENSORRANGO", "LSENSORSPAN", "LSENSOROFFSET", "LInitRealDistance", "LinitMeasuredDistance"}) {
        const QString clave = claveDeControl(QLatin1String(control));
        if (!delFichero.contiene(clave))
            continue;
        bool a = false, b = false;
        const double fichero = delFichero.valor(clave).toDouble(&a);
        const double dispositivo = delEquipo.valor(clave).toDouble(&b);
        if (a && b ? fichero == dispositivo : delFichero.valor(clave) == delEquipo.valor(clave))
            continue;
        rechazar(c, QStringLiteral("%1: set by init-sensor, not by set-config (the device holds \"%2\")")
                        .arg(clave, delEquipo.valor(clave)));
        igual = false;
    }
    return igual;
}

// set-config without --replace: the device's configuration with the file's keys on top.
// Nothing when the device cannot be read (lectura then says how it ended) or the file asks
// for what set-config cannot do (why is on stderr, lectura a success).
// equipo receives the device's configuration as read.
std::optional<PaginaConfiguracion> paginaSobreElEquipo(ContextoCli &c, Operacion &op, const QString &texto,
                                                       const PaginaConfiguracion &delFichero, Desenlace &lectura,
                                                       PaginaConfiguracion &equipo)
{
    equipo = paginaInicial();
    QString respuesta;
    lectura = leerConfiguracionDispositivo(op, equipo, &respuesta);
    const QStringList mascaras = secretosConservados(delFichero);
    if (!lectura) {
        // Busy, login needed or a failed link say what to do themselves; a device that
        // answered without a usable configuration leaves the file's page alone as a way on.
        if (!mascaras.isEmpty())
            escribirError(QStringLiteral("znt-cli: the device's configuration could not be read, so its values of %1 "
                                         "(%2 in %3) cannot be kept; nothing was written")
                              .arg(mascaras.join(QStringLiteral(", ")), mascaraSecreto, c.args.at(0)));
        else if (lectura == Desenlace::Rechazado)
            escribirError(QStringLiteral("znt-cli: the device's configuration could not be read, so the settings %1 "
                                         "leaves out cannot be kept (--replace writes the file's page alone); "
                                         "nothing was written")
                              .arg(c.args.at(0)));
        return std::nullopt;
    }
    const Claves leidas = parsearClaves(respuesta);
    for (const QString &clave : mascaras) {
        if (existeClave(leidas, clave))
            continue;
        rechazar(c, QStringLiteral("the device's configuration holds no %1 to keep (%2 in %3); nothing was written")
                        .arg(clave, mascaraSecreto, c.args.at(0)));
        return std::nullopt;
    }
    // A reading that lacks settings the file leaves out would write them empty.
    const Claves delTexto = parsearClaves(texto);
    QStringList faltan;
    for (const QString &clave : clavesAusentes(respuesta))
        if (!existeClave(delTexto, clave))
            faltan.append(clave);
    if (!faltan.isEmpty()) {
        rechazar(c, QStringLiteral("the device's configuration lacks %1, which %2 leaves out: they would be written "
                                   "empty; nothing was written (--replace writes a whole page as given)")
                        .arg(faltan.join(QStringLiteral(", ")), c.args.at(0)));
        return std::nullopt;
    }
    if (!calibracionComoEnElEquipo(c, texto, respuesta))
        return std::nullopt;
    return paginaDeTexto(c, superponerConfiguracion(respuesta, texto), paginaInicial(), c.args.at(0));
}

// Saves the device's configuration read as equipo before a write and says on stderr where it
// went (the document names it too); the exit status when it could not be saved.
std::optional<int> guardarCopiaPrevia(ContextoCli &c, Operacion &op, const PaginaConfiguracion &equipo,
                                      QJsonObject &datos)
{
    QString ruta;
    const Desenlace copia = guardarCopiaDelEquipo(op, equipo, &ruta);
    if (!copia) {
        escribirError(texto("znt-cli: --no-backup escribe sin copia de seguridad",
                            "znt-cli: --no-backup writes without a backup"));
        return terminar(c, Accion::EstablecerConfiguracion, copia);
    }
    escribirError(QStringLiteral("znt-cli: ") + lineaCopiaGuardada(ruta));
    datos.insert(QStringLiteral("backup"), ruta);
    return std::nullopt;
}

// Reads the device's configuration only to back it up, then saves it; nothing to do with
// --no-backup. The exit status when the reading or the backup failed.
std::optional<int> copiaAntesDeEscribir(ContextoCli &c, Operacion &op, QJsonObject &datos)
{
    if (c.p.isSet(QStringLiteral("no-backup")))
        return std::nullopt;
    const LecturaPrevia previa = leerEquipoAntesDeEscribir(op);
    if (!previa.desenlace)
        return terminar(c, Accion::EstablecerConfiguracion, previa.desenlace.con(Desenlace::SinCopia));
    return guardarCopiaPrevia(c, op, previa.equipo, datos);
}

// --dry-run: what the write would change, one "KEY: old → new" line each on stdout (secrets
// only as changed or unchanged); nothing is written, nor backed up.
int mostrarCambios(ContextoCli &c, const PaginaConfiguracion &equipo, const PaginaConfiguracion &nueva)
{
    QJsonArray lista;
    for (const CambioConfiguracion &cambio : cambiosConfiguracion(equipo, nueva)) {
        if (cambio.secreto)
            lista.append(QJsonObject{{QStringLiteral("key"), cambio.clave}, {QStringLiteral("secret"), true},
                                     {QStringLiteral("changed"), cambio.cambiado}});
        else
            lista.append(QJsonObject{{QStringLiteral("key"), cambio.clave}, {QStringLiteral("old"), cambio.antes},
                                     {QStringLiteral("new"), cambio.despues}});
        if (!c.json)
            escribirLineaSalida(textoCambio(cambio));
    }
    escribirError(texto("znt-cli: prueba: no se ha escrito nada en el equipo",
                        "znt-cli: dry run: nothing was written to the device"));
    return terminarSinLinea(c, Accion::EstablecerConfiguracion, Desenlace::Correcto,
                            {{QStringLiteral("changes"), lista}, {QStringLiteral("dry_run"), true}});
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

std::optional<int> comprobarPagina(ContextoCli &c, const PaginaConfiguracion &pagina)
{
    const ResultadoComprobacion r = comprobarTexto(pagina);
    if (r.correcto)
        return std::nullopt;
    return informarFallo(c, r);
}

int verboParams(ContextoCli &c)
{
    const auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? terminarRechazo(c, c.motivo) : SalidaUso;
    // Only a string set-config would send: a refused value could also spoil the masking.
    if (const auto rechazo = comprobarPagina(c, *p))
        return *rechazo;
    avisarSecretosConservados(c, *p);
    const QString cadena = paraMostrar(c, generarParametrosConfig(*p));
    if (c.json) {
        escribirDocumento({{QStringLiteral("outcome"), nombreJson(Desenlace::Correcto)},
                           {QStringLiteral("parameters"), cadena}});
        return SalidaCorrecta;
    }
    escribirSalida(cadena);
    return SalidaCorrecta;
}

int verboCheck(ContextoCli &c)
{
    const auto p = paginaDeFichero(c);
    if (!p)
        return c.args.size() == 1 ? terminarRechazo(c, c.motivo, {{QStringLiteral("file"), c.args.at(0)}}) : SalidaUso;
    avisarSecretosConservados(c, *p);
    const ResultadoComprobacion r = comprobarTexto(*p);
    QJsonObject datos{{QStringLiteral("file"), c.args.at(0)},
                      {QStringLiteral("kept_secrets"), QJsonArray::fromStringList(secretosConservados(*p))}};
    if (!r.correcto)
        return informarFallo(c, r, datos);
    escribirError(texto("%1: la configuración pasa la comprobación", "%1: the configuration passes the check")
                      .arg(c.args.at(0)));
    if (c.json) {
        datos.insert(QStringLiteral("outcome"), nombreJson(Desenlace::Correcto));
        escribirDocumento(datos);
    }
    return SalidaCorrecta;
}

int verboLogin(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    PasosLogin pasos;
    pasos.prepararEnlace = [&op] { return comprobarEnlace(op.enlace); };
    pasos.pedirPassword = [&c] {
        QString motivo;
        const auto pw = leerSecreto(c.p.value(QStringLiteral("password-file")), "ZNT_PASSWORD",
                                    QStringLiteral("Password:"), QStringLiteral("password-file"), &motivo);
        if (!pw)
            escribirError(motivo);
        return pw;
    };
    // As in the window, a login with no unsaved edits goes on to read the configuration;
    // when that reading fails, the exit status is the reading's.
    Desenlace lectura = Desenlace::Cancelado;
    const Desenlace login = loginDispositivo(op, p, pasos, &lectura);
    if (!login)
        return terminar(c, Accion::Login, login);
    if (lectura == Desenlace::Cancelado)
        return terminar(c, Accion::Login, login, {{QStringLiteral("config_read"), false}});
    if (!lectura)
        escribirError(texto("znt-cli: el LOGIN se ha hecho; ha fallado la lectura de la configuración que le sigue",
                            "znt-cli: the login succeeded; the configuration read that follows it failed"));
    return terminar(c, Accion::LeerConfiguracion, lectura, {{QStringLiteral("config_read"), bool(lectura)}});
}

int verboGetConfig(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    QString respuesta;
    const Desenlace desenlace = leerConfiguracionDispositivo(op, p, &respuesta);
    if (desenlace && !c.json)
        escribirSalida(lineasConfiguracion(paraMostrar(c, respuesta)));
    return terminar(c, Accion::LeerConfiguracion, desenlace,
                    desenlace ? QJsonObject{{QStringLiteral("config"), configuracionJson(paraMostrar(c, respuesta))}}
                              : QJsonObject());
}

int verboSetConfig(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    const auto texto = textoDeFichero(c);
    if (!texto)
        return c.args.size() == 1 ? terminarRechazo(c, c.motivo) : SalidaUso;
    const auto delFichero = paginaDeTexto(c, *texto, paginaInicial(), c.args.at(0));
    if (!delFichero)
        return terminarRechazo(c, c.motivo);
    // Nothing goes to the device before the file passes what it alone decides.
    const ResultadoComprobacion previa = comprobarTexto(*delFichero);
    const bool reemplazar = c.p.isSet(QStringLiteral("replace"));
    if (reemplazar ? !previa.correcto : falloDelFichero(previa, *texto))
        return informarFallo(c, previa);
    avisarSecretosConservados(c, *delFichero);
    const bool prueba = c.p.isSet(QStringLiteral("dry-run"));
    const bool conCopia = !c.p.isSet(QStringLiteral("no-backup"));
    Operacion op = operacion(c);
    std::optional<PaginaConfiguracion> p = delFichero;
    // The device's configuration as read: what the write changes, and its backup.
    std::optional<PaginaConfiguracion> equipo;
    if (!reemplazar) {
        Desenlace lectura = Desenlace::Correcto;
        PaginaConfiguracion leida;
        p = paginaSobreElEquipo(c, op, *texto, *delFichero, lectura, leida);
        if (!lectura)
            return terminar(c, Accion::LeerConfiguracion, lectura);
        if (!p)
            return terminarRechazo(c, c.motivo);
        if (const auto rechazo = comprobarPagina(c, *p))
            return *rechazo;
        equipo = leida;
    } else if (prueba || conCopia) {
        const LecturaPrevia previa = leerEquipoAntesDeEscribir(op);
        if (!previa.desenlace)
            return prueba ? terminar(c, Accion::LeerConfiguracion, previa.desenlace)
                          : terminar(c, Accion::EstablecerConfiguracion, previa.desenlace.con(Desenlace::SinCopia));
        equipo = previa.equipo;
    }
    if (prueba)
        return mostrarCambios(c, *equipo, *p);
    QJsonObject datos;
    if (conCopia)
        if (const auto fallo = guardarCopiaPrevia(c, op, *equipo, datos))
            return *fallo;
    // Masked secrets left (--replace) keep the device's values, read by the write itself.
    const ResultadoEstablecer r = establecerConfiguracion(op, *p);
    if (!r.comprobacion.correcto)
        return informarFallo(c, r.comprobacion);
    return terminar(c, Accion::EstablecerConfiguracion, r.desenlace, datos);
}

int verboExitConfig(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    return terminar(c, Accion::SalirConfiguracion, salirConfiguracion(op, p));
}

int verboPassword(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    QString motivo;
    const auto nuevo = leerSecreto(c.p.value(QStringLiteral("new-password-file")), "ZNT_NEW_PASSWORD",
                                   QStringLiteral("New password:"), QStringLiteral("new-password-file"), &motivo);
    if (!nuevo) {
        escribirError(motivo);
        return errorDeUso(QStringLiteral("no new password given"));
    }
    // From a terminal the password is typed twice, as in the window.
    if (c.p.value(QStringLiteral("new-password-file")).isEmpty() && !qEnvironmentVariableIsSet("ZNT_NEW_PASSWORD")) {
        const auto otra = leerSecreto(QString(), "ZNT_NEW_PASSWORD_UNUSED", QStringLiteral("Re-enter password:"));
        const QString error = compruebaNuevoPassword(*nuevo, otra.value_or(QString()));
        if (!error.isEmpty()) {
            rechazar(c, error, false);
            return terminarRechazo(c, error);
        }
    } else if (recortarEspacios(*nuevo).isEmpty()) {
        const QString error = compruebaNuevoPassword(*nuevo, *nuevo);
        rechazar(c, error, false);
        return terminarRechazo(c, error);
    }
    Operacion op = operacion(c);
    QJsonObject datos;
    // A password the device may not be sent is refused by the write before anything is read
    // or saved.
    const QString recortado = recortarEspacios(*nuevo);
    if (compruebaNuevoPassword(recortado, recortado).isEmpty())
        if (const auto fallo = copiaAntesDeEscribir(c, op, datos))
            return *fallo;
    return terminar(c, Accion::EstablecerConfiguracion, setChangePassword(op, recortado), datos);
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
