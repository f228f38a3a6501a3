/*
 * Asks the user to confirm setting the device clock, then sends SETRTC with the UTC reading of the
 * computer's current local time. The two clock labels on the status page are emptied first and
 * filled again only after the device answers with "OK". The buttons are disabled between the
 * question and the end of the exchange. The outcome is Cancelado, Correcto, or a failure chosen by
 * primerFallo.
 */
#include "tools/Reloj.h"
#include "protocol/Comando.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"
#include "tools/Estado.h"

Desenlace ajustarHoraDispositivo(Operacion &op, PaginaEstado &estado, const std::function<QDateTime()> &horaLocal,
                                 const std::function<void()> &mostrarEstado)
{
    const QString pregunta = idiomaIngles
        ? QStringLiteral("Do you want to configure the Sensor with LOCAL time: %1  ?")
        : QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL: %1 ?");
    if (!op.prompts.pregunta(pregunta.arg(formatearFechaGeneral(horaLocal()))))
        return Desenlace::Cancelado;
    estado.LFechaHora.clear();
    estado.LFechaHoraUTC.clear();
    if (mostrarEstado)
        mostrarEstado();
    op.feedback.habilitarBotones(false, false);

    // The time set is the time now, not the one in the question.
    const QDateTime local = horaLocal();
    // Gives two candidates in the hour repeated when clocks go back, sorted earliest first, so
    // first() sends the earlier one. Gives none in the skipped hour.
    const QList<QDateTime> candidatos = candidatosUTC(local);
    // Starts as Rechazado, so a skipped local time with no candidate ends as a failure, not as
    // success.
    Desenlace fallo = Desenlace::Rechazado;
    bool correcto = false;
    // A local time skipped by daylight saving has no UTC time: nothing is sent.
    if (!candidatos.isEmpty()) {
        op.feedback.setEstado(texto("Estableciendo hora (%1)...", "Setting time (%1)...").arg(formatearFechaGeneral(local)));
        const Intercambio r = intercambioOperacion(
            op, comandoDispositivo(QStringLiteral("SETRTC,")) + formatearFechaRTC(candidatos.first()), Timeouts::setHora);
        fallo = r.desenlace;
        if (r.desenlace) {
            op.feedback.addTRes(r.texto);
            // A reply that arrives but lacks "OK" leaves correcto false and keeps the exchange's
            // own outcome in fallo.
            correcto = r.texto.contains(QStringLiteral("OK"));
        }
    }
    if (correcto) {
        estado.LFechaHora = formatearFechaGeneral(local);
        estado.LFechaHoraUTC = formatearFechaGeneral(candidatos.first());
    }
    const Desenlace desenlace = correcto ? Desenlace::Correcto : primerFallo({fallo});
    // Reached on every path after the user says Yes, including the skipped-hour case where nothing
    // was sent.
    op.feedback.habilitarBotones(true, true);
    return desenlace;
}
