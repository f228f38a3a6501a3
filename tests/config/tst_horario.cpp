// Schedule text, slots per time base and the rules of the schedule dialog, without widgets.
#include "config/Horario.h"
#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"

#include <QTest>

namespace {

// Ticked reading and sending slots of the dialog, as two schedule texts.
QPair<QString, QString> marcadas(const EstadoFHoras &e)
{
    TraspasoHorario t;
    getFormulario(e, t);
    return {unirHorario(t.listaHorasLectura), unirHorario(t.listaHorasEnvio)};
}

// Runs one action on the dialog: "L3+" ticks reading row 3, "E3-" clears sending row 3,
// "LX+" / "EX-" the two "all" boxes, "B1" picks the minute base.
void accion(EstadoFHoras &e, const QString &a)
{
    const bool marcada = a.endsWith(QLatin1Char('+'));
    const QString medio = a.mid(1, a.size() - 2);
    if (a.startsWith(QLatin1Char('B')))
        OBaseTiempos_Click(e, a.mid(1).toInt());
    else if (a == QLatin1String("LX+") || a == QLatin1String("LX-"))
        CLecturaX_Click(e, marcada);
    else if (a == QLatin1String("EX+") || a == QLatin1String("EX-"))
        CEnvioX_Click(e, marcada);
    else if (a.startsWith(QLatin1Char('L')))
        CLectura_Click(e, medio.toInt(), marcada);
    else if (a.startsWith(QLatin1Char('E')))
        CEnvio_Click(e, medio.toInt(), marcada);
    else
        qFatal("unknown action");
}

} // namespace

class TstHorario : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    void partirYUnir_data();
    void partirYUnir();
    void casillas_data();
    void casillas();
    void edicionSinCambios_data();
    void edicionSinCambios();
    void reglas_data();
    void reglas();
    void indicesFueraDeRango();
    void aceptarTrasEditar_data();
    void aceptarTrasEditar();
    void cancelarNoTocaLaPagina();
};

void TstHorario::partirYUnir_data()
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

void TstHorario::partirYUnir()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, piezas);

    QCOMPARE(partirHorario(texto), piezas);
    QCOMPARE(unirHorario(piezas), texto);
}

void TstHorario::casillas_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QStringList>("etiquetas");  // rows 0, 1, 9 and the last
    QTest::addColumn<QString>("tags");

    QTest::newRow("hours") << 0 << 24 << QStringList{"00:00", "01:00", "09:00", "23:00"}
                           << "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23";
    QTest::newRow("minutes") << 1 << 12 << QStringList{"XX:00", "XX:05", "XX:45", "XX:55"}
                             << "0;5;10;15;20;25;30;35;40;45;50;55";
}

void TstHorario::casillas()
{
    QFETCH(int, base);
    QFETCH(int, filas);
    QFETCH(QStringList, etiquetas);
    QFETCH(QString, tags);

    EstadoFHoras e;
    Form_Load(e);
    QCOMPARE(e.OBaseTiempos, 0);
    OBaseTiempos_Click(e, base);

    QCOMPARE(e.numeroCasillas, filas);
    QCOMPARE(e.casillas.size(), filas);
    const QStringList vistas{e.casillas[0].etiqueta, e.casillas[1].etiqueta, e.casillas[9].etiqueta,
                             e.casillas.last().etiqueta};
    QCOMPARE(vistas, etiquetas);
    QStringList todos;
    for (const CasillaHorario &c : e.casillas) {
        todos << c.tag;
        QVERIFY(!c.lectura && !c.envio);
    }
    QCOMPARE(unirHorario(todos), tags);
}

