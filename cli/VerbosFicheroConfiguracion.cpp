// Verbs over configuration files (.znt).
#include "FinVerbo.h"
#include "Json.h"
#include "Verbos.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"
#include "configfile/OperacionesFicheroConfiguracion.h"

namespace {
// The device's own configuration, secrets included, straight into the file.
int exportarDelEquipo(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    if (c.args.size() != 1)
        return errorDeUso(QStringLiteral("export-config --from-device needs only the OUT.znt to write"));
    Operacion op = operacion(c);
    PaginaConfiguracion p = paginaInicial();
    // A failed read ends the verb with the read's own outcome, before any page check or file is
    // touched.
    if (const Desenlace lectura = leerConfiguracionDispositivo(op, p); !lectura)
        return terminar(c, Accion::LeerConfiguracion, lectura);
    // A value the file could not carry is named by its field, as for a text.
    if (const auto rechazo = comprobarPagina(c, p))
        return *rechazo;
    // The output path is the only argument here, c.args.at(0), and is echoed as file in the
    // result.
    return terminar(c, Accion::FicheroConfiguracion, exportConfig(op, p, c.args.at(0), true).desenlace,
                    {{QStringLiteral("file"), c.args.at(0)}});
}

int verboExportConfig(ContextoCli &c)
{
    if (c.p.isSet(QStringLiteral("from-device")))
        return exportarDelEquipo(c);
    if (c.args.size() != 2)
        return errorDeUso(QStringLiteral("export-config needs a configuration TEXT and the OUT.znt to write"));
    // takeLast removes the output path from c.args, so from here on c.args.at(0) is the
    // configuration TEXT, which the rejection messages below name.
    const QString salida = c.args.takeLast();
    const auto p = paginaDeFichero(c);
    // A rejected text ends with the reason gathered in c.motivo.
    if (!p)
        return terminarRechazo(c, c.motivo);
    if (const auto rechazo = comprobarPagina(c, *p))
        return *rechazo;
    // A window that imports the file would show the mask, not the secret: only on request.
    const QStringList mascaras = secretosConservados(*p);
    // Each masked key gets its own rejection, then one closing hint, and no file is written;
    // --keep-mask skips this check entirely.
    if (!mascaras.isEmpty() && !c.p.isSet(QStringLiteral("keep-mask"))) {
        for (const QString &clave : mascaras)
            rechazar(c, QStringLiteral("%1 is %2 in %3: the .znt file would hold %2, not the secret")
                            .arg(clave, mascaraSecreto, c.args.at(0)));
        rechazar(c, QStringLiteral("nothing was written; give the real values (get-config --show-secrets, "
                                   "or export-config --from-device OUT.znt), or --keep-mask to keep %1 in the file")
                        .arg(mascaraSecreto));
        return terminarRechazo(c, c.motivo);
    }
    Operacion op = operacion(c);
    return terminar(c, Accion::FicheroConfiguracion, exportConfig(op, *p, salida, true).desenlace,
                    {{QStringLiteral("file"), salida}});
}

int verboImportConfig(ContextoCli &c)
{
    if (c.args.size() != 1)
        return errorDeUso(QStringLiteral("import-config needs the IN.znt to read"));
    // The page starts from paginaInicial, so importConfig fills the file's values over those
    // initial ones.
    PaginaConfiguracion p = paginaInicial();
    Operacion op = operacion(c);
    const ResultadoFicheroConfig r = importConfig(op, p, c.args.at(0));
    // What the page holds now: what a write would send.
    const QString texto = r ? textoPlanoZnt(generarParametrosConfig(p)) : QString();
    QJsonObject datos{{QStringLiteral("file"), c.args.at(0)}};
    if (r && c.json)
        datos.insert(QStringLiteral("config"), configuracionJson(paraMostrar(c, texto)));
    else if (r)
        escribirSalida(lineasConfiguracion(paraMostrar(c, texto)));
    return terminar(c, Accion::FicheroConfiguracion, r.desenlace, datos);
}
} // namespace

TablaVerbos verbosFicheroConfiguracion()
{
    return {
        {QStringLiteral("export-config"), verboExportConfig},
        {QStringLiteral("import-config"), verboImportConfig},
    };
}
