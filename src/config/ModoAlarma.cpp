/*
 * Maps the device's alarm-mode values to list entries and back, any unknown falling to "off", and
 * handles a selection in the list.
 */
#include "config/ModoAlarma.h"

#include "config/PaginaConfiguracion.h"

int entradaModoAlarma(const QString &valor)
{
    if (valor == QLatin1String("on"))
        return 1;
    if (valor == QLatin1String("smart"))
        return 2;
    return 0;
}

QString valorModoAlarma(int entrada)
{
    if (entrada == 1)
        return QStringLiteral("on");
    if (entrada == 2)
        return QStringLiteral("smart");
    return QStringLiteral("off");
}

void CSENSORUMBRAL_Click(PaginaConfiguracion &p)
{
    p.setCambios(true);
    // Only entry 0 hides the threshold row.
    p.umbralesVisibles = p.CSENSORUMBRAL.indice != 0;
}
