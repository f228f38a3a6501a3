// The backups taken before each write to a logger.
#include "ConsolaCli.h"
#include "FinVerbo.h"
#include "Json.h"
#include "Verbos.h"
#include "base/Idioma.h"
#include "configfile/CopiasSeguridad.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QString momentoJson(const QDateTime &momento)
{
    // Converting to UTC before formatting keeps the local offset out of the text, so the same
    // backup prints the same time on any machine.
    return momento.toUTC().toString(Qt::ISODate);
}

// Loggers in the listing's order, each with its backups newest first.
QJsonArray equiposJson(const QList<CopiaListada> &copias)
{
    QJsonArray equipos;
    QJsonArray ficheros;
    for (qsizetype i = 0; i < copias.size(); ++i) {
        const CopiaListada &copia = copias.at(i);
        ficheros.append(QJsonObject{{QStringLiteral("file"), copia.ruta}, {QStringLiteral("time"), momentoJson(copia.momento)}});
        // A logger's entry closes when the next backup belongs to another logger or the list ends,
        // so backups must come grouped by logger; for loggers A, A, B this gives A with two files,
        // then B with one.
        if (i + 1 == copias.size() || copias.at(i + 1).equipo != copia.equipo) {
            equipos.append(QJsonObject{{QStringLiteral("logger"), copia.equipo}, {QStringLiteral("backups"), ficheros}});
            // Starts an empty list for the next logger, so no file carries over into it.
            ficheros = QJsonArray();
        }
    }
    return equipos;
}

int verboBackups(ContextoCli &c)
{
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("backups takes no argument"));
    const QList<CopiaListada> copias = listarCopias();
    if (c.json) {
        // The JSON document is written even with no backups: loggers is then an empty array and
        // the outcome is still Correcto.
        escribirDocumento({{QStringLiteral("outcome"), nombreJson(Desenlace::Correcto)},
                           {QStringLiteral("folder"), carpetaCopias()},
                           {QStringLiteral("loggers"), equiposJson(copias)}});
        return SalidaCorrecta;
    }
    // The empty-listing note goes to the error stream, so standard output stays empty and the exit
    // is still a success.
    if (copias.isEmpty())
        escribirError(texto("znt-cli: no hay copias de seguridad en %1", "znt-cli: no backups in %1").arg(carpetaCopias()));
    for (const CopiaListada &copia : copias)
        escribirLineaSalida(QStringLiteral("%1  %2  %3").arg(copia.equipo, momentoJson(copia.momento), copia.ruta));
    return SalidaCorrecta;
}
} // namespace

TablaVerbos verbosCopias()
{
    return {{QStringLiteral("backups"), verboBackups}};
}
