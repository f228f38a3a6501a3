#include "app/FVelkor.h"
#include "app/Aplicacion.h"
#include "app/EleccionEnlace.h"
#include "app/EtiquetaPulsable.h"
#include "app/PromptsVentana.h"
#include "config/widgets/CamposConfiguracion.h"
#include "config/widgets/VistaConfiguracion.h"
#include "files/Carpetas.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "base/Producto.h"
#include "base/widgets/Escala.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

namespace {
// Window sizes in pixels (15 twips a pixel), before the font's scale.
constexpr int anchoNormal = 875;
constexpr int anchoConsola = 1219;
constexpr int alto = 763;
constexpr int anchoBarraProgreso = 172;  // 2580 twips
// The status line and the progress bar: their top, and the strip they keep at the bottom
// of a window too short for the pages.
constexpr QRect rectEstado(7, 700, 676, 26);
constexpr QRect rectProgreso(692, 700, anchoBarraProgreso + 4, 26);
constexpr int altoFranja = alto - 694;
// Room a title bar and the window's border take, before the window manager says.
constexpr int margenTitulo = 40;

template <typename T>
T *crear(QWidget *padre, const QString &nombre, const QRect &geometria)
{
    auto *w = new T(padre);
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    return w;
}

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

// The help line to the right of a button of the status page. The device's help texts hold
// runs of blanks where their line used to break; one blank is kept.
void ayudaDeBoton(QWidget *marco, const char *nombre, const QString &texto, int y)
{
    auto *ayuda = crear<QLabel>(marco, QLatin1String(nombre), QRect(170, y, marco->width() - 178, 28));
    ayuda->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
    ayuda->setWordWrap(true);
    ponerAyuda(ayuda, texto.simplified());
}
} // namespace

ArranqueVentana ArranqueVentana::delSistema()
{
    ArranqueVentana a;
    a.documentos = carpetaDocumentos();
    a.alternativa = carpetaAlternativa();
    return a;
}

FVelkor::FVelkor(const ArranqueVentana &arranque, QWidget *padre) : QWidget(padre)
{
    Q_INIT_RESOURCE(recursos);
    setObjectName(QStringLiteral("FVelkor"));
    if (arranque.prompts) {
        dialogos = arranque.prompts;
    } else {
        dialogosPropios = std::make_unique<PromptsVentana>(this);
        dialogos = dialogosPropios.get();
    }
    construir();
    formLoad(arranque);
}

FVelkor::~FVelkor() = default;

EnlaceElegido &FVelkor::enlace()
{
    return eleccionEnlace->elegido();
}

Operacion FVelkor::operacion()
{
    return Operacion{enlace(), *avisos, *dialogos};
}

void FVelkor::construir()
{
    setWindowTitle(nombreProducto() + QStringLiteral("  -  v" ZNT_VERSION));
    // Everything but the status line sits on a sheet that scrolls when the screen is smaller
    // than the window.
    areaPaginas = new QScrollArea(this);
    areaPaginas->setObjectName(QStringLiteral("AreaPaginas"));
    areaPaginas->setFrameShape(QFrame::NoFrame);
    areaPaginas->setWidgetResizable(false);
    contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("Contenido"));
    areaPaginas->setWidget(contenido);

    Image1 = crear<EtiquetaPulsable>(contenido, QStringLiteral("Image1"), QRect(8, 6, 120, 52));
    Image1->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    Image1->setScaledContents(true);
    connect(Image1, &EtiquetaPulsable::doblePulsacion, this, &FVelkor::comandosEspecialesPedidos);
    connect(this, &FVelkor::comandosEspecialesPedidos, this, [this] { enOperacion([this] { Image1_DblClick(); }); });

    const QString titulos[3] = {
        texto(" CONFIGURACIÓN GENERAL", " GENERAL SETTINGS"),
        texto(" LECTURA DATOS / HERRAMIENTAS", " DATA READINGS / TOOLS"),
        texto(" IMPORTAR/EXPORTAR CONFIG", " IMPORT/EXPORT CONFIG"),
    };
    const int xs[3] = {140, 380, 640};
    const int anchos[3] = {230, 250, 225};
    for (int i = 0; i < 3; ++i) {
        LMenu[i] = crear<EtiquetaPulsable>(contenido, QStringLiteral("LMenu_%1").arg(i), QRect(xs[i], 24, anchos[i], 26));
        LMenu[i]->setText(titulos[i]);
        LMenu[i]->setCursor(Qt::PointingHandCursor);
        connect(LMenu[i], &EtiquetaPulsable::pulsada, this, [this, i] { LMenu_Click(i); });
    }

    PConfiguracion = crear<QWidget>(contenido, QStringLiteral("PConfiguracion"), QRect(7, 62, 861, 520));
    PEstado = crear<QWidget>(contenido, QStringLiteral("PEstado"), QRect(7, 62, 861, 520));
    construirPaginaConfiguracion();
    vista = new VistaConfiguracion(PConfiguracion, pagina);
    for (const char *nombre : {"LADCFactor", "LZNT_ADCFACTOR"})
        findChild<QWidget *>(QLatin1String(nombre))->setVisible(false);  // shown by a service word
    construirPaginaEstado();
    construirBarraInferior();
    construirConsola();
    escalarDisposicion(this);
    avisos = std::make_unique<FeedbackVentana>(ControlesFeedback{this, LEstado, PScroll, SScroll, TRes, LFicheros});
    conectarBotones();
}

