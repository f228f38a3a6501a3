#pragma once
#include "base/widgets/CrearControl.h"
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Hand-placed controls of the window's parts, named for accessibility and screenshots.
namespace controles {
QPushButton *boton(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g);
QGroupBox *marco(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g);
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g);
// The grey help line to the right of a button of the tools page. The device's help texts
// hold runs of blanks where their line used to break; one blank is kept.
QLabel *ayudaDeBoton(QWidget *marco, const QString &nombre, const QString &texto, int y);

template <typename T>
T *crear(QWidget *padre, const QString &nombre, const QRect &geometria)
{
    return crearControl<T>(padre, nombre, geometria);
}
} // namespace controles
