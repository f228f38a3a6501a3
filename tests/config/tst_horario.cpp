// The reading and sending schedule: its slots, the schedule dialog and the page's button that opens it.
#include "config/Horario.h"
#include "config/PaginaConfiguracion.h"
#include "config/VistaPagina.h"
#include "config/widgets/FHoras.h"
#include "base/Idioma.h"
#include "support/Dialogos.h"
#include "support/Pruebas.h"
#include "support/TablaFichero.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {

// Applies "L3+" (tick reading row 3), "E3-", "LX+" (all), "B1" (minute base) to e; gives the control clicked.
QString accion(EstadoFHoras &e, const QString &a)
{
    // The action's last character is its tick sign; a base action such as "B1" has none, so
    // `marcada` and `medio` go unused on that path.
    const bool marcada = a.endsWith(QLatin1Char('+'));
    // `medio` drops the leading letter and the trailing sign, so "L3+" gives "3" and "LX+" gives
    // "X"; for "B1" it is empty.
    const QString medio = a.mid(1, a.size() - 2), caja = a.startsWith(QLatin1Char('L')) ? "CLectura" : "CEnvio";
    // Base actions are tested first because their number sits where the sign would be, which
    // `medio` cannot parse.
    if (a.startsWith(QLatin1Char('B')))
        OBaseTiempos_Click(e, a.mid(1).toInt());
    else if (medio == QLatin1String("X"))
        a.startsWith(QLatin1Char('L')) ? CLecturaX_Click(e, marcada) : CEnvioX_Click(e, marcada);
    else
        (a.startsWith(QLatin1Char('L')) ? CLectura_Click : CEnvio_Click)(e, medio.toInt(), marcada);
    // The returned name is the object name of the widget that performs the same action, e.g. "B1"
    // → "OBaseTiempos_1", "LX+" → "CLecturaX", "E3-" → "CEnvio_3"; the caller clicks it after
    // changing `e`, so the dialog must end in the same state.
    return a.startsWith(QLatin1Char('B')) ? QStringLiteral("OBaseTiempos_") + a.mid(1)
           : medio == QLatin1String("X")  ? caja + QLatin1Char('X')
                                          : caja + QLatin1Char('_') + medio;
}

// Builds the per-row object names, e.g. fila("LHora", 3) → "LHora_3".
QString fila(const char *nombre, int i)
{
    return QLatin1String(nombre) + QLatin1Char('_') + QString::number(i);
}

void pulsar(QWidget *d, const QString &nombre)
{
    QTest::mouseClick(hijo(d, nombre), Qt::LeftButton);
}

// The widgets show exactly what the dialog's state holds: its rows, ticks and base.
bool espejo(FHoras &d)
{
    const EstadoFHoras &e = d.estado();
    // A label one past the last row means rows left over from a longer base, e.g. "LHora_12" still
    // present after switching from 24 rows to 12.
    if (d.findChild<QLabel *>(fila("LHora", e.casillas.size())))
        return false;
    // Each row is checked in full: label text, both ticks, and the "Tag" property of both check
    // boxes against the slot's tag.
    for (int i = 0; i < e.casillas.size(); ++i) {
        const CasillaHorario &c = e.casillas[i];
        auto *l = hijo<QCheckBox>(&d, fila("CLectura", i));
        auto *s = hijo<QCheckBox>(&d, fila("CEnvio", i));
        if (hijo<QLabel>(&d, fila("LHora", i))->text() != c.etiqueta || l->isChecked() != c.lectura
            || s->isChecked() != c.envio || l->property("Tag") != c.tag || s->property("Tag") != c.tag)
            return false;
    }
    // Only the radio button of the current base is looked at; it must be the checked one.
    return hijo<QRadioButton>(&d, fila("OBaseTiempos", e.OBaseTiempos))->isChecked();
}

} // namespace

class TstHorario : public QObject
{
    Q_OBJECT

private slots:
    // `dialogo` and `edicion` switch the language, so it is reset after every test function and
    // does not reach later tests.
    void cleanup() { idiomaIngles = false; }

