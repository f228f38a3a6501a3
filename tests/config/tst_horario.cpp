// Schedule text, slots per time base and the rules of the schedule dialog, without widgets.
#include "config/Horario.h"
#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QTest>

namespace {

// Ticked reading and sending slots of the dialog, as two schedule texts.
QPair<QString, QString> marcadas(const EstadoFHoras &e)
{
    TraspasoHorario t;
    getFormulario(e, t);
    return {unirHorario(t.listaHorasLectura), unirHorario(t.listaHorasEnvio)};
}

// Runs actions on the dialog: "L3+" ticks reading row 3, "E3-" clears sending row 3, "LX+" /
// "EX-" the two "all" boxes, "B1" picks the minute base.
void acciones(EstadoFHoras &e, const QString &lista)
{
    for (const QString &a : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool marcada = a.endsWith(QLatin1Char('+'));
        const QString medio = a.mid(1, a.size() - 2);
        if (a.startsWith(QLatin1Char('B')))
            OBaseTiempos_Click(e, a.mid(1).toInt());
        else if (medio == QLatin1String("X"))
            a.startsWith(QLatin1Char('L')) ? CLecturaX_Click(e, marcada) : CEnvioX_Click(e, marcada);
        else if (a.startsWith(QLatin1Char('L')))
            CLectura_Click(e, medio.toInt(), marcada);
        else
            CEnvio_Click(e, medio.toInt(), marcada);
    }
}

const char *const todas = "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23";

// The page's schedule goes into the dialog and comes back with Accept, unchanged by the user:
// the base the dialog opens with, and the page's schedule, caption and tag afterwards.
struct Edicion
{
    const char *nombre;
    bool ingles;
    const char *caption, *lectura, *envio;
    int base;
    const char *lecturaFinal, *envioFinal, *captionFinal, *tagFinal;
};
const Edicion ediciones[] = {
    {"hours, sending at a reading", false, "Horas", "0;6;12;18", "12", 0, "0;6;12;18", "12", "Horas", "0"},
    {"sending without its reading", false, "Horas", "0;6", "7", 0, "0;6", "", "Horas", "0"},
    {"unsorted and repeated", false, "Horas", "18;0;6;6", "18;0", 0, "0;6;18", "0;18", "Horas", "0"},
    {"no slot for these hours", false, "Horas", "24;-1; 3;abc;3;07;3.0", "3", 0, "3", "3", "Horas", "0"},
    {"minutes, off the 5-minute grid", false, "Minutos", "0;07;7;15;30;45;60", "15;5", 1, "0;15;30;45", "15", "Minutos", "1"},
    {"trailing separator", false, "Horas", "6;", "6;", 0, "6", "6", "Horas", "0"},
    {"nothing read yet opens minutes", false, "", "", "", 1, "", "", "Minutos", "1"},
    {"unknown caption opens minutes", false, "hour", "5", "", 1, "5", "", "Minutos", "1"},
    {"english hours", true, "Hour", "23", "23", 0, "23", "23", "Hour", "0"},
    {"english minutes", true, "Minute", "5;55", "55", 1, "5;55", "55", "Minute", "1"},
    // The caption, not the language, tells the base: a Spanish caption under English texts.
    {"spanish caption, english texts", true, "Horas", "1", "", 0, "1", "", "Hour", "0"},
};

// The dialog's rules: what it opens with (hour base), the actions, the ticks left.
struct Regla { const char *nombre, *lectura, *acciones, *lecturaFinal, *envioFinal; };
const Regla reglas[] = {
    {"sending needs its reading", "", "E3+ L4+ E4+", "4", "4"},
    {"clearing a reading clears its sending", "", "L2+ E2+ L5+ E5+ L2-", "5", "5"},
    {"clearing a sending keeps its reading", "", "L2+ E2+ E2-", "2", ""},
    {"all readings", "", "LX+", todas, ""},
    {"no readings clears sendings", "3;9", "E3+ E9+ LX-", "", ""},
    {"all sendings follow readings", "2;5", "EX+", "2;5", "2;5"},
    {"no sendings", "2;5", "EX+ EX-", "2;5", ""},
    {"switching base clears everything", "2;5", "EX+ B1", "", ""},
    {"minute rows after the switch", "", "B1 L11+ E11+ L3+", "15;55", "55"},
    {"back to hours clears again", "", "B1 LX+ B0", "", ""},
    {"picking the base already shown keeps ticks", "2;5", "EX+ B0", "2;5", "2;5"},
};

// Accept after editing a page with reading "0;6" in hours: only the schedule fields and the
// changes flag move.
struct Aceptar
{
    const char *nombre;
    bool ingles;
    const char *acciones, *lectura, *envio, *caption, *tag, *helpLectura, *helpEnvio;
};
const Aceptar aceptaciones[] = {
    {"to minutes, nothing ticked", false, "B1", "", "", "Minutos", "1", " Minutos lectura horaria (0 ... 55)",
     " Minutos envío horario (0 ... 55)"},
    {"to minutes, english", true, "B1 L0+ E0+", "0", "0", "Minute", "1", " Minute for reading (0 ... 55)",
     " Minute for sending (0 ... 55)"},
    {"stay on hours", false, "L12+ E12+ L0-", "6;12", "12", "Horas", "0", " Horas UTC lectura diaria (0 ... 23)",
     " Horas UTC envío diario (0....23)"},
    {"stay on hours, english", true, "", "0;6", "", "Hour", "0", " UTC hour for reading (0 ... 23)", " UTC hour for sending (0....23)"},
};

} // namespace

