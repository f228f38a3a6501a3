#include "files/EscrituraFichero.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList ficherosEn(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
}

bool montar(const QString &carpeta, int kib)
{
    return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                       QStringLiteral("-o"), QStringLiteral("size=%1k").arg(kib),
                                                       QStringLiteral("tmpfs"), carpeta}) == 0;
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
        QCOMPARE(contenido(ruta), QByteArray("new"));
        QCOMPARE(ficherosEn(dir.path()), QStringList{QStringLiteral("a file.znt")});
        if (esperados)
            QCOMPARE(QFile::permissions(ruta) & 0x7777, esperados);
    }

    void carpetaInexistenteFalla()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!escribirFicheroEntero(dir.filePath(QStringLiteral("no/such/folder.txt")), "x", &error));
        QVERIFY(!error.isEmpty());
    }

    // A disk that fills up half-way must leave the old file as it was, and say so.
    void discoLlenoConservaElAnterior()
    {
        QTemporaryDir dir;
        const QString punto = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(punto));
        if (!montar(punto, 16))
            QSKIP("a small file system cannot be mounted here");
        const auto desmontar = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {punto}); });
        const QString ruta = punto + QStringLiteral("/keep.znt");
        QVERIFY(escribirFicheroEntero(ruta, "the old, complete file"));
        {
            QFile relleno(punto + QStringLiteral("/filler"));
            QVERIFY(relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            relleno.write(QByteArray(64 * 1024, 'f')); // fails part-way: the disk is now full
        }
        // Small enough to sit in the write buffer, so the lack of space shows only when flushed.
        QString error;
        QVERIFY(!escribirFicheroEntero(ruta, QByteArray(900, 'x'), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(contenido(ruta), QByteArray("the old, complete file"));
        QCOMPARE(ficherosEn(punto), (QStringList{QStringLiteral("filler"), QStringLiteral("keep.znt")}));
    }
};

QTEST_GUILESS_MAIN(TstEscrituraFichero)
#include "tst_escritura_fichero.moc"
