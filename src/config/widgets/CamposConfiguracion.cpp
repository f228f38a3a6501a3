/*
 * Builds the configuration page's controls in fixed pixel geometry. The left column stacks the
 * SIM, FTP, NTP and reading frames, and the right column holds MQTT above the sensor frame. Filas
 * places captions, fields and help lines for one frame at y = 19 + row × 22. Captions and help
 * texts come from the page's table through campoDe, which stops the program when a name is missing
 * there. Frames and the two buttons are looked up by object name and created only when absent. All
 * resulting pointers are returned in CamposConfiguracion.
 */
#include "config/widgets/CamposConfiguracion.h"

#include "base/Idioma.h"
#include "config/CamposPagina.h"
#include "base/widgets/CrearControl.h"
#include "base/widgets/Escala.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Rows of 22 px; a caption column, then the field, then its help line.
constexpr int paso = 22;
// One pixel shorter than paso, which leaves a 1 px gap between rows.
constexpr int altoCampo = 21;
constexpr int arriba = 19;   // first row, below the frame title
constexpr int abajo = 3;
constexpr int separacion = 3;  // between frames
constexpr int xRotulo = 8;
constexpr int anchoRotulo = 84;
constexpr int xCampo = 94;
constexpr int margen = 8;
constexpr int anchoTexto = 140;     // text boxes of the left column
constexpr int anchoTextoMqtt = 170;
constexpr int anchoIzquierda = 425;
constexpr int anchoDerecha = 426;
constexpr int xDerecha = 435;
// Added to the reading frame's height and to the threshold row's y.
constexpr int extraRaya = 4;  // room for the line above the thresholds

// Top of a row inside its frame: for example, row 3 gives 19 + 66 = 85.
int y(int fila) { return arriba + fila * paso; }

// The row of the page's table that a control of this page has.
const CampoPagina &campoDe(const char *control)
{
    // A control with no row in the page's table ends the program here, so every name passed in
    // must exist in that table.
    const CampoPagina *c = campoDeControl(QLatin1String(control));
    if (!c)
        qFatal("No field %s in the page's table", control);
    return *c;
}
// Frame height for a number of rows: for example, 4 rows give 19 + 88 + 3 = 110.
int altoMarco(int filas, int extra = 0) { return arriba + filas * paso + abajo + extra; }

template <typename T>
T *crear(QWidget *padre, const QString &nombre, const QRect &g)
{
    return crearControl<T>(padre, nombre, g);
}

QGroupBox *marco(QWidget *pagina, const char *nombre, const QRect &g)
{
    // An existing frame with this object name among the page's descendants is reused; only its
    // geometry is reset.
    auto *m = pagina->findChild<QGroupBox *>(QLatin1String(nombre));
    if (!m) {
        m = new QGroupBox(pagina);
        m->setObjectName(QLatin1String(nombre));
    }
    m->setGeometry(g);
    return m;
}

QPushButton *botonMovido(QGroupBox *m, const char *nombre, const QString &titulo, const QRect &g)
{
    // The button is searched in the whole window, because it may already sit under another parent
    // before it is moved into this frame.
    auto *b = m->window()->findChild<QPushButton *>(QLatin1String(nombre));
    if (!b) {
        b = new QPushButton(m);
        b->setObjectName(QLatin1String(nombre));
    }
    // setParent hides a widget, which is why show() follows.
    b->setParent(m);
    b->setText(titulo);
    b->setGeometry(g);
    b->show();
    return b;
}

// Draws a 16 × 16 eye: an outlined ellipse with a filled pupil in the middle.
QIcon iconoOjo()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(40, 40, 40), 1.3));
    pintor.drawEllipse(QRectF(1.5, 4.5, 13, 7));
    pintor.setBrush(QColor(40, 40, 40));
    pintor.drawEllipse(QRectF(5.5, 5.5, 5, 5));
    return QIcon(p);
}

// Places the rows of one frame.
class Filas
{
public:
    // Keeps the frame pointer only; every control created goes into that frame.
    explicit Filas(QGroupBox *m) : m(m) {}

