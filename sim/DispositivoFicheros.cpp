// File list, file requests and deletion on the simulated logger.
#include "DispositivoSimulado.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Trama.h"

#include <QDir>
#include <QFile>

void EstadoFicheros::anadir(const QString &nombre, const QByteArray &datos)
{
    for (auto &f : ficheros) {
        if (f.first == nombre) {
            f.second = datos;
            return;
        }
    }
    ficheros.append({nombre, datos});
}

bool EstadoFicheros::cargarCarpeta(const QString &carpeta)
{
    const QDir dir(carpeta);
    if (!dir.exists())
        return false;
    for (const QString &nombre : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        anadir(nombre, f.readAll());
    }
    return true;
}

QStringList EstadoFicheros::nombres() const
{
    QStringList n;
    for (const auto &f : ficheros)
        n.append(f.first);
    return n;
}

std::optional<QByteArray> EstadoFicheros::contenido(const QString &nombre) const
{
    for (const auto &f : ficheros) {
        if (f.first == nombre)
            return f.second;
    }
    return std::nullopt;
}

bool EstadoFicheros::borrar(const QString &nombre)
{
    for (qsizetype i = 0; i < ficheros.size(); ++i) {
        if (ficheros.at(i).first == nombre) {
            ficheros.removeAt(i);
            return true;
        }
    }
    return false;
}

namespace {
// Uses up one of the failures asked for; true when this request must fail.
bool gastarFallo(int &pendientes)
{
    if (pendientes <= 0)
        return false;
    --pendientes;
    return true;
}
} // namespace

std::optional<DispositivoSimulado::Respuesta> DispositivoSimulado::comandoFicheros(const QString &orden)
{
    if (orden == QLatin1String("CUSTOMGETFILES")) {
        if (!ficheros.respuestaLista.isEmpty())
            return Respuesta{EstadoAceptado, ficheros.respuestaLista};
        const QString lista = QStringLiteral("OK [") + ficheros.nombres().join(QLatin1Char(';')) + QLatin1Char(']');
        return Respuesta{EstadoAceptado, aBytesDispositivo(lista).value_or(QByteArray("ERROR"))};
    }
    if (orden == QLatin1String("CUSTOMDELFILES")) {
        if (gastarFallo(ficheros.borradosFallidos))
            return Respuesta{EstadoAceptado, QByteArray("ERROR")};
        ficheros.ficheros.clear();
        return Respuesta{EstadoAceptado, QByteArray("OK")};
    }
    if (orden.startsWith(QLatin1String("CUSTOMDELFILE,"))) {
        if (gastarFallo(ficheros.borradosFallidos))
            return Respuesta{EstadoAceptado, QByteArray("ERROR")};
        const bool borrado = ficheros.borrar(orden.mid(14));
        return Respuesta{EstadoAceptado, borrado ? QByteArray("OK") : QByteArray("ERROR")};
    }
    return std::nullopt;
}

DispositivoSimulado::Respuesta DispositivoSimulado::peticionFichero(const QString &nombre)
{
    auto ocupado = ficheros.ocupadoPorFichero.find(nombre);
    if (ocupado != ficheros.ocupadoPorFichero.end() && gastarFallo(ocupado.value()))
        return {EstadoOcupado, {}};
    if (const auto datos = ficheros.contenido(nombre))
        return {EstadoAceptado, *datos};
    return {estadoFallo, {}};  // no such file
}
