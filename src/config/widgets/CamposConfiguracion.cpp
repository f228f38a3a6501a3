#include "config/widgets/CamposConfiguracion.h"

#include "base/Idioma.h"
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
constexpr int extraRaya = 4;  // room for the line above the thresholds

int y(int fila) { return arriba + fila * paso; }
int altoMarco(int filas, int extra = 0) { return arriba + filas * paso + abajo + extra; }

template <typename T>
T *crear(QWidget *padre, const QString &nombre, const QRect &g)
{
    auto *w = new T(padre);
    w->setObjectName(nombre);
    w->setGeometry(g);
    return w;
}

QGroupBox *marco(QWidget *pagina, const char *nombre, const QRect &g)
{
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
    auto *b = m->window()->findChild<QPushButton *>(QLatin1String(nombre));
    if (!b) {
        b = new QPushButton(m);
        b->setObjectName(QLatin1String(nombre));
    }
    b->setParent(m);
    b->setText(titulo);
    b->setGeometry(g);
    b->show();
    return b;
}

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
    explicit Filas(QGroupBox *m) : m(m) {}

    QLabel *rotulo(int fila, const char *nombre, const QString &texto, int x = xRotulo, int ancho = anchoRotulo)
    {
        auto *l = crear<QLabel>(m, QLatin1String(nombre), QRect(x, y(fila), ancho, altoCampo));
        l->setText(texto);
        return l;
    }
    // A help line from x to the right edge of the frame.
    QLabel *ayuda(int fila, const QString &nombre, int x, const QString &texto)
    {
        auto *l = crear<QLabel>(m, nombre, QRect(x, y(fila), m->width() - margen - x, altoCampo));
        QPalette p = l->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, QColor(80, 80, 80));
        p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(80, 80, 80));
        l->setPalette(p);
        ponerAyuda(l, texto);
        return l;
    }
    QLabel *ayuda(int fila, int indice, int x, const QString &texto)
    {
        return ayuda(fila, QStringLiteral("LHelp_%1").arg(indice), x, texto);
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
        auto *t = campo<QLineEdit>(fila, nombre, ancho - altoCampo - 2);
        t->setEchoMode(QLineEdit::Password);
        ver = crear<QToolButton>(m, QLatin1String(nombre) + QStringLiteral("Ver"),
                                 QRect(xCampo + ancho - altoCampo, y(fila), altoCampo, altoCampo));
        ver->setCheckable(true);
        ver->setIcon(iconoOjo());
        ver->setToolTip(texto("Mostrar u ocultar la contraseña", "Show or hide the password"));
        ver->setFocusPolicy(Qt::NoFocus);
        QObject::connect(ver, &QToolButton::toggled, t, [t](bool visible) {
            t->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
        });
        return t;
    }
    QWidget *raya(int yRaya, const char *nombre)
    {
        auto *f = crear<QFrame>(m, QLatin1String(nombre), QRect(xRotulo, yRaya, m->width() - 2 * margen, 2));
        f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return f;
    }

private:
    QGroupBox *m;
};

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
    f.rotulo(0, "LSIMAPN", texto("APN:", "APN:"));
    c.TSIMAPN = f.campo<QLineEdit>(0, "TSIMAPN", anchoTexto);
    f.ayuda(0, 0, xAyuda(anchoTexto), texto(" APN de la tarjeta SIM", " SIM Card APN"));
    f.rotulo(1, "LSIMUSER", texto("Usuario:", "User:"));
    c.TSIMUSER = f.campo<QLineEdit>(1, "TSIMUSER", anchoTexto);
    f.ayuda(1, 1, xAyuda(anchoTexto), texto(" Nombre usuario de la tarjeta SIM", " SIM Card Username"));
    f.rotulo(2, "LSIMPASSWORD", texto("Password:", "Password:"));
    c.TSIMPASSWORD = f.clave(2, "TSIMPASSWORD", anchoTexto, c.verClaves[0]);
    f.ayuda(2, 2, xAyuda(anchoTexto), texto(" Password de la tarjeta SIM", " SIM Card Password"));
    f.rotulo(3, "LSIMTECH", texto("Tecnología:", "Technology:"));
    c.CTECNOLOGIA = f.campo<QComboBox>(3, "CTECNOLOGIA", 74);
    c.TSIMPIN = f.campo<QLineEdit>(3, "TSIMPIN", anchoTexto - 78, xCampo + 78);
    f.ayuda(3, 35, xAyuda(anchoTexto), texto(" Tecnología radio y PIN", " Radio Technology and PIN"));
}