// The page's schedule goes into the dialog and comes back with Accept, unchanged by the user.
void TstHorario::edicionSinCambios_data()
{
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("lectura");
    QTest::addColumn<QString>("envio");
    QTest::addColumn<int>("base");  // option the dialog opens with
    QTest::addColumn<QString>("lecturaFinal");
    QTest::addColumn<QString>("envioFinal");
    QTest::addColumn<QString>("captionFinal");
    QTest::addColumn<QString>("tagFinal");

    QTest::newRow("hours, sending at a reading") << false << "Horas" << "0;6;12;18" << "12" << 0
                                                 << "0;6;12;18" << "12" << "Horas" << "0";
    QTest::newRow("sending without its reading") << false << "Horas" << "0;6" << "7" << 0 << "0;6" << ""
                                                 << "Horas" << "0";
    QTest::newRow("unsorted and repeated") << false << "Horas" << "18;0;6;6" << "18;0" << 0 << "0;6;18"
                                           << "0;18" << "Horas" << "0";
    QTest::newRow("no slot for these hours") << false << "Horas" << "24;-1; 3;abc;3;07;3.0" << "3" << 0 << "3"
                                             << "3" << "Horas" << "0";
    QTest::newRow("minutes, off the 5-minute grid") << false << "Minutos" << "0;07;7;15;30;45;60" << "15;5" << 1
                                                    << "0;15;30;45" << "15" << "Minutos" << "1";
    QTest::newRow("trailing separator") << false << "Horas" << "6;" << "6;" << 0 << "6" << "6" << "Horas" << "0";
    QTest::newRow("nothing read yet opens minutes") << false << "" << "" << "" << 1 << "" << "" << "Minutos"
                                                    << "1";
    QTest::newRow("unknown caption opens minutes") << false << "hour" << "5" << "" << 1 << "5" << "" << "Minutos"
                                                   << "1";
    QTest::newRow("english hours") << true << "Hour" << "23" << "23" << 0 << "23" << "23" << "Hour" << "0";
    QTest::newRow("english minutes") << true << "Minute" << "5;55" << "55" << 1 << "5;55" << "55" << "Minute"
                                     << "1";
    // The caption, not the language, tells the base: a Spanish caption under English texts.
    QTest::newRow("spanish caption, english texts") << true << "Horas" << "1" << "" << 0 << "1" << "" << "Hour"
                                                    << "0";
}

void TstHorario::edicionSinCambios()
{
    QFETCH(bool, ingles);
    QFETCH(QString, caption);
    QFETCH(QString, lectura);
    QFETCH(QString, envio);
    QFETCH(int, base);
    QFETCH(QString, lecturaFinal);
    QFETCH(QString, envioFinal);
    QFETCH(QString, captionFinal);
    QFETCH(QString, tagFinal);

    idiomaIngles = ingles;
    PaginaConfiguracion p;
    p.LBaseTiempos = caption;
    p.TSENSORHORALECTURA = lectura;
    p.TSENSORHORAENVIO = envio;

    TraspasoHorario t = traspasoDesdePagina(p);
    QCOMPARE(t.listaHorasLectura, partirHorario(lectura));
    EstadoFHoras e;
    Form_Load(e);
    setFormulario(e, t);
    QCOMPARE(e.OBaseTiempos, base);
    QCOMPARE(marcadas(e), qMakePair(lecturaFinal, envioFinal));

    BAceptarCancelar_Click(e, t, 0);
    QVERIFY(aplicarTraspaso(p, t));
    QCOMPARE(p.TSENSORHORALECTURA, lecturaFinal);
    QCOMPARE(p.TSENSORHORAENVIO, envioFinal);
    QCOMPARE(p.LBaseTiempos, captionFinal);
    QCOMPARE(p.LBaseTiemposTag, tagFinal);
    QVERIFY(p.cambiosPendientes);  // even when nothing was changed
}

void TstHorario::reglas_data()
{
    QTest::addColumn<QString>("lectura");  // what the dialog opens with (hour base)
    QTest::addColumn<QStringList>("acciones");
    QTest::addColumn<QString>("lecturaFinal");
    QTest::addColumn<QString>("envioFinal");

    QTest::newRow("sending needs its reading") << "" << QStringList{"E3+", "L4+", "E4+"} << "4" << "4";
    QTest::newRow("clearing a reading clears its sending") << "" << QStringList{"L2+", "E2+", "L5+", "E5+", "L2-"}
                                                           << "5" << "5";
    QTest::newRow("clearing a sending keeps its reading") << "" << QStringList{"L2+", "E2+", "E2-"} << "2" << "";
    QTest::newRow("all readings") << "" << QStringList{"LX+"}
                                  << "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23" << "";
    QTest::newRow("no readings clears sendings") << "3;9" << QStringList{"E3+", "E9+", "LX-"} << "" << "";
    QTest::newRow("all sendings follow readings") << "2;5" << QStringList{"EX+"} << "2;5" << "2;5";
    QTest::newRow("no sendings") << "2;5" << QStringList{"EX+", "EX-"} << "2;5" << "";
    QTest::newRow("switching base clears everything") << "2;5" << QStringList{"EX+", "B1"} << "" << "";
    QTest::newRow("minute rows after the switch") << "" << QStringList{"B1", "L11+", "E11+", "L3+"} << "15;55"
                                                  << "55";
    QTest::newRow("back to hours clears again") << "" << QStringList{"B1", "LX+", "B0"} << "" << "";
    QTest::newRow("picking the base already shown keeps ticks") << "2;5" << QStringList{"EX+", "B0"} << "2;5"
                                                                << "2;5";
}

