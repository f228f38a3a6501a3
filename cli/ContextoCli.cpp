// What every verb uses over its context: usage errors, refusals, the link it needs, the
// operation it runs and how secrets are shown.
#include "Verbos.h"
#include "config/Secretos.h"

namespace {
QString usoFallido;
} // namespace

int errorDeUso(const QString &texto)
{
    escribirError(QStringLiteral("znt-cli: ") + texto);
    usoFallido = texto;
    return SalidaUso;
}

QString ultimoErrorDeUso()
{
    return usoFallido;
}

void rechazar(ContextoCli &c, const QString &motivo, bool conPrefijo)
{
    escribirError(conPrefijo ? QStringLiteral("znt-cli: ") + motivo : motivo);
    c.motivo = c.motivo.isEmpty() ? motivo : c.motivo + QStringLiteral("; ") + motivo;
}

bool necesitaEnlace(ContextoCli &c)
{
    if (c.tienePuerto || c.tieneBluetooth)
        return true;
    errorDeUso(QStringLiteral("this verb needs --port PATH or --bluetooth ADDR"));
    return false;
}

QString paraMostrar(ContextoCli &c, const QString &texto)
{
    return c.p.isSet(QStringLiteral("show-secrets")) ? texto : ocultarSecretos(texto);
}

Operacion operacion(ContextoCli &c)
{
    return Operacion{c, c.feedback, c.prompts};
}
