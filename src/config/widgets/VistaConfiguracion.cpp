/*
 * Ties the configuration page's widgets to a PaginaConfiguracion. Text and combo boxes are found
 * by object name from the page table (camposPagina) and paired with member pointers into the page.
 * mostrar and recoger copy over the same pairs in opposite directions, while the radio pairs, the
 * MQTT box, captions and row groups are handled one by one. Edits arrive through EventosCampos key
 * rules, through clicks that mark the page changed, and through combo choices that collect every
 * widget into the page, run the page's rule for that combo and redisplay.
 */
#include "config/widgets/VistaConfiguracion.h"

#include "config/CamposPagina.h"
#include "config/ModoEnvio.h"
#include "config/PaginaConfiguracion.h"
#include "config/widgets/ComboLibre.h"
#include "config/widgets/EventosCampos.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <array>
#include <vector>

namespace {

// The text boxes and combo boxes of the page beside the fields of the page they show.
struct TextoEnlazado
{
    QLineEdit *campo;
    // The member pointer lets p.*valor read or write that field of whichever page is given.
    QString PaginaConfiguracion::*valor;
};
struct ComboEnlazado
{
    QComboBox *campo;
    Combo PaginaConfiguracion::*valor;
};

// A control named in the table but missing from the page aborts through qFatal instead of
// returning null.
template <typename W>
W *control(QWidget *pagina, const char *nombre)
{
    W *w = pagina->findChild<W *>(QLatin1String(nombre));
    if (!w)
        qFatal("No control %s on the configuration page", nombre);
    return w;
}

// The text boxes (T...) and the combo boxes of the page's table.
std::vector<TextoEnlazado> textosEnlazados(QWidget *pagina)
{
    // A table entry is taken when its control name starts with 'T' and it has a text member, for
    // example "TSIMAPN". The list is rebuilt with a findChild lookup on every call.
    std::vector<TextoEnlazado> enlazados;
    for (const CampoPagina &c : camposPagina())
        if (c.control && c.control[0] == 'T' && c.texto)
            enlazados.push_back({control<QLineEdit>(pagina, c.control), c.texto});
    return enlazados;
}

std::vector<ComboEnlazado> combosEnlazados(QWidget *pagina)
{
    // Only the combo member is checked here, so a control named by a combo entry must be a
    // QComboBox or control aborts.
    std::vector<ComboEnlazado> enlazados;
    for (const CampoPagina &c : camposPagina())
        if (c.combo)
            enlazados.push_back({control<QComboBox>(pagina, c.control), c.combo});
    return enlazados;
}

void ponerTexto(QLineEdit *campo, const QString &texto)
{
    if (campo->text() == texto)
        return;  // keeps the cursor and undo history of an unchanged box
    // The blocker silences the box's signals during setText and releases them when the function
    // returns.
    const QSignalBlocker bloqueo(campo);
    campo->setText(texto);
}

void ponerOpciones(QRadioButton *const (&botones)[2], const std::array<bool, 2> &valores)
{
    // Both options may be clear before the first reading: exclusivity is lifted meanwhile.
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker bloqueo(botones[i]);
        // While auto-exclusive, a checked button refuses to be unchecked, so {false, false} could
        // not be shown.
        botones[i]->setAutoExclusive(false);
        botones[i]->setChecked(valores[i]);
    }
    for (QRadioButton *b : botones)
        b->setAutoExclusive(true);
}

// Both options come back unchecked if neither was ever chosen.
void recogerOpciones(QRadioButton *const (&botones)[2], std::array<bool, 2> &valores)
{
    for (int i = 0; i < 2; ++i)
        valores[i] = botones[i]->isChecked();
}

void mostrarFilas(const QList<QWidget *> &filas, bool visibles)
{
    for (QWidget *w : filas)
        w->setVisible(visibles);
}

// The helper counts characters that are not ASCII digits and accepts the edit when that count did
// not grow. For example, "12a" to "123a" gives 1 then 1 and is accepted, while "12" to "12x" gives
// 0 then 1 and is refused. Deleting characters never raises the count.
bool soloDigitosAnadidos(const QString &antes, const QString &despues)
{
    auto otros = [](const QString &s) {
        qsizetype n = 0;
        for (QChar ch : s)
            n += !ch.isDigit() || ch.unicode() > 127;
        return n;
    };
    return otros(despues) <= otros(antes);
}

} // namespace

// When no page widget is given, the view creates its own, owns it through paginaPropia and has no
// QObject parent. The members are initialised in declaration order, so paginaPropia exists before
// pConfiguracion, and pConfiguracion before c is built inside it.
VistaConfiguracion::VistaConfiguracion(QWidget *pagina_, PaginaConfiguracion &pagina)
    : QObject(pagina_),
      paginaPropia(pagina_ ? nullptr : std::make_unique<QWidget>()),
      pConfiguracion(pagina_ ? pagina_ : paginaPropia.get()),
      pagina(pagina),
      c(construirCampos(pConfiguracion)),
      eventos(new EventosCampos(pagina, this))
{
    // The key rules and connections are set up before the first mostrar fills the widgets.
    vigilarCampos();
    conectar();
    mostrar();
}

