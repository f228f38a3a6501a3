#include "tools/ComandosEspeciales.h"
#include "protocol/Mensajes.h"

#include "base/ValoresPrograma.h"
#include "config/Numerico.h"
#include "config/PaginaConfiguracion.h"
#include "config/Secretos.h"
#include "files/EscrituraFichero.h"
#include "protocol/Comando.h"
#include "base/Espera.h"
#include "protocol/General.h"
#include "protocol/Intercambio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr double pausaPalabraDesconocida = 5.0;  // seconds

QString setParam(const char *clave, const char *valor)
{
    return comandoDispositivo(QStringLiteral("SETPARAM,%1,%2").arg(QLatin1String(clave), QLatin1String(valor)));
}

const QList<PalabraEspecial> &palabras()
{
    static const QString reiniciar = QStringLiteral("OK. Please, reboot the unit");
    static const QString error = QStringLiteral("ERROR");
    static const QList<PalabraEspecial> tabla = {
        {QStringLiteral("atx"), AccionEspecial::Consola, {}, {}, {}, {}},
        {QStringLiteral("relay"), AccionEspecial::Alimentacion, {}, {}, {}, {}},
        {QStringLiteral("buttons"), AccionEspecial::Botones, {}, {}, {}, {}},
        {QStringLiteral("adcfactor"), AccionEspecial::FactorADC, {}, {}, {}, {}},
        {QStringLiteral("txok,all"), AccionEspecial::Parametro, setParam("SENSOR_sendToAll", "on"), {}, reiniciar, error},
        {QStringLiteral("txok,any"), AccionEspecial::Parametro, setParam("SENSOR_sendToAll", "off"), {}, reiniciar, error},
        {QStringLiteral("txok,ftp"), AccionEspecial::Parametro, setParam("SENSOR_sendToAll", "ftp"), {}, reiniciar, error},
        {QStringLiteral("txok,mqtt"), AccionEspecial::Parametro, setParam("SENSOR_sendToAll", "mqtt"), {}, reiniciar, error},
        {QStringLiteral("meson"), AccionEspecial::Parametro, setParam("ZNT_mes", "on"), {},
         QStringLiteral("MES set to 'on': OK. Please, reboot the unit"), QStringLiteral("MES set to 'on': ERROR")},
        {QStringLiteral("mesoff"), AccionEspecial::Parametro, setParam("ZNT_mes", "off"), {},
         QStringLiteral("MES set to 'off': OK. Please, reboot the unit"), QStringLiteral("MES set to 'off': ERROR")},
        {QStringLiteral("atsend"), AccionEspecial::ComandoLibre, {}, {}, QStringLiteral("AT result OK : "),
         QStringLiteral("AT result ERROR")},
        {QStringLiteral("mqtton"), AccionEspecial::CrearMarcador, {}, QStringLiteral("mqtt.bin"),
         QStringLiteral("Close and open this program to enable MQTT"), {}},
        {QStringLiteral("mqttoff"), AccionEspecial::BorrarMarcador, {}, QStringLiteral("mqtt.bin"),
         QStringLiteral("Close and open this program to disable MQTT"), {}},
        {QStringLiteral("4gon"), AccionEspecial::CrearMarcador, {}, QStringLiteral("4g.bin"),
         QStringLiteral("Close and open this program to enable 4G"), {}},
        {QStringLiteral("4goff"), AccionEspecial::BorrarMarcador, {}, QStringLiteral("4g.bin"),
         QStringLiteral("Close and open this program to disable 4G"), {}},
        {QStringLiteral("gain"), AccionEspecial::CurvaGanancias, {}, {}, {}, {}},
        {QStringLiteral("datadir"), AccionEspecial::DirectorioDatos, {}, {}, {}, {}},
    };
    return tabla;
}

// A device word worked when an answer came back and it says OK. The word's message box
// follows at once, so the exchange's line is shown here, as the console shows it.
bool enviarYComprobar(Operacion &op, const QString &comando, QString &respuestaAT)
{
    const Intercambio r = comandoAT(op, comando, Timeouts::comandoAT);
    op.feedback.setEstado(lineaEstado(Accion::Consola, r.desenlace));
    respuestaAT = r.texto;
    return r.respuesta && respuestaAT.contains(QLatin1String("OK"));
}

