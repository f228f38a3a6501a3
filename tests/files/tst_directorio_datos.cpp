// The data directory: datadir.txt, the Directorios dialog and opening the folder.
#include "files/Carpetas.h"
#include "files/widgets/AbrirUbicacion.h"
#include "files/widgets/Directorios.h"
#include "base/ValoresPrograma.h"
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

namespace {
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(datos);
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

class TstDirectorioDatos : public QObject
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

    void setDir_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("directorio");
        QTest::addColumn<bool>("cambia");
        QTest::addColumn<QString>("leido");  // what the next start-up reads back
        QTest::newRow("folder") << "data" << "/srv/pozo 1/datos" << true << "/srv/pozo 1/datos";
        QTest::newRow("accents") << "data" << "/srv/año/datos" << true << "/srv/año/datos";
        QTest::newRow("comma") << "data" << "/srv/a,b" << true << "/srv/a,b";
        QTest::newRow("quotes and a comma") << "data" << "/srv/\"a\",b\"" << true << "/srv/\"a\",b\"";
        QTest::newRow("blank") << "data" << "   " << false << QString();
        QTest::newRow("other kind") << "logs" << "/srv/x" << false << QString();
    }
    void setDir()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, directorio);
        QFETCH(bool, cambia);
        QFETCH(QString, leido);
        const QByteArray anterior("/a/much/longer/previous/folder/name\r\nand a second line\r\n");
        escribir(datadir, anterior);
        const QString antes = directorioDatos;
        QString error;
        QCOMPARE(::setDir(tipo, directorio, &error), cambia);
        QVERIFY(error.isEmpty());
        // Saved for the caller to take; the program's start-up value is not touched.
        QCOMPARE(directorioDatos, antes);
        QCOMPARE(leer(datadir), cambia ? ('"' + directorio + QStringLiteral("\"\r\n")).toUtf8() : anterior);
        if (cambia)
            QCOMPARE(::leerDatadir(datadir), leido);
        QCOMPARE(QDir(directorioBase).entryList(QDir::Files | QDir::Hidden), QStringList{"datadir.txt"});
    }

    // datadir.txt is one line: a folder whose name breaks it is refused, and nothing changes.
    void saltoDeLinea_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("LF") << "datos\nviejos";
        QTest::newRow("CR") << "datos\rviejos";
    }
    void saltoDeLinea()
    {
        QFETCH(QString, nombre);
        const QString ruta = tmp.filePath(nombre);
        QVERIFY(QDir().mkpath(ruta));
        const QByteArray anterior("\"/srv/old\"\r\n");
        escribir(datadir, anterior);
        const QString antes = directorioDatos;
        QString error;
        QVERIFY(!::setDir(QStringLiteral("data"), ruta, &error));
        QCOMPARE(error, QStringLiteral("La carpeta %1 no puede ser el directorio de datos: su nombre contiene un "
                                       "salto de línea.").arg(ruta));
        QCOMPARE(directorioDatos, antes);
        QCOMPARE(leer(datadir), anterior);
    }

    // What datadir.txt files name, as this version writes them and as older ones did.
    void leerDatadir_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("leido");
        QTest::newRow("quoted") << QByteArray("\"/srv/a,b\"\r\n") << "/srv/a,b";
        QTest::newRow("quoted, second field") << QByteArray("\"/srv/a\",x\r\n") << "/srv/a";
        QTest::newRow("quoted, no closing quote") << QByteArray("\"/srv/a,b\r\n") << "/srv/a,b";
        QTest::newRow("unquoted") << QByteArray("/srv/datos pozo\r\n") << "/srv/datos pozo";
        QTest::newRow("unquoted, up to the comma") << QByteArray("/srv/a,b\r\n") << "/srv/a";
        QTest::newRow("unquoted, LF only") << QByteArray("/srv/año\nmore\n") << "/srv/año";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void leerDatadir()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, leido);
        escribir(datadir, contenido);
        QCOMPARE(::leerDatadir(datadir), leido);
    }

    void siguienteArranque_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("usada");
        QTest::newRow("plain folder") << "datos pozo" << true;
        QTest::newRow("folder with a comma") << "a,b" << true;
        QTest::newRow("folder with quotes") << "\"a\",b" << true;
    }
    void siguienteArranque()
    {
        QFETCH(QString, carpeta);
        QFETCH(bool, usada);
        const QString ruta = tmp.filePath(carpeta);
        QDir().mkpath(ruta);
        QVERIFY(::setDir(QStringLiteral("data"), ruta));
        directorioDatos.clear();
        PromptsGuion prompts;
        prepararCarpetas(tmp.path(), tmp.filePath(QStringLiteral("alt")), prompts);
        QCOMPARE(directorioDatos, usada ? ruta : directorioBase + QStringLiteral("/data"));
        QCOMPARE(prompts.mensajes.size(), usada ? 0 : 1);
    }

    void datadirSinEscritura()
    {
        if (::geteuid() == 0) {
            directorioBase = QStringLiteral("/proc");
        } else {
            escribir(datadir, "/old\r\n");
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
            QCOMPARE(leer(datadir), QByteArray("/old\r\n"));
            QCOMPARE(QDir(directorioBase).entryList(QDir::Files | QDir::Hidden), QStringList{"datadir.txt"});
        }
    }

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
        QCOMPARE(aceptar->text(), QStringLiteral("Aceptar"));
        QCOMPARE(cancelar->text(), QStringLiteral("Cancelar"));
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
        QCOMPARE(leer(datadir), ('"' + inicial + QStringLiteral("/sub\"\r\n")).toUtf8());
        QVERIFY(prompts.mensajes.isEmpty());
    }

    void dialogoCancelado()
    {
        PromptsGuion prompts;
        Directorios d(prompts);
        const QString antes = directorioDatos;
        d.initForm(tmp.path());
        d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1"))->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.carpetaGuardada(), QString());
        QCOMPARE(directorioDatos, antes);
        QVERIFY(!QFileInfo::exists(datadir));
    }

    // A folder that cannot be remembered is not taken: the data directory stays as it was.
    void dialogoAvisaSiNoGuarda()
    {
        PromptsGuion prompts;
        Directorios d(prompts);
        d.initForm(tmp.path());
        directorioBase = tmp.filePath(QStringLiteral("not-there/ZNT-NIVOLUX"));
        d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY(prompts.mensajes.first().startsWith(QStringLiteral("No se pudo guardar ")));
        QCOMPARE(d.carpetaGuardada(), QString());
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

ZNT_PRUEBA(TstDirectorioDatos)
#include "tst_directorio_datos.moc"
