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