class TstHorario : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    void partirYUnir_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("piezas");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one") << "12" << QStringList{"12"};
        QTest::newRow("hours") << "0;6;12;18" << QStringList{"0", "6", "12", "18"};
        QTest::newRow("trailing separator") << "6;" << QStringList{"6", ""};
        QTest::newRow("only separator") << ";" << QStringList{"", ""};
        QTest::newRow("kept as is") << " 6;07;x" << QStringList{" 6", "07", "x"};
    }
    void partirYUnir()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, piezas);
        QCOMPARE(partirHorario(texto), piezas);
        QCOMPARE(unirHorario(piezas), texto);
    }

    // Rows per base: their count, the labels of rows 0, 1, 9 and the last, and their tags.
    void casillas()
    {
        for (const int base : {0, 1}) {
            EstadoFHoras e;
            Form_Load(e);
            QCOMPARE(e.OBaseTiempos, 0);
            OBaseTiempos_Click(e, base);
            QCOMPARE(e.numeroCasillas, base ? 12 : 24);
            QCOMPARE(e.casillas.size(), e.numeroCasillas);
            const QStringList vistas{e.casillas[0].etiqueta, e.casillas[1].etiqueta, e.casillas[9].etiqueta, e.casillas.last().etiqueta};
            QCOMPARE(vistas, (base ? QStringList{"XX:00", "XX:05", "XX:45", "XX:55"} : QStringList{"00:00", "01:00", "09:00", "23:00"}));
            QStringList tags;
            for (const CasillaHorario &c : e.casillas) {
                tags << c.tag;
                QVERIFY(!c.lectura && !c.envio);
            }
            QCOMPARE(unirHorario(tags), base ? QStringLiteral("0;5;10;15;20;25;30;35;40;45;50;55") : QString::fromLatin1(todas));
        }
    }

    void edicionSinCambios_data() { filas(ediciones); }
    void edicionSinCambios()
    {
        const Edicion &c = fila(ediciones);
        idiomaIngles = c.ingles;
        PaginaConfiguracion p;
        p.LBaseTiempos = QString::fromLatin1(c.caption);
        p.TSENSORHORALECTURA = QString::fromLatin1(c.lectura);
        p.TSENSORHORAENVIO = QString::fromLatin1(c.envio);
        TraspasoHorario t = traspasoDesdePagina(p);
        QCOMPARE(t.listaHorasLectura, partirHorario(p.TSENSORHORALECTURA));
        EstadoFHoras e;
        Form_Load(e);
        setFormulario(e, t);
        QCOMPARE(e.OBaseTiempos, c.base);
        QCOMPARE(marcadas(e), qMakePair(QString::fromLatin1(c.lecturaFinal), QString::fromLatin1(c.envioFinal)));
        BAceptarCancelar_Click(e, t, 0);
        QVERIFY(aplicarTraspaso(p, t));
        QCOMPARE(p.TSENSORHORALECTURA, QString::fromLatin1(c.lecturaFinal));
        QCOMPARE(p.TSENSORHORAENVIO, QString::fromLatin1(c.envioFinal));
        QCOMPARE(p.LBaseTiempos, QString::fromLatin1(c.captionFinal));
        QCOMPARE(p.LBaseTiemposTag, QString::fromLatin1(c.tagFinal));
        QVERIFY(p.cambiosPendientes);  // even when nothing was changed
    }

    void reglas_data() { filas(::reglas); }
    void reglas()
    {
        const Regla &c = fila(::reglas);
        EstadoFHoras e;
        Form_Load(e);
        setFormulario(e, {QStringLiteral("hour"), partirHorario(QString::fromLatin1(c.lectura)), {}});
        acciones(e, QString::fromLatin1(c.acciones));
        QCOMPARE(marcadas(e), qMakePair(QString::fromLatin1(c.lecturaFinal), QString::fromLatin1(c.envioFinal)));
    }

    void indicesFueraDeRango()
    {
        EstadoFHoras e;
        Form_Load(e);
        OBaseTiempos_Click(e, 1);
        CLectura_Click(e, 4, true);
        const EstadoFHoras antes = e;
        for (int i : {-1, 12, 23, 1000}) {
            CLectura_Click(e, i, true);
            CEnvio_Click(e, i, true);
        }
        OBaseTiempos_Click(e, -1);
        OBaseTiempos_Click(e, 2);
        QVERIFY(e == antes);
    }

    void aceptarTrasEditar_data() { filas(aceptaciones); }
    void aceptarTrasEditar()
    {
        const Aceptar &c = fila(aceptaciones);
        idiomaIngles = c.ingles;
        PaginaConfiguracion p;
        p.LBaseTiempos = texto("Horas", "Hour");
        p.LBaseTiemposTag = QStringLiteral("0");
        p.TSENSORHORALECTURA = QStringLiteral("0;6");
        PaginaConfiguracion esperada = p;
        TraspasoHorario t = traspasoDesdePagina(p);
        EstadoFHoras e;
        Form_Load(e);
        setFormulario(e, t);
        acciones(e, QString::fromLatin1(c.acciones));
        BAceptarCancelar_Click(e, t, 0);
        QVERIFY(aplicarTraspaso(p, t));
        esperada.TSENSORHORALECTURA = QString::fromLatin1(c.lectura);
        esperada.TSENSORHORAENVIO = QString::fromLatin1(c.envio);
        esperada.LBaseTiempos = QString::fromLatin1(c.caption);
        esperada.LBaseTiemposTag = QString::fromLatin1(c.tag);
        esperada.LHelpHoraLectura = QString::fromUtf8(c.helpLectura);
        esperada.LHelpHoraEnvio = QString::fromUtf8(c.helpEnvio);
        esperada.cambiosPendientes = true;
        QVERIFY(p == esperada);
    }

    void cancelarNoTocaLaPagina()
    {
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.LBaseTiempos = QStringLiteral("Horas");
        p.LBaseTiemposTag = QStringLiteral("0");
        p.LHelpHoraLectura = QStringLiteral("help");
        p.TSENSORHORALECTURA = QStringLiteral("0;07");
        p.TSENSORHORAENVIO = QStringLiteral("7");
        const PaginaConfiguracion antes = p;
        TraspasoHorario t = traspasoDesdePagina(p);
        EstadoFHoras e;
        Form_Load(e);
        setFormulario(e, t);
        acciones(e, QStringLiteral("B1 LX+"));
        BAceptarCancelar_Click(e, t, 1);
        QVERIFY(t.baseTiempoHorario.isEmpty());
        QVERIFY(!aplicarTraspaso(p, t));
        QVERIFY(p == antes);
    }
};

ZNT_PRUEBA(TstHorario)
#include "tst_horario.moc"