void FVelkor::construirPaginaConfiguracion()
{
    QWidget *p = PConfiguracion;
    marco(p, QStringLiteral("FSIM"), texto("Configuración de tarjeta SIM y Tecnología", "SIM Card and Technology"), QRect(0, 0, 425, 150));
    marco(p, QStringLiteral("FFTP"), texto("Configuración de servidor FTP", "FTP Server Configuration"), QRect(0, 154, 425, 200));
    marco(p, QStringLiteral("FNTP"), texto("Configuración servidores de hora NTP", "NTP Time Server Configuration"), QRect(0, 358, 425, 90));
    marco(p, QStringLiteral("FMQTT"), texto("Configuración de servidor MQTT", "MQTT server Configuration "), QRect(0, 0, 0, 0))->setGeometry(435, 0, 426, 200);
    auto *lectura = marco(p, QStringLiteral("FLECTURA"), texto("Configuración de Lectura y Envío", "Reading and Sending configuration"), QRect(435, 204, 426, 150));
    boton(lectura, QStringLiteral("BHorarios"), texto("Modificar Horarios", "Schedule Modification"), QRect(270, 20, 146, 26));
    auto *sensor = marco(p, QStringLiteral("FSENSORX"), texto("Configuración del Sensor", "Sensor configuration"), QRect(435, 358, 426, 160));
    boton(sensor, QStringLiteral("BCalibrar"), texto("Inicializar Sensor", "Initialize Sensor"), QRect(270, 20, 146, 26));
}

