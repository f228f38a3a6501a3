// The line notes kept across runs: what a note owes, what is not taken for one, a folder that
// cannot be written, and a note that asks for ten minutes of quiet.
#include "Simulador.h"
#include "link/RS232.h"
#include "link/RegistroSilencio.h"
#include "protocol/Mensajes.h"
#include "support/Programa.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

#include <sys/stat.h>

namespace {
// The serial link, telling which line it talks over.
struct LineaSerie : RS232
{
    using RS232::identificadorLinea;
};

QString lineaDe(const QString &puerto)
{
    LineaSerie enlace;
    enlace.numCom = puerto;
    return enlace.identificadorLinea();
}

bool escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool esFicheroNormal(const QString &ruta)
{
    struct stat datos {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode);
}
} // namespace

class TstRegistroSilencio : public QObject
{
    Q_OBJECT

    QTemporaryDir cache;
    const QString linea = QStringLiteral("/dev/ttyZNT-prueba 1.2");

private slots:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        QVERIFY(QDir().mkpath(RegistroSilencio::carpeta()));
    }
    void init()
    {
        RegistroSilencio::olvidar(linea);
        RegistroSilencio::anotarEcoTipo(linea, RegistroSilencio::EcoTipo::Desconocido);
    }

    // What a note written by hand owes now: a recent failure its wait, one three waits ago
    // nothing, one still to come nothing (and it goes). A new failure is noted over it.
    void deuda()
    {
        const struct
        {
            qint64 haceMs;
            int debido;
            bool queda;
        } casos[] = {{1000, 2000, true}, {7000, 0, true}, {-60000, 0, false}};
        for (const auto &c : casos) {
            const QString ruta = RegistroSilencio::rutaNota(linea);
            const qint64 momento = QDateTime::currentMSecsSinceEpoch() - c.haceMs;
            QVERIFY(escribir(ruta, QByteArray::number(momento) + " 2000\n"));
            QCOMPARE(RegistroSilencio::pendiente(linea), c.debido);
            QCOMPARE(QFile::exists(ruta), c.queda);
            RegistroSilencio::anotar(linea, 300);
            QCOMPARE(RegistroSilencio::pendiente(linea), 300);
        }
    }

    // Whatever sits at a note's place and is not a plain file is no note: it is read without
    // waiting on it, counts as none, and is taken away so that the next note is a plain file.
    void notaQueNoEsFichero_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("eco");  // the frame-type note instead of the quiet one
        QTest::newRow("pipe") << "fifo" << false;
        QTest::newRow("pipe as the frame-type note") << "fifo" << true;
        QTest::newRow("link to a note") << "enlace" << false;
        QTest::newRow("empty folder") << "carpeta" << false;
    }
    void notaQueNoEsFichero()
    {
        QFETCH(QString, clase);
        QFETCH(bool, eco);
        const QString ruta = eco ? RegistroSilencio::rutaNotaEco(linea) : RegistroSilencio::rutaNota(linea);
        const QString otra = cache.filePath(QStringLiteral("otra-nota"));
        QVERIFY(escribir(otra, eco ? QByteArray("1\n") : QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + " 5000\n"));
        const QByteArray nombre = QFile::encodeName(ruta);
        if (clase == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(nombre.constData(), 0600), 0);
        else if (clase == QLatin1String("enlace"))
            QVERIFY(QFile::link(otra, ruta));
        else
            QVERIFY(QDir().mkdir(ruta));
        QElapsedTimer reloj;
        reloj.start();
        if (eco)
            QCOMPARE(RegistroSilencio::ecoTipo(linea), RegistroSilencio::EcoTipo::Desconocido);
        else
            QCOMPARE(RegistroSilencio::pendiente(linea), 0);
        QVERIFY(reloj.elapsed() < 1000);
        QVERIFY(!QFileInfo::exists(ruta) && !QFileInfo(ruta).isSymLink());
        QVERIFY(QFile::exists(otra));  // what a link pointed at is left alone
        if (eco) {
            RegistroSilencio::anotarEcoTipo(linea, RegistroSilencio::EcoTipo::SinEco);
            QCOMPARE(RegistroSilencio::ecoTipo(linea), RegistroSilencio::EcoTipo::SinEco);
        } else {
            RegistroSilencio::anotar(linea, 400);
            QCOMPARE(RegistroSilencio::pendiente(linea), 400);
        }
        QVERIFY(esFicheroNormal(ruta));
    }

    // A notes folder that cannot be made is told once on stderr, however many notes the run
    // would write; the run itself goes on.
    void carpetaSinEscrituraSeDiceUnaVez()
    {
        Simulador sim;
        Fallos f;
        f.silencio = true;
        sim.setFallos(f);
        sim.iniciarEnHilo();
        const QString fichero = cache.filePath(QStringLiteral("no-es-carpeta"));
        QVERIFY(escribir(fichero, "x"));
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("XDG_CACHE_HOME"), fichero);
        const Salida s = ejecutarConEntrada({"--english", "--port", sim.rutaDispositivo(), "--timeout", "200", "console"},
                                            "AT^KORVENTIS=GETCONFIG\nAT^KORVENTIS=GETCONFIG\nAT^KORVENTIS=GETCONFIG\n",
                                            entorno);
        QCOMPARE(sim.peticionesRecibidas(), 3);
        QCOMPARE(s.err.count(QStringLiteral("cannot keep the line notes in ") + fichero + QStringLiteral("/znt-configurator")), 1);
    }

    // A note left by a run with a ten-minute wait holds the next run for 15 s at most (under
    // the wait scale), and that run says on its status line what it waits for.
    void notaDeDiezMinutos()
    {
        Simulador sim;
        sim.conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        sim.iniciarEnHilo();
        RegistroSilencio::anotar(lineaDe(sim.rutaDispositivo()), 600000);
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = ejecutar({"--english", "--port", sim.rutaDispositivo(), "files", "list"});
        const qint64 ms = reloj.elapsed();
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        const int tope = esperaDispositivoProgramas(LectorRespuesta::maxSilencioPrevioMs);
        QVERIFY2(ms >= tope - 100 && ms < tope + 10000, qPrintable(QString::number(ms)));
        QVERIFY2(s.err.contains(QStringLiteral("Waiting for the line to fall quiet")), qPrintable(s.err));
        QCOMPARE(RegistroSilencio::pendiente(lineaDe(sim.rutaDispositivo())), 0);
    }
};

ZNT_PRUEBA(TstRegistroSilencio)
#include "tst_registro_silencio.moc"
