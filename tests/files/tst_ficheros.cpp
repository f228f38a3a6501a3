// Data files on the simulated logger (list, delete, import) and on this computer (write, data directory).
#include "base/Espera.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "base/ValoresPrograma.h"
#include "files/BorradoFicheros.h"
#include "files/Carpetas.h"
#include "files/EscrituraFichero.h"
#include "files/ImportacionFicheros.h"
#include "files/NombreFichero.h"
#include "files/widgets/AbrirUbicacion.h"
#include "files/widgets/Directorios.h"
#include "support/BancoLocal.h"
#include "support/DesenlacePrueba.h"
#include "support/EnlaceCortado.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The size is passed so the bytes after the embedded zero byte are kept; imported files are
// compared byte for byte with this.
const QByteArray csv("fecha;nivel\r\n2026-01-05T10:00:00Z;1,25\r\n\xff\x00\x80\x81 bytes\n", 49);

// A table's list; "-" is none.
QStringList partes(const QString &s) { return s == QLatin1String("-") ? QStringList{} : s.split(QLatin1Char(';')); }
// Every entry, hidden and system ones included, so a stray temporary file or pipe would show.
QStringList contenido(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
// The names of the files the simulated device holds at this moment.
QStringList enDispositivo(Simulador &sim)
{
    return sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
}

// Feedback that can stop the run when the first deletion starts, the device slow to answer it.
struct FeedbackParada : FeedbackRegistro
{
    // Set only for a run that must be stopped; cleared on first use, so it acts once.
    Simulador *sim = nullptr;
    // On the first "Borrando fichero " status it makes the device answer after 5000 ms and asks
    // for a SIGTERM stop 300 ms later, so the stop arrives while that deletion waits.
    // std::exchange empties sim first, so later statuses do nothing.
    void setEstado(const QString &m) override
    {
        FeedbackRegistro::setEstado(m);
        if (sim && m.startsWith(QLatin1String("Borrando fichero "))) {
            Fallos f = sim->fallos();
            f.retardoMs = 5000;
            std::exchange(sim, nullptr)->setFallos(f);
            QTimer::singleShot(300, [] { pedirInterrupcion(SIGTERM); });
        }
    }
};

// A logged-in logger holding the files given, logging its requests; the import's folder, not made yet.
struct Entorno
{
    // Every file gets the same bytes. pedidos reads the request log, so a run without one cannot
    // be checked and ends at once.
    explicit Entorno(const QStringList &ficheros, const QByteArray &bytes = csv)
    {
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString &n : ficheros)
                d.ficheros.anadir(n, bytes);
        });
        if (!b.sim.setFicheroLog(tmp.filePath(QStringLiteral("peticiones.log"))))
            qFatal("no request log");
    }
    // Not made here: rows that want the folder, or a file in its place, make it themselves.
    QString carpeta() const { return tmp.filePath(QStringLiteral("data")); }
    // The files asked for, by name.
    QStringList pedidos() const
    {
        QStringList r;
        for (const QByteArray &linea : bytesDeFichero(tmp.filePath(QStringLiteral("peticiones.log"))).split('\n'))
            if (linea.startsWith("3 "))
                r.append(QString::fromUtf8(linea.mid(2)));
        return r;
    }

    // Declared before b, so it exists when b is built and is removed only after b is gone.
    QTemporaryDir tmp;
    BancoLocal b;
    // The import's list: filled from the table, or read from the device when the row says "*".
    ListaFicheros lista;
};

// What is at ruta, without following a link: 'p' named pipe, 'l' link, 'd' folder, 'f' file.
char tipoEn(const QString &ruta)
{
    // lstat does not follow a link; '-' means nothing is there and '?' any other kind.
    struct stat d;
    if (::lstat(QFile::encodeName(ruta).constData(), &d) != 0)
        return '-';
    return S_ISFIFO(d.st_mode) ? 'p' : S_ISLNK(d.st_mode) ? 'l' : S_ISDIR(d.st_mode) ? 'd' : S_ISREG(d.st_mode) ? 'f' : '?';
}
} // namespace

// Catches what would go to the system's file browser.
class Navegador : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl &url) { abiertas.append(url); }
};

