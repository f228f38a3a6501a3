/*
 * Stores and lists configuration backups as ZNT files under the generic data location, with one
 * folder per logger identifier. A file is named after its UTC second, with a "-N" suffix for later
 * files in the same second. guardarCopia creates the folders, reserves a name by creating the file
 * exclusively, writes it, deletes it again on failure and then trims the folder to
 * copiasConservadas files. listarCopias walks each folder and turns the file names back into UTC
 * times.
 */
#include "configfile/CopiasSeguridad.h"
#include "base/Idioma.h"
#include "configfile/FicheroZnt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace {
const QString formatoMomento = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
const QString sinIdentificador = QStringLiteral("sin-identificador");
constexpr qsizetype maxNombreCarpeta = 80;

const QRegularExpression &patronCopia()
{
    // Names look like yyyyMMddTHHmmssZ.znt or yyyyMMddTHHmmssZ-N.znt, where N has one to nine
    // digits and no leading zero. Other files in the folder are ignored.
    static const QRegularExpression patron(QStringLiteral(R"(^(\d{8}T\d{6}Z)(?:-([1-9]\d{0,8}))?\.znt$)"));
    return patron;
}

// A backup file of a logger's folder: its time and its place among those of the same second.
struct Entrada
{
    QString nombre;
    QString momento;
    int orden = 1;
};

// The backups of one folder, newest first.
QList<Entrada> copiasDe(const QDir &carpeta)
{
    QList<Entrada> entradas;
    for (const QString &nombre : carpeta.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = patronCopia().match(nombre);
        if (m.hasMatch())
            entradas.append({nombre, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    // Fixed-width time strings sort chronologically as text. Within one second, a higher suffix
    // comes first, and a name without a suffix counts as 1.
    std::sort(entradas.begin(), entradas.end(), [](const Entrada &a, const Entrada &b) {
        return a.momento != b.momento ? a.momento > b.momento : a.orden > b.orden;
    });
    return entradas;
}

// Owner only for a folder made here; one that was already there stays as its owner left it.
bool crearCarpeta(const QString &ruta)
{
    // An existing folder is accepted as it is, without touching its permissions.
    if (QFileInfo(ruta).isDir())
        return true;
    if (!QDir().mkpath(ruta))
        return false;
    // The result of setPermissions is ignored. The folder is used even if it keeps wider
    // permissions.
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// Takes the first free name of that second by creating it empty (owner only), so that two
// runs in the same second never write to one file.
std::optional<QString> reservarNombre(const QDir &carpeta, const QString &momento, QString *error)
{
    // Order 1 gives the bare name, and orders 2 to 999 give "-2" to "-999".
    for (int orden = 1; orden < 1000; ++orden) {
        const QString nombre = momento + (orden > 1 ? QStringLiteral("-%1").arg(orden) : QString()) + QStringLiteral(".znt");
        const QString ruta = carpeta.filePath(nombre);
        // Symbolic links are skipped even when they point nowhere, since exists is false for a
        // dangling link.
        if (QFileInfo::exists(ruta) || QFileInfo(ruta).isSymLink())
            continue;
        QFile f(ruta);
        // NewOnly fails if the file appeared in the meantime. The exists check below then moves on
        // to the next name.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return ruta;
        }
        // A failure with no file in the way is a real error, such as missing rights, and stops the
        // search.
        if (!QFileInfo::exists(ruta)) {
            *error = f.errorString();
            return std::nullopt;
        }
    }
    *error = texto("demasiadas copias en el mismo segundo", "too many backups within one second");
    return std::nullopt;
}

void podar(const QDir &carpeta)
{
    const QList<Entrada> entradas = copiasDe(carpeta);
    // Everything from position copiasConservadas on in newest-first order is deleted. Failed
    // removals are ignored.
    for (qsizetype i = copiasConservadas; i < entradas.size(); ++i)
        QFile::remove(carpeta.filePath(entradas.at(i).nombre));
}
} // namespace

QString carpetaCopias()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/znt-configurator/backups");
}

// The identifier becomes a single folder name that cannot climb out of the backup root. The helper
// cuts it to 80 characters, turns slashes, backslashes and control characters into '_', breaks
// every "..", and replaces a leading dot. For example, "../x" becomes ".._x" and then "_._x". A
// blank result becomes sinIdentificador.
QString carpetaDeEquipo(const QString &identificador)
{
    QString nombre = identificador.left(maxNombreCarpeta);
    for (QChar &c : nombre)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    while (nombre.contains(QLatin1String("..")))
        nombre.replace(QLatin1String(".."), QLatin1String("_."));
    if (nombre.startsWith(QLatin1Char('.')))
        nombre[0] = QLatin1Char('_');
    return nombre.trimmed().isEmpty() ? sinIdentificador : nombre;
}

CopiaGuardada guardarCopia(const QString &textoPlano, const QString &identificador, const QDateTime &momento)
{
    const QString ruta = carpetaCopias() + QLatin1Char('/') + carpetaDeEquipo(identificador);
    // The root folder is created first, then the logger's folder. Each gets owner-only rights only
    // if this call creates it.
    if (!crearCarpeta(carpetaCopias()) || !crearCarpeta(ruta))
        return {QString(), texto("no se puede crear la carpeta %1", "cannot create the folder %1").arg(ruta)};
    const QDir carpeta(ruta);
    QString error;
    // The time is converted to UTC before naming, which matches the 'Z' in the format.
    const auto fichero = reservarNombre(carpeta, momento.toUTC().toString(formatoMomento), &error);
    if (!fichero)
        return {QString(), texto("no se puede crear un fichero en %1: %2", "cannot create a file in %1: %2").arg(ruta, error)};
    const EscrituraZnt escritura = escribirFicheroZnt(*fichero, textoPlano);
    if (!escritura) {
        // The reserved file is removed after a failed write, so no empty or partial file is left
        // under a backup name.
        QFile::remove(*fichero);
        return {QString(), textoFalloZnt(escritura.fallo, *fichero, escritura.detalle)};
    }
    // Trimming runs after a successful write, so the new backup is one of those kept.
    podar(carpeta);
    return {*fichero, QString()};
}

QList<CopiaListada> listarCopias()
{
    QList<CopiaListada> copias;
    const QDir raiz(carpetaCopias());
    // Logger folders are taken in name order, hidden ones included, and the backups within each
    // folder come newest first.
    for (const QString &equipo : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QDir carpeta(raiz.filePath(equipo));
        for (const Entrada &e : copiasDe(carpeta)) {
            // Characters 0 to 7 of the stored time are the date, and 9 to 14 are the time, after
            // the 'T' at index 8.
            const QDateTime momento(QDate::fromString(e.momento.left(8), QStringLiteral("yyyyMMdd")),
                                    QTime::fromString(e.momento.mid(9, 6), QStringLiteral("HHmmss")), QTimeZone::utc());
            copias.append({equipo, carpeta.filePath(e.nombre), momento.toUTC()});
        }
    }
    return copias;
}
