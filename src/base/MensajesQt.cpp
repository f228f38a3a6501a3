#include "base/MensajesQt.h"

#include <QtGlobal>

namespace {
QtMessageHandler anterior = nullptr;

void filtrar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg && texto.startsWith(QLatin1String("Cannot find a compatible running Bluez")))
        return;
    if (anterior)
        anterior(tipo, contexto, texto);
}
} // namespace

void filtrarMensajesQt()
{
    anterior = qInstallMessageHandler(filtrar);
}
