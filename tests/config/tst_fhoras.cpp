// Wiring of the schedule dialog: captions, ticks, and what Accept and Cancel do to the page.
#include "config/PaginaConfiguracion.h"
#include "config/widgets/FHoras.h"
#include "base/Idioma.h"

#include "support/Pruebas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Looks up a named child of type T. qFatal stops the whole run if it is missing, so a renamed
// control fails at once rather than through a null pointer.
template <typename T = QWidget>
T *control(QWidget *d, const QString &nombre)
{
    T *w = d->findChild<T *>(nombre);
    if (!w)
        qFatal("missing control %s", qPrintable(nombre));
    return w;
}

// Builds the indexed object names the dialog gives its rows, for example "CLectura" and 3 give
// "CLectura_3".
QString fila(const char *nombre, int i)
{
    return QLatin1String(nombre) + QLatin1Char('_') + QString::number(i);
}

void pulsar(QWidget *d, const QString &nombre)
{
    QTest::mouseClick(control(d, nombre), Qt::LeftButton);
}

// Ticked reading and sending tags as the widgets show them.
QPair<QString, QString> vistas(FHoras &d)
{
    QStringList lectura, envio;
    // Walks rows until no reading box with the next index exists, so it fits both 24 hour rows and
    // 12 minute rows. Both lists take the tag from the reading box; espejo checks that both boxes
    // share it.
    for (int i = 0; QCheckBox *c = d.findChild<QCheckBox *>(fila("CLectura", i)); ++i) {
        if (c->isChecked())
            lectura << c->property("Tag").toString();
        // control aborts if a reading row has no sending box beside it.
        if (control<QCheckBox>(&d, fila("CEnvio", i))->isChecked())
            envio << c->property("Tag").toString();
    }
    return {lectura.join(QLatin1Char(';')), envio.join(QLatin1Char(';'))};
}

// The widgets show exactly what the dialog's state holds.
bool espejo(FHoras &d)
{
    const EstadoFHoras &e = d.estado();
    // A label past the last state row means rows from an earlier time base were left behind.
    if (d.findChild<QLabel *>(fila("LHora", e.casillas.size())))
        return false;
    for (int i = 0; i < e.casillas.size(); ++i) {
        const CasillaHorario &c = e.casillas[i];
        auto *l = control<QCheckBox>(&d, fila("CLectura", i));
        auto *s = control<QCheckBox>(&d, fila("CEnvio", i));
        if (control<QLabel>(&d, fila("LHora", i))->text() != c.etiqueta || l->isChecked() != c.lectura
            || s->isChecked() != c.envio || l->property("Tag").toString() != c.tag
            || s->property("Tag").toString() != c.tag)
            return false;
    }
    // The radio to check is picked by the state's base index, 0 for hours and 1 for minutes.
    return control<QRadioButton>(&d, fila("OBaseTiempos", e.OBaseTiempos))->isChecked();
}

// Runs BHorarios_Click and plays the user's part in its modal dialog.
void editar(PaginaConfiguracion &p, const std::function<void(FHoras &)> &usuario)
{
    QWidget ventana;
    bool visto = false;
    // BHorarios_Click blocks in the modal dialog's event loop, and this zero-delay timer fires
    // inside that loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, &ventana, [&] {
        auto *d = qobject_cast<FHoras *>(QApplication::activeModalWidget());
        if (!d)
            return;
        visto = true;
        usuario(*d);
        if (d->isVisible())  // the user's part must close it; never leave the loop hanging
            d->done(QDialog::Rejected);
    });
    BHorarios_Click(&ventana, p);
    // Fails if the timer never found the dialog, for example if it was not opened modally.
    QVERIFY(visto);
}

} // namespace