// When set, paginaPropia deletes the owned page widget and every field built in it.
VistaConfiguracion::~VistaConfiguracion() = default;

void VistaConfiguracion::vigilarCampos()
{
    using T = EventosCampos::Teclado;
    // Text boxes whose key presses mark the page, then those whose do not.
    for (QLineEdit *t : {c.TSIMAPN, c.TSIMUSER, c.TSIMPASSWORD, c.TFTPSERVER, c.TFTPUSER, c.TFTPPATH,
                         c.TMQTTSERVER, c.TMQTT_ID, c.TMQTTUSER, c.TMQTTPASSWORD, c.TNTP1, c.TNTP2,
                         c.TSENSORMIN, c.TSENSORMAX, c.TSENSORHIST})
        eventos->vigilar(t, true, T::Libre, true);
    // These boxes get the focus colour, but key presses in them do not mark the page changed.
    for (QLineEdit *t : {c.TSIMPIN, c.TFTPPASSWORD, c.TMQTTLOGGER, c.TMQTTDNS, c.TMQTTAT, c.TMQTTATR})
        eventos->vigilar(t, true, T::Libre, false);
    // Only digits can be typed here. idEditado covers pastes and drops, which the key filter does
    // not see.
    eventos->vigilar(c.TSENSORID, true, T::SoloDigitos, true);
    // The hour boxes get no focus colour and accept only Left and Right, so they can be scrolled
    // but not typed into.
    for (QLineEdit *t : {c.TSENSORHORALECTURA, c.TSENSORHORAENVIO})
        eventos->vigilar(t, false, T::SoloFlechas);
    // Combo boxes ignore the keyboard, so a value changes only through a mouse choice, which
    // arrives as activated.
    for (QComboBox *k : {c.CTECNOLOGIA, c.CTIPO, c.CSENSORVOLTAJE, c.CSENSORTIEMPO, c.CSENSORSEGUNDOSON,
                         c.CSENSORMODOENVIO})
        eventos->vigilar(k, true, T::Bloqueado);
    eventos->vigilar(c.CSENSORUMBRAL, false, T::Bloqueado);
}

// activated comes only from the user, so mostrar's own updates to the box never trigger the
// action.
void VistaConfiguracion::alElegir(QComboBox *caja, void (VistaConfiguracion::*accion)())
{
    connect(caja, &QComboBox::activated, this, [this, caja, accion] {
        quitarTextoLibre(caja);
        (this->*accion)();
    });
}

void VistaConfiguracion::conectar()
{
    for (QComboBox *k : {c.CTECNOLOGIA, c.CSENSORVOLTAJE, c.CSENSORTIEMPO, c.CSENSORSEGUNDOSON})
        alElegir(k, &VistaConfiguracion::eleccionSimple);
    alElegir(c.CSENSORMODOENVIO, &VistaConfiguracion::eleccionModoEnvio);
    alElegir(c.CTIPO, &VistaConfiguracion::eleccionTipo);
    alElegir(c.CSENSORUMBRAL, &VistaConfiguracion::eleccionUmbral);

    // These buttons only mark the page changed. Their values reach the page in recoger.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             c.OFTPMODO[0], c.OFTPMODO[1], c.OFTPTIPO[0], c.OFTPTIPO[1], c.CMQTTENABLED})
        connect(b, &QAbstractButton::clicked, this, [this] { pagina.setCambios(true); });

    // textEdited is emitted for typing, pastes and drops, but not for setText in mostrar.
    connect(c.TSENSORID, &QLineEdit::textEdited, this, &VistaConfiguracion::idEditado);
}

void VistaConfiguracion::eleccionSimple()
{
    pagina.setCambios(true);
}

// recoger runs first so that setPantallaModoFtpHTTP works on the values currently shown. mostrar
// then displays whatever the rule changed.
void VistaConfiguracion::eleccionModoEnvio()
{
    recoger();
    pagina.setCambios(true);
    setPantallaModoFtpHTTP(pagina);
    mostrar();
}

// The signal is emitted after mostrar, so its listeners see a page that already follows the new
// type.
void VistaConfiguracion::eleccionTipo()
{
    recoger();
    CTIPO_Click(pagina);
    mostrar();
    emit tipoSensorCambiado();
}

void VistaConfiguracion::eleccionUmbral()
{
    recoger();
    CSENSORUMBRAL_Click(pagina);
    mostrar();
}

