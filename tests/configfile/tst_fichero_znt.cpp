// Configuration files: export and import of the page as .znt files.
#include "config/LecturaConfiguracion.h"
#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "base/Idioma.h"
#include "config/VistaPagina.h"
#include "configfile/FicheroZnt.h"
#include "configfile/OperacionesFicheroConfiguracion.h"
#include "base/Espera.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "protocol/Mensajes.h"

#include "support/Pruebas.h"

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

PaginaConfiguracion paginaInicial()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    return p;
}

PaginaConfiguracion paginaDe(const QString &texto)
{
    PaginaConfiguracion p = paginaInicial();
    if (!actualizarConfiguracion(texto, p))
        qFatal("the text does not fill the page");
    return p;
}

// A page that uses every key the parameter string can carry.
QString textoCompleto()
{
    QString t = configuracionDemo();
    t.replace(QLatin1String("SENSOR_type:waterpressure"), QLatin1String("SENSOR_type:radar"));
    t.replace(QLatin1String("SENSOR_sendMode:ftp"), QLatin1String("SENSOR_sendMode:mqttftp"));
    t.replace(QLatin1String("MQTT_enabled:off"), QLatin1String("MQTT_enabled:on"));
    t.replace(QLatin1String("SENSOR_baseTime:hour"), QLatin1String("SENSOR_baseTime:minute"));
    t.replace(QLatin1String("SENSOR_sendMinMaxEvent:off"), QLatin1String("SENSOR_sendMinMaxEvent:smart"));
    t.replace(QLatin1String("GPRS_login:demo"), QStringLiteral("GPRS_login:señal € \"x\": y"));
    t += QStringLiteral("SENSOR_vegacurve0:1.1\r\nSENSOR_vegacurve2:3.5\r\nSENSOR_vegaOffset:0.25\r\n"
                        "ZNT_TPServer:ntp.año.es\r\nZNT_TPServer2:pool.ntp.org\r\n");
    return t;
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
} // namespace

