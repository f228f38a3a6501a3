/*
 * Flattens a PaginaConfiguracion into a map from names to text so tests can compare whole
 * configuration pages and print what differs. A table of member pointers, built by four macros,
 * names each field once and marks it as text, combo, flag or option pair. vistaPagina reads
 * through that table, and poner writes through it using the same names. conCambios applies
 * "name=value" edits to an existing view, giving the view a test expects after it sets the same
 * fields with poner. diferencias then lists the keys where the view read back and the expected
 * view disagree.
 */
#pragma once
#include "config/PaginaConfiguracion.h"

#include <QMap>
#include <QStringList>

// Every page field as name -> text: a combo also as name# and name[] (entries), an option pair name0 and name1.
namespace vista_pagina {
using P = PaginaConfiguracion;
// Each macro sets exactly one of the four pointers. Readers test texto, combo and marca in that
// order and treat an entry with none of them as an option pair.
struct Miembro
{
    const char *nombre;
    QString P::*texto = nullptr;
    Combo P::*combo = nullptr;
    bool P::*marca = nullptr;
    std::array<bool, 2> P::*opcion = nullptr;
};
// Each macro stringifies the member name into nombre and fills one pointer slot by position,
// leaving the rest null. For example, ZNT_C(CTIPO) gives {"CTIPO", nullptr, &P::CTIPO}.
#define ZNT_T(n) Miembro{#n, &P::n}
#define ZNT_C(n) Miembro{#n, nullptr, &P::n}
#define ZNT_M(n) Miembro{#n, nullptr, nullptr, &P::n}
#define ZNT_O(n) Miembro{#n, nullptr, nullptr, nullptr, &P::n}
inline const Miembro miembros[] = {
    ZNT_T(TSIMAPN), ZNT_T(TSIMUSER), ZNT_T(TSIMPASSWORD), ZNT_T(TSIMPIN), ZNT_C(CTECNOLOGIA), ZNT_O(OFTPMODO),
    ZNT_O(OFTPTIPO), ZNT_T(TFTPSERVER), ZNT_T(TFTPUSER), ZNT_T(TFTPPASSWORD), ZNT_T(TFTPPATH), ZNT_T(FFTPCaption),
    ZNT_M(rutaModoTipoFtpVisibles), ZNT_M(CMQTTENABLED), ZNT_T(TMQTT_ID), ZNT_T(TMQTTSERVER), ZNT_T(TMQTTUSER),
    ZNT_T(TMQTTPASSWORD), ZNT_T(TMQTTLOGGER), ZNT_T(TMQTTDNS), ZNT_T(TMQTTAT), ZNT_T(TMQTTATR), ZNT_T(TNTP1), ZNT_T(TNTP2),
    ZNT_C(CSENSORMODOENVIO), ZNT_C(CSENSORSEGUNDOSON), ZNT_T(TSENSORHORALECTURA), ZNT_T(TSENSORHORAENVIO),
    ZNT_T(LBaseTiempos), ZNT_T(LBaseTiemposTag), ZNT_T(LHelpHoraLectura), ZNT_T(LHelpHoraEnvio), ZNT_C(CSENSORUMBRAL),
    ZNT_T(TSENSORMIN), ZNT_T(TSENSORMAX), ZNT_T(TSENSORHIST), ZNT_M(umbralesVisibles), ZNT_C(CTIPO), ZNT_T(TSENSORID),
    ZNT_C(CSENSORVOLTAJE), ZNT_C(CSENSORTIEMPO), ZNT_T(LSENSORRANGO), ZNT_T(LSENSOROFFSET), ZNT_T(LSENSORSPAN),
    ZNT_T(LInitRealDistance), ZNT_T(LinitMeasuredDistance), ZNT_T(LZNT_ADCFACTOR), ZNT_T(LVegaCurve), ZNT_T(LVegaOffset),
    ZNT_T(LHelp_14), ZNT_T(LHelp_15), ZNT_T(LHelp_33), ZNT_T(LHelp_46), ZNT_T(LDistanciaInicialX), ZNT_T(LColumnaInicialX),
    ZNT_M(filasCalibracionVisibles), ZNT_M(BCalibrarVisible), ZNT_T(LNivelSensor), ZNT_T(LDistanciaX), ZNT_T(LHelp_24),
    ZNT_M(cargandoConfiguracion), ZNT_M(cambiosPendientes)};
#undef ZNT_T
#undef ZNT_C
#undef ZNT_M
#undef ZNT_O
} // namespace vista_pagina