void FVelkor::construirPaginaEstado()
{
    QWidget *p = PEstado;
    auto *estado = marco(p, QStringLiteral("FEstado"), texto("Estado del Dispositivo", "Device Status"), QRect(0, 0, 425, 290));
    boton(estado, QStringLiteral("BLeerEstado"), texto("Leer Estado", "Read Status"), QRect(10, 22, 140, 28));
    boton(estado, QStringLiteral("BSetHora"), texto("Ajustar Fecha/Hora", "Set Date/Time"), QRect(160, 22, 140, 28));
    // One row a value: caption, value and help line; the distance row follows the sensor type.
    QList<RotuloEstado> filas = rotulosEstado();
    filas.insert(3, RotuloEstado{QStringLiteral("LDistanciaX"), QString(), QStringLiteral("LNivelSensor"), QString()});
    int y = 62;
    for (const RotuloEstado &f : filas) {
        etiqueta(estado, f.caption, f.texto, QRect(10, y, 104, 24));
        auto *valor = etiqueta(estado, f.valor, QString(), QRect(116, y, 152, 24));
        valor->setFrameShape(QFrame::Panel);
        valor->setFrameShadow(QFrame::Sunken);
        auto *ayuda = etiqueta(estado, f.valor == QLatin1String("LNivelSensor") ? QStringLiteral("LHelp_24") : f.valor + QStringLiteral("Ayuda"), QString(), QRect(274, y, 146, 26));
        ayuda->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
        ayuda->setWordWrap(true);  // two lines fit between rows
        ponerAyuda(ayuda, f.ayuda);
        y += 27;
    }
    auto *test = marco(p, QStringLiteral("FTEST"), texto("Test de Sensor y Comunicaciones", "Sensor and Communication Tests"), QRect(0, 294, 425, 110));
    boton(test, QStringLiteral("BTestLocal"), texto("Realizar Test Local", "Run local test"), QRect(10, 22, 150, 28));
    boton(test, QStringLiteral("BTestEnvio"), texto("Realizar Test Envío", "Run commun. test"), QRect(10, 62, 150, 28));
    ayudaDeBoton(test, "BTestLocalAyuda", texto(" Realizar una lectura del sensor y          guardar los datos localmente.",
                                                " Take a sensor reading and save          data locally."), 22);
    ayudaDeBoton(test, "BTestEnvioAyuda", texto(" Enviar un fichero de datos de test       almacenado localmente al servidor remoto",
                                                " Send on file locally stored to remote     server."), 62);
    auto *pass = marco(p, QStringLiteral("FPASSWORDX"), texto("Password de Acceso Local", "Local Access Password"), QRect(0, 408, 425, 56));
    boton(pass, QStringLiteral("BPassword"), texto("Cambiar Password", "Change Password"), QRect(10, 20, 150, 28));
    ayudaDeBoton(pass, "BPasswordAyuda", texto(" Cambia el Password de acceso", " Change the access password"), 20);
    auto *power = marco(p, QStringLiteral("FPOWER"), texto("Alimentación del Sensor", "Sensor Power"), QRect(0, 466, 425, 54));
    boton(power, QStringLiteral("BPowerOnOff_0"), QStringLiteral("On"), QRect(10, 20, 70, 26));
    boton(power, QStringLiteral("BPowerOnOff_1"), QStringLiteral("Off"), QRect(90, 20, 70, 26));
    ayudaDeBoton(power, "BPowerOnOffAyuda", texto(" Activa / Desactiva manualmente la      alimentación del sensor.",
                                                  " Manually turn on/off the power of sensor."), 20);
    power->setVisible(false);  // shown by a service command

    auto *ficheros = marco(p, QStringLiteral("FFILES"), texto("Lectura Local de Ficheros de Datos", "Local Reading of Data Files"), QRect(435, 0, 426, 520));
    boton(ficheros, QStringLiteral("BGetFileList"), texto("Leer lista ficheros", "Read file list"), QRect(10, 22, 150, 28));
    etiqueta(ficheros, QStringLiteral("LLISTA"), texto("Ficheros de datos en sensor (0)", "Data files stored in sensor (0)"), QRect(10, 56, 400, 20));
    LFicheros = crear<QListWidget>(ficheros, QStringLiteral("LFicheros"), QRect(10, 78, 406, 300));
    LFicheros->setSelectionMode(QAbstractItemView::NoSelection);
    boton(ficheros, QStringLiteral("BImportar_0"), texto("Importar", "Import"), QRect(10, 386, 130, 28));
    boton(ficheros, QStringLiteral("BImportar_1"), texto("Importar y Borrar", "Import and Delete"), QRect(146, 386, 130, 28));
    boton(ficheros, QStringLiteral("BDelFiles"), texto("Borrar", "Delete"), QRect(282, 386, 130, 28));
    etiqueta(ficheros, QStringLiteral("LDirectorioDatosX"), texto("Directorio de datos:", "Data directory:"), QRect(10, 424, 400, 20));
    LDirectorioDatos = etiqueta(ficheros, QStringLiteral("LDirectorioDatos"), QString(), QRect(10, 446, 406, 22));
    LDirectorioDatos->setFrameShape(QFrame::StyledPanel);
    boton(ficheros, QStringLiteral("BDirectorioDatos"), texto("Cambiar directorio", "Change folder"), QRect(10, 476, 150, 28));
    boton(ficheros, QStringLiteral("BAbrirUbicacion"), texto("Abrir ubicación", "Open location"), QRect(166, 476, 150, 28));
}

