#include "protocol/Trama.h"
#include "protocol/CodigoCaracteres.h"
#include "base/Idioma.h"

quint8 sumaTrama(const QByteArray &bytes, qsizetype desde, qsizetype hasta)
{
    quint32 suma = 0;
    for (qsizetype i = desde; i < hasta; ++i)
        suma += quint8(bytes.at(i));
    return quint8(suma & 0xFF);
}

namespace {

// Start bytes, the given header bytes, the length, the payload, checksum and end byte.
QByteArray enmarcar(QByteArray cabecera, const QByteArray &carga)
{
    const qsizetype n = carga.size();
    QByteArray trama;
    trama.reserve(n + cabecera.size() + 6);
    trama.append(char(FormatoTrama::inicio));
    trama.append(char(FormatoTrama::inicio2));
    trama.append(cabecera);
    trama.append(char((n >> 8) & 0xFF));
    trama.append(char(n & 0xFF));
    trama.append(carga);
    trama.append(char(sumaTrama(trama, FormatoTrama::posSuma, trama.size())));
    trama.append(char(FormatoTrama::fin));
    return trama;
}
} // namespace

QByteArray construirTramaBytes(int tipo, const QByteArray &carga)
{
    return enmarcar(QByteArray(1, char(tipo & 0xFF)), carga);
}

std::optional<QByteArray> construirTrama(int tipo, const QString &texto_, QString *error)
{
    const auto carga = aBytesDispositivo(texto_, error);
    if (!carga)
        return std::nullopt;
    if (carga->size() > maxCargaTrama) {
        if (error)
            *error = texto("El texto es demasiado largo para una trama (%1 bytes, máximo 65535)",
                           "The text is too long for a frame (%1 bytes, at most 65535)")
                         .arg(carga->size());
        return std::nullopt;
    }
    return construirTramaBytes(tipo, *carga);
}

QByteArray construirTramaRespuesta(int tipo, int estado, const QByteArray &carga)
{
    QByteArray cabecera;
    cabecera.append(char(tipo & 0xFF));
    cabecera.append(char(estado & 0xFF));
    return enmarcar(cabecera, carga);
}

RespuestaTrama interpretarTrama(const QByteArray &bytes)
{
    using namespace FormatoTrama;
    RespuestaTrama r;
    const qsizetype total = bytes.size();
    if (total < 2 || quint8(bytes.at(0)) != inicio || quint8(bytes.at(1)) != inicio2) {
        r.defecto = DefectoTrama::Longitud;
        return r;
    }
    if (total < extraRespuesta) {
        r.defecto = DefectoTrama::Cortada;
        return r;
    }
    const qsizetype n = quint8(bytes.at(posLongitudRespuesta)) * 256 + quint8(bytes.at(posLongitudRespuesta + 1));
    if (total != n + extraRespuesta || quint8(bytes.at(total - 1)) != fin) {
        r.defecto = total < n + extraRespuesta ? DefectoTrama::Cortada : DefectoTrama::Longitud;
        return r;
    }
    if (quint8(bytes.at(total - 2)) != sumaTrama(bytes, posSuma, total - 2)) {
        r.defecto = DefectoTrama::Suma;
        return r;
    }
    r.defecto = DefectoTrama::Ninguno;
    r.tipo = quint8(bytes.at(posTipo));
    r.estado = quint8(bytes.at(posEstado));
    if (n > 0)
        r.datos = bytes.mid(posCargaRespuesta, n);
    return r;
}

qsizetype longitudTramaRespuesta(const QByteArray &bytes)
{
    using namespace FormatoTrama;
    if (bytes.size() < extraRespuesta || !tipoTrama(bytes))
        return 0;
    const qsizetype n = quint8(bytes.at(posLongitudRespuesta)) * 256 + quint8(bytes.at(posLongitudRespuesta + 1));
    const qsizetype total = n + extraRespuesta;
    if (bytes.size() < total || quint8(bytes.at(total - 1)) != fin
        || quint8(bytes.at(total - 2)) != sumaTrama(bytes, posSuma, total - 2))
        return 0;
    return total;
}

std::optional<int> tipoTrama(const QByteArray &bytes)
{
    using namespace FormatoTrama;
    if (bytes.size() <= posTipo || quint8(bytes.at(0)) != inicio || quint8(bytes.at(posInicio2)) != inicio2)
        return std::nullopt;
    return quint8(bytes.at(posTipo));
}
