#pragma once
#include <QRect>
#include <QSize>

class QWidget;

// Hand-placed sizes are given for a 9-point face at 96 dpi. A larger desktop font scales them
// alike, and rows run a little wider than the sizes say, so that every help line shows whole
// in the faces a Linux desktop uses.
struct Escala
{
    double x = 1.0;
    double y = 1.0;

    // The scale for the application's font.
    static Escala actual();

    int ancho(int v) const;
    int alto(int v) const;
    QRect rect(const QRect &r) const;
    QSize size(const QSize &s) const;
};

// Scales the place and size of every widget placed by hand under raiz (not those a layout
// places, nor the inner parts of Qt's own widgets), and raiz's fixed size if it has one.
void escalarDisposicion(QWidget *raiz);
