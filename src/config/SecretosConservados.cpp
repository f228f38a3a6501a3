#include "config/SecretosConservados.h"

#include "config/PaginaConfiguracion.h"

#include <QList>

namespace {

struct Secreto
{
    const char *clave;
    QString PaginaConfiguracion::*campo;
};

const QList<Secreto> &secretos()
{
    static const QList<Secreto> lista = {
        {"GPRS_password", &PaginaConfiguracion::TSIMPASSWORD},
        {"LOGGER_serverPassword", &PaginaConfiguracion::TFTPPASSWORD},
        {"MQTT_password", &PaginaConfiguracion::TMQTTPASSWORD},
        {"ZNT_PIN", &PaginaConfiguracion::TSIMPIN},
    };
    return lista;
}

} // namespace

QStringList clavesSecretas()
{
    QStringList claves;
    for (const Secreto &s : secretos())
        claves.append(QLatin1String(s.clave));
    return claves;
}

QStringList secretosConservados(const PaginaConfiguracion &pagina)
{
    QStringList claves;
    for (const Secreto &s : secretos())
        if (pagina.*s.campo == mascaraSecreto)
            claves.append(QLatin1String(s.clave));
    return claves;
}

void conservarSecretos(PaginaConfiguracion &pagina, const PaginaConfiguracion &dispositivo)
{
    for (const Secreto &s : secretos())
        if (pagina.*s.campo == mascaraSecreto)
            pagina.*s.campo = dispositivo.*s.campo;
}
