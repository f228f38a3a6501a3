/*
 * Models the schedule dialog as plain state, apart from its widgets. The page text is split into
 * slot tags, put on a freshly built grid of rows by replaying the dialog's own click handlers, and
 * read back as the ticked tags in row order. Each row's tag is its slot value (hour 0 to 23, or
 * minute 0, 5 … 55), and a sending tick only stays where the reading is ticked. compruebaHorario
 * reuses that round trip: a page schedule is refused when its text differs from what the dialog
 * would write back.
 */
#include "config/Horario.h"

#include "config/BaseTiempos.h"
#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"

namespace {

const QString hora = QStringLiteral("hour");
const QString minuto = QStringLiteral("minute");

// The row count changes with the time base, so an index valid in one base may not exist in the
// other.
bool filaValida(const EstadoFHoras &e, int indice)
{
    return indice >= 0 && indice < e.casillas.size();
}

} // namespace

QStringList partirHorario(const QString &texto)
{
    // Splitting an empty text would give one empty slot, which matches no row.
    if (texto.isEmpty())
        return {};
    return texto.split(QLatin1Char(';'));
}

QString unirHorario(const QStringList &lista)
{
    return lista.join(QLatin1Char(';'));
}

qint16 casillasBase(bool minutos)
{
    // Hour base: 24 rows, one per hour; minute base: 12 rows, one every 5 minutes.
    return minutos ? 12 : 24;
}

