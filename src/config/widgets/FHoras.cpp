/*
 * Builds the modal schedule dialog and keeps it in step with the schedule state e. It holds a pair
 * of time-base radio buttons, a grid with the two "all" boxes and one label and two check boxes
 * per slot, and Accept and Cancel buttons. Each click passes e to its rule function
 * (OBaseTiempos_Click, CLectura_Click and so on), and then mostrar rebuilds and refreshes every
 * widget from e. setFormulario loads a hand-over into e and keeps a copy in entrega. accept and
 * reject let BAceptarCancelar_Click rewrite entrega before the dialog closes, and BHorarios_Click
 * reads it after exec returns.
 */
#include "config/widgets/FHoras.h"

#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Rows of the grid above the slot rows: headings, then the two "all" boxes.
constexpr int filasCabecera = 2;

// The label is parented to padre, so Qt deletes it with the dialog unless mostrar deletes its slot
// row first.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &caption)
{
    auto *l = new QLabel(caption, padre);
    l->setObjectName(nombre);
    return l;
}

// For example, ("LHora", 3) gives "LHora_3".
QString indexado(const char *nombre, int i)
{
    return QLatin1String(nombre) + QLatin1Char('_') + QString::number(i);
}

} // namespace

FHoras::FHoras(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("FHoras"));
    setWindowTitle(texto("Selección de Lectura / Envío", "Schedule readings / sendings"));
    setModal(true);

    auto *principal = new QVBoxLayout(this);
    // A fixed-size constraint makes the dialog grow or shrink to fit whenever mostrar adds or
    // removes slot rows.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    auto *base = new QHBoxLayout;
    base->addWidget(etiqueta(this, QStringLiteral("LBaseTiempos"), texto("Base de tiempos", "Time base")));
    const QString opciones[2] = {texto("Horas", "Hours"), texto("Minutos", "Minutes")};
    for (int i = 0; i < 2; ++i) {
        OBaseTiempos[i] = new QRadioButton(opciones[i], this);
        OBaseTiempos[i]->setObjectName(indexado("OBaseTiempos", i));
        base->addWidget(OBaseTiempos[i]);
        // The captured i tells the rule which option was picked: 0 for hours, 1 for minutes.
        // mostrar then redraws from e, adding or removing rows if the rule changed e.casillas.
        connect(OBaseTiempos[i], &QRadioButton::clicked, this, [this, i] {
            OBaseTiempos_Click(e, i);
            mostrar();
        });
    }
    base->addStretch();
    principal->addLayout(base);

    rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(24);
    rejilla->setVerticalSpacing(3);
    rejilla->addWidget(etiqueta(this, QStringLiteral("LHoraX"), texto("Hora UTC", "UTC Hour")), 0, 0);
    rejilla->addWidget(etiqueta(this, QStringLiteral("LLectura"), texto("Lectura", "Read")), 0, 1, Qt::AlignHCenter);
    rejilla->addWidget(etiqueta(this, QStringLiteral("LEnvio"), texto("Envío", "Send")), 0, 2, Qt::AlignHCenter);
    CLecturaX = new QCheckBox(this);
    CLecturaX->setObjectName(QStringLiteral("CLecturaX"));
    CEnvioX = new QCheckBox(this);
    CEnvioX->setObjectName(QStringLiteral("CEnvioX"));
    rejilla->addWidget(CLecturaX, 1, 1, Qt::AlignHCenter);
    rejilla->addWidget(CEnvioX, 1, 2, Qt::AlignHCenter);
    // The handler connects to clicked rather than toggled, because setChecked in mostrar never
    // emits clicked. Refreshing the boxes therefore never feeds back into the rules.
    connect(CLecturaX, &QCheckBox::clicked, this, [this](bool marcada) {
        CLecturaX_Click(e, marcada);
        mostrar();
    });
    connect(CEnvioX, &QCheckBox::clicked, this, [this](bool marcada) {
        CEnvioX_Click(e, marcada);
        mostrar();
    });
    principal->addLayout(rejilla);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    const QString captions[2] = {texto("Aceptar", "Accept"), texto("Cancelar", "Cancel")};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(indexado("BAceptarCancelar", i));
        // Neither button becomes the default when it has focus, so Enter does not close the dialog
        // through them.
        b->setAutoDefault(false);
        botones->addWidget(b);
        // The buttons call the overridden accept and reject, so they take the same path as Escape
        // and the close button.
        connect(b, &QPushButton::clicked, this, i == 0 ? &FHoras::accept : &FHoras::reject);
    }
    principal->addLayout(botones);

    // Form_Load fills e before the first mostrar, which creates the initial slot rows.
    Form_Load(e);
    mostrar();
}

