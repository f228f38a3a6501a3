// The data files on the simulated logger: listing, deleting and importing them.
#include "base/Espera.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "files/BorradoFicheros.h"
#include "files/ImportacionFicheros.h"
#include "files/NombreFichero.h"
#include "support/BancoLocal.h"
#include "support/DesenlacePrueba.h"
#include "support/EnlaceCortado.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const QByteArray csv("fecha;nivel\r\n2026-01-05T10:00:00Z;1,25\r\n\xff\x00\x80\x81 bytes\n", 49);

// A table's list; "-" is none.
QStringList partes(const QString &s) { return s == QLatin1String("-") ? QStringList{} : s.split(QLatin1Char(';')); }
// Status lines joined by "|"; "-" is none.
QStringList lineas(const QString &s) { return s == QLatin1String("-") ? QStringList{} : s.split(QLatin1Char('|')); }
// A path in a folder, the folder made first.
QString dentro(const QString &carpeta, const char *nombre = "")
{
    QDir().mkpath(carpeta);
    return *nombre ? carpeta + '/' + QLatin1String(nombre) : carpeta;
}
QList<int> enteros(const QString &s)
{
    QList<int> r;
    for (const QString &n : partes(s))
        r.append(n.toInt());
    return r;
}
QStringList contenido(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
QStringList enDispositivo(Simulador &sim)
{
    return sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
}

// Feedback that can stop the run when the first deletion starts, the device slow to answer it.
struct FeedbackParada : FeedbackRegistro
{
    Simulador *sim = nullptr;
    void setEstado(const QString &m) override
    {
        FeedbackRegistro::setEstado(m);
        if (sim && m.startsWith(QLatin1String("Borrando fichero "))) {
            Fallos f = sim->fallos();
            f.retardoMs = 5000;
            std::exchange(sim, nullptr)->setFallos(f);
            QTimer::singleShot(300, [] { pedirInterrupcion(SIGTERM); });
        }
    }
};

// A logged-in simulated logger holding the files given, logging its requests; the folder the
// import is given, not made yet.
struct Entorno
{
    explicit Entorno(const QStringList &ficheros, const QByteArray &bytes = csv)
    {
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString &n : ficheros)
                d.ficheros.anadir(n, bytes);
        });
        if (!b.sim.setFicheroLog(tmp.filePath(QStringLiteral("peticiones.log"))))
            qFatal("no request log");
    }
    QString carpeta() const { return tmp.filePath(QStringLiteral("data")); }
    // The files asked for, by name.
    QStringList pedidos() const
    {
        QStringList r;
        for (const QByteArray &linea : bytesDeFichero(tmp.filePath(QStringLiteral("peticiones.log"))).split('\n'))
            if (linea.startsWith("3 "))
                r.append(QString::fromUtf8(linea.mid(2)));
        return r;
    }

    QTemporaryDir tmp;
    BancoLocal b;
    ListaFicheros lista;
};
} // namespace

