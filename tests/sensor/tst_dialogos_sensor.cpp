// The pressure, radar and gain curve dialogs: what they hand back and when.
#include "base/Idioma.h"
#include "sensor/widgets/FGainLevel.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"
#include "support/Guiones.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include "support/Pruebas.h"

#include <QtTest>

namespace {

struct Entrega
{
    QStringList textos;  // range, offset, span, distance, column
    int opcion;
};

enum class Tipo { Presion, Radar };

// Either sensor dialog, shown, with its hand-overs and power calls recorded.
struct Banco
{
    explicit Banco(Tipo t)
    {
        auto guardar = [this](const QString &r, const QString &o, const QString &s, const QString &d,
                              const QString &c, int op) { entregas.append({{r, o, s, d, c}, op}); };
        if (t == Tipo::Presion) {
            auto *p = new FSensorPresion(guardar);
            p->setPrompts(&prompts);
            p->initForm(QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("2,5"), 0);
            dialogo.reset(p);
        } else {
            auto *r = new FSensorRadar(guardar, [this] { ++encendidos; }, [this] { ++apagados; });
            r->setPrompts(&prompts);
            r->initForm(QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("2,5"),
                        QStringLiteral("1,5"), 1);
            dialogo.reset(r);
        }
        dialogo->show();
    }
    QLineEdit *caja(const char *nombre) const { return dialogo->findChild<QLineEdit *>(QLatin1String(nombre)); }
    QPushButton *boton(const char *nombre) const { return dialogo->findChild<QPushButton *>(QLatin1String(nombre)); }
    void escribir(const char *nombre, const QString &t) const
    {
        caja(nombre)->clear();
        QTest::keyClicks(caja(nombre), t);
    }

    PromptsGuion prompts;
    std::unique_ptr<QDialog> dialogo;
    QList<Entrega> entregas;
    int encendidos = 0;
    int apagados = 0;
};

} // namespace

Q_DECLARE_METATYPE(Tipo)

