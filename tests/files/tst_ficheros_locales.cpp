// Files on this computer: replacing one whole, and the data directory (datadir.txt, the
// Directorios dialog, opening the folder).
#include "base/ValoresPrograma.h"
#include "files/Carpetas.h"
#include "files/EscrituraFichero.h"
#include "files/widgets/AbrirUbicacion.h"
#include "files/widgets/Directorios.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList ficherosEn(const QString &carpeta) { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }

// What is at ruta, without following a link: 'p' named pipe, 'l' link, 'd' folder, 'f' file.
char tipoEn(const QString &ruta)
{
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

class TstFicherosLocales : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    QString datadir;

private slots:
    void init()
    {
        directorioBase = tmp.filePath(QStringLiteral("ZNT-NIVOLUX"));
        QDir().mkpath(directorioBase);
        datadir = directorioBase + QStringLiteral("/datadir.txt");
        QFile::remove(datadir);
        directorioDatos = directorioBase + QStringLiteral("/data");
    }

    // Replaced whole, nothing left beside it, with the permissions asked; a link to a regular
    // file is one: the file it names gets the bytes. A missing folder fails with the reason.
    void reemplazaEntero()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("a file.znt"));
        const auto propietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        for (const QFileDevice::Permissions permisos : {QFileDevice::Permissions(propietario), QFileDevice::Permissions()}) {
            QVERIFY(escribirFicheroEntero(ruta, "old content", nullptr, permisos));
            QVERIFY(escribirFicheroEntero(ruta, "new", nullptr, permisos));
            QCOMPARE(bytesDeFichero(ruta), QByteArray("new"));
            QCOMPARE(ficherosEn(dir.path()), QStringList{QStringLiteral("a file.znt")});
            if (permisos)
                QCOMPARE(QFile::permissions(ruta) & 0x7777, propietario | QFileDevice::ReadUser | QFileDevice::WriteUser);
        }
        const QString enlace = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(ruta, enlace));
        QVERIFY(motivoNoFicheroNormal(enlace).isEmpty());
        QVERIFY(motivoNoFicheroNormal(dir.filePath(QStringLiteral("not yet"))).isEmpty());
        QVERIFY(escribirFicheroEntero(enlace, "by the link"));
        QCOMPARE(tipoEn(enlace), 'l');
        QCOMPARE(bytesDeFichero(ruta), QByteArray("by the link"));
        QString error;
        QVERIFY(!escribirFicheroEntero(dir.filePath(QStringLiteral("no/such/folder.txt")), "x", &error));
        QVERIFY(!error.isEmpty());
    }

    // Only a regular file is replaced: a pipe, a folder or a link to one stays as it was.
    // (A device node is refused by the same test of the file's kind; none is made here.)
    void noReemplazaLoEspecial()
    {
        QTemporaryDir dir;
        const QString tuberia = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
        QVERIFY(QFile::link(tuberia, dir.filePath(QStringLiteral("link to pipe"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QStringList antes = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        const QString fifo = QStringLiteral("no es un fichero normal sino una tubería con nombre (FIFO)");
        const QList<std::tuple<QString, char, QString>> casos{
            {"pipe", 'p', fifo}, {"link to pipe", 'l', fifo}, {"folder", 'd', "no es un fichero normal sino una carpeta"}};
        for (const auto &[nombre, tipo, motivo] : casos) {
            const QString ruta = dir.filePath(nombre);
            QString error;
            QVERIFY(!escribirFicheroEntero(ruta, "x", &error));
            QVERIFY2(error.startsWith(motivo), qPrintable(error));
            QCOMPARE(tipoEn(ruta), tipo);
            QCOMPARE(motivoNoFicheroNormal(ruta), error);
        }
        QCOMPARE(tipoEn(tuberia), 'p');
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), antes);
    }

    // A disk that fills up leaves the old file as it was, and says why in the system's words:
    // full before a write small enough to sit in the buffer, or filling up mid-write.
    void discoLlenoConservaElAnterior()
    {
        for (const auto &[relleno, tam] : QList<QPair<int, int>>{{64 * 1024, 900}, {8 * 1024, 100000}}) {
            QTemporaryDir dir;
            const QString punto = dir.filePath(QStringLiteral("small"));
            QVERIFY(QDir().mkpath(punto));
            if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", punto}) != 0)
                QSKIP("a small file system cannot be mounted here");
            const auto desmontar = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {punto}); });
            const QString ruta = punto + QStringLiteral("/keep.znt");
            QVERIFY(escribirFicheroEntero(ruta, "the old, complete file"));
            {
                QFile f(punto + QStringLiteral("/filler"));
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                f.write(QByteArray(relleno, 'f'));  // may fail part-way: the disk is then full
            }
            QString error;
            QVERIFY(!escribirFicheroEntero(ruta, QByteArray(tam, 'x'), &error));
            QCOMPARE(error, QString::fromLocal8Bit(strerror(ENOSPC)));
            QCOMPARE(bytesDeFichero(ruta), QByteArray("the old, complete file"));
            QCOMPARE(ficherosEn(punto), (QStringList{QStringLiteral("filler"), QStringLiteral("keep.znt")}));
        }
    }

    // Folder kind and name -> whether it is saved for the next start-up; the program's own
    // value is not touched, and datadir.txt is the only file made.
    void setDir_data() { filasTsv(QStringLiteral("ficheros/setdir.tsv")); }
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
        QCOMPARE(ficherosEn(directorioBase), QStringList{"datadir.txt"});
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
    void leerDatadir()
    {
        const QStringList c = camposTsv();
        escribirFichero(datadir, c[1].toUtf8());
        QCOMPARE(::leerDatadir(datadir), c[2]);
    }

    void datadirSinEscritura()
    {
        if (::geteuid() == 0) {
            directorioBase = QStringLiteral("/proc");
        } else {
            escribirFichero(datadir, "/old\r\n");
            QFile::setPermissions(directorioBase, QFile::ReadOwner | QFile::ExeOwner);
        }
        QString error;
        const QString antes = directorioDatos;
        QVERIFY(!::setDir(QStringLiteral("data"), QStringLiteral("/srv/new"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("No se pudo guardar ") + directorioBase + QStringLiteral("/datadir.txt: ")),
                 qPrintable(error));
        QCOMPARE(directorioDatos, antes);
        if (::geteuid() != 0) {
            QFile::setPermissions(directorioBase, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(bytesDeFichero(datadir), QByteArray("/old\r\n"));
            QCOMPARE(ficherosEn(directorioBase), QStringList{"datadir.txt"});
        }
    }

    // Cancelled, the dialog keeps nothing; moved about and accepted, it saves the folder.
    void dialogo()
    {
        PromptsGuion prompts;
        {
            Directorios d(prompts);
            d.initForm(tmp.path());
            d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1"))->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(d.carpetaGuardada(), QString());
            QVERIFY(!QFileInfo::exists(datadir));
        }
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

        const QString inicial = tmp.filePath(QStringLiteral("inicial"));
        QDir().mkpath(inicial + QStringLiteral("/sub"));
        d.initForm(inicial);
        QCOMPARE(LDir->text(), inicial);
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
            const int otro = Drive1->currentIndex() == 0 ? 1 : 0;
            Drive1->setCurrentIndex(otro);
            QCOMPARE(LDir->text(), Drive1->itemData(otro).toString());
            d.initForm(inicial + QStringLiteral("/sub"));
        }
        const QString antes = directorioDatos;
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
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &n, "abrir");
        const QString carpeta = tmp.filePath(QStringLiteral("not yet/data"));
        QVERIFY(abrirUbicacion(carpeta));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(n.abiertas, QList<QUrl>{QUrl::fromLocalFile(carpeta + QLatin1Char('/'))});
        QVERIFY(!QFileInfo::exists(carpeta));
    }
};

ZNT_PRUEBA(TstFicherosLocales)
#include "tst_ficheros_locales.moc"