    // Rows per base: their count, the labels of rows 0, 1, 9 and the last, and their tags.
    void casillas()
    {
        // Base 0 is the hours base with 24 rows; base 1 is the minutes base with 12 rows five
        // minutes apart.
        for (const int base : {0, 1}) {
            EstadoFHoras e;
            Form_Load(e);
            // `Form_Load` always starts on the hours base, whichever base is clicked afterwards.
            QCOMPARE(e.OBaseTiempos, 0);
            OBaseTiempos_Click(e, base);
            QCOMPARE(e.numeroCasillas, base ? 12 : 24);
            QCOMPARE(e.casillas.size(), e.numeroCasillas);
            for (int i = 0; i < e.casillas.size(); ++i) {  // "07:00" tagged 7, or "XX:35" tagged 35
                // The tag is the unpadded number and the label is padded to two digits: base 0,
                // i=7 gives "07:00" tagged "7"; base 1, i=7 gives "XX:35" tagged "35".
                const QString n = QString::number(base ? 5 * i : i), dos = n.rightJustified(2, u'0');
                QCOMPARE(e.casillas[i].etiqueta, base ? "XX:" + dos : dos + ":00");
                QCOMPARE(e.casillas[i].tag, n);
                QVERIFY(!e.casillas[i].lectura && !e.casillas[i].envio);
            }
        }
    }

    void indicesFueraDeRango()
    {
        EstadoFHoras e;
        Form_Load(e);
        // Under the minutes base only rows 0 to 11 exist, so 12 and 23 are out of range here
        // although 23 is a valid hours row.
        OBaseTiempos_Click(e, 1);
        CLectura_Click(e, 4, true);
        // A snapshot taken after one valid tick, so the comparison also proves the tick on row 4
        // survives the bad calls.
        const EstadoFHoras antes = e;
        for (int i : {-1, 12, 23, 1000}) {
            CLectura_Click(e, i, true);
            CEnvio_Click(e, i, true);
        }
        // Bases other than 0 and 1 must be ignored as well, not just bad row indices.
        OBaseTiempos_Click(e, -1);
        OBaseTiempos_Click(e, 2);
        QVERIFY(e == antes);
    }

    void edicion_data() { filasFichero(QStringLiteral("config/horario.tsv")); }
    void edicion()
    {
        const FilaFichero c = filaFichero();
        // Each row of the table may ask for English, which changes the captions and help texts the
        // page receives.
        idiomaIngles = c.si("ingles");
        PaginaConfiguracion p;
        poner(p, {"LBaseTiempos=" + c["caption"], "TSENSORHORALECTURA=" + c["lectura"], "TSENSORHORAENVIO=" + c["envio"]});
        // Copied before any editing, so the final comparison lists every field the dialog's Accept
        // touched.
        PaginaConfiguracion esperada = p;
        TraspasoHorario t = traspasoDesdePagina(p);
        QCOMPARE(t.listaHorasLectura, partirHorario(p.TSENSORHORALECTURA));
        EstadoFHoras e;
        Form_Load(e);
        // `setFormulario` chooses the base from the transfer, and the table's "base" column states
        // which one it should be.
        setFormulario(e, t);
        QCOMPARE(e.OBaseTiempos, c.entero("base"));
        FHoras d;  // the dialog's widgets follow the same actions, clicked
        d.setFormulario(t);
        d.show();
        // The window must be exposed before `QTest::mouseClick` can reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(espejo(d) && d.estado() == e);
        // Each space-separated action is applied to the plain state through `accion` and then
        // clicked on the real dialog; after every step the widgets, the dialog's state and `e`
        // must all agree, and a failure names the action.
        for (const QString &a : c["acciones"].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            pulsar(&d, accion(e, a));
            QVERIFY2(espejo(d) && d.estado() == e, qPrintable(a));
        }
        TraspasoHorario marcadas;  // the ticked slots
        // `getFormulario` fills the transfer with the ticked slots only, which the table lists
        // joined by `unirHorario`.
        getFormulario(e, marcadas);
        QCOMPARE(unirHorario(marcadas.listaHorasLectura), c["lecturas"]);
        QCOMPARE(unirHorario(marcadas.listaHorasEnvio), c["envios"]);
        // Button index 0 accepts and 1 cancels.
        BAceptarCancelar_Click(e, t, c.si("acepta") ? 0 : 1);
        // Applying the transfer reports a change only after Accept; a cancelled transfer has an
        // empty time base and leaves the page as it was.
        QCOMPARE(aplicarTraspaso(p, t), c.si("acepta"));
        QCOMPARE(t.baseTiempoHorario.isEmpty(), !c.si("acepta"));
        if (c.si("acepta"))  // marked even when nothing was changed
            poner(esperada, {"TSENSORHORALECTURA=" + c["lecturas"], "TSENSORHORAENVIO=" + c["envios"],
                             "LBaseTiempos=" + c["rotulo"], "LBaseTiemposTag=" + c["tag"], "cambiosPendientes=1",
                             "LHelpHoraLectura=" + c["ayudaLectura"], "LHelpHoraEnvio=" + c["ayudaEnvio"]});
        // `diferencias` returns an empty string when the two page views match field by field.
        QCOMPARE(diferencias(vistaPagina(p), vistaPagina(esperada)), QString());
    }

