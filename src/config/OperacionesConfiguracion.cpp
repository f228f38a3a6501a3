/*
 * Runs the configuration-page operations against the device: reading its configuration onto the
 * page, writing the page back, and leaving configuration mode. Each operation disables the buttons
 * while its exchange runs. It sends a command through intercambioOperacion with its own timeout,
 * puts accepted answers on the trace, and reduces the result to one Desenlace with primerFallo. A
 * write goes through setConfig only after the page check passes. When a page secret still holds
 * the mask, secretosDelEquipo first reads the device's configuration and copies its values in, and
 * nothing is written if that fails. A successful operation clears the page's pending-edit flag.
 */
#include "config/OperacionesConfiguracion.h"
#include "protocol/Comando.h"
#include "config/CadenaEnviable.h"
#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"
#include "protocol/CodigoCaracteres.h"
#include "base/Espera.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

#include <algorithm>
#include <iterator>

namespace {
// The GETCONFIG exchange; an accepted answer goes to the trace.
Intercambio pedirConfiguracion(Operacion &op)
{
    op.feedback.setEstado(texto("Leyendo configuración ...", "Reading configuration ..."));
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("GETCONFIG")), Timeouts::getConfig);
    // Only an accepted exchange reaches the trace; a failed one is handed back unchanged for the
    // caller to judge.
    if (r.desenlace)
        op.feedback.addTRes(r.texto);
    return r;
}
} // namespace

Desenlace secretosDelEquipo(Operacion &op, PaginaConfiguracion &pagina)
{
    const QStringList claves = secretosConservados(pagina);
    // No secret holds the mask, so no exchange is needed at all.
    if (claves.isEmpty())
        return Desenlace::Correcto;
    const Intercambio r = pedirConfiguracion(op);
    // The answer is parsed into a copy, so the page stays untouched when the reading fails or
    // lacks a key.
    PaginaConfiguracion equipo = pagina;
    // The reading counts only when the exchange succeeded and its text also parsed as a
    // configuration.
    const bool leida = r.desenlace && actualizarConfiguracion(r.texto, equipo).correcta();
    const Claves leidas = parsearClaves(r.texto);
    QStringList faltan;
    std::copy_if(claves.begin(), claves.end(), std::back_inserter(faltan),
                 [&leidas](const QString &clave) { return !existeClave(leidas, clave); });
    if (!leida || !faltan.isEmpty()) {
        // The outcome keeps the exchange's own failure first. Otherwise it carries
        // SecretosAusentes with the missing keys when the text was read, or SecretosNoLeidos with
        // every masked key when it was not.
        const Desenlace desenlace =
            primerFallo({r.desenlace})
                .con(leida ? Desenlace::SecretosAusentes : Desenlace::SecretosNoLeidos,
                     (leida ? faltan : claves).join(QStringLiteral(", ")));
        // When a login is needed, only the second button is left usable.
        if (desenlace == Desenlace::LoginNecesario)
            op.feedback.habilitarBotones(false, true);
        return desenlace;
    }
    // Only the fields still holding the mask take the device's values.
    conservarSecretos(pagina, equipo);
    return Desenlace::Correcto;
}

Desenlace leerConfiguracionDispositivo(Operacion &op, PaginaConfiguracion &pagina, QString *respuesta)
{
    // Both buttons stay off while the exchange runs.
    op.feedback.habilitarBotones(false, false);
    const Intercambio r = pedirConfiguracion(op);
    bool correcto = false;
    if (r.desenlace) {
        // The page is updated only from an accepted exchange, and the parse result decides
        // success.
        correcto = actualizarConfiguracion(r.texto, pagina).correcta();
        if (respuesta)
            *respuesta = r.texto;
    }
    // The first button comes back only after a good reading; the second always does.
    op.feedback.habilitarBotones(correcto, true);
    const Desenlace desenlace = correcto ? Desenlace::Correcto : primerFallo({r.desenlace});
    // The pending-edit flag is cleared only on success; a failed reading leaves it as it was.
    if (desenlace)
        pagina.cambiosPendientes = false;
    return desenlace;
}

Desenlace setConfig(Operacion &op, const QString &cadenaConfiguracion, bool hBotones)
{
    op.feedback.setEstado(texto("Estableciendo configuración ...", "Setting configuration ..."));
    // A string no frame can carry is not sent; say why.
    if (const auto motivo = motivoSinTrama(cadenaConfiguracion))
        op.prompts.mensaje(*motivo);
    const Intercambio r = intercambioOperacion(op, comandoSetParams(cadenaConfiguracion), Timeouts::setConfig);
    bool aceptado = false;
    if (r.desenlace) {
        op.feedback.addTRes(r.texto);
        // Acceptance means "OK" appears anywhere in the answer text.
        aceptado = r.texto.contains(QStringLiteral("OK"));
    }
    // The pause runs whether or not the write was accepted.
    esperar(2);
    bool correcto = false;
    // Rechazado stands for a write that was answered but without "OK", so no reload is attempted.
    Desenlace fallo = Desenlace::Rechazado;
    if (aceptado) {
        op.feedback.setEstado(texto("Recargando configuración en equipo ...", "Reloading settings in device..."));
        const Intercambio recarga = intercambioOperacion(op, comandoDispositivo(QStringLiteral("RELOADCONFIG")), Timeouts::setConfig);
        // Any answer counts here, whatever its status byte: only its text is looked at.
        if (recarga.respuesta) {
            op.feedback.addTRes(recarga.texto);
            correcto = recarga.texto.contains(QStringLiteral("OK"));
        }
        if (!correcto)
            fallo = recarga.desenlace;
    }
    // The write's outcome is passed first and the reload's (or Rechazado) second, so a failed
    // write is reported ahead of anything about the reload.
    const Desenlace desenlace = correcto ? Desenlace::Correcto : primerFallo({r.desenlace, fallo});
    // With hBotones, success re-enables both buttons; otherwise the caller decides.
    if (desenlace && hBotones)
        op.feedback.habilitarBotones(true, true);
    else if (desenlace == Desenlace::LoginNecesario)
        op.feedback.habilitarBotones(false, true);
    return desenlace;
}