class TstDialogosSensor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        idiomaIngles = false;
        QLocale::setDefault(QLocale::c());
    }

    void initFormLlenaRangoOffsetSpan_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::newRow("pressure") << Tipo::Presion;
        QTest::newRow("radar") << Tipo::Radar;
    }
    void initFormLlenaRangoOffsetSpan()
    {
        QFETCH(Tipo, tipo);
        Banco b(tipo);
        QCOMPARE(b.caja("TSensorRango")->text(), tipo == Tipo::Presion ? QStringLiteral("10") : QStringLiteral("8"));
        QCOMPARE(b.caja("TSENSOROFFSET")->text(), QStringLiteral("4"));
        QCOMPARE(b.caja("TSENSORSPAN")->text(), QStringLiteral("16"));
        // The distance and the level are entered afresh each time.
        QVERIFY(b.caja("TDISTANCIA")->text().isEmpty());
        if (tipo == Tipo::Radar)
            QVERIFY(b.caja("TColumna")->text().isEmpty());
        QCOMPARE(b.dialogo->windowTitle(), QStringLiteral("Parámetros Sensor"));
    }

    void aceptar_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("distancia");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("mensaje");  // empty: accepted
        QTest::addColumn<QString>("foco");
        QTest::newRow("pressure accepted") << Tipo::Presion << "10" << "3,25" << "" << "" << "";
        QTest::newRow("pressure, point typed") << Tipo::Presion << "10.5" << "3.25" << "" << "" << "";
        QTest::newRow("pressure, no distance") << Tipo::Presion << "10" << "" << ""
                                               << "El valor introducido no es numérico. No se realizará la calibración."
                                               << "TDISTANCIA";
        QTest::newRow("pressure, range 0") << Tipo::Presion << "0" << "1" << ""
                                           << "El valor del RANGO del sensor debe ser mayor de 0." << "TSensorRango";
        QTest::newRow("radar, no distance") << Tipo::Radar << "8" << "" << "3" << "" << "";
        QTest::newRow("radar, sum equals range") << Tipo::Radar << "8" << "5" << "3" << "" << "";
        QTest::newRow("radar, sum above range") << Tipo::Radar << "8" << "5,5" << "3"
                                                << "La suma del NIVEL y la DISTANCIA no puede ser mayor que el RANGO"
                                                << "TColumna";
        QTest::newRow("radar, level 0") << Tipo::Radar << "8" << "5" << "0" << "El valor del NIVEL debe ser mayor de 0."
                                        << "TColumna";
        QTest::newRow("radar, range 8,5") << Tipo::Radar << "8,5" << "" << "3"
                                          << "El valor del RANGO del sensor debe ser menor de 8." << "TSensorRango";
    }
    void aceptar()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QString, rango);
        QFETCH(QString, distancia);
        QFETCH(QString, nivel);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        Banco b(tipo);
        b.escribir("TSensorRango", rango);
        b.escribir("TDISTANCIA", distancia);
        if (tipo == Tipo::Radar)
            b.escribir("TColumna", nivel);
        QTest::mouseClick(b.boton("BAceptarCancelar_0"), Qt::LeftButton);
        if (mensaje.isEmpty()) {
            QVERIFY(b.prompts.mensajes.isEmpty());
            QCOMPARE(b.entregas.size(), 1);
            const QString columna = tipo == Tipo::Radar ? nivel : QString();
            QCOMPARE(b.entregas.at(0).textos, (QStringList{rango, QStringLiteral("4"), QStringLiteral("16"), distancia, columna}));
            QCOMPARE(b.entregas.at(0).opcion, 1);
            QVERIFY(!b.dialogo->isVisible());
            QCOMPARE(b.dialogo->result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(b.prompts.mensajes, QStringList{mensaje});
            QVERIFY(b.entregas.isEmpty());
            QVERIFY(b.dialogo->isVisible());
            QCOMPARE(b.caja("TSensorRango")->text(), rango);
            QCOMPARE(b.caja("TDISTANCIA")->text(), distancia);
            QCOMPARE(b.dialogo->focusWidget(), b.caja(qPrintable(foco)));
        }
    }

    void cancelarYCerrar_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<bool>("cierre");  // the close box instead of Cancel
        QTest::newRow("pressure, Cancel") << Tipo::Presion << false;
        QTest::newRow("pressure, close box") << Tipo::Presion << true;
        QTest::newRow("radar, Cancel") << Tipo::Radar << false;
        QTest::newRow("radar, close box") << Tipo::Radar << true;
    }
    void cancelarYCerrar()
    {
        QFETCH(Tipo, tipo);
        QFETCH(bool, cierre);
        Banco b(tipo);
        b.escribir("TDISTANCIA", QStringLiteral("3"));
        if (cierre)
            b.dialogo->close();
        else
            QTest::mouseClick(b.boton("BAceptarCancelar_1"), Qt::LeftButton);
        QVERIFY(!b.dialogo->isVisible());
        QCOMPARE(b.dialogo->result(), int(QDialog::Rejected));
        if (cierre) {
            QVERIFY(b.entregas.isEmpty());
        } else {
            QCOMPARE(b.entregas.size(), 1);
            QCOMPARE(b.entregas.at(0).textos, QStringList(5, QString()));
            QCOMPARE(b.entregas.at(0).opcion, 0);
        }
        QCOMPARE(b.apagados, 0);  // never powered, never powered down
    }

    void captionsPresion()
    {
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            FSensorPresion d([](const QString &, const QString &, const QString &, const QString &, const QString &, int) {});
            auto ayuda = [&d](const char *n) { return d.findChild<QLabel *>(QLatin1String(n))->text(); };
            // Before initForm: the load texts, and no distance row.
            QCOMPARE(ayuda("LHelp_14"), ingles ? QStringLiteral("Sensor max. range (mWG)") : QStringLiteral(" Rango máximo del sensor (mWG)"));
            QCOMPARE(ayuda("LHelp_15"), ingles ? QStringLiteral(" Sensor current for 0 meters (mA)")
                                               : QStringLiteral(" Corriente del sensor para 0 metros (mA)"));
            QCOMPARE(ayuda("LHelp_31"), ingles ? QStringLiteral(" Sensor current range (mA). Normally: 16")
                                               : QStringLiteral(" Rango de corriente del sensor (mA). Normalmente: 16"));
            d.show();
            QVERIFY(!d.findChild<QLineEdit *>(QStringLiteral("TDISTANCIA"))->isVisible());
            d.initForm(QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("16"), QString(), 0);
            QVERIFY(d.findChild<QLineEdit *>(QStringLiteral("TDISTANCIA"))->isVisible());
            QVERIFY(d.findChild<QLabel *>(QStringLiteral("LDistancia"))->isVisible());
            QCOMPARE(ayuda("LHelp_14"), ingles ? QStringLiteral(" Sensor max. range (mWG)") : QStringLiteral(" Rango máximo del sensor (mWG)"));
            QCOMPARE(ayuda("LHelp_15"), ingles ? QStringLiteral(" Sensor current for 0 meters (mA)")
                                               : QStringLiteral(" Corriente del sensor para cero metros (mA)"));
            QCOMPARE(ayuda("LHelp_0"), ingles ? QStringLiteral(" Distance from curb to water shield (meters)")
                                              : QStringLiteral(" Distancia desde el brocal a la lámina de agua (metros)"));
            QCOMPARE(d.windowTitle(), ingles ? QStringLiteral("Settings of Sensor") : QStringLiteral("Parámetros Sensor"));
            QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1"))->text(),
                     ingles ? QStringLiteral("Cancel") : QStringLiteral("Cancelar"));
        }
    }

    void captionsRadar()
    {
        idiomaIngles = true;
        FSensorRadar d([](const QString &, const QString &, const QString &, const QString &, const QString &, int) {},
                       [] {}, [] {});
        auto texto = [&d](const char *n) { return d.findChild<QLabel *>(QLatin1String(n))->text(); };
        QCOMPARE(texto("LCalibracion"), QStringLiteral("Level"));
        QCOMPARE(texto("LHelp_14"), QStringLiteral(" Sensor max. range (meters) (1,2, ...8)"));
        QCOMPARE(texto("LHelp_1"), QStringLiteral(" Current water level (metros X,XXX)"));
        QCOMPARE(texto("LHelp_2"), QStringLiteral(" (Opcional) Press 'Power Sensor' in order to power up the sensor-"));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("BPowerSensor"))->text(), QStringLiteral("Power Sensor"));
        idiomaIngles = false;
        FSensorRadar e([](const QString &, const QString &, const QString &, const QString &, const QString &, int) {},
                       [] {}, [] {});
        QCOMPARE(e.findChild<QLabel *>(QStringLiteral("LHelp_14"))->text(),
                 QStringLiteral(" Rango máximo del sensor (metros) (1,2, ...8) "));
        QCOMPARE(e.findChild<QLabel *>(QStringLiteral("LCalibracion"))->text(), QStringLiteral("Nivel"));
    }

    void alimentarSensor_data()
    {
        QTest::addColumn<bool>("aceptarAlFinal");
        QTest::newRow("then the close box") << false;
        QTest::newRow("then Accept") << true;
    }
    void alimentarSensor()
    {
        QFETCH(bool, aceptarAlFinal);
        Banco b(Tipo::Radar);
        auto *timer = b.dialogo->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
        QCOMPARE(timer->interval(), 100);
        QElapsedTimer reloj;
        reloj.start();
        QTest::mouseClick(b.boton("BPowerSensor"), Qt::LeftButton);
        QVERIFY(b.boton("BAceptarCancelar_1")->isEnabled());
        QTRY_COMPARE(b.encendidos, 1);
        QVERIFY(reloj.elapsed() >= 90);
        QVERIFY(!b.boton("BAceptarCancelar_1")->isEnabled());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60000);
        // A second click neither restarts the minute nor powers up again at once.
        QTest::mouseClick(b.boton("BPowerSensor"), Qt::LeftButton);
        QTest::qWait(150);
        QCOMPARE(b.encendidos, 1);
        // Each tick powers up again.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QCOMPARE(b.encendidos, 2);
        // Cancel is off now.
        QTest::mouseClick(b.boton("BAceptarCancelar_1"), Qt::LeftButton);
        QVERIFY(b.dialogo->isVisible());
        QVERIFY(b.entregas.isEmpty());
        if (aceptarAlFinal) {
            b.escribir("TColumna", QStringLiteral("3"));
            QTest::mouseClick(b.boton("BAceptarCancelar_0"), Qt::LeftButton);
            QCOMPARE(b.entregas.size(), 1);
            QCOMPARE(b.entregas.at(0).opcion, 1);
            QCOMPARE(b.apagados, 0);  // the initialisation that follows powers down
        } else {
            b.dialogo->close();
            QVERIFY(b.entregas.isEmpty());
            QCOMPARE(b.apagados, 1);
        }
        QVERIFY(!b.dialogo->isVisible());
        QVERIFY(!timer->isActive());
        QTest::qWait(150);
        QCOMPARE(b.encendidos, 2);
        QCOMPARE(b.apagados, aceptarAlFinal ? 0 : 1);
    }

    // While a power-up waits for its answer the dialog cannot be left.
    void cerrarDuranteEncendido()
    {
        PromptsGuion prompts;
        int apagados = 0;
        FSensorRadar *d = nullptr;
        bool cerradoDurante = true;
        d = new FSensorRadar([](const QString &, const QString &, const QString &, const QString &, const QString &, int) {},
                             [&] {
                                 d->close();
                                 cerradoDurante = !d->isVisible();
                             },
                             [&] { ++apagados; });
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

    void gainDisenoAntesDeInitForm()
    {
        FGainLevel d([](const QString &, const QString &) {});
        QCOMPARE(d.windowTitle(), QStringLiteral("Ajuste de curva de ganancias de nivel"));
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_%1").arg(i))->text(), QStringLiteral("1"));
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("LGain_%1").arg(i))->text(), QStringLiteral("Ganancia %1:").arg(i));
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("LHelp_%1").arg(i))->text(),
                     QStringLiteral(" Ajuste ganancia rango nivel:  [ %1,000m ]").arg(i));
        }
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("TSENSORVEGAOFFSET"))->text(), QStringLiteral("0"));
    }

    void gainInitForm_data()
    {
        QTest::addColumn<QString>("gains");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QString>("cajaOffset");
        QTest::newRow("three items") << "0,98;1;1,02" << "0,1"
                                     << QStringList{"0,98", "1", "1,02", "1", "1", "1", "1", "1", "1"} << "0,1";
        QTest::newRow("more than nine") << "1,01;1,02;1,03;1,04;1,05;0,99;0,98;0,97;0,96;0,95;0,9" << ""
                                        << QStringList{"1,01", "1,02", "1,03", "1,04", "1,05", "0,99", "0,98", "0,97", "0,96"}
                                        << "0";
        QTest::newRow("empty") << "" << "" << QStringList(9, QStringLiteral("1")) << "0";
    }
    void gainInitForm()
    {
        QFETCH(QString, gains);
        QFETCH(QString, offset);
        QFETCH(QStringList, cajas);
        QFETCH(QString, cajaOffset);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        FGainLevel d([](const QString &, const QString &) {});
        d.initForm(gains, 5.0f, offset);
        const QStringList niveles{"0", "0,625", "1,25", "1,875", "2,5", "3,125", "3,75", "4,375", "5"};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_%1").arg(i))->text(), cajas.at(i));
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("LGain_%1").arg(i))->text(), QStringLiteral("Ganancia %1").arg(i));
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("LHelp_%1").arg(i))->text(),
                     QStringLiteral(" Ajuste ganancia rango nivel:  [ ") + niveles.at(i) + QStringLiteral("m ]"));
        }
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("TSENSORVEGAOFFSET"))->text(), cajaOffset);
    }

    void gainAceptarCancelar_data()
    {
        QTest::addColumn<QString>("gain4");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<bool>("cancelar");
        QTest::addColumn<QStringList>("entrega");  // empty: nothing handed back
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("1.000 comes back as 1") << "1.000" << "-0.50" << false
                                               << QStringList{"1;1;1;1;1;1;1;1;1", "-0,5"} << "";
        QTest::newRow("0,950 comes back as 0,95") << "0,950" << "0" << false
                                                  << QStringList{"1;1;1;1;0,95;1;1;1;1", "0"} << "";
        QTest::newRow("gain refused") << "1,051" << "0" << false << QStringList{}
                                      << "El valor de la ganancia debe ser un valor entre 0,95 y 1,05";
        QTest::newRow("offset refused") << "1" << "-1,2" << false << QStringList{}
                                        << "El valor del offset ser un valor entre -1 y 1";
        QTest::newRow("Cancel") << "2" << "5" << true << QStringList{"", ""} << "";
    }
    void gainAceptarCancelar()
    {
        QFETCH(QString, gain4);
        QFETCH(QString, offset);
        QFETCH(bool, cancelar);
        QFETCH(QStringList, entrega);
        QFETCH(QString, mensaje);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        PromptsGuion prompts;
        QList<QStringList> entregas;
        FGainLevel d([&entregas](const QString &g, const QString &o) { entregas.append({g, o}); });
        d.setPrompts(&prompts);
        d.initForm(QStringLiteral("1;1;1;1;1;1;1;1;1"), 8.0f, QStringLiteral("0"));
        d.show();
        auto *caja = d.findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_4"));
        caja->clear();
        QTest::keyClicks(caja, gain4);
        auto *cajaOffset = d.findChild<QLineEdit *>(QStringLiteral("TSENSORVEGAOFFSET"));
        cajaOffset->clear();
        QTest::keyClicks(cajaOffset, offset);
        QTest::mouseClick(d.findChild<QPushButton *>(cancelar ? QStringLiteral("BAceptarCancelar_1")
                                                              : QStringLiteral("BAceptarCancelar_0")),
                          Qt::LeftButton);
        QCOMPARE(prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(entregas, entrega.isEmpty() ? QList<QStringList>{} : QList<QStringList>{entrega});
        QCOMPARE(d.isVisible(), !mensaje.isEmpty());
        if (!mensaje.isEmpty()) {
            QCOMPARE(caja->text(), gain4);
            QCOMPARE(cajaOffset->text(), offset);
        }
    }

    void gainCierreNoEntrega()
    {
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
