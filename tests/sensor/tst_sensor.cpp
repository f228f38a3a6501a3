// The sensor's calculations (comma and point PCs), its dialogs and its initialisation on the simulated logger.
#include "base/Idioma.h"
#include "config/PaginaConfiguracion.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "sensor/CadenaCalibracion.h"
#include "sensor/CalculoCalibracion.h"
#include "sensor/ComprobacionSensor.h"
#include "sensor/CurvaGanancia.h"
#include "sensor/InicializacionSensor.h"
#include "sensor/NumerosSensor.h"
#include "sensor/ValoresSensor.h"
#include "sensor/widgets/FGainLevel.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"
#include "support/BancoLocal.h"
#include "support/DesenlacePrueba.h"
#include "support/Dialogos.h"
#include "support/EnlaceCortado.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Two default locales stand in for the two kinds of PC: Spanish (Spain) writes decimals with a
// comma, English (United States) with a point, and each test switches QLocale::setDefault between
// them.
const QLocale coma(QLocale::Spanish, QLocale::Spain), punto(QLocale::English, QLocale::UnitedStates);

// A text written for a comma PC, as a point PC (or typist) writes it.
QString en(bool conComa, QString s) { return conComa ? s : s.replace(QLatin1Char(','), QLatin1Char('.')); }
// Converts to the target form first, then splits on ';', so list items must be separated by ';'
// and never by ','. For example lista(false, "2,5;3") gives "2.5" and "3".
QStringList lista(bool conComa, const QString &s) { return en(conComa, s).split(QLatin1Char(';')); }
// The text in Spanish, then in English, against the row's columns espanol and espanol + 1 ("-": none).
void compararEnIdiomas(const std::function<QString()> &texto, const QStringList &c, int espanol)
{
    // Spanish is checked first, then English. The flag is left true afterwards, and cleanup resets
    // it. texto is called inside the loop so that it reads the flag just set.
    for (const bool ingles : {false, true}) {
        idiomaIngles = ingles;
        // Column espanol holds the Spanish text and the next column the English one. A "-" means
        // the text must be an empty QString.
        const QString m = c[espanol + (ingles ? 1 : 0)];
        QCOMPARE(texto(), m == QLatin1String("-") ? QString() : m);
    }
}

// A dialog's text box by name.
QLineEdit *caja(const QWidget *d, const QString &nombre) { return hijo<QLineEdit>(d, nombre); }
// Clears the box, then sends the text as key clicks rather than setText, so the box receives it as
// typing.
void escribir(const QWidget *d, const QString &nombre, const QString &texto)
{
    caja(d, nombre)->clear();
    QTest::keyClicks(caja(d, nombre), texto);
}
// "accept" or "cancel" clicks that button, "close" the close box.
void pulsar(QWidget *d, const QString &boton)
{
    // Any word other than "close" clicks a button: "cancel" picks BAceptarCancelar_1 and every
    // other word picks BAceptarCancelar_0, because int(boton == "cancel") is 1 or 0.
    if (boton == QLatin1String("close"))
        d->close();
    else
        QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("BAceptarCancelar_%1").arg(int(boton == "cancel"))),
                          Qt::LeftButton);
}
// A "-" asks for the window title. Otherwise a push button of that name is tried first, and only
// if none exists is the name looked up as a QLabel.
QString rotulo(const QWidget *d, const QString &nombre)
{
    if (nombre == QLatin1String("-"))
        return d->windowTitle();
    if (auto *b = d->findChild<QPushButton *>(nombre))
        return b->text();
    return hijo<QLabel>(d, nombre)->text();
}
// A hand-over that ignores its six values (range, offset, span, distance, level, option), for
// dialogs whose output is not checked.
const auto nada = [](const QString &, const QString &, const QString &, const QString &, const QString &, int) {};

