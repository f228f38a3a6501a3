#include "tools/PruebasDispositivo.h"
#include "protocol/Mensajes.h"
#include "protocol/Comando.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiempoAlimentacion.h"
#include "files/ListaFicheros.h"
#include "protocol/CodigoCaracteres.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "tools/Power.h"
#include "tools/ReporteEnvio.h"

namespace {
constexpr int chequeosEnvio = 6;

// Sends a test command; a status-0 answer goes to the trace. A success when accepted with "OK".
Desenlace ordenAceptada(Operacion &op, const QString &orden, int timeoutMs)
{
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(orden), timeoutMs);
    if (!r.desenlace)
        return primerFallo({r.desenlace});
    op.feedback.addTRes(r.texto);
    return r.texto.contains(QStringLiteral("OK")) ? Desenlace::Correcto : Desenlace::Rechazado;
}

void vaciarLista(Operacion &op, ListaFicheros &lista)
{
    lista.LFicheros.clear();
    op.feedback.actualizarBotonesFicheros();
    refreshNumberOfFiles(lista);
    if (lista.repintar)
        lista.repintar();
}

void mostrarReporte(Operacion &op, const QString &reporte)
{
    op.prompts.mensaje(texto("ERROR en la transferencia de ficheros.", "ERROR with file tranfer.")
                           + QStringLiteral("\r\n") + reporte,
                       true);
}

// Watches the single file go after an accepted send: up to six list readings, the first
// one second after the send, the others ten seconds apart. visto keeps a busy or login-needed
// list reading.
bool ficheroEnviado(Operacion &op, ListaFicheros &lista, Desenlace &visto)
{
    op.feedback.setEstado(texto("Un momento, por favor ...", "One moment please ..."));
    esperar(1);
    for (int n = 1; n <= chequeosEnvio; ++n) {
        const QString chequeo = QString::number(n) + QLatin1Char('/') + QString::number(chequeosEnvio);
        const Desenlace leida = leerFicherosDeDispositivo(op, lista, QStringLiteral("( check ") + chequeo + QLatin1Char(')'));
        mostrarPaso(op, Accion::ListaFicheros, leida, int(lista.LFicheros.size()));
        if (leida && lista.LFicheros.isEmpty())
            return true;
        visto = primerFallo({visto, leida});
        op.feedback.setEstado(texto("Comprobando ficheros enviados ... (", "Checking sent files ... (") + chequeo
                              + QLatin1Char(')'));
        esperar(10);
    }
    return false;
}

// The send command: its status byte is not looked at, only whether its text holds "OK". visto
// keeps how it failed when no answer came.
bool envioAceptado(Operacion &op, Desenlace &visto)
{
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMFORCESEND")),
                                                 Timeouts::testEnvio);
    if (!r.respuesta) {
        visto = primerFallo({visto, r.desenlace});
        return false;
    }
    // Whatever came back is traced, an empty busy answer too.
    op.feedback.addTRes(r.texto);
    return r.texto.contains(QStringLiteral("OK"));
}

// The end of a sending test that got as far as the send; visto keeps a failed step's answer.
Desenlace finalEnvio(Operacion &op, bool enviado, const QString &reporte, const Desenlace &visto)
{
    if (!enviado) {
        if (!reporte.isEmpty())
            mostrarReporte(op, reporte);
        return visto.con(Desenlace::FicherosPendientes);
    }
    if (reporte.contains(QStringLiteral("mqttftp")) && reporte.contains(QStringLiteral("false"))) {
        mostrarReporte(op, reporte);
        return visto.con(Desenlace::Parcial);
    }
    // The file went, but the device says it could not reach the server: not a success.
    if (reporteConErrorServidor(reporte)) {
        mostrarReporte(op, reporte);
        return visto;
    }
    return Desenlace::Correcto;
}
} // namespace

Desenlace BTestLocal_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista)
{
    if (checkCambios(pagina, op.prompts))
        return Desenlace::Cancelado;
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Ejecutando test local del sensor ...", "Running local sensor test..."));
    const std::optional<double> segundos = alimentacionDeOperacion(op, pagina);
    if (!segundos) {
        op.feedback.habilitarBotones(true, true);
        return Desenlace(Desenlace::Rechazado).con(Desenlace::SensorSinLectura);
    }
    vaciarLista(op, lista);
    const QString midiendo = texto("Alimentando sensor y esperando ", "Powering sensor and waiting ")
                             + pagina.CSENSORTIEMPO.texto + texto(" segundos para leer ...", " seconds for reading ...");
    const Desenlace orden = ordenAceptada(op, QStringLiteral("CUSTOMFORCEREAD"), Timeouts::testLocal);
    Desenlace desenlace = orden;
    // The device powers the sensor itself for its reading; after a lost link it is powered down
    // from here once that reading is over, since nobody can tell whether the device finished it.
    bool apagar = false;
    if (orden) {
        op.feedback.setEstado(midiendo);
        // The device powers the sensor, measures and writes the file meanwhile.
        esperar(*segundos + 4);
        // The list alone, without the list button's own enabling: every button stays off
        // until the test ends, and the file buttons follow the list then.
        const Desenlace leida = leerFicherosDeDispositivo(op, lista);
        mostrarPaso(op, Accion::ListaFicheros, leida, int(lista.LFicheros.size()));
        const Desenlace ultimo = ordenAceptada(op, QStringLiteral("CUSTOMGETLASTSTATUS"), Timeouts::testLocal);
        desenlace = ultimo ? Desenlace::Correcto : primerFallo({leida, ultimo}).con(Desenlace::FicheroSinLectura);
        apagar = leida.falloDeLinea() || ultimo.falloDeLinea();
    } else if (orden.falloDeLinea() && orden.sinConfirmar()) {
        op.feedback.setEstado(midiendo);
        esperar(*segundos + 4);
        apagar = true;
    }
    if (apagar) {
        op.feedback.setEstado(texto("Quitando alimentación de sensor ...", "Turning off the sensor ..."));
        desenlace = conAlimentacion(desenlace, orden, apagarSensor(op));
    }
    op.feedback.habilitarBotones(true, true);
    return desenlace;
}

Desenlace BTestEnvio_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista)
{
    if (checkCambios(pagina, op.prompts))
        return Desenlace::Cancelado;
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Efectuando test de envío ...", "Running sending test ..."));
    esperar(1);
    const Desenlace leida = leerFicherosDeDispositivo(op, lista);
    mostrarPaso(op, Accion::ListaFicheros, leida, int(lista.LFicheros.size()));
    if (!leida || lista.LFicheros.size() != 1) {
        op.feedback.habilitarBotones(true, true);
        if (!leida)
            return primerFallo({leida});
        return Desenlace(Desenlace::Rechazado)
            .con(lista.LFicheros.isEmpty() ? Desenlace::SinFicheroQueEnviar : Desenlace::VariosFicherosQueEnviar);
    }
    Desenlace visto = Desenlace::Rechazado;
    const bool enviado = envioAceptado(op, visto) && ficheroEnviado(op, lista, visto);
    const QString tipo = tipoReporteEnvio(pagina.CSENSORMODOENVIO.indice);
    const QString reporte = tipo.isEmpty() ? QString() : leerReporteEnvio(op, tipo);
    const Desenlace desenlace = finalEnvio(op, enviado, reporte, visto);
    op.feedback.habilitarBotones(true, true);
    return desenlace;
}