class TstFicheroZnt : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    SinEnlace enlace;
    FeedbackRegistro feedback;
    PromptsGuion prompts;
    Operacion op{enlace, feedback, prompts};

    // Closed as the window closes it: a file that failed shows its reason, then the status line.
    ResultadoFicheroConfig cerrar(const ResultadoFicheroConfig &r)
    {
        if (!r.desenlace.detalle.isEmpty())
            prompts.mensaje(r.desenlace.detalle);
        if (const QString linea = lineaEstado(Accion::FicheroConfiguracion, r.desenlace); !linea.isEmpty())
            feedback.setEstado(linea);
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

    // A file made once from a known plain text: the format cannot change unnoticed.
    void ficheroFijo()
    {
        const QByteArray cifrado = leer(fixtureZnt);
        const QByteArray plano = leer(fixtureTexto);
        QVERIFY(plano.contains("\r\nSENSOR_id:ZNT-"));
        QCOMPARE(cifrado.size(), plano.size());  // no header, no length, no checksum
        QCOMPARE(descifrarZnt(cifrado).toUtf8(), deCp1252(plano).toUtf8());
        // Exporting the page that text makes gives the same bytes.
        const PaginaConfiguracion pagina = paginaDe(deCp1252(plano));
        QCOMPARE(textoPlanoZnt(generarParametrosConfig(pagina)), deCp1252(plano));
        const QString salida = ruta(QStringLiteral("fijo.znt"));
        QVERIFY(cerrar(exportConfig(op, pagina, salida)));
        QCOMPARE(leer(salida).toHex(), cifrado.toHex());
        // Importing it gives that page.
        PaginaConfiguracion importada = paginaInicial();
        QVERIFY(cerrar(importConfig(op, importada, fixtureZnt)));
        QCOMPARE(generarParametrosConfig(importada), generarParametrosConfig(pagina));
    }

    void textoPlano()
    {
        const QString parametros = QStringLiteral("{GPRS_apn:a\\r\\nSENSOR_id:ZNT-1\\r\\nZNT_PIN:12\\r\\n}");
        QCOMPARE(textoPlanoZnt(parametros), QStringLiteral("GPRS_apn:a\r\nSENSOR_id:ZNT-1\r\nZNT_PIN:12\r\n"));
    }

    // Every key the parameter string carries comes back; the calibration values are not carried.
    void idaYVuelta()
    {
        const PaginaConfiguracion original = paginaDe(textoCompleto());
        const QString fichero = ruta(QStringLiteral("mi configuración ñ.znt"));
        const ResultadoFicheroConfig exportado = cerrar(exportConfig(op, original, fichero));
        QVERIFY2(exportado, qPrintable(prompts.mensajes.join(QLatin1Char('|'))));
        QCOMPARE(feedback.estados, (QStringList{QStringLiteral("Exportando configuración ..."),
                                                QStringLiteral("Operación ejecutada CORRECTAMENTE")}));
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(modo(fichero), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        PaginaConfiguracion destino = paginaInicial();
        destino.LSENSORRANGO = QStringLiteral("7");
        destino.LSENSOROFFSET = QStringLiteral("4.5");
        destino.LSENSORSPAN = QStringLiteral("19");
        destino.LInitRealDistance = QStringLiteral("2.5");
        destino.LinitMeasuredDistance = QStringLiteral("1.5");
        const PaginaConfiguracion antes = destino;
        feedback = FeedbackRegistro();
        QVERIFY(cerrar(importConfig(op, destino, fichero)));
        QCOMPARE(feedback.estados, (QStringList{QStringLiteral("Importando configuración ..."),
                                                QStringLiteral("Operación ejecutada CORRECTAMENTE")}));
        QVERIFY(prompts.mensajes.isEmpty());
        QCOMPARE(generarParametrosConfig(destino), generarParametrosConfig(original));
        QVERIFY(destino.cambiosPendientes);
        QVERIFY(!destino.cargandoConfiguracion);
        auto vista = vistaPagina(destino);
        auto esperada = vistaPagina(original);
        for (const char *calibracion :
             {"LSENSORRANGO", "LSENSOROFFSET", "LSENSORSPAN", "LInitRealDistance", "LinitMeasuredDistance"}) {
            const QString campo = QLatin1String(calibracion);
            QCOMPARE(vista.value(campo), vistaPagina(antes).value(campo));
            vista.remove(campo);
            esperada.remove(campo);
        }
        vista.remove(QStringLiteral("cambiosPendientes"));
        esperada.remove(QStringLiteral("cambiosPendientes"));
        QCOMPARE(vista, esperada);
    }

    void sobreescribir_data()
    {
        QTest::addColumn<bool>("si");
        QTest::newRow("No keeps the file") << false;
        QTest::newRow("Yes replaces it whole") << true;
    }
    void sobreescribir()
    {
        QFETCH(bool, si);
        const QString fichero = ruta(QStringLiteral("existe.znt"));
        escribirFichero(fichero, "old contents");
        QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        const PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        prompts.respuestas = {si};
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero));
        QCOMPARE(prompts.preguntas,
                 QStringList{QStringLiteral("El fichero %1 ya existe. ¿Desea sobreescribirlo?").arg(fichero)});
        QVERIFY(prompts.mensajes.isEmpty());
        if (si) {
            QVERIFY(r);
            QCOMPARE(descifrarZnt(leer(fichero)), textoPlanoZnt(generarParametrosConfig(pagina)));
            QCOMPARE(modo(fichero), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(feedback.ultimoEstado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        } else {
            QCOMPARE(r.desenlace, Desenlace(Desenlace::Cancelado));
            QCOMPARE(leer(fichero), QByteArray("old contents"));
            QCOMPARE(feedback.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR"));
        }
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("existe.znt*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("existe.znt")});  // nothing left aside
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
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        pagina.TSIMAPN = apn;
        prompts.respuestas = {true};
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero));
        QVERIFY(!r);
        // A file that cannot be written is this computer's failure; a value the check refuses is not.
        QCOMPARE(r.desenlace.tipo, esFalloDelSistema(r.fallo) ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(r.desenlace.tipo, apn == QLatin1String("internet") ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY2(prompts.mensajes.at(0).startsWith(mensaje), qPrintable(prompts.mensajes.at(0)));
        QCOMPARE(feedback.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR"));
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
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, paginaDe(configuracionDemo()), fichero));
        QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(r.fallo, FalloZnt::NoEscrito);
        QCOMPARE(leer(fichero), QByteArray("old contents"));
    }

    // Files the import refuses: the message, the error status, and the page as it was.
    void rechazos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("fallo");
        QTest::addColumn<QString>("mensaje");
        const QString noValido = QStringLiteral("ERROR. El fichero importado no es válido.");
        const QByteArray fijo = leer(fixtureZnt);
        const int id = int(leer(fixtureTexto).indexOf("SENSOR_id:"));
        QTest::newRow("empty") << "vacio.znt" << QByteArray() << int(FalloZnt::NoValido) << noValido;
        QTest::newRow("plain text") << "plano.znt" << bytesConfiguracionDemo() << int(FalloZnt::NoValido) << noValido;
        QTest::newRow("truncated") << "corto.znt" << fijo.left(id) << int(FalloZnt::NoValido) << noValido;
        QTest::newRow("other format") << "otro.znt" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                      << int(FalloZnt::NoValido) << noValido;
        // A file cut short mid-line no longer ends in CR LF, as every exported file does.
        const int finId = int(leer(fixtureTexto).indexOf("\r\n", id));
        QTest::newRow("cut after SENSOR_id") << "cortado.znt" << fijo.left(finId + 5) << int(FalloZnt::NoValido) << noValido;
        QTest::newRow("cut in the last line") << "sin-fin.znt" << fijo.left(fijo.size() - 1) << int(FalloZnt::NoValido)
                                              << noValido;
        const QString demo = configuracionDemo();
        QTest::newRow("LF line ends") << "lf.znt" << *cifrarZnt(QString(demo).replace("\r\n", "\n")).valor
                                      << int(FalloZnt::NoValido) << noValido;
        QTest::newRow("CR line ends") << "cr.znt" << *cifrarZnt(QString(demo).replace("\r\n", "\r")).valor
                                      << int(FalloZnt::NoValido) << noValido;
        QTest::newRow("a value longer than its field")
            << "largo.znt" << *cifrarZnt(QString(demo).replace("GPRS_apn:internet.demo", "GPRS_apn:" + QString(70000, 'a'))).valor
            << int(FalloZnt::CampoLargo)
            << "ERROR. El fichero importado no es válido: el valor de GPRS_apn es más largo de lo que admite su campo "
               "(32767 caracteres).";
        QTest::newRow("missing") << "" << QByteArray() << int(FalloZnt::NoExiste) << "El fichero %1 no existe.";
        QTest::newRow("a folder") << "carpeta" << QByteArray() << int(FalloZnt::NoLegible) << "No se puede leer %1: ";
    }
    void rechazos()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(int, fallo);
        QFETCH(QString, mensaje);
        QString fichero = ruta(nombre.isEmpty() ? QStringLiteral("no existe.znt") : nombre);
        if (nombre == QLatin1String("carpeta"))
            QDir(dir.path()).mkpath(nombre);
        else if (!nombre.isEmpty())
            escribirFichero(fichero, contenido);
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        const auto antes = vistaPagina(pagina);
        const ResultadoFicheroConfig r = cerrar(importConfig(op, pagina, fichero));
        // A file this computer cannot read is a local failure; one it reads but cannot use is refused.
        QCOMPARE(r.desenlace.tipo, esFalloDelSistema(FalloZnt(fallo)) ? Desenlace::FalloLocal : Desenlace::Rechazado);
        QCOMPARE(int(r.fallo), fallo);
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY2(prompts.mensajes.at(0).startsWith(mensaje.contains(QLatin1String("%1")) ? mensaje.arg(fichero) : mensaje),
                 qPrintable(prompts.mensajes.at(0)));
        QCOMPARE(feedback.estados, (QStringList{QStringLiteral("Importando configuración ..."),
                                                QStringLiteral("Operación ejecutada con ERROR")}));
        QCOMPARE(vistaPagina(pagina), antes);
    }

    // A named pipe is neither read (with no writer it would never end) nor replaced.
    void tuberiaConNombre()
    {
        const QString tuberia = ruta(QStringLiteral("pipe.znt"));
        QCOMPARE(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
        const auto quitar = qScopeGuard([&] { QFile::remove(tuberia); });
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        auto lectura = std::async(std::launch::async, [&] { return leerFicheroZnt(tuberia); });
        if (lectura.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(tuberia).constData(), O_WRONLY));  // lets the reader go
            lectura.wait();
            QFAIL("reading a named pipe waited for a writer");
        }
        const LecturaZnt l = lectura.get();
        QCOMPARE(l.fallo, FalloZnt::NoLegible);
        QCOMPARE(l.detalle, QStringLiteral("No se puede leer %1: no es un fichero normal sino una tubería con nombre "
                                           "(FIFO); solo se leen y escriben ficheros normales")
                                .arg(tuberia));

        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, tuberia));
        QCOMPARE(r.fallo, FalloZnt::NoEscrito);
        QVERIFY(prompts.preguntas.isEmpty());  // nothing to replace: no question
        QCOMPARE(prompts.mensajes.size(), 1);
        QVERIFY2(prompts.mensajes.at(0).contains(QStringLiteral("tubería con nombre")), qPrintable(prompts.mensajes.at(0)));
        QVERIFY(QFileInfo(tuberia).exists() && !QFileInfo(tuberia).isFile());
    }

    // Lines ended by LF or CR alone read as lines, as long as the file ends in CR LF.
    void finesDeLineaMezclados()
    {
        const QString texto = QStringLiteral("GPRS_apn:apn.mezcla\nGPRS_login:u\rSENSOR_id:ZNT-000999\r\n");
        const QString fichero = ruta(QStringLiteral("mezcla.znt"));
        QVERIFY(escribirFicheroZnt(fichero, texto));
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        QVERIFY(cerrar(importConfig(op, pagina, fichero)));
        QCOMPARE(pagina.TSIMAPN, QStringLiteral("apn.mezcla"));
        QCOMPARE(pagina.TSIMUSER, QStringLiteral("u"));
        QCOMPARE(pagina.TSENSORID, QStringLiteral("000999"));
    }

    // Export refuses what the write would refuse, and what would not come back the same;
    // nothing is written.
    void exportRechazado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("foco");     // the check's control; empty when the check passes
        QTest::addColumn<QString>("mensaje");
        const QString prohibidos = QStringLiteral("El campo contiene caracteres no permitidos ({, } o \\r\\n)");
        QTest::newRow("braces in a password") << "TSIMPASSWORD" << "S3cr{et}!" << "TSIMPASSWORD" << prohibidos;
        QTest::newRow("separator in the APN") << "TSIMAPN" << "apn\\r\\nGPRS_password:evil\\r\\nSENSOR_id:X"
                                              << "TSIMAPN" << prohibidos;
        QTest::newRow("line end in a topic") << "TMQTTAT" << "a\r\nSENSOR_id:X" << "TMQTTAT"
                                             << "El campo contiene un carácter de control (U+000D), que no se puede enviar "
                                                "al dispositivo";
        QTest::newRow("blank APN") << "TSIMAPN" << "" << "TSIMAPN" << "El campo APN no puede ser nulo.";
        QTest::newRow("spaces around a value") << "TFTPPATH" << " datos " << ""
                                               << "No se ha exportado: el valor de FTP_upath no se leería igual al "
                                                  "importar el fichero.";
    }
    void exportRechazado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, foco);
        QFETCH(QString, mensaje);
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        QHash<QString, QString *> campos{{"TSIMPASSWORD", &pagina.TSIMPASSWORD}, {"TSIMAPN", &pagina.TSIMAPN},
                                         {"TMQTTAT", &pagina.TMQTTAT}, {"TFTPPATH", &pagina.TFTPPATH}};
        *campos.value(campo) = valor;
        const QString fichero = ruta(QStringLiteral("rechazado.znt"));
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero));
        QCOMPARE(r.desenlace.tipo, Desenlace::Rechazado);
        QCOMPARE(r.foco, foco);
        QCOMPARE(prompts.mensajes, QStringList{mensaje});
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(feedback.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR"));
        QVERIFY(!QFileInfo::exists(fichero));
    }

    // A masked secret goes into the file only when the user says so.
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
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        pagina.TMQTTPASSWORD = QStringLiteral("********");
        pagina.TSIMPIN = QStringLiteral("********");
        prompts.respuestas = respuestas;
        const QString fichero = ruta(QStringLiteral("mascara-%1.znt").arg(QTest::currentDataTag()));
        const ResultadoFicheroConfig r = cerrar(exportConfig(op, pagina, fichero, aceptada));
        QCOMPARE(prompts.preguntas,
                 aceptada ? QStringList()
                          : QStringList{"MQTT_password, ZNT_PIN se guardaría en el fichero como ********, no con su valor. "
                                        "¿Desea exportar de todas formas?"});
        QCOMPARE(bool(r), escrito);
        QCOMPARE(QFileInfo::exists(fichero), escrito);
        if (!escrito)
            QCOMPARE(r.desenlace, Desenlace(Desenlace::Cancelado));
        else
            QVERIFY(descifrarZnt(leer(fichero)).contains(QStringLiteral("\r\nMQTT_password:********\r\n")));
    }

    void mensajeEnIngles()
    {
        idiomaIngles = true;
        PaginaConfiguracion pagina = paginaInicial();
        const QString fichero = ruta(QStringLiteral("none.znt"));
        cerrar(importConfig(op, pagina, fichero));
        idiomaIngles = false;
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("The file %1 doesn0t exist.").arg(fichero)});
        QCOMPARE(feedback.ultimoEstado(), QStringLiteral("Operation executed with ERROR"));
    }

    // A file whose reading stops part-way is an error, and the page stays as it was.
    void lecturaInterrumpida()
    {
        QString texto = textoCompleto();
        texto.replace(QLatin1String("SENSOR_voltageDAC3:32000"), QLatin1String("SENSOR_voltageDAC3:mucho"));
        const QString fichero = ruta(QStringLiteral("interrumpido.znt"));
        QVERIFY(escribirFicheroZnt(fichero, texto));
        PaginaConfiguracion pagina = paginaDe(configuracionDemo());
        const auto antes = vistaPagina(pagina);
        const ResultadoFicheroConfig r = cerrar(importConfig(op, pagina, fichero));
        QVERIFY(!r);
        QCOMPARE(r.fallo, FalloZnt::Ninguno);
        QVERIFY(prompts.mensajes.isEmpty());
        QCOMPARE(feedback.ultimoEstado(), QStringLiteral("Operación ejecutada con ERROR"));
        QCOMPARE(vistaPagina(pagina), antes);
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
        const QByteArray plano = leer(fixtureTexto);
        QTest::newRow(".znt") << "a.znt" << leer(fixtureZnt) << true;
        QTest::newRow(".znt under another name") << "a.txt" << leer(fixtureZnt) << true;
        QTest::newRow("plain text") << "a.txt" << plano << true;
        QTest::newRow("plain text named .znt") << "b.ZNT" << plano << false;
    }
    void ficheroDeConfiguracion()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(bool, valido);
        escribirFichero(ruta(nombre), contenido);
        const LecturaTextoConfiguracion l = leerConfiguracionDeFichero(ruta(nombre));
        QCOMPARE(l.texto.has_value(), valido);
        if (valido)
            QCOMPARE(*l.texto, deCp1252(leer(fixtureTexto)));
        else
            QCOMPARE(l.error, QStringLiteral("ERROR. El fichero importado no es válido."));
    }
};

ZNT_PRUEBA(TstFicheroZnt)
#include "tst_fichero_znt.moc"