// init points the program's folders into the test's own temporary folder before every test, and
// cleanup restores Spanish after it.
class TstFicheros : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Where setDir writes and leerDatadir reads; set again by init.
    QString datadir;

private slots:
    // A test that moved directorioBase or removed permissions leaves nothing for the next one,
    // because this runs before each test.
    void init()
    {
        directorioBase = tmp.filePath(QStringLiteral("ZNT-NIVOLUX"));
        QDir().mkpath(directorioBase);
        datadir = directorioBase + QStringLiteral("/datadir.txt");
        QFile::remove(datadir);
        directorioDatos = directorioBase + QStringLiteral("/data");
    }

    // Rows in English set idiomaIngles; without this, later tests would check Spanish texts in
    // English.
    void cleanup() { idiomaIngles = false; }

    // The logger holds a.csv and b.txt: listing them, deleting them all or one.
    void operaciones_data() { filasTsv(QStringLiteral("ficheros/operaciones.tsv")); }
    // Columns: 1 operation (list, all, one), 2 logged in, 3 busy answers, 4 list reply or "-", 5
    // failed deletions, 6 file for one, 7 outcome, 8 list after, 9 files left on device, 10
    // language, 11 statuses, 12 LLISTA, 13 confirmation question.
    void operaciones()
    {
        const QStringList c = camposTsv();
        idiomaIngles = c[10] == QLatin1String("en");
        BancoLocal b;
        Fallos f = b.sim.fallos();
        f.ocupadoProximas = c[3].toInt();
        b.sim.setFallos(f);
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString n : {"a.csv", "b.txt"})
                d.ficheros.anadir(n, n.toUtf8());
            d.logueado = c[2] == QLatin1String("1");
            d.ficheros.respuestaLista = c[4] == QLatin1String("-") ? QByteArray() : c[4].toUtf8();
            d.ficheros.borradosFallidos = c[5].toInt();
        });
        // A busy or login-needed deletion pauses 2 s (scaled) before its status line; no other does.
        const bool pausa = c[1] == QLatin1String("one") && tipoDesenlaceDe(c[7]) >= Desenlace::Ocupado;
        // With a pause due, waits run at a tenth: 2 s becomes 200 ms, the least time checked
        // below; at full scale, under 1500 ms shows there was no pause.
        escalaEsperas = pausa ? 0.1 : 1.0;
        ListaFicheros l;
        // A list operation starts with a stale entry, so the test can see it leave the screen
        // before the device answers.
        l.LFicheros = c[1] == QLatin1String("list") ? QStringList{"from.before.csv"} : QStringList{"a.csv", "b.txt"};
        refreshNumberOfFiles(l);
        QList<QStringList> pantalla;  // what the window shows each time the list is repainted
        // Hooked after refreshNumberOfFiles, so only repaints made by the operation are recorded.
        l.repintar = [&] { pantalla.append(l.LFicheros); };
        // One yes, for the confirmation deleting all asks.
        b.prompts.respuestas = {true};
        QElapsedTimer t;
        t.start();
        const Desenlace d = c[1] == QLatin1String("list") ? BGetFileList_Click(b.op, l)
                            : c[1] == QLatin1String("all") ? BDelFiles_Click(b.op, l) : ::deleteFile(b.op, c[6]);
        QVERIFY2(pausa ? t.elapsed() >= 200 : t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(d.tipo, tipoDesenlaceDe(c[7]));
        QCOMPARE(enDispositivo(b.sim), partes(c[9]));
        QCOMPARE(b.feedback.estados, listaTsv(c[11]));
        if (c[1] == QLatin1String("one")) {
            // Sent as is.
            QCOMPARE(b.sim.ultimaPeticion().mid(5).chopped(2), "AT^KORVENTIS=CUSTOMDELFILE," + c[6].toUtf8());
            return;
        }
        QCOMPARE(l.LFicheros, partes(c[8]));
        QCOMPARE(l.LLISTA, c[12]);
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
        // Buttons are disabled while the operation runs and enabled once it ends.
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        if (c[1] == QLatin1String("list")) {
            // The old list leaves the screen before the device is asked; only an answer is traced.
            QCOMPARE(pantalla.first(), QStringList{});
            QCOMPARE(pantalla.last(), partes(c[8]));
            // Busy and login-needed runs get no list reply, so nothing is traced.
            const bool respondida = d.tipo != Desenlace::Ocupado && d.tipo != Desenlace::LoginNecesario;
            QCOMPARE(b.feedback.traza.size(), respondida ? 1 : 0);
            if (c[4] != QLatin1String("-"))
                QCOMPARE(b.feedback.traza.value(0), c[4]);
        } else {
            // Deleting all asks exactly one question before anything is sent.
            QCOMPARE(b.prompts.preguntas, QStringList{c[13]});
        }
    }

    // Declined, or anything but "ALL": nothing is sent and nothing changes.
    void borrarSinEnviar()
    {
        // A declined confirmation gives Cancelado; borrarFicheros with any name but "ALL" gives
        // Rechazado. Neither sends a request, touches the list or feedback.
        BancoLocal b;
        ListaFicheros l;
        l.LFicheros = QStringList{"a.csv"};
        b.prompts.respuestas = {false};
        QCOMPARE(BDelFiles_Click(b.op, l).tipo, Desenlace::Cancelado);
        QCOMPARE(b.prompts.preguntas.size(), 1);
        QCOMPARE(borrarFicheros(b.op, l, QStringLiteral("a.csv")).tipo, Desenlace::Rechazado);
        QCOMPARE(b.sim.peticionesRecibidas(), 0);
        QCOMPARE(l.LFicheros, QStringList{"a.csv"});
        QVERIFY(b.feedback.botones.isEmpty() && b.feedback.estados.isEmpty());
    }

    void nombreSeguro()
    {
        // ".csv" passes, while "x..csv" below does not.
        for (const QString n : {"LOG_20260105.csv", "pozo año 2.txt", ".csv"})
            QVERIFY2(nombreFicheroSeguro(n), qPrintable(n));
        for (const QString n : {"../x.csv", "/etc/x.csv", "a\\b.csv", "sub/x.csv", "x..csv", "a\tb.csv", "a.csv\n", "a\x7f.csv", ""})
            QVERIFY2(!nombreFicheroSeguro(n), qPrintable(n));
        // U+0081 is refused too, not only ASCII control characters.
        QVERIFY(!nombreFicheroSeguro(QStringLiteral("a.csv") + QChar(0x81)));  // a C1 control
    }

    // Importing into a folder: what is stored, given up, kept, deleted, asked and shown (stop, full disk, cut link).
    void importar_data() { filasTsv(QStringLiteral("ficheros/importacion.tsv")); }
    // Columns: 1 device files, 2 list or "*", 3 busy answers for a.csv, 4 failed deletions, 5
    // marks, 6 delete, 7 answers as 0/1, 8 outcome, 9–12 imported, failed, not deleted, kept, 13
    // questions, 14 requested or "*", 15 folder, 16 device after, 17 language, 18 progress, 19
    // statuses, 20 warning or "-".
    void importar()
    {
        const QStringList c = camposTsv();
        const QStringList marcas = partes(c[5]);
        idiomaIngles = c[17] == QLatin1String("en");
        // With "full", each file is 20000 bytes, past the 1000-byte write limit set below.
        Entorno e(partes(c[1]), marcas.contains(QStringLiteral("full")) ? QByteArray(20000, 'n') : csv);
        QString carpeta = e.carpeta();
        if (marcas.contains(QStringLiteral("old")) || marcas.contains(QStringLiteral("readonly")))
            QDir().mkpath(carpeta);
        if (marcas.contains(QStringLiteral("old")))
            escribirFichero(carpeta + QStringLiteral("/a.csv"), "old");
        if (marcas.contains(QStringLiteral("nofolder")))
            escribirFichero(carpeta, "a file where the folder goes");
        // Root ignores permissions, so /proc, where no file can be added, plays the read-only
        // folder.
        if (marcas.contains(QStringLiteral("readonly")) && ::geteuid() == 0)
            carpeta = QStringLiteral("/proc");  // not even root can add a file there
        else if (marcas.contains(QStringLiteral("readonly")))
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.ocupadoPorFichero.insert(QStringLiteral("a.csv"), c[3].toInt());
            d.ficheros.borradosFallidos = c[4].toInt();
            d.logueado = !marcas.contains(QStringLiteral("nologin"));
        });
        if (c[2] != QLatin1String("*"))
            e.lista.LFicheros = partes(c[2]);
        else
            QVERIFY(leerFicherosDeDispositivo(e.b.op, e.lista));
        FeedbackParada feedback;
        feedback.sim = marcas.contains(QStringLiteral("stop")) ? &e.b.sim : nullptr;
        // Each character of the column is one answer: '1' yes, anything else no.
        for (const QChar r : c[7])
            e.b.prompts.respuestas.append(r == '1');
        const SiExiste siExiste = marcas.contains(QStringLiteral("keep")) ? SiExiste::Conservar
                                  : marcas.contains(QStringLiteral("end")) ? SiExiste::Terminar
                                                                           : SiExiste::Preguntar;
        const bool borrar = c[6] == QLatin1String("delete");
        // Cut: from the first request of a.csv on, the link does not open.
        EnlaceCortado enlace(e.b.enlace, {}, marcas.contains(QStringLiteral("cut")) ? "a.csv" : "");
        Operacion op{enlace, feedback, e.b.prompts};
        // A file size limit stands in for a full disk: writes past 1000 bytes fail.
        rlimit antes{};
        getrlimit(RLIMIT_FSIZE, &antes);
        rlimit limite = antes;
        limite.rlim_cur = marcas.contains(QStringLiteral("full")) ? 1000 : antes.rlim_cur;
        // A write past RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default; ignored, the
        // write fails with an error instead.
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limite);
        const ResultadoImportacion r = BImportar_Click(op, e.lista, borrar ? 1 : 0, carpeta, siExiste);
        // Limit and signal come back at once, so the checks and later tests can write freely.
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
        olvidarInterrupcion();
        // The test's folder, not /proc, gets write permission back so it can be removed.
        QFile::setPermissions(e.carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(r.desenlace.tipo, tipoDesenlaceDe(c[8]));
        // SinBorrar exactly when some file stayed on the device, with their names joined by commas
        // as detalle.
        QCOMPARE(r.desenlace.matiz, r.sinBorrar.isEmpty() ? Desenlace::SinMatiz : Desenlace::SinBorrar);
        if (!r.sinBorrar.isEmpty())
            QCOMPARE(r.desenlace.detalle, r.sinBorrar.join(u','));
        QCOMPARE(r.importados, partes(c[9]));
        QCOMPARE(r.fallidos, partes(c[10]));
        QCOMPARE(r.sinBorrar, partes(c[11]));
        QCOMPARE(r.conservados, partes(c[12]));
        // Only Terminar reports the file that stopped the import; every other choice leaves this
        // empty.
        QCOMPARE(r.existente, siExiste == SiExiste::Terminar ? QStringLiteral("a.csv") : QString());
        QStringList preguntas;
        for (const QString &p : partes(c[13]))
            preguntas << "El fichero " + carpeta + '/' + p.mid(2)
                             + (p.startsWith('S') ? " ya existe en destino. ¿Desea sobreescribirlo?"
                                                  : " se ha importado con ERROR. ¿Desea continuar importando archivos?");
        QCOMPARE(e.b.prompts.preguntas, preguntas);
        if (c[14] != QLatin1String("*"))
            QCOMPARE(e.pedidos(), partes(c[14]));
        // Byte for byte; a file not stored keeps its older copy; nothing lands anywhere else.
        QCOMPARE(carpeta == e.carpeta() ? contenido(carpeta) : QStringList{}, partes(c[15]));
        for (const QString &n : partes(c[15]))
            QCOMPARE(bytesDeFichero(e.carpeta() + '/' + n), r.importados.contains(n) ? csv : QByteArray("old"));
        // The data folder only when something made it; nothing else appears beside the request
        // log.
        QCOMPARE(contenido(e.tmp.path()).join(u' '), QFileInfo::exists(e.carpeta()) ? "data peticiones.log" : "peticiones.log");
        QCOMPARE(enDispositivo(e.b.sim), partes(c[16]));
        // The list is read again: what was deleted is gone from it.
        if (borrar && r.desenlace)
            QCOMPARE(e.lista.LFicheros, partes(c[16]).filter(QRegularExpression("\\.(csv|txt)$")));
        QCOMPARE(feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        for (const QString &n : r.fallidos)
            if (!nombreFicheroSeguro(n))
                QCOMPARE(feedback.traza.count("Nombre de fichero no válido: " + n), 4);
        QStringList progreso;
        for (const int n : feedback.progreso)
            progreso.append(QString::number(n));
        QCOMPARE(progreso, partes(c[18]));
        QCOMPARE(feedback.estados, listaTsv(c[19]));
        const QString aviso = c[20] == QLatin1String("-") ? QString() : c[20];
        QCOMPARE(e.b.prompts.mensajes.size(), aviso.isEmpty() ? 0 : 1);
        // With no warning expected, value(0) is empty and an empty prefix always matches.
        QVERIFY2(e.b.prompts.mensajes.value(0).startsWith(aviso), qPrintable(e.b.prompts.mensajes.value(0)));
    }

    // Only a regular file (or a link to one) is replaced whole, with the permissions asked, nothing left
    // beside it; a pipe, a folder or a link to a pipe stays as it was; a missing folder fails with the reason.
    void reemplazaEntero()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("a file.znt"));
        const auto propietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Owner read and write, then the system's default, which is made but not checked.
        for (const QFileDevice::Permissions permisos : {QFileDevice::Permissions(propietario), QFileDevice::Permissions()}) {
            QVERIFY(escribirFicheroEntero(ruta, "old content", nullptr, permisos));
            QVERIFY(escribirFicheroEntero(ruta, "new", nullptr, permisos));
            QCOMPARE(bytesDeFichero(ruta), QByteArray("new"));
            QCOMPARE(contenido(dir.path()), QStringList{QStringLiteral("a file.znt")});
            if (permisos)
                QCOMPARE(QFile::permissions(ruta) & 0x7777, propietario | QFileDevice::ReadUser | QFileDevice::WriteUser);
        }
        const QString enlace = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(ruta, enlace));
        // A link to a regular file, like a path not made yet, has no reason to be refused.
        QVERIFY(motivoNoFicheroNormal(enlace).isEmpty());
        QVERIFY(motivoNoFicheroNormal(dir.filePath(QStringLiteral("not yet"))).isEmpty());
        // Writing through the link changes the file it names; the link stays a link.
        QVERIFY(escribirFicheroEntero(enlace, "by the link"));
        QCOMPARE(tipoEn(enlace), 'l');
        QCOMPARE(bytesDeFichero(ruta), QByteArray("by the link"));
        QString error;
        QVERIFY(!escribirFicheroEntero(dir.filePath(QStringLiteral("no/such/folder.txt")), "x", &error));
        QVERIFY(!error.isEmpty());
        const QString tuberia = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
        QVERIFY(QFile::link(tuberia, dir.filePath(QStringLiteral("link to pipe"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // System entries are listed so the pipe counts.
        const QStringList antes = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        const QString fifo = QStringLiteral("no es un fichero normal sino una tubería con nombre (FIFO)");
        const QList<std::tuple<QString, char, QString>> casos{
            {"pipe", 'p', fifo}, {"link to pipe", 'l', fifo}, {"folder", 'd', "no es un fichero normal sino una carpeta"}};
        // Each special entry is refused with the same reason motivoNoFicheroNormal gives, and
        // keeps its kind.
        for (const auto &[nombre, tipo, motivo] : casos) {
            const QString especial = dir.filePath(nombre);
            QVERIFY(!escribirFicheroEntero(especial, "x", &error));
            QVERIFY2(error.startsWith(motivo), qPrintable(error));
            QCOMPARE(tipoEn(especial), tipo);
            QCOMPARE(motivoNoFicheroNormal(especial), error);
        }
        QCOMPARE(tipoEn(tuberia), 'p');
        // The refused writes made and removed nothing in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), antes);
    }

    // A disk full before a buffered write, or filling mid-write, leaves the old file and says why.
    void discoLlenoConservaElAnterior()
    {
        // 64 KiB of filler fills the 16 KiB disk, so a 900-byte write sits in the buffer and fails
        // only when flushed; 8 KiB leaves room for part of a 100000-byte write.
        for (const auto &[relleno, tam] : QList<QPair<int, int>>{{64 * 1024, 900}, {8 * 1024, 100000}}) {
            QTemporaryDir dir;
            const QString punto = dir.filePath(QStringLiteral("small"));
            QVERIFY(QDir().mkpath(punto));
            // Mounting needs privileges; without them, the case is skipped.
            if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", punto}) != 0)
                QSKIP("a small file system cannot be mounted here");
            // Declared after dir, so it unmounts before QTemporaryDir removes the folder.
            const auto desmontar = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {punto}); });
            const QString ruta = punto + QStringLiteral("/keep.znt");
            QVERIFY(escribirFicheroEntero(ruta, "the old, complete file"));
            {
                QFile f(punto + QStringLiteral("/filler"));
                // Unbuffered, so the filler reaches the disk before the file is replaced.
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                f.write(QByteArray(relleno, 'f'));  // may fail part-way: the disk is then full
            }
            QString error;
            QVERIFY(!escribirFicheroEntero(ruta, QByteArray(tam, 'x'), &error));
            // The error is exactly the system's text for a full disk, nothing added.
            QCOMPARE(error, QString::fromLocal8Bit(strerror(ENOSPC)));
            QCOMPARE(bytesDeFichero(ruta), QByteArray("the old, complete file"));
            // No temporary file is left behind after the failure.
            QCOMPARE(contenido(punto), (QStringList{QStringLiteral("filler"), QStringLiteral("keep.znt")}));
        }
    }

    // Folder kind and name -> saved for the next start-up or not; datadir.txt is the only file made.
    void setDir_data() { filasTsv(QStringLiteral("ficheros/setdir.tsv")); }
    // Columns: 1 folder kind, 2 folder name, 3 outcome ("saved", "line break", or anything else
    // for a quiet refusal).
    void setDir()
    {
        const QStringList c = camposTsv();
        const bool cambia = c[3] == QLatin1String("saved"), salto = c[3] == QLatin1String("line break");
        const QByteArray anterior("/a/much/longer/previous/folder/name\r\nand a second line\r\n");
        escribirFichero(datadir, anterior);
        // A folder named in the table is made under the test's own; a blank name is taken as it is.
        const QString antes = directorioDatos, directorio = c[2].trimmed().isEmpty() ? c[2] : tmp.filePath(c[2]);
        QVERIFY(c[2].trimmed().isEmpty() || QDir().mkpath(directorio));
        QString error;
        QCOMPARE(::setDir(c[1], directorio, &error), cambia);
        QCOMPARE(error, salto ? "La carpeta " + directorio + " no puede ser el directorio de datos: su nombre contiene "
                                                             "un salto de línea."
                              : QString());
        QCOMPARE(directorioDatos, antes);
        QCOMPARE(bytesDeFichero(datadir), cambia ? ('"' + directorio + QStringLiteral("\"\r\n")).toUtf8() : anterior);
        // No temporary or backup file is left beside datadir.txt.
        QCOMPARE(contenido(directorioBase), QStringList{"datadir.txt"});
        if (!cambia)
            return;
        QCOMPARE(::leerDatadir(datadir), directorio);
        // The next start-up takes it.
        directorioDatos.clear();
        PromptsGuion prompts;
        prepararCarpetas(tmp.path(), tmp.filePath(QStringLiteral("alt")), prompts);
        QCOMPARE(directorioDatos, directorio);
        QCOMPARE(prompts.mensajes, QStringList{});
    }

    // What datadir.txt files name, as this version writes them and as older ones did.
    void leerDatadir_data() { filasTsv(QStringLiteral("ficheros/datadir.tsv")); }
    // Column 1 is the file's text, column 2 the name it must give.
    void leerDatadir()
    {
        const QStringList c = camposTsv();
        escribirFichero(datadir, c[1].toUtf8());
        QCOMPARE(::leerDatadir(datadir), c[2]);
    }

    void datadirSinEscritura()
    {
        // Root ignores permissions, so /proc, where no file can be made, stands for a read-only
        // folder.
        if (::geteuid() == 0) {
            directorioBase = QStringLiteral("/proc");
        } else {
            escribirFichero(datadir, "/old\r\n");
            // Without write permission no new file can be made beside the old datadir.txt.
            QFile::setPermissions(directorioBase, QFile::ReadOwner | QFile::ExeOwner);
        }
        QString error;
        const QString antes = directorioDatos;
        QVERIFY(!::setDir(QStringLiteral("data"), QStringLiteral("/srv/new"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("No se pudo guardar ") + directorioBase + QStringLiteral("/datadir.txt: ")),
                 qPrintable(error));
        QCOMPARE(directorioDatos, antes);
        if (::geteuid() != 0) {
            // Restored first, so the folder's files can be read and removed again.
            QFile::setPermissions(directorioBase, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(bytesDeFichero(datadir), QByteArray("/old\r\n"));
            QCOMPARE(contenido(directorioBase), QStringList{"datadir.txt"});
        }
    }

    // Cancelled, the dialog keeps nothing; moved about and accepted, it saves the folder.
    void dialogo()
    {
        PromptsGuion prompts;
        Directorios d(prompts);
        QCOMPARE(d.windowTitle(), QStringLiteral("Seleccionar directorio"));
        auto *aceptar = d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"));
        auto *cancelar = d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1"));
        auto *LDir = d.findChild<QLabel *>(QStringLiteral("LDir"));
        auto *Drive1 = d.findChild<QComboBox *>(QStringLiteral("Drive1"));
        auto *Dir1 = d.findChild<QTreeView *>(QStringLiteral("Dir1"));
        QVERIFY(aceptar && cancelar && LDir && Drive1 && Dir1);
        QCOMPARE(aceptar->text() + '|' + cancelar->text(), QStringLiteral("Aceptar|Cancelar"));
        QVERIFY(Drive1->count() >= 1);
        // A cancel must neither report a folder nor write datadir.txt.
        d.initForm(tmp.path());
        cancelar->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.carpetaGuardada(), QString());
        QVERIFY(!QFileInfo::exists(datadir));

        const QString inicial = tmp.filePath(QStringLiteral("inicial"));
        QDir().mkpath(inicial + QStringLiteral("/sub"));
        d.initForm(inicial);
        QCOMPARE(LDir->text(), inicial);
        // Drive1's item data is the root path of the volume holding the folder.
        QCOMPARE(Drive1->currentData().toString(), QStorageInfo(inicial).rootPath());
        // A folder that is not there leaves everything where it was.
        d.initForm(tmp.filePath(QStringLiteral("missing")));
        QCOMPARE(LDir->text(), inicial);
        QCOMPARE(d.ruta(), inicial);
        // Moving in the tree follows in LDir.
        auto *modelo = qobject_cast<QFileSystemModel *>(Dir1->model());
        QVERIFY(modelo);
        Dir1->setCurrentIndex(modelo->index(inicial + QStringLiteral("/sub")));
        QCOMPARE(LDir->text(), inicial + QStringLiteral("/sub"));
        // Another volume moves the tree to its root.
        if (Drive1->count() > 1) {
            // Any entry other than the current one.
            const int otro = Drive1->currentIndex() == 0 ? 1 : 0;
            Drive1->setCurrentIndex(otro);
            QCOMPARE(LDir->text(), Drive1->itemData(otro).toString());
            // Back to inicial/sub, so accepting saves the folder checked below whichever path was
            // taken.
            d.initForm(inicial + QStringLiteral("/sub"));
        }
        const QString antes = directorioDatos;
        // Accepting writes the quoted line and reports the folder; directorioDatos waits for the
        // next start-up.
        aceptar->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.carpetaGuardada(), inicial + QStringLiteral("/sub"));
        QCOMPARE(directorioDatos, antes);
        QCOMPARE(bytesDeFichero(datadir), ('"' + inicial + QStringLiteral("/sub\"\r\n")).toUtf8());
        QVERIFY(prompts.mensajes.isEmpty());
    }

    void abrirCarpetaAunqueNoExista()
    {
        Navegador n;
        // Catches file URLs so no real browser opens; unset right after, before n goes out of
        // scope.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &n, "abrir");
        const QString carpeta = tmp.filePath(QStringLiteral("not yet/data"));
        // abrirUbicacion asks for the folder with a trailing slash even though it does not exist,
        // and does not make it.
        QVERIFY(abrirUbicacion(carpeta));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(n.abiertas, QList<QUrl>{QUrl::fromLocalFile(carpeta + QLatin1Char('/'))});
        QVERIFY(!QFileInfo::exists(carpeta));
    }
};

ZNT_PRUEBA(TstFicheros)
#include "tst_ficheros.moc"
