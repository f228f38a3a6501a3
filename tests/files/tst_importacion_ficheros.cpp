// Importing data files from the simulated logger into a data directory.
#include "files/ImportacionFicheros.h"
#include "base/Interrupcion.h"
#include "base/ValoresPrograma.h"
#include "support/Banco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "protocol/Mensajes.h"

#include "support/Pruebas.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using Contenidos = QList<QPair<QString, QByteArray>>;
using Ocupados = QMap<QString, int>;
Q_DECLARE_METATYPE(Contenidos)
Q_DECLARE_METATYPE(Ocupados)

namespace {
// The folder the import is given.
QString carpetaDatos;

// A logged-in simulated logger, a fresh data directory that does not exist yet, and a
// clock button that only counts its calls. The program's own data directory is elsewhere:
// the import writes only to the folder it is given.
struct Entorno
{
    Entorno()
    {
        carpetaDatos = tmp.filePath(QStringLiteral("data"));
        directorioDatos = tmp.filePath(QStringLiteral("program"));
        b.conLogin();
    }
    void enDispositivo(const Contenidos &ficheros)
    {
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const auto &f : ficheros)
                d.ficheros.anadir(f.first, f.second);
        });
    }
    QStringList nombresEnDispositivo()
    {
        return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
    }
    ResultadoImportacion importar(int indice)
    {
        // Closed as the window closes it; a full success is followed by the clock setting.
        ResultadoImportacion r = BImportar_Click(b.op, lista, indice, carpetaDatos);
        b.feedback.setEstado(lineaEstado(Accion::ImportarFicheros, r.desenlace));
        if (r.desenlace)
            ++relojes;
        return r;
    }
    QStringList estadosQueEmpiezan(const QString &inicio) const
    {
        QStringList r;
        for (const QString &e : b.feedback.estados) {
            if (e.startsWith(inicio))
                r.append(e);
        }
        return r;
    }

    QTemporaryDir tmp;
    Banco b;
    ListaFicheros lista;
    int relojes = 0;
};

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void escribir(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

QStringList contenidoCarpeta(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString preguntaSobrescribir(const QString &nombre)
{
    return QStringLiteral("El fichero ") + carpetaDatos + QLatin1Char('/') + nombre
           + QStringLiteral(" ya existe en destino. ¿Desea sobreescribirlo?");
}

QString preguntaSeguir(const QString &nombre)
{
    return QStringLiteral("El fichero ") + carpetaDatos + QLatin1Char('/') + nombre
           + QStringLiteral(" se ha importado con ERROR. ¿Desea continuar importando archivos?");
}

// File requests (type 3) in the simulator's request log, by name.
QStringList peticionesFichero(QIODevice &log)
{
    QStringList r;
    for (const QByteArray &linea : log.readAll().split('\n')) {
        if (linea.startsWith("3 "))
            r.append(QString::fromUtf8(linea.mid(2)));
    }
    return r;
}

const QByteArray csv("fecha;nivel\r\n2026-01-05T10:00:00Z;1,25\r\n\xff\x00\x80\x81 bytes\n", 49);
} // namespace

class TstImportacionFicheros : public QObject
{
    Q_OBJECT
private slots:
    void importar_data()
    {
        QTest::addColumn<int>("indice");
        QTest::newRow("Importar") << 0;
        QTest::newRow("Importar y Borrar") << 1;
    }
    void importar()
    {
        QFETCH(int, indice);
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}, {QStringLiteral("b.txt"), QByteArray("x")}, {QStringLiteral("log"), {}}});
        QVERIFY(leerFicherosDeDispositivo(e.b.op, e.lista));
        e.b.feedback = FeedbackRegistro();
        const ResultadoImportacion r = e.importar(indice);

        // Byte for byte, in a data directory made for the occasion.
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), csv);
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/b.txt")), QByteArray("x"));
        QCOMPARE(contenidoCarpeta(carpetaDatos), (QStringList{"a.csv", "b.txt"}));
        QVERIFY(!QFileInfo::exists(directorioDatos));
        QCOMPARE(r.importados, (QStringList{"a.csv", "b.txt"}));
        QVERIFY(r.fallidos.isEmpty());

        const QStringList quedan = indice == 1 ? QStringList{"log"} : QStringList{"a.csv", "b.txt", "log"};
        QCOMPARE(e.nombresEnDispositivo(), quedan);
        QCOMPARE(e.lista.LFicheros, indice == 1 ? QStringList{} : (QStringList{"a.csv", "b.txt"}));

        QCOMPARE(e.b.feedback.progreso, (QList<int>{0, 50, 100, 0}));
        QCOMPARE(e.estadosQueEmpiezan(QStringLiteral("Importando")),
                 (QStringList{"Importando fichero [a.csv] de datos de la memoria del dispositivo ...  (1/2)   ",
                              "Importando fichero [b.txt] de datos de la memoria del dispositivo ...  (2/2)   "}));
        const QStringList conBorrado{"Fichero [a.csv] importado CORRECTAMENTE", "Fichero [a.csv] borrado CORRECTAMENTE",
                                     "Fichero [b.txt] importado CORRECTAMENTE", "Fichero [b.txt] borrado CORRECTAMENTE"};
        const QStringList sinBorrado{"Fichero [a.csv] importado CORRECTAMENTE", "Fichero [b.txt] importado CORRECTAMENTE"};
        QCOMPARE(e.estadosQueEmpiezan(QStringLiteral("Fichero")), indice == 1 ? conBorrado : sinBorrado);
        QCOMPARE(e.b.feedback.ultimoEstado(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        QCOMPARE(e.b.feedback.botones.first(), qMakePair(false, false));
        QCOMPARE(e.b.feedback.botones.last(), qMakePair(true, true));
        QVERIFY(e.b.prompts.preguntas.isEmpty());
        QCOMPARE(e.relojes, 1);
    }

    void ocupadoDosVecesLuegoServido()
    {
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}});
        e.b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.ocupadoPorFichero.insert(QStringLiteral("a.csv"), 2); });
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv")};
        const ResultadoImportacion r = e.importar(0);
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), csv);
        QCOMPARE(r.importados, QStringList{"a.csv"});
        const QString base = QStringLiteral("Importando fichero [a.csv] de datos de la memoria del dispositivo ...  (1/1)   ");
        QCOMPARE(e.estadosQueEmpiezan(QStringLiteral("Importando")),
                 (QStringList{base, base + QStringLiteral("Reintento: 1/3"), base + QStringLiteral("Reintento: 2/3")}));
        // One file: full bar from the start of that file.
        QCOMPARE(e.b.feedback.progreso, (QList<int>{0, 100, 0}));
        QCOMPARE(e.b.feedback.ultimoEstado(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        QVERIFY(e.b.prompts.preguntas.isEmpty());
        QCOMPARE(e.relojes, 1);
    }

    void resultadoFinal_data()
    {
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<Ocupados>("ocupados");
        QTest::addColumn<bool>("sinLogin");
        QTest::addColumn<QList<bool>>("respuestas");
        QTest::addColumn<QStringList>("preguntas");
        QTest::addColumn<QStringList>("fallidos");
        QTest::addColumn<QString>("estado");
        const QString ocupado = QStringLiteral("Operación ejecutada con ERROR. El dispositivo está ocupado.");
        QTest::newRow("busy on all four attempts, stop")
            << QStringList{"a.csv", "b.csv"} << Ocupados{{"a.csv", 4}} << false << QList<bool>{false}
            << QStringList{"a.csv"} << QStringList{"a.csv"} << ocupado;
        QTest::newRow("busy mark outlives a later plain failure")
            << QStringList{"a.csv", "missing.csv"} << Ocupados{{"a.csv", 4}} << false << QList<bool>{true, false}
            << QStringList{"a.csv", "missing.csv"} << QStringList{"a.csv", "missing.csv"} << ocupado;
        QTest::newRow("login needed")
            << QStringList{"a.csv"} << Ocupados{} << true << QList<bool>{false} << QStringList{"a.csv"}
            << QStringList{"a.csv"} << "Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.";
        QTest::newRow("file not on the device")
            << QStringList{"missing.csv"} << Ocupados{} << false << QList<bool>{false} << QStringList{"missing.csv"}
            << QStringList{"missing.csv"} << "Operación ejecutada con ERROR";
        // A file given up earlier makes the run an error, even when the last file was stored.
        QTest::newRow("last file stored after a failed one")
            << QStringList{"missing.csv", "a.csv"} << Ocupados{} << false << QList<bool>{true} << QStringList{"missing.csv"}
            << QStringList{"missing.csv"} << "Operación ejecutada con ERROR";
        QTest::newRow("one failed among stored ones")
            << QStringList{"a.csv", "missing.csv", "b.csv"} << Ocupados{} << false << QList<bool>{true}
            << QStringList{"missing.csv"} << QStringList{"missing.csv"} << "Operación ejecutada con ERROR";
        QTest::newRow("busy file given up, last file stored")
            << QStringList{"a.csv", "b.csv"} << Ocupados{{"a.csv", 4}} << false << QList<bool>{true}
            << QStringList{"a.csv"} << QStringList{"a.csv"} << ocupado;
    }
    void resultadoFinal()
    {
        QFETCH(QStringList, lista);
        QFETCH(Ocupados, ocupados);
        QFETCH(bool, sinLogin);
        QFETCH(QList<bool>, respuestas);
        QFETCH(QStringList, preguntas);
        QFETCH(QStringList, fallidos);
        QFETCH(QString, estado);
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}, {QStringLiteral("b.csv"), csv}});
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.ocupadoPorFichero = ocupados;
            d.logueado = !sinLogin;
        });
        e.lista.LFicheros = lista;
        e.b.prompts.respuestas = respuestas;
        const ResultadoImportacion r = e.importar(1);
        QStringList esperadas;
        for (const QString &n : preguntas)
            esperadas.append(preguntaSeguir(n));
        QCOMPARE(e.b.prompts.preguntas, esperadas);
        QCOMPARE(r.fallidos, fallidos);
        QCOMPARE(e.b.feedback.ultimoEstado(), estado);
        const bool correcto = estado.contains(QStringLiteral("CORRECTAMENTE"));
        QCOMPARE(e.relojes, correcto ? 1 : 0);
        QCOMPARE(bool(r.desenlace), correcto);
        QCOMPARE(e.b.feedback.botones.last(), qMakePair(true, true));
        // Nothing failed is deleted from the device.
        for (const QString &n : fallidos)
            QVERIFY(n == QLatin1String("missing.csv") || e.nombresEnDispositivo().contains(n));
    }

    void sobrescribir_data()
    {
        QTest::addColumn<QList<bool>>("respuestas");
        QTest::addColumn<QStringList>("preguntas");  // S: overwrite, C: continue
        QTest::addColumn<int>("peticiones");         // file requests
        QTest::addColumn<bool>("reemplazado");
        QTest::addColumn<bool>("segundoImportado");
        QTest::newRow("yes") << QList<bool>{true} << QStringList{"S"} << 2 << true << true;
        // Declined once, the file is neither downloaded again nor asked about twice.
        QTest::newRow("no, go on") << QList<bool>{false, true} << QStringList{"S", "C"} << 2 << false << true;
        QTest::newRow("no, stop") << QList<bool>{false, false} << QStringList{"S", "C"} << 1 << false << false;
    }
    void sobrescribir()
    {
        QFETCH(QList<bool>, respuestas);
        QFETCH(QStringList, preguntas);
        QFETCH(int, peticiones);
        QFETCH(bool, reemplazado);
        QFETCH(bool, segundoImportado);
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}, {QStringLiteral("b.csv"), QByteArray("b")}});
        escribir(carpetaDatos + QStringLiteral("/a.csv"), "old");
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")};
        e.b.prompts.respuestas = respuestas;
        QTemporaryFile traza;
        QVERIFY(traza.open());
        QVERIFY(e.b.sim.setFicheroLog(traza.fileName()));
        e.importar(1);
        QStringList esperadas;
        for (const QString &p : preguntas)
            esperadas.append(p == QLatin1String("S") ? preguntaSobrescribir(QStringLiteral("a.csv")) : preguntaSeguir(QStringLiteral("a.csv")));
        QCOMPARE(e.b.prompts.preguntas, esperadas);
        QCOMPARE(peticionesFichero(traza).size(), peticiones);
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), reemplazado ? csv : QByteArray("old"));
        QCOMPARE(QFileInfo::exists(carpetaDatos + QStringLiteral("/b.csv")), segundoImportado);
        QCOMPARE(contenidoCarpeta(carpetaDatos).size(), segundoImportado ? 2 : 1);
        // A file not stored stays on the device.
        QCOMPARE(e.nombresEnDispositivo().contains(QStringLiteral("a.csv")), !reemplazado);
        if (!reemplazado)
            QVERIFY(e.b.feedback.estados.contains(QStringLiteral("Fichero [a.csv] importado con ERROR")));
    }

    // Stopped while the device deletes a stored file: the request went out, so the file may
    // be gone; it is neither said to have failed nor listed as left on the device.
    void borradoInterrumpido()
    {
        struct FeedbackBorrado : FeedbackRegistro
        {
            std::function<void()> alBorrar;
            void setEstado(const QString &m) override
            {
                FeedbackRegistro::setEstado(m);
                if (m.startsWith(QLatin1String("Borrando fichero")) && alBorrar)
                    std::exchange(alBorrar, nullptr)();
            }
        };
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}});
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv")};
        QTemporaryFile traza;
        QVERIFY(traza.open());
        QVERIFY(e.b.sim.setFicheroLog(traza.fileName()));
        FeedbackBorrado feedback;
        feedback.alBorrar = [&] {
            Fallos f;
            f.retardoMs = 5000;  // the device is slow to answer the deletion
            e.b.sim.setFallos(f);
            QTimer::singleShot(300, [] { pedirInterrupcion(SIGTERM); });
        };
        Operacion op{e.b, feedback, e.b.prompts};
        const ResultadoImportacion r = BImportar_Click(op, e.lista, 1, carpetaDatos);
        olvidarInterrupcion();
        QVERIFY(QString::fromLatin1(traza.readAll()).contains(QLatin1String("CUSTOMDELFILE,a.csv")));
        QVERIFY2(feedback.estados.contains(
                     QStringLiteral("Fichero [a.csv]: borrado interrumpido; puede que se haya borrado del dispositivo")),
                 qPrintable(feedback.estados.join(u'|')));
        QVERIFY(!feedback.estados.contains(QStringLiteral("Fichero [a.csv] borrado con ERROR")));
        QCOMPARE(r.importados, QStringList{"a.csv"});
        QCOMPARE(r.sinBorrar, QStringList{});
    }

    // Without anyone to ask: a file already in the folder is kept and the rest come, or the
    // import ends at it. Either way it is not downloaded.
    void yaExistentes_data()
    {
        QTest::addColumn<bool>("conservar");
        QTest::newRow("kept, the rest downloaded") << true;
        QTest::newRow("the import ends there") << false;
    }
    void yaExistentes()
    {
        QFETCH(bool, conservar);
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}, {QStringLiteral("b.csv"), QByteArray("b")}});
        escribir(carpetaDatos + QStringLiteral("/a.csv"), "old");
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")};
        QTemporaryFile traza;
        QVERIFY(traza.open());
        QVERIFY(e.b.sim.setFicheroLog(traza.fileName()));
        const ResultadoImportacion r =
            BImportar_Click(e.b.op, e.lista, 0, carpetaDatos, conservar ? SiExiste::Conservar : SiExiste::Terminar);
        QCOMPARE(e.b.prompts.preguntas, QStringList{});
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), QByteArray("old"));
        QCOMPARE(peticionesFichero(traza).size(), conservar ? 1 : 0);
        QCOMPARE(r.conservados, conservar ? QStringList{"a.csv"} : QStringList{});
        QCOMPARE(r.importados, conservar ? QStringList{"b.csv"} : QStringList{});
        QCOMPARE(r.existente, conservar ? QString() : QStringLiteral("a.csv"));
        QCOMPARE(r.fallidos, QStringList{});
        QCOMPARE(bool(r.desenlace), conservar);
        QCOMPARE(QFileInfo::exists(carpetaDatos + QStringLiteral("/b.csv")), conservar);
    }

    void nombresPeligrosos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("parent folder") << "../x.csv";
        QTest::newRow("absolute") << "/tmp/x.csv";
        QTest::newRow("backslash") << "a\\b.csv";
        QTest::newRow("control character") << "a\x01.csv";
    }
    void nombresPeligrosos()
    {
        QFETCH(QString, nombre);
        Entorno e;
        const bool yaEstaba = QFileInfo::exists(nombre);
        e.enDispositivo({{nombre, QByteArray("evil")}, {QStringLiteral("ok.csv"), csv}});
        QVERIFY(leerFicherosDeDispositivo(e.b.op, e.lista));
        QCOMPARE(e.lista.LFicheros, (QStringList{nombre, "ok.csv"}));
        QTemporaryFile traza;
        QVERIFY(traza.open());
        QVERIFY(e.b.sim.setFicheroLog(traza.fileName()));
        e.b.prompts.respuestas = {true};
        const ResultadoImportacion r = e.importar(1);
        // Never asked for, never written, never deleted; the next file still comes in.
        QCOMPARE(r.fallidos, QStringList{nombre});
        QCOMPARE(r.importados, QStringList{"ok.csv"});
        QCOMPARE(e.b.prompts.preguntas, QStringList{preguntaSeguir(nombre)});
        QCOMPARE(peticionesFichero(traza), QStringList{"ok.csv"});
        QCOMPARE(contenidoCarpeta(e.tmp.path()), QStringList{"data"});
        QCOMPARE(contenidoCarpeta(carpetaDatos), QStringList{"ok.csv"});
        QCOMPARE(QFileInfo::exists(nombre), yaEstaba);
        QCOMPARE(e.nombresEnDispositivo(), QStringList{nombre});
        QCOMPARE(e.b.feedback.traza.count(QStringLiteral("Nombre de fichero no válido: ") + nombre), 4);
    }

    void descargaCortada()
    {
        Entorno e;
        QByteArray grande(4000, 'z');
        e.enDispositivo({{QStringLiteral("a.csv"), grande}});
        escribir(carpetaDatos + QStringLiteral("/a.csv"), "old");
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv")};
        Fallos f;
        f.desconectar = true;
        e.b.sim.setFallos(f);
        const ResultadoImportacion r = e.importar(1);
        QCOMPARE(r.fallidos, QStringList{"a.csv"});
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), QByteArray("old"));
        QCOMPARE(contenidoCarpeta(carpetaDatos), QStringList{"a.csv"});
        QCOMPARE(e.nombresEnDispositivo(), QStringList{"a.csv"});
        QCOMPARE(e.b.feedback.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR"));
        QCOMPARE(e.relojes, 0);
    }

    void directorioSinEscritura_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("folder cannot be written") << "read-only" << "No se puede escribir el fichero ";
        QTest::newRow("folder cannot be made") << "no-folder" << "No se puede crear el directorio de datos ";
        QTest::newRow("disk full mid-file") << "full" << "No se puede escribir el fichero ";
    }
    void directorioSinEscritura()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), QByteArray(20000, 'n')}});
        const bool soloLectura = caso == QLatin1String("read-only");
        const bool lleno = caso == QLatin1String("full");
        if (caso == QLatin1String("no-folder")) {
            escribir(e.tmp.filePath(QStringLiteral("plain")), "not a folder");
            carpetaDatos = e.tmp.filePath(QStringLiteral("plain/data"));
        } else if (soloLectura && ::geteuid() == 0) {
            carpetaDatos = QStringLiteral("/proc");  // not even root can add a file there
        } else if (soloLectura) {
            QDir().mkpath(carpetaDatos);
            QFile::setPermissions(carpetaDatos, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            escribir(carpetaDatos + QStringLiteral("/a.csv"), "old");
        }
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv")};
        e.b.prompts.respuestas = {true, true};  // overwrite; go on
        QTemporaryFile traza;
        QVERIFY(traza.open());
        QVERIFY(e.b.sim.setFicheroLog(traza.fileName()));
        // A file size limit stands in for a full disk: writes past 1000 bytes fail.
        rlimit antes{};
        getrlimit(RLIMIT_FSIZE, &antes);
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        if (lleno) {
            rlimit limite = antes;
            limite.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &limite);
        }
        const ResultadoImportacion r = e.importar(1);
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
        if (soloLectura && ::geteuid() != 0)
            QFile::setPermissions(carpetaDatos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (lleno) {
            QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), QByteArray("old"));
            QCOMPARE(contenidoCarpeta(carpetaDatos), QStringList{"a.csv"});
        } else {
            QVERIFY(!QFileInfo::exists(carpetaDatos + QStringLiteral("/a.csv")));
            if (soloLectura && ::geteuid() != 0)
                QCOMPARE(contenidoCarpeta(carpetaDatos), QStringList{});
        }
        QCOMPARE(r.fallidos, QStringList{"a.csv"});
        // Downloading it again would meet the same disk: one request, one question to go on.
        QCOMPARE(peticionesFichero(traza).size(), 1);
        QCOMPARE(e.b.prompts.preguntas.count(preguntaSeguir(QStringLiteral("a.csv"))), 1);
        QVERIFY(!e.b.prompts.mensajes.isEmpty());
        QVERIFY2(e.b.prompts.mensajes.first().startsWith(mensaje), qPrintable(e.b.prompts.mensajes.first()));
        QVERIFY(e.b.feedback.estados.contains(QStringLiteral("Fichero [a.csv] importado con ERROR")));
        QCOMPARE(e.nombresEnDispositivo(), QStringList{"a.csv"});
        QCOMPARE(e.relojes, 0);
    }

    void borradoTrasImportar_data()
    {
        QTest::addColumn<int>("fallos");
        QTest::addColumn<bool>("borrado");
        QTest::newRow("deleted") << 0 << true;
        QTest::newRow("deleted on the second try") << 1 << true;
        QTest::newRow("both tries fail") << 2 << false;
    }
    void borradoTrasImportar()
    {
        QFETCH(int, fallos);
        QFETCH(bool, borrado);
        Entorno e;
        e.enDispositivo({{QStringLiteral("a.csv"), csv}});
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) { d.ficheros.borradosFallidos = fallos; });
        e.lista.LFicheros = QStringList{QStringLiteral("a.csv")};
        const ResultadoImportacion r = e.importar(1);
        QCOMPARE(r.sinBorrar, borrado ? QStringList{} : QStringList{"a.csv"});
        QCOMPARE(leer(carpetaDatos + QStringLiteral("/a.csv")), csv);
        QVERIFY(e.b.feedback.estados.contains(borrado ? QStringLiteral("Fichero [a.csv] borrado CORRECTAMENTE")
                                                      : QStringLiteral("Fichero [a.csv] borrado con ERROR")));
        // What could not be deleted is listed again; the import itself succeeded.
        QCOMPARE(e.lista.LFicheros, borrado ? QStringList{} : QStringList{"a.csv"});
        QCOMPARE(e.b.feedback.ultimoEstado(),
                 borrado ? QStringLiteral("Operación ejecutada CORRECTAMENTE.")
                         : QStringLiteral("Operación ejecutada CORRECTAMENTE. Siguen en el dispositivo, porque no se "
                                          "pudieron borrar: a.csv"));
        QCOMPARE(e.relojes, 1);
    }
};

ZNT_PRUEBA(TstImportacionFicheros)
#include "tst_importacion_ficheros.moc"