void FVelkor::construirBarraInferior()
{
    PBotones = crear<QWidget>(contenido, QStringLiteral("PBotones"), QRect(7, 588, 861, 40));
    boton(PBotones, QStringLiteral("BLogin"), QStringLiteral("Login"), QRect(0, 4, 150, 32));
    boton(PBotones, QStringLiteral("BGetConfig"), texto("Leer Configuración", "Read configuration"), QRect(160, 4, 200, 32));
    boton(PBotones, QStringLiteral("BSetConfig"), texto("Establecer Configuración", "Set configuration"), QRect(370, 4, 220, 32));
    boton(PBotones, QStringLiteral("BSalirConfig"), texto("Salir de Modo Configuración", "Exit configuration mode"), QRect(600, 4, 261, 32));

    auto *frame1 = marco(contenido, QStringLiteral("Frame1"), QString(), QRect(7, 634, 300, 56));
    auto *frame2 = marco(contenido, QStringLiteral("Frame2"), QString(), QRect(315, 634, 553, 56));
    eleccionEnlace = new EleccionEnlace(frame1, frame2, this);
    etiqueta(frame2, QStringLiteral("LCurrentBluetoothX"), QStringLiteral("Current device:"), QRect(140, 16, 110, 28));
    etiqueta(frame2, QStringLiteral("LCurrentBluetooth"), QString(), QRect(250, 16, 295, 28));

    LEstado = etiqueta(this, QStringLiteral("LEstado"), QString(), rectEstado);
    LEstado->setFrameShape(QFrame::Panel);
    LEstado->setFrameShadow(QFrame::Sunken);
    PScroll = crear<QFrame>(this, QStringLiteral("PScroll"), rectProgreso);
    PScroll->setFrameShape(QFrame::Panel);
    PScroll->setFrameShadow(QFrame::Sunken);
    SScroll = crear<QFrame>(PScroll, QStringLiteral("SScroll"), QRect(2, 2, 0, 22));
    SScroll->setStyleSheet(QStringLiteral("background-color: rgb(0, 100, 0);"));
}

void FVelkor::construirConsola()
{
    Frame22 = marco(contenido, QStringLiteral("Frame22"), QString(), QRect(880, 6, 332, 750));
    etiqueta(Frame22, QStringLiteral("Label30"), QStringLiteral(" AT:"), QRect(8, 16, 30, 26));
    auto *envio = crear<QLineEdit>(Frame22, QStringLiteral("TEnvio"), QRect(40, 16, 210, 26));
    auto *enviar = boton(Frame22, QStringLiteral("BEnviarAT"), QStringLiteral("Send"), QRect(256, 16, 68, 26));
    // Enter sends; every other key edits. The text stays for sending again.
    connect(envio, &QLineEdit::returnPressed, this, [this] { enOperacion([this] { BEnviarAT_Click(); }); });
    connect(enviar, &QPushButton::clicked, this, [this] { enOperacion([this] { BEnviarAT_Click(); }); });
    etiqueta(Frame22, QStringLiteral("LabelX"), QStringLiteral("Modem serial/usb output:"), QRect(8, 48, 250, 22));
    TRes = crear<QPlainTextEdit>(Frame22, QStringLiteral("TRes"), QRect(8, 72, 316, 636));
    TRes->setReadOnly(true);
    TRes->setMaximumBlockCount(0);
    auto *borrar = boton(Frame22, QStringLiteral("BBorrar"), QStringLiteral("Clean"), QRect(256, 714, 68, 28));
    connect(borrar, &QPushButton::clicked, this, &FVelkor::BBorrar_Click);
    Frame22->setVisible(false);
}

void FVelkor::formLoad(const ArranqueVentana &arranque)
{
    opcionMQTT = true;
    opcion4G = true;
    prepararCarpetas(arranque.documentos, arranque.alternativa, *dialogos);
    LDirectorioDatos->setText(textoDirectorioDatos());
    pagina.cargandoConfiguracion = true;
    if (QFileInfo::exists(directorioBase + QStringLiteral("/mqtt.bin")))
        opcionMQTT = true;
    findChild<QWidget *>(QStringLiteral("FMQTT"))->setVisible(opcionMQTT);
    if (QFileInfo::exists(directorioBase + QStringLiteral("/4g.bin")))
        opcion4G = true;
    valoresIniciales(pagina, opcionMQTT, opcion4G);
    vista->mostrar();
    mostrarEstado();
    refreshNumberOfFiles();
    // The ports given on the command line now; the system's once the window is on screen.
    eleccionEnlace->iniciar(arranque.puertosExtra, {});
    fuentePuertos = arranque.fuentePuertos;
    LMenu_Click(0);
    aplicarTamano();
    avisos->setSScroll(0);
    avisos->habilitarBotones(false, true);
    pagina.cargandoConfiguracion = false;
}