void construirFtp(QWidget *pagina, CamposConfiguracion &c, int top)
{
    c.FFTP = marco(pagina, "FFTP", QRect(0, top, anchoIzquierda, altoMarco(5)));
    Filas f(c.FFTP);
    f.rotulo(0, "LFTPSERVER", texto("Servidor:", "Server:"));
    c.TFTPSERVER = f.campo<QLineEdit>(0, "TFTPSERVER", anchoTexto);
    f.ayuda(0, 5, xAyuda(anchoTexto), texto(" URL del servidor ", "Server URL"));
    f.rotulo(1, "LFTPUSER", texto("Usuario:", "username:"));
    c.TFTPUSER = f.campo<QLineEdit>(1, "TFTPUSER", anchoTexto);
    f.ayuda(1, 4, xAyuda(anchoTexto), texto(" Usuario del servidor ", "Server Username"));
    f.rotulo(2, "LFTPPASSWORD", texto("Password:", "Password:"));
    c.TFTPPASSWORD = f.clave(2, "TFTPPASSWORD", anchoTexto, c.verClaves[1]);
    f.ayuda(2, 3, xAyuda(anchoTexto), texto(" Password del servidor ", "Server Password"));
    c.rutaModoTipo << f.rotulo(3, "LRuta", texto("Ruta:", "Path:"));
    c.TFTPPATH = f.campo<QLineEdit>(3, "TFTPPATH", anchoTexto);
    c.rutaModoTipo << c.TFTPPATH
                   << f.ayuda(3, 6, xAyuda(anchoTexto), texto(" Directorio FTP. Ej: dir1/dir2", " Directory FTP. Ex: dir1/dir2"));

    // Each option pair lives in its own box, so the two pairs choose independently.
    auto *pModo = f.campo<QWidget>(4, "PModo", 0, xRotulo);
    auto *lModo = crear<QLabel>(pModo, QStringLiteral("LModo"), QRect());
    lModo->setText(texto("Modo:", "Mode:"));
    c.OFTPMODO[0] = crear<QRadioButton>(pModo, QStringLiteral("OFTPMODO_0"), QRect());
    c.OFTPMODO[0]->setText(texto("Pasivo", "Passive"));
    c.OFTPMODO[1] = crear<QRadioButton>(pModo, QStringLiteral("OFTPMODO_1"), QRect());
    c.OFTPMODO[1]->setText(texto("Activo", "Active"));
    enFila(pModo, {lModo, c.OFTPMODO[0], c.OFTPMODO[1]});

    auto *pTipo = f.campo<QWidget>(4, "PTipo", 0, pModo->geometry().right() + 14);
    auto *lTipo = crear<QLabel>(pTipo, QStringLiteral("LTipo"), QRect());
    lTipo->setText(texto("Tipo transf:", "Type:"));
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
    f.rotulo(0, "LNTPServer1", texto("Servidor 1:", "Server 1:"));
    c.TNTP1 = f.campo<QLineEdit>(0, "TNTP1", anchoTexto);
    f.ayuda(0, 20, xAyuda(anchoTexto), texto(" Servidor principal hora NTP", " Main NTP Time Server"));
    f.rotulo(1, "LNTPServer2", texto("Servidor 2:", "Server 2:"));
    c.TNTP2 = f.campo<QLineEdit>(1, "TNTP2", anchoTexto);
    f.ayuda(1, 21, xAyuda(anchoTexto), texto(" Servidor secundario hora NTP", " Backup NTP Time Server"));
}