inline QMap<QString, QString> vistaPagina(const PaginaConfiguracion &p)
{
    QMap<QString, QString> v;
    // Flags and option halves are shown as "1" or "0". poner reads them back the same way.
    const auto uno = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const auto &m : vista_pagina::miembros) {
        const QString n = QLatin1String(m.nombre);
        if (m.texto) {
            v.insert(n, p.*m.texto);
        } else if (m.combo) {
            v.insert(n, (p.*m.combo).texto);
            // A combo yields three entries. For CTIPO these are its text, its index under "CTIPO#"
            // and its entries joined by '|' under "CTIPO[]".
            v.insert(n + QLatin1Char('#'), QString::number((p.*m.combo).indice));
            v.insert(n + QLatin1String("[]"), (p.*m.combo).elementos.join(QLatin1Char('|')));
        } else if (m.marca) {
            v.insert(n, uno(p.*m.marca));
        } else {
            // An option pair such as OFTPMODO is shown as OFTPMODO0 and OFTPMODO1, one per half.
            v.insert(n + QLatin1Char('0'), uno((p.*m.opcion)[0]));
            v.insert(n + QLatin1Char('1'), uno((p.*m.opcion)[1]));
        }
    }
    // opcionCalibracion is not in the table, so it appears in the view but poner cannot set it.
    v.insert(QStringLiteral("opcionCalibracion"), QString::number(p.opcionCalibracion));
    return v;
}

// The view of `antes` with the "name=value" overrides applied.
inline QMap<QString, QString> conCambios(QMap<QString, QString> antes, const QStringList &cambios)
{
    // The name ends at the first '='. Everything after it is the value, so "a=b=c" sets a to
    // "b=c".
    for (const QString &c : cambios)
        antes.insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    return antes;
}

// Sets fields by "name=value" as the view names them ("C#=2" picks a combo's entry, "O=01" an option pair).
inline void poner(PaginaConfiguracion &p, const QStringList &cambios)
{
    for (const QString &c : cambios) {
        QString n = c.section(QLatin1Char('='), 0, 0);
        const QString valor = c.section(QLatin1Char('='), 1);
        // A trailing '#' selects the combo entry by index instead of setting its text. remove
        // strips every '#' so the table lookup sees the bare name.
        const bool entrada = n.endsWith(QLatin1Char('#'));
        n.remove(QLatin1Char('#'));
        const auto *m = std::find_if(std::begin(vista_pagina::miembros), std::end(vista_pagina::miembros),
                                     [&](const auto &x) { return n == QLatin1String(x.nombre); });
        if (m == std::end(vista_pagina::miembros))
            qFatal("no field %s", qPrintable(n));
        if (m->texto)
            p.*m->texto = valor;
        else if (m->combo && entrada)
            (p.*m->combo).seleccionar(valor.toInt());
        else if (m->combo)
            (p.*m->combo).ponerTexto(valor);
        else if (m->marca)
            p.*m->marca = valor == QLatin1String("1");
        else
            p.*m->opcion = {valor.at(0) == QLatin1Char('1'), valor.at(1) == QLatin1Char('1')};
    }
}

// The entries that differ between two views, one per line, "name: got | expected".
inline QString diferencias(const QMap<QString, QString> &obtenido, const QMap<QString, QString> &esperado)
{
    QStringList lineas;
    QStringList nombres = obtenido.keys() + esperado.keys();
    nombres.removeDuplicates();
    const QString nada = QStringLiteral("<none>");
    for (const QString &n : std::as_const(nombres))
        if (obtenido.value(n, nada) != esperado.value(n, nada))
            lineas << n + QStringLiteral(": ") + obtenido.value(n, nada) + QStringLiteral(" | ") + esperado.value(n, nada);
    return lineas.join(QLatin1Char('\n'));
}
