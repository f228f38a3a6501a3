// Configuration files (.znt): the cipher, the format, export and import of the page, and the
// backups taken before a write with the list of what it changes.
#include "config/CambiosConfiguracion.h"
#include "config/LecturaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/VistaPagina.h"
#include "configfile/CopiasSeguridad.h"
#include "configfile/FicheroZnt.h"
#include "configfile/OperacionesFicheroConfiguracion.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "support/Demo.h"
#include "support/TablaTsv.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"

#include <QtTest>

#include <sys/stat.h>

namespace {
struct SinEnlace : SelectorEnlace
{
    Link *enlaceActual() override { return nullptr; }
};

PaginaConfiguracion paginaDe(const QString &texto = configuracionDemo())
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    if (!texto.isEmpty() && !actualizarConfiguracion(texto, p))
        qFatal("the text does not fill the page");
    return p;
}

QString fixture(const QString &nombre) { return QStringLiteral(ZNT_FIXTURES "/") + nombre; }
QString deCp1252(const QByteArray &bytes) { return QStringDecoder("windows-1252").decode(bytes); }
// Who may do what with the file: owner, group, others.
QFileDevice::Permissions modo(const QString &ruta) { return QFile::permissions(ruta) & QFileDevice::Permissions(0x7077); }
const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Names as the tables give them, in the order of their enums.
const QStringList fallos =
    QStringLiteral("Ninguno NoExiste NoLegible NoValido CampoLargo NoSeLeeIgual FueraDeCodigo NoEscrito").split(' ');
const QStringList tipos = QStringLiteral("Correcto Rechazado Ocupado LoginNecesario Cancelado FalloEnlace Malformada "
                                         "Interrumpido FalloLocal").split(' ');

// A table of cases from a fixture file, a row a line, named by its first field.
void filasDe(const char *fichero)
{
    QTest::addColumn<QStringList>("c");
    for (const QStringList &c : lineasTsv(QStringLiteral("configfile/") + QLatin1String(fichero)))
        QTest::newRow(qPrintable(c.value(0))) << c;
}
} // namespace

class TstFicheroZnt : public QObject
{
    Q_OBJECT
    SinEnlace enlace;
    FeedbackRegistro feedback;
    PromptsGuion prompts;
    Operacion op{enlace, feedback, prompts};
    QTemporaryDir datosUsuario;  // where the backups go
    const QByteArray xdgAntes = qgetenv("XDG_DATA_HOME");

    // As the window closes it: a file that failed shows its reason.
    ResultadoFicheroConfig cerrar(const ResultadoFicheroConfig &r)
    {
        if (!r.desenlace.detalle.isEmpty())
            prompts.mensaje(r.desenlace.detalle);
        return r;
    }
    // The one message shown (or none) as a table gives it: %1 the file; ending in ": ", the
    // system's reason follows.
    void mensajeEs(const QString &esperado, const QString &fichero)
    {
        const QString m = QString(esperado).replace(QLatin1String("%1"), fichero), visto = prompts.mensajes.value(0);
        QCOMPARE(prompts.mensajes.size(), m.isEmpty() ? 0 : 1);
        QVERIFY2(m.endsWith(QLatin1String(": ")) ? visto.startsWith(m) : visto == m, qPrintable(visto));
    }

private slots:
    void initTestCase()
    {
        escalaEsperas = 0.01;
        qputenv("XDG_DATA_HOME", datosUsuario.path().toUtf8());
    }
    void cleanupTestCase() { qputenv("XDG_DATA_HOME", xdgAntes); }
    void init()
    {
        feedback = FeedbackRegistro();
        prompts = PromptsGuion();
    }
    void cleanup() { idiomaIngles = false; }

    // RC4 as published: the keystream at the offsets given.
    void rc4Publicado()
    {
        for (const QStringList &c : lineasTsv(QStringLiteral("configfile/rc4.tsv"))) {
            const int desde = c.value(1).toInt();
            const QByteArray flujo = ENCRIPT::rc4(QByteArray::fromHex(c[0].toLatin1()), QByteArray(desde + 16, '\0'));
            QCOMPARE(flujo.mid(desde).toHex(), c.value(2).toLatin1());
        }
    }

