// The data directory: datadir.txt, the Directorios dialog and opening the folder.
#include "files/Carpetas.h"
#include "files/widgets/AbrirUbicacion.h"
#include "files/widgets/Directorios.h"
#include "base/ValoresPrograma.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include "support/Pruebas.h"

#include <QtTest>

#include <unistd.h>

// Catches what would go to the system's file browser.
class Navegador : public QObject
{
    Q_OBJECT
public:
    // Each URL handed to abrir, in the order it came.
    QList<QUrl> abiertas;
public slots:
    // Registered by name through QDesktopServices::setUrlHandler, which calls it with the URL, so
    // it must stay a slot taking a QUrl.
    void abrir(const QUrl &url) { abiertas.append(url); }
};

// Each test works on the program-wide directorioBase and directorioDatos, which init points into
// the test's own temporary folder.
class TstDirectorioDatos : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Where setDir writes and leerDatadir reads; set again by init before every test.
    QString datadir;

private slots:
    // QtTest runs init before each test function, so a test that moved directorioBase (to /proc or
    // a missing folder) or changed datadir.txt leaves nothing behind for the next one.
    void init()
    {
        directorioBase = tmp.filePath(QStringLiteral("ZNT-NIVOLUX"));
        QDir().mkpath(directorioBase);
        datadir = directorioBase + QStringLiteral("/datadir.txt");
        // Every test starts without a datadir.txt, so any file found later was written by the code
        // under test.
        QFile::remove(datadir);
        directorioDatos = directorioBase + QStringLiteral("/data");
    }

    // Folder kind and name -> taken, what the next start-up reads back.
    void setDir()
    {
        // Kind, folder and whether it is saved: names with spaces, non-ASCII letters, commas or
        // quotes are saved; a blank name or a kind other than "data" is not.
        const QList<std::tuple<QString, QString, bool>> casos{
            {"data", "/srv/pozo 1/datos", true}, {"data", "/srv/año/datos", true}, {"data", "/srv/a,b", true},
            {"data", "/srv/\"a\",b\"", true}, {"data", "   ", false}, {"logs", "/srv/x", false}};
        for (const auto &[tipo, directorio, cambia] : casos) {
            // Longer than any folder saved and two lines long, so a file only partly overwritten
            // would show leftover bytes.
            const QByteArray anterior("/a/much/longer/previous/folder/name\r\nand a second line\r\n");
            escribirFichero(datadir, anterior);
            const QString antes = directorioDatos;
            QString error;
            // A refused case returns false with no error text: it is refused quietly, not
            // reported.
            QCOMPARE(::setDir(tipo, directorio, &error), cambia);
            QVERIFY(error.isEmpty());
            // Saved for the caller to take; the program's start-up value is not touched.
            QCOMPARE(directorioDatos, antes);
            // Saved as the folder in double quotes and CRLF, in UTF-8: "/srv/a,b" becomes the
            // bytes "/srv/a,b" in quotes followed by \r\n. A refused case keeps the old bytes
            // untouched.
            QCOMPARE(bytesDeFichero(datadir), cambia ? ('"' + directorio + QStringLiteral("\"\r\n")).toUtf8() : anterior);
            if (cambia)
                QCOMPARE(::leerDatadir(datadir), directorio);
            // No temporary or backup file is left beside datadir.txt.
            QCOMPARE(QDir(directorioBase).entryList(QDir::Files | QDir::Hidden), QStringList{"datadir.txt"});
        }
        // datadir.txt is one line: a folder whose name breaks it is refused, and nothing changes.
        for (const QString nombre : {"datos\nviejos", "datos\rviejos"}) {
            // A real folder whose name holds a line break, which would split datadir.txt's single
            // line.
            const QString ruta = tmp.filePath(nombre);
            QVERIFY(QDir().mkpath(ruta));
            escribirFichero(datadir, "\"/srv/old\"\r\n");
            const QString antes = directorioDatos;
            QString error;
            QVERIFY(!::setDir(QStringLiteral("data"), ruta, &error));
            QCOMPARE(error, QStringLiteral("La carpeta %1 no puede ser el directorio de datos: su nombre contiene un "
                                           "salto de línea.").arg(ruta));
            QCOMPARE(directorioDatos, antes);
            QCOMPARE(bytesDeFichero(datadir), QByteArray("\"/srv/old\"\r\n"));
        }
    }

    // What datadir.txt files name, as this version writes them and as older ones did.
    void leerDatadir()
    {
        // File bytes and the name read. A quoted name ends at its closing quote ("/srv/a",x gives
        // /srv/a), runs to the line's end if unclosed, and an unquoted one stops at the first
        // comma (/srv/a,b gives /srv/a); only the first line counts and an empty file gives an
        // empty name.
        const QList<QPair<QByteArray, QString>> casos{
            {"\"/srv/a,b\"\r\n", "/srv/a,b"}, {"\"/srv/a\",x\r\n", "/srv/a"}, {"\"/srv/a,b\r\n", "/srv/a,b"},
            {"/srv/datos pozo\r\n", "/srv/datos pozo"}, {"/srv/a,b\r\n", "/srv/a"}, {"/srv/año\nmore\n", "/srv/año"}, {"", ""}};
        for (const auto &[contenido, leido] : casos) {
            escribirFichero(datadir, contenido);
            QCOMPARE(::leerDatadir(datadir), leido);
        }
        // The next start-up takes the folder saved, whatever its name holds.
        for (const QString carpeta : {"datos pozo", "a,b", "\"a\",b"}) {
            const QString ruta = tmp.filePath(carpeta);
            QDir().mkpath(ruta);
            QVERIFY(::setDir(QStringLiteral("data"), ruta));
            // Cleared so the check below can only pass if prepararCarpetas took the folder from
            // datadir.txt.
            directorioDatos.clear();
            PromptsGuion prompts;
            // A start-up with the test's folder as base: it must take the saved folder and show no
            // message.
            prepararCarpetas(tmp.path(), tmp.filePath(QStringLiteral("alt")), prompts);
            QCOMPARE(directorioDatos, ruta);
            QCOMPARE(prompts.mensajes, QStringList{});
        }
    }

    // As root, permissions do not stop writing, so directorioBase moves to /proc, where no file
    // can be made; otherwise the folder loses its write permission. setDir must fail with "No se
    // pudo guardar", the file's path and a reason, and change nothing.
    void datadirSinEscritura()
    {
        if (::geteuid() == 0) {
            directorioBase = QStringLiteral("/proc");
        } else {
            escribirFichero(datadir, "/old\r\n");
            // Without write permission on the folder nothing new can be made in it, while the old
            // datadir.txt stays readable.
            QFile::setPermissions(directorioBase, QFile::ReadOwner | QFile::ExeOwner);
        }
        QString error;
        const QString antes = directorioDatos;
        QVERIFY(!::setDir(QStringLiteral("data"), QStringLiteral("/srv/new"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("No se pudo guardar ") + directorioBase + QStringLiteral("/datadir.txt: ")),
                 qPrintable(error));
        QCOMPARE(directorioDatos, antes);
        if (::geteuid() != 0) {
            // Write permission comes back first, so the folder's files can be read and removed
            // again.
            QFile::setPermissions(directorioBase, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(bytesDeFichero(datadir), QByteArray("/old\r\n"));
            QCOMPARE(QDir(directorioBase).entryList(QDir::Files | QDir::Hidden), QStringList{"datadir.txt"});
        }
    }

    void dialogo()
    {
        PromptsGuion prompts;
        Directorios d(prompts);
        QCOMPARE(d.windowTitle(), QStringLiteral("Seleccionar directorio"));
        // Found by object name: suffix _0 is the accept button, _1 the cancel button.
        auto *aceptar = d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"));
        auto *cancelar = d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1"));
        auto *LDir = d.findChild<QLabel *>(QStringLiteral("LDir"));
        auto *Drive1 = d.findChild<QComboBox *>(QStringLiteral("Drive1"));
        auto *Dir1 = d.findChild<QTreeView *>(QStringLiteral("Dir1"));
        QVERIFY(aceptar && cancelar && LDir && Drive1 && Dir1);
        QCOMPARE(aceptar->text(), QStringLiteral("Aceptar"));
        QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
        QVERIFY(Drive1->count() >= 1);

        const QString inicial = tmp.filePath(QStringLiteral("inicial"));
        QDir().mkpath(inicial + QStringLiteral("/sub"));
        d.initForm(inicial);
        QCOMPARE(LDir->text(), inicial);
        // Drive1's item data is the root path of a volume; the one holding the initial folder is
        // selected.
        QCOMPARE(Drive1->currentData().toString(), QStorageInfo(inicial).rootPath());

        // A folder that is not there leaves everything where it was.
        d.initForm(tmp.filePath(QStringLiteral("missing")));
        QCOMPARE(LDir->text(), inicial);
        QCOMPARE(d.ruta(), inicial);

        // Moving in the tree follows in LDir.
        auto *modelo = qobject_cast<QFileSystemModel *>(Dir1->model());
        QVERIFY(modelo);
        // Choosing a folder in the tree must update LDir at once, with no other step.
        Dir1->setCurrentIndex(modelo->index(inicial + QStringLiteral("/sub")));
        QCOMPARE(LDir->text(), inicial + QStringLiteral("/sub"));

        // Another volume moves the tree to its root.
        if (Drive1->count() > 1) {
            // Any entry other than the current one.
            const int otro = Drive1->currentIndex() == 0 ? 1 : 0;
            Drive1->setCurrentIndex(otro);
            QCOMPARE(LDir->text(), Drive1->itemData(otro).toString());
            // Back to inicial/sub, so accepting saves the folder checked below whether or not a
            // second volume was tried.
            d.initForm(inicial + QStringLiteral("/sub"));
        }

        const QString antes = directorioDatos;
        // Accepting saves through datadir.txt, in the same quoted form setDir writes, and reports
        // the folder through carpetaGuardada; directorioDatos waits for the next start-up.
        aceptar->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.carpetaGuardada(), inicial + QStringLiteral("/sub"));
        QCOMPARE(directorioDatos, antes);
        QCOMPARE(bytesDeFichero(datadir), ('"' + inicial + QStringLiteral("/sub\"\r\n")).toUtf8());
        QVERIFY(prompts.mensajes.isEmpty());
    }

    // Cancelled, or accepted with a folder that cannot be remembered (a warning): nothing is taken.
    void dialogoSinGuardar()
    {
        // false clicks cancel, true clicks accept.
        for (const bool aceptar : {false, true}) {
            PromptsGuion prompts;
            Directorios d(prompts);
            const QString antes = directorioDatos;
            d.initForm(tmp.path());
            if (aceptar)
                directorioBase = tmp.filePath(QStringLiteral("not-there/ZNT-NIVOLUX"));
            // Index 0 is accept, 1 is cancel.
            d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(aceptar ? 0 : 1))->click();
            QCOMPARE(d.result(), int(aceptar ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(d.carpetaGuardada(), QString());
            QCOMPARE(directorioDatos, antes);
            QVERIFY(!QFileInfo::exists(datadir));
            // Only the failed save warns; a cancel is silent.
            QCOMPARE(prompts.mensajes.size(), aceptar ? 1 : 0);
            if (aceptar)
                QVERIFY(prompts.mensajes.first().startsWith(QStringLiteral("No se pudo guardar ")));
        }
    }

    // abrirUbicacion asks for the folder with a trailing slash even though it does not exist, and
    // does not make it.
    void abrirCarpetaAunqueNoExista()
    {
        Navegador n;
        // Catches file URLs so no real file browser opens; unset right after, before n goes out of
        // scope.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &n, "abrir");
        const QString carpeta = tmp.filePath(QStringLiteral("not yet/data"));
        QVERIFY(abrirUbicacion(carpeta));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(n.abiertas, QList<QUrl>{QUrl::fromLocalFile(carpeta + QLatin1Char('/'))});
        QVERIFY(!QFileInfo::exists(carpeta));
    }
};

ZNT_PRUEBA(TstDirectorioDatos)
#include "tst_directorio_datos.moc"