class TstFicheros : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    // The logger holds a.csv and b.txt: listing them, deleting them all or one.
    void operaciones_data() { filasTsv(QStringLiteral("ficheros/operaciones.tsv")); }
    void operaciones()
    {
        const QStringList c = camposTsv();
        idiomaIngles = c[10] == QLatin1String("en");
        BancoLocal b;
        Fallos f = b.sim.fallos();
        f.ocupadoProximas = c[3].toInt();
        b.sim.setFallos(f);
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (const QString n : {"a.csv", "b.txt"})
                d.ficheros.anadir(n, n.toUtf8());
            d.logueado = c[2] == QLatin1String("1");
            d.ficheros.respuestaLista = c[4] == QLatin1String("-") ? QByteArray() : c[4].toUtf8();
            d.ficheros.borradosFallidos = c[5].toInt();
        });
        // A busy or login-needed deletion pauses 2 s (scaled) before its status line; no other does.
        const bool pausa = c[1] == QLatin1String("one") && tipoDesenlaceDe(c[7]) >= Desenlace::Ocupado;
        escalaEsperas = pausa ? 0.1 : 1.0;
        ListaFicheros l;
        l.LFicheros = c[1] == QLatin1String("list") ? QStringList{"from.before.csv"} : QStringList{"a.csv", "b.txt"};
        refreshNumberOfFiles(l);
        QList<QStringList> pantalla;  // what the window shows each time the list is repainted
        l.repintar = [&] { pantalla.append(l.LFicheros); };
        b.prompts.respuestas = {true};
        QElapsedTimer t;
        t.start();
        const Desenlace d = c[1] == QLatin1String("list") ? BGetFileList_Click(b.op, l)
                            : c[1] == QLatin1String("all") ? BDelFiles_Click(b.op, l) : ::deleteFile(b.op, c[6]);
        QVERIFY2(pausa ? t.elapsed() >= 200 : t.elapsed() < 1500, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(d.tipo, tipoDesenlaceDe(c[7]));
        QCOMPARE(enDispositivo(b.sim), partes(c[9]));
        QCOMPARE(b.feedback.estados, lineas(c[11]));
        if (c[1] == QLatin1String("one")) {
            // Sent as is.
            QCOMPARE(b.sim.ultimaPeticion().mid(5).chopped(2), "AT^KORVENTIS=CUSTOMDELFILE," + c[6].toUtf8());
            return;
        }
        QCOMPARE(l.LFicheros, partes(c[8]));
        QCOMPARE(l.LLISTA, c[12]);
        QCOMPARE(b.feedback.actualizacionesFicheros, 1);
        QCOMPARE(b.feedback.botones, (QList<QPair<bool, bool>>{{false, false}, {true, true}}));
        if (c[1] == QLatin1String("list")) {
            // The old list is gone from the screen before the device is asked; only an answer
            // reaches the trace.
            QCOMPARE(pantalla.first(), QStringList{});
            QCOMPARE(pantalla.last(), partes(c[8]));
            const bool respondida = d.tipo != Desenlace::Ocupado && d.tipo != Desenlace::LoginNecesario;
            QCOMPARE(b.feedback.traza.size(), respondida ? 1 : 0);
            if (c[4] != QLatin1String("-"))
                QCOMPARE(b.feedback.traza.value(0), c[4]);
        } else {
            QCOMPARE(b.prompts.preguntas, QStringList{c[13]});
        }
    }

    // Declined, or anything but "ALL": nothing is sent and nothing changes.
    void borrarSinEnviar()
    {
        BancoLocal b;
        ListaFicheros l;
        l.LFicheros = QStringList{"a.csv"};
        b.prompts.respuestas = {false};
        QCOMPARE(BDelFiles_Click(b.op, l).tipo, Desenlace::Cancelado);
        QCOMPARE(b.prompts.preguntas.size(), 1);
        QCOMPARE(borrarFicheros(b.op, l, QStringLiteral("a.csv")).tipo, Desenlace::Rechazado);
        QCOMPARE(b.sim.peticionesRecibidas(), 0);
        QCOMPARE(l.LFicheros, QStringList{"a.csv"});
        QVERIFY(b.feedback.botones.isEmpty() && b.feedback.estados.isEmpty());
    }

    void nombreSeguro()
    {
        for (const QString n : {"LOG_20260105.csv", "pozo año 2.txt", ".csv"})
            QVERIFY2(nombreFicheroSeguro(n), qPrintable(n));
        for (const QString n : {"../x.csv", "/etc/x.csv", "a\\b.csv", "sub/x.csv", "x..csv", "a\tb.csv", "a.csv\n", "a\x7f.csv", ""})
            QVERIFY2(!nombreFicheroSeguro(n), qPrintable(n));
        QVERIFY(!nombreFicheroSeguro(QStringLiteral("a.csv") + QChar(0x81)));  // a C1 control
    }

    // Importing into a folder: what is stored, given up, kept, deleted, asked and shown. A file
    // the folder cannot take is downloaded once, and the user told why. Stopped while the device
    // deletes a stored file, the request went out: the file may be gone, and it is neither said
    // to have failed nor listed as left on the device.
    void importar_data() { filasTsv(QStringLiteral("ficheros/importacion.tsv")); }
    void importar()
    {
        const QStringList c = camposTsv();
        const QStringList marcas = partes(c[5]);
        idiomaIngles = c[17] == QLatin1String("en");
        Entorno e(partes(c[1]), marcas.contains(QStringLiteral("full")) ? QByteArray(20000, 'n') : csv);
        QString carpeta = e.carpeta();
        if (marcas.contains(QStringLiteral("old")))
            escribirFichero(dentro(carpeta, "a.csv"), "old");
        if (marcas.contains(QStringLiteral("nofolder")))
            escribirFichero(carpeta, "a file where the folder goes");
        if (marcas.contains(QStringLiteral("readonly")) && ::geteuid() == 0)
            carpeta = QStringLiteral("/proc");  // not even root can add a file there
        else if (marcas.contains(QStringLiteral("readonly")))
            QFile::setPermissions(dentro(carpeta), QFile::ReadOwner | QFile::ExeOwner);
        e.b.sim.conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.ocupadoPorFichero.insert(QStringLiteral("a.csv"), c[3].toInt());
            d.ficheros.borradosFallidos = c[4].toInt();
            d.logueado = !marcas.contains(QStringLiteral("nologin"));
        });
        if (c[2] != QLatin1String("*"))
            e.lista.LFicheros = partes(c[2]);
        else
            QVERIFY(leerFicherosDeDispositivo(e.b.op, e.lista));
        FeedbackParada feedback;
        feedback.sim = marcas.contains(QStringLiteral("stop")) ? &e.b.sim : nullptr;
        for (const QChar r : c[7])
            e.b.prompts.respuestas.append(r == '1');
        const SiExiste siExiste = marcas.contains(QStringLiteral("keep")) ? SiExiste::Conservar
                                  : marcas.contains(QStringLiteral("end")) ? SiExiste::Terminar
                                                                           : SiExiste::Preguntar;
        const bool borrar = c[6] == QLatin1String("delete");
        // Cut: from the first request of a.csv on, the link does not open.
        EnlaceCortado enlace(e.b.enlace, {}, marcas.contains(QStringLiteral("cut")) ? "a.csv" : "");
        Operacion op{enlace, feedback, e.b.prompts};
        // A file size limit stands in for a full disk: writes past 1000 bytes fail.
        rlimit antes{};
        getrlimit(RLIMIT_FSIZE, &antes);
        rlimit limite = antes;
        limite.rlim_cur = marcas.contains(QStringLiteral("full")) ? 1000 : antes.rlim_cur;
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limite);
        const ResultadoImportacion r = BImportar_Click(op, e.lista, borrar ? 1 : 0, carpeta, siExiste);
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
        olvidarInterrupcion();
        QFile::setPermissions(e.carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(r.desenlace.tipo, tipoDesenlaceDe(c[8]));
        QCOMPARE(r.desenlace.matiz, r.sinBorrar.isEmpty() ? Desenlace::SinMatiz : Desenlace::SinBorrar);
        if (!r.sinBorrar.isEmpty())
            QCOMPARE(r.desenlace.detalle, r.sinBorrar.join(u','));
        QCOMPARE(r.importados, partes(c[9]));
        QCOMPARE(r.fallidos, partes(c[10]));
        QCOMPARE(r.sinBorrar, partes(c[11]));
        QCOMPARE(r.conservados, partes(c[12]));
        QCOMPARE(r.existente, siExiste == SiExiste::Terminar ? QStringLiteral("a.csv") : QString());
        QStringList preguntas;
        for (const QString &p : partes(c[13]))
            preguntas << "El fichero " + carpeta + '/' + p.mid(2)
                             + (p.startsWith('S') ? " ya existe en destino. ¿Desea sobreescribirlo?"
                                                  : " se ha importado con ERROR. ¿Desea continuar importando archivos?");
        QCOMPARE(e.b.prompts.preguntas, preguntas);
        if (c[14] != QLatin1String("*"))
            QCOMPARE(e.pedidos(), partes(c[14]));
        // Byte for byte; a file not stored keeps its older copy; nothing lands anywhere else.
        QCOMPARE(carpeta == e.carpeta() ? contenido(carpeta) : QStringList{}, partes(c[15]));
        for (const QString &n : partes(c[15]))
            QCOMPARE(bytesDeFichero(e.carpeta() + '/' + n), r.importados.contains(n) ? csv : QByteArray("old"));
        QCOMPARE(contenido(e.tmp.path()).join(u' '), QFileInfo::exists(e.carpeta()) ? "data peticiones.log" : "peticiones.log");
        QCOMPARE(enDispositivo(e.b.sim), partes(c[16]));
        // The list is read again: what was deleted is gone from it.
        if (borrar && r.desenlace)
            QCOMPARE(e.lista.LFicheros, partes(c[16]).filter(QRegularExpression("\\.(csv|txt)$")));
        QCOMPARE(feedback.botones.first(), qMakePair(false, false));
        QCOMPARE(feedback.botones.last(), qMakePair(true, true));
        for (const QString &n : r.fallidos)
            if (!nombreFicheroSeguro(n))
                QCOMPARE(feedback.traza.count("Nombre de fichero no válido: " + n), 4);
        QCOMPARE(feedback.progreso, enteros(c[18]));
        QCOMPARE(feedback.estados, lineas(c[19]));
        const QString aviso = c[20] == QLatin1String("-") ? QString() : c[20];
        QCOMPARE(e.b.prompts.mensajes.size(), aviso.isEmpty() ? 0 : 1);
        QVERIFY2(e.b.prompts.mensajes.value(0).startsWith(aviso), qPrintable(e.b.prompts.mensajes.value(0)));
    }
};

ZNT_PRUEBA(TstFicheros)
#include "tst_ficheros.moc"
