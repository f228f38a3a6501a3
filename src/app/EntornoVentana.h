#pragma once
#include "protocol/Operacion.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

// What the window's parts ask of the window: the ports an operation runs with and the guard
// every button's operation runs under (a close asked meanwhile waits for its end).
class EntornoVentana
{
public:
    virtual ~EntornoVentana() = default;
    virtual Operacion operacion() = 0;
    virtual Prompts &prompts() = 0;
    virtual void enOperacion(const std::function<void()> &accion) = 0;

    // A press of the button runs the action under the guard.
    void alPulsar(QAbstractButton *boton, const std::function<void()> &accion);
};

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
    auto *w = new T(padre);
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    return w;
}
} // namespace controles
