#include "tools/Login.h"
#include "config/CamposPagina.h"
#include "config/CadenaEnviable.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "protocol/CodigoCaracteres.h"
#include "base/Espera.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

Desenlace loginDispositivo(Operacion &op, PaginaConfiguracion &pagina, const PasosLogin &pasos,
                           Desenlace *lectura)
{
    if (lectura)
        *lectura = Desenlace::Cancelado;
    op.feedback.habilitarBotones(false, false);
    Desenlace desenlace = pasos.prepararEnlace ? pasos.prepararEnlace() : Desenlace(Desenlace::Correcto);
    QString password;
    if (desenlace && pasos.pedirPassword)
        password = recortarEspacios(pasos.pedirPassword().value_or(QString()));

    if (!password.isEmpty()) {
        op.feedback.setEstado(texto("Realizando LOGIN ...", "Authenticating ..."));
        const Intercambio r = intercambioOperacion(op, password, Timeouts::login, TramaLogin);
        desenlace = r.desenlace;
        if (!r.error.isEmpty())
            op.prompts.mensaje(r.error);
        else if (r.respuesta)
            op.feedback.addTRes(r.texto);
    } else if (desenlace) {
        desenlace = Desenlace::Rechazado;  // no password given: the plain error
    }
    op.feedback.habilitarBotones(bool(desenlace), true);
    if (!desenlace)
        return desenlace;
    // The login's own line shows while the reading is offered.
    op.feedback.setEstado(lineaEstado(Accion::Login, desenlace));
    esperar(0.3);
    const bool importar = !pagina.cambiosPendientes
                          || op.prompts.pregunta(texto(
                              "¿Quiere importar la configuración actual del dispositivo ZNT-Nivolux? "
                              "(Se perderán los cambios de configuración de pantalla que haya realizado)",
                              "Do you want to import the current configuration of ZNT-Nivolux device?"));
    if (importar) {
        if (pasos.clearFieldsData)
            pasos.clearFieldsData();
        const Desenlace leida = leerConfiguracionDispositivo(op, pagina);
        if (lectura)
            *lectura = leida;
    }
    return desenlace;
}

Desenlace setChangePassword(Operacion &op, const QString &password)
{
    if (password.isEmpty())
        return Desenlace::Rechazado;
    const QString error = compruebaNuevoPassword(password, password);
    if (!error.isEmpty()) {
        op.prompts.mensaje(error);
        return Desenlace::Rechazado;
    }
    op.feedback.setEstado(texto("Cambiando Password de acceso local ...", "Changing local access password ..."));
    return setConfig(op, QLatin1Char('{') + claveContrasena + QLatin1Char(':') + password + QLatin1Char('}'), false);
}

QString compruebaNuevoPassword(const QString &password, const QString &repetido)
{
    if (recortarEspacios(password).isEmpty())
        return texto("ERROR. El Password no puede tener longitud cero", "ERROR. Password cannot be zero length");
    if (password != repetido)
        return texto("ERROR. No coinciden los passwords", "ERROR. Passwords do not match");
    // It travels inside a parameter string, and in a frame of its own at the next login.
    if (rompeParametros(password))
        return texto("ERROR. El Password contiene caracteres no permitidos ({, } o \\r\\n)",
                     "ERROR. The Password contains characters that are not allowed ({, } or \\r\\n)");
    // Nobody could type a control character at the login, and no page field may hold one.
    if (contieneControl(password))
        return texto("ERROR. El Password contiene caracteres de control", "ERROR. The Password contains control characters");
    const QString motivo = motivoPasswordNoEnviable(recortarEspacios(password));
    return motivo.isEmpty() ? QString() : QStringLiteral("ERROR. ") + motivo;
}
