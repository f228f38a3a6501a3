#pragma once
#include "config/TextoConfiguracion.h"
#include "config/ClavesConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "configfile/ENCRIPT.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Configuration files (.znt): the configuration text, CR LF lines "key:value" in
// Windows-1252, enciphered whole with the empty key text. No header, no length, no
// checksum: a file is as long as its text.

// Why a .znt file could not be read or written.
enum class FalloZnt {
    Ninguno,
    NoExiste,        // no file of that name
    NoLegible,       // it could not be read (a folder, no permission, over 1 MiB...)
    NoValido,        // it holds no configuration ("SENSOR_id:" is missing, or it does not end in CR LF)
    CampoLargo,      // a value longer than its field can hold (detalle: the key)
    NoSeLeeIgual,    // export: a value would not read back the same (detalle: the key)
    FueraDeCodigo,   // the text holds a character Windows-1252 cannot hold
    NoEscrito,       // it could not be written whole
};

// Whether the failure is this computer's (no such file, unreadable, not written) rather than
// the file's contents.
inline bool esFalloDelSistema(FalloZnt fallo)
{
    return fallo == FalloZnt::NoExiste || fallo == FalloZnt::NoLegible || fallo == FalloZnt::NoEscrito;
}

// The message box a failure shows; detalle is the system's reason where there is one.
QString textoFalloZnt(FalloZnt fallo, const QString &fichero, const QString &detalle = QString());

// A file holds a configuration when its text holds this, letter case as it stands.
inline const QString marcaZnt = claveDeControl(QStringLiteral("TSENSORID")) + QLatin1Char(':');

// The configuration text of a deciphered file: it holds "SENSOR_id:" and ends in CR LF, as
// every file this program writes does (a file cut short does not). Lines ended by CR or LF
// alone read as lines. None when the file is not valid.
std::optional<QString> textoDeZnt(const QString &descifrado);

struct PaginaZnt
{
    std::optional<PaginaConfiguracion> pagina;  // the page after the import
    FalloZnt fallo = FalloZnt::Ninguno;         // why there is none (Ninguno: the reading stopped part-way)
    QString detalle;
};

// What importing a file's configuration text makes of the page: refused whole when a value
// is longer than its field can hold (never cut) or when the reading stops part-way.
PaginaZnt paginaImportada(const QString &texto, const PaginaConfiguracion &pagina);

// The plain text of a parameter string: every four-character separator becomes CR LF,
// every "{" and "}" goes.
QString textoPlanoZnt(const QString &parametros);

// The file bytes of a configuration text.
Cifrado<QByteArray> cifrarZnt(const QString &textoPlano);
// The text of the file bytes.
QString descifrarZnt(const QByteArray &bytes);

struct LecturaZnt
{
    std::optional<QString> texto;  // the configuration text, when it holds one
    FalloZnt fallo = FalloZnt::Ninguno;
    QString detalle;
};

// Reads and deciphers a .znt file and checks that it holds a configuration.
LecturaZnt leerFicheroZnt(const QString &ruta);

// What a file holds when it is a .znt: its configuration text, or why it is no good.
// None when it is not one (neither so named nor holding a configuration once deciphered).
std::optional<LecturaZnt> comoFicheroZnt(const QString &ruta, const QByteArray &bytes);

struct EscrituraZnt
{
    FalloZnt fallo = FalloZnt::Ninguno;
    QString detalle;
    explicit operator bool() const { return fallo == FalloZnt::Ninguno; }
};

// Writes the configuration text as a .znt file, readable by its owner only. The file is
// written aside and moved into place when complete: an existing one is replaced only by a
// whole new one, and stays as it was on any failure.
EscrituraZnt escribirFicheroZnt(const QString &ruta, const QString &textoPlano);

// The file name offered on export: "ZNT-" + the device identifier + ".znt". Characters
// that would lead out of the folder offered ("/", "\", control characters) become "_".
QString nombreZntPropuesto(const QString &TSENSORID);

// A configuration text from a file that holds it plain or as a .znt, told apart by what it
// holds (and a .znt name): a .znt is refused with the import's message when it holds none.
LecturaTextoConfiguracion leerConfiguracionDeFichero(const QString &ruta);
