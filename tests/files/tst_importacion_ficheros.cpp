// Importing data files from the simulated logger into a data directory.
#include "base/Interrupcion.h"
#include "base/ValoresPrograma.h"
#include "files/ImportacionFicheros.h"
#include "files/NombreFichero.h"
#include "support/Banco.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const QByteArray csv("fecha;nivel\r\n2026-01-05T10:00:00Z;1,25\r\n\xff\x00\x80\x81 bytes\n", 49);

QStringList partes(const char *s) { return QString::fromUtf8(s).split(QLatin1Char(';'), Qt::SkipEmptyParts); }
void escribir(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).path());
    escribirFichero(ruta, datos);
}
QStringList contenido(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A logged-in simulated logger holding the files given (each with the csv bytes), logging its
// requests; the folder the import is given, not made yet. The program's own data directory
// is elsewhere: the import writes only to the folder it is given.
struct Entorno
{
    explicit Entorno(const QStringList &enDispositivo, const QByteArray &bytes = csv)
    {
        directorioDatos = tmp.filePath(QStringLiteral("program"));
        b.conLogin();
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString &n : enDispositivo)
                d.ficheros.anadir(n, bytes);
        });
        if (!b.sim.setFicheroLog(tmp.filePath(QStringLiteral("peticiones.log"))))
            qFatal("no request log");
    }
    QString carpeta() const { return tmp.filePath(QStringLiteral("data")); }
    QStringList enDispositivo() { return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }); }
    // The files asked for, by name.
    QStringList pedidos() const
    {
        QStringList r;
        for (const QByteArray &linea : bytesDeFichero(tmp.filePath(QStringLiteral("peticiones.log"))).split('\n'))
            if (linea.startsWith("3 "))
                r.append(QString::fromUtf8(linea.mid(2)));
        return r;
    }
    QString pregunta(const QString &clave) const
    {
        const QString inicio = QStringLiteral("El fichero ") + carpeta() + QLatin1Char('/') + clave.mid(2);
        return inicio + (clave.startsWith('S') ? QStringLiteral(" ya existe en destino. ¿Desea sobreescribirlo?")
                                               : QStringLiteral(" se ha importado con ERROR. ¿Desea continuar importando archivos?"));
    }

    QTemporaryDir tmp;
    Banco b;
    ListaFicheros lista;
};