    // The key: the first five bytes of the MD5 digest of the key text in Windows-1252, then
    // eleven zero bytes (the empty text's: every file's). An empty password keeps the key; a
    // password given replaces it.
    void claveSesion()
    {
        const std::pair<QString, QByteArray> claves[] = {
            {"", "d41d8cd98f"}, {"IYYBFM", "7443ab3084"}, {"contraseña", "484ac397cb"}, {"€uro", "203b6da413"}};
        const QByteArray datos("SENSOR_id:ZNT-00123\r\n");
        for (const auto &[clave, md5] : claves) {
            const QByteArray esperada = QByteArray::fromHex(md5) + QByteArray(11, '\0');
            QCOMPARE(ENCRIPT::claveSesion(clave), std::optional(esperada));
            ENCRIPT e, otro;
            e.setKey(clave);
            const QByteArray cifrado = e.EncryptByte(datos, QString()).valor.value_or("none");
            QCOMPARE(cifrado.toHex(), ENCRIPT::rc4(esperada, datos).toHex());
            QCOMPARE(otro.DecryptByte(cifrado, clave).valor, std::optional(datos));
            QCOMPARE(otro.key(), clave);
        }
    }

    // Texts come back as they went, as long, the same bytes every time (no salt). Windows-1252
    // cannot hold Ω: in the key or in the text, either way, the call fails and says why.
    void textoIdaYVuelta()
    {
        QByteArray bytes;
        for (int i = 1; i < 256; ++i)
            bytes.append(char(i));
        for (const QString &texto : {QString(), QStringLiteral("GPRS_apn:a\r\n"), deCp1252(bytes)}) {
            const Cifrado<QString> cifrado = ENCRIPT().EncryptString(texto);
            QVERIFY(cifrado);
            QCOMPARE(cifrado.valor->size(), texto.size());
            QCOMPARE(*cifrado.valor == texto, texto.isEmpty());
            QCOMPARE(ENCRIPT().EncryptString(texto).valor, cifrado.valor);
            QCOMPARE(ENCRIPT().DecryptString(*cifrado.valor).valor, std::optional(texto));
        }
        idiomaIngles = true;
        const QString omega = QStringLiteral("Ωmega");
        for (const bool enClave : {true, false}) {
            const QString clave = enClave ? omega : QString(), texto = enClave ? QStringLiteral("abc") : omega;
            for (const auto &r : {ENCRIPT().EncryptString(texto, clave), ENCRIPT().DecryptString(texto, clave)}) {
                QVERIFY(!r);
                QCOMPARE(r.fallo, enClave ? FalloCifrado::ClaveFueraDeCodigo : FalloCifrado::TextoFueraDeCodigo);
                QVERIFY(textoFalloCifrado(r.fallo).contains(QStringLiteral("Windows-1252")));
            }
        }
        QVERIFY(!ENCRIPT().EncryptByte(QByteArray("abc"), omega));
    }

    // A file made once, without this program, from a known text: exporting that text's page
    // gives its bytes (no header, no length, no checksum) and importing it gives that page.
    // Every key the parameter string carries comes back; the calibration values stay as they were.
    void idaYVuelta()
    {
        QTemporaryDir dir;
        const QByteArray fijo = bytesDeFichero(fixture(QStringLiteral("demo.znt")));
        const PaginaConfiguracion demo = paginaDe(deCp1252(bytesDeFichero(fixture(QStringLiteral("demo-plano.txt")))));
        QVERIFY(cerrar(exportConfig(op, demo, dir.filePath(QStringLiteral("fijo.znt")))));
        QCOMPARE(bytesDeFichero(dir.filePath(QStringLiteral("fijo.znt"))).toHex(), fijo.toHex());
        PaginaConfiguracion importada = paginaDe({});
        QVERIFY(cerrar(importConfig(op, importada, fixture(QStringLiteral("demo.znt")))));
        QCOMPARE(generarParametrosConfig(importada), generarParametrosConfig(demo));
        // A page that uses every key the parameter string can carry.
        const QByteArray completa = bytesDeFichero(fixture(QStringLiteral("configfile/completa.txt")));
        const PaginaConfiguracion original = paginaDe(QString::fromUtf8(completa));
        const QString fichero = dir.filePath(QStringLiteral("mi configuración ñ.znt"));
        QVERIFY(cerrar(exportConfig(op, original, fichero)));
        QCOMPARE(modo(fichero), soloDueno);
        const QStringList calibracion = {"LSENSORRANGO=7", "LSENSOROFFSET=4.5", "LSENSORSPAN=19", "LInitRealDistance=2.5",
                                         "LinitMeasuredDistance=1.5"};
        PaginaConfiguracion destino = paginaDe({});
        poner(destino, calibracion);
        QCOMPARE(cerrar(importConfig(op, destino, fichero)).desenlace, Desenlace(Desenlace::Correcto));
        QCOMPARE(feedback.estados.mid(2), (QStringList{"Exportando configuración ...", "Importando configuración ..."}));
        QVERIFY(prompts.mensajes.isEmpty() && prompts.preguntas.isEmpty());
        const QStringList cambios = calibracion + QStringList{"cambiosPendientes=1"};
        QCOMPARE(diferencias(vistaPagina(destino), conCambios(vistaPagina(original), cambios)), QString());
        QCOMPARE(generarParametrosConfig(destino), generarParametrosConfig(original));
        QCOMPARE(textoPlanoZnt(QStringLiteral("{GPRS_apn:a\\r\\nSENSOR_id:ZNT-1\\r\\n}")),
                 QStringLiteral("GPRS_apn:a\r\nSENSOR_id:ZNT-1\r\n"));
        // Lines ended by LF or CR alone read as lines, as long as the file ends in CR LF.
        QCOMPARE(leerFicheroZnt(fixture(QStringLiteral("configfile/mezcla.znt"))).texto,
                 std::optional(QStringLiteral("GPRS_apn:apn.mezcla\r\nGPRS_login:u\r\nSENSOR_id:ZNT-000999\r\n")));
    }