void TstHorario::reglas()
{
    QFETCH(QString, lectura);
    QFETCH(QStringList, acciones);
    QFETCH(QString, lecturaFinal);
    QFETCH(QString, envioFinal);

    EstadoFHoras e;
    Form_Load(e);
    setFormulario(e, {QStringLiteral("hour"), partirHorario(lectura), {}});
    for (const QString &a : acciones)
        accion(e, a);
    QCOMPARE(marcadas(e), qMakePair(lecturaFinal, envioFinal));
}

void TstHorario::indicesFueraDeRango()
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

void TstHorario::aceptarTrasEditar_data()
{
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QStringList>("acciones");
    QTest::addColumn<QString>("lectura");
    QTest::addColumn<QString>("envio");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("helpLectura");
    QTest::addColumn<QString>("helpEnvio");

    QTest::newRow("to minutes, nothing ticked") << false << QStringList{"B1"} << "" << "" << "Minutos" << "1"
                                                << " Minutos lectura horaria (0 ... 55)"
                                                << " Minutos envío horario (0 ... 55)";
    QTest::newRow("to minutes, english") << true << QStringList{"B1", "L0+", "E0+"} << "0" << "0" << "Minute" << "1"
                                         << " Minute for reading (0 ... 55)" << " Minute for sending (0 ... 55)";
    QTest::newRow("stay on hours") << false << QStringList{"L12+", "E12+", "L0-"} << "6;12" << "12" << "Horas"
                                   << "0" << " Horas UTC lectura diaria (0 ... 23)"
                                   << " Horas UTC envío diario (0....23)";
    QTest::newRow("stay on hours, english") << true << QStringList{} << "0;6" << "" << "Hour" << "0"
                                            << " UTC hour for reading (0 ... 23)" << " UTC hour for sending (0....23)";
}

void TstHorario::aceptarTrasEditar()
{
    QFETCH(bool, ingles);
    QFETCH(QStringList, acciones);
    QFETCH(QString, lectura);
    QFETCH(QString, envio);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    QFETCH(QString, helpLectura);
    QFETCH(QString, helpEnvio);

    idiomaIngles = ingles;
    PaginaConfiguracion p;
    p.LBaseTiempos = texto("Horas", "Hour");
    p.LBaseTiemposTag = QStringLiteral("0");
    p.TSENSORHORALECTURA = QStringLiteral("0;6");
    PaginaConfiguracion esperada = p;

    TraspasoHorario t = traspasoDesdePagina(p);
    EstadoFHoras e;
    Form_Load(e);
    setFormulario(e, t);
    for (const QString &a : acciones)
        accion(e, a);
    BAceptarCancelar_Click(e, t, 0);
    QVERIFY(aplicarTraspaso(p, t));

    // Only the schedule fields and the changes flag move.
    esperada.TSENSORHORALECTURA = lectura;
    esperada.TSENSORHORAENVIO = envio;
    esperada.LBaseTiempos = caption;
    esperada.LBaseTiemposTag = tag;
    esperada.LHelpHoraLectura = helpLectura;
    esperada.LHelpHoraEnvio = helpEnvio;
    esperada.cambiosPendientes = true;
    QVERIFY(p == esperada);
}

void TstHorario::cancelarNoTocaLaPagina()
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
    accion(e, QStringLiteral("B1"));
    accion(e, QStringLiteral("LX+"));
    BAceptarCancelar_Click(e, t, 1);

    QVERIFY(t.baseTiempoHorario.isEmpty());
    QVERIFY(!aplicarTraspaso(p, t));
    QVERIFY(p == antes);
}

ZNT_PRUEBA(TstHorario)
#include "tst_horario.moc"
