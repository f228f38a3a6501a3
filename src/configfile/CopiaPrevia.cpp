/*
 * Puts a read, a trace of changes and a backup in front of a configuration write.
 * establecerConCopia checks the page, reads the device onto a start-up page, traces what the write
 * changes, saves the backup and only then calls establecerConfiguracion. A failed read or a failed
 * backup stops everything before the write, and the outcome carries the SinCopia mark. The
 * backup's folder comes from the TSENSORID value of the configuration read.
 */
#include "configfile/CopiaPrevia.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "config/CambiosConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"
#include "configfile/CopiasSeguridad.h"
#include "configfile/FicheroZnt.h"
#include "protocol/General.h"

#include <algorithm>

namespace {
// The result is empty when the entries have no TSENSORID. carpetaDeEquipo then files the backup
// under sinIdentificador.
QString identificadorDe(const QList<EntradaParametro> &entradas)
{
    const QString clave = claveDeControl(QStringLiteral("TSENSORID"));
    for (const EntradaParametro &e : entradas)
        if (e.clave == clave)
            return e.valor;
    return {};
}
} // namespace

LecturaPrevia leerEquipoAntesDeEscribir(Operacion &op)
{
    LecturaPrevia lectura;
    // The page starts from the start-up values for the current MQTT and 4G options, and the
    // reading fills it in from there.
    valoresIniciales(lectura.equipo, opcionMQTT, opcion4G);
    lectura.desenlace = leerConfiguracionDispositivo(op, lectura.equipo, &lectura.respuesta);
    return lectura;
}

QString lineaCopiaGuardada(const QString &ruta)
{
    return texto("Copia de seguridad de la configuración del equipo: %1", "Backup of the device's configuration: %1")
        .arg(ruta);
}

Desenlace guardarCopiaDelEquipo(Operacion &op, const PaginaConfiguracion &equipo, QString *ruta)
{
    const QList<EntradaParametro> entradas = entradasParametros(equipo);
    // The backup holds the plain ZNT text of the parameters read from the device.
    const CopiaGuardada copia = guardarCopia(textoPlanoZnt(generarParametrosConfig(equipo)), identificadorDe(entradas));
    if (!copia) {
        const QString motivo = texto("No se ha podido guardar la copia de seguridad de la configuración del equipo: %1",
                                     "The device's configuration could not be backed up: %1")
                                   .arg(copia.error);
        op.feedback.addTRes(motivo);
        return Desenlace::local(motivo).con(Desenlace::SinCopia);
    }
    op.feedback.addTRes(lineaCopiaGuardada(copia.ruta));
    if (ruta)
        *ruta = copia.ruta;
    return Desenlace::Correcto;
}

void trazarCambios(Operacion &op, const PaginaConfiguracion &equipo, const PaginaConfiguracion &nueva)
{
    const QList<CambioConfiguracion> cambios = cambiosConfiguracion(equipo, nueva);
    QStringList lineas{texto("Cambios en el equipo:", "Changes to the device:")};
    for (const CambioConfiguracion &c : cambios)
        lineas.append(textoCambio(c));
    // "(none)" stands in for an empty list, so the trace always shows the heading and at least one
    // line.
    if (cambios.isEmpty())
        lineas.append(texto("(ninguno)", "(none)"));
    // Lines of their own: the device's answer before them ends without a line end.
    const QString salto = QStringLiteral("\r\n");
    op.feedback.addTRes(salto + lineas.join(salto) + salto);
}

ResultadoEstablecer establecerConCopia(Operacion &op, PaginaConfiguracion &pagina)
{
    // A page the write would refuse costs no reading and no backup: the write says why.
    if (!compruebaPantallaConfig(pagina).correcto)
        return establecerConfiguracion(op, pagina);
    const LecturaPrevia previa = leerEquipoAntesDeEscribir(op);
    // A failed read keeps its own reason and adds the SinCopia mark. A good read counts as success
    // so far.
    Desenlace copia = previa.desenlace ? Desenlace(Desenlace::Correcto) : previa.desenlace.con(Desenlace::SinCopia);
    if (copia) {
        trazarCambios(op, previa.equipo, pagina);
        copia = guardarCopiaDelEquipo(op, previa.equipo);
    }
    if (!copia) {
        // The buttons are enabled again before returning without writing.
        op.feedback.habilitarBotones(true, true);
        // The check result is left empty, and the outcome is the failure of the read or of the
        // backup.
        return {ResultadoComprobacion(), copia};
    }
    // Masked secrets take the values just read, when the device holds them all; otherwise
    // the write reads them itself and says which are missing.
    const Claves leidas = parsearClaves(previa.respuesta);
    const QStringList mascaras = secretosConservados(pagina);
    // all_of is true for an empty list, so a page with no masked secrets also runs
    // conservarSecretos.
    if (std::all_of(mascaras.begin(), mascaras.end(), [&leidas](const QString &c) { return existeClave(leidas, c); }))
        conservarSecretos(pagina, previa.equipo);
    return establecerConfiguracion(op, pagina);
}
