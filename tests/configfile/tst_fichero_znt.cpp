// Configuration files: export and import of the page as .znt files.
#include "config/LecturaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/VistaPagina.h"
#include "configfile/FicheroZnt.h"
#include "configfile/OperacionesFicheroConfiguracion.h"
#include "base/Espera.h"
#include "base/Idioma.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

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

// A page that uses every key the parameter string can carry.
QString textoCompleto()
{
    QString t = configuracionDemo();
    for (const auto &[de, a] : {std::pair{"type:waterpressure", "type:radar"}, {"sendMode:ftp", "sendMode:mqttftp"},
                                {"MQTT_enabled:off", "MQTT_enabled:on"}, {"baseTime:hour", "baseTime:minute"},
                                {"sendMinMaxEvent:off", "sendMinMaxEvent:smart"}, {"GPRS_login:demo", "GPRS_login:señal € \"x\": y"}})
        t.replace(QString::fromUtf8(de), QString::fromUtf8(a));
    return t + QStringLiteral("SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve2:3.5\r\nSENSOR_vegaOffset:0.25\r\n"
                              "ZNT_TPServer:ntp.año.es\r\nZNT_TPServer2:pool.ntp.org\r\n");
}

QString deCp1252(const QByteArray &bytes)
{
    QStringDecoder d("windows-1252");
    return d.decode(bytes);
}

// Who may do what with the file: owner, group, others.
QFileDevice::Permissions modo(const QString &ruta)
{
    return QFile::permissions(ruta) & QFileDevice::Permissions(0x7077);
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

const QString fixtureZnt = QStringLiteral(ZNT_FIXTURES "/demo.znt");
const QString fixtureTexto = QStringLiteral(ZNT_FIXTURES "/demo-plano.txt");
const QFileDevice::Permissions soloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const char *const noValido = "ERROR. El fichero importado no es válido.";

// A file the import refuses (its name; none: missing), the failure, and the message's start
// (%1: the file; none: no message); the page stays as it was.
struct Rechazo { const char *nombre, *fichero; QByteArray contenido; FalloZnt fallo; const char *mensaje; bool ingles = false; };
QByteArray cifrado(const QString &texto)
{
    return *cifrarZnt(texto).valor;
}
const QByteArray fijo = leer(fixtureZnt);
const int id = int(leer(fixtureTexto).indexOf("SENSOR_id:"));
const QString demo = configuracionDemo();
const Rechazo rechazos[] = {
    {"empty", "vacio.znt", {}, FalloZnt::NoValido, noValido},
    {"plain text", "plano.znt", bytesConfiguracionDemo(), FalloZnt::NoValido, noValido},
    {"truncated", "corto.znt", fijo.left(id), FalloZnt::NoValido, noValido},
    {"other format", "otro.znt", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), FalloZnt::NoValido, noValido},
    // A file cut short mid-line no longer ends in CR LF, as every exported file does.
    {"cut after SENSOR_id", "cortado.znt", fijo.left(leer(fixtureTexto).indexOf("\r\n", id) + 5), FalloZnt::NoValido, noValido},
    {"cut in the last line", "sin-fin.znt", fijo.left(fijo.size() - 1), FalloZnt::NoValido, noValido},
    {"LF line ends", "lf.znt", cifrado(QString(demo).replace("\r\n", "\n")), FalloZnt::NoValido, noValido},
    {"CR line ends", "cr.znt", cifrado(QString(demo).replace("\r\n", "\r")), FalloZnt::NoValido, noValido},
    {"a value longer than its field", "largo.znt",
     cifrado(QString(demo).replace("GPRS_apn:internet.demo", "GPRS_apn:" + QString(70000, 'a'))), FalloZnt::CampoLargo,
     "ERROR. El fichero importado no es válido: el valor de GPRS_apn es más largo de lo que admite su campo (32767 caracteres)."},
    {"missing", "", {}, FalloZnt::NoExiste, "El fichero %1 no existe."},
    {"missing, english", "", {}, FalloZnt::NoExiste, "The file %1 doesn0t exist.", true},
    {"a folder", "carpeta", {}, FalloZnt::NoLegible, "No se puede leer %1: "},
    // A file whose reading stops part-way is an error, with nothing more to say.
    {"reading stops part-way", "interrumpido.znt",
     cifrado(textoCompleto().replace("SENSOR_voltageDAC3:32000", "SENSOR_voltageDAC3:mucho")), FalloZnt::Ninguno, ""},
};

