#include "link/LlamadaBluez.h"
#include "base/Espera.h"

#include <QDBusPendingCallWatcher>

QDBusMessage llamarBluez(const QDBusConnection &bus, const QDBusMessage &llamada, int ms)
{
    QDBusConnection conexion = bus;
    QDBusPendingCallWatcher vigia(conexion.asyncCall(llamada, ms));
    if (!vigia.isFinished()) {
        Espera espera;
        espera.terminarCon(&vigia, &QDBusPendingCallWatcher::finished);
        espera.esperar(ms + 100);
    }
    if (!vigia.isFinished())
        return llamada.createErrorReply(QDBusError::Timeout, QStringLiteral("no reply from BlueZ"));
    return vigia.reply();
}
