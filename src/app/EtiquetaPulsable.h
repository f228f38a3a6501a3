#pragma once
#include <QLabel>

// A label that reports clicks and double clicks (menu entries, the logo).
class EtiquetaPulsable : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pulsada();
    void doblePulsacion();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};