// Export refuses what the write would refuse, and what would not come back the same; nothing
// is written. The check's control (none when the check passes) and the message.
struct ExportRechazado { const char *nombre, *cambio, *foco, *mensaje; };
const char *const prohibidos = "El campo contiene caracteres no permitidos ({, } o \\r\\n)";
const ExportRechazado exportRechazados[] = {
    {"braces in a password", "TSIMPASSWORD=S3cr{et}!", "TSIMPASSWORD", prohibidos},
    {"separator in the APN", "TSIMAPN=apn\\r\\nGPRS_password:evil\\r\\nSENSOR_id:X", "TSIMAPN", prohibidos},
    {"line end in a topic", "TMQTTAT=a\r\nSENSOR_id:X", "TMQTTAT",
     "El campo contiene un carácter de control (U+000D), que no se puede enviar al dispositivo"},
    {"blank APN", "TSIMAPN=", "TSIMAPN", "El campo APN no puede ser nulo."},
    {"spaces around a value", "TFTPPATH= datos ", "",
     "No se ha exportado: el valor de FTP_upath no se leería igual al importar el fichero."},
};
} // namespace

class TstFicheroZnt : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    SinEnlace enlace;
    FeedbackRegistro feedback;
    PromptsGuion prompts;
    Operacion op{enlace, feedback, prompts};

    // As the window closes it: a file that failed shows its reason.
    ResultadoFicheroConfig cerrar(const ResultadoFicheroConfig &r)
    {
        if (!r.desenlace.detalle.isEmpty())
            prompts.mensaje(r.desenlace.detalle);
        return r;
    }
    QString ruta(const QString &nombre) const { return dir.filePath(nombre); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        escalaEsperas = 0.01;
    }
    void init()
    {
        feedback = FeedbackRegistro();
        prompts = PromptsGuion();
    }
    void cleanup() { idiomaIngles = false; }

    // A file made once from a known plain text: the format cannot change unnoticed.
    void ficheroFijo()
    {
        const QByteArray plano = leer(fixtureTexto);
        QVERIFY(plano.contains("\r\nSENSOR_id:ZNT-"));
        QCOMPARE(fijo.size(), plano.size());  // no header, no length, no checksum
        QCOMPARE(descifrarZnt(fijo).toUtf8(), deCp1252(plano).toUtf8());
        // Exporting the page that text makes gives the same bytes.
        const PaginaConfiguracion pagina = paginaDe(deCp1252(plano));
        QCOMPARE(textoPlanoZnt(generarParametrosConfig(pagina)), deCp1252(plano));
        QVERIFY(cerrar(exportConfig(op, pagina, ruta(QStringLiteral("fijo.znt")))));
        QCOMPARE(leer(ruta(QStringLiteral("fijo.znt"))).toHex(), fijo.toHex());
        // Importing it gives that page.
        PaginaConfiguracion importada = paginaDe({});
        QVERIFY(cerrar(importConfig(op, importada, fixtureZnt)));
        QCOMPARE(generarParametrosConfig(importada), generarParametrosConfig(pagina));
        QCOMPARE(textoPlanoZnt(QStringLiteral("{GPRS_apn:a\\r\\nSENSOR_id:ZNT-1\\r\\nZNT_PIN:12\\r\\n}")),
                 QStringLiteral("GPRS_apn:a\r\nSENSOR_id:ZNT-1\r\nZNT_PIN:12\r\n"));
    }

    // Every key the parameter string carries comes back; the calibration values are not carried.
    void idaYVuelta()
    {
        const PaginaConfiguracion original = paginaDe(textoCompleto());
        const QString fichero = ruta(QStringLiteral("mi configuración ñ.znt"));
        QVERIFY2(cerrar(exportConfig(op, original, fichero)), qPrintable(prompts.mensajes.join(QLatin1Char('|'))));
        QCOMPARE(feedback.estados.value(0), QStringLiteral("Exportando configuración ..."));
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(modo(fichero), soloDueno);

        const QStringList calibracion = {"LSENSORRANGO=7", "LSENSOROFFSET=4.5", "LSENSORSPAN=19", "LInitRealDistance=2.5",
                                         "LinitMeasuredDistance=1.5"};
        PaginaConfiguracion destino = paginaDe({});
        poner(destino, calibracion);
        feedback = FeedbackRegistro();
        QCOMPARE(cerrar(importConfig(op, destino, fichero)).desenlace, Desenlace(Desenlace::Correcto));
        QCOMPARE(feedback.estados.value(0), QStringLiteral("Importando configuración ..."));
        QVERIFY(prompts.mensajes.isEmpty());
        QCOMPARE(generarParametrosConfig(destino), generarParametrosConfig(original));
        QVERIFY(!destino.cargandoConfiguracion);
        QCOMPARE(diferencias(vistaPagina(destino), conCambios(vistaPagina(original), calibracion + QStringList{"cambiosPendientes=1"})),
                 QString());
    }

    void sobreescribir()
    {
        for (const bool si : {false, true}) {
            prompts = PromptsGuion();
            const QString fichero = ruta(QStringLiteral("existe.znt"));
            escribirFichero(fichero, "old contents");
            QFile::setPermissions(fichero, soloDueno | QFileDevice::ReadOther);
            prompts.respuestas = {si};
            const ResultadoFicheroConfig r = cerrar(exportConfig(op, paginaDe(), fichero));
            QCOMPARE(prompts.preguntas, QStringList{QStringLiteral("El fichero %1 ya existe. ¿Desea sobreescribirlo?").arg(fichero)});
            QVERIFY(prompts.mensajes.isEmpty());
            QCOMPARE(r.desenlace, Desenlace(si ? Desenlace::Correcto : Desenlace::Cancelado));
            if (si)
                QCOMPARE(descifrarZnt(leer(fichero)), textoPlanoZnt(generarParametrosConfig(paginaDe())));
            else
                QCOMPARE(leer(fichero), QByteArray("old contents"));
            QCOMPARE(modo(fichero), si ? soloDueno : soloDueno | QFileDevice::ReadOther);
            QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("existe.znt*")}, QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("existe.znt")});  // nothing left aside
        }
    }

    // A write that cannot finish leaves no file and keeps an existing one.
    void escrituraFallida_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("apn");
        QTest::addColumn<QString>("mensaje");  // its start
        QTest::newRow("no such folder") << "falta/x.znt" << "internet" << "No se puede escribir el fichero ";
        QTest::newRow("a folder of that name") << "carpeta.znt" << "internet" << "No se puede escribir el fichero ";
        QTest::newRow("outside Windows-1252") << "existe-omega.znt" << "Ωmega"
                                              << "El campo contiene el carácter \"Ω\" (U+03A9), que el dispositivo no admite";
    }
    void escrituraFallida()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, apn);
        QFETCH(QString, mensaje);
        QDir(dir.path()).mkpath(QStringLiteral("carpeta.znt"));
        const QString fichero = ruta(nombre);
        if (nombre.startsWith(QLatin1String("existe")))
            escribirFichero(fichero, "old contents");
        PaginaConfiguracion pagina = paginaDe();
        pagina.TSIMAPN = apn;
        prompts.respuestas = {true};
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero));
        // A file that cannot be written is this computer's failure; a value the check refuses is not.
        QCOMPARE(r.desenlace.tipo, apn == QLatin1String("internet") ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(r.desenlace.tipo, esFalloDelSistema(r.fallo) ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY2(prompts.mensajes.at(0).startsWith(mensaje), qPrintable(prompts.mensajes.at(0)));
        if (nombre.startsWith(QLatin1String("existe")))
            QCOMPARE(leer(fichero), QByteArray("old contents"));
    }

    void carpetaSinPermiso()
    {
        if (geteuid() == 0)
            QSKIP("folder permissions do not bind root");
        const QString carpeta = ruta(QStringLiteral("solo-lectura"));
        QDir(dir.path()).mkpath(QStringLiteral("solo-lectura"));
        const QString fichero = carpeta + QStringLiteral("/x.znt");
        escribirFichero(fichero, "old contents");
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        prompts.respuestas = {true};
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, paginaDe(), fichero));
        QFile::setPermissions(carpeta, soloDueno | QFileDevice::ExeOwner);
        QCOMPARE(r.fallo, FalloZnt::NoEscrito);
        QCOMPARE(leer(fichero), QByteArray("old contents"));
    }

    void rechazos_data() { filas(::rechazos); }
    void rechazos()
    {
        const Rechazo &c = fila(::rechazos);
        idiomaIngles = c.ingles;
        const QString nombre = QString::fromLatin1(c.fichero);
        const QString fichero = ruta(nombre.isEmpty() ? QStringLiteral("no existe.znt") : nombre);
        if (nombre == QLatin1String("carpeta"))
            QDir(dir.path()).mkpath(nombre);
        else if (!nombre.isEmpty())
            escribirFichero(fichero, c.contenido);
        PaginaConfiguracion pagina = paginaDe();
        const auto antes = vistaPagina(pagina);
        const ResultadoFicheroConfig r = cerrar(importConfig(op, pagina, fichero));
        // A file this computer cannot read is a local failure; one it reads but cannot use is refused.
        QCOMPARE(r.desenlace.tipo, esFalloDelSistema(c.fallo) ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(r.fallo, c.fallo);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        QCOMPARE(prompts.mensajes.size(), mensaje.isEmpty() ? 0 : 1);
        if (!mensaje.isEmpty())
            QVERIFY2(prompts.mensajes.at(0).startsWith(mensaje.contains(QLatin1String("%1")) ? mensaje.arg(fichero) : mensaje),
                     qPrintable(prompts.mensajes.at(0)));
        QCOMPARE(vistaPagina(pagina), antes);
    }

    // A named pipe is neither read (with no writer it would never end) nor replaced.
    void tuberiaConNombre()
    {
        const QString tuberia = ruta(QStringLiteral("pipe.znt"));
        QCOMPARE(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
        const auto quitar = qScopeGuard([&] { QFile::remove(tuberia); });
        auto lectura = std::async(std::launch::async, [&] { return leerFicheroZnt(tuberia); });
        if (lectura.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(tuberia).constData(), O_WRONLY));  // lets the reader go
            lectura.wait();
            QFAIL("reading a named pipe waited for a writer");
        }
        const LecturaZnt l = lectura.get();
        QCOMPARE(l.fallo, FalloZnt::NoLegible);
        QCOMPARE(l.detalle, QStringLiteral("No se puede leer %1: no es un fichero normal sino una tubería con nombre "
                                           "(FIFO); solo se leen y escriben ficheros normales").arg(tuberia));
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, paginaDe(), tuberia));
        QCOMPARE(r.fallo, FalloZnt::NoEscrito);
        QVERIFY(prompts.preguntas.isEmpty());  // nothing to replace: no question
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY2(prompts.mensajes.at(0).contains(QStringLiteral("tubería con nombre")), qPrintable(prompts.mensajes.at(0)));
        QVERIFY(QFileInfo(tuberia).exists() && !QFileInfo(tuberia).isFile());
    }

    // Lines ended by LF or CR alone read as lines, as long as the file ends in CR LF.
    void finesDeLineaMezclados()
    {
        const QString fichero = ruta(QStringLiteral("mezcla.znt"));
        QVERIFY(escribirFicheroZnt(fichero, QStringLiteral("GPRS_apn:apn.mezcla\nGPRS_login:u\rSENSOR_id:ZNT-000999\r\n")));
        PaginaConfiguracion pagina = paginaDe();
        QVERIFY(cerrar(importConfig(op, pagina, fichero)));
        QCOMPARE(pagina.TSIMAPN, QStringLiteral("apn.mezcla"));
        QCOMPARE(pagina.TSIMUSER, QStringLiteral("u"));
        QCOMPARE(pagina.TSENSORID, QStringLiteral("000999"));
    }

    void exportRechazado_data() { filas(exportRechazados); }
    void exportRechazado()
    {
        const ExportRechazado &c = fila(exportRechazados);
        PaginaConfiguracion pagina = paginaDe();
        poner(pagina, {QString::fromUtf8(c.cambio)});
        const QString fichero = ruta(QStringLiteral("rechazado.znt"));
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero));
        QCOMPARE(r.desenlace.tipo, Desenlace::Rechazado);
        QCOMPARE(r.foco, QString::fromLatin1(c.foco));
        QCOMPARE(prompts.mensajes, QStringList{QString::fromUtf8(c.mensaje)});
        QVERIFY(prompts.preguntas.isEmpty());
        QVERIFY(!QFileInfo::exists(fichero));
    }

    // A masked secret goes into the file only when the user says so, or the caller means it.
    void exportarMascara_data()
    {
        QTest::addColumn<QList<bool>>("respuestas");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<bool>("escrito");
        QTest::newRow("No") << QList<bool>{false} << false << false;
        QTest::newRow("Yes") << QList<bool>{true} << false << true;
        QTest::newRow("meant by the caller") << QList<bool>() << true << true;
    }
    void exportarMascara()
    {
        QFETCH(QList<bool>, respuestas);
        QFETCH(bool, aceptada);
        QFETCH(bool, escrito);
        PaginaConfiguracion pagina = paginaDe();
        pagina.TMQTTPASSWORD = pagina.TSIMPIN = QStringLiteral("********");
        prompts.respuestas = respuestas;
        const QString fichero = ruta(QStringLiteral("mascara-%1.znt").arg(QTest::currentDataTag()));
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero, aceptada));
        QCOMPARE(prompts.preguntas, (aceptada ? QStringList()
                                              : QStringList{"MQTT_password, ZNT_PIN se guardaría en el fichero como ********, no "
                                                            "con su valor. ¿Desea exportar de todas formas?"}));
        QCOMPARE(r.desenlace, Desenlace(escrito ? Desenlace::Correcto : Desenlace::Cancelado));
        QCOMPARE(QFileInfo::exists(fichero), escrito);
        if (escrito)
            QVERIFY(descifrarZnt(leer(fichero)).contains(QStringLiteral("\r\nMQTT_password:********\r\n")));
    }

    void nombrePropuesto_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("digits") << "000123" << "ZNT-000123.znt";
        QTest::newRow("empty") << "" << "ZNT-.znt";
        QTest::newRow("spaces and letters") << "pozo ñ 1" << "ZNT-pozo ñ 1.znt";
        QTest::newRow("path") << "../../x" << "ZNT-.._.._x.znt";
        QTest::newRow("backslash and control") << "a\\b\tc" << "ZNT-a_b_c.znt";
    }
    void nombrePropuesto()
    {
        QFETCH(QString, id);
        QFETCH(QString, nombre);
        QCOMPARE(nombreZntPropuesto(id), nombre);
    }

    // A configuration file for the command line: plain or .znt, told by what it holds.
    void ficheroDeConfiguracion_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("valido");
        QTest::newRow(".znt") << "a.znt" << fijo << true;
        QTest::newRow(".znt under another name") << "a.txt" << fijo << true;
        QTest::newRow("plain text") << "a.txt" << leer(fixtureTexto) << true;
        QTest::newRow("plain text named .znt") << "b.ZNT" << leer(fixtureTexto) << false;
    }
    void ficheroDeConfiguracion()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(bool, valido);
        escribirFichero(ruta(nombre), contenido);
        const LecturaTextoConfiguracion l = leerConfiguracionDeFichero(ruta(nombre));
        QCOMPARE(l.texto.value_or(QString()), valido ? deCp1252(leer(fixtureTexto)) : QString());
        QCOMPARE(l.error, valido ? QString() : QString::fromUtf8(noValido));
    }
};

ZNT_PRUEBA(TstFicheroZnt)
#include "tst_fichero_znt.moc"
