#include "protocol/Mensajes.h"
#include "base/Idioma.h"

QString mensajeCorrecto()
{
    return texto("Operación ejecutada CORRECTAMENTE", "Operation SUCCESSFULLY executed");
}

QString mensajeError()
{
    return texto("Operación ejecutada con ERROR", "Operation executed with ERROR");
}

QString mensajeOcupado()
{
    return texto("Operación ejecutada con ERROR. El dispositivo está ocupado.",
                 "Operation executed with ERROR. Device is BUSY.");
}

QString mensajeLoginNecesario()
{
    return texto("Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.",
                 "Operation executed with ERROR. Login needed.");
}

QString mensajeOcupadoMinuscula()
{
    return texto("Operación ejecutada con ERROR. El dispositivo está ocupado.",
                 "Operation executed with ERROR. Device is busy.");
}

QString mensajeOcupadoMayuscula()
{
    return texto("Operación ejecutada con ERROR. El dispositivo está Ocupado.",
                 "Operation executed with ERROR. Device is busy.");
}

QString mensajeErrorConPunto()
{
    return texto("Operación ejecutada con ERROR.", "Operation executed with ERROR.");
}

QString mensajeResultado(Resultado resultado)
{
    switch (resultado) {
    case Resultado::Aceptada:
        return mensajeCorrecto();
    case Resultado::Ocupado:
        return mensajeOcupado();
    case Resultado::LoginNecesario:
        return mensajeLoginNecesario();
    default:
        return mensajeError();
    }
}

// --- Messages of the link ---

QString mensajeEnlace(MotivoEnlace motivo)
{
    switch (motivo) {
    case MotivoEnlace::PuertoInexistente:
        return QStringLiteral("El puerto serie seleccionado no existe");
    case MotivoEnlace::PuertoOcupado:
        return QStringLiteral("El puerto serie está siendo usado por otra aplicación");
    case MotivoEnlace::ErrorApertura:
        return QStringLiteral("Error al abrir el puerto serie");
    case MotivoEnlace::ParametrosLinea:
        return QStringLiteral("Error al establecer los bits de stop y paridad");
    case MotivoEnlace::Ninguno:
    case MotivoEnlace::SinEnlace:
    case MotivoEnlace::FalloEscritura:
    case MotivoEnlace::SinRespuesta:
    case MotivoEnlace::RespuestaDemasiadoLarga:
    case MotivoEnlace::Desconectado:
    case MotivoEnlace::EnUso:
        break;
    }
    return {};
}

QString mensajeAvisoTimeouts()
{
    return QStringLiteral("Error al establecer los timeouts en el puerto serie");
}
