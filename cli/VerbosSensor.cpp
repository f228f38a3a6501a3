// The sensor initialisation from the command line.
#include "FinVerbo.h"
#include "config/CamposPagina.h"
#include "Json.h"
#include "NombresCampos.h"
#include "Verbos.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "base/ValoresPrograma.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/InicializacionSensor.h"
#include "protocol/General.h"
#include "sensor/ValoresSensor.h"

#include <QJsonObject>

namespace {
// The values given on the command line, checked as the type's dialog checks what is typed.
class PeticionCli : public PeticionSensor
{
public:
    explicit PeticionCli(const DatosSensor &d) : datos(d) {}
    void pedirValores(PaginaConfiguracion &p, int tipo) override
    {
        const FalloSensor fallo = tipo == tipoRadar ? comprobarSensorRadar(datos) : comprobarSensorPresion(datos, tipo);
        if (fallo != FalloSensor::Ninguno) {
            escribirError(textoFalloSensor(fallo));
            return;
        }
        setParametrosSensor(p, datos.rango, datos.offset, datos.span, datos.distancia, datos.columna, 1);
    }

private:
    DatosSensor datos;
};

// The sensor values as the window's sensor frame shows them: caption, value; and under the
// configuration keys they are written with.
struct ValorSensor
{
    QString rotulo;
    const char *clave;
    const QString *valor;
};
QList<ValorSensor> valoresSensor(const PaginaConfiguracion &p)
{
    const auto clave = [](const char *control) { return campoDeControl(QLatin1String(control))->clave; };
    return {
        {texto("Rango:", "Range:"), clave("LSENSORRANGO"), &p.LSENSORRANGO},
        {QStringLiteral("Offset:"), clave("LSENSOROFFSET"), &p.LSENSOROFFSET},
        {QStringLiteral("Span:"), clave("LSENSORSPAN"), &p.LSENSORSPAN},
        {p.LDistanciaInicialX, clave("LInitRealDistance"), &p.LInitRealDistance},
        {p.LColumnaInicialX, clave("LinitMeasuredDistance"), &p.LinitMeasuredDistance},
        {QStringLiteral("ADC Factor:"), campoDeForma(Forma::FactorAdc).clave, &p.LZNT_ADCFACTOR},
    };
}

void escribirEtiquetas(const PaginaConfiguracion &p)
{
    for (const ValorSensor &v : valoresSensor(p)) {
        const QString rotulo = v.rotulo.trimmed().isEmpty() ? QLatin1String(v.clave) : v.rotulo.trimmed();
        escribirSalida(rotulo + (rotulo.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(": ")) + *v.valor);
    }
}

QJsonObject calibracionJson(const PaginaConfiguracion &p)
{
    QJsonObject r;
    for (const ValorSensor &v : valoresSensor(p))
        r.insert(QLatin1String(v.clave), v.valor->isEmpty() ? QJsonValue(QJsonValue::Null) : valorJson(aPunto(*v.valor)));
    return r;
}

// Refuses the run before anything is sent.
int rechazarValores(ContextoCli &c, const QString &motivo)
{
    rechazar(c, motivo);
    return terminarRechazo(c, motivo);
}

// A refusal of the values ends with status 1; a failure with its outcome's status.
int verboInitSensor(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("init-sensor takes no arguments besides its options"));
    // An option not given is a box left empty: the dialog's own check answers for it.
    const auto valor = [&c](const char *nombre) { return c.p.value(QLatin1String(nombre)); };
    const auto dada = [&c](const char *nombre) { return c.p.isSet(QLatin1String(nombre)); };

    Operacion op = operacion(c);
    // The sensor type and power-up time are the device's own.
    PaginaConfiguracion pagina;
    valoresIniciales(pagina, opcionMQTT, opcion4G);
    if (const Desenlace leida = leerConfiguracionDispositivo(op, pagina); !leida)
        return terminar(c, Accion::LeerConfiguracion, leida);
    const int tipo = pagina.CTIPO.datoSeleccionado();
    if (tipo != tipoPresion && tipo != tipoRadar)
        return rechazarValores(c, texto("el sensor del equipo es un 4-20 mA genérico (SENSOR_type:%1), que no tiene "
                              "inicialización; no se ha enviado nada",
                              "the device's sensor is a generic 4-20 mA one (SENSOR_type:%1), which has no "
                              "initialisation; nothing was sent")
                            .arg(valorTipoSensor(tipo)));
    if (tipo == tipoPresion && dada("level"))
        return rechazarValores(c, texto("--level es para un radar; la columna de un sensor de presión se mide",
                              "--level is for a radar; a pressure sensor's column is measured"));

    PeticionCli peticion({valor("range"), valor("offset"), valor("span"), valor("distance"),
                          tipo == tipoRadar ? valor("level") : QString()});
    const Desenlace fin = BCalibrar_Click(op, pagina, peticion);
    if (fin == Desenlace::Cancelado)
        return terminar(c, Accion::InicializarSensor, fin);
    const QJsonObject datos{{QStringLiteral("sensor_type"), valorTipoSensor(tipo)},
                            {QStringLiteral("calibration"), calibracionJson(pagina)}};
    // An interrupted run measured nothing: its values are only those given.
    if (!c.json && !interrupcionPedida())
        escribirEtiquetas(pagina);
    if (!fin)
        return terminar(c, Accion::InicializarSensor, fin, datos);
    // As the window does on success: the whole page goes to the device.
    const ResultadoEstablecer r = establecerConfiguracion(op, pagina);
    if (!r.comprobacion.correcto)
        escribirError(nombreLegible(r.comprobacion.foco));
    return terminar(c, Accion::EstablecerConfiguracion, r.desenlace, datos);
}
} // namespace

TablaVerbos verbosSensor()
{
    return {{QStringLiteral("init-sensor"), verboInitSensor}};
}