// Either sensor dialog, shown after initForm, with its hand-overs and power calls recorded.
struct Banco
{
    // The dialog is built with known values and shown at once. The radar dialog also gets power-up
    // and power-down callbacks that only count their calls.
    explicit Banco(bool radar)
    {
        // Records each hand-over as one '|'-joined line. It captures this, so all calls land in
        // this Banco's own list, which lives as long as the dialog it owns.
        auto guardar = [this](const QString &r, const QString &o, const QString &s, const QString &d, const QString &c,
                              int op) { entregas.append(QStringList{r, o, s, d, c, QString::number(op)}.join('|')); };
        if (radar) {
            auto *r = new FSensorRadar(guardar, [this] { ++encendidos; }, [this] { ++apagados; });
            r->setPrompts(&prompts);
            // Distance "2,5" and level "1,5" are passed here, yet aceptar expects the distance and
            // column boxes to start empty.
            r->initForm("8", "4", "16", "2,5", "1,5", 1);
            dialogo.reset(r);
        } else {
            auto *p = new FSensorPresion(guardar);
            p->setPrompts(&prompts);
            // The pressure form takes no level. Its range, offset and span "10", "4", "16" are
            // what aceptar expects to see in the boxes.
            p->initForm("10", "4", "16", "2,5", 0);
            dialogo.reset(p);
        }
        // Shown so that visibility, focus and key clicks behave as they would for a user.
        dialogo->show();
    }
    // Current text of a box in the dialog, looked up by object name.
    QString texto(const char *nombre) const { return caja(dialogo.get(), nombre)->text(); }

    // Collects any message the dialog shows instead of displaying it, so tests can compare the
    // list.
    PromptsGuion prompts;
    std::unique_ptr<QDialog> dialogo;
    QStringList entregas;  // range|offset|span|distance|level|option
    // Count of power-up calls. Only the radar dialog makes these calls.
    int encendidos = 0;
    // Count of power-down calls. Only the radar dialog makes these calls.
    int apagados = 0;
};

// Values "typed" into the set-up dialog; none: the dialog is cancelled.
class PeticionGuion : public PeticionSensor
{
public:
    QStringList valores;  // range, offset, span, distance, level
    QList<int> tipos;     // the type each request was made for
    // Number of times the initialisation reported that the page's labels changed.
    int mostradas = 0;
    // With exactly five scripted values these are handed on with option 1. With any other count,
    // five empty strings go with option 0, which is how a cancelled dialog is played back.
    void pedirValores(PaginaConfiguracion &p, int tipo) override
    {
        tipos.append(tipo);
        const QStringList v = valores.size() == 5 ? valores : QStringList(5, QString());
        setParametrosSensor(p, v[0], v[1], v[2], v[3], v[4], valores.size() == 5 ? 1 : 0);
    }
    void etiquetasCambiadas(const PaginaConfiguracion &) override { ++mostradas; }
};

// A table's list; "-" is none.
QStringList partes(const QString &s) { return s == QLatin1String("-") ? QStringList{} : s.split(QLatin1Char(';')); }

// A logged-in logger logging its requests, a page of the type with known labels, the set-up dialog's answers.
struct Entorno
{
    // Starts logging the simulator's requests into the temporary directory. It aborts if that
    // fails, since tramas would have nothing to read.
    Entorno(int tipo, bool acepta)
    {
        if (!b.sim.setFicheroLog(dir.filePath(QStringLiteral("peticiones.log"))))
            qFatal("no request log");
        // Snapshot of the device configuration before the run, so a failed run can be checked for
        // having written nothing.
        antes = b.sim.configuracion();
        p.CTIPO.seleccionar(p.CTIPO.buscarDato(tipo));
        // Runs the type selector's click handler, as the page would after a selection.
        CTIPO_Click(p);
        // The labels get known values so the test can tell which ones the run overwrote.
        p.LSENSORRANGO = QStringLiteral("5");
        p.LSENSOROFFSET = QStringLiteral("4");
        p.LSENSORSPAN = QStringLiteral("16");
        p.LInitRealDistance = p.LinitMeasuredDistance = p.LZNT_ADCFACTOR = QStringLiteral("1");
        p.LVegaCurve = QStringLiteral("1.1;1;1;1;1;1;1;1;0.9");
        p.LVegaOffset = QStringLiteral("0.5");
        // Cleared after the selection and label writes, so a run starts with no unsaved edits
        // unless the row asks for them.
        p.cambiosPendientes = false;
        // Radar answers carry a level of "3". Pressure answers leave the level empty and give a
        // comma distance "3,2".
        if (acepta)
            peticion.valores = tipo == tipoPresion ? QStringList{"10", "4", "16", "3,2", ""}
                                                   : QStringList{"8", "4", "16", "2", "3"};
    }
    // The commands the logger received, in order.
    QStringList tramas() const
    {
        // One command per non-empty log line, in the order logged.
        QStringList r;
        // A trailing newline yields an empty last piece, which is skipped. section(' ', 1) drops
        // the first space-separated field, so "x AT^KORVENTIS=RELOADCONFIG" becomes
        // "AT^KORVENTIS=RELOADCONFIG".
        for (const QByteArray &linea : bytesDeFichero(dir.filePath(QStringLiteral("peticiones.log"))).split('\n'))
            if (!linea.isEmpty())
                r.append(QString::fromUtf8(linea).section(QLatin1Char(' '), 1));
        return r;
    }

