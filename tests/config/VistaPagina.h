#pragma once
#include "config/PaginaConfiguracion.h"

#include <QMap>
#include <QString>

// Every field of a configuration page as name -> text, so that tests can compare whole
// pages and name only the fields they expect to change. A combo gives its text under its
// name and its selected entry under name + "#"; flags give "1" or "0".
inline QMap<QString, QString> vistaPagina(const PaginaConfiguracion &p)
{
    QMap<QString, QString> v;
    auto texto = [&](const char *n, const QString &s) { v.insert(QLatin1String(n), s); };
    auto flag = [&](const char *n, bool b) { v.insert(QLatin1String(n), b ? QStringLiteral("1") : QStringLiteral("0")); };
    auto combo = [&](const char *n, const Combo &c) {
        v.insert(QLatin1String(n), c.texto);
        v.insert(QLatin1String(n) + QLatin1Char('#'), QString::number(c.indice));
        v.insert(QLatin1String(n) + QLatin1String("[]"), c.elementos.join(QLatin1Char('|')));
    };
    texto("TSIMAPN", p.TSIMAPN);
    texto("TSIMUSER", p.TSIMUSER);
    texto("TSIMPASSWORD", p.TSIMPASSWORD);
    texto("TSIMPIN", p.TSIMPIN);
    combo("CTECNOLOGIA", p.CTECNOLOGIA);
    flag("OFTPMODO0", p.OFTPMODO[0]);
    flag("OFTPMODO1", p.OFTPMODO[1]);
    flag("OFTPTIPO0", p.OFTPTIPO[0]);
    flag("OFTPTIPO1", p.OFTPTIPO[1]);
    texto("TFTPSERVER", p.TFTPSERVER);
    texto("TFTPUSER", p.TFTPUSER);
    texto("TFTPPASSWORD", p.TFTPPASSWORD);
    texto("TFTPPATH", p.TFTPPATH);
    texto("FFTPCaption", p.FFTPCaption);
    flag("rutaModoTipoFtpVisibles", p.rutaModoTipoFtpVisibles);
    flag("CMQTTENABLED", p.CMQTTENABLED);
    texto("TMQTT_ID", p.TMQTT_ID);
    texto("TMQTTSERVER", p.TMQTTSERVER);
    texto("TMQTTUSER", p.TMQTTUSER);
    texto("TMQTTPASSWORD", p.TMQTTPASSWORD);
    texto("TMQTTLOGGER", p.TMQTTLOGGER);
    texto("TMQTTDNS", p.TMQTTDNS);
    texto("TMQTTAT", p.TMQTTAT);
    texto("TMQTTATR", p.TMQTTATR);
    texto("TNTP1", p.TNTP1);
    texto("TNTP2", p.TNTP2);
    combo("CSENSORMODOENVIO", p.CSENSORMODOENVIO);
    combo("CSENSORSEGUNDOSON", p.CSENSORSEGUNDOSON);
    texto("TSENSORHORALECTURA", p.TSENSORHORALECTURA);
    texto("TSENSORHORAENVIO", p.TSENSORHORAENVIO);
    texto("LBaseTiempos", p.LBaseTiempos);
    texto("LBaseTiemposTag", p.LBaseTiemposTag);
    texto("LHelpHoraLectura", p.LHelpHoraLectura);
    texto("LHelpHoraEnvio", p.LHelpHoraEnvio);
    combo("CSENSORUMBRAL", p.CSENSORUMBRAL);
    texto("TSENSORMIN", p.TSENSORMIN);
    texto("TSENSORMAX", p.TSENSORMAX);
    texto("TSENSORHIST", p.TSENSORHIST);
    flag("umbralesVisibles", p.umbralesVisibles);
    combo("CTIPO", p.CTIPO);
    texto("TSENSORID", p.TSENSORID);
    combo("CSENSORVOLTAJE", p.CSENSORVOLTAJE);
    combo("CSENSORTIEMPO", p.CSENSORTIEMPO);
    texto("LSENSORRANGO", p.LSENSORRANGO);
    texto("LSENSOROFFSET", p.LSENSOROFFSET);
    texto("LSENSORSPAN", p.LSENSORSPAN);
    texto("LInitRealDistance", p.LInitRealDistance);
    texto("LinitMeasuredDistance", p.LinitMeasuredDistance);
    texto("LZNT_ADCFACTOR", p.LZNT_ADCFACTOR);
    texto("LVegaCurve", p.LVegaCurve);
    texto("LVegaOffset", p.LVegaOffset);
    texto("LHelp_14", p.LHelp_14);
    texto("LHelp_15", p.LHelp_15);
    texto("LHelp_33", p.LHelp_33);
    texto("LHelp_46", p.LHelp_46);
    texto("LDistanciaInicialX", p.LDistanciaInicialX);
    texto("LColumnaInicialX", p.LColumnaInicialX);
    flag("filasCalibracionVisibles", p.filasCalibracionVisibles);
    flag("BCalibrarVisible", p.BCalibrarVisible);
    texto("LNivelSensor", p.LNivelSensor);
    texto("LDistanciaX", p.LDistanciaX);
    texto("LHelp_24", p.LHelp_24);
    v.insert(QStringLiteral("opcionCalibracion"), QString::number(p.opcionCalibracion));
    flag("cargandoConfiguracion", p.cargandoConfiguracion);
    flag("cambiosPendientes", p.cambiosPendientes);
    return v;
}

// The view of `antes` with the "name=value" overrides applied.
inline QMap<QString, QString> conCambios(QMap<QString, QString> antes, const QStringList &cambios)
{
    for (const QString &c : cambios) {
        const qsizetype igual = c.indexOf(QLatin1Char('='));
        antes.insert(c.left(igual), c.mid(igual + 1));
    }
    return antes;
}

// The entries that differ between two views, one per line, "name: got | expected".
inline QString diferencias(const QMap<QString, QString> &obtenido, const QMap<QString, QString> &esperado)
{
    QStringList lineas;
    QStringList nombres = obtenido.keys() + esperado.keys();
    nombres.removeDuplicates();
    nombres.sort();
    for (const QString &n : nombres) {
        if (obtenido.value(n, QStringLiteral("<none>")) != esperado.value(n, QStringLiteral("<none>")))
            lineas << n + QStringLiteral(": ") + obtenido.value(n, QStringLiteral("<none>")) + QStringLiteral(" | ")
                          + esperado.value(n, QStringLiteral("<none>"));
    }
    return lineas.join(QLatin1Char('\n'));
}