    // The dialog's captions in both languages; it is modal.
    void dialogo()
    {
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            FHoras d;
            for (const FilaFichero &r : casosDeFichero(QStringLiteral("config/horario-rotulos.tsv"))) {
                // The row named "FHoras" checks the dialog's own window title; any other name is a
                // child widget.
                QWidget *w = r["control"] == QLatin1String("FHoras") ? &d : hijo(&d, r["control"]);
                const auto *l = qobject_cast<QLabel *>(w);
                const auto *b = qobject_cast<QAbstractButton *>(w);
                // Labels are compared by their text, buttons by their caption, and anything else
                // by its window title, against the "es" or "en" column.
                QCOMPARE(l ? l->text() : b ? b->text() : w->windowTitle(), r[ingles ? "en" : "es"]);
            }
            QVERIFY(d.isModal());
        }
    }

    // The page's button: Accept writes the schedule back and marks the page; Cancel and Escape leave it alone.
    void botonHorarios_data()
    {
        // `cierre` selects how the dialog closes: 0 clicks Accept, 1 clicks Cancel, 2 presses
        // Escape.
        QTest::addColumn<int>("cierre");
        QTest::newRow("Accept") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("Escape") << 2;
    }
    void botonHorarios()
    {
        QFETCH(int, cierre);
        PaginaConfiguracion p;
        valoresIniciales(p);
        // The schedule starts on the hours base with readings at 0 and 6 and sending at 12.
        poner(p, {"LBaseTiempos=Horas", "LBaseTiemposTag=0", "TSENSORHORALECTURA=0;6", "TSENSORHORAENVIO=12"});
        PaginaConfiguracion esperada = p;
        QWidget ventana;
        bool cerrado = false;
        // `BHorarios_Click` blocks in the modal dialog's loop; a zero-delay timer runs inside that
        // loop, where the dialog is the active modal widget.
        QTimer::singleShot(0, &ventana, [&] {
            auto *d = qobject_cast<FHoras *>(QApplication::activeModalWidget());
            // With no modal dialog `cerrado` stays false and the test fails.
            if (!d)
                return;
            // Ticking reading 12, sending 12 and sending 6 turns the schedule into readings 0;6;12
            // and sending 6;12.
            for (const char *n : {"CLectura_12", "CEnvio_12", "CEnvio_6"})
                pulsar(d, QLatin1String(n));
            if (cierre < 2)
                pulsar(d, fila("BAceptarCancelar", cierre));
            else
                QTest::keyClick(d, Qt::Key_Escape);
            // The close counts only if the dialog is hidden and its transfer's time base is empty
            // exactly when it was not accepted.
            cerrado = !d->isVisible() && d->traspaso().baseTiempoHorario.isEmpty() == (cierre > 0);
            if (d->isVisible())  // never leave the dialog's loop hanging
                d->done(QDialog::Rejected);
        });
        // Returns once the dialog's loop has ended, so `cerrado` is already set.
        BHorarios_Click(&ventana, p);
        QVERIFY(cerrado);
        // Only Accept rewrites the schedule, refreshes the hours-base help texts and marks the
        // page as changed.
        if (cierre == 0)
            poner(esperada, {"TSENSORHORALECTURA=0;6;12", "TSENSORHORAENVIO=6;12", "cambiosPendientes=1",
                             "LHelpHoraLectura= Horas UTC lectura diaria (0 ... 23)",
                             "LHelpHoraEnvio= Horas UTC envío diario (0....23)"});
        QCOMPARE(diferencias(vistaPagina(p), vistaPagina(esperada)), QString());
    }
};

ZNT_PRUEBA(TstHorario)
#include "tst_horario.moc"
