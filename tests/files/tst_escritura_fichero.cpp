// Replacing a file whole: only regular files, and never half-written.
#include "files/EscrituraFichero.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
QStringList ficherosEn(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
}

// What is at ruta, without following a link: 'p' named pipe, 'l' link, 'd' folder, 'f' file.
char tipoEn(const QString &ruta)
{
    struct stat d;
    if (::lstat(QFile::encodeName(ruta).constData(), &d) != 0)
        return '-';
    return S_ISFIFO(d.st_mode) ? 'p' : S_ISLNK(d.st_mode) ? 'l' : S_ISDIR(d.st_mode) ? 'd' : S_ISREG(d.st_mode) ? 'f' : '?';
}

} // namespace

class TstEscrituraFichero : public QObject
{
    Q_OBJECT
private slots:
    void reemplazaEntero_data()
    {
        QTest::addColumn<QFileDevice::Permissions>("permisos");
        QTest::addColumn<QFileDevice::Permissions>("esperados");
        const auto propietario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QTest::newRow("owner only") << QFileDevice::Permissions(propietario)
                                    << QFileDevice::Permissions(propietario | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QTest::newRow("as the system makes it") << QFileDevice::Permissions() << QFileDevice::Permissions();
    }
    void reemplazaEntero()
    {
        QFETCH(QFileDevice::Permissions, permisos);
        QFETCH(QFileDevice::Permissions, esperados);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("a file.znt"));
        QVERIFY(escribirFicheroEntero(ruta, "old content", nullptr, permisos));
        QVERIFY(escribirFicheroEntero(ruta, "new", nullptr, permisos));
        QCOMPARE(bytesDeFichero(ruta), QByteArray("new"));
        QCOMPARE(ficherosEn(dir.path()), QStringList{QStringLiteral("a file.znt")});
        if (esperados)
            QCOMPARE(QFile::permissions(ruta) & 0x7777, esperados);
    }

    // Only a regular file is replaced: a pipe, a folder or a link to one stays as it was.
    // (A device node is refused by the same test of the file's kind; none is made here.)
    void noReemplazaLoEspecial_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<char>("tipo");
        QTest::addColumn<QString>("motivo");
        const QString tuberia = QStringLiteral("no es un fichero normal sino una tubería con nombre (FIFO)");
        QTest::newRow("named pipe") << "pipe" << 'p' << tuberia;
        QTest::newRow("link to a named pipe") << "link to pipe" << 'l' << tuberia;
        QTest::newRow("folder") << "folder" << 'd' << "no es un fichero normal sino una carpeta";
    }
    void noReemplazaLoEspecial()
    {
        QFETCH(QString, nombre);
        QFETCH(char, tipo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString tuberia = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
        QVERIFY(QFile::link(tuberia, dir.filePath(QStringLiteral("link to pipe"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QStringList antes = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
        const QString ruta = dir.filePath(nombre);
        QString error;
        QVERIFY(!escribirFicheroEntero(ruta, "x", &error));
        QVERIFY2(error.startsWith(motivo), qPrintable(error));
        QCOMPARE(tipoEn(ruta), tipo);
        QCOMPARE(tipoEn(tuberia), 'p');
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), antes);
        QCOMPARE(motivoNoFicheroNormal(ruta), error);
    }

    // A link to a regular file is one: the file it names gets the bytes, the link stays. A
    // missing folder fails with the reason.
    void enlaceAFicheroNormal()
    {
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("real.txt"));
        const QString enlace = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(escribirFicheroEntero(destino, "old"));
        QVERIFY(QFile::link(destino, enlace));
        QVERIFY(motivoNoFicheroNormal(enlace).isEmpty());
        QVERIFY(motivoNoFicheroNormal(dir.filePath(QStringLiteral("not yet"))).isEmpty());
        QVERIFY(escribirFicheroEntero(enlace, "new"));
        QCOMPARE(tipoEn(enlace), 'l');
        QCOMPARE(bytesDeFichero(destino), QByteArray("new"));
        QString error;
        QVERIFY(!escribirFicheroEntero(dir.filePath(QStringLiteral("no/such/folder.txt")), "x", &error));
        QVERIFY(!error.isEmpty());
    }

    // A disk that fills up must leave the old file as it was, and say why in the system's words.
    void discoLlenoConservaElAnterior_data()
    {
        QTest::addColumn<int>("relleno");  // bytes written to fill the 16 KiB disk first
        QTest::addColumn<int>("tam");
        // Small enough to sit in the write buffer, so the lack of space shows only when flushed.
        QTest::newRow("full before, buffered") << 64 * 1024 << 900;
        // Part of it is written before the disk is full.
        QTest::newRow("fills mid-write") << 8 * 1024 << 100000;
    }
    void discoLlenoConservaElAnterior()
    {
        QFETCH(int, relleno);
        QFETCH(int, tam);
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
};

ZNT_PRUEBA(TstEscrituraFichero)
#include "tst_escritura_fichero.moc"
