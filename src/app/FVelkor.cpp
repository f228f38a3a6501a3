#include "app/FVelkor.h"
#include "app/Aplicacion.h"
#include "app/Controles.h"
#include "app/EleccionEnlace.h"
#include "app/EtiquetaPulsable.h"
#include "app/ParteConsola.h"
#include "app/ParteFicheros.h"
#include "app/ParteHerramientas.h"
#include "app/PromptsVentana.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "base/Producto.h"
#include "base/widgets/Escala.h"
#include "files/Carpetas.h"
#include "link/EnlaceElegido.h"
#include "link/LectorRespuesta.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

using namespace controles;

namespace {
// Window sizes in pixels (15 twips a pixel), before the font's scale: the inside of the window,
// down to the status line and a margin under it as wide as the one at its left. The console
// column runs further down, beside the status line.
constexpr int anchoNormal = 875;
constexpr int anchoConsola = 1219;
constexpr int altoNormal = 733;
constexpr int altoConsola = 763;
constexpr int anchoBarraProgreso = 172;  // 2580 twips
// The status line and the progress bar as placed in a window of the normal height; they keep
// their distance from its foot, and a window too short for the pages keeps this strip for them.
constexpr QRect rectEstado(7, 700, 676, 26);
constexpr QRect rectProgreso(692, 700, anchoBarraProgreso + 4, 26);
constexpr int altoFranja = altoNormal - 694;
// Room a title bar and the window's border may take, until the window is on screen and the
// window system says what they take (nothing, where no window manager runs).
constexpr int margenTitulo = 40;
} // namespace

ArranqueVentana ArranqueVentana::delSistema()
{
    ArranqueVentana a;
    a.documentos = carpetaDocumentos();
    a.alternativa = carpetaAlternativa();
    a.hayBluetooth = hayAdaptadorBluetooth();
    return a;
}

FVelkor::FVelkor(const ArranqueVentana &arranque, QWidget *padre)
    : QWidget(padre), pedirPasswordLogin(arranque.pedirPasswordLogin)
{
    Q_INIT_RESOURCE(recursos);
    setObjectName(QStringLiteral("FVelkor"));
    if (arranque.prompts) {
        dialogos = arranque.prompts;
    } else {
        dialogosPropios = std::make_unique<PromptsVentana>(this);
        dialogos = dialogosPropios.get();
    }
    construir(arranque);
    formLoad(arranque);
}

FVelkor::~FVelkor() = default;

EnlaceElegido &FVelkor::enlace()
{
    return eleccion->elegido();
}

ParteFicheros &FVelkor::ficheros()
{
    return paginaHerramientas->ficheros();
}

Operacion FVelkor::operacion()
{
    return Operacion{enlace(), *avisos, *dialogos};
}

void FVelkor::construir(const ArranqueVentana &arranque)
{
    setWindowTitle(nombreProducto() + QStringLiteral("  -  v" ZNT_VERSION));
    // Everything but the status line sits on a sheet that scrolls when the screen is smaller
    // than the window.
    area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("AreaPaginas"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("Contenido"));
    area->setWidget(contenido);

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

    paginaConfiguracion = new ParteConfiguracion(*this, arranque.dialogosZnt, arranque.pedirValoresSensor, contenido);
    paginaHerramientas = new ParteHerramientas(*this, *paginaConfiguracion, contenido);
    construirBarraInferior();
    consolaAT = new ParteConsola(*this, respuesta, contenido);
    escalarDisposicion(this);

    ControlesFeedback c;
    c.LEstado = LEstado;
    c.PScroll = PScroll;
    c.SScroll = SScroll;
    c.traza = &consolaAT->panelTraza();
    c.LFicheros = ficheros().listaFicheros();
    c.operacion = paginaConfiguracion->controlesOperacion() + paginaHerramientas->controlesOperacion()
                  + ficheros().controlesOperacion() + QList<QWidget *>{LMenu[0], LMenu[1], LMenu[2]}
                  + paginaConfiguracion->marcos() + paginaHerramientas->marcos() + QList<QWidget *>{&ficheros()};
    c.ficheros = ficheros().botonesFicheros();
    c.login = BLogin;
    avisos = std::make_unique<FeedbackVentana>(c);

    paginaConfiguracion->setAlimentacion([this](int indice) { paginaHerramientas->BPowerOnOff_Click(indice); });
    // A reading or a new sensor type changes the level the status page shows.
    connect(paginaConfiguracion, &ParteConfiguracion::nivelCambiado, paginaHerramientas, &ParteHerramientas::mostrarEstado);
    connect(this, &FVelkor::importExportPedido, paginaConfiguracion, &ParteConfiguracion::abrirImportExport);
}

