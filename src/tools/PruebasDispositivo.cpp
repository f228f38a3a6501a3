#include "tools/PruebasDispositivo.h"
#include "protocol/Comando.h"
#include "config/OperacionesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiempoAlimentacion.h"
#include "files/ListaFicheros.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"
#include "tools/ReporteEnvio.h"

namespace {
constexpr int chequeosEnvio = 6;

const Redaccion redaccionTestLocal{Mensaje::CorrectoConPunto, Mensaje::ErrorConPunto, Mensaje::OcupadoMinuscula,
                                   Mensaje::LoginNecesario};

// Sends a test command; a status-0 answer goes to the trace. A success when accepted with "OK".
Desenlace ordenAceptada(Operacion &op, const QString &orden, int timeoutMs)
{
    const Intercambio r = intercambioOperacion(op, comandoDispositivo(orden), timeoutMs);
    if (r.resultado != Resultado::Aceptada)
        return falloCon({desenlaceDe(r.resultado)});
    op.feedback.addTRes(r.texto);
    return r.texto.contains(QStringLiteral("OK")) ? Desenlace::Correcto : Desenlace::Error;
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
        if (leida && lista.LFicheros.isEmpty())
            return true;
        visto = falloCon({visto, leida});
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
        op.feedback.setEstado(textoMensaje(Mensaje::FicherosPendientes));
        if (!reporte.isEmpty())
            mostrarReporte(op, reporte);
        return FinTestEnvio::Pendiente;
    }
    if (reporte.contains(QStringLiteral("mqttftp")) && reporte.contains(QStringLiteral("false"))) {
        op.feedback.setEstado(textoMensaje(Mensaje::CorrectoParcial));
        mostrarReporte(op, reporte);
        return FinTestEnvio::EnviadoParcial;
    }
    // The file went, but the device says it could not reach the server: not a success.
    if (reporteConErrorServidor(reporte)) {
        op.feedback.setEstado(textoMensaje(Mensaje::ErrorConPunto));
        mostrarReporte(op, reporte);
        return FinTestEnvio::EnviadoConError;
    }
    op.feedback.setEstado(textoMensaje(Mensaje::CorrectoConPunto));
    return FinTestEnvio::Enviado;
}
} // namespace

Desenlace BTestLocal_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista)
{
    if (checkCambios(pagina, op.prompts))
        return Desenlace::Cancelado;
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Ejecutando test local del sensor ...", "Running local sensor test..."));
    const std::optional<double> segundos = alimentacionDeOperacion(op, pagina, Mensaje::ErrorSensor);
    if (!segundos) {
        op.feedback.habilitarBotones(true, true);
        return Desenlace::Error;
    }
    vaciarLista(op, lista);
    Desenlace desenlace = ordenAceptada(op, QStringLiteral("CUSTOMFORCEREAD"), Timeouts::testLocal);
    if (!desenlace) {
        op.feedback.setEstado(mensajeDesenlace(desenlace, redaccionTestLocal));
    } else {
        op.feedback.setEstado(texto("Alimentando sensor y esperando ", "Powering sensor and waiting ")
                              + pagina.CSENSORTIEMPO.texto + texto(" segundos para leer ...", " seconds for reading ..."));
        // The device powers the sensor, measures and writes the file meanwhile.
        esperar(*segundos + 4);
        // The list alone, without the list button's own enabling: every button stays off
        // until the test ends, and the file buttons follow the list then.
        const Desenlace leida = leerFicherosDeDispositivo(op, lista);
        const bool correcto = bool(ordenAceptada(op, QStringLiteral("CUSTOMGETLASTSTATUS"), Timeouts::testLocal));
        desenlace = correcto ? Desenlace::Correcto : falloCon({leida});
        op.feedback.setEstado(textoMensaje(correcto ? Mensaje::CorrectoConPunto : Mensaje::ErrorFicheroSinLectura));
    }
    op.feedback.habilitarBotones(true, true);
    return desenlace;
}

ResultadoTestEnvio BTestEnvio_Click(Operacion &op, const PaginaConfiguracion &pagina, ListaFicheros &lista)
{
    if (checkCambios(pagina, op.prompts))
        return {FinTestEnvio::SinEmpezar, Desenlace::Cancelado};
    op.feedback.habilitarBotones(false, false);
    op.feedback.setEstado(texto("Efectuando test de envío ...", "Running sending test ..."));
    esperar(1);
    const Desenlace leida = leerFicherosDeDispositivo(op, lista);
    if (leida && lista.LFicheros.isEmpty())
        op.feedback.setEstado(texto("ERROR. Para poder efectuar un test de envío debe haber 1 fichero almacenado localmente.",
                                    "ERROR. In order to start a sending test must be stored 1 file in the device."));
    else if (leida && lista.LFicheros.size() > 1)
        op.feedback.setEstado(texto("ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado localmente.",
                                    "ERROR. In order to start a sending test must be stored only 1 file in the device."));
    if (!leida || lista.LFicheros.size() != 1) {
        op.feedback.habilitarBotones(true, true);
        return {FinTestEnvio::SinEmpezar, falloCon({leida})};
    }
    Desenlace visto = Desenlace::Error;
    const bool enviado = envioAceptado(op) && ficheroEnviado(op, lista, visto);
    const QString tipo = tipoReporteEnvio(pagina.CSENSORMODOENVIO.indice);
    const QString reporte = tipo.isEmpty() ? QString() : leerReporteEnvio(op, tipo);
    const FinTestEnvio fin = finalEnvio(op, enviado, reporte);
    op.feedback.habilitarBotones(true, true);
    return {fin, fin == FinTestEnvio::Enviado ? Desenlace::Correcto : visto};
}
