// File list and deletion against the simulated logger, and the file-name check.
#include "base/Idioma.h"
#include "files/BorradoFicheros.h"
#include "files/ListaFicheros.h"
#include "files/NombreFichero.h"
#include "support/Banco.h"
#include "support/Pruebas.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
enum Orden { Lista, BorrarTodo, BorrarUno };
// The logger holds a.csv and b.txt. Operation, logged in, busy, the list's answer (list) or
// failed deletions, the file named (one deletion) -> outcome, the list afterwards (null: not
// looked at), what stays on the device.
const struct { const char *nombre; Orden orden; bool login; int ocupado; const char *respuesta; int fallidos; const char *fichero;
               Desenlace::Tipo desenlace; const char *lista, *quedan; } casos[] = {
    {"list: only .csv and .txt, case-sensitive", Lista, true, 0, "OK [A.csv;B.TXT;c.txt;log]", 0, "", Desenlace::Correcto, "A.csv;c.txt", "a.csv;b.txt"},
    {"list: the extension anywhere", Lista, true, 0, "OK [x.csv.bak;notes.txt~;data]", 0, "", Desenlace::Correcto, "x.csv.bak;notes.txt~", "a.csv;b.txt"},
    {"list without OK", Lista, true, 0, "ERROR [a.csv;b.txt]", 0, "", Desenlace::Rechazado, "", "a.csv;b.txt"},
    {"list: empty brackets", Lista, true, 0, "OK []", 0, "", Desenlace::Correcto, "", "a.csv;b.txt"},
    {"list: the device's own", Lista, true, 0, "", 0, "", Desenlace::Correcto, "a.csv;b.txt", "a.csv;b.txt"},
    {"list: busy", Lista, true, 1, "", 0, "", Desenlace::Ocupado, "", "a.csv;b.txt"},
    {"list: login needed", Lista, false, 0, "", 0, "", Desenlace::LoginNecesario, "", "a.csv;b.txt"},
    {"delete all", BorrarTodo, true, 0, "", 0, "", Desenlace::Correcto, "", ""},
    {"delete all: answer without OK", BorrarTodo, true, 0, "", 1, "", Desenlace::Rechazado, "a.csv;b.txt", "a.csv;b.txt"},
    {"delete all: busy", BorrarTodo, true, 1, "", 0, "", Desenlace::Ocupado, "a.csv;b.txt", "a.csv;b.txt"},
    {"delete all: login needed", BorrarTodo, false, 0, "", 0, "", Desenlace::LoginNecesario, "a.csv;b.txt", "a.csv;b.txt"},
    {"delete one", BorrarUno, true, 0, "", 0, "a.csv", Desenlace::Correcto, nullptr, "b.txt"},
    {"delete one: unknown file", BorrarUno, true, 0, "", 0, "zz.csv", Desenlace::Rechazado, nullptr, "a.csv;b.txt"},
    {"delete one: busy", BorrarUno, true, 1, "", 0, "a.csv", Desenlace::Ocupado, nullptr, "a.csv;b.txt"},
    {"delete one: login needed", BorrarUno, false, 0, "", 0, "a.csv", Desenlace::LoginNecesario, nullptr, "a.csv;b.txt"},
};
QStringList partes(const char *s) { return QString::fromUtf8(s).split(QLatin1Char(';'), Qt::SkipEmptyParts); }
} // namespace

