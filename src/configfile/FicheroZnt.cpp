#include "configfile/FicheroZnt.h"
#include "base/Idioma.h"
#include "config/ClavesConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "files/EscrituraFichero.h"
#include "protocol/CodigoCaracteres.h"

#include <QFileInfo>

namespace {
// Every installation enciphers with the empty key text.
const QString claveZnt;
} // namespace

QString textoFalloZnt(FalloZnt fallo, const QString &fichero, const QString &detalle)
{
    switch (fallo) {
    case FalloZnt::Ninguno:
        return QString();
    case FalloZnt::NoExiste:
        return texto("El fichero %1 no existe.", "The file %1 doesn0t exist.").arg(fichero);
    case FalloZnt::NoValido:
        return texto("ERROR. El fichero importado no es válido.", "ERROR. The imported file is not valid.");
    case FalloZnt::CampoLargo:
        return texto("ERROR. El fichero importado no es válido: el valor de %1 es más largo de lo que admite su campo "
                     "(%2 caracteres).",
                     "ERROR. The imported file is not valid: the value of %1 is longer than its field can hold "
                     "(%2 characters).")
            .arg(detalle)
            .arg(maxLongitudCampo);
    case FalloZnt::NoSeLeeIgual:
        if (detalle.isEmpty())
            return texto("No se ha exportado: el fichero no se leería igual al importarlo.",
                         "Not exported: the file would not read back the same when imported.");
        return texto("No se ha exportado: el valor de %1 no se leería igual al importar el fichero.",
                     "Not exported: the value of %1 would not read back the same when the file is imported.")
            .arg(detalle);
    case FalloZnt::NoLegible:
        return detalle;
    case FalloZnt::FueraDeCodigo:
        return detalle.isEmpty() ? textoFalloCifrado(FalloCifrado::TextoFueraDeCodigo) : detalle;
    case FalloZnt::NoEscrito:
        return texto("No se puede escribir el fichero %1: %2", "Cannot write the file %1: %2").arg(fichero, detalle);
    }
    return QString();
}

QString textoPlanoZnt(const QString &parametros)
{
    QString plano = parametros;
    plano.replace(separadorParametros, QStringLiteral("\r\n"));
    plano.remove(QLatin1Char('{'));
    plano.remove(QLatin1Char('}'));
    return plano;
}

Cifrado<QByteArray> cifrarZnt(const QString &textoPlano)
{
    const auto bytes = aBytesDispositivo(textoPlano);
    if (!bytes)
        return {std::nullopt, FalloCifrado::TextoFueraDeCodigo};
    ENCRIPT cifra;
    return cifra.EncryptByte(*bytes, claveZnt);
}

QString descifrarZnt(const QByteArray &bytes)
{
    ENCRIPT cifra;
    // The empty key text always makes a key.
    return deBytesDispositivo(cifra.DecryptByte(bytes, claveZnt).valor.value_or(QByteArray()));
}

std::optional<QString> textoDeZnt(const QString &descifrado)
{
    if (!descifrado.contains(marcaZnt) || !descifrado.endsWith(QLatin1String("\r\n")))
        return std::nullopt;
    return unificarFinesDeLinea(descifrado);
}

PaginaZnt paginaImportada(const QString &texto, const PaginaConfiguracion &pagina)
{
    if (const auto clave = claveDemasiadoLarga(texto))
        return {std::nullopt, FalloZnt::CampoLargo, *clave};
    // Filled aside: a reading that stops part-way leaves the page as it was.
    PaginaConfiguracion nueva = pagina;
    if (!actualizarConfiguracion(texto, nueva))
        return {std::nullopt, FalloZnt::Ninguno, QString()};
    return {nueva, FalloZnt::Ninguno, QString()};
}

std::optional<LecturaZnt> comoFicheroZnt(const QString &ruta, const QByteArray &bytes)
{
    const QString descifrado = descifrarZnt(bytes);
    if (const auto texto = textoDeZnt(descifrado))
        return LecturaZnt{texto, FalloZnt::Ninguno, QString()};
    if (descifrado.contains(marcaZnt) || ruta.endsWith(QLatin1String(".znt"), Qt::CaseInsensitive))
        return LecturaZnt{std::nullopt, FalloZnt::NoValido, QString()};
    return std::nullopt;
}

LecturaZnt leerFicheroZnt(const QString &ruta)
{
    if (!QFileInfo::exists(ruta))
        return {std::nullopt, FalloZnt::NoExiste, QString()};
    if (const QString motivo = motivoNoFicheroNormal(ruta); !motivo.isEmpty())
        return {std::nullopt, FalloZnt::NoLegible, texto("No se puede leer %1: %2", "Cannot read %1: %2").arg(ruta, motivo)};
    const LecturaBytesConfiguracion lectura = leerBytesConfiguracion(ruta);
    if (!lectura.bytes)
        return {std::nullopt, FalloZnt::NoLegible, lectura.error};
    const auto texto = textoDeZnt(descifrarZnt(*lectura.bytes));
    if (!texto)
        return {std::nullopt, FalloZnt::NoValido, QString()};
    return {texto, FalloZnt::Ninguno, QString()};
}

EscrituraZnt escribirFicheroZnt(const QString &ruta, const QString &textoPlano)
{
    QString motivo;
    if (!aBytesDispositivo(textoPlano, &motivo))
        return {FalloZnt::FueraDeCodigo, motivo};
    const Cifrado<QByteArray> cifrado = cifrarZnt(textoPlano);
    if (!cifrado)
        return {FalloZnt::FueraDeCodigo, textoFalloCifrado(cifrado.fallo)};
    // Owner only, before a byte is written: the cipher hides nothing from a determined reader.
    QString detalle;
    if (escribirFicheroEntero(ruta, *cifrado.valor, &detalle, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    return {FalloZnt::NoEscrito, detalle};
}

QString nombreZntPropuesto(const QString &TSENSORID)
{
    QString id = TSENSORID;
    for (QChar &c : id)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return QStringLiteral("ZNT-") + id + QStringLiteral(".znt");
}

LecturaTextoConfiguracion leerConfiguracionDeFichero(const QString &ruta)
{
    const LecturaBytesConfiguracion lectura = leerBytesConfiguracion(ruta);
    if (!lectura.bytes)
        return {std::nullopt, lectura.error};
    if (const auto znt = comoFicheroZnt(ruta, *lectura.bytes))
        return {znt->texto, textoFalloZnt(znt->fallo, ruta, znt->detalle)};
    return {decodificarTextoConfiguracion(*lectura.bytes), QString()};
}