    // Declared before b, so the log directory is destroyed only after the logger that writes to
    // it.
    QTemporaryDir dir;
    BancoLocal b;
    QString antes;
    // Filled with valoresIniciales before the constructor body runs, so the type selection above
    // works on a page that already has its defaults.
    PaginaConfiguracion p = [] { PaginaConfiguracion v; valoresIniciales(v); return v; }();
    PeticionGuion peticion;
};
} // namespace

// Each _data slot loads rows from a TSV table, and the matching slot runs once per row using
// camposTsv.
class TstSensor : public QObject
{
    Q_OBJECT
private slots:
    // Tests change both the default locale and the message language, so both are put back after
    // every test.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        idiomaIngles = false;
    }

    // The labels the calculation sets from the current and divisor ("-": left alone).
    void calculo_data() { filasTsv(QStringLiteral("sensor/calculos.tsv")); }
    // Each row is run on a comma PC and on a point PC. Inputs and expected labels are converted to
    // the form that PC writes.
    void calculo()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            const QStringList e = lista(conComa, c[2]);
            const ResultadoCalibracion r = calcularCalibracion({c[1].toInt(), e[0], e[1], e[2], e[3], c[3], c[4]});
            // The outcome column maps "-", "sensor" and "factor" to 0, 1 and 2 of
            // FalloCalibracion.
            QCOMPARE(r.fallo, FalloCalibracion(QStringList{"-", "sensor", "factor"}.indexOf(c[5])));
            QCOMPARE(r.cambiaColumna ? r.columna : QStringLiteral("-"), en(conComa, c[6]));
            QCOMPARE(r.cambiaDistancia ? r.distancia : QStringLiteral("-"), en(conComa, c[7]));
            QCOMPARE(r.cambiaFactor ? r.factorAdc : QStringLiteral("-"), en(conComa, c[8]));
            // The factor column is a fraction "a/b", so an exact ratio such as 16/17 can be
            // compared to within 1e-12.
            if (c[9] != QLatin1String("-"))
                QVERIFY(qAbs(r.factor - c[9].section('/', 0, 0).toDouble() / c[9].section('/', 1).toDouble()) < 1e-12);
            // The refusal shows (F - 1) x 100 with every digit the full text form has, in Spanish only.
            if (r.fallo == FalloCalibracion::Factor)
                QCOMPARE(mensajeFactorCalibracion(r.factor),
                         en(conComa, "El factor de calibración (-5,88235294117647%) no puede ser superior a +-5%"));
        }
    }

    void cadena_data() { filasTsv(QStringLiteral("sensor/cadenas.tsv")); }
    // The page is given the row's type through a one-entry selector, and its labels are written in
    // each PC's decimal form. Both PCs must produce the same string, so the output does not follow
    // the PC's separator.
    void cadena()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            PaginaConfiguracion p;
            valoresIniciales(p);
            p.CTIPO.llenar({QStringLiteral("x")}, {c[1].toInt()});
            p.CTIPO.seleccionar(0);
            // The labels as the page shows them in this locale.
            p.LSENSORRANGO = QStringLiteral("8");
            p.LSENSOROFFSET = QStringLiteral("4");
            p.LSENSORSPAN = QStringLiteral("16");
            p.LInitRealDistance = en(conComa, "2,5");
            p.LinitMeasuredDistance = en(conComa, "3,125");
            p.LZNT_ADCFACTOR = en(conComa, "0,987654320987654");
            // The whole string is compared, so the column holds everything after "{SENSOR_type:".
            QCOMPARE(generarParametrosConfigCalibracion(p, c[2].toInt()), "{SENSOR_type:" + c[3]);
        }
    }

    // Each value typed with "," and with "." on both kinds of PC; the refusal's message.
    void comprobacion_data() { filasTsv(QStringLiteral("sensor/comprobaciones.tsv")); }
    // Four runs per row: comma and point PCs, each with values typed using ',' and using '.'. All
    // four must give the same refusal text in both languages.
    void comprobacion()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            for (const bool tecleadoConComa : {true, false}) {
                const QStringList v = lista(tecleadoConComa, c[2]);
                const DatosSensor d{v[0], v[1], v[2], v[3], v[4]};
                // Column 3 is passed only to the pressure check.
                const FalloSensor f = c[1] == QLatin1String("radar") ? comprobarSensorRadar(d) : comprobarSensorPresion(d, c[3].toInt());
                compararEnIdiomas([&] { return textoFalloSensor(f); }, c, 4);
            }
        }
    }

    void curva_data() { filasTsv(QStringLiteral("sensor/curvas.tsv")); }
    // Gains and offset are typed both ways. The checked values come back in the PC's own form
    // whatever the typing, and r.punto must match the row.
    void curva()
    {
        const QStringList c = camposTsv();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            for (const bool tecleadoConComa : {true, false}) {
                const CurvaComprobada r = comprobarCurva(lista(tecleadoConComa, c[1]), en(tecleadoConComa, c[2]));
                QCOMPARE(r.punto, c[3].toInt());
                QCOMPARE(r.gains, en(conComa, c[4]));
                QCOMPARE(r.offset, en(conComa, c[5]));
                compararEnIdiomas([&] { return textoFalloCurva(r.fallo); }, c, 6);
            }
        }
    }

    void leerNumero_data() { filasTsv(QStringLiteral("sensor/numeros.tsv")); }
    // Each text must read the same under both locales. QString::number always writes a point, and
    // "-" means nothing could be read.
    void leerNumero()
    {
        const QStringList c = camposTsv();
        for (const QLocale &l : {coma, punto}) {
            QLocale::setDefault(l);
            const std::optional<double> leido = leerNumeroSensor(c[0]);
            QCOMPARE(leido ? QString::number(*leido) : QStringLiteral("-"), c[1]);
        }
    }

    // The levels and help texts of the nine gain points for a range.
    void niveles_data() { filasTsv(QStringLiteral("sensor/niveles.tsv")); }
    // Levels and help texts are checked in both locales for every gain point.
    void niveles()
    {
        const QStringList c = camposTsv();
        const float rango = c[0].toFloat();
        for (const bool conComa : {true, false}) {
            QLocale::setDefault(conComa ? coma : punto);
            const QStringList esperados = lista(conComa, c[1]);
            for (int i = 0; i < puntosGanancia; ++i) {
                QCOMPARE(nivelGanancia(rango, i), esperados.at(i));
                QCOMPARE(ayudaGanancia(rango, i), " Ajuste ganancia rango nivel:  [ " + esperados.at(i) + "m ]");
            }
        }
        // The loop ends on the point locale, so the English help is compared with the point form
        // of the last level.
        idiomaIngles = true;
        QCOMPARE(ayudaGanancia(rango, 8), " Gain adjustment. Level range:  [ " + lista(false, c[1]).at(8) + "m ]");
        // Still in English, so the caption uses "Gain".
        QCOMPARE(rotuloGanancia(3), QStringLiteral("Gain 3"));
    }

    // What the set-up and gain dialogs hand back lands on the page: the fields that change.
    void valoresDialogos_data() { filasTsv(QStringLiteral("sensor/valores-dialogos.tsv")); }
    // Starts from known comma labels and option −1, so any change of option shows in the
    // comparison.
    void valoresDialogos()
    {
        const QStringList c = camposTsv();
        QLocale::setDefault(coma);
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.LSENSORRANGO = QStringLiteral("5");
        p.LSENSOROFFSET = QStringLiteral("3,9");
        p.LSENSORSPAN = QStringLiteral("15");
        p.LInitRealDistance = QStringLiteral("1,1");
        p.LinitMeasuredDistance = QStringLiteral("0,4");
        p.LVegaCurve = QStringLiteral("1;1;1;1;1;1;1;1;1");
        p.LVegaOffset = QStringLiteral("0");
        p.opcionCalibracion = -1;
        // Column 1 is either "loading" or an option number. "loading".toInt() is 0, so loading
        // rows hand over option 0.
        p.cargandoConfiguracion = c[1] == QLatin1String("loading");
        const auto antes = vistaPagina(p);
        const QStringList v = c[2].split(QLatin1Char('|'));
        // Five '|'-separated values go through the set-up hand-over. Two values go through the
        // gain hand-over as curve and offset.
        if (v.size() == 5)
            setParametrosSensor(p, v[0], v[1], v[2], v[3], v[4], c[1].toInt());
        else
            setVegaGains(p, v[0], v[1]);
        // The page after the hand-over must equal the snapshot with only the row's listed changes.
        // An empty difference text means a match.
        QCOMPARE(diferencias(vistaPagina(p), conCambios(antes, c[3] == "-" ? QStringList{} : c[3].split('|'))), QString());
    }

    // Typed values and a button or the close box -> what is handed back, or the message and the focused box.
    void aceptar_data() { filasTsv(QStringLiteral("sensor/aceptaciones.tsv")); }
    // Range, distance and, on radar, column are typed, then a button or the close box is used. The
    // test then checks the hand-over, any message, whether the dialog stayed open, and the focused
    // box.
    void aceptar()
    {
        const QStringList c = camposTsv();
        const bool radar = c[1] == QLatin1String("radar");
        Banco b(radar);
        // initForm fills range, offset and span; distance and level are entered afresh each time.
        QCOMPARE(b.texto("TSensorRango") + '|' + b.texto("TSENSOROFFSET") + '|' + b.texto("TSENSORSPAN"),
                 radar ? "8|4|16" : "10|4|16");
        QCOMPARE(b.texto("TDISTANCIA") + (radar ? b.texto("TColumna") : QString()), QString());
        escribir(b.dialogo.get(), "TSensorRango", c[2]);
        escribir(b.dialogo.get(), "TDISTANCIA", c[3]);
        if (radar)
            escribir(b.dialogo.get(), "TColumna", c[4]);
        pulsar(b.dialogo.get(), c[5]);
        QCOMPARE(b.entregas, c[6] == QLatin1String("-") ? QStringList{} : QStringList{c[6]});
        QCOMPARE(b.prompts.mensajes, c[7] == QLatin1String("-") ? QStringList{} : QStringList{c[7]});
        // The dialog stays open only when a message was shown.
        QCOMPARE(b.dialogo->isVisible(), c[7] != QLatin1String("-"));
        QCOMPARE(b.apagados, 0);  // never powered, never powered down
        if (c[7] == QLatin1String("-")) {
            // Only the accept button without a message gives Accepted. Cancel and the close box
            // both give Rejected.
            QCOMPARE(b.dialogo->result(), int(c[5] == QLatin1String("accept") ? QDialog::Accepted : QDialog::Rejected));
        } else {
            // A refusal keeps what was typed and puts focus on the box named in column 8.
            QCOMPARE(b.texto("TSensorRango") + '|' + b.texto("TDISTANCIA"), c[2] + '|' + c[3]);
            QCOMPARE(b.dialogo->focusWidget(), caja(b.dialogo.get(), c[8]));
        }
    }

    // Captions before initForm, and the pressure dialog's once initForm has shown its distance row.
    void rotulos_data() { filasTsv(QStringLiteral("sensor/rotulos.tsv")); }
    // Column 1 picks the dialog: any value starting with "pressure", "radar", or otherwise the
    // gain dialog. Column 3 names the caption, with "-" meaning the window title.
    void rotulos()
    {
        const QStringList c = camposTsv();
        idiomaIngles = c[2] == QLatin1String("en");
        std::unique_ptr<QDialog> d;
        if (c[1].startsWith(QLatin1String("pressure")))
            d.reset(new FSensorPresion(nada));
        else if (c[1] == QLatin1String("radar"))
            d.reset(new FSensorRadar(nada, [] {}, [] {}));
        else
            d.reset(new FGainLevel([](const QString &, const QString &) {}));
        if (c[1] == QLatin1String("pressure shown")) {
            d->show();
            // The distance box stays hidden on a shown pressure dialog until initForm runs.
            QVERIFY(!caja(d.get(), "TDISTANCIA")->isVisible());
            static_cast<FSensorPresion *>(d.get())->initForm("10", "4", "16", QString(), 0);
            QVERIFY(caja(d.get(), "TDISTANCIA")->isVisible() && hijo<QLabel>(d.get(), "LDistancia")->isVisible());
        }
        QCOMPARE(rotulo(d.get(), c[3]), c[4]);
    }

    // Runs twice: once leaving by the close box and once by accepting. Every power-up goes through
    // Timer1.
    void alimentarSensor()
    {
        for (const bool aceptarAlFinal : {false, true}) {
            Banco b(true);
            QWidget *d = b.dialogo.get();
            auto *timer = d->findChild<QTimer *>(QStringLiteral("Timer1"));
            // The timer exists, sits idle and starts with a 100 ms interval.
            QVERIFY(timer && !timer->isActive());
            QCOMPARE(timer->interval(), 100);
            QElapsedTimer reloj;
            reloj.start();
            QTest::mouseClick(hijo<QPushButton>(d, "BPowerSensor"), Qt::LeftButton);
            // Straight after the click, Cancel still works, because the power-up has not happened
            // yet.
            QVERIFY(hijo<QPushButton>(d, "BAceptarCancelar_1")->isEnabled());
            QTRY_COMPARE(b.encendidos, 1);
            // At least 90 ms have passed, so the power-up came from the timer tick, not from the
            // click itself.
            QVERIFY(reloj.elapsed() >= 90);
            QVERIFY(!hijo<QPushButton>(d, "BAceptarCancelar_1")->isEnabled());
            QVERIFY(timer->isActive());
            // After the first power-up the timer repeats once a minute and Cancel is off.
            QCOMPARE(timer->interval(), 60000);
            // A second click neither restarts the minute nor powers up again at once.
            QTest::mouseClick(hijo<QPushButton>(d, "BPowerSensor"), Qt::LeftButton);
            // 150 ms is longer than the first 100 ms delay, so a fresh power-up would have shown
            // here.
            QTest::qWait(150);
            QCOMPARE(b.encendidos, 1);
            // Each tick powers up again.
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
            QCOMPARE(b.encendidos, 2);
            pulsar(d, "cancel");  // Cancel is off now
            QVERIFY(d->isVisible() && b.entregas.isEmpty());
            if (aceptarAlFinal) {
                escribir(d, "TColumna", "3");
                pulsar(d, "accept");
                QCOMPARE(b.entregas.size(), 1);
                // An accepted radar set-up hands back option 1 as its last field.
                QVERIFY(b.entregas.at(0).endsWith("|1"));
            } else {
                d->close();
                QVERIFY(b.entregas.isEmpty());
            }
            // Either way out hides the dialog and stops the timer, and no power-up follows.
            QVERIFY(!d->isVisible() && !timer->isActive());
            QTest::qWait(150);
            QCOMPARE(b.encendidos, 2);
            // Accepted, the initialisation that follows powers down.
            QCOMPARE(b.apagados, aceptarAlFinal ? 0 : 1);
        }
    }

    // While a power-up waits for its answer the dialog cannot be left.
    void cerrarDuranteEncendido()
    {
        // cerradoDurante starts true, so the check below also fails if the power-up callback never
        // runs.
        int apagados = 0;
        bool cerradoDurante = true;
        std::unique_ptr<FSensorRadar> d;
        // The power-up callback tries to close the dialog and records whether that hid it. d is
        // captured by reference and already exists when the callback runs.
        d.reset(new FSensorRadar(nada, [&] { d->close(); cerradoDurante = !d->isVisible(); }, [&] { ++apagados; }));
        d->show();
        // Runs one tick directly, which calls the power-up callback while the dialog is open.
        d->Timer1_Timer();
        QVERIFY(!cerradoDurante);
        QCOMPARE(apagados, 0);
        // Once the power-up has returned, closing works and powers down exactly once.
        d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(apagados, 1);
    }

    // initForm spreads the curve over the nine boxes; gain 4 and the offset typed, then a button or close.
    void ganancias_data() { filasTsv(QStringLiteral("sensor/ganancias.tsv")); }
    void ganancias()
    {
        const QStringList c = camposTsv();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        PromptsGuion prompts;
        QStringList entregas;
        // Each hand-over is recorded as "gains|offset".
        FGainLevel d([&entregas](const QString &g, const QString &o) { entregas.append(g + '|' + o); });
        d.setPrompts(&prompts);
        // Reads the nine gain boxes and then the offset, joined with ';'.
        const auto cajas = [&d] {
            QStringList r;
            for (int i = 0; i < 9; ++i)
                r << caja(&d, QStringLiteral("TSENSORGAIN_%1").arg(i))->text();
            return (r << caja(&d, "TSENSORVEGAOFFSET")->text()).join(';');
        };
        QCOMPARE(cajas(), QStringLiteral("1;1;1;1;1;1;1;1;1;0"));  // before initForm
        // Column 1 holds "curve|offset". The range is fixed at 5.0, and for point 3 that gives the
        // help level 1,875 m in the comma locale.
        d.initForm(c[1].section('|', 0, 0), 5.0f, c[1].section('|', 1));
        QCOMPARE(cajas(), c[2]);
        QCOMPARE(rotulo(&d, "LGain_7"), QStringLiteral("Ganancia 7"));
        QCOMPARE(rotulo(&d, "LHelp_3"), QStringLiteral(" Ajuste ganancia rango nivel:  [ 1,875m ]"));
        d.show();
        escribir(&d, "TSENSORGAIN_4", c[3]);
        escribir(&d, "TSENSORVEGAOFFSET", c[4]);
        pulsar(&d, c[5]);
        QCOMPARE(entregas, c[6] == QLatin1String("-") ? QStringList{} : QStringList{c[6]});
        QCOMPARE(prompts.mensajes, c[7] == QLatin1String("-") ? QStringList{} : QStringList{c[7]});
        QCOMPARE(d.isVisible(), c[7] != QLatin1String("-"));
        // Whatever the outcome, the boxes keep what was typed.
        QCOMPARE(caja(&d, "TSENSORGAIN_4")->text() + '|' + caja(&d, "TSENSORVEGAOFFSET")->text(), c[3] + '|' + c[4]);
    }

    // What each run sends, powers down and writes, and the progress lines it shows, in either language.
    void inicializar_data() { filasTsv(QStringLiteral("sensor/inicializacion.tsv")); }
    void inicializar()
    {
        const QStringList c = camposTsv();
        // Labels and typed values are in comma form, so the comma locale is used here.
        QLocale::setDefault(coma);
        const int tipo = c[1].toInt();
        idiomaIngles = c[2] == QLatin1String("en");
        Entorno e(tipo, c[4] == QLatin1String("accept"));
        e.p.cambiosPendientes = c[3] == QLatin1String("1");
        // Sets status fields 2 and 9, then resizes the reply to the row's length, padding with
        // "0". A length of 10 or less drops field 9 again.
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.herramientas.camposEstado[2] = c[5];
            d.herramientas.camposEstado[9] = c[6];
            d.herramientas.camposEstado.resize(c[7].toInt(), QStringLiteral("0"));
            d.herramientas.rechazadas = partes(c[8]);
        });
        // Commands listed in column 9 are lost on the wrapped link, and column 10 is passed to the
        // wrapper as well.
        QByteArrayList perdidas;
        for (const QString &orden : partes(c[9]))
            perdidas.append(orden.toUtf8());
        EnlaceCortado enlace(e.b.enlace, perdidas, c[10].toUtf8());
        Operacion op{enlace, e.b.feedback, e.b.prompts};
        // Runs the whole initialisation as the calibrate button would.
        const Desenlace d = BCalibrar_Click(op, e.p, e.peticion);
        QCOMPARE(d.tipo, tipoDesenlaceDe(c[13]));
        QCOMPARE(d.matiz, c[14] == "-" ? Desenlace::SinMatiz : c[14] == "no-reading" ? Desenlace::SensorSinLectura
                                                                                     : Desenlace::SensorQuizaAlimentado);
        // Short names in column 11 become the logged commands. "set" carries the row's parameter
        // text from column 12.
        const QMap<QString, QString> ordenes{{"on", "CUSTOMPOWERSENSOR,1"}, {"off", "CUSTOMPOWERSENSOR,0"},
                                             {"status", "CUSTOMGETSTATUS"}, {"set", "SETPARAMS," + c[12]},
                                             {"reload", "RELOADCONFIG"}};
        QStringList esperadas;
        for (const QString &orden : partes(c[11]))
            esperadas.append("AT^KORVENTIS=" + ordenes.value(orden));
        QCOMPARE(e.tramas(), esperadas);
        // The set-up dialog is asked for before anything is sent, unless edits are unsaved.
        QCOMPARE(e.peticion.tipos, tipo == tipoGenerico || e.p.cambiosPendientes ? QList<int>{} : QList<int>{tipo});
        // What the dialog handed back and what the calculation derived stays on the labels.
        QCOMPARE((QStringList{e.p.LSENSORRANGO, e.p.LInitRealDistance, e.p.LinitMeasuredDistance, e.p.LZNT_ADCFACTOR}),
                 c[15].split(';'));
        QCOMPARE(e.peticion.mostradas, c[16].toInt());
        QCOMPARE(e.p.opcionCalibracion, c[17].toInt());
        // A new calibration starts from a flat gain curve; the device keeps what it was sent.
        QCOMPARE(e.p.LVegaCurve + '|' + e.p.LVegaOffset, partes(c[11]).contains("set") ? "1;1;1;1;1;1;1;1;1|0"
                                                                                       : "1.1;1;1;1;1;1;1;1;0.9|0.5");
        const bool correcta = d.tipo == Desenlace::Correcto;
        // A successful run reloads once and stores the measured distance in point form. Any other
        // outcome leaves the configuration exactly as the snapshot.
        QCOMPARE(e.b.sim.recargas(), correcta ? 1 : 0);
        if (correcta)
            QCOMPARE(e.b.sim.valor(QStringLiteral("SENSOR_initColumn")), QString(e.p.LinitMeasuredDistance).replace(',', '.'));
        else
            QCOMPARE(e.b.sim.configuracion(), e.antes);
        // Buttons off while the device works, on again after.
        QCOMPARE(e.b.feedback.botones.isEmpty(), esperadas.isEmpty());
        if (!esperadas.isEmpty()) {
            QCOMPARE(e.b.feedback.botones.first(), (QPair<bool, bool>{false, false}));
            QCOMPARE(e.b.feedback.botones.last(), (QPair<bool, bool>{true, true}));
        }
        QCOMPARE(e.b.prompts.mensajes, c[18] == "-" ? QStringList{} : QStringList{c[18]});
        // Progress lines are joined with '|' and compared with the row's column 19.
        QCOMPARE(e.b.feedback.estados.join(u'|'), c[19]);
    }
};

ZNT_PRUEBA(TstSensor)
#include "tst_sensor.moc"
