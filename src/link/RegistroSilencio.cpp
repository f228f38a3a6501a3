#include "link/RegistroSilencio.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace RegistroSilencio {
namespace {
constexpr qint64 vidaNotasMs = 3600 * 1000;  // notes older than this are swept away

QString rutaNota(const QString &linea)
{
    return carpeta() + QStringLiteral("/linea-")
           + QString::fromLatin1(QCryptographicHash::hash(linea.toUtf8(), QCryptographicHash::Sha1).toHex());
}

void barrerNotasViejas()
{
    const QDateTime limite = QDateTime::currentDateTimeUtc().addMSecs(-vidaNotasMs);
    const QFileInfoList notas = QDir(carpeta()).entryInfoList({QStringLiteral("linea-*")}, QDir::Files);
    for (const QFileInfo &nota : notas) {
        if (nota.lastModified().toUTC() < limite)
            QFile::remove(nota.absoluteFilePath());
    }
}
} // namespace

QString carpeta()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/znt-configurator");
}

int pendiente(const QString &linea)
{
    if (linea.isEmpty())
        return 0;
    QFile f(rutaNota(linea));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.read(64).trimmed().split(' ');
    bool ok1 = false;
    bool ok2 = false;
    const qint64 momento = campos.value(0).toLongLong(&ok1);
    const int espera = campos.value(1).toInt(&ok2);
    if (!ok1 || !ok2 || espera <= 0)
        return 0;
    const qint64 pasado = QDateTime::currentMSecsSinceEpoch() - momento;
    // A clock set back counts as a recent failure.
    return pasado < qint64(espera) * 3 ? espera : 0;
}

void anotar(const QString &linea, int esperaMs)
{
    if (linea.isEmpty() || esperaMs <= 0 || !QDir().mkpath(carpeta()))
        return;
    barrerNotasViejas();
    QSaveFile f(rutaNota(linea));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(esperaMs) + '\n');
    f.commit();
}

void olvidar(const QString &linea)
{
    if (!linea.isEmpty())
        QFile::remove(rutaNota(linea));
}

} // namespace RegistroSilencio