void construirLectura(QWidget *pagina, CamposConfiguracion &c, int top)
{
    auto *m = marco(pagina, "FLECTURA", QRect(0, top, anchoIzquierda, altoMarco(8, extraRaya)));
    Filas f(m);
    f.rotulo(0, "LLECMODO", texto("Modo env:", "Mode:"));
    c.CSENSORMODOENVIO = f.campo<QComboBox>(0, "CSENSORMODOENVIO", 96);
    f.ayuda(0, 37, xAyuda(96), texto(" Modo telemático de envío lecturas", " Telematic method for sending data"));
    f.rotulo(1, "LLECTIEMPO", texto("Tiempo max:", "Max time:"));
    c.CSENSORSEGUNDOSON = f.campo<QComboBox>(1, "CSENSORSEGUNDOSON", 58);
    f.ayuda(1, 18, xAyuda(58), texto(" Tiempo máximo (seg) con conexión a red GSM", " Maximun time (sec) with connection to GSM network"));

    f.rotulo(2, "LBaseTiemposX", texto("Base tiempo:", "Time base:"));
    c.LBaseTiempos = f.valor(2, "LBaseTiempos", 74);
    f.ayuda(2, QStringLiteral("Label18"), xAyuda(74), texto(" Base tiempos Lectura / Envío", " Time base for Read / Send"));
    constexpr int anchoHorario = 126;
    f.rotulo(3, "LHoraLectura", texto("Lecturas:", "Readings:"));
    c.TSENSORHORALECTURA = f.campo<QLineEdit>(3, "TSENSORHORALECTURA", anchoHorario);
    c.LHelpHoraLectura = f.ayuda(3, QStringLiteral("LHelpHoraLectura"), xAyuda(anchoHorario), QString());
    f.rotulo(4, "LHoraEnvio", texto("Envíos:", "Sending:"));
    c.TSENSORHORAENVIO = f.campo<QLineEdit>(4, "TSENSORHORAENVIO", anchoHorario);
    c.LHelpHoraEnvio = f.ayuda(4, QStringLiteral("LHelpHoraEnvio"), xAyuda(anchoHorario), QString());
    for (QLineEdit *horario : {c.TSENSORHORALECTURA, c.TSENSORHORAENVIO})
        horario->setReadOnly(true);  // filled by the reading and the schedule editor only
    auto *horarios = botonMovido(m, "BHorarios", texto("Modificar Horarios", "Schedule Modification"),
                                 QRect(xCampo, y(5) - 1, anchoHorario, altoCampo + 2));
    horarios->resize(qMax(anchoHorario, int(std::ceil(horarios->sizeHint().width() / Escala::actual().x))), horarios->height());

    f.rotulo(6, "LModoAlarmaX", texto("Modo alarma", "Alarm mode"));
    c.CSENSORUMBRAL = f.campo<QComboBox>(6, "CSENSORUMBRAL", 74);
    f.ayuda(6, 47, xAyuda(74), texto(" Modo de alarma por medida", "Alarm mode"));

    // The threshold row sits below a line, a little lower than the others.
    const int yUmbral = y(7) + extraRaya;
    c.umbrales << f.raya(yUmbral - 3, "LRaya_0");
    auto *lUmbrales = f.rotulo(7, "LUmbralesX", texto("Umbrales:", "Thresholds:"));
    c.TSENSORMIN = f.campo<QLineEdit>(7, "TSENSORMIN", 50);
    c.TSENSORMAX = f.campo<QLineEdit>(7, "TSENSORMAX", 50, xCampo + 53);
    c.TSENSORHIST = f.campo<QLineEdit>(7, "TSENSORHIST", 50, xCampo + 106);
    c.LHelp_46 = f.ayuda(7, 46, xAyuda(156), texto("  Min / Max / Histeresis (metros)", "  Min / Max / HYsteresis (meters)"));
    c.umbrales << lUmbrales << c.TSENSORMIN << c.TSENSORMAX << c.TSENSORHIST << c.LHelp_46;
    for (QWidget *w : std::as_const(c.umbrales)) {
        if (w->objectName() != QLatin1String("LRaya_0"))
            w->move(w->x(), yUmbral);
    }
}

