// Status, clock, sensor power and test commands of the simulated logger.
#include "DispositivoSimulado.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Trama.h"

#include <QLocale>

namespace {
// "YY/MM/DD,HH:NN:SS" as SETRTC sends it; invalid when it is not exactly that.
QDateTime relojDeTexto(const QString &texto)
{
    if (texto.size() != 17 || texto.at(8) != QLatin1Char(','))
        return {};
    const QDate fecha = QLocale::c().toDate(texto.left(8), QStringLiteral("yy/MM/dd"));
    const QTime hora = QLocale::c().toTime(texto.mid(9), QStringLiteral("HH:mm:ss"));
    if (!fecha.isValid() || !hora.isValid())
        return {};
    // Two-digit years are this century's.
    return QDateTime(QDate(2000 + fecha.year() % 100, fecha.month(), fecha.day()), hora, Qt::UTC);
}

DispositivoSimulado::Respuesta texto(const QString &t)
{
    return {EstadoAceptado, aBytesDispositivo(t).value_or(QByteArray("ERROR"))};
}
} // namespace

std::optional<DispositivoSimulado::Respuesta> DispositivoSimulado::comandoHerramientas(const QString &orden)
{
    EstadoHerramientas &h = herramientas;
    for (const QString &r : std::as_const(h.rechazadas)) {
        if (orden.startsWith(r))
            return texto(QStringLiteral("ERROR"));
    }
    if (orden == QLatin1String("CUSTOMGETSTATUS"))
        return texto(QStringLiteral("OK [") + h.camposEstado.join(QLatin1Char(';')) + QLatin1Char(']'));
    if (orden.startsWith(QLatin1String("CUSTOMPOWERSENSOR,"))) {
        const QString valor = orden.mid(18);
        h.ordenesAlimentacion.append(valor);
        if (valor != QLatin1String("1") && valor != QLatin1String("0"))
            return texto(QStringLiteral("ERROR"));
        h.sensorAlimentado = valor == QLatin1String("1");
        return texto(QStringLiteral("OK"));
    }
    if (orden.startsWith(QLatin1String("SETRTC,"))) {
        const QDateTime nuevo = relojDeTexto(orden.mid(7));
        if (!nuevo.isValid())
            return texto(QStringLiteral("ERROR"));
        h.reloj = nuevo;
        if (h.camposEstado.size() > 4)
            h.camposEstado[4] = QLocale::c().toString(nuevo, QStringLiteral("yy/MM/dd'T'HH:mm:ss'Z'"));
        return texto(QStringLiteral("OK"));
    }
    return std::nullopt;
}