ResultadoEstablecer establecerConfiguracion(Operacion &op, PaginaConfiguracion &pagina)
{
    // A page the check refuses is not written; its message box says why, the status line nothing.
    ResultadoEstablecer resultado{compruebaPantallaConfig(pagina), Desenlace::Cancelado};
    ResultadoComprobacion &chequeo = resultado.comprobacion;
    if (!chequeo.correcto)
        op.prompts.mensaje(chequeo.mensaje, chequeo.icono == IconoMensaje::Informacion);
    op.feedback.habilitarBotones(false, false);
    // A masked secret means the device's value: read it first, or write nothing. The value
    // read is checked as the page's own.
    bool listo = chequeo.correcto;
    // Secrets are fetched only for a page that passed its check and has at least one masked
    // secret.
    if (listo && !secretosConservados(pagina).isEmpty()) {
        resultado.desenlace = secretosDelEquipo(op, pagina);
        listo = bool(resultado.desenlace);
        if (listo) {
            // The page is checked again because the values copied from the device may themselves
            // fail the page's rules.
            chequeo = compruebaPantallaConfig(pagina);
            listo = chequeo.correcto;
            if (!listo) {
                resultado.desenlace = Desenlace::Cancelado;
                op.prompts.mensaje(chequeo.mensaje, chequeo.icono == IconoMensaje::Informacion);
            }
        }
    }
    if (listo)
        resultado.desenlace = setConfig(op, generarParametrosConfig(pagina), true);
    // setCambios leaves the flag alone while the page is being loaded.
    if (resultado.desenlace)
        pagina.setCambios(false);
    // Both buttons come back whatever the outcome.
    op.feedback.habilitarBotones(true, true);
    return resultado;
}

Desenlace salirConfiguracion(Operacion &op, PaginaConfiguracion &pagina)
{
    // If the user answers No to leaving with unset edits, nothing is sent.
    if (pagina.cambiosPendientes
        && !op.prompts.pregunta(texto(
            "Ha realizado cambios en la pantalla de configuración y no los ha establecido en el ZNT-Nivolux. "
            "¿Desea salir de todas formas sin establecer los cambios?",
            "Changes have been made on the setup screen and have not been set on the ZNT-Nivolux. "
            "Do you want to exit without setting changes?"),
            false))
        return Desenlace::Cancelado;
    // No second exchange may start while this one waits; the buttons come back as they were
    // unless the device ends configuration mode.
    const QPair<bool, bool> antes = op.feedback.estadoBotones();
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Saliendo de modo configuración ...", "Leaving configuration mode ..."));
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMEXITCONFIG")), Timeouts::salirConfig);
    bool correcto = false;
    if (r.desenlace) {
        op.feedback.addTRes(r.texto);
        correcto = r.texto.contains(QStringLiteral("OK"));
    }
    const Desenlace desenlace = correcto ? Desenlace::Correcto : primerFallo({r.desenlace});
    if (desenlace)
        pagina.cambiosPendientes = false;
    // Success, or a needed login, leaves only the second button usable. Any other failure restores
    // the buttons saved before the exchange.
    if (desenlace || desenlace == Desenlace::LoginNecesario)
        op.feedback.habilitarBotones(false, true);
    else
        op.feedback.habilitarBotones(antes.first, antes.second);
    return desenlace;
}

bool checkCambios(const PaginaConfiguracion &pagina, Prompts &prompts)
{
    // With no pending edits the caller may go on, and no message is shown.
    if (!pagina.cambiosPendientes)
        return false;
    prompts.mensaje(texto(
        "Ha realizado cambios en la pantalla de configuración y no los ha establecido en el ZNT-Nivolux. "
        "Es necesario aplicarlos en el ZNT-Nivolux para poder ejecutar esta función. Para ello pulse el botón "
        "'Establecer Configuración'. Si no desea establecer la configuración puede pulsar el botón 'Leer Configuración'",
        "Changes have been made on the setup screen and have not been set on the ZNT-Nivolux. It is necessary to "
        "apply them in the ZNT-Nivolux in order to run this function. For that press button 'SET Configuration'. "
        "If you don't want to apply the configuration you can press the button 'Read Configuration'"));
    return true;
}