    QLabel *rotulo(int fila, const char *nombre, const QString &texto, int x = xRotulo, int ancho = anchoRotulo)
    {
        auto *l = crear<QLabel>(m, QLatin1String(nombre), QRect(x, y(fila), ancho, altoCampo));
        l->setText(texto);
        return l;
    }
    // The caption the page's table gives a control.
    QLabel *rotuloDe(int fila, const char *control)
    {
        const RotuloCampo &r = campoDe(control).rotulo;
        return rotulo(fila, r.control, r.texto());
    }
    // A help line from x to the right edge of the frame.
    QLabel *ayuda(int fila, const QString &nombre, int x, const QString &texto)
    {
        // The width runs to the frame's right margin: in the left frame with x = 240, that is 425
        // − 8 − 240 = 177.
        auto *l = crear<QLabel>(m, nombre, QRect(x, y(fila), m->width() - margen - x, altoCampo));
        // The same grey is set for both active and inactive windows, so the help text does not
        // change colour with focus.
        QPalette p = l->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, QColor(80, 80, 80));
        p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(80, 80, 80));
        l->setPalette(p);
        ponerAyuda(l, texto);
        return l;
    }
    // The help line the page's table gives a control's row.
    QLabel *ayudaDe(int fila, const char *control, int x)
    {
        const RotuloCampo &r = campoDe(control).ayuda;
        return ayuda(fila, QLatin1String(r.control), x, r.texto());
    }
    template <typename T>
    T *campo(int fila, const char *nombre, int ancho, int x = xCampo)
    {
        return crear<T>(m, QLatin1String(nombre), QRect(x, y(fila), ancho, altoCampo));
    }
    QLabel *valor(int fila, const char *nombre, int ancho)
    {
        auto *l = campo<QLabel>(fila, nombre, ancho);
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return l;
    }
    // A masked box with a show toggle at its right.
    QLineEdit *clave(int fila, const char *nombre, int ancho, QToolButton *&ver)
    {
        // The box gives up 23 px to the toggle. With ancho 140, the box is 117 wide and the 21 px
        // toggle starts at xCampo + 119, so both end at xCampo + 140, like the other boxes.
        auto *t = campo<QLineEdit>(fila, nombre, ancho - altoCampo - 2);
        t->setEchoMode(QLineEdit::Password);
        ver = crear<QToolButton>(m, QLatin1String(nombre) + QStringLiteral("Ver"),
                                 QRect(xCampo + ancho - altoCampo, y(fila), altoCampo, altoCampo));
        ver->setCheckable(true);
        ver->setIcon(iconoOjo());
        ver->setToolTip(texto("Mostrar u ocultar la contraseña", "Show or hide the password"));
        // Without focus, Tab skips the toggle and goes straight between fields.
        ver->setFocusPolicy(Qt::NoFocus);
        // The box is the context object, so the connection ends when the box is destroyed.
        QObject::connect(ver, &QToolButton::toggled, t, [t](bool visible) {
            t->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
        });
        return t;
    }
    QWidget *raya(int yRaya, const char *nombre)
    {
        // A 2 px sunken line that spans the frame minus the margin on each side.
        auto *f = crear<QFrame>(m, QLatin1String(nombre), QRect(xRotulo, yRaya, m->width() - 2 * margen, 2));
        f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return f;
    }

private:
    QGroupBox *m;
};

// Help starts 6 px after the field: for a 140 px field that is 94 + 140 + 6 = 240.
int xAyuda(int anchoCampo) { return xCampo + anchoCampo + 6; }

// Lays the children side by side at their natural widths; the box takes their total width.
void enFila(QWidget *caja, std::initializer_list<QWidget *> hijos)
{
    // Natural widths are in screen pixels; the page's sizes are scaled once it is built.
    const double escala = Escala::actual().x;
    int x = 0;
    for (QWidget *w : hijos) {
        w->setGeometry(x, 0, int(std::ceil(w->sizeHint().width() / escala)), altoCampo);
        x += w->width() + 6;
    }
    caja->resize(x - 6, altoCampo);
}