void FHoras::setFormulario(const TraspasoHorario &t)
{
    // The incoming hand-over is kept so that accept and reject can rewrite it. The qualified call
    // is the free function that loads t into e, not this member.
    entrega = t;
    ::setFormulario(e, t);
    mostrar();
}

void FHoras::accept()
{
    // Index 0 stands for Accept and 1 for Cancel, matching the buttons' object names. entrega is
    // rewritten before QDialog::accept ends exec.
    BAceptarCancelar_Click(e, entrega, 0);
    QDialog::accept();
}

void FHoras::reject()
{
    // Escape and the close button count as Cancel.
    BAceptarCancelar_Click(e, entrega, 1);
    QDialog::reject();
}

// i must equal filas.size(), so that the new row's index matches its place in filas. For example,
// i = 0 lands on grid row 2, below the headings (row 0) and the "all" boxes (row 1).
void FHoras::crearFila(int i)
{
    Fila f;
    f.LHora = etiqueta(this, indexado("LHora", i), QString());
    f.CLectura = new QCheckBox(this);
    f.CLectura->setObjectName(indexado("CLectura", i));
    f.CEnvio = new QCheckBox(this);
    f.CEnvio->setObjectName(indexado("CEnvio", i));
    const int fila = filasCabecera + i;
    rejilla->addWidget(f.LHora, fila, 0);
    rejilla->addWidget(f.CLectura, fila, 1, Qt::AlignHCenter);
    rejilla->addWidget(f.CEnvio, fila, 2, Qt::AlignHCenter);
    connect(f.CLectura, &QCheckBox::clicked, this, [this, i](bool marcada) {
        CLectura_Click(e, i, marcada);
        mostrar();
    });
    connect(f.CEnvio, &QCheckBox::clicked, this, [this, i](bool marcada) {
        CEnvio_Click(e, i, marcada);
        mostrar();
    });
    filas.append(f);
}

void FHoras::mostrar()
{
    // Surplus rows are removed from the end first. Deleting a widget also takes it out of the grid
    // layout.
    while (filas.size() > e.casillas.size()) {
        const Fila f = filas.takeLast();
        delete f.LHora;
        delete f.CLectura;
        delete f.CEnvio;
    }
    // Each new row is created at index filas.size(), so rows stay in slot order.
    while (filas.size() < e.casillas.size())
        crearFila(filas.size());

    for (int i = 0; i < filas.size(); ++i) {
        const CasillaHorario &c = e.casillas[i];
        filas[i].LHora->setText(c.etiqueta);
        filas[i].CLectura->setProperty("Tag", c.tag);
        filas[i].CEnvio->setProperty("Tag", c.tag);
        filas[i].CLectura->setChecked(c.lectura);
        filas[i].CEnvio->setChecked(c.envio);
    }
    // Any time-base value other than 1 selects the first option (hours).
    OBaseTiempos[e.OBaseTiempos == 1 ? 1 : 0]->setChecked(true);
    CLecturaX->setChecked(e.CLecturaX);
    CEnvioX->setChecked(e.CEnvioX);
}

// Runs the dialog and applies its result to the page only after Accept.
void BHorarios_Click(QWidget *padre, PaginaConfiguracion &pagina)
{
    // On the heap and guarded: the dialog may go with its parent while it is open.
    QPointer<FHoras> f = new FHoras(padre);
    f->setFormulario(traspasoDesdePagina(pagina));
    // exec runs a nested event loop. Anything, including the parent's deletion, can destroy the
    // dialog before it returns, and the QPointer is then null.
    const bool aceptado = f->exec() == QDialog::Accepted;
    if (!f)
        return;
    // The result is copied by value because traspaso() returns a reference into the dialog, which
    // the next line deletes.
    const TraspasoHorario t = f->traspaso();
    delete f;
    if (aceptado)
        aplicarTraspaso(pagina, t);
}
