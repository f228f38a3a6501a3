#include "app/Controles.h"
#include "config/widgets/CamposConfiguracion.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace controles {
QPushButton *boton(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g)
{
    auto *b = crear<QPushButton>(padre, nombre, g);
    b->setText(titulo);
    return b;
}

QGroupBox *marco(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g)
{
    auto *m = crear<QGroupBox>(padre, nombre, g);
    m->setTitle(titulo);
    return m;
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &titulo, const QRect &g)
{
    auto *l = crear<QLabel>(padre, nombre, g);
    l->setText(titulo);
    return l;
}

QLabel *ayudaDeBoton(QWidget *marco, const QString &nombre, const QString &texto, int y)
{
    auto *ayuda = crear<QLabel>(marco, nombre, QRect(170, y, marco->width() - 178, 28));
    ayuda->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    ayuda->setWordWrap(true);
    ponerAyuda(ayuda, texto.simplified());
    return ayuda;
}
} // namespace controles