void FVelkor::aplicarTamano()
{
    const Escala e = Escala::actual();
    const QSize diseno = e.size(QSize(consola ? anchoConsola : anchoNormal, alto));
    contenido->setFixedSize(diseno);
    // Where the screen has no room for the whole window, it opens at the room there is.
    QSize sitio = diseno;
    if (const QScreen *pantalla = screen()) {
        const QSize marco = isVisible() && frameGeometry().size() != size() ? frameGeometry().size() - size()
                                                                              : QSize(0, margenTitulo);
        const QSize libre = pantalla->availableGeometry().size() - marco;
        sitio = sitio.boundedTo(libre);
        // Room for the scroll bar beside the pages, where the screen has it.
        if (sitio.height() < diseno.height())
            sitio.setWidth(qMin(diseno.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), libre.width()));
    }
    setFixedSize(sitio);
    colocar();
}

void FVelkor::colocar()
{
    // The pages fill the window; when they do not fit, they scroll above the status line,
    // which stays at the foot of the window.
    const Escala e = Escala::actual();
    const bool caben = width() >= contenido->width() && height() >= contenido->height();
    areaPaginas->setGeometry(0, 0, width(), caben ? height() : height() - e.alto(altoFranja));
    // A narrower window keeps the bar's distance from its right edge; the status line gives way.
    QRect progreso = e.rect(rectProgreso);
    progreso.moveTop(height() - e.alto(alto - rectProgreso.y()));
    progreso.moveLeft(qMin(progreso.x(), width() - e.ancho(anchoNormal - rectProgreso.x())));
    QRect estado = e.rect(rectEstado);
    estado.moveTop(progreso.y());
    estado.setRight(qMin(estado.right(), progreso.x() - e.ancho(rectProgreso.x() - rectEstado.right())));
    LEstado->setGeometry(estado);
    PScroll->setGeometry(progreso);
    LEstado->raise();
    PScroll->raise();
}

void FVelkor::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocar();
}

void FVelkor::setConsola(bool activa)
{
    consola = activa;
    Frame22->setVisible(consola);
    aplicarTamano();
}

void FVelkor::enOperacion(const std::function<void()> &accion)
{
    ++operacionesEnCurso;
    accion();
    if (--operacionesEnCurso == 0 && cierrePendiente)
        QTimer::singleShot(0, this, &QWidget::close);
}

bool FVelkor::event(QEvent *evento)
{
    // The window's first paint pass (its children paint within it) has drawn it.
    const bool tratado = QWidget::event(evento);
    if ((evento->type() == QEvent::UpdateRequest || evento->type() == QEvent::Paint) && fuentePuertos) {
        QTimer::singleShot(0, this, [this, fuente = std::move(fuentePuertos)] { eleccionEnlace->listarTambien(fuente); });
        fuentePuertos = nullptr;
    }
    return tratado;
}

void FVelkor::closeEvent(QCloseEvent *evento)
{
    // Closing now would cut the operation short: a sensor being initialised would stay
    // powered. The operation runs to its end (powering the sensor down), then the window closes.
    if (operacionEnCurso()) {
        evento->ignore();
        if (!cierrePendiente) {
            cierrePendiente = true;
            setWindowTitle(windowTitle() + texto("  -  cerrando al terminar la operación",
                                                 "  -  closing when the operation ends"));
            avisos->setEstado(texto("La operación sigue en curso: la ventana se cerrará al terminar.",
                                    "The operation is still running: the window will close when it ends."));
        }
        return;
    }
    QWidget::closeEvent(evento);
}

void FVelkor::BBorrar_Click()
{
    avisos->vaciarTraza();
}

void FVelkor::LMenu_Click(int indice)
{
    if (indice == 2) {
        emit importExportPedido();
        return;
    }
    paginaVisible = indice;
    PConfiguracion->setVisible(indice == 0);
    PEstado->setVisible(indice == 1);
    const QString activo = QStringLiteral("QLabel { font-weight: bold; color: rgb(0, 100, 0); border: 1px solid rgb(0, 100, 0); }");
    const QString inactivo = QStringLiteral("QLabel { font-weight: normal; color: black; border: none; } QLabel:disabled { color: gray; }");
    LMenu[0]->setStyleSheet(indice == 0 ? activo : inactivo);
    LMenu[1]->setStyleSheet(indice == 1 ? activo : inactivo);
    for (const char *nombre : {"BGetConfig", "BSetConfig"})
        findChild<QWidget *>(QLatin1String(nombre))->setVisible(indice == 0);
}
