#include "base/widgets/Escala.h"

#include <QApplication>
#include <QFontInfo>
#include <QLayout>
#include <QWidget>

#include <cmath>

namespace {
constexpr double pixelesBase = 12.0;  // 9 points at 96 dpi
constexpr double anchoExtra = 1.15;   // help lines were written for a narrower face
} // namespace

Escala Escala::actual()
{
    const double letra = QFontInfo(QApplication::font()).pixelSize();
    Escala e;
    e.y = std::max(1.0, letra / pixelesBase);
    e.x = e.y * anchoExtra;
    return e;
}

int Escala::ancho(int v) const
{
    return int(std::lround(v * x));
}

int Escala::alto(int v) const
{
    return int(std::lround(v * y));
}

QRect Escala::rect(const QRect &r) const
{
    // Edges, not sizes, are rounded, so neighbours stay neighbours.
    const int izquierda = ancho(r.x()), arriba = alto(r.y());
    return QRect(izquierda, arriba, ancho(r.x() + r.width()) - izquierda, alto(r.y() + r.height()) - arriba);
}

QSize Escala::size(const QSize &s) const
{
    return QSize(ancho(s.width()), alto(s.height()));
}

void escalarDisposicion(QWidget *raiz)
{
    const Escala e = Escala::actual();
    const QList<QWidget *> hijos = raiz->findChildren<QWidget *>();
    for (QWidget *w : hijos) {
        const QWidget *padre = w->parentWidget();
        if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (padre && padre->layout() && padre->layout()->indexOf(w) >= 0)
            continue;
        w->setGeometry(e.rect(w->geometry()));
    }
    if (raiz->minimumSize() == raiz->maximumSize())
        raiz->setFixedSize(e.size(raiz->minimumSize()));
}
