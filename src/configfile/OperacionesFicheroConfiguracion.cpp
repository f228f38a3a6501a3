#include "configfile/OperacionesFicheroConfiguracion.h"
#include "base/Idioma.h"
#include "config/ComprobacionConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"
#include "files/EscrituraFichero.h"
#include "base/Espera.h"

#include <QFileInfo>

namespace {
constexpr double pausaFichero = 0.5;

// A file that could not be read or written is a local failure; one that holds no usable
// configuration, or a value that could not be saved as it stands, is refused. Both say why.
ResultadoFicheroConfig fallido(FalloZnt fallo, const QString &fichero, const QString &detalle)
{
    if (fallo == FalloZnt::Ninguno)
        return {Desenlace::Rechazado, fallo, QString()};
    const QString motivo = textoFalloZnt(fallo, fichero, detalle);
    if (esFalloDelSistema(fallo))
        return {Desenlace::local(motivo), fallo, QString()};
    Desenlace rechazo(Desenlace::Rechazado);
    rechazo.detalle = motivo;
    return {rechazo, fallo, QString()};
}

QStringList entradas(const QString &parametros)
{
    return parametros.mid(1, parametros.size() - 2).split(separadorParametros);
}

struct Vuelta
{
    FalloZnt fallo = FalloZnt::Ninguno;
    QString detalle;
};

// Reads the file's bytes back as the import does and names the first entry that would not
// come back the same. The check has refused every value that could break the entries apart.
Vuelta vueltaDelFichero(const PaginaConfiguracion &pagina, const QString &textoPlano)
{
    const Cifrado<QByteArray> cifrado = cifrarZnt(textoPlano);
    if (!cifrado)
        return {FalloZnt::FueraDeCodigo, textoFalloCifrado(cifrado.fallo)};
    const auto texto = textoDeZnt(descifrarZnt(*cifrado.valor));
    if (!texto)
        return {FalloZnt::NoSeLeeIgual, QString()};
    const PaginaZnt vuelta = paginaImportada(*texto, pagina);
    if (!vuelta.pagina)
        return {vuelta.fallo == FalloZnt::Ninguno ? FalloZnt::NoSeLeeIgual : vuelta.fallo, vuelta.detalle};
    const QStringList ida = entradas(generarParametrosConfig(pagina));
    const QStringList leidas = entradas(generarParametrosConfig(*vuelta.pagina));
    for (qsizetype i = 0; i < qMax(ida.size(), leidas.size()); ++i) {
        if (ida.value(i) != leidas.value(i)) {
            const QString entrada = i < ida.size() ? ida.at(i) : leidas.at(i);
            return {FalloZnt::NoSeLeeIgual, entrada.section(QLatin1Char(':'), 0, 0)};
        }
    }
    return {};
}

bool exportarMascara(Operacion &op, const PaginaConfiguracion &pagina)
{
    const QStringList claves = secretosConservados(pagina);
    return claves.isEmpty()
        || op.prompts.pregunta(texto("%1 se guardaría en el fichero como %2, no con su valor. "
                                     "¿Desea exportar de todas formas?",
                                     "%1 would be saved in the file as %2, not as its value. "
                                     "Do you want to export anyway?")
                                   .arg(claves.join(QStringLiteral(", ")), mascaraSecreto));
}
} // namespace

ResultadoFicheroConfig exportConfig(Operacion &op, const PaginaConfiguracion &pagina, const QString &fichero,
                                    bool mascaraAceptada)
{
    op.feedback.setEstado(texto("Exportando configuración ...", "Exporting configuration ..."));
    esperar(pausaFichero);
    if (const QString motivo = motivoNoFicheroNormal(fichero); !motivo.isEmpty())
        return fallido(FalloZnt::NoEscrito, fichero, motivo);
    // Only what the device could be sent, and only what comes back the same.
    if (const ResultadoComprobacion chequeo = compruebaPantallaConfig(pagina); !chequeo.correcto) {
        op.prompts.mensaje(chequeo.mensaje, chequeo.icono == IconoMensaje::Informacion);
        return {Desenlace::Rechazado, FalloZnt::Ninguno, chequeo.foco};
    }
    const QString textoPlano = textoPlanoZnt(generarParametrosConfig(pagina));
    if (const Vuelta vuelta = vueltaDelFichero(pagina, textoPlano); vuelta.fallo != FalloZnt::Ninguno)
        return fallido(vuelta.fallo, fichero, vuelta.detalle);
    if (!mascaraAceptada && !exportarMascara(op, pagina))
        return {Desenlace::Cancelado, FalloZnt::Ninguno, QString()};
    // Yes keeps the old file until the new one is complete.
    if (QFileInfo::exists(fichero)
        && !op.prompts.pregunta(texto("El fichero %1 ya existe. ¿Desea sobreescribirlo?",
                                      "The file %1 exists. ¿Do you want overwrite it?")
                                    .arg(fichero)))
        return {Desenlace::Cancelado, FalloZnt::Ninguno, QString()};
    const EscrituraZnt escritura = escribirFicheroZnt(fichero, textoPlano);
    if (!escritura)
        return fallido(escritura.fallo, fichero, escritura.detalle);
    return {Desenlace::Correcto, FalloZnt::Ninguno, QString()};
}

ResultadoFicheroConfig importConfig(Operacion &op, PaginaConfiguracion &pagina, const QString &fichero)
{
    op.feedback.setEstado(texto("Importando configuración ...", "Importing configuration ..."));
    esperar(pausaFichero);
    const LecturaZnt lectura = leerFicheroZnt(fichero);
    if (!lectura.texto)
        return fallido(lectura.fallo, fichero, lectura.detalle);
    const PaginaZnt importada = paginaImportada(*lectura.texto, pagina);
    if (!importada.pagina)
        return fallido(importada.fallo, fichero, importada.detalle);
    pagina = *importada.pagina;
    pagina.setCambios(true);
    return {Desenlace::Correcto, FalloZnt::Ninguno, QString()};
}
