#include "tools/Login.h"
#include "config/CadenaEnviable.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

namespace {
const Redaccion redaccionLogin{Mensaje::Correcto, Mensaje::ErrorConPunto, Mensaje::OcupadoMayuscula,
                               Mensaje::PasswordIncorrecto};
} // namespace

Desenlace loginDispositivo(Operacion &op, PaginaConfiguracion &pagina, const PasosLogin &pasos,
                           Desenlace *lectura)
{
    if (lectura)
        *lectura = Desenlace::Correcto;
    op.feedback.habilitarBotones(false, false);
    QString password;
    if (pasos.prepararEnlace && pasos.prepararEnlace() && pasos.pedirPassword)
        password = recortarEspacios(pasos.pedirPassword().value_or(QString()));

    Resultado resultado = Resultado::SinRespuesta;
    if (!password.isEmpty()) {
        op.feedback.setEstado(texto("Realizando LOGIN ...", "Authenticating ..."));
        const Intercambio r = intercambioOperacion(op, password, Timeouts::login, TramaLogin);
        resultado = r.resultado;
        if (!r.error.isEmpty())
            op.prompts.mensaje(r.error);
        else if (r.resultado != Resultado::SinRespuesta)
            op.feedback.addTRes(deBytesDispositivo(r.respuesta.datos));
    }
    const Desenlace desenlace = desenlaceDe(resultado);
    op.feedback.habilitarBotones(bool(desenlace), true);
    op.feedback.setEstado(mensajeDesenlace(desenlace, redaccionLogin));
    if (!desenlace)
        return desenlace;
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
        return Desenlace::Error;
    const QString error = compruebaNuevoPassword(password, password);
    if (!error.isEmpty()) {
        op.prompts.mensaje(error);
        return Desenlace::Error;
    }
    op.feedback.setEstado(texto("Cambiando Password de acceso local ...", "Changing local access password ..."));
    return setConfig(op, QStringLiteral("{SENSOR_password:") + password + QLatin1Char('}'), false);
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
