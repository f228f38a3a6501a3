#include "app/EtiquetaPulsable.h"

#include <QMouseEvent>

void EtiquetaPulsable::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit pulsada();
    QLabel::mouseReleaseEvent(e);
}

void EtiquetaPulsable::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit doblePulsacion();
    QLabel::mouseDoubleClickEvent(e);
}