void VistaConfiguracion::idEditado(const QString &nuevo)
{
    // Typing is filtered key by key; a paste or a drop must not bring in other characters.
    if (soloDigitosAnadidos(idAceptado, nuevo)) {
        idAceptado = nuevo;
        return;
    }
    // Otherwise the last accepted text is put back with the box's signals blocked.
    const QSignalBlocker bloqueo(c.TSENSORID);
    c.TSENSORID->setText(idAceptado);
}

void VistaConfiguracion::mostrar()
{
    // The old flag is saved rather than cleared, so a call made while a load is already running
    // leaves it raised afterwards.
    const bool cargando = pagina.cargandoConfiguracion;
    pagina.cargandoConfiguracion = true;
    const PaginaConfiguracion &p = pagina;

    for (const TextoEnlazado &t : textosEnlazados(pConfiguracion))
        ponerTexto(t.campo, p.*t.valor);
    for (const ComboEnlazado &e : combosEnlazados(pConfiguracion))
        mostrarCombo(e.campo, p.*e.valor);
    // The reference for idEditado is reset to the id just shown.
    idAceptado = p.TSENSORID;

    c.FFTP->setTitle(p.FFTPCaption);
    ponerOpciones(c.OFTPMODO, p.OFTPMODO);
    ponerOpciones(c.OFTPTIPO, p.OFTPTIPO);
    mostrarFilas(c.rutaModoTipo, p.rutaModoTipoFtpVisibles);

    {
        const QSignalBlocker bloqueo(c.CMQTTENABLED);
        c.CMQTTENABLED->setChecked(p.CMQTTENABLED);
    }

    c.LBaseTiempos->setText(p.LBaseTiempos);
    ponerAyuda(c.LHelpHoraLectura, p.LHelpHoraLectura);
    ponerAyuda(c.LHelpHoraEnvio, p.LHelpHoraEnvio);
    mostrarFilas(c.umbrales, p.umbralesVisibles);

    c.LSENSORRANGO->setText(p.LSENSORRANGO);
    c.LSENSOROFFSET->setText(p.LSENSOROFFSET);
    c.LSENSORSPAN->setText(p.LSENSORSPAN);
    c.LInitRealDistance->setText(p.LInitRealDistance);
    c.LinitMeasuredDistance->setText(p.LinitMeasuredDistance);
    c.LZNT_ADCFACTOR->setText(p.LZNT_ADCFACTOR);
    c.LVegaCurve->setText(p.LVegaCurve);
    c.LVegaOffset->setText(p.LVegaOffset);
    ponerAyuda(c.LHelp_14, p.LHelp_14);
    ponerAyuda(c.LHelp_15, p.LHelp_15);
    ponerAyuda(c.LHelp_33, p.LHelp_33);
    ponerAyuda(c.LHelp_46, p.LHelp_46);
    c.LDistanciaInicialX->setText(p.LDistanciaInicialX);
    c.LColumnaInicialX->setText(p.LColumnaInicialX);
    mostrarFilas(c.filasCalibracion, p.filasCalibracionVisibles);
    c.BCalibrar->setVisible(p.BCalibrarVisible);

    pagina.cargandoConfiguracion = cargando;
}

QWidget *VistaConfiguracion::control(const QString &nombre) const
{
    // An empty name returns null without searching, since findChild with an empty name matches any
    // child.
    return nombre.isEmpty() ? nullptr : pConfiguracion->findChild<QWidget *>(nombre);
}

void VistaConfiguracion::enfocar(const QString &campo)
{
    QWidget *w = control(campo);
    if (!w)
        return;
    const std::pair<const QList<QWidget *> *, bool PaginaConfiguracion::*> grupos[] = {
        {&c.umbrales, &PaginaConfiguracion::umbralesVisibles},
        {&c.rutaModoTipo, &PaginaConfiguracion::rutaModoTipoFtpVisibles},
    };
    for (const auto &[filas, visibles] : grupos) {
        // A group is opened only when it holds w and is hidden. The page flag is set as well, so a
        // later mostrar keeps those rows visible. For example, a threshold field with
        // umbralesVisibles false turns the flag true and shows every threshold row.
        if (!filas->contains(w) || pagina.*visibles)
            continue;
        pagina.*visibles = true;
        mostrarFilas(*filas, true);
    }
    w->setFocus();
}

// This is the reverse copy of mostrar. It does not mark the page changed.
void VistaConfiguracion::recoger()
{
    PaginaConfiguracion &p = pagina;
    for (const TextoEnlazado &t : textosEnlazados(pConfiguracion))
        p.*t.valor = t.campo->text();
    for (const ComboEnlazado &e : combosEnlazados(pConfiguracion))
        recogerCombo(e.campo, p.*e.valor);
    recogerOpciones(c.OFTPMODO, p.OFTPMODO);
    recogerOpciones(c.OFTPTIPO, p.OFTPTIPO);
    p.CMQTTENABLED = c.CMQTTENABLED->isChecked();
}
