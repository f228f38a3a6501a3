#include "config/OperacionesConfiguracion.h"
#include "protocol/Comando.h"
#include "config/CadenaEnviable.h"
#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

#include <algorithm>
#include <iterator>

namespace {
const Redaccion redaccionLeer{Mensaje::Correcto, Mensaje::Error, Mensaje::OcupadoMayuscula, Mensaje::LoginNecesario};
const Redaccion redaccionSetConfig{Mensaje::Correcto, Mensaje::ErrorConPunto, Mensaje::OcupadoMinuscula,
                                   Mensaje::LoginNecesario};
const Redaccion redaccionSalir{Mensaje::Correcto, Mensaje::Error, Mensaje::OcupadoMinuscula, Mensaje::LoginNecesario};

// The GETCONFIG exchange; an accepted answer goes to the trace.
Intercambio pedirConfiguracion(Operacion &op)
{
    op.feedback.setEstado(texto("Leyendo configuración ...", "Reading configuration ..."));
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("GETCONFIG")), Timeouts::getConfig);
    if (r.resultado == Resultado::Aceptada)
        op.feedback.addTRes(r.texto);
    return r;
}

// Why the device's values of the masked secrets are missing, as the status line says it.
QString estadoSinSecretos(const QStringList &claves, Desenlace lectura, bool leida)
{
    const QString cuales = claves.join(QStringLiteral(", "));
    if (leida)
        return texto("Operación ejecutada con ERROR. No se ha escrito nada: la configuración del equipo no tiene %1, "
                     "que en pantalla es %2.",
                     "Operation executed with ERROR. Nothing was written: the device's configuration holds no %1, "
                     "shown as %2.")
            .arg(cuales, mascaraSecreto);
    QString estado = texto("Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido leer del equipo "
                           "el valor de %1, que en pantalla es %2.",
                           "Operation executed with ERROR. Nothing was written: the device's value of %1, shown as %2, "
                           "could not be read.")
                         .arg(cuales, mascaraSecreto);
    if (lectura == Desenlace::Ocupado)
        estado += texto(" El dispositivo está ocupado.", " Device is busy.");
    else if (lectura == Desenlace::LoginNecesario)
        estado += texto(" Necesita realizar un LOGIN en el dispositivo.", " Login needed.");
    return estado;
}

} // namespace

Desenlace secretosDelEquipo(Operacion &op, PaginaConfiguracion &pagina)
{
    const QStringList claves = secretosConservados(pagina);
    if (claves.isEmpty())
        return Desenlace::Correcto;
    const Intercambio r = pedirConfiguracion(op);
    PaginaConfiguracion equipo = pagina;
    const bool leida = r.resultado == Resultado::Aceptada && actualizarConfiguracion(r.texto, equipo).correcta();
    const Claves leidas = parsearClaves(r.texto);
    QStringList faltan;
    std::copy_if(claves.begin(), claves.end(), std::back_inserter(faltan),
                 [&leidas](const QString &clave) { return !existeClave(leidas, clave); });
    if (!leida || !faltan.isEmpty()) {
        const Desenlace desenlace = falloCon({desenlaceDe(r.resultado)});
        op.feedback.setEstado(estadoSinSecretos(leida ? faltan : claves, desenlace, leida));
        if (desenlace == Desenlace::LoginNecesario)
            op.feedback.habilitarBotones(false, true);
        return desenlace;
    }
    conservarSecretos(pagina, equipo);
    return Desenlace::Correcto;
}

