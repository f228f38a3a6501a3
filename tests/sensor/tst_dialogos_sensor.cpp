// The pressure, radar and gain curve dialogs: what they show, hand back and when.
#include "base/Idioma.h"
#include "sensor/widgets/FGainLevel.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// A dialog's child by name.
template <typename W = QLineEdit>
W *hijo(const QWidget *d, const QString &nombre)
{
    // findChild searches all descendants by object name; a missing widget ends the whole test run
    // through qFatal rather than failing one check.
    W *w = d->findChild<W *>(nombre);
    if (!w)
        qFatal("no %s", qPrintable(nombre));
    return w;
}
// Clears the box, then sends the text key by key, so it goes through the box's normal key
// handling.
void escribir(const QWidget *d, const QString &caja, const QString &texto)
{
    hijo(d, caja)->clear();
    QTest::keyClicks(hijo(d, caja), texto);
}
// BAceptarCancelar_0 is Accept and BAceptarCancelar_1 is Cancel, as the tests use them.
void pulsar(const QWidget *d, int boton)
{
    QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("BAceptarCancelar_%1").arg(boton)), Qt::LeftButton);
}
// "-" stands for the window title; otherwise the text of a push button with that name is used, or
// else a label's.
QString rotulo(const QWidget *d, const QString &nombre)
{
    if (nombre == QLatin1String("-"))
        return d->windowTitle();
    if (auto *b = d->findChild<QPushButton *>(nombre))
        return b->text();
    return hijo<QLabel>(d, nombre)->text();
}
// A hand-back with the sensor dialogs' six-value signature that ignores its input.
const auto nada = [](const QString &, const QString &, const QString &, const QString &, const QString &, int) {};

// Either sensor dialog, shown after initForm, with its hand-overs and power calls recorded.
struct Banco
{
    // Each hand-back is recorded as its six values joined by '|'; the radar dialog also gets
    // power-up and power-down callbacks that only count calls. Both dialogs start from fixed
    // initForm values and are shown, so visibility and focus can be checked.
    explicit Banco(bool radar)
    {
        auto guardar = [this](const QString &r, const QString &o, const QString &s, const QString &d, const QString &c,
                              int op) { entregas.append(QStringList{r, o, s, d, c, QString::number(op)}.join('|')); };
        if (radar) {
            // The dialog goes straight into the unique_ptr, so Banco owns it.
            auto *r = new FSensorRadar(guardar, [this] { ++encendidos; }, [this] { ++apagados; });
            r->setPrompts(&prompts);
            r->initForm("8", "4", "16", "2,5", "1,5", 1);
            dialogo.reset(r);
        } else {
            auto *p = new FSensorPresion(guardar);
            p->setPrompts(&prompts);
            p->initForm("10", "4", "16", "2,5", 0);
            dialogo.reset(p);
        }
        dialogo->show();
    }
    QString texto(const char *caja) const { return hijo(dialogo.get(), caja)->text(); }

    // Its mensajes list holds the messages the dialog passes to it, for comparison with the
    // expected text.
    PromptsGuion prompts;
    std::unique_ptr<QDialog> dialogo;
    QStringList entregas;  // range|offset|span|distance|level|option
    int encendidos = 0;
    int apagados = 0;
};
} // namespace

