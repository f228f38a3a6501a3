// The serial link against the simulated logger on a pseudo-terminal (timing, failures, late
// answers, the port's errors, frame types), the line notes kept across runs, and the port list.
#include "Simulador.h"
#include "link/PuertosSerie.h"
#include "link/RS232.h"
#include "link/RegistroSilencio.h"
#include "protocol/Trama.h"
#include "support/Ficheros.h"
#include "support/NombresEnlace.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QSerialPort>
#include <QtTest>

#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {
QByteArray login(const char *clave = "1234") { return *construirTrama(TramaLogin, QString::fromLatin1(clave)); }
QByteArray ok() { return construirTramaRespuesta(TramaLogin, 0, "OK"); }

} // namespace

class TstRS232 : public QObject
{
    Q_OBJECT

    QTemporaryDir cache;
    std::unique_ptr<Simulador> sim;
    const QString linea = QStringLiteral("/dev/ttyZNT-prueba 1.2");

    RespuestaEnlace enviar(const Fallos &f, int timeoutMs, const QByteArray &trama = login(), int baudios = 115200,
                           int *pendiente = nullptr)
    {
        sim->setFallos(f);
        RS232 enlace;
        enlace.numCom = sim->rutaDispositivo();
        enlace.setTimeout(timeoutMs);
        enlace.baudrate = baudios;
        const RespuestaEnlace r = enlace.sendData(trama);
        if (pendiente)
            *pendiente = enlace.silencioPendienteMs();
        [&] { QVERIFY(!enlace.commIsOpen()); }();
        return r;
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        QVERIFY(QDir().mkpath(RegistroSilencio::carpeta()));
    }
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
    }
    void cleanup() { sim.reset(); }

    // Answers at once, echoed or in bursts; and a device that fails: no whole answer, the
    // reason, how long, and the quiet the line then owes.
    void respuestas()
    {
        const QByteArray mitad = ok().left(ok().size() / 2 + ok().size() % 2);
        const struct
        {
            const char *nombre;
            Fallos f;
            QByteArray esperado;
            int timeout = 2000, baudios = 115200;
            std::optional<MotivoEnlace> motivo = MotivoEnlace::Ninguno;  // none: any, without a whole answer
            int minMs = 0, maxMs = 5000, pendiente = 0;
        } casos[] = {
            {"answer at once", {.retardoMs = 0}, ok()},
            {"bursts 20 ms apart are joined", {.rafagas = 3, .pausaRafagasMs = 20, .retardoMs = 20}, ok()},
            {"a 400 ms gap ends the answer", {.rafagas = 2, .pausaRafagasMs = 400, .retardoMs = 20}, mitad, 2000, 115200,
             MotivoEnlace::Ninguno, 0, 5000, 2000},
            // 70 000 bytes take 100 ms at 7 Mbit/s (a pseudo-terminal takes any speed): cut after 200 ms.
            {"a trickle longer than a full answer", {.goteoMs = 30}, {}, 100, 7000000,
             MotivoEnlace::RespuestaDemasiadoLarga, 195, 600, 100},
            {"silence", {.silencio = true}, {}, 300, 115200, MotivoEnlace::SinRespuesta, 300, 1000, 300},
            {"port vanishing half-way", {.retardoMs = 20, .desconectar = true}, {}, 1000, 115200, std::nullopt, 0, 5000, -1},
        };
        for (const auto &c : casos) {
            QElapsedTimer reloj;
            reloj.start();
            int pendiente = 0;
            const RespuestaEnlace r = enviar(c.f, c.timeout, login(), c.baudios, &pendiente);
            const qint64 ms = reloj.elapsed();
            QVERIFY2(c.motivo ? r.motivo == *c.motivo && r.bytes.toHex() == c.esperado.toHex()
                              : !interpretarTrama(r.bytes).valida(),
                     qPrintable(QStringLiteral("%1: %2 %3").arg(c.nombre).arg(int(r.motivo.motivo)).arg(r.bytes.toHex())));
            QVERIFY2(c.pendiente < 0 || pendiente == c.pendiente, c.nombre);
            QVERIFY2(ms >= c.minMs && ms < c.maxMs, qPrintable(QString::number(ms) + QLatin1Char(' ') + c.nombre));
            QCOMPARE(sim->peticionesRecibidas(), 1);
            init();  // no late bytes, no note of this line for the next row
        }
    }

    // A late answer is never taken for the next request's, even of its type: the next exchange first
    // lets the line fall quiet for the failed one's wait, on the same link or (by the notes) a new one.
    void respuestaTardia()
    {
        for (const bool mismoEnlace : {true, false}) {
            init();
            RS232 enlace;
            enlace.numCom = sim->rutaDispositivo();
            enlace.setTimeout(200);
            QElapsedTimer reloj;
            reloj.start();
            // A wrong password, answered 150 ms after the wait: "login needed".
            sim->setFallos({.retardoMs = 350});
            QCOMPARE(enlace.sendData(login("mala")).motivo, MotivoEnlace::SinRespuesta);
            QCOMPARE(enlace.silencioPendienteMs(), 200);
            sim->setFallos(Fallos());
            enlace.setTimeout(1000);
            const QByteArray segunda = mismoEnlace ? enlace.sendData(login()).bytes : enviar(Fallos(), 1000).bytes;
            const qint64 ms = reloj.elapsed();
            QCOMPARE(segunda.toHex(), ok().toHex());
            QCOMPARE(enlace.silencioPendienteMs(), mismoEnlace ? 0 : 200);
            // Late answer at ~350 ms, 200 ms of quiet, then the 50 ms answer and 100 ms silence.
            QVERIFY2(ms >= 650 && ms < 1300, qPrintable(QString::number(ms)));
        }
    }

    // A missing port, one another program holds, a check that leaves the port closed; and the
    // port's errors on opening and during an exchange.
    void puertos()
    {
        RS232 enlace;
        enlace.numCom = QStringLiteral("/dev/ttyZNT-no-existe");
        QCOMPARE(enlace.checkComm(), MotivoEnlace::PuertoInexistente);
        const RespuestaEnlace r = enlace.sendData("x");
        QVERIFY(r.bytes.isEmpty() && r.motivo == MotivoEnlace::PuertoInexistente && !enlace.commIsOpen());
        enlace.numCom = sim->rutaDispositivo();
        QCOMPARE(enlace.checkComm(), MotivoEnlace::Ninguno);
        QVERIFY(!enlace.commIsOpen());
        QSerialPort otro(sim->rutaDispositivo());  // closed for real: another program can take it
        QVERIFY(otro.open(QIODevice::ReadWrite));
        QCOMPARE(enlace.checkComm(), MotivoEnlace::PuertoOcupado);
        QCOMPARE(enlace.sendData("x").motivo, MotivoEnlace::PuertoOcupado);

        const QMetaEnum errores = QMetaEnum::fromType<QSerialPort::SerialPortError>();
        for (const QStringList &c : lineasTsv(QStringLiteral("enlace/errores-puerto.tsv"))) {
            const auto error = QSerialPort::SerialPortError(errores.keyToValue(qPrintable(c.at(0))));
            QCOMPARE(motivoDeError(error, true), motivoDeNombre(c.at(1)));
            QCOMPARE(motivoDeError(error, false), motivoDeNombre(c.at(2)));
        }
    }

    // Answers are held to the request's type once the logger was seen to echo it (a login or file
    // request answered in time on a line owing no quiet), noted with the line for the next run. Each
    // step of fixtures/enlace/eco-tipo.tsv runs on a new link object (as another znt-cli run).
    void ecoDelTipo_data() { filasTsv(QStringLiteral("enlace/eco-tipo.tsv")); }
    void ecoDelTipo()
    {
        const QMap<QString, int> tipos{{"0", 0}, {"C", TramaComando}, {"L", TramaLogin}, {"F", TramaFichero}};
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), "datos"); });
        const QStringList pasos = camposTsv().mid(1);
        for (qsizetype i = 0; i < pasos.size(); ++i) {
            const QStringList p = pasos.at(i).split(QLatin1Char(' '));
            const int tipo = tipos.value(p.at(0));
            const QString carga = tipo == TramaLogin     ? QStringLiteral("1234")
                                  : tipo == TramaFichero ? QStringLiteral("K00.csv")
                                                         : QStringLiteral("AT^KORVENTIS=CUSTOMGETFILES");
            const Fallos f{.silencio = p.at(1) == "x", .retardoMs = 0, .tipoRespuesta = tipos.value(p.at(1), -1)};
            const RespuestaEnlace r = enviar(f, 300, *construirTrama(tipo, carga));
            const std::optional<bool> eco = p.at(4) == "-" ? std::nullopt : std::optional<bool>(p.at(4) == "eco");
            const QByteArray paso = "step " + QByteArray::number(i);
            QVERIFY2(r.motivo == motivoDeNombre(p.at(2)) && r.ecoTipo == eco, paso.constData());
            QVERIFY2(tipoTrama(r.bytes).value_or(-1) == tipos.value(p.at(3), -1), paso.constData());
            QVERIFY2(p.at(3) == "-" || longitudTramaRespuesta(r.bytes) == r.bytes.size(), paso.constData());
        }
    }

    // What a note written by hand owes now: a recent failure its wait, one three waits ago
    // nothing, one still to come nothing (and it goes). A new failure is noted over it.
    void notaDeuda()
    {
        const struct
        {
            qint64 haceMs;
            int debido;
            bool queda;
        } casos[] = {{1000, 2000, true}, {7000, 0, true}, {-60000, 0, false}};
        for (const auto &c : casos) {
            const QString ruta = RegistroSilencio::rutaNota(linea);
            escribirFichero(ruta, QByteArray::number(QDateTime::currentMSecsSinceEpoch() - c.haceMs) + " 2000\n");
            QCOMPARE(RegistroSilencio::pendiente(linea), c.debido);
            QCOMPARE(QFile::exists(ruta), c.queda);
            RegistroSilencio::anotar(linea, 300);
            QCOMPARE(RegistroSilencio::pendiente(linea), 300);
        }
    }

    // Whatever sits at a note's place and is not a plain file is no note: it is read without
    // waiting on it, counts as none, and is taken away so that the next note is a plain file.
    void notaQueNoEsFichero()
    {
        const struct
        {
            const char *clase;
            bool eco;  // the frame-type note instead of the quiet one
        } casos[] = {{"fifo", false}, {"fifo", true}, {"enlace", false}, {"carpeta", false}};
        for (const auto &c : casos) {
            RegistroSilencio::olvidar(linea);
            RegistroSilencio::anotarEcoTipo(linea, RegistroSilencio::EcoTipo::Desconocido);
            const QString ruta = c.eco ? RegistroSilencio::rutaNotaEco(linea) : RegistroSilencio::rutaNota(linea);
            const QString otra = escribirFichero(cache.filePath(QStringLiteral("otra-nota")),
                                                 c.eco ? "1\n" : QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + " 5000\n");
            if (qstrcmp(c.clase, "fifo") == 0)
                QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
            else
                QVERIFY(qstrcmp(c.clase, "enlace") == 0 ? QFile::link(otra, ruta) : QDir().mkdir(ruta));
            QElapsedTimer reloj;
            reloj.start();
            if (c.eco)
                QCOMPARE(RegistroSilencio::ecoTipo(linea), RegistroSilencio::EcoTipo::Desconocido);
            else
                QCOMPARE(RegistroSilencio::pendiente(linea), 0);
            QVERIFY(reloj.elapsed() < 1000);
            QVERIFY(!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink());
            QVERIFY(QFile::exists(otra));  // what a link pointed at is left alone
            RegistroSilencio::anotarEcoTipo(linea, RegistroSilencio::EcoTipo::SinEco);
            RegistroSilencio::anotar(linea, 400);
            QCOMPARE(RegistroSilencio::ecoTipo(linea), RegistroSilencio::EcoTipo::SinEco);
            QCOMPARE(RegistroSilencio::pendiente(linea), 400);
            QVERIFY(QFileInfo(ruta).isFile() && !QFileInfo(ruta).isSymLink());
        }
    }

    // The port list: one line per port, the device's description kept on one line with no
    // terminal controls; extra paths offered once.
    void listaDePuertos()
    {
        const auto id = [](const QString &t) -> std::optional<quint16> {
            return t.isEmpty() ? std::nullopt : std::optional<quint16>(t.toUShort(nullptr, 16));
        };
        for (const QStringList &c : lineasTsv(QStringLiteral("enlace/lineas-puerto.tsv"))) {
            QCOMPARE(lineaPuerto({"ttyUSB0", "/dev/ttyUSB0", textoTsv(c.at(0)), id(c.at(1)), id(c.at(2))}), c.at(3));
        }
        const QList<PuertoSerie> ofrecidos = puertosOfrecidos({{"ttyUSB0", "/dev/ttyUSB0"}, {"ttyACM0", "/dev/ttyACM0"}},
                                                              {"/dev/ttyACM0", "ttyUSB0", "/dev/pts/7"});
        QStringList rutas;
        for (const PuertoSerie &p : ofrecidos)
            rutas << p.ruta;
        QCOMPARE(rutas, (QStringList{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/pts/7"}));
    }
};

ZNT_PRUEBA(TstRS232)
#include "tst_rs232.moc"
