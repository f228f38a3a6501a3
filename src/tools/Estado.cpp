#include "tools/Estado.h"
#include "protocol/Comando.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiempoAlimentacion.h"
#include "protocol/CodigoCaracteres.h"
#include "base/Espera.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "config/TiposSensor.h"
#include "tools/Power.h"
#include "tools/Tiempo.h"

namespace {
const QString sinLectura = QStringLiteral("-1000.00");

bool marcado(const QString &campo)
{
    return campo.contains(QLatin1Char('1'));
}
} // namespace

void PaginaEstado::limpiar()
{
    *this = PaginaEstado();
}

LecturaEstado rellenarEstado(const QStringList &campos, int tipoSensor, PaginaEstado &estado)
{
    if (campos.size() != 11)
        return LecturaEstado::Fallida;
    estado.LCobertura = campos.at(0);
    estado.LBateria = formatearNumero(campos.at(1), tipoSensor == tipoPresion ? 2 : 1);
    const bool errorSensor = campos.at(3) == sinLectura;
    estado.LNivelSensor = errorSensor ? QStringLiteral("ERROR") : formatearNumero(campos.at(3), 0);
    const std::optional<QDateTime> utc = leerFechaDispositivo(campos.at(4));
    estado.LFechaHora = utc ? formatearFechaEstado(convertirUTCaLocal(*utc)) : QString();
    estado.LFechaHoraUTC = utc ? formatearFechaEstado(*utc) : QString();
    estado.LRegistro = marcado(campos.at(6)) ? campos.at(5).toUpper() : QStringLiteral("---");
    estado.LSim = marcado(campos.at(8)) ? QStringLiteral("OK") : QStringLiteral("ERROR");
    estado.LNumTransmisiones = campos.at(10);
    if (!utc)
        return LecturaEstado::Fallida;
    return errorSensor ? LecturaEstado::ErrorSensor : LecturaEstado::Correcta;
}

Desenlace leerEstadoDispositivo(Operacion &op, const PaginaConfiguracion &pagina, PaginaEstado &estado,
                                QStringList *campos)
{
    if (checkCambios(pagina, op.prompts))
        return Desenlace::Cancelado;
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Leyendo estado ...", "Reading status ..."));
    const std::optional<double> segundos = alimentacionDeOperacion(op, pagina);
    if (!segundos) {
        op.feedback.habilitarBotones(true, true);
        return Desenlace(Desenlace::Rechazado).con(Desenlace::SensorSinLectura);
    }
    esperar(1);
    op.feedback.setEstado(texto("Aplicando alimentación al sensor durante %1 segundos ...",
                                "Powering sensor for %1 seconds...").arg(pagina.CSENSORTIEMPO.texto));

    LecturaEstado lectura = LecturaEstado::Fallida;
    const Desenlace encendido = setPower(op, true);
    Desenlace apagado = Desenlace::Rechazado;
    Desenlace lecturaEstado = Desenlace::Rechazado;
    bool correcto = bool(encendido);
    if (correcto) {
        esperar(*segundos);
        op.feedback.setEstado(texto("Obteniendo datos ...", "Reading data ..."));
        esperar(1);
        // Whatever payload comes back is used, whatever its status byte.
        const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMGETSTATUS")),
                                                     Timeouts::leerEstado);
        lecturaEstado = r.desenlace;
        if (r.respuesta) {
            op.feedback.addTRes(r.texto);
            const QStringList lista = extraerLista(r.texto);
            lectura = rellenarEstado(lista, pagina.CTIPO.datoSeleccionado(), estado);
            if (campos)
                *campos = lista;
        }
        op.feedback.setEstado(texto("Quitando alimentación de sensor ...", "Turning off the sensor ..."));
        // A powered sensor is always powered down, after an interrupted or lost reading too.
        apagado = apagarSensor(op);
        correcto = lectura != LecturaEstado::Fallida && apagado;
        esperar(1);
    } else if (puedeEstarAlimentado(encendido)) {
        // The power-up may have reached the device before its answer was lost.
        op.feedback.setEstado(texto("Quitando alimentación de sensor ...", "Turning off the sensor ..."));
        apagado = apagarSensor(op);
    }

    op.feedback.habilitarBotones(true, true);
    if (correcto && lectura == LecturaEstado::Correcta)
        return Desenlace::Correcto;
    if (correcto)
        return Desenlace(Desenlace::Rechazado).con(Desenlace::SensorSinLectura);
    return conAlimentacion(primerFallo({encendido, lecturaEstado, apagado}), encendido, apagado);
}

QList<RotuloEstado> rotulosEstado()
{
    return {
        {QStringLiteral("LCoberturaX"), texto("Cobertura GSM:", "GSM Coverage:"), QStringLiteral("LCobertura"),
         texto(" Nivel cobertura: 0 ... 31", " Signal level: 0 ... 31")},
        {QStringLiteral("LRegistroX"), texto("Registro Red:", "Network reg:"), QStringLiteral("LRegistro"),
         texto(" Estado registro en red GSM", " GSM registration status")},
        {QStringLiteral("LPilasX"), texto("Nivel Pilas:", " Battery level:"), QStringLiteral("LBateria"),
         texto(" Voltaje de pilas", " Battery voltage")},
        {QStringLiteral("LHoraLocalX"), texto("Hora Local:", "Local Time:"), QStringLiteral("LFechaHora"),
         texto(" Fecha / Hora Local del Sensor", " Sensor local Date / Time ")},
        {QStringLiteral("LHoraUTCX"), texto("Hora UTC:", "UTC Time:"), QStringLiteral("LFechaHoraUTC"),
         texto(" Fecha / Hora UTC del Sensor", " Sensor UTC Date / Time ")},
        {QStringLiteral("LNumTransmisionesX"), texto("Num. Transm:", "Num. of Tr.:"), QStringLiteral("LNumTransmisiones"),
         texto(" Número transmisiones GSM / IP", " Number of GSM / IP transm.")},
        {QStringLiteral("LSimX"), texto("Estado SIM", "SIM Status"), QStringLiteral("LSim"),
         texto(" Estado de tarjeta SIM", " SIM status")},
    };
}