class TstFicheros : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void operaciones_data()
    {
        QTest::addColumn<int>("i");
        for (size_t i = 0; i < std::size(casos); ++i)
            QTest::newRow(casos[i].nombre) << int(i);
    }
    void operaciones()
    {
        QFETCH(int, i);
        const auto &c = casos[i];
        Banco b;
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString n : {"a.csv", "b.txt"})
                d.ficheros.anadir(n, n.toUtf8());
            d.ficheros.respuestaLista = c.respuesta;
            d.ficheros.borradosFallidos = c.fallidos;
        });
        if (c.login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = c.ocupado;
        b.sim.setFallos(f);
        if (c.orden == BorrarUno)
            escalaEsperas = 0.2;  // the 2 s pause after a failure becomes 400 ms, well above an exchange
        ListaFicheros l;
        l.LFicheros = c.orden == Lista ? QStringList{"from.before.csv"} : QStringList{"a.csv", "b.txt"};
        refreshNumberOfFiles(l);
        // What the window would show each time the list is repainted.
        QList<QStringList> pantalla;
        l.repintar = [&] { pantalla.append(l.LFicheros); };
        b.prompts.respuestas = {true};
        QElapsedTimer t;
        t.start();
        const Desenlace d = c.orden == Lista ? BGetFileList_Click(b.op, l)
                            : c.orden == BorrarTodo ? BDelFiles_Click(b.op, l) : ::deleteFile(b.op, c.fichero);
        const qint64 ms = t.elapsed();
        QCOMPARE(d.tipo, c.desenlace);
        QCOMPARE(b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }), partes(c.quedan));
        if (c.orden == BorrarUno) {
            // Sent as is; a failure answered busy or login needed pauses before its status line.
            QCOMPARE(b.sim.ultimaPeticion().mid(5, b.sim.ultimaPeticion().size() - 7),
                     QByteArray("AT^KORVENTIS=CUSTOMDELFILE,") + c.fichero);
            const bool espera = c.ocupado || !c.login;
            QVERIFY2(espera ? ms >= 400 : ms < 400, qPrintable(QString::number(ms)));
            QCOMPARE(b.feedback.estados.size(), espera ? 1 : 0);
            return;
        }
        QCOMPARE(l.LFicheros, partes(c.lista));
        QCOMPARE(l.LLISTA, QStringLiteral("Ficheros de datos en sensor (%1)").arg(partes(c.lista).size()));
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        if (c.orden == Lista) {
            // Only an answer reaches the trace. The old list is gone from the screen before the
            // device is asked, and the screen
            // holds the new one before the file buttons are updated.
            QCOMPARE(pantalla.first(), QStringList{});
            QCOMPARE(pantalla.last(), partes(c.lista));
            const bool respondida = c.desenlace != Desenlace::Ocupado && c.desenlace != Desenlace::LoginNecesario;
            QCOMPARE(b.feedback.traza.size(), respondida ? 1 : 0);
            if (c.respuesta[0])
                QCOMPARE(b.feedback.traza.value(0), QString::fromLatin1(c.respuesta));
        } else {
            QCOMPARE(b.prompts.preguntas,
                     QStringList{"¿Está seguro de borrar la memoria del dispositivo?. Una vez ejecutada esta acción, si no ha "
                                 "importado los ficheros de datos, éstos se perderán."});
        }
    }

    void listaEnIngles()
    {
        idiomaIngles = true;
        Banco b;
        b.conLogin();
        ListaFicheros l;
        QVERIFY(BGetFileList_Click(b.op, l));
        QCOMPARE(l.LLISTA, QStringLiteral("Data files stored in sensor (0)"));
        idiomaIngles = false;
        b.feedback = FeedbackRegistro();
        leerFicherosDeDispositivo(b.op, l, QStringLiteral("(2/3)"));
        QCOMPARE(b.feedback.estados.value(0),
                 QStringLiteral("Leyendo ficheros de datos de la memoria del dispositivo ... (2/3)"));
    }

    // Declined, or anything but "ALL": nothing is sent and nothing changes.
    void borrarSinEnviar()
    {
        Banco b;
        b.conLogin();
        ListaFicheros l;
        l.LFicheros = QStringList{"a.csv"};
        const int antes = b.sim.peticionesRecibidas();
        b.prompts.respuestas = {false};
        QCOMPARE(BDelFiles_Click(b.op, l).tipo, Desenlace::Cancelado);
        QCOMPARE(b.prompts.preguntas.size(), 1);
        QCOMPARE(borrarFicheros(b.op, l, QStringLiteral("a.csv")).tipo, Desenlace::Rechazado);
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(l.LFicheros, QStringList{"a.csv"});
        QVERIFY(b.feedback.botones.isEmpty() && b.feedback.estados.isEmpty());
    }

    void nombreSeguro()
    {
        for (const QString n : {"LOG_20260105.csv", "pozo año 2.txt", ".csv"})
            QVERIFY2(nombreFicheroSeguro(n), qPrintable(n));
        for (const QString n : {"../x.csv", "/etc/x.csv", "a\\b.csv", "sub/x.csv", "x..csv", "a\tb.csv", "a.csv\n", "a\x7f.csv", ""})
            QVERIFY2(!nombreFicheroSeguro(n), qPrintable(n));
        QVERIFY(!nombreFicheroSeguro(QStringLiteral("a.csv") + QChar(0x81)));  // a C1 control
    }
};

ZNT_PRUEBA(TstFicheros)
#include "tst_ficheros.moc"
