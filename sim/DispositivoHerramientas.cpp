// Status, clock, sensor power and test commands of the simulated logger.
#include "DispositivoSimulado.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Trama.h"

#include <QLocale>

#include <chrono>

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

qint64 ahoraMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool esOrdenDePrueba(const QString &orden)
{
    return orden == QLatin1String("CUSTOMFORCEREAD") || orden == QLatin1String("CUSTOMGETLASTSTATUS")
           || orden == QLatin1String("CUSTOMFORCESEND") || orden == QLatin1String("CUSTOMGETFILES")
           || orden.startsWith(QLatin1String("CUSTOMGETREPORT,"));
}

// The single file being sent goes once its delay has passed (the logger has no timer:
// the file list is the moment we look).
void avanzarEnvio(EstadoHerramientas &h, EstadoFicheros &ficheros)
{
    if (h.ficheroEnviando.isEmpty() || h.conservaFichero || ahoraMs() - h.inicioEnvioMs < h.retardoEnvioMs)
        return;
    ficheros.borrar(h.ficheroEnviando);
    h.ficheroEnviando.clear();
}

// The local and sending test commands.
std::optional<DispositivoSimulado::Respuesta> comandoPruebas(EstadoHerramientas &h, EstadoFicheros &ficheros,
                                                             const QString &orden)
{
    if (orden == QLatin1String("CUSTOMGETFILES")) {
        avanzarEnvio(h, ficheros);
        return std::nullopt;  // the file store answers the list
    }
    if (orden == QLatin1String("CUSTOMFORCEREAD")) {
        ++h.lecturasForzadas;
        ficheros.anadir(QStringLiteral("test_%1.csv").arg(h.lecturasForzadas),
                        QByteArray("26/12/05 11:35:20;2.35\r\n"));
        return texto(QStringLiteral("OK"));
    }
    if (orden == QLatin1String("CUSTOMGETLASTSTATUS"))
        return texto(QStringLiteral("OK"));
    if (orden == QLatin1String("CUSTOMFORCESEND")) {
        if (ficheros.ficheros.size() != 1)
            return texto(QStringLiteral("ERROR"));
        h.ficheroEnviando = ficheros.ficheros.first().first;
        h.inicioEnvioMs = ahoraMs();
        return texto(QStringLiteral("OK"));
    }
    if (orden.startsWith(QLatin1String("CUSTOMGETREPORT,"))) {
        h.tiposReporte.append(orden.mid(16));
        return texto(QStringLiteral("OK [") + h.reporte.join(QLatin1Char(';')) + QLatin1Char(']'));
    }
    return std::nullopt;
}
} // namespace

std::optional<DispositivoSimulado::Respuesta> DispositivoSimulado::comandoHerramientas(const QString &orden)
{
    EstadoHerramientas &h = herramientas;
    if (esOrdenDePrueba(orden))
        h.ordenesVistas.append({orden, ahoraMs()});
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
    return comandoPruebas(h, ficheros, orden);
}