Desenlace leerConfiguracionDispositivo(Operacion &op, PaginaConfiguracion &pagina, QString *respuesta)
{
    op.feedback.habilitarBotones(false, false);
    const Intercambio r = pedirConfiguracion(op);
    bool correcto = false;
    if (r.resultado == Resultado::Aceptada) {
        correcto = actualizarConfiguracion(r.texto, pagina).correcta();
        if (respuesta)
            *respuesta = r.texto;
    }
    op.feedback.habilitarBotones(correcto, true);
    const Desenlace desenlace = correcto ? Desenlace::Correcto : falloCon({desenlaceDe(r.resultado)});
    op.feedback.setEstado(mensajeDesenlace(desenlace, redaccionLeer));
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
    if (r.resultado == Resultado::Aceptada) {
        op.feedback.addTRes(r.texto);
        aceptado = r.texto.contains(QStringLiteral("OK"));
    }
    esperar(2);
    bool correcto = false;
    if (aceptado) {
        op.feedback.setEstado(texto("Recargando configuración en equipo ...", "Reloading settings in device..."));
        const Intercambio recarga = intercambioOperacion(op, comandoDispositivo(QStringLiteral("RELOADCONFIG")), Timeouts::setConfig);
        // Any answer counts here, whatever its status byte: only its text is looked at
        // (a malformed frame carries no text).
        if (recarga.resultado != Resultado::SinRespuesta && recarga.error.isEmpty()) {
            const QString textoRecarga = deBytesDispositivo(recarga.respuesta.datos);
            op.feedback.addTRes(textoRecarga);
            correcto = textoRecarga.contains(QStringLiteral("OK"));
        }
    }
    const Desenlace desenlace = correcto ? Desenlace::Correcto : falloCon({desenlaceDe(r.resultado)});
    op.feedback.setEstado(mensajeDesenlace(desenlace, redaccionSetConfig));
    if (desenlace && hBotones)
        op.feedback.habilitarBotones(true, true);
    else if (desenlace == Desenlace::LoginNecesario)
        op.feedback.habilitarBotones(false, true);
    return desenlace;
}

ResultadoEstablecer establecerConfiguracion(Operacion &op, PaginaConfiguracion &pagina)
{
    ResultadoEstablecer resultado{compruebaPantallaConfig(pagina), Desenlace::Error};
    ResultadoComprobacion &chequeo = resultado.comprobacion;
    if (!chequeo.correcto)
        op.prompts.mensaje(chequeo.mensaje, chequeo.icono == IconoMensaje::Informacion);
    op.feedback.habilitarBotones(false, false);
    // A masked secret means the device's value: read it first, or write nothing. The value
    // read is checked as the page's own.
    bool listo = chequeo.correcto;
    if (listo && !secretosConservados(pagina).isEmpty()) {
        resultado.desenlace = secretosDelEquipo(op, pagina);
        listo = bool(resultado.desenlace);
        if (listo) {
            chequeo = compruebaPantallaConfig(pagina);
            listo = chequeo.correcto;
            if (!listo)
                op.prompts.mensaje(chequeo.mensaje, chequeo.icono == IconoMensaje::Informacion);
        }
    }
    if (listo)
        resultado.desenlace = setConfig(op, generarParametrosConfig(pagina), true);
    if (resultado.desenlace)
        pagina.setCambios(false);
    op.feedback.habilitarBotones(true, true);
    return resultado;
}

Desenlace salirConfiguracion(Operacion &op, PaginaConfiguracion &pagina)
{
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
    if (r.resultado == Resultado::Aceptada) {
        op.feedback.addTRes(r.texto);
        correcto = r.texto.contains(QStringLiteral("OK"));
    }
    const Desenlace desenlace = correcto ? Desenlace::Correcto : falloCon({desenlaceDe(r.resultado)});
    op.feedback.setEstado(mensajeDesenlace(desenlace, redaccionSalir));
    if (desenlace)
        pagina.cambiosPendientes = false;
    if (desenlace || desenlace == Desenlace::LoginNecesario)
        op.feedback.habilitarBotones(false, true);
    else
        op.feedback.habilitarBotones(antes.first, antes.second);
    return desenlace;
}

bool checkCambios(const PaginaConfiguracion &pagina, Prompts &prompts)
{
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
