// The pressure, radar and gain curve dialogs: what they show, hand back and when.
#include "base/Idioma.h"
#include "sensor/widgets/FGainLevel.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
enum Tipo { Presion, Radar, Gain };

// A dialog's child by name.
template <typename W = QLineEdit>
W *hijo(const QWidget *d, const QString &nombre)
{
    W *w = d->findChild<W *>(nombre);
    if (!w)
        qFatal("no %s", qPrintable(nombre));
    return w;
}
void escribir(const QWidget *d, const QString &caja, const QString &texto)
{
    hijo(d, caja)->clear();
    QTest::keyClicks(hijo(d, caja), texto);
}
void pulsar(const QWidget *d, int boton) { QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("BAceptarCancelar_%1").arg(boton)), Qt::LeftButton); }

// Either sensor dialog, shown after initForm, with its hand-overs and power calls recorded.
struct Banco
{
    explicit Banco(Tipo t)
    {
        auto guardar = [this](const QString &r, const QString &o, const QString &s, const QString &d, const QString &c,
                              int op) { entregas.append({{r, o, s, d, c}, op}); };
        if (t == Presion) {
            auto *p = new FSensorPresion(guardar);
            p->setPrompts(&prompts);
            p->initForm("10", "4", "16", "2,5", 0);
            dialogo.reset(p);
        } else {
            auto *r = new FSensorRadar(guardar, [this] { ++encendidos; }, [this] { ++apagados; });
            r->setPrompts(&prompts);
            r->initForm("8", "4", "16", "2,5", "1,5", 1);
            dialogo.reset(r);
        }
        dialogo->show();
    }
    QString texto(const char *caja) const { return hijo(dialogo.get(), caja)->text(); }

    PromptsGuion prompts;
    std::unique_ptr<QDialog> dialogo;
    QList<QPair<QStringList, int>> entregas;  // range, offset, span, distance, level; option
    int encendidos = 0;
    int apagados = 0;
};
const auto nada = [](const QString &, const QString &, const QString &, const QString &, const QString &, int) {};

// Typed range, distance and level -> the message shown (none: accepted) and the box given the focus.
const struct { const char *nombre; Tipo tipo; const char *rango, *distancia, *nivel, *mensaje, *foco; } aceptaciones[] = {
    {"pressure accepted", Presion, "10", "3,25", "", nullptr, nullptr},
    {"pressure, point typed", Presion, "10.5", "3.25", "", nullptr, nullptr},
    {"pressure, no distance", Presion, "10", "", "", "El valor introducido no es numérico. No se realizará la calibración.", "TDISTANCIA"},
    {"pressure, range 0", Presion, "0", "1", "", "El valor del RANGO del sensor debe ser mayor de 0.", "TSensorRango"},
    {"radar, no distance", Radar, "8", "", "3", nullptr, nullptr},
    {"radar, sum equals range", Radar, "8", "5", "3", nullptr, nullptr},
    {"radar, sum above range", Radar, "8", "5,5", "3", "La suma del NIVEL y la DISTANCIA no puede ser mayor que el RANGO", "TColumna"},
    {"radar, level 0", Radar, "8", "5", "0", "El valor del NIVEL debe ser mayor de 0.", "TColumna"},
    {"radar, range 8,5", Radar, "8,5", "", "3", "El valor del RANGO del sensor debe ser menor de 8.", "TSensorRango"},
};