void construirMqtt(QWidget *pagina, CamposConfiguracion &c, int top)
{
    Filas f(marco(pagina, "FMQTT", QRect(xDerecha, top, anchoDerecha, altoMarco(9))));
    f.rotulo(0, "LMQTTEnabled", texto("Habilitado:", "Enabled:"));
    c.CMQTTENABLED = f.campo<QCheckBox>(0, "CMQTTENABLED", 24);
    f.ayuda(0, 10, xAyuda(anchoTextoMqtt), texto(" MQTT Habilitado", " MQTT Enabled"));
    struct Fila
    {
        const char *rotulo, *campo;
        int ayuda;
        const char *es, *en, *ayudaEs, *ayudaEn;
        QLineEdit *CamposConfiguracion::*destino;
    };
    const Fila filas[] = {
        {"LMQTTSERVER", "TMQTTSERVER", 17, "Servidor:", "Server:", " MQTT Broker", " MQTT Broker", &CamposConfiguracion::TMQTTSERVER},
        {"LMQTTID", "TMQTT_ID", 9, "ID:", "ID:", " MQTT ID", " MQTT ID", &CamposConfiguracion::TMQTT_ID},
        {"LMQTTUSER", "TMQTTUSER", 8, "Usuario:", "User:", " MQTT Username", " MQTT Username", &CamposConfiguracion::TMQTTUSER},
        {"LMQTTPASSWORD", "TMQTTPASSWORD", 7, "Password:", "Password:", " MQTT Password", " MQTT Password", &CamposConfiguracion::TMQTTPASSWORD},
        {"LMQTTLOGGER", "TMQTTLOGGER", 38, "Tópico Log:", "Topic Log:", " MQTT Tópico Log datos", " MQTT Topic Log data", &CamposConfiguracion::TMQTTLOGGER},
        {"LMQTTDNS", "TMQTTDNS", 39, "Tópico Dns:", "Topic Dns:", " MQTT Tópico Dns", " MQTT Topic Dns", &CamposConfiguracion::TMQTTDNS},
        {"LMQTTAT", "TMQTTAT", 40, "Tópico AT:", "Topic AT:", " MQTT Tópico AT comando", " MQTT Topic AT command", &CamposConfiguracion::TMQTTAT},
        {"LMQTTATR", "TMQTTATR", 41, "Tópico ATR:", "Topic ATR:", " MQTT Tópico AT respuesta", " MQTT topic AT response", &CamposConfiguracion::TMQTTATR},
    };
    int n = 1;
    for (const Fila &fila : filas) {
        f.rotulo(n, fila.rotulo, texto(fila.es, fila.en));
        c.*fila.destino = fila.destino == &CamposConfiguracion::TMQTTPASSWORD
                              ? f.clave(n, fila.campo, anchoTextoMqtt, c.verClaves[2])
                              : f.campo<QLineEdit>(n, fila.campo, anchoTextoMqtt);
        f.ayuda(n, fila.ayuda, xAyuda(anchoTextoMqtt), texto(fila.ayudaEs, fila.ayudaEn));
        ++n;
    }
}

