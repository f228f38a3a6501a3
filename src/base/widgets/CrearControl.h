#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

// A hand-placed control: made in its parent at its place, named for accessibility, the
// screenshots and the layout checks.
template <typename T>
T *crearControl(QWidget *padre, const QString &nombre, const QRect &geometria)
{
    auto *w = new T(padre);
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    return w;
}