void construirSim(QWidget *pagina, CamposConfiguracion &c, int top)
{
    Filas f(marco(pagina, "FSIM", QRect(0, top, anchoIzquierda, altoMarco(4))));
    f.rotuloDe(0, "TSIMAPN");
    c.TSIMAPN = f.campo<QLineEdit>(0, "TSIMAPN", anchoTexto);
    f.ayudaDe(0, "TSIMAPN", xAyuda(anchoTexto));
    f.rotuloDe(1, "TSIMUSER");
    c.TSIMUSER = f.campo<QLineEdit>(1, "TSIMUSER", anchoTexto);
    f.ayudaDe(1, "TSIMUSER", xAyuda(anchoTexto));
    f.rotuloDe(2, "TSIMPASSWORD");
    c.TSIMPASSWORD = f.clave(2, "TSIMPASSWORD", anchoTexto, c.verClaves[0]);
    f.ayudaDe(2, "TSIMPASSWORD", xAyuda(anchoTexto));
    // One row for the technology and the PIN, under one help line.
    f.rotuloDe(3, "CTECNOLOGIA");
    // The 74 px combo and the 62 px PIN box together end at xCampo + 140, so the shared help line
    // lines up with the rows above.
    c.CTECNOLOGIA = f.campo<QComboBox>(3, "CTECNOLOGIA", 74);
    c.TSIMPIN = f.campo<QLineEdit>(3, "TSIMPIN", anchoTexto - 78, xCampo + 78);
    f.ayudaDe(3, "TSIMPIN", xAyuda(anchoTexto));
}

void construirFtp(QWidget *pagina, CamposConfiguracion &c, int top)
{
    c.FFTP = marco(pagina, "FFTP", QRect(0, top, anchoIzquierda, altoMarco(5)));
    Filas f(c.FFTP);
    f.rotuloDe(0, "TFTPSERVER");
    c.TFTPSERVER = f.campo<QLineEdit>(0, "TFTPSERVER", anchoTexto);
    f.ayudaDe(0, "TFTPSERVER", xAyuda(anchoTexto));
    f.rotuloDe(1, "TFTPUSER");
    c.TFTPUSER = f.campo<QLineEdit>(1, "TFTPUSER", anchoTexto);
    f.ayudaDe(1, "TFTPUSER", xAyuda(anchoTexto));
    f.rotuloDe(2, "TFTPPASSWORD");
    c.TFTPPASSWORD = f.clave(2, "TFTPPASSWORD", anchoTexto, c.verClaves[1]);
    f.ayudaDe(2, "TFTPPASSWORD", xAyuda(anchoTexto));
    // rutaModoTipo collects the path row and both option boxes, so they can be handled as one
    // group.
    c.rutaModoTipo << f.rotuloDe(3, "TFTPPATH");
    c.TFTPPATH = f.campo<QLineEdit>(3, "TFTPPATH", anchoTexto);
    c.rutaModoTipo << c.TFTPPATH << f.ayudaDe(3, "TFTPPATH", xAyuda(anchoTexto));

    // Each option pair lives in its own box, so the two pairs choose independently.
    auto *pModo = f.campo<QWidget>(4, "PModo", 0, xRotulo);
    const RotuloCampo &modo = campoDe("OFTPMODO").rotulo;
    auto *lModo = crear<QLabel>(pModo, QLatin1String(modo.control), QRect());
    lModo->setText(modo.texto());
    c.OFTPMODO[0] = crear<QRadioButton>(pModo, QStringLiteral("OFTPMODO_0"), QRect());
    c.OFTPMODO[0]->setText(texto("Pasivo", "Passive"));
    c.OFTPMODO[1] = crear<QRadioButton>(pModo, QStringLiteral("OFTPMODO_1"), QRect());
    c.OFTPMODO[1]->setText(texto("Activo", "Active"));
    enFila(pModo, {lModo, c.OFTPMODO[0], c.OFTPMODO[1]});

    // Placed 14 px right of pModo's right edge. This depends on enFila having already sized pModo.
    auto *pTipo = f.campo<QWidget>(4, "PTipo", 0, pModo->geometry().right() + 14);
    const RotuloCampo &tipo = campoDe("OFTPTIPO").rotulo;
    auto *lTipo = crear<QLabel>(pTipo, QLatin1String(tipo.control), QRect());
    lTipo->setText(tipo.texto());
    c.OFTPTIPO[0] = crear<QRadioButton>(pTipo, QStringLiteral("OFTPTIPO_0"), QRect());
    c.OFTPTIPO[0]->setText(QStringLiteral("Ascii"));
    c.OFTPTIPO[1] = crear<QRadioButton>(pTipo, QStringLiteral("OFTPTIPO_1"), QRect());
    c.OFTPTIPO[1]->setText(texto("Binario", "Binary"));
    enFila(pTipo, {lTipo, c.OFTPTIPO[0], c.OFTPTIPO[1]});
    c.rutaModoTipo << pModo << pTipo;
}