enum { Viejo = 1, SinLogin = 2, Corte = 4 };
// On the device; listed (null: as the device lists them); a.csv busy so many times; failed
// deletions; an older a.csv in the folder, no login, the link cut mid-answer; "Importar y
// Borrar"; answers (1 yes, 0 no) -> outcome, imported, given up, left undeleted, questions
// (S: overwrite, C: go on), files asked for (null: not looked at), in the folder, on the device.
const struct { const char *nombre, *dispositivo, *lista; int ocupado, borradosFallidos, marcas; bool borrar; const char *respuestas;
               Desenlace::Tipo desenlace; const char *importados, *fallidos, *sinBorrar, *preguntas, *pedidos, *carpeta, *quedan; } casos[] = {
    {"Importar", "a.csv;b.txt;log", nullptr, 0, 0, 0, false, "", Desenlace::Correcto, "a.csv;b.txt", "", "", "", "a.csv;b.txt", "a.csv;b.txt", "a.csv;b.txt;log"},
    {"Importar y Borrar", "a.csv;b.txt;log", nullptr, 0, 0, 0, true, "", Desenlace::Correcto, "a.csv;b.txt", "", "", "", "a.csv;b.txt", "a.csv;b.txt", "log"},
    {"busy on all four attempts, stop", "a.csv;b.csv", "a.csv;b.csv", 4, 0, 0, true, "0", Desenlace::Ocupado, "", "a.csv", "", "C:a.csv",
     "a.csv;a.csv;a.csv;a.csv", "", "a.csv;b.csv"},
    {"busy mark outlives a later plain failure", "a.csv;b.csv", "a.csv;missing.csv", 4, 0, 0, true, "10", Desenlace::Ocupado, "",
     "a.csv;missing.csv", "", "C:a.csv;C:missing.csv", nullptr, "", "a.csv;b.csv"},
    {"login needed", "a.csv;b.csv", "a.csv", 0, 0, SinLogin, true, "0", Desenlace::LoginNecesario, "", "a.csv", "", "C:a.csv", nullptr, "", "a.csv;b.csv"},
    {"file not on the device", "a.csv", "missing.csv", 0, 0, 0, true, "0", Desenlace::Rechazado, "", "missing.csv", "", "C:missing.csv", nullptr, "", "a.csv"},
    // A file given up earlier makes the run a failure, even when the last file was stored.
    {"last file stored after a failed one", "a.csv", "missing.csv;a.csv", 0, 0, 0, true, "1", Desenlace::Rechazado, "a.csv", "missing.csv",
     "", "C:missing.csv", nullptr, "a.csv", ""},
    {"one failed among stored ones", "a.csv;b.csv", "a.csv;missing.csv;b.csv", 0, 0, 0, true, "1", Desenlace::Rechazado, "a.csv;b.csv",
     "missing.csv", "", "C:missing.csv", nullptr, "a.csv;b.csv", ""},
    {"busy file given up, last file stored", "a.csv;b.csv", "a.csv;b.csv", 4, 0, 0, true, "1", Desenlace::Ocupado, "b.csv", "a.csv", "",
     "C:a.csv", nullptr, "b.csv", "a.csv"},
    {"overwrite: yes", "a.csv;b.csv", "a.csv;b.csv", 0, 0, Viejo, true, "1", Desenlace::Correcto, "a.csv;b.csv", "", "", "S:a.csv",
     "a.csv;b.csv", "a.csv;b.csv", ""},
    // Declined once, the file is neither downloaded again nor asked about twice.
    {"overwrite: no, go on", "a.csv;b.csv", "a.csv;b.csv", 0, 0, Viejo, true, "01", Desenlace::Rechazado, "b.csv", "a.csv", "",
     "S:a.csv;C:a.csv", "a.csv;b.csv", "a.csv;b.csv", "a.csv"},
    {"overwrite: no, stop", "a.csv;b.csv", "a.csv;b.csv", 0, 0, Viejo, true, "00", Desenlace::Rechazado, "", "a.csv", "", "S:a.csv;C:a.csv",
     "a.csv", "a.csv", "a.csv;b.csv"},
    {"download cut", "a.csv", "a.csv", 0, 0, Viejo | Corte, true, "", Desenlace::FalloEnlace, "", "a.csv", "", "C:a.csv", nullptr, "a.csv", "a.csv"},
    {"deleted on the second try", "a.csv", "a.csv", 0, 1, 0, true, "", Desenlace::Correcto, "a.csv", "", "", "", nullptr, "a.csv", ""},
    // What could not be deleted is listed again; the import itself succeeded.
    {"both deletions fail", "a.csv", "a.csv", 0, 2, 0, true, "", Desenlace::Correcto, "a.csv", "", "a.csv", "", nullptr, "a.csv", "a.csv"},
    // Never asked for, written nor deleted; the next file still comes in.
    {"name with parent folder", "../x.csv;ok.csv", nullptr, 0, 0, 0, true, "1", Desenlace::Rechazado, "ok.csv", "../x.csv", "",
     "C:../x.csv", "ok.csv", "ok.csv", "../x.csv"},
    {"absolute name", "/tmp/x.csv;ok.csv", nullptr, 0, 0, 0, true, "1", Desenlace::Rechazado, "ok.csv", "/tmp/x.csv", "", "C:/tmp/x.csv",
     "ok.csv", "ok.csv", "/tmp/x.csv"},
    {"name with backslash", "a\\b.csv;ok.csv", nullptr, 0, 0, 0, true, "1", Desenlace::Rechazado, "ok.csv", "a\\b.csv", "", "C:a\\b.csv",
     "ok.csv", "ok.csv", "a\\b.csv"},
    {"name with control character", "a\x01.csv;ok.csv", nullptr, 0, 0, 0, true, "1", Desenlace::Rechazado, "ok.csv", "a\x01.csv", "",
     "C:a\x01.csv", "ok.csv", "ok.csv", "a\x01.csv"},
};
} // namespace

