#pragma once
#include <QColor>
#include <QHash>
#include <QObject>

struct PaginaConfiguracion;
class QKeyEvent;
class QWidget;

// Focus colours and keyboard rules of the configuration page's fields.
class EventosCampos : public QObject
{
    Q_OBJECT
public:
    enum class Teclado {
        Libre,        // any key
        Bloqueado,    // every key discarded (combo boxes: pick with the mouse only)
        SoloDigitos,  // digits and Backspace; other characters discarded
        SoloFlechas,  // only Left and Right get through
    };

    EventosCampos(PaginaConfiguracion &pagina, QObject *padre);

    // marca: a key press in the field marks the page as changed.
    void vigilar(QWidget *campo, bool colorFoco, Teclado teclado, bool marca = false);

    static const QColor colorConFoco;
    static const QColor colorSinFoco;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Reglas
    {
        bool colorFoco = false;
        Teclado teclado = Teclado::Libre;
        bool marca = false;
    };
    bool tecla(QWidget *campo, const Reglas &r, QKeyEvent *e);

    PaginaConfiguracion &pagina;
    QHash<QObject *, Reglas> reglas;
};

void pintarFondo(QWidget *campo, const QColor &color);