    void importarRechazado_data() { filasDe("importar.tsv"); }
    void importarRechazado()
    {
        QFETCH(QStringList, c);
        idiomaIngles = c.value(4) == QLatin1String("en");
        QTemporaryDir dir;
        const bool tuberia = c.value(1) == QLatin1String("pipe.znt");
        const QString fichero = tuberia ? dir.filePath(c.value(1)) : fixture(QStringLiteral("configfile/") + c.value(1));
        if (tuberia)
            QCOMPARE(mkfifo(QFile::encodeName(fichero).constData(), 0600), 0);
        PaginaConfiguracion pagina = paginaDe();
        const auto antes = vistaPagina(pagina);
        const ResultadoFicheroConfig r = cerrar(importConfig(op, pagina, fichero));
        // A file this computer cannot read is a local failure; one it reads but cannot use is refused.
        QCOMPARE(r.desenlace.tipo, esFalloDelSistema(r.fallo) ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(fallos.value(int(r.fallo)), c.value(2));
        mensajeEs(c.value(3), fichero);
        QCOMPARE(vistaPagina(pagina), antes);
    }

    void exportar_data() { filasDe("exportar.tsv"); }
    void exportar()
    {
        QFETCH(QStringList, c);
        QTemporaryDir dir;
        const QString fichero = dir.filePath(c.value(2));
        const QFileInfo info(fichero);
        const bool existia = info.fileName().startsWith(QLatin1String("existe"));
        if (info.fileName() == QLatin1String("carpeta.znt"))
            QDir().mkpath(fichero);
        if (existia) {
            escribirFichero(fichero, "old contents");
            QFile::setPermissions(fichero, soloDueno | QFileDevice::ReadOther);
        }
        if (info.fileName() == QLatin1String("pipe.znt"))
            QCOMPARE(mkfifo(QFile::encodeName(fichero).constData(), 0600), 0);
        PaginaConfiguracion pagina = paginaDe();
        poner(pagina, c.value(1).split(QLatin1Char('|'), Qt::SkipEmptyParts));
        prompts.respuestas = {true, true};
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero));
        QCOMPARE(tipos.value(r.desenlace.tipo), c.value(3));
        QCOMPARE(fallos.value(int(r.fallo)), c.value(4));
        QCOMPARE(r.foco, c.value(5));
        QCOMPARE(prompts.preguntas.join('|'), c.value(6).replace(QLatin1String("%1"), fichero));
        mensajeEs(c.value(7), fichero);
        // The new text, owner only; or the file as it was; nothing set aside beside it.
        const bool hay = QFileInfo(fichero).isFile();
        QCOMPARE(hay, r.desenlace.tipo == Desenlace::Correcto || existia);
        const QString textoPlano = textoPlanoZnt(generarParametrosConfig(pagina));
        if (hay)
            QCOMPARE(bytesDeFichero(fichero), r.desenlace ? *cifrarZnt(textoPlano).valor : QByteArray("old contents"));
        if (r.desenlace)
            QCOMPARE(modo(fichero), soloDueno);
        QCOMPARE(QDir(info.path()).entryList(QDir::Files | QDir::Hidden), QStringList(hay ? 1 : 0, info.fileName()));
    }

    // Names made of a device's identifier lead nowhere else: the file offered on export, the
    // backups' folder (no "..", no leading ".", at most 80 characters, never empty).
    void nombres()
    {
        const char *const propuestos[][2] = {
            {"000123", "ZNT-000123.znt"}, {"", "ZNT-.znt"}, {"pozo ñ 1", "ZNT-pozo ñ 1.znt"}, {"../../x", "ZNT-.._.._x.znt"},
            {"a\\b\tc", "ZNT-a_b_c.znt"}};
        for (const auto &c : propuestos)
            QCOMPARE(nombreZntPropuesto(QString::fromUtf8(c[0])), QString::fromUtf8(c[1]));
        const char *const carpetas[][2] = {{"ZNT-000123", "ZNT-000123"}, {"a/b\\c", "a_b_c"}, {"../../etc", "_.__._etc"},
                                           {".", "_"}, {"..", "_."}, {".pozo", "_pozo"}, {"a\x01" "b\nc", "a_b_c"},
                                           {"", "sin-identificador"}, {"   ", "sin-identificador"}};
        for (const auto &c : carpetas)
            QCOMPARE(carpetaDeEquipo(QString::fromLatin1(c[0])), QString::fromLatin1(c[1]));
        QCOMPARE(carpetaDeEquipo(QString(200, QLatin1Char('x'))), QString(80, QLatin1Char('x')));
    }

    // A backup: owner only, enciphered, named by the UTC time, read back as it was given; one
    // more within that second takes the next name. The newest 50 stay, the same second's later
    // ones counting as newer; other files stay.
    void copias()
    {
        const QString texto = textoPlanoZnt(generarParametrosConfig(paginaDe()));
        const QString carpeta = carpetaCopias() + QStringLiteral("/ZNT-000123/");
        const QDateTime madrid(QDate(2026, 12, 13), QTime(19, 45, 2), QTimeZone("Europe/Madrid"));
        const CopiaGuardada copia = guardarCopia(texto, QStringLiteral("ZNT-000123"), madrid);
        QCOMPARE(copia.ruta, carpeta + QStringLiteral("20261213T184502Z.znt"));
        QCOMPARE(modo(copia.ruta), soloDueno);
        QCOMPARE(leerFicheroZnt(copia.ruta).texto, std::optional(texto));
        escribirFichero(carpeta + QStringLiteral("notas.txt"), "mine");
        for (int i = 1; i <= copiasConservadas; ++i)
            QVERIFY(guardarCopia(texto, QStringLiteral("ZNT-000123"), madrid.addSecs(i / 2)));
        const QStringList nombres = QDir(carpeta).entryList(QDir::Files, QDir::Name);
        QCOMPARE(nombres.size(), copiasConservadas + 1);
        QCOMPARE(nombres.first(), QStringLiteral("20261213T184502Z-2.znt"));  // the first one went
        QCOMPARE(nombres.at(copiasConservadas - 1), QStringLiteral("20261213T184527Z.znt"));
        QCOMPARE(nombres.last(), QStringLiteral("notas.txt"));
    }

    // What a write changes: the entries the write sends that differ, every secret without its
    // value, a masked secret unchanged.
    void cambios()
    {
        idiomaIngles = true;
        const PaginaConfiguracion equipo = paginaDe();
        for (const QStringList &c : lineasTsv(QStringLiteral("configfile/cambios.tsv"))) {
            QStringList vistas;
            const PaginaConfiguracion nueva = paginaDe(configuracionDemo().replace(c[0], c[1]));
            for (const CambioConfiguracion &cambio : cambiosConfiguracion(equipo, nueva)) {
                vistas << textoCambio(cambio);
                QVERIFY(!cambio.secreto || (cambio.antes.isEmpty() && cambio.despues.isEmpty()));
            }
            QCOMPARE(vistas, c.mid(2));
        }
    }
};

ZNT_PRUEBA(TstFicheroZnt)
#include "tst_fichero_znt.moc"
