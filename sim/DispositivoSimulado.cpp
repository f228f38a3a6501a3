#include "DispositivoSimulado.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Comando.h"
#include "protocol/Trama.h"

namespace {
const QString prefijo = QLatin1String(prefijoComando);

QByteArray bytes(const QString &texto)
{
    return aBytesDispositivo(texto).value_or(QByteArray("ERROR"));
}
} // namespace

void DispositivoSimulado::setTextoConfiguracion(const QString &texto)
{
    configuracion.clear();
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString &linea : t.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype dosPuntos = linea.indexOf(QLatin1Char(':'));
        if (dosPuntos > 0)
            configuracion.append({linea.left(dosPuntos), linea.mid(dosPuntos + 1)});
    }
}

QString DispositivoSimulado::textoConfiguracion() const
{
    QString t;
    for (const auto &par : configuracion)
        t += par.first + QLatin1Char(':') + par.second + QLatin1String("\r\n");
    return t;
}

QString DispositivoSimulado::valor(const QString &clave) const
{
    for (const auto &par : configuracion) {
        if (par.first.compare(clave, Qt::CaseInsensitive) == 0)
            return par.second;
    }
    return {};
}

void DispositivoSimulado::setValor(const QString &clave, const QString &nuevo)
{
    if (clave.compare(QLatin1String("SENSOR_password"), Qt::CaseInsensitive) == 0) {
        password = nuevo;  // kept apart: never part of the configuration text
        return;
    }
    for (auto &par : configuracion) {
        if (par.first.compare(clave, Qt::CaseInsensitive) == 0) {
            par.second = nuevo;
            return;
        }
    }
    configuracion.append({clave, nuevo});
}

// "{key:value\r\nkey:value\r\n}" with the four characters \r\n between entries.
bool DispositivoSimulado::aplicarParametros(const QString &cadena)
{
    if (!cadena.startsWith(QLatin1Char('{')) || !cadena.endsWith(QLatin1Char('}')))
        return false;
    const QString cuerpo = cadena.mid(1, cadena.size() - 2);
    for (const QString &entrada : cuerpo.split(QStringLiteral("\\r\\n"), Qt::SkipEmptyParts)) {
        const qsizetype dosPuntos = entrada.indexOf(QLatin1Char(':'));
        if (dosPuntos <= 0)
            return false;
        setValor(entrada.left(dosPuntos), entrada.mid(dosPuntos + 1));
    }
    return true;
}

DispositivoSimulado::Respuesta DispositivoSimulado::comando(const QString &texto)
{
    if (!texto.startsWith(prefijo))
        return {EstadoAceptado, QByteArray("ERROR")};
    const QString orden = texto.mid(prefijo.size());
    // Configuration commands can be refused too (the others are refused where they are handled).
    const bool deConfiguracion = orden == QLatin1String("GETCONFIG") || orden.startsWith(QLatin1String("SETPARAM"))
                                 || orden == QLatin1String("RELOADCONFIG") || orden == QLatin1String("CUSTOMEXITCONFIG");
    for (const QString &r : std::as_const(herramientas.rechazadas)) {
        if (deConfiguracion && orden.startsWith(r))
            return {EstadoAceptado, QByteArray("ERROR")};
    }
    if (orden == QLatin1String("GETCONFIG"))
        return {EstadoAceptado, bytes(textoConfiguracion() + QLatin1String("OK"))};
    if (orden.startsWith(QLatin1String("SETPARAMS,")))
        return {EstadoAceptado, aplicarParametros(orden.mid(10)) ? QByteArray("OK") : QByteArray("ERROR")};
    if (orden.startsWith(QLatin1String("SETPARAM,"))) {
        const QString resto = orden.mid(9);
        const qsizetype coma = resto.indexOf(QLatin1Char(','));
        if (coma <= 0)
            return {EstadoAceptado, QByteArray("ERROR")};
        setValor(resto.left(coma), resto.mid(coma + 1));
        return {EstadoAceptado, QByteArray("OK")};
    }
    if (orden == QLatin1String("RELOADCONFIG")) {
        ++recargas;
        return {EstadoAceptado, QByteArray("OK")};
    }
    if (orden == QLatin1String("CUSTOMEXITCONFIG")) {
        logueado = false;
        return {EstadoAceptado, QByteArray("OK")};
    }
    if (auto r = comandoHerramientas(orden))
        return *r;
    if (auto r = comandoFicheros(orden))
        return *r;
    return {EstadoAceptado, QByteArray("OK")};
}

DispositivoSimulado::Respuesta DispositivoSimulado::atender(int tipo, const QByteArray &carga)
{
    const QString texto = deBytesDispositivo(carga);
    if (tipo == TramaLogin) {
        logueado = (texto == password);
        if (!logueado)
            return {EstadoLoginNecesario, QByteArray("ERROR")};
        return {EstadoAceptado, QByteArray("OK")};
    }
    if (!logueado)
        return {EstadoLoginNecesario, {}};
    if (tipo == TramaComando)
        return comando(texto);
    if (tipo == TramaFichero)
        return peticionFichero(texto);
    return {estadoFallo, {}};
}