void construirNtp(QWidget *pagina, CamposConfiguracion &c, int top)
{
    Filas f(marco(pagina, "FNTP", QRect(0, top, anchoIzquierda, altoMarco(2))));
    f.rotuloDe(0, "TNTP1");
    c.TNTP1 = f.campo<QLineEdit>(0, "TNTP1", anchoTexto);
    f.ayudaDe(0, "TNTP1", xAyuda(anchoTexto));
    f.rotuloDe(1, "TNTP2");
    c.TNTP2 = f.campo<QLineEdit>(1, "TNTP2", anchoTexto);
    f.ayudaDe(1, "TNTP2", xAyuda(anchoTexto));
}

void construirLectura(QWidget *pagina, CamposConfiguracion &c, int top)
{
    // Eight rows plus extraRaya for the line above the thresholds.
    auto *m = marco(pagina, "FLECTURA", QRect(0, top, anchoIzquierda, altoMarco(8, extraRaya)));
    Filas f(m);
    f.rotuloDe(0, "CSENSORMODOENVIO");
    c.CSENSORMODOENVIO = f.campo<QComboBox>(0, "CSENSORMODOENVIO", 96);
    f.ayudaDe(0, "CSENSORMODOENVIO", xAyuda(96));
    f.rotuloDe(1, "CSENSORSEGUNDOSON");
    c.CSENSORSEGUNDOSON = f.campo<QComboBox>(1, "CSENSORSEGUNDOSON", 58);
    f.ayudaDe(1, "CSENSORSEGUNDOSON", xAyuda(58));

    f.rotuloDe(2, "LBaseTiempos");
    c.LBaseTiempos = f.valor(2, "LBaseTiempos", 74);
    f.ayudaDe(2, "LBaseTiempos", xAyuda(74));
    constexpr int anchoHorario = 126;
    f.rotuloDe(3, "TSENSORHORALECTURA");
    c.TSENSORHORALECTURA = f.campo<QLineEdit>(3, "TSENSORHORALECTURA", anchoHorario);
    c.LHelpHoraLectura = f.ayudaDe(3, "TSENSORHORALECTURA", xAyuda(anchoHorario));
    f.rotuloDe(4, "TSENSORHORAENVIO");
    c.TSENSORHORAENVIO = f.campo<QLineEdit>(4, "TSENSORHORAENVIO", anchoHorario);
    c.LHelpHoraEnvio = f.ayudaDe(4, "TSENSORHORAENVIO", xAyuda(anchoHorario));
    for (QLineEdit *horario : {c.TSENSORHORALECTURA, c.TSENSORHORAENVIO})
        horario->setReadOnly(true);  // filled by the reading and the schedule editor only
    // Row 5 holds only the button, 1 px above the row and 2 px taller than a field.
    auto *horarios = botonMovido(m, "BHorarios", texto("Modificar Horarios", "Schedule Modification"),
                                 QRect(xCampo, y(5) - 1, anchoHorario, altoCampo + 2));
    // Widened to the scaled size hint when the translated title needs more than 126 px.
    horarios->resize(qMax(anchoHorario, int(std::ceil(horarios->sizeHint().width() / Escala::actual().x))), horarios->height());

    f.rotuloDe(6, "CSENSORUMBRAL");
    c.CSENSORUMBRAL = f.campo<QComboBox>(6, "CSENSORUMBRAL", 74);
    f.ayudaDe(6, "CSENSORUMBRAL", xAyuda(74));

    // The threshold row sits below a line, a little lower than the others.
    const int yUmbral = y(7) + extraRaya;
    c.umbrales << f.raya(yUmbral - 3, "LRaya_0");
    // The three thresholds share one caption and one help line.
    auto *lUmbrales = f.rotuloDe(7, "TSENSORMIN");
    c.TSENSORMIN = f.campo<QLineEdit>(7, "TSENSORMIN", 50);
    // Three 50 px boxes at xCampo, +53 and +106. The help line starts after the last one, at
    // xAyuda(156) = 256.
    c.TSENSORMAX = f.campo<QLineEdit>(7, "TSENSORMAX", 50, xCampo + 53);
    c.TSENSORHIST = f.campo<QLineEdit>(7, "TSENSORHIST", 50, xCampo + 106);
    c.LHelp_46 = f.ayudaDe(7, "TSENSORMIN", xAyuda(156));
    c.umbrales << lUmbrales << c.TSENSORMIN << c.TSENSORMAX << c.TSENSORHIST << c.LHelp_46;
    // The line is told apart by its object name; every other member of umbrales drops to yUmbral.
    for (QWidget *w : std::as_const(c.umbrales)) {
        if (w->objectName() != QLatin1String("LRaya_0"))
            w->move(w->x(), yUmbral);
    }
}

