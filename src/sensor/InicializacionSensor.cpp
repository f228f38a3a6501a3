#include "sensor/InicializacionSensor.h"

#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiempoAlimentacion.h"
#include "config/TiposSensor.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Comando.h"
#include "base/Espera.h"
#include "protocol/General.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "sensor/CadenaCalibracion.h"
#include "sensor/CalculoCalibracion.h"
#include "tools/Power.h"

namespace {
// The fields of one status answer; nothing when no answer came back (fallo then says how).
std::optional<QStringList> leerCamposEstado(Operacion &op, Desenlace &fallo)
{
    // Whatever payload comes back is used, whatever its status byte.
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMGETSTATUS")),
                                               Timeouts::calibrar);
    if (!r.respuesta) {
        fallo = r.desenlace;
        return std::nullopt;
    }
    op.feedback.addTRes(r.texto);
    return extraerLista(r.texto);
}

void aplicar(const ResultadoCalibracion &r, PaginaConfiguracion &p)
{
    if (r.cambiaColumna)
        p.LinitMeasuredDistance = r.columna;
    if (r.cambiaDistancia)
        p.LInitRealDistance = r.distancia;
    if (r.cambiaFactor)
        p.LZNT_ADCFACTOR = r.factorAdc;
}

struct Medida
{
    bool correcto = false;
    bool errorSensor = false;
    Desenlace fallo = Desenlace::Rechazado;  // how a failed step ended
};

// Reads the current, derives the values and writes them; the sensor is powered meanwhile.
Medida medirYEscribir(Operacion &op, PaginaConfiguracion &p, PeticionSensor &peticion)
{
    const int tipo = p.CTIPO.datoSeleccionado();
    op.feedback.setEstado(tipo == tipoRadar ? texto("Calculando distancia ...", "Calculating distance ...")
                                            : texto("Calculando offset ...", "Calculating offset ..."));
    Desenlace fallo = Desenlace::Rechazado;
    const auto campos = leerCamposEstado(op, fallo);
    if (!campos || campos->size() != 11)
        return {false, false, fallo};
    const ResultadoCalibracion r = calcularCalibracion(
        {tipo, p.LSENSORRANGO, p.LSENSOROFFSET, p.LSENSORSPAN, p.LInitRealDistance, campos->at(2), campos->at(9)});
    aplicar(r, p);
    if (r.fallo == FalloCalibracion::Sensor) {
        peticion.etiquetasCambiadas(p);
        return {true, true};
    }
    if (r.fallo == FalloCalibracion::Factor) {
        op.prompts.mensaje(mensajeFactorCalibracion(r.factor));
        return {};
    }
    // A new calibration starts from a flat gain curve.
    p.LVegaCurve = QStringLiteral("1;1;1;1;1;1;1;1;1");
    p.LVegaOffset = QStringLiteral("0");
    peticion.etiquetasCambiadas(p);
    const Desenlace escrita = setConfig(op, generarParametrosConfigCalibracion(p, p.opcionCalibracion), false);
    mostrarPaso(op, Accion::EstablecerConfiguracion, escrita);
    return {bool(escrita), false, escrita};
}
} // namespace

Desenlace BCalibrar_Click(Operacion &op, PaginaConfiguracion &p, PeticionSensor &peticion)
{
    if (checkCambios(p, op.prompts))
        return Desenlace::Cancelado;
    op.feedback.setEstado(QString());
    p.opcionCalibracion = -1;
    const int tipo = p.CTIPO.datoSeleccionado();
    std::optional<double> segundos;
    if (tipo == tipoPresion || tipo == tipoRadar) {
        // The power-up time is checked before the values are asked: the radar's dialog may power
        // the sensor itself, and a refusal after it would leave the sensor powered.
        segundos = alimentacionDeOperacion(op, p);
        if (!segundos) {
            op.feedback.habilitarBotones(true, true);
            return Desenlace(Desenlace::Rechazado).con(Desenlace::SensorSinLectura);
        }
        peticion.pedirValores(p, tipo);
        peticion.etiquetasCambiadas(p);
    }
    if (p.opcionCalibracion == -1)
        return Desenlace::Cancelado;
    op.feedback.habilitarBotones(false, false);

    Medida medida;
    Desenlace encendido = Desenlace::Correcto;
    Desenlace apagado = Desenlace::Correcto;
    if (p.opcionCalibracion == 0 || p.opcionCalibracion == 2) {
        medida.fallo = setConfig(op, generarParametrosConfigCalibracion(p, p.opcionCalibracion), false);
        mostrarPaso(op, Accion::EstablecerConfiguracion, medida.fallo);
        medida.correcto = bool(medida.fallo);
    } else {
        op.feedback.habilitarBotones(false, false);
        op.feedback.setEstado(texto("Realizando Inicialización del Sensor ...", "Sensor initialization ..."));
        esperar(1);
        op.feedback.setEstado(texto("Aplicando alimentación al sensor durante %1 segundos ...",
                                    "Powering sensor for %1 seconds...").arg(p.CSENSORTIEMPO.texto));
        encendido = setPower(op, true);
        esperar(segundos.value_or(0));
        if (encendido && !interrupcionPedida())
            medida = medirYEscribir(op, p, peticion);
        else if (encendido)
            medida.fallo = Desenlace::Interrumpido;  // stopped during the power-up wait
        // Once the power-up was tried, the power-down follows, after an interruption or a
        // lost link too.
        const LimpiezaInterrupcion limpieza;
        esperar(1);
        op.feedback.setEstado(texto("Quitando alimentación de sensor ...", "Turning off the sensor ..."));
        apagado = apagarSensor(op);
        if (medida.correcto)
            medida.correcto = bool(apagado);
        esperar(1);
    }

    op.feedback.habilitarBotones(true, true);
    if (medida.correcto && !medida.errorSensor)
        return Desenlace::Correcto;
    if (medida.correcto)
        return primerFallo({encendido, apagado}).con(Desenlace::SensorSinLectura);
    return conAlimentacion(primerFallo({encendido, medida.fallo, apagado}), encendido, apagado);
}