void construirSensor(QWidget *pagina, CamposConfiguracion &c, int top)
{
    auto *m = marco(pagina, "FSENSORX", QRect(xDerecha, top, anchoDerecha, altoMarco(12)));
    Filas f(m);
    constexpr int anchoTipo = 196;
    constexpr int anchoValor = 64;
    f.rotulo(0, "LSENSORTIPO", texto("Tipo sensor:", "Sensor type:"));
    c.CTIPO = f.campo<QComboBox>(0, "CTIPO", anchoTipo);
    f.ayuda(0, 34, xAyuda(anchoTipo), texto(" Tipo de sensor 4-20 mA", " Sensor type 4-20 mA"));
    c.TSENSORID = f.campo<QLineEdit>(1, "TSENSORID", 110);
    f.ayuda(1, 19, xAyuda(110), texto(" Identificador único de dispositivo", " Unique device identifier"));
    f.rotulo(2, "LSENSORVOL", texto("Voltaje:", "Voltage:"));
    c.CSENSORVOLTAJE = f.campo<QComboBox>(2, "CSENSORVOLTAJE", anchoValor);
    f.ayuda(2, 12, xAyuda(anchoValor), texto(" Voltaje de aplicación a sensor (V)", " Sensor voltage (V)"));
    f.rotulo(3, "LSENSORTIEMPO", texto("Tiempo:", "Time:"));
    c.CSENSORTIEMPO = f.campo<QComboBox>(3, "CSENSORTIEMPO", anchoValor);
    f.ayuda(3, 11, xAyuda(anchoValor), texto(" Tiempo (seg) aplicación tensión previo a lectura", " Time (seconds) with voltage before reading"));

    // Calibration rows: caption, value and help, hidden together for the generic sensor.
    auto filaCalibracion = [&](int fila, const char *rotulo, const QString &titulo, const char *valor, int ayuda,
                               const QString &textoAyuda, QLabel *&destino, QLabel **rotuloDestino, QLabel **ayudaDestino) {
        QLabel *r = f.rotulo(fila, rotulo, titulo);
        destino = f.valor(fila, valor, anchoValor);
        QLabel *h = f.ayuda(fila, ayuda, xAyuda(anchoValor), textoAyuda);
        if (rotuloDestino)
            *rotuloDestino = r;
        if (ayudaDestino)
            *ayudaDestino = h;
        c.filasCalibracion << r << destino << h;
    };
    filaCalibracion(4, "LSENSORRANGOX", texto("Rango:", "Range:"), "LSENSORRANGO", 14, QString(), c.LSENSORRANGO, nullptr, &c.LHelp_14);
    filaCalibracion(5, "LSENSOROFFSETX", QStringLiteral("Offset:"), "LSENSOROFFSET", 15, QString(), c.LSENSOROFFSET, nullptr, &c.LHelp_15);
    filaCalibracion(6, "LSENSORSPANX", QStringLiteral("Span:"), "LSENSORSPAN", 31,
                    texto(" Rango de corriente del sensor (mA)", " Sensor current rante (mA)"), c.LSENSORSPAN, nullptr, nullptr);
    filaCalibracion(7, "LDistanciaInicialX", QString(), "LInitRealDistance", 33, QString(), c.LInitRealDistance,
                    &c.LDistanciaInicialX, &c.LHelp_33);
    filaCalibracion(8, "LColumnaInicialX", QString(), "LinitMeasuredDistance", 13,
                    texto(" Distancia inicial columna de agua (metros)", " Initial distance of water column (meters)"),
                    c.LinitMeasuredDistance, &c.LColumnaInicialX, nullptr);

    f.rotulo(9, "LADCFactor", QStringLiteral("ADC Factor:"));
    c.LZNT_ADCFACTOR = f.valor(9, "LZNT_ADCFACTOR", anchoValor);
    f.rotulo(10, "LVegaCurveX", QStringLiteral("Curve Factor:"));
    c.LVegaCurve = f.valor(10, "LVegaCurve", m->width() - margen - xCampo);
    f.rotulo(11, "LVegaOffsetX", QStringLiteral("Vega Offset:"));
    c.LVegaOffset = f.valor(11, "LVegaOffset", anchoValor);
    constexpr int anchoCalibrar = 150;
    c.BCalibrar = botonMovido(m, "BCalibrar", texto("Inicializar Sensor", "Initialize Sensor"),
                              QRect(m->width() - margen - anchoCalibrar, y(11) - 1, anchoCalibrar, altoCampo + 2));
}

} // namespace

void ponerAyuda(QLabel *ayuda, const QString &texto)
{
    // Help lines are a size smaller than the fields; one too long for its row wraps.
    QFont letra = ayuda->font();
    letra.setPointSizeF(QFont().pointSizeF() - 1);
    ayuda->setFont(letra);
    ayuda->setText(texto);
}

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
    construirSensor(pagina, c, altoMarco(9) + separacion);
    return c;
}