void FVelkor::construirBarraInferior()
{
    auto *barra = crear<QWidget>(contenido, QStringLiteral("PBotones"), QRect(7, 588, 861, 40));
    BLogin = boton(barra, QStringLiteral("BLogin"), QStringLiteral("Login"), QRect(0, 4, 150, 32));
    alPulsar(BLogin, [this] { BLogin_Click(); });
    paginaConfiguracion->ponerBotonesBarra(barra);

    auto *frame1 = marco(contenido, QStringLiteral("Frame1"), QString(), QRect(7, 634, 300, 56));
    Frame2 = marco(contenido, QStringLiteral("Frame2"), QString(), QRect(315, 634, 553, 56));
    eleccion = new EleccionEnlace(frame1, Frame2, this);
    etiqueta(Frame2, QStringLiteral("LCurrentBluetoothX"), QStringLiteral("Current device:"), QRect(140, 16, 110, 28));
    LCurrentBluetooth = etiqueta(Frame2, QStringLiteral("LCurrentBluetooth"), QString(), QRect(250, 16, 295, 28));

    LEstado = etiqueta(this, QStringLiteral("LEstado"), QString(), rectEstado);
    LEstado->setFrameShape(QFrame::Panel);
    LEstado->setFrameShadow(QFrame::Sunken);
    PScroll = crear<QFrame>(this, QStringLiteral("PScroll"), rectProgreso);
    PScroll->setFrameShape(QFrame::Panel);
    PScroll->setFrameShadow(QFrame::Sunken);
    SScroll = crear<QFrame>(PScroll, QStringLiteral("SScroll"), QRect(2, 2, 0, 22));
    SScroll->setStyleSheet(QStringLiteral("background-color: rgb(0, 100, 0);"));
}

void FVelkor::formLoad(const ArranqueVentana &arranque)
{
    opcionMQTT = true;
    opcion4G = true;
    prepararCarpetas(arranque.documentos, arranque.alternativa, *dialogos);
    ficheros().mostrarDirectorio();
    PaginaConfiguracion &pagina = paginaConfiguracion->pagina();
    pagina.cargandoConfiguracion = true;
    if (QFileInfo::exists(directorioBase + QStringLiteral("/mqtt.bin")))
        opcionMQTT = true;
    if (QFileInfo::exists(directorioBase + QStringLiteral("/4g.bin")))
        opcion4G = true;
    paginaConfiguracion->iniciar(opcionMQTT, opcion4G);
    paginaHerramientas->mostrarEstado();
    ficheros().refreshNumberOfFiles();
    // The ports given on the command line now; the system's once the window is on screen.
    eleccion->iniciar(arranque.puertosExtra, {}, arranque.hayBluetooth);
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
    const QSize diseno = e.size(consolaVisible ? QSize(anchoConsola, altoConsola) : QSize(anchoNormal, altoNormal));
    contenido->setFixedSize(diseno);
    // Where the screen has no room for the whole window, it opens at the room there is.
    QSize sitio = diseno;
    if (const QScreen *pantalla = screen()) {
        const QSize marco = isVisible() ? frameGeometry().size() - size() : QSize(0, margenTitulo);
        // At a fractional scale the screen's size in these units is rounded and may claim a
        // pixel the screen does not have (1366 px at 1.5 reads as 911): keep one unit less.
        const qreal escala = pantalla->devicePixelRatio();
        const int ajuste = qFuzzyCompare(escala, qreal(qRound(escala))) ? 0 : 1;
        const QSize libre = pantalla->availableGeometry().size() - marco - QSize(ajuste, ajuste);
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
    area->setGeometry(0, 0, width(), caben ? height() : height() - e.alto(altoFranja));
    // A narrower window keeps the bar's distance from its right edge; the status line gives way.
    QRect progreso = e.rect(rectProgreso);
    progreso.moveTop(height() - e.alto(altoNormal - rectProgreso.y()));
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
    consolaVisible = activa;
    consolaAT->setVisible(consolaVisible);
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
    const bool tratado = QWidget::event(evento);
    // On screen, the window's frame is known (or known to be none) and the screen it is on:
    // the size follows them.
    if (evento->type() == QEvent::Show || evento->type() == QEvent::Move)
        aplicarTamano();
    // The window's first paint pass (its children paint within it) has drawn it.
    if ((evento->type() == QEvent::UpdateRequest || evento->type() == QEvent::Paint) && fuentePuertos) {
        QTimer::singleShot(0, this, [this, fuente = std::move(fuentePuertos)] { eleccion->listarTambien(fuente); });
        fuentePuertos = nullptr;
    }
    return tratado;
}

void FVelkor::closeEvent(QCloseEvent *evento)
{
    // Closing now would cut the operation short: a sensor being initialised would stay
    // powered. The operation runs to its end (powering the sensor down), then the window closes;
    // meanwhile it waits no more for a quiet line, but in its clean-up steps.
    if (operacionEnCurso()) {
        evento->ignore();
        cortarEsperasSilencio(true);
        if (!cierrePendiente) {
            cierrePendiente = true;
            setWindowTitle(windowTitle() + texto("  -  cerrando al terminar la operación",
                                                 "  -  closing when the operation ends"));
            avisos->setEstado(texto("La operación sigue en curso: la ventana se cerrará al terminar.",
                                    "The operation is still running: the window will close when it ends."));
        }
        return;
    }
    cortarEsperasSilencio(false);
    QWidget::closeEvent(evento);
}

void FVelkor::LMenu_Click(int indice)
{
    if (indice == 2) {
        emit importExportPedido();
        return;
    }
    paginaVisible = indice;
    paginaConfiguracion->mostrarPagina(indice == 0);
    paginaHerramientas->setVisible(indice == 1);
    const QString activo = QStringLiteral("QLabel { font-weight: bold; color: rgb(0, 100, 0); border: 1px solid rgb(0, 100, 0); }");
    const QString inactivo = QStringLiteral("QLabel { font-weight: normal; color: black; border: none; } QLabel:disabled { color: gray; }");
    LMenu[0]->setStyleSheet(indice == 0 ? activo : inactivo);
    LMenu[1]->setStyleSheet(indice == 1 ? activo : inactivo);
}
