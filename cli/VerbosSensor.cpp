// The sensor initialisation from the command line.
#include "Verbos.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/ValoresSensor.h"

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

void escribirEtiquetas(const PaginaConfiguracion &p)
{
    const std::pair<const char *, const QString *> etiquetas[] = {
        {"LSENSORRANGO", &p.LSENSORRANGO}, {"LSENSOROFFSET", &p.LSENSOROFFSET}, {"LSENSORSPAN", &p.LSENSORSPAN},
        {"LInitRealDistance", &p.LInitRealDistance}, {"LinitMeasuredDistance", &p.LinitMeasuredDistance},
        {"LZNT_ADCFACTOR", &p.LZNT_ADCFACTOR},
    };
    for (const auto &[nombre, valor] : etiquetas)
        escribirSalida(QLatin1String(nombre) + QStringLiteral(": ") + *valor);
}

int rechazar(const QString &motivo)
{
    escribirError(QStringLiteral("znt-cli: ") + motivo);
    return SalidaError;
}

// Every refusal of the values and every failure ends with status 1.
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
    if (!leerConfiguracionDispositivo(op, pagina))
        return SalidaError;
    const int tipo = pagina.CTIPO.datoSeleccionado();
    if (tipo != tipoPresion && tipo != tipoRadar)
        return rechazar(texto("el sensor del equipo es un 4-20 mA genérico (SENSOR_type:%1), que no tiene "
                              "inicialización; no se ha enviado nada",
                              "the device's sensor is a generic 4-20 mA one (SENSOR_type:%1), which has no "
                              "initialisation; nothing was sent")
                            .arg(valorTipoSensor(tipo)));
    if (tipo == tipoPresion && dada("level"))
        return rechazar(texto("--level es para un radar; la columna de un sensor de presión se mide",
                              "--level is for a radar; a pressure sensor's column is measured"));

    PeticionCli peticion({valor("range"), valor("offset"), valor("span"), valor("distance"),
                          tipo == tipoRadar ? valor("level") : QString()});
    const FinInicializacion fin = BCalibrar_Click(op, pagina, peticion);
    if (fin == FinInicializacion::SinEnviar)
        return SalidaError;
    escribirEtiquetas(pagina);
    if (fin != FinInicializacion::Correcto)
        return SalidaError;
    // As the window does on success: the whole page goes to the device.
    const ResultadoEstablecer r = establecerConfiguracion(op, pagina);
    if (!r.comprobacion.correcto)
        escribirError(r.comprobacion.foco);
    return r.desenlace ? SalidaCorrecta : SalidaError;
}
} // namespace

TablaVerbos verbosSensor()
{
    return {{QStringLiteral("init-sensor"), verboInitSensor}};
}
