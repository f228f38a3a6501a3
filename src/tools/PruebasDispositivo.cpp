#include "tools/PruebasDispositivo.h"
#include "protocol/Comando.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "files/ListaFicheros.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "tools/ReporteEnvio.h"

namespace {
constexpr int chequeosEnvio = 6;

QString mensajeCorrectoConPunto()
{
    return texto("Operación ejecutada CORRECTAMENTE.", "Operation SUCCESSFULLY executed.");
}

bool conOK(const Intercambio &r)
{
    return r.texto.contains(QStringLiteral("OK"));
}

// Sends a test command; a status-0 answer goes to the trace. True when accepted with "OK".
bool ordenAceptada(Operacion &op, const QString &orden, int timeoutMs, Resultado *resultado = nullptr)
{
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(orden), timeoutMs);
    if (resultado)
        *resultado = r.resultado;
    if (r.resultado != Resultado::Aceptada)
        return false;
    op.feedback.addTRes(r.texto);
    return conOK(r);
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
// one second after the send, the others ten seconds apart.
bool ficheroEnviado(Operacion &op, ListaFicheros &lista)
{
    op.feedback.setEstado(texto("Un momento, por favor ...", "One moment please ..."));
    esperar(1);
    for (int n = 1; n <= chequeosEnvio; ++n) {
        const QString chequeo = QString::number(n) + QLatin1Char('/') + QString::number(chequeosEnvio);
        if (leerFicherosDeDispositivo(op, lista, QStringLiteral("( check ") + chequeo + QLatin1Char(')'))
            && lista.LFicheros.isEmpty())
            return true;
        op.feedback.setEstado(texto("Comprobando ficheros enviados ... (", "Checking sent files ... (") + chequeo
                              + QLatin1Char(')'));
        esperar(10);
    }
    return false;
}

// The send command: its status byte is not looked at, only whether its text holds "OK".
bool envioAceptado(Operacion &op)
{
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(QStringLiteral("CUSTOMFORCESEND")),
                                                 Timeouts::testEnvio);
    if (r.resultado == Resultado::SinRespuesta)
        return false;
    // Whatever came back is traced, an empty busy answer too.
    const QString respuesta = deBytesDispositivo(r.respuesta.datos);
    op.feedback.addTRes(respuesta);
    return respuesta.contains(QStringLiteral("OK"));
}

FinTestEnvio finalEnvio(Operacion &op, bool enviado, const QString &reporte)
{
    if (!enviado) {
        op.feedback.setEstado(texto("Operación ejecutada con ERROR. El dispositivo continúa con ficheros pendientes de envío.",
                                    "Operation executed with ERROR. The device continues with pending files."));
        if (!reporte.isEmpty())
            mostrarReporte(op, reporte);
        return FinTestEnvio::Pendiente;
    }
    if (reporte.contains(QStringLiteral("mqttftp")) && reporte.contains(QStringLiteral("false"))) {
        op.feedback.setEstado(texto("Operación ejecutada CORRECTAMENTE de forma PARCIAL",
                                    "Operation SUCCESSFULLY executed (PARTIALLY)"));
        mostrarReporte(op, reporte);
        return FinTestEnvio::EnviadoParcial;
    }
    // The file went, but the device says it could not reach the server: not a success.
    if (reporteConErrorServidor(reporte)) {
        op.feedback.setEstado(mensajeErrorConPunto());
        mostrarReporte(op, reporte);
        return FinTestEnvio::EnviadoConError;
    }
    op.feedback.setEstado(mensajeCorrectoConPunto());
    return FinTestEnvio::Enviado;
}
} // namespace

bool BTestLocal_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista)
{
    if (checkCambios(pagina, op.prompts))
        return false;
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Ejecutando test local del sensor ...", "Running local sensor test..."));
    vaciarLista(op, lista);

    bool correcto = false;
    Resultado resultado = Resultado::SinRespuesta;
    if (!ordenAceptada(op, QStringLiteral("CUSTOMFORCEREAD"), Timeouts::testLocal, &resultado)) {
        if (resultado == Resultado::Ocupado)
            op.feedback.setEstado(mensajeOcupadoMinuscula());
        else if (resultado == Resultado::LoginNecesario)
            op.feedback.setEstado(mensajeLoginNecesario());
        else
            op.feedback.setEstado(mensajeErrorConPunto());
    } else {
        const QString segundos = pagina.CSENSORTIEMPO.texto;
        op.feedback.setEstado(texto("Alimentando sensor y esperando ", "Powering sensor and waiting ") + segundos
                              + texto(" segundos para leer ...", " seconds for reading ..."));
        // The device powers the sensor, measures and writes the file meanwhile.
        esperar(valorNumerico(segundos) + 4);
        // The list alone, without the list button's own enabling: every button stays off
        // until the test ends, and the file buttons follow the list then.
        leerFicherosDeDispositivo(op, lista);
        correcto = ordenAceptada(op, QStringLiteral("CUSTOMGETLASTSTATUS"), Timeouts::testLocal);
        op.feedback.setEstado(correcto ? mensajeCorrectoConPunto()
                                       : texto("Operación ejecutada con ERROR. Fichero creado pero ERROR en la lectura del SENSOR",
                                               "Operation executed with ERROR. File created but ERROR while reading the SENSOR."));
    }
    op.feedback.habilitarBotones(true, true);
    return correcto;
}

FinTestEnvio BTestEnvio_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista)
{
    if (checkCambios(pagina, op.prompts))
        return FinTestEnvio::SinEmpezar;
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Efectuando test de envío ...", "Running sending test ..."));
    esperar(1);

    const bool leida = leerFicherosDeDispositivo(op, lista);
    if (leida && lista.LFicheros.isEmpty())
        op.feedback.setEstado(texto("ERROR. Para poder efectuar un test de envío debe haber 1 fichero almacenado localmente.",
                                    "ERROR. In order to start a sending test must be stored 1 file in the device."));
    else if (leida && lista.LFicheros.size() > 1)
        op.feedback.setEstado(texto("ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado localmente.",
                                    "ERROR. In order to start a sending test must be stored only 1 file in the device."));
    if (!leida || lista.LFicheros.size() != 1) {
        op.feedback.habilitarBotones(true, true);
        return FinTestEnvio::SinEmpezar;
    }

    const bool enviado = envioAceptado(op) && ficheroEnviado(op, lista);
    const QString tipo = tipoReporteEnvio(pagina.CSENSORMODOENVIO.indice);
    const QString reporte = tipo.isEmpty() ? QString() : leerReporteEnvio(op, tipo);
    const FinTestEnvio fin = finalEnvio(op, enviado, reporte);
    op.feedback.habilitarBotones(true, true);
    return fin;
}