class TstImportacionFicheros : public QObject
{
    Q_OBJECT
private slots:
    void importar_data()
    {
        QTest::addColumn<int>("i");
        for (size_t i = 0; i < std::size(casos); ++i)
            QTest::newRow(casos[i].nombre) << int(i);
    }
    void importar()
    {
        QFETCH(int, i);
        const auto &c = casos[i];
        Entorno e(partes(c.dispositivo));
        if (c.marcas & Viejo)
            escribir(e.carpeta() + QStringLiteral("/a.csv"), "old");
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            if (c.ocupado)
                d.ficheros.ocupadoPorFichero.insert(QStringLiteral("a.csv"), c.ocupado);
            d.ficheros.borradosFallidos = c.borradosFallidos;
            d.logueado = !(c.marcas & SinLogin);
        });
        if (c.marcas & Corte) {
            Fallos f;
            f.desconectar = true;
            e.b.sim.setFallos(f);
        }
        if (c.lista)
            e.lista.LFicheros = partes(c.lista);
        else
            QVERIFY(leerFicherosDeDispositivo(e.b.op, e.lista));
        e.b.feedback = FeedbackRegistro();
        for (const QChar r : QString::fromLatin1(c.respuestas))
            e.b.prompts.respuestas.append(r == '1');
        const ResultadoImportacion r = BImportar_Click(e.b.op, e.lista, c.borrar ? 1 : 0, e.carpeta());

        QCOMPARE(r.desenlace.tipo, c.desenlace);
        QCOMPARE(r.desenlace.matiz, r.sinBorrar.isEmpty() ? Desenlace::SinMatiz : Desenlace::SinBorrar);
        if (!r.sinBorrar.isEmpty())
            QCOMPARE(r.desenlace.detalle, r.sinBorrar.join(u','));
        QCOMPARE(r.importados, partes(c.importados));
        QCOMPARE(r.fallidos, partes(c.fallidos));
        QCOMPARE(r.sinBorrar, partes(c.sinBorrar));
        QStringList preguntas;
        for (const QString &p : partes(c.preguntas))
            preguntas << e.pregunta(p);
        QCOMPARE(e.b.prompts.preguntas, preguntas);
        if (c.pedidos)
            QCOMPARE(e.pedidos(), partes(c.pedidos));
        // Byte for byte; a file not stored keeps its older copy; nothing lands anywhere else.
        QCOMPARE(contenido(e.carpeta()), partes(c.carpeta));
        for (const QString &n : partes(c.carpeta))
            QCOMPARE(bytesDeFichero(e.carpeta() + '/' + n), r.importados.contains(n) ? csv : QByteArray("old"));
        QCOMPARE(contenido(e.tmp.path()).join(u' '), QFileInfo::exists(e.carpeta()) ? "data peticiones.log" : "peticiones.log");
        QCOMPARE(e.enDispositivo(), partes(c.quedan));
        // The list is read again: what was deleted is gone from it.
        if (c.borrar && c.desenlace == Desenlace::Correcto)
            QCOMPARE(e.lista.LFicheros, partes(c.quedan).filter(QRegularExpression("\\.(csv|txt)$")));
        QCOMPARE(e.b.feedback.botones.first(), qMakePair(false, false));
        QCOMPARE(e.b.feedback.botones.last(), qMakePair(true, true));
        for (const QString &n : r.fallidos)
            if (!nombreFicheroSeguro(n))
                QCOMPARE(e.b.feedback.traza.count("Nombre de fichero no válido: " + n), 4);
    }

    void ocupadoDosVecesLuegoServido()
    {
        Entorno e({"a.csv"});
        e.b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.ocupadoPorFichero.insert(QStringLiteral("a.csv"), 2); });
        e.lista.LFicheros = QStringList{"a.csv"};
        const ResultadoImportacion r = BImportar_Click(e.b.op, e.lista, 0, e.carpeta());
        QCOMPARE(r.desenlace.tipo, Desenlace::Correcto);
        QCOMPARE(r.importados, QStringList{"a.csv"});
        QCOMPARE(bytesDeFichero(e.carpeta() + QStringLiteral("/a.csv")), csv);
        const QString base = QStringLiteral("Importando fichero [a.csv] de datos de la memoria del dispositivo ...  (1/1)   ");
        QCOMPARE(e.b.feedback.estados.filter(QStringLiteral("Importando")),
                 (QStringList{base, base + QStringLiteral("Reintento: 1/3"), base + QStringLiteral("Reintento: 2/3")}));
        // One file: full bar from the start of that file.
        QCOMPARE(e.b.feedback.progreso, (QList<int>{0, 100, 0}));
        QVERIFY(e.b.prompts.preguntas.isEmpty());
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
        Entorno e({"a.csv"});
        e.lista.LFicheros = QStringList{"a.csv"};
        FeedbackBorrado feedback;
        feedback.alBorrar = [&] {
            Fallos f;
            f.retardoMs = 5000;  // the device is slow to answer the deletion
            e.b.sim.setFallos(f);
            QTimer::singleShot(300, [] { pedirInterrupcion(SIGTERM); });
        };
        Operacion op{e.b, feedback, e.b.prompts};
        const ResultadoImportacion r = BImportar_Click(op, e.lista, 1, e.carpeta());
        olvidarInterrupcion();
        QVERIFY(bytesDeFichero(e.tmp.filePath(QStringLiteral("peticiones.log"))).contains("CUSTOMDELFILE,a.csv"));
        QVERIFY2(feedback.estados.contains("Fichero [a.csv]: borrado interrumpido; puede que se haya borrado del dispositivo"),
                 qPrintable(feedback.estados.join(u'|')));
        QVERIFY(!feedback.estados.contains(QStringLiteral("Fichero [a.csv] borrado con ERROR")));
        QCOMPARE(r.importados, QStringList{"a.csv"});
        QCOMPARE(r.sinBorrar, QStringList{});
    }

    // Without anyone to ask: a file already in the folder is kept and the rest come, or the
    // import ends at it. Either way it is not downloaded.
    void yaExistentes()
    {
        for (const bool conservar : {true, false}) {
            Entorno e({"a.csv", "b.csv"});
            escribir(e.carpeta() + QStringLiteral("/a.csv"), "old");
            e.lista.LFicheros = QStringList{"a.csv", "b.csv"};
            const ResultadoImportacion r =
                BImportar_Click(e.b.op, e.lista, 0, e.carpeta(), conservar ? SiExiste::Conservar : SiExiste::Terminar);
            QCOMPARE(e.b.prompts.preguntas, QStringList{});
            QCOMPARE(bytesDeFichero(e.carpeta() + QStringLiteral("/a.csv")), QByteArray("old"));
            QCOMPARE(e.pedidos(), conservar ? QStringList{"b.csv"} : QStringList{});
            QCOMPARE(r.conservados, conservar ? QStringList{"a.csv"} : QStringList{});
            QCOMPARE(r.importados, conservar ? QStringList{"b.csv"} : QStringList{});
            QCOMPARE(r.existente, conservar ? QString() : QStringLiteral("a.csv"));
            QCOMPARE(r.fallidos, QStringList{});
            QCOMPARE(bool(r.desenlace), conservar);
            QCOMPARE(QFileInfo::exists(e.carpeta() + QStringLiteral("/b.csv")), conservar);
        }
    }

    // A folder that cannot take the file: it is downloaded once, the user is told why and asked
    // once whether to go on; the file stays on the device.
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
        Entorno e({"a.csv"}, QByteArray(20000, 'n'));
        QString carpeta = e.carpeta();
        const bool soloLectura = caso == QLatin1String("read-only"), lleno = caso == QLatin1String("full");
        if (caso == QLatin1String("no-folder")) {
            escribir(e.tmp.filePath(QStringLiteral("plain")), "not a folder");
            carpeta = e.tmp.filePath(QStringLiteral("plain/data"));
        } else if (soloLectura && ::geteuid() == 0) {
            carpeta = QStringLiteral("/proc");  // not even root can add a file there
        } else if (soloLectura) {
            QDir().mkpath(carpeta);
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            escribir(carpeta + QStringLiteral("/a.csv"), "old");
        }
        e.lista.LFicheros = QStringList{"a.csv"};
        e.b.prompts.respuestas = {true, true};  // overwrite; go on
        // A file size limit stands in for a full disk: writes past 1000 bytes fail.
        rlimit antes{};
        getrlimit(RLIMIT_FSIZE, &antes);
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        if (lleno) {
            rlimit limite = antes;
            limite.rlim_cur = 1000;
            setrlimit(RLIMIT_FSIZE, &limite);
        }
        const ResultadoImportacion r = BImportar_Click(e.b.op, e.lista, 1, carpeta);
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
        if (soloLectura && ::geteuid() != 0) {
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(contenido(carpeta), QStringList{});
        }
        QCOMPARE(bytesDeFichero(carpeta + QStringLiteral("/a.csv")), lleno ? QByteArray("old") : QByteArray("<missing>"));
        QCOMPARE(r.desenlace.tipo, Desenlace::FalloLocal);
        QCOMPARE(r.fallidos, QStringList{"a.csv"});
        QCOMPARE(e.pedidos(), QStringList{"a.csv"});
        QCOMPARE(e.b.prompts.preguntas.filter(QStringLiteral("continuar")).size(), 1);
        QVERIFY2(e.b.prompts.mensajes.value(0).startsWith(mensaje), qPrintable(e.b.prompts.mensajes.value(0)));
        QCOMPARE(e.enDispositivo(), QStringList{"a.csv"});
    }
};

ZNT_PRUEBA(TstImportacionFicheros)
#include "tst_importacion_ficheros.moc"