// Captions (before initForm unless said): dialog, English, label (or button), text.
const struct { Tipo tipo; bool ingles; const char *nombre, *texto; } rotulos[] = {
    {Presion, false, "LHelp_14", " Rango máximo del sensor (mWG)"},
    {Presion, false, "LHelp_15", " Corriente del sensor para 0 metros (mA)"},
    {Presion, false, "LHelp_31", " Rango de corriente del sensor (mA). Normalmente: 16"},
    {Presion, true, "LHelp_14", "Sensor max. range (mWG)"},
    {Presion, true, "LHelp_15", " Sensor current for 0 meters (mA)"},
    {Presion, true, "LHelp_31", " Sensor current range (mA). Normally: 16"},
    {Radar, true, "LCalibracion", "Level"},
    {Radar, true, "LHelp_14", " Sensor max. range (meters) (1,2, ...8)"},
    {Radar, true, "LHelp_1", " Current water level (metros X,XXX)"},
    {Radar, true, "LHelp_2", " (Opcional) Press 'Power Sensor' in order to power up the sensor-"},
    {Radar, true, "BPowerSensor", "Power Sensor"},
    {Radar, false, "LHelp_14", " Rango máximo del sensor (metros) (1,2, ...8) "},
    {Radar, false, "LCalibracion", "Nivel"},
    {Gain, false, "LGain_0", "Ganancia 0:"},
    {Gain, false, "LHelp_8", " Ajuste ganancia rango nivel:  [ 8,000m ]"},
};
// The pressure dialog after initForm.
const struct { bool ingles; const char *nombre, *texto; } rotulosPresion[] = {
    {false, "LHelp_14", " Rango máximo del sensor (mWG)"},
    {false, "LHelp_15", " Corriente del sensor para cero metros (mA)"},
    {false, "LHelp_0", " Distancia desde el brocal a la lámina de agua (metros)"},
    {false, "BAceptarCancelar_1", "Cancelar"},
    {true, "LHelp_14", " Sensor max. range (mWG)"},
    {true, "LHelp_15", " Sensor current for 0 meters (mA)"},
    {true, "LHelp_0", " Distance from curb to water shield (meters)"},
    {true, "BAceptarCancelar_1", "Cancel"},
};
QString rotulo(const QWidget *d, const char *nombre)
{
    if (auto *b = d->findChild<QPushButton *>(QLatin1String(nombre)))
        return b->text();
    return hijo<QLabel>(d, QLatin1String(nombre))->text();
}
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

    void aceptar_data()
    {
        QTest::addColumn<int>("i");
        for (size_t i = 0; i < std::size(aceptaciones); ++i)
            QTest::newRow(aceptaciones[i].nombre) << int(i);
    }
    void aceptar()
    {
        QFETCH(int, i);
        const auto &c = aceptaciones[i];
        Banco b(c.tipo);
        // initForm fills range, offset and span; distance and level are entered afresh each time.
        QCOMPARE(b.texto("TSensorRango"), c.tipo == Presion ? "10" : "8");
        QCOMPARE(b.texto("TSENSOROFFSET") + b.texto("TSENSORSPAN"), QStringLiteral("416"));
        QCOMPARE(b.texto("TDISTANCIA") + (c.tipo == Radar ? b.texto("TColumna") : QString()), QString());
        QCOMPARE(b.dialogo->windowTitle(), QStringLiteral("Parámetros Sensor"));
        escribir(b.dialogo.get(), "TSensorRango", c.rango);
        escribir(b.dialogo.get(), "TDISTANCIA", c.distancia);
        if (c.tipo == Radar)
            escribir(b.dialogo.get(), "TColumna", c.nivel);
        pulsar(b.dialogo.get(), 0);
        if (!c.mensaje) {
            QVERIFY(b.prompts.mensajes.isEmpty());
            const QStringList textos{c.rango, "4", "16", c.distancia, c.tipo == Radar ? c.nivel : ""};
            QCOMPARE(b.entregas, (QList<QPair<QStringList, int>>{{textos, 1}}));
            QVERIFY(!b.dialogo->isVisible());
            QCOMPARE(b.dialogo->result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(b.prompts.mensajes, QStringList{c.mensaje});
            QVERIFY(b.entregas.isEmpty());
            QVERIFY(b.dialogo->isVisible());
            QCOMPARE(b.texto("TSensorRango") + '|' + b.texto("TDISTANCIA"), c.rango + QStringLiteral("|") + c.distancia);
            QCOMPARE(b.dialogo->focusWidget(), hijo(b.dialogo.get(), c.foco));
        }
    }

    // Cancel hands back empty values with option 0; the close box hands back nothing.
    void cancelarYCerrar()
    {
        for (const Tipo tipo : {Presion, Radar}) {
            for (const bool cierre : {false, true}) {
                Banco b(tipo);
                escribir(b.dialogo.get(), "TDISTANCIA", "3");
                if (cierre)
                    b.dialogo->close();
                else
                    pulsar(b.dialogo.get(), 1);
                QVERIFY(!b.dialogo->isVisible());
                QCOMPARE(b.dialogo->result(), int(QDialog::Rejected));
                using Entregas = QList<QPair<QStringList, int>>;
                QCOMPARE(b.entregas, (cierre ? Entregas{} : Entregas{{QStringList(5, QString()), 0}}));
                QCOMPARE(b.apagados, 0);  // never powered, never powered down
            }
        }
    }

    void rotulos()
    {
        for (const auto &r : ::rotulos) {
            idiomaIngles = r.ingles;
            std::unique_ptr<QDialog> d;
            if (r.tipo == Presion)
                d.reset(new FSensorPresion(nada));
            else if (r.tipo == Radar)
                d.reset(new FSensorRadar(nada, [] {}, [] {}));
            else
                d.reset(new FGainLevel([](const QString &, const QString &) {}));
            QCOMPARE(rotulo(d.get(), r.nombre), QString::fromUtf8(r.texto));
        }
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            FSensorPresion d(nada);
            d.show();
            // The distance row shows only once initForm has run.
            QVERIFY(!hijo(&d, "TDISTANCIA")->isVisible());
            d.initForm("10", "4", "16", QString(), 0);
            QVERIFY(hijo(&d, "TDISTANCIA")->isVisible() && hijo<QLabel>(&d, "LDistancia")->isVisible());
            for (const auto &r : rotulosPresion)
                if (r.ingles == ingles)
                    QCOMPARE(rotulo(&d, r.nombre), QString::fromUtf8(r.texto));
            QCOMPARE(d.windowTitle(), ingles ? "Settings of Sensor" : "Parámetros Sensor");
        }
    }

    void alimentarSensor()
    {
        for (const bool aceptarAlFinal : {false, true}) {
            Banco b(Radar);
            QWidget *d = b.dialogo.get();
            auto *timer = d->findChild<QTimer *>(QStringLiteral("Timer1"));
            QVERIFY(timer && !timer->isActive());
            QCOMPARE(timer->interval(), 100);
            QElapsedTimer reloj;
            reloj.start();
            QTest::mouseClick(hijo<QPushButton>(d, "BPowerSensor"), Qt::LeftButton);
            QVERIFY(hijo<QPushButton>(d, "BAceptarCancelar_1")->isEnabled());
            QTRY_COMPARE(b.encendidos, 1);
            QVERIFY(reloj.elapsed() >= 90);
            QVERIFY(!hijo<QPushButton>(d, "BAceptarCancelar_1")->isEnabled());
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), 60000);
            // A second click neither restarts the minute nor powers up again at once.
            QTest::mouseClick(hijo<QPushButton>(d, "BPowerSensor"), Qt::LeftButton);
            QTest::qWait(150);
            QCOMPARE(b.encendidos, 1);
            // Each tick powers up again.
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
            QCOMPARE(b.encendidos, 2);
            pulsar(d, 1);  // Cancel is off now
            QVERIFY(d->isVisible() && b.entregas.isEmpty());
            if (aceptarAlFinal) {
                escribir(d, "TColumna", "3");
                pulsar(d, 0);
                QCOMPARE(b.entregas.size(), 1);
                QCOMPARE(b.entregas.at(0).second, 1);
            } else {
                d->close();
                QVERIFY(b.entregas.isEmpty());
            }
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
        PromptsGuion prompts;
        int apagados = 0;
        FSensorRadar *d = nullptr;
        bool cerradoDurante = true;
        d = new FSensorRadar(nada, [&] { d->close(); cerradoDurante = !d->isVisible(); }, [&] { ++apagados; });
        std::unique_ptr<FSensorRadar> dueno(d);
        d->setPrompts(&prompts);
        d->show();
        d->Timer1_Timer();
        QVERIFY(!cerradoDurante);
        QCOMPARE(apagados, 0);
        d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(apagados, 1);
    }

    void gainInitForm()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        FGainLevel d([](const QString &, const QString &) {});
        QCOMPARE(d.windowTitle(), QStringLiteral("Ajuste de curva de ganancias de nivel"));
        const auto cajas = [&d] {
            QStringList r;
            for (int i = 0; i < 9; ++i)
                r << hijo(&d, QStringLiteral("TSENSORGAIN_%1").arg(i))->text();
            return r << hijo(&d, "TSENSORVEGAOFFSET")->text();
        };
        // Before initForm: neutral gains and offset.
        QCOMPARE(cajas(), QString("1;1;1;1;1;1;1;1;1;0").split(';'));
        const QList<QPair<QStringList, QString>> casos{
            {{"0,98;1;1,02", "0,1"}, "0,98;1;1,02;1;1;1;1;1;1;0,1"},
            {{"1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96;0,95;0,9", ""}, "1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96;0"},
            {{"", ""}, "1;1;1;1;1;1;1;1;1;0"}};
        for (const auto &[entrada, esperadas] : casos) {
            d.initForm(entrada[0], 5.0f, entrada[1]);
            QCOMPARE(cajas(), esperadas.split(';'));
            QCOMPARE(rotulo(&d, "LGain_7"), QStringLiteral("Ganancia 7"));
            QCOMPARE(rotulo(&d, "LHelp_3"), QStringLiteral(" Ajuste ganancia rango nivel:  [ 1,875m ]"));
        }
    }

    void gainAceptarCancelar()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Gain 4 and offset typed, Cancel -> what is handed back (none: nothing), the message shown.
        const QList<std::tuple<QString, QString, bool, QStringList, QString>> casos{
            {"1.000", "-0.50", false, {"1;1;1;1;1;1;1;1;1", "-0,5"}, ""},
            {"0,950", "0", false, {"1;1;1;1;0,95;1;1;1;1", "0"}, ""},
            {"1,051", "0", false, {}, "El valor de la ganancia debe ser un valor entre 0,95 y 1,05"},
            {"1", "-1,2", false, {}, "El valor del offset ser un valor entre -1 y 1"},
            {"2", "5", true, {"", ""}, ""}};
        for (const auto &[gain4, offset, cancelar, entrega, mensaje] : casos) {
            PromptsGuion prompts;
            QList<QStringList> entregas;
            FGainLevel d([&entregas](const QString &g, const QString &o) { entregas.append({g, o}); });
            d.setPrompts(&prompts);
            d.initForm(QStringLiteral("1;1;1;1;1;1;1;1;1"), 8.0f, QStringLiteral("0"));
            d.show();
            escribir(&d, "TSENSORGAIN_4", gain4);
            escribir(&d, "TSENSORVEGAOFFSET", offset);
            pulsar(&d, cancelar ? 1 : 0);
            QCOMPARE(prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
            QCOMPARE(entregas, entrega.isEmpty() ? QList<QStringList>{} : QList<QStringList>{entrega});
            QCOMPARE(d.isVisible(), !mensaje.isEmpty());
            if (!mensaje.isEmpty())
                QCOMPARE(QStringList({hijo(&d, "TSENSORGAIN_4")->text(), hijo(&d, "TSENSORVEGAOFFSET")->text()}),
                         QStringList({gain4, offset}));
        }
        // The close box hands back nothing.
        int entregas = 0;
        FGainLevel d([&entregas](const QString &, const QString &) { ++entregas; });
        d.show();
        d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(entregas, 0);
    }
};

ZNT_PRUEBA(TstDialogosSensor)
#include "tst_dialogos_sensor.moc"