class TstFHoras : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    void captions_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QStringList>("textos");  // title, then the controls below in order
        QTest::newRow("spanish") << false << QStringList{"Selección de Lectura / Envío", "Base de tiempos", "Horas", "Minutos", "Hora UTC",
                                                         "Lectura", "Envío", "Aceptar", "Cancelar"};
        QTest::newRow("english") << true << QStringList{"Schedule readings / sendings", "Time base", "Hours", "Minutes", "UTC Hour", "Read",
                                                        "Send", "Accept", "Cancel"};
    }
    void captions()
    {
        QFETCH(bool, ingles);
        QFETCH(QStringList, textos);

        idiomaIngles = ingles;
        FHoras d;
        QStringList vistos{d.windowTitle()};
        // Order matches the expected list: time base label, the two base radios, the hour header,
        // then the reading and sending headers.
        for (const char *n : {"LBaseTiempos", "OBaseTiempos_0", "OBaseTiempos_1", "LHoraX", "LLectura", "LEnvio"}) {
            QWidget *w = control(&d, QLatin1String(n));
            auto *l = qobject_cast<QLabel *>(w);
            // The radios are buttons, not labels, so their text is read through QAbstractButton.
            vistos << (l ? l->text() : qobject_cast<QAbstractButton *>(w)->text());
        }
        vistos << control<QPushButton>(&d, "BAceptarCancelar_0")->text()
               << control<QPushButton>(&d, "BAceptarCancelar_1")->text();
        QCOMPARE(vistos, textos);

        // As it loads: hour base, 24 clear rows.
        QVERIFY(d.isModal());
        QVERIFY(control<QRadioButton>(&d, "OBaseTiempos_0")->isChecked());
        QCOMPARE(control<QLabel>(&d, "LHora_0")->text(), QStringLiteral("00:00"));
        QCOMPARE(control<QLabel>(&d, "LHora_23")->text(), QStringLiteral("23:00"));
        QVERIFY(espejo(d));
        QCOMPARE(vistas(d), qMakePair(QString(), QString()));
    }
    void muestraElHorario()
    {
        FHoras d;
        // In the hour base, sending 7 has no reading at 7 and is dropped. In the minute base
        // below, 7 is off the 5-minute steps and is dropped from readings.
        d.setFormulario({QStringLiteral("hour"), {"0", "6", "12", "18"}, {"12", "7"}});
        QCOMPARE(vistas(d), qMakePair(QStringLiteral("0;6;12;18"), QStringLiteral("12")));
        QVERIFY(espejo(d));

        FHoras m;
        m.setFormulario({QStringLiteral("minute"), {"0", "7", "15"}, {"15"}});
        QVERIFY(control<QRadioButton>(&m, "OBaseTiempos_1")->isChecked());
        QCOMPARE(vistas(m), qMakePair(QStringLiteral("0;15"), QStringLiteral("15")));
        QVERIFY(espejo(m));
    }
    void clicks()
    {
        FHoras d;
        d.setFormulario({QStringLiteral("hour"), {"2", "5"}, {}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));

        // The rows show these rules: a sending tick needs a reading on its row; the first CEnvioX
        // ticks sending wherever a reading exists and the second clears it; unticking a reading
        // also drops that row's sending.
        const struct
        {
            const char *control;
            const char *lectura;
            const char *envio;
        } pasos[] = {
            {"CEnvio_3", "2;5", ""},  // no reading at 03:00: the tick does not stay
            {"CEnvio_5", "2;5", "5"},
            {"CEnvioX", "2;5", "2;5"},
            {"CLectura_2", "5", "5"},
            {"CEnvioX", "5", ""},
            {"CLecturaX", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23", ""},
            {"CEnvio_23", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23", "23"},
            {"CLecturaX", "", ""},
        };
        for (const auto &p : pasos) {
            pulsar(&d, QLatin1String(p.control));
            QCOMPARE(vistas(d), qMakePair(QString::fromLatin1(p.lectura), QString::fromLatin1(p.envio)));
            QVERIFY(espejo(d));
        }
    }
    void cambioDeBase()
    {
        FHoras d;
        d.setFormulario({QStringLiteral("hour"), {"2", "5"}, {"5"}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));

        // Switching base rebuilds the rows, 12 in minutes labelled XX:mm, and clears every tick
        // either way.
        pulsar(&d, QStringLiteral("OBaseTiempos_1"));
        QVERIFY(espejo(d));
        QVERIFY(!d.findChild<QWidget *>(QStringLiteral("LHora_12")));
        QCOMPARE(control<QLabel>(&d, "LHora_11")->text(), QStringLiteral("XX:55"));
        QCOMPARE(vistas(d), qMakePair(QString(), QString()));

        pulsar(&d, QStringLiteral("CLectura_11"));
        pulsar(&d, QStringLiteral("CEnvio_11"));
        QCOMPARE(vistas(d), qMakePair(QStringLiteral("55"), QStringLiteral("55")));

        pulsar(&d, QStringLiteral("OBaseTiempos_0"));
        QVERIFY(espejo(d));
        QCOMPARE(control<QLabel>(&d, "LHora_23")->text(), QStringLiteral("23:00"));
        QCOMPARE(vistas(d), qMakePair(QString(), QString()));
    }
    void aceptarEscribeLaPagina()
    {
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.LBaseTiempos = QStringLiteral("Horas");
        p.LBaseTiemposTag = QStringLiteral("0");
        p.TSENSORHORALECTURA = QStringLiteral("0;6");
        p.TSENSORHORAENVIO = QStringLiteral("12");
        PaginaConfiguracion esperada = p;

        // Ticks reading and sending at 12, then sending at 6, where a reading already exists, and
        // accepts.
        editar(p, [](FHoras &d) {
            pulsar(&d, QStringLiteral("CLectura_12"));
            pulsar(&d, QStringLiteral("CEnvio_12"));
            pulsar(&d, QStringLiteral("CEnvio_6"));
            pulsar(&d, QStringLiteral("BAceptarCancelar_0"));
        });

        // Accept writes the ticked rows joined in row order, resets both help captions for the
        // hour base and marks the page as changed. Every other field must stay as it was.
        esperada.TSENSORHORALECTURA = QStringLiteral("0;6;12");
        esperada.TSENSORHORAENVIO = QStringLiteral("6;12");
        esperada.LHelpHoraLectura = QStringLiteral(" Horas UTC lectura diaria (0 ... 23)");
        esperada.LHelpHoraEnvio = QStringLiteral(" Horas UTC envío diario (0....23)");
        esperada.cambiosPendientes = true;
        QVERIFY(p == esperada);
    }
    // A page left at its initial values opens in the minute base. Accepting it writes that base's
    // name and tag and marks a change even with no tick touched.
    void paginaSinLeerAbreEnMinutos()
    {
        PaginaConfiguracion p;
        valoresIniciales(p);
        bool minutos = false;
        editar(p, [&](FHoras &d) {
            minutos = control<QRadioButton>(&d, "OBaseTiempos_1")->isChecked();
            pulsar(&d, QStringLiteral("BAceptarCancelar_0"));
        });
        QVERIFY(minutos);
        QCOMPARE(p.LBaseTiempos, QStringLiteral("Minutos"));
        QCOMPARE(p.LBaseTiemposTag, QStringLiteral("1"));
        QCOMPARE(p.TSENSORHORALECTURA, QString());
        QVERIFY(p.cambiosPendientes);
    }
    void cerrarSinAceptar()
    {
        for (const int forma : {0, 1, 2}) {  // Cancel, Escape, the close button
            PaginaConfiguracion p;
            valoresIniciales(p);
            p.LBaseTiempos = QStringLiteral("Horas");
            p.LBaseTiemposTag = QStringLiteral("0");
            // "07" is a value the checks refuse. Closing without Accept must leave even that
            // untouched.
            p.TSENSORHORALECTURA = QStringLiteral("0;6;07");
            p.TSENSORHORAENVIO = QStringLiteral("6");
            const PaginaConfiguracion antes = p;

            bool cerrado = false;
            editar(p, [&](FHoras &d) {
                pulsar(&d, QStringLiteral("OBaseTiempos_1"));
                pulsar(&d, QStringLiteral("CLecturaX"));
                if (forma == 0)
                    pulsar(&d, QStringLiteral("BAceptarCancelar_1"));
                else if (forma == 1)
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    d.close();
                // The dialog must be hidden and hand back no time base once it is closed.
                cerrado = !d.isVisible() && d.traspaso().baseTiempoHorario.isEmpty();
            });
            QVERIFY(cerrado);
            QVERIFY(p == antes);
        }
    }
};

ZNT_PRUEBA(TstFHoras)
#include "tst_fhoras.moc"