void construirMqtt(QWidget *pagina, CamposConfiguracion &c, int top)
{
    // Sits at xDerecha at the top of the right column: a checkbox row plus eight text rows.
    Filas f(marco(pagina, "FMQTT", QRect(xDerecha, top, anchoDerecha, altoMarco(9))));
    f.rotuloDe(0, "CMQTTENABLED");
    c.CMQTTENABLED = f.campo<QCheckBox>(0, "CMQTTENABLED", 24);
    // The help line is placed as if the field were a 170 px text box, so it lines up with the text
    // rows below although the checkbox is 24 wide.
    f.ayudaDe(0, "CMQTTENABLED", xAyuda(anchoTextoMqtt));
    struct Fila
    {
        const char *campo;
        QLineEdit *CamposConfiguracion::*destino;
    };
    // Occupies rows 1 to 8 in this order; the member pointer says which field of c each row fills.
    const Fila filas[] = {
        {"TMQTTSERVER", &CamposConfiguracion::TMQTTSERVER}, {"TMQTT_ID", &CamposConfiguracion::TMQTT_ID},
        {"TMQTTUSER", &CamposConfiguracion::TMQTTUSER},     {"TMQTTPASSWORD", &CamposConfiguracion::TMQTTPASSWORD},
        {"TMQTTLOGGER", &CamposConfiguracion::TMQTTLOGGER}, {"TMQTTDNS", &CamposConfiguracion::TMQTTDNS},
        {"TMQTTAT", &CamposConfiguracion::TMQTTAT},         {"TMQTTATR", &CamposConfiguracion::TMQTTATR},
    };
    int n = 1;
    for (const Fila &fila : filas) {
        f.rotuloDe(n, fila.campo);
        // Only the password row gets the masked box, and its toggle goes in verClaves[2].
        c.*fila.destino = fila.destino == &CamposConfiguracion::TMQTTPASSWORD
                              ? f.clave(n, fila.campo, anchoTextoMqtt, c.verClaves[2])
                              : f.campo<QLineEdit>(n, fila.campo, anchoTextoMqtt);
        f.ayudaDe(n, fila.campo, xAyuda(anchoTextoMqtt));
        ++n;
    }
}

