#include "link/RegistroSilencio.h"
#include "base/Idioma.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegistroSilencio {
namespace {
constexpr qint64 vidaNotasMs = 3600 * 1000;                 // quiet notes older than this are swept away
constexpr qint64 vidaNotasEcoMs = 7LL * 24 * 3600 * 1000;   // and what a logger echoes, after a week

QString nombreDeLinea(const QString &linea)
{
    return QString::fromLatin1(QCryptographicHash::hash(linea.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Whatever sits at a note's place and is not a plain file (a pipe, a device, a link, a
// folder) is taken away, so that neither reading nor writing the note ever goes through it.
void despejar(const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat datos {};
    if (::lstat(nombre.constData(), &datos) != 0 || S_ISREG(datos.st_mode))
        return;
    if (S_ISDIR(datos.st_mode))
        ::rmdir(nombre.constData());
    else
        ::unlink(nombre.constData());
}

// The start of a note, when it is a plain file; never waits on what it opens.
std::optional<QByteArray> leerNota(const QString &ruta)
{
    despejar(ruta);
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat datos {};
    char buf[64];
    ssize_t n = -1;
    if (::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode))
        n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n < 0)
        return std::nullopt;
    return QByteArray(buf, qsizetype(n));
}

// Told once: the programs go on without the notes.
void avisarCarpeta(const QString &motivo)
{
    static bool avisado = false;
    if (avisado)
        return;
    avisado = true;
    QString programa = QCoreApplication::applicationName();
    if (programa.isEmpty())
        programa = QStringLiteral("znt");
    QString linea = texto("%1: no se pueden guardar las notas de las líneas en %2",
                          "%1: cannot keep the line notes in %2")
                        .arg(programa, QDir::toNativeSeparators(carpeta()));
    if (!motivo.isEmpty())
        linea += QStringLiteral(": ") + motivo;
    linea += QLatin1Char('\n');
    std::fputs(linea.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void barrerNotasViejas()
{
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    const QDir dir(carpeta());
    for (const auto &[patron, vida] : {std::pair{QStringLiteral("linea-*"), vidaNotasMs},
                                       std::pair{QStringLiteral("eco-*"), vidaNotasEcoMs}}) {
        const QFileInfoList notas = dir.entryInfoList({patron}, QDir::Files);
        for (const QFileInfo &nota : notas) {
            if (nota.lastModified().toUTC() < ahora.addMSecs(-vida))
                QFile::remove(nota.absoluteFilePath());
        }
    }
}

void escribirNota(const QString &ruta, const QByteArray &contenido)
{
    if (!QDir().mkpath(carpeta())) {
        avisarCarpeta({});
        return;
    }
    barrerNotasViejas();
    despejar(ruta);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size() || !f.commit())
        avisarCarpeta(f.errorString());
}
} // namespace

QString carpeta()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/znt-configurator");
}

QString rutaNota(const QString &linea)
{
    return carpeta() + QStringLiteral("/linea-") + nombreDeLinea(linea);
}

QString rutaNotaEco(const QString &linea)
{
    return carpeta() + QStringLiteral("/eco-") + nombreDeLinea(linea);
}

int pendiente(const QString &linea)
{
    if (linea.isEmpty())
        return 0;
    const std::optional<QByteArray> nota = leerNota(rutaNota(linea));
    if (!nota)
        return 0;
    const QList<QByteArray> campos = nota->trimmed().split(' ');
    bool ok1 = false;
    bool ok2 = false;
    const qint64 momento = campos.value(0).toLongLong(&ok1);
    const int espera = campos.value(1).toInt(&ok2);
    if (!ok1 || !ok2 || espera <= 0)
        return 0;
    const qint64 pasado = QDateTime::currentMSecsSinceEpoch() - momento;
    // A failure still to come is a note no one can trust (a clock set back, a hand-made file).
    if (pasado < 0) {
        olvidar(linea);
        return 0;
    }
    return pasado < qint64(espera) * 3 ? espera : 0;
}

void anotar(const QString &linea, int esperaMs)
{
    if (linea.isEmpty() || esperaMs <= 0)
        return;
    escribirNota(rutaNota(linea),
                 QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' + QByteArray::number(esperaMs) + '\n');
}

void olvidar(const QString &linea)
{
    if (!linea.isEmpty())
        QFile::remove(rutaNota(linea));
}

EcoTipo ecoTipo(const QString &linea)
{
    if (linea.isEmpty())
        return EcoTipo::Desconocido;
    const std::optional<QByteArray> nota = leerNota(rutaNotaEco(linea));
    const QByteArray valor = nota ? nota->trimmed() : QByteArray();
    return valor == "1" ? EcoTipo::Eco : valor == "0" ? EcoTipo::SinEco : EcoTipo::Desconocido;
}

void anotarEcoTipo(const QString &linea, EcoTipo eco)
{
    if (linea.isEmpty())
        return;
    if (eco == EcoTipo::Desconocido)
        QFile::remove(rutaNotaEco(linea));
    else
        escribirNota(rutaNotaEco(linea), eco == EcoTipo::Eco ? "1\n" : "0\n");
}

} // namespace RegistroSilencio