class TstDialogosSensor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        idiomaIngles = false;
        QLocale::setDefault(QLocale::c());
    }

    // Typed range, distance and level, then a button or the close box -> what is handed back,
    // or the message shown and the box focused.
    void aceptar_data() { filasTsv(QStringLiteral("sensor/aceptaciones.tsv")); }
    // Row fields: c[1] is the dialog, c[2] the range, c[3] the distance, c[4] the level (radar
    // only), c[5] accept, cancel or close, c[6] the expected hand-back, c[7] the expected message
    // and c[8] the box that should get focus; "-" means none.
    void aceptar()
    {
        const QStringList c = camposTsv();
        const bool radar = c[1] == QLatin1String("radar");
        Banco b(radar);
        // initForm fills range, offset and span; distance and level are entered afresh each time.
        QCOMPARE(b.texto("TSensorRango") + '|' + b.texto("TSENSOROFFSET") + '|' + b.texto("TSENSORSPAN"),
                 radar ? "8|4|16" : "10|4|16");
        // Distance and level start empty, though Banco passed 2,5 and 1,5 to initForm.
        QCOMPARE(b.texto("TDISTANCIA") + (radar ? b.texto("TColumna") : QString()), QString());
        escribir(b.dialogo.get(), "TSensorRango", c[2]);
        escribir(b.dialogo.get(), "TDISTANCIA", c[3]);
        if (radar)
            escribir(b.dialogo.get(), "TColumna", c[4]);
        if (c[5] == QLatin1String("close"))
            b.dialogo->close();
        else
            pulsar(b.dialogo.get(), c[5] == QLatin1String("cancel") ? 1 : 0);
        // Each attempt gives at most one hand-over and one message.
        QCOMPARE(b.entregas, c[6] == QLatin1String("-") ? QStringList{} : QStringList{c[6]});
        QCOMPARE(b.prompts.mensajes, c[7] == QLatin1String("-") ? QStringList{} : QStringList{c[7]});
        // A refusal keeps the dialog open; a successful accept, a cancel or a close hides it.
        QCOMPARE(b.dialogo->isVisible(), c[7] != QLatin1String("-"));
        QCOMPARE(b.apagados, 0);  // never powered, never powered down
        if (c[7] == QLatin1String("-")) {
            // Only Accept gives Accepted; Cancel and the close box both give Rejected.
            QCOMPARE(b.dialogo->result(), int(c[5] == QLatin1String("accept") ? QDialog::Accepted : QDialog::Rejected));
        } else {
            // On a refusal the typed texts stay, and focus goes to the box at fault.
            QCOMPARE(b.texto("TSensorRango") + '|' + b.texto("TDISTANCIA"), c[2] + '|' + c[3]);
            QCOMPARE(b.dialogo->focusWidget(), hijo(b.dialogo.get(), c[8]));
        }
    }

    // Captions before initForm, and the pressure dialog's once initForm has shown its distance row.
    void rotulos_data() { filasTsv(QStringLiteral("sensor/rotulos.tsv")); }
    // c[1] picks the dialog (pressure, pressure shown, radar, or else the gain dialog), c[2] the
    // language, c[3] the widget or "-" for the title, and c[4] the expected caption.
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
        // The distance row stays hidden until initForm is called with type 0.
        if (c[1] == QLatin1String("pressure shown")) {
            d->show();
            QVERIFY(!hijo(d.get(), "TDISTANCIA")->isVisible());
            static_cast<FSensorPresion *>(d.get())->initForm("10", "4", "16", QString(), 0);
            QVERIFY(hijo(d.get(), "TDISTANCIA")->isVisible() && hijo<QLabel>(d.get(), "LDistancia")->isVisible());
        }
        QCOMPARE(rotulo(d.get(), c[3]), c[4]);
    }

    // The radar power-up cycle, ended once with the close box and once with Accept.
    void alimentarSensor()
    {
        for (const bool aceptarAlFinal : {false, true}) {
            Banco b(true);
            QWidget *d = b.dialogo.get();
            auto *timer = d->findChild<QTimer *>(QStringLiteral("Timer1"));
            // The timer is idle and set to 100 ms before any click.
            QVERIFY(timer && !timer->isActive());
            QCOMPARE(timer->interval(), 100);
            QElapsedTimer reloj;
            reloj.start();
            QTest::mouseClick(hijo<QPushButton>(d, "BPowerSensor"), Qt::LeftButton);
            // Right after the click Cancel is still enabled; the first power-up comes only from
            // the later tick.
            QVERIFY(hijo<QPushButton>(d, "BAceptarCancelar_1")->isEnabled());
            QTRY_COMPARE(b.encendidos, 1);
            // A floor of 90 rather than 100 ms leaves room for timer slack.
            QVERIFY(reloj.elapsed() >= 90);
            QVERIFY(!hijo<QPushButton>(d, "BAceptarCancelar_1")->isEnabled());
            QVERIFY(timer->isActive());
            // Once powered, Cancel is disabled and the timer repeats every minute.
            QCOMPARE(timer->interval(), 60000);
            // A second click neither restarts the minute nor powers up again at once.
            QTest::mouseClick(hijo<QPushButton>(d, "BPowerSensor"), Qt::LeftButton);
            QTest::qWait(150);
            QCOMPARE(b.encendidos, 1);
            // Each tick powers up again.
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
            QCOMPARE(b.encendidos, 2);
            // Cancel is disabled, so the click leaves the dialog open and hands nothing back.
            pulsar(d, 1);  // Cancel is off now
            QVERIFY(d->isVisible() && b.entregas.isEmpty());
            if (aceptarAlFinal) {
                escribir(d, "TColumna", "3");
                pulsar(d, 0);
                QCOMPARE(b.entregas.size(), 1);
                // The last field of the hand-back is the option, 1 here.
                QVERIFY(b.entregas.at(0).endsWith("|1"));
            } else {
                d->close();
                QVERIFY(b.entregas.isEmpty());
            }
            // Either way the dialog is hidden and the timer stopped; the wait shows that no late
            // tick powers up again.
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
        // The power-up callback tries to close the dialog from inside the power-up and records
        // whether that worked; d starts null so the lambdas can capture it before the dialog
        // exists.
        int apagados = 0;
        FSensorRadar *d = nullptr;
        bool cerradoDurante = true;
        d = new FSensorRadar(nada, [&] { d->close(); cerradoDurante = !d->isVisible(); }, [&] { ++apagados; });
        std::unique_ptr<FSensorRadar> dueno(d);
        d->show();
        // Calls the timer's slot by hand to start a power-up at once.
        d->Timer1_Timer();
        QVERIFY(!cerradoDurante);
        QCOMPARE(apagados, 0);
        // After the power-up, closing works and powers down once.
        d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(apagados, 1);
    }

    // initForm spreads the curve over the nine boxes; gain 4 and the offset typed, then a button
    // or the close box.
    void ganancias_data() { filasTsv(QStringLiteral("sensor/ganancias.tsv")); }
    // Runs on a comma PC; the gain dialog's hand-back is recorded as gains|offset.
    void ganancias()
    {
        const QStringList c = camposTsv();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        PromptsGuion prompts;
        QStringList entregas;
        FGainLevel d([&entregas](const QString &g, const QString &o) { entregas.append(g + '|' + o); });
        d.setPrompts(&prompts);
        QCOMPARE(d.windowTitle(), QStringLiteral("Ajuste de curva de ganancias de nivel"));
        // Reads the nine gain boxes and the offset box, joined with ';'.
        const auto cajas = [&d] {
            QStringList r;
            for (int i = 0; i < 9; ++i)
                r << hijo(&d, QStringLiteral("TSENSORGAIN_%1").arg(i))->text();
            return (r << hijo(&d, "TSENSORVEGAOFFSET")->text()).join(';');
        };
        QCOMPARE(cajas(), QStringLiteral("1;1;1;1;1;1;1;1;1;0"));  // before initForm
        // c[1] holds the gains and offset as gains|offset; with range 5, help text 3 shows 5 x 3 /
        // 8 = 1,875.
        d.initForm(c[1].section('|', 0, 0), 5.0f, c[1].section('|', 1));
        QCOMPARE(cajas(), c[2]);
        QCOMPARE(rotulo(&d, "LGain_7"), QStringLiteral("Ganancia 7"));
        QCOMPARE(rotulo(&d, "LHelp_3"), QStringLiteral(" Ajuste ganancia rango nivel:  [ 1,875m ]"));
        d.show();
        // Gain 4 and the offset are typed from c[3] and c[4], then c[5] names the button or the
        // close box.
        escribir(&d, "TSENSORGAIN_4", c[3]);
        escribir(&d, "TSENSORVEGAOFFSET", c[4]);
        if (c[5] == QLatin1String("close"))
            d.close();
        else
            pulsar(&d, c[5] == QLatin1String("cancel") ? 1 : 0);
        QCOMPARE(entregas, c[6] == QLatin1String("-") ? QStringList{} : QStringList{c[6]});
        QCOMPARE(prompts.mensajes, c[7] == QLatin1String("-") ? QStringList{} : QStringList{c[7]});
        QCOMPARE(d.isVisible(), c[7] != QLatin1String("-"));
        // The typed texts stay in their boxes whatever happened.
        QCOMPARE(hijo(&d, "TSENSORGAIN_4")->text() + '|' + hijo(&d, "TSENSORVEGAOFFSET")->text(), c[3] + '|' + c[4]);
    }
};

ZNT_PRUEBA(TstDialogosSensor)
#include "tst_dialogos_sensor.moc"