void comandoLibre(Operacion &op, const PalabraEspecial &p, QString &respuestaAT)
{
    const std::optional<QString> comando = op.prompts.entrada(QString(), QStringLiteral("Enter AT:"));
    if (!comando || comando->isEmpty())
        return;
    if (enviarYComprobar(op, *comando, respuestaAT))
        op.prompts.mensaje(p.exito + ocultarSecretos(respuestaAT));
    else
        op.prompts.mensaje(p.fallo);
}

// Marker files are written whole or not at all; a file that cannot be written or removed
// says so instead of claiming the change.
void marcador(Prompts &prompts, const PalabraEspecial &p)
{
    const QString ruta = QDir(directorioBase).filePath(p.fichero);
    QString error;
    if (p.accion == AccionEspecial::CrearMarcador) {
        if (!escribirFicheroEntero(ruta, contenidoMarcador(), &error)) {
            prompts.mensaje(QStringLiteral("ERROR. %1 could not be written: %2").arg(ruta, error));
            return;
        }
    } else {
        QFile f(ruta);
        if (QFileInfo(ruta).exists() && !f.remove()) {
            prompts.mensaje(QStringLiteral("ERROR. %1 could not be deleted: %2").arg(ruta, f.errorString()));
            return;
        }
    }
    prompts.mensaje(p.exito);
}
} // namespace

PalabraEspecial palabraEspecial(const QString &texto)
{
    for (const PalabraEspecial &p : palabras())
        if (p.palabra == texto)
            return p;
    return PalabraEspecial{texto, AccionEspecial::Ninguna, {}, {}, {}, {}};
}

std::optional<InicioGanancias> inicioGanancias(const PaginaConfiguracion &pagina)
{
    if (!esNumerico(pagina.LSENSORRANGO))
        return std::nullopt;
    return InicioGanancias{pagina.LVegaCurve, float(valorNumerico(pagina.LSENSORRANGO)), pagina.LVegaOffset};
}

QByteArray contenidoMarcador()
{
    return QByteArrayLiteral("on\r\n");
}

AccionEspecial comandosEspeciales(Operacion &op, VentanaEspecial &ventana, const PaginaConfiguracion &pagina,
                                  QString &respuestaAT)
{
    const std::optional<QString> texto = op.prompts.entrada(QStringLiteral("Comandos especiales"),
                                                            QStringLiteral("Entra comando especial:"));
    return ejecutarPalabraEspecial(op, ventana, pagina, respuestaAT, texto);
}

AccionEspecial ejecutarPalabraEspecial(Operacion &op, VentanaEspecial &ventana, const PaginaConfiguracion &pagina,
                                       QString &respuestaAT, const std::optional<QString> &texto)
{
    const PalabraEspecial p = palabraEspecial(texto.value_or(QString()));
    switch (p.accion) {
    case AccionEspecial::Ninguna:
        esperar(pausaPalabraDesconocida);
        break;
    case AccionEspecial::Consola:
        ventana.alternarConsola();
        break;
    case AccionEspecial::Alimentacion:
        ventana.mostrarAlimentacion();
        break;
    case AccionEspecial::Botones:
        op.feedback.habilitarBotones(true, true);
        break;
    case AccionEspecial::FactorADC:
        ventana.mostrarFactorADC();
        break;
    case AccionEspecial::Parametro:
        op.prompts.mensaje(enviarYComprobar(op, p.comando, respuestaAT) ? p.exito : p.fallo);
        break;
    case AccionEspecial::ComandoLibre:
        comandoLibre(op, p, respuestaAT);
        break;
    case AccionEspecial::CrearMarcador:
    case AccionEspecial::BorrarMarcador:
        marcador(op.prompts, p);
        break;
    case AccionEspecial::CurvaGanancias:
        ventana.abrirCurvaGanancias(inicioGanancias(pagina));
        break;
    case AccionEspecial::DirectorioDatos:
        ventana.abrirDirectorioDatos();
        break;
    }
    return p.accion;
}
