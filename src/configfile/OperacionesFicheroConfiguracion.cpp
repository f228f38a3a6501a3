#include "configfile/OperacionesFicheroConfiguracion.h"
#include "base/Idioma.h"
#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "files/EscrituraFichero.h"
#include "protocol/General.h"
#include "protocol/Mensajes.h"

#include <QFileInfo>

namespace {
constexpr double pausaFichero = 0.5;

ResultadoFicheroConfig fallido(Operacion &op, FalloZnt fallo, const QString &fichero, const QString &detalle)
{
    if (fallo != FalloZnt::Ninguno)
        op.prompts.mensaje(textoFalloZnt(fallo, fichero, detalle));
    op.feedback.setEstado(textoMensaje(Mensaje::Error));
    return {Desenlace::Error, fallo};
}
} // namespace

ResultadoFicheroConfig exportConfig(Operacion &op, const PaginaConfiguracion &pagina, const QString &fichero)
{
    op.feedback.setEstado(texto("Exportando configuración ...", "Exporting configuration ..."));
    esperar(pausaFichero);
    const QString parametros = generarParametrosConfig(pagina);
    if (const QString motivo = motivoNoFicheroNormal(fichero); !motivo.isEmpty())
        return fallido(op, FalloZnt::NoEscrito, fichero, motivo);
    // Yes keeps the old file until the new one is complete.
    if (QFileInfo::exists(fichero)
        && !op.prompts.pregunta(texto("El fichero %1 ya existe. ¿Desea sobreescribirlo?",
                                      "The file %1 exists. ¿Do you want overwrite it?")
                                    .arg(fichero))) {
        op.feedback.setEstado(textoMensaje(Mensaje::Error));
        return {Desenlace::Cancelado, FalloZnt::Ninguno};
    }
    const EscrituraZnt escritura = escribirFicheroZnt(fichero, textoPlanoZnt(parametros));
    if (!escritura)
        return fallido(op, escritura.fallo, fichero, escritura.detalle);
    op.feedback.setEstado(textoMensaje(Mensaje::Correcto));
    return {Desenlace::Correcto, FalloZnt::Ninguno};
}

ResultadoFicheroConfig importConfig(Operacion &op, PaginaConfiguracion &pagina, const QString &fichero,
                                    QString *textoLeido)
{
    op.feedback.setEstado(texto("Importando configuración ...", "Importing configuration ..."));
    esperar(pausaFichero);
    const LecturaZnt lectura = leerFicheroZnt(fichero);
    if (!lectura.texto)
        return fallido(op, lectura.fallo, fichero, lectura.detalle);
    // Filled aside: a reading that stops part-way leaves the page as it was.
    PaginaConfiguracion nueva = pagina;
    if (!actualizarConfiguracion(*lectura.texto, nueva))
        return fallido(op, FalloZnt::Ninguno, fichero, QString());
    pagina = nueva;
    pagina.setCambios(true);
    if (textoLeido)
        *textoLeido = *lectura.texto;
    op.feedback.setEstado(textoMensaje(Mensaje::Correcto));
    return {Desenlace::Correcto, FalloZnt::Ninguno};
}