QString etiquetaCasilla(bool minutos, int fila)
{
    // Row 3 is captioned "XX:15" in the minute base and "03:00" in the hour base.
    if (minutos)
        return QStringLiteral("XX:%1").arg(5 * fila, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:00").arg(fila, 2, 10, QLatin1Char('0'));
}

QString tagCasilla(bool minutos, int fila)
{
    // Tags are unpadded: row 3 is "15" in minutes and "3" in hours, so a slot written "03" matches
    // no row.
    return QString::number(minutos ? 5 * fila : fila);
}

void Form_Load(EstadoFHoras &e)
{
    // Resets everything, the base included (0, hours), before the 24 rows are drawn.
    e = EstadoFHoras{};
    e.numeroCasillas = casillasBase(false);
    dibujarHorario(e);
}

void dibujarHorario(EstadoFHoras &e)
{
    // numeroCasillas and OBaseTiempos must agree; the callers set both before redrawing.
    const bool minutos = e.OBaseTiempos == 1;
    e.casillas.clear();
    for (int i = 0; i < e.numeroCasillas; ++i)
        e.casillas.append({etiquetaCasilla(minutos, i), tagCasilla(minutos, i)});
    ajustaCasillasEnvio(e);
}

void ajustaCasillasEnvio(EstadoFHoras &e)
{
    for (CasillaHorario &c : e.casillas)
        if (!c.lectura)
            c.envio = false;
}

void setFormulario(EstadoFHoras &e, const TraspasoHorario &t)
{
    // The redraw clears every tick first. The base is switched through its click handler, which
    // only redraws when the base changes; a base text other than "hour" or "minute" keeps the
    // current base.
    dibujarHorario(e);
    if (t.baseTiempoHorario == hora)
        OBaseTiempos_Click(e, 0);
    else if (t.baseTiempoHorario == minuto)
        OBaseTiempos_Click(e, 1);
    // Readings go in before sendings, because CEnvio_Click keeps a sending tick only on a row
    // whose reading is ticked; tags repeated in the list tick the same row again.
    for (const QString &item : t.listaHorasLectura)
        for (int i = 0; i < e.casillas.size(); ++i)
            if (e.casillas[i].tag == item)
                CLectura_Click(e, i, true);
    for (const QString &item : t.listaHorasEnvio)
        for (int i = 0; i < e.casillas.size(); ++i)
            if (e.casillas[i].tag == item)
                CEnvio_Click(e, i, true);
}

void getFormulario(const EstadoFHoras &e, TraspasoHorario &t)
{
    // Any base other than 0 is handed back as "minute".
    t.baseTiempoHorario = e.OBaseTiempos == 0 ? hora : minuto;
    t.listaHorasLectura.clear();
    t.listaHorasEnvio.clear();
    // Walking the rows gives ascending order with each tag once, whatever order or repeats the
    // hand-over had.
    for (const CasillaHorario &c : e.casillas) {
        if (c.lectura)
            t.listaHorasLectura.append(c.tag);
        if (c.envio)
            t.listaHorasEnvio.append(c.tag);
    }
}

void OBaseTiempos_Click(EstadoFHoras &e, int indice)
{
    // Returning early on the current option keeps its ticks, since every redraw clears them;
    // switching the base loses them all.
    if ((indice != 0 && indice != 1) || indice == e.OBaseTiempos)
        return;
    e.OBaseTiempos = indice;
    e.numeroCasillas = casillasBase(indice == 1);
    dibujarHorario(e);
}

void CLectura_Click(EstadoFHoras &e, int indice, bool marcada)
{
    if (!filaValida(e, indice))
        return;
    e.casillas[indice].lectura = marcada;
    // Clearing a reading also clears that row's sending.
    ajustaCasillasEnvio(e);
}

void CEnvio_Click(EstadoFHoras &e, int indice, bool marcada)
{
    if (!filaValida(e, indice))
        return;
    CasillaHorario &c = e.casillas[indice];
    // A sending tick is refused on a row without a reading.
    c.envio = marcada && c.lectura;
}

void CLecturaX_Click(EstadoFHoras &e, bool marcada)
{
    // Ticks or clears the reading of every row; sendings left without a reading are then cleared.
    e.CLecturaX = marcada;
    for (CasillaHorario &c : e.casillas)
        c.lectura = marcada;
    ajustaCasillasEnvio(e);
}

void CEnvioX_Click(EstadoFHoras &e, bool marcada)
{
    e.CEnvioX = marcada;
    for (CasillaHorario &c : e.casillas)
        c.envio = marcada && c.lectura;
}

void BAceptarCancelar_Click(const EstadoFHoras &e, TraspasoHorario &t, int indice)
{
    // An index other than 0 or 1 leaves t untouched.
    if (indice == 0)
        getFormulario(e, t);
    else if (indice == 1)
        t.baseTiempoHorario.clear();
}

TraspasoHorario traspasoDesdePagina(const PaginaConfiguracion &p)
{
    TraspasoHorario t;
    // Only these two captions select the hour base; any other one, an empty one included, selects
    // the minute base.
    const bool enHoras = p.LBaseTiempos == QLatin1String("Hour") || p.LBaseTiempos == QLatin1String("Horas");
    t.baseTiempoHorario = enHoras ? hora : minuto;
    t.listaHorasLectura = partirHorario(p.TSENSORHORALECTURA);
    t.listaHorasEnvio = partirHorario(p.TSENSORHORAENVIO);
    return t;
}

bool aplicarTraspaso(PaginaConfiguracion &p, const TraspasoHorario &t)
{
    // An empty base is what Cancel leaves, so nothing on the page is touched.
    if (t.baseTiempoHorario.isEmpty())
        return false;
    p.setCambios(true);
    // The second argument is true for the minute base.
    setBaseTiempos(p, t.baseTiempoHorario == minuto);
    p.TSENSORHORALECTURA = unirHorario(t.listaHorasLectura);
    p.TSENSORHORAENVIO = unirHorario(t.listaHorasEnvio);
    return true;
}

ResultadoComprobacion compruebaHorario(const PaginaConfiguracion &p)
{
    // The valid tags follow the page's base: "0" to "23" for hours, "0", "5" … "55" for minutes.
    const bool minutos = baseTiemposEnMinutos(p);
    QStringList tags;
    for (int i = 0; i < casillasBase(minutos); ++i)
        tags.append(tagCasilla(minutos, i));
    // Builds the message for a slot that is no row of the base, naming the slot and the base's
    // range.
    const auto franjaMala = [minutos](const QString &foco, const char *es, const char *en, const QString &franja) {
        const QString rango = minutos ? texto("un minuto de 0 a 55, de 5 en 5", "a minute from 0 to 55 in steps of 5")
                                      : texto("una hora UTC de 0 a 23", "a UTC hour from 0 to 23");
        return ResultadoComprobacion{false, texto(es, en).arg(franja, rango), IconoMensaje::Informacion, foco};
    };
    const QStringList lecturas = partirHorario(p.TSENSORHORALECTURA);
    for (const QString &franja : lecturas)
        if (!tags.contains(franja))
            return franjaMala(QStringLiteral("TSENSORHORALECTURA"),
                              "El horario de lecturas contiene \"%1\", que no es %2.",
                              "The reading schedule holds \"%1\", which is not %2.", franja);
    // Each sending slot must be a row of the base and also appear among the reading slots.
    for (const QString &franja : partirHorario(p.TSENSORHORAENVIO)) {
        if (!tags.contains(franja))
            return franjaMala(QStringLiteral("TSENSORHORAENVIO"),
                              "El horario de envíos contiene \"%1\", que no es %2.",
                              "The sending schedule holds \"%1\", which is not %2.", franja);
        if (!lecturas.contains(franja))
            return {false,
                    texto("El envío %1 no tiene su lectura: solo se puede enviar en una franja con lectura.",
                          "Sending slot %1 has no reading slot: data can only be sent in a slot with a reading.")
                        .arg(franja),
                    IconoMensaje::Informacion, QStringLiteral("TSENSORHORAENVIO")};
    }
    // Every slot is one of the editor's: what is left is order and repeats. The editor writes
    // its ticked rows once each, in row order; a text it would write otherwise is not its own.
    TraspasoHorario editado;
    // Once every slot is valid and each sending has its reading, the round trip through the dialog
    // can only reorder or merge slots: "6;0" comes back as "0;6", and "0;0" as "0".
    EstadoFHoras e;
    Form_Load(e);
    setFormulario(e, {minutos ? minuto : hora, lecturas, partirHorario(p.TSENSORHORAENVIO)});
    getFormulario(e, editado);
    const auto desordenado = [](const QString &foco, const char *es, const char *en, const QString &franjas,
                                const QStringList &delEditor) {
        return ResultadoComprobacion{false, texto(es, en).arg(franjas, unirHorario(delEditor)),
                                     IconoMensaje::Informacion, foco};
    };
    // The whole text is compared, so even an order that differs only in repeats is refused.
    if (unirHorario(editado.listaHorasLectura) != p.TSENSORHORALECTURA)
        return desordenado(QStringLiteral("TSENSORHORALECTURA"),
                           "El horario de lecturas \"%1\" no está en orden creciente o repite una franja; "
                           "el editor de horarios escribe \"%2\".",
                           "The reading schedule \"%1\" is not in ascending order or repeats a slot; "
                           "the schedule editor writes \"%2\".",
                           p.TSENSORHORALECTURA, editado.listaHorasLectura);
    if (unirHorario(editado.listaHorasEnvio) != p.TSENSORHORAENVIO)
        return desordenado(QStringLiteral("TSENSORHORAENVIO"),
                           "El horario de envíos \"%1\" no está en orden creciente o repite una franja; "
                           "el editor de horarios escribe \"%2\".",
                           "The sending schedule \"%1\" is not in ascending order or repeats a slot; "
                           "the schedule editor writes \"%2\".",
                           p.TSENSORHORAENVIO, editado.listaHorasEnvio);
    return {};
}
