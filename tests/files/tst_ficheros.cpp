// File list, deletion and file-name checks against the simulated logger.
#include "files/BorradoFicheros.h"
#include "files/ListaFicheros.h"
#include "files/NombreFichero.h"
#include "base/Idioma.h"
#include "support/Banco.h"

#include <QElapsedTimer>
#include "support/Pruebas.h"

#include <QtTest>

using Botones = QPair<bool, bool>;
using ListaBotones = QList<Botones>;

namespace {
void conFicheros(Banco &b, const QStringList &nombres)
{
    b.sim.conDispositivo([&](DispositivoSimulado &d) {
        for (const QString &n : nombres)
            d.ficheros.anadir(n, n.toUtf8());
    });
}

QStringList enDispositivo(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
}
} // namespace

class TstFicheros : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void lista_data()
    {
        QTest::addColumn<QByteArray>("respuesta");  // empty: the device's own list
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("estado");
        QTest::newRow("only .csv and .txt, case-sensitive")
            << QByteArray("OK [A.csv;B.TXT;c.txt;log]") << true << 0 << false << QStringList{"A.csv", "c.txt"}
            << "Operación ejecutada CORRECTAMENTE (2 ficheros almacenados en memoria)";
        QTest::newRow("the extension anywhere in the name")
            << QByteArray("OK [x.csv.bak;notes.txt~;data]") << true << 0 << false << QStringList{"x.csv.bak", "notes.txt~"}
            << "Operación ejecutada CORRECTAMENTE (2 ficheros almacenados en memoria)";
        QTest::newRow("list without OK") << QByteArray("ERROR [a.csv;b.txt]") << true << 0 << false << QStringList{}
                                         << "Operación ejecutada con ERROR.";
        QTest::newRow("empty brackets") << QByteArray("OK []") << true << 0 << false << QStringList{}
                                        << "Operación ejecutada CORRECTAMENTE (0 ficheros almacenados en memoria)";
        QTest::newRow("busy") << QByteArray() << true << 1 << false << QStringList{}
                              << "Operación ejecutada con ERROR. El dispositivo está ocupado.";
        QTest::newRow("login needed") << QByteArray() << false << 0 << false << QStringList{}
                                      << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.";
        QTest::newRow("English") << QByteArray("OK [a.csv]") << true << 0 << true << QStringList{"a.csv"}
                                 << "Operation SUCCESSFULLY executed. (1 files stored in memory)";
    }
    void lista()
    {
        QFETCH(QByteArray, respuesta);
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(bool, ingles);
        QFETCH(QStringList, lista);
        QFETCH(QString, estado);
        idiomaIngles = ingles;
        Banco b;
        conFicheros(b, {QStringLiteral("old.csv")});
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.respuestaLista = respuesta; });
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        ListaFicheros l;
        l.LFicheros = QStringList{QStringLiteral("from.before.csv")};
        // What the window would show each time the list is repainted.
        QList<QPair<QStringList, QString>> pantalla;
        l.repintar = [&] { pantalla.append({l.LFicheros, l.LLISTA}); };
        const Desenlace leida = BGetFileList_Click(b.op, l);
        b.cerrar(Accion::ListaFicheros, leida, int(l.LFicheros.size()));
        QCOMPARE(l.LFicheros, lista);
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        const QString llista = (ingles ? QStringLiteral("Data files stored in sensor (") : QStringLiteral("Ficheros de datos en sensor ("))
                               + QString::number(lista.size()) + QLatin1Char(')');
        QCOMPARE(l.LLISTA, llista);
        // The old list is gone from the screen before the device is asked, and the screen
        // holds the new one before the file buttons are updated.
        QCOMPARE(pantalla.first().first, QStringList{});
        QCOMPARE(pantalla.last(), qMakePair(lista, llista));
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {true, true}}));
        // Only an accepted answer reaches the trace.
        QCOMPARE(b.feedback.traza, respuesta.isEmpty() ? QStringList{} : QStringList{QString::fromLatin1(respuesta)});
    }

    void leerConTextoAuxiliar()
    {
        Banco b;
        b.conLogin();
        ListaFicheros l;
        leerFicherosDeDispositivo(b.op, l, QStringLiteral("(2/3)"));
        QCOMPARE(b.feedback.estados.first(), QStringLiteral("Leyendo ficheros de datos de la memoria del dispositivo ... (2/3)"));
    }

    void borrarTodoDeclinadoNoEnviaNada()
    {
        Banco b;
        b.conLogin();
        conFicheros(b, {QStringLiteral("a.csv")});
        ListaFicheros l;
        l.LFicheros = QStringList{QStringLiteral("a.csv")};
        const int antes = b.sim.peticionesRecibidas();
        b.prompts.respuestas = {false};
        QVERIFY(!BDelFiles_Click(b.op, l));
        QCOMPARE(b.prompts.preguntas,
                 QStringList{QStringLiteral("¿Está seguro de borrar la memoria del dispositivo?. Una vez ejecutada esta acción, "
                                            "si no ha importado los ficheros de datos, éstos se perderán.")});
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
        QCOMPARE(l.LFicheros, QStringList{QStringLiteral("a.csv")});
        QVERIFY(b.feedback.botones.isEmpty());
        QVERIFY(b.feedback.estados.isEmpty());
        QCOMPARE(enDispositivo(b), QStringList{QStringLiteral("a.csv")});
    }

    void borrarTodo_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<int>("fallidos");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("estado");
        QTest::newRow("deleted") << true << 0 << 0 << true << "Operación ejecutada CORRECTAMENTE";
        QTest::newRow("answer without OK") << true << 0 << 1 << false << "Operación ejecutada con ERROR.";
        QTest::newRow("busy") << true << 1 << 0 << false << "Operación ejecutada con ERROR. El dispositivo está ocupado.";
        QTest::newRow("login needed, mixed case")
            << false << 0 << 0 << false << "Operación ejecutada con ERROR. Necesita realizar un Login en el dispositivo.";
    }
    void borrarTodo()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(int, fallidos);
        QFETCH(bool, correcto);
        QFETCH(QString, estado);
        Banco b;
        const QStringList nombres{QStringLiteral("a.csv"), QStringLiteral("b.txt")};
        conFicheros(b, nombres);
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.borradosFallidos = fallidos; });
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        ListaFicheros l;
        l.LFicheros = nombres;
        refreshNumberOfFiles(l);
        b.prompts.respuestas = {true};
        QCOMPARE(bool(b.cerrar(Accion::BorrarFicheros, BDelFiles_Click(b.op, l))), correcto);
        QCOMPARE(b.feedback.estados.first(), QStringLiteral("Borrando ficheros de datos de la memoria del dispositivo ..."));
        QCOMPARE(b.feedback.ultimoEstado(), estado);
        QCOMPARE(l.LFicheros, correcto ? QStringList{} : nombres);
        QCOMPARE(l.LLISTA, QStringLiteral("Ficheros de datos en sensor (%1)").arg(correcto ? 0 : 2));
        QCOMPARE(enDispositivo(b), correcto ? QStringList{} : nombres);
        QCOMPARE(b.feedback.botones, (ListaBotones{{false, false}, {true, true}}));
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
    }

    void borrarOtroQueTodoNoEnviaNada()
    {
        Banco b;
        b.conLogin();
        ListaFicheros l;
        const int antes = b.sim.peticionesRecibidas();
        QVERIFY(!borrarFicheros(b.op, l, QStringLiteral("a.csv")));
        QCOMPARE(b.sim.peticionesRecibidas(), antes);
    }

    void deleteFile_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<QString>("estado");  // empty: no status line
        QTest::addColumn<bool>("espera");
        QTest::newRow("deleted") << true << 0 << "a.csv" << true << QString() << false;
        QTest::newRow("unknown file") << true << 0 << "zz.csv" << false << QString() << false;
        QTest::newRow("busy") << true << 1 << "a.csv" << false << "Operación ejecutada con ERROR. El dispositivo está ocupado" << true;
        QTest::newRow("login needed, upper case")
            << false << 0 << "a.csv" << false << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo." << true;
    }
    void deleteFile()
    {
        QFETCH(bool, login);
        QFETCH(int, ocupado);
        QFETCH(QString, nombre);
        QFETCH(bool, correcto);
        QFETCH(QString, estado);
        QFETCH(bool, espera);
        Banco b;
        escalaEsperas = 0.2;  // the 2 s pause becomes 400 ms, well above an exchange here
        conFicheros(b, {QStringLiteral("a.csv"), QStringLiteral("b.csv")});
        if (login)
            b.conLogin();
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        QElapsedTimer t;
        t.start();
        QCOMPARE(bool(::deleteFile(b.op, nombre)), correcto);
        const qint64 ms = t.elapsed();
        QCOMPARE(b.feedback.estados, estado.isEmpty() ? QStringList{} : QStringList{estado});
        if (espera)
            QVERIFY2(ms >= 400, qPrintable(QString::number(ms)));
        else
            QVERIFY2(ms < 400, qPrintable(QString::number(ms)));
        QCOMPARE(b.sim.ultimaPeticion().mid(5, b.sim.ultimaPeticion().size() - 7),
                 QByteArray("AT^KORVENTIS=CUSTOMDELFILE,") + nombre.toLatin1());
        QCOMPARE(enDispositivo(b).contains(QStringLiteral("a.csv")), !correcto);
        QCOMPARE(enDispositivo(b).contains(QStringLiteral("b.csv")), true);
    }

    void nombreSeguro_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("seguro");
        QTest::newRow("plain") << "LOG_20260105.csv" << true;
        QTest::newRow("spaces and accents") << "pozo año 2.txt" << true;
        QTest::newRow("leading dot") << ".csv" << true;
        QTest::newRow("parent folder") << "../x.csv" << false;
        QTest::newRow("absolute") << "/etc/x.csv" << false;
        QTest::newRow("backslash") << "a\\b.csv" << false;
        QTest::newRow("slash inside") << "sub/x.csv" << false;
        QTest::newRow("two dots inside") << "x..csv" << false;
        QTest::newRow("tab") << "a\tb.csv" << false;
        QTest::newRow("line feed") << "a.csv\n" << false;
        QTest::newRow("DEL") << QStringLiteral("a\x7f.csv") << false;
        QTest::newRow("C1 control") << QString(QStringLiteral("a.csv") + QChar(0x81)) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void nombreSeguro()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, seguro);
        QCOMPARE(nombreFicheroSeguro(nombre), seguro);
    }
};

ZNT_PRUEBA(TstFicheros)
#include "tst_ficheros.moc"
