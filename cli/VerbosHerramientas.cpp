// Verbs over the device tools: sensor power, clock, status, tests.
#include "Verbos.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "base/ValoresPrograma.h"
#include "files/ListaFicheros.h"
#include "tools/Estado.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/Reloj.h"

namespace {
void escribirEtiqueta(const char *nombre, const QString &valor)
{
    escribirSalida(QLatin1String(nombre) + QStringLiteral(": ") + valor);
}

int verboPower(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    const QString que = c.args.value(0);
    if (c.args.size() != 1 || (que != QLatin1String("on") && que != QLatin1String("off")))
        return errorDeUso(QStringLiteral("power takes on or off"));
    Operacion op = operacion(c);
    return salidaDe(alimentacionSensor(op, que == QLatin1String("on") ? 0 : 1));
}

int verboSetClock(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    PaginaEstado estado;
    const Desenlace desenlace = ajustarHoraDispositivo(op, estado);
    if (desenlace) {
        escribirEtiqueta("LFechaHora", estado.LFechaHora);
        escribirEtiqueta("LFechaHoraUTC", estado.LFechaHoraUTC);
    }
    return salidaDe(desenlace);
}

int verboStatus(ContextoCli &c)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    Operacion op = operacion(c);
    // The window reads the sensor type and power-up time from the configuration it holds.
    PaginaConfiguracion pagina;
    valoresIniciales(pagina, opcionMQTT, opcion4G);
    if (const Desenlace leida = leerConfiguracionDispositivo(op, pagina); !leida)
        return salidaDe(leida);
    PaginaEstado estado;
    const Desenlace desenlace = leerEstadoDispositivo(op, pagina, estado);
    if (estado != PaginaEstado()) {
        escribirEtiqueta("LCobertura", estado.LCobertura);
        escribirEtiqueta("LRegistro", estado.LRegistro);
        escribirEtiqueta("LSim", estado.LSim);
        escribirEtiqueta("LBateria", estado.LBateria);
        escribirEtiqueta("LNivelSensor", estado.LNivelSensor);
        escribirEtiqueta("LFechaHora", estado.LFechaHora);
        escribirEtiqueta("LFechaHoraUTC", estado.LFechaHoraUTC);
        escribirEtiqueta("LNumTransmisiones", estado.LNumTransmisiones);
    }
    return salidaDe(desenlace);
}

// The tests work on the configuration the device holds (power-up time, send mode) and
// print the device's file list as last read.
int verboPrueba(ContextoCli &c, bool envio)
{
    if (!necesitaEnlace(c))
        return SalidaUso;
    if (!c.args.isEmpty())
        return errorDeUso(QStringLiteral("this verb takes no arguments"));
    Operacion op = operacion(c);
    PaginaConfiguracion pagina;
    valoresIniciales(pagina, opcionMQTT, opcion4G);
    if (const Desenlace leida = leerConfiguracionDispositivo(op, pagina); !leida)
        return salidaDe(leida);
    ListaFicheros lista;
    // Only a full success counts: a partial send is a channel that failed.
    const Desenlace desenlace = envio ? BTestEnvio_Click(op, pagina, lista).desenlace
                                      : BTestLocal_Click(op, pagina, lista);
    for (const QString &nombre : std::as_const(lista.LFicheros))
        escribirSalida(nombre);
    return salidaDe(desenlace);
}

int verboTestLocal(ContextoCli &c)
{
    return verboPrueba(c, false);
}

int verboTestSend(ContextoCli &c)
{
    return verboPrueba(c, true);
}
} // namespace

TablaVerbos verbosHerramientas()
{
    return {
        {QStringLiteral("power"), verboPower},
        {QStringLiteral("set-clock"), verboSetClock},
        {QStringLiteral("status"), verboStatus},
        {QStringLiteral("test-local"), verboTestLocal},
        {QStringLiteral("test-send"), verboTestSend},
    };
}
