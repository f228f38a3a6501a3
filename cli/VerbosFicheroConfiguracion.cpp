// Verbs over configuration files (.znt).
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
    if (const Desenlace lectura = leerConfiguracionDispositivo(op, p); !lectura)
        return salidaDe(lectura);
    return salidaDe(exportConfig(op, p, c.args.at(0), true).desenlace);
}

int verboExportConfig(ContextoCli &c)
{
    if (c.p.isSet(QStringLiteral("from-device")))
        return exportarDelEquipo(c);
    if (c.args.size() != 2)
        return errorDeUso(QStringLiteral("export-config needs a configuration TEXT and the OUT.znt to write"));
    const QString salida = c.args.takeLast();
    const auto p = paginaDeFichero(c);
    if (!p)
        return SalidaError;
    if (const int comprobacion = comprobarPagina(*p); comprobacion != SalidaCorrecta)
        return comprobacion;
    // A window that imports the file would show the mask, not the secret: only on request.
    const QStringList mascaras = secretosConservados(*p);
    if (!mascaras.isEmpty() && !c.p.isSet(QStringLiteral("keep-mask"))) {
        for (const QString &clave : mascaras)
            escribirError(QStringLiteral("znt-cli: %1 is %2 in %3: the .znt file would hold %2, not the secret")
                              .arg(clave, mascaraSecreto, c.args.at(0)));
        escribirError(QStringLiteral("znt-cli: nothing was written; give the real values (get-config --show-secrets, "
                                     "or export-config --from-device OUT.znt), or --keep-mask to keep %1 in the file")
                          .arg(mascaraSecreto));
        return SalidaError;
    }
    Operacion op = operacion(c);
    return salidaDe(exportConfig(op, *p, salida, true).desenlace);
}

int verboImportConfig(ContextoCli &c)
{
    if (c.args.size() != 1)
        return errorDeUso(QStringLiteral("import-config needs the IN.znt to read"));
    PaginaConfiguracion p = paginaInicial();
    Operacion op = operacion(c);
    const ResultadoFicheroConfig r = importConfig(op, p, c.args.at(0));
    // What the page holds now: what a write would send.
    const QString texto = r ? textoPlanoZnt(generarParametrosConfig(p)) : QString();
    if (c.json)
        escribirJson(r.desenlace,
                     r ? QJsonObject{{QStringLiteral("file"), c.args.at(0)},
                                     {QStringLiteral("config"), configuracionJson(paraMostrar(c, texto))}}
                       : QJsonObject{{QStringLiteral("file"), c.args.at(0)}});
    else if (r)
        escribirSalida(lineasConfiguracion(paraMostrar(c, texto)));
    return salidaDe(r.desenlace);
}
} // namespace

TablaVerbos verbosFicheroConfiguracion()
{
    return {
        {QStringLiteral("export-config"), verboExportConfig},
        {QStringLiteral("import-config"), verboImportConfig},
    };
}