void construirSensor(QWidget *pagina, CamposConfiguracion &c, int top)
{
    auto *m = marco(pagina, "FSENSORX", QRect(xDerecha, top, anchoDerecha, altoMarco(12)));
    Filas f(m);
    constexpr int anchoTipo = 196;
    constexpr int anchoValor = 64;
    f.rotuloDe(0, "CTIPO");
    c.CTIPO = f.campo<QComboBox>(0, "CTIPO", anchoTipo);
    f.ayudaDe(0, "CTIPO", xAyuda(anchoTipo));
    // The sensor id row has a box and a help line but no caption.
    c.TSENSORID = f.campo<QLineEdit>(1, "TSENSORID", 110);
    f.ayudaDe(1, "TSENSORID", xAyuda(110));
    f.rotuloDe(2, "CSENSORVOLTAJE");
    c.CSENSORVOLTAJE = f.campo<QComboBox>(2, "CSENSORVOLTAJE", anchoValor);
    f.ayudaDe(2, "CSENSORVOLTAJE", xAyuda(anchoValor));
    f.rotuloDe(3, "CSENSORTIEMPO");
    c.CSENSORTIEMPO = f.campo<QComboBox>(3, "CSENSORTIEMPO", anchoValor);
    f.ayudaDe(3, "CSENSORTIEMPO", xAyuda(anchoValor));

    // Calibration rows: caption, value and help, hidden together for the generic sensor.
    // The captions and help lines that follow the sensor type start empty.
    auto filaCalibracion = [&](int fila, const char *valor, QLabel *&destino, QLabel **rotuloDestino,
                               QLabel **ayudaDestino) {
        QLabel *r = f.rotuloDe(fila, valor);
        destino = f.valor(fila, valor, anchoValor);
        QLabel *h = f.ayudaDe(fila, valor, xAyuda(anchoValor));
        if (rotuloDestino)
            *rotuloDestino = r;
        if (ayudaDestino)
            *ayudaDestino = h;
        c.filasCalibracion << r << destino << h;
    };
    filaCalibracion(4, "LSENSORRANGO", c.LSENSORRANGO, nullptr, &c.LHelp_14);
    filaCalibracion(5, "LSENSOROFFSET", c.LSENSOROFFSET, nullptr, &c.LHelp_15);
    filaCalibracion(6, "LSENSORSPAN", c.LSENSORSPAN, nullptr, nullptr);
    filaCalibracion(7, "LInitRealDistance", c.LInitRealDistance, &c.LDistanciaInicialX, &c.LHelp_33);
    filaCalibracion(8, "LinitMeasuredDistance", c.LinitMeasuredDistance, &c.LColumnaInicialX, nullptr);

    // A fixed caption that does not come from the page's table.
    f.rotulo(9, "LADCFactor", QStringLiteral("ADC Factor:"));
    c.LZNT_ADCFACTOR = f.valor(9, "LZNT_ADCFACTOR", anchoValor);
    f.rotuloDe(10, "LVegaCurve");
    // Stretches to the frame's right margin: 426 − 8 − 94 = 324 px.
    c.LVegaCurve = f.valor(10, "LVegaCurve", m->width() - margen - xCampo);
    f.rotuloDe(11, "LVegaOffset");
    c.LVegaOffset = f.valor(11, "LVegaOffset", anchoValor);
    constexpr int anchoCalibrar = 150;
    // Right-aligned on row 11 at x = 426 − 8 − 150 = 268, clear of LVegaOffset, which ends at 158.
    c.BCalibrar = botonMovido(m, "BCalibrar", texto("Inicializar Sensor", "Initialize Sensor"),
                              QRect(m->width() - margen - anchoCalibrar, y(11) - 1, anchoCalibrar, altoCampo + 2));
}

} // namespace

void ponerAyuda(QLabel *ayuda, const QString &texto)
{
    // Help lines are a size smaller than the fields; one too long for its row wraps.
    QFont letra = ayuda->font();
    // The size comes from a default QFont rather than from the label, so repeated calls do not
    // keep shrinking it: a 9 pt default always gives 8 pt.
    letra.setPointSizeF(QFont().pointSizeF() - 1);
    ayuda->setFont(letra);
    ayuda->setText(texto);
}

// Left tops are summed from the frames above: 0, 113, 248 and 317. Changing a frame's row count
// means changing its altoMarco here as well.
CamposConfiguracion construirCampos(QWidget *pagina)
{
    CamposConfiguracion c;
    int top = 0;
    construirSim(pagina, c, top);
    top += altoMarco(4) + separacion;
    construirFtp(pagina, c, top);
    top += altoMarco(5) + separacion;
    construirNtp(pagina, c, top);
    top += altoMarco(2) + separacion;
    construirLectura(pagina, c, top);

    construirMqtt(pagina, c, 0);
    // The sensor frame starts below the nine-row MQTT frame: 220 + 3 = 223.
    construirSensor(pagina, c, altoMarco(9) + separacion);
    return c;
}
