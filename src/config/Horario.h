#pragma once
#include "config/ComprobacionConfiguracion.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PaginaConfiguracion;

// Reading and sending schedule: the schedule text ("0;6;12;18"), the slots of each time base
// and the rules of the FHoras dialog, kept apart from its widgets.

// What the page hands to the dialog and gets back from it.
struct TraspasoHorario
{
    QString baseTiempoHorario;      // "hour" or "minute"; empty after Cancel
    QStringList listaHorasLectura;  // slot texts
    QStringList listaHorasEnvio;
};

// One row of the dialog: LHora(i), CLectura(i), CEnvio(i).
struct CasillaHorario
{
    QString etiqueta;  // caption of LHora(i)
    QString tag;       // tag of both tick boxes: the slot value
    bool lectura = false;
    bool envio = false;

    bool operator==(const CasillaHorario &) const = default;
};

// What the dialog shows.
struct EstadoFHoras
{
    int OBaseTiempos = 0;  // selected option: 0 hours, 1 minutes
    qint16 numeroCasillas = 24;
    QList<CasillaHorario> casillas;
    bool CLecturaX = false;
    bool CEnvioX = false;

    bool operator==(const EstadoFHoras &) const = default;
};

// Schedule text <-> slot texts. The pieces are kept as they are; an empty text gives none.
QStringList partirHorario(const QString &texto);
QString unirHorario(const QStringList &lista);

// Rows of a time base and what row i stands for.
qint16 casillasBase(bool minutos);
QString etiquetaCasilla(bool minutos, int fila);
QString tagCasilla(bool minutos, int fila);

// The dialog as it loads: hour base, 24 clear rows.
void Form_Load(EstadoFHoras &e);
// Rebuilds the rows for numeroCasillas and the selected base; every tick is cleared.
void dibujarHorario(EstadoFHoras &e);
// Clears every sending whose reading is clear.
void ajustaCasillasEnvio(EstadoFHoras &e);

// Puts a hand-over on the dialog; items that match no slot are dropped.
void setFormulario(EstadoFHoras &e, const TraspasoHorario &t);
// Takes the dialog's base and ticked slots, in row order.
void getFormulario(const EstadoFHoras &e, TraspasoHorario &t);

// Events. Each one receives the new value of the control; bad indices are ignored.
// Choosing the option already selected changes nothing.
void OBaseTiempos_Click(EstadoFHoras &e, int indice);
void CLectura_Click(EstadoFHoras &e, int indice, bool marcada);
void CEnvio_Click(EstadoFHoras &e, int indice, bool marcada);
void CLecturaX_Click(EstadoFHoras &e, bool marcada);
void CEnvioX_Click(EstadoFHoras &e, bool marcada);
// 0 Accept: the dialog's schedule goes into t. 1 Cancel: t's base is emptied.
void BAceptarCancelar_Click(const EstadoFHoras &e, TraspasoHorario &t, int indice);

// The page's schedule on its way to the dialog. Any caption other than "Hour" or "Horas",
// an empty one included, opens with the minute base.
TraspasoHorario traspasoDesdePagina(const PaginaConfiguracion &p);
// Writes an accepted schedule into the page and marks it changed; after Cancel (empty base)
// the page is left alone and false is returned.
bool aplicarTraspaso(PaginaConfiguracion &p, const TraspasoHorario &t);

// A schedule the editor could have produced: every slot one of the time base's rows as the
// editor writes it (0 ... 23, or 0 ... 55 in steps of 5), each slot once and in ascending
// order, and every sending slot also a reading slot. Anything else would be dropped or
// rewritten the next time the editor opens, so a configuration text holding it is refused,
// with the focus on the schedule field.
ResultadoComprobacion compruebaHorario(const PaginaConfiguracion &p);
