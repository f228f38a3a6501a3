// znt-cli and the serial ports as a user meets them: the port list, a port this user may
// not open, and a port another program holds.
#include "link/PuertosSerie.h"
#include "support/Programa.h"

#include <QSerialPort>
#include <QStandardPaths>
#include "support/Pruebas.h"

#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A pseudo-terminal whose device end exists while the object lives.
struct Pseudoterminal
{
    Pseudoterminal()
    {
        maestro = posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro >= 0 && grantpt(maestro) == 0 && unlockpt(maestro) == 0)
            nodo = QString::fromLocal8Bit(ptsname(maestro));
    }
    ~Pseudoterminal()
    {
        if (maestro >= 0)
            ::close(maestro);
    }
    int maestro = -1;
    QString nodo;
};

QString grupoDe(const QString &ruta)
{
    struct stat datos {};
    if (stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    const group *g = getgrgid(datos.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(datos.st_gid);
}

QStringList primerosCampos(const QString &salida)
{
    QStringList campos;
    for (const QString &linea : salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        campos << linea.section(QStringLiteral("  "), 0, 0);
    return campos;
}
} // namespace

class TstCliPuertos : public QObject
{
    Q_OBJECT

    // Runs znt-cli as a user with no special rights: nobody when the suite runs as root.
    Salida comoUsuario(const QStringList &args)
    {
        if (geteuid() != 0)
            return ejecutar(args);
        return ejecutarPrograma(setpriv, QStringList{"--reuid=" + QString::number(nadie->pw_uid),
                                                     "--regid=" + QString::number(nadie->pw_gid),
                                                     "--clear-groups", "--", QStringLiteral(ZNT_CLI)}
                                             + args);
    }

    QString setpriv;
    const passwd *nadie = nullptr;

private slots:
    void initTestCase()
    {
        if (geteuid() == 0) {
            setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            nadie = getpwnam("nobody");
        }
    }

    void puertoRechazado_data()
    {
        QTest::addColumn<bool>("ocupado");
        QTest::addColumn<bool>("soloRoot");
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("mensaje");
        const QString sinPermiso = QStringLiteral("No tiene permiso para abrir %1. Añada su usuario al grupo %2 y vuelva a iniciar la sesión.");
        QTest::newRow("no permission") << false << false << false << sinPermiso;
        QTest::newRow("no permission, English") << false << false << true
                                                << QStringLiteral("No permission to open %1. Add your user to the %2 group and log in again.");
        // root:root 0600: no group would help, so none is named.
        QTest::newRow("no group to join") << false << true << false
                                          << QStringLiteral("No tiene permiso para abrir %1. Pida al administrador del equipo permiso de lectura y escritura sobre ese dispositivo.");
        QTest::newRow("held by another program") << true << false << false
                                                 << QStringLiteral("El puerto serie está siendo usado por otra aplicación");
        QTest::newRow("held by another program, English") << true << false << true
                                                          << QStringLiteral("The serial port is being used by another application");
    }
    void puertoRechazado()
    {
        QFETCH(bool, ocupado);
        QFETCH(bool, soloRoot);
        QFETCH(bool, ingles);
        QFETCH(QString, mensaje);
        if (soloRoot && geteuid() != 0)
            QSKIP("only root can hand the node to root");
        if (geteuid() == 0 && (setpriv.isEmpty() || !nadie))
            QSKIP("running as root with no unprivileged user to switch to (setpriv and the user nobody are needed)");
        Pseudoterminal pty;
        QVERIFY(!pty.nodo.isEmpty());
        const QByteArray nodo = QFile::encodeName(pty.nodo);
        QSerialPort otro(pty.nodo);
        if (ocupado) {
            // Anyone may open it, but another program already has.
            QCOMPARE(chmod(nodo.constData(), 0666), 0);
            QVERIFY(otro.open(QIODevice::ReadWrite));
        } else if (soloRoot) {
            QCOMPARE(chown(nodo.constData(), 0, 0), 0);
            QCOMPARE(chmod(nodo.constData(), 0600), 0);
        } else if (geteuid() == 0) {
            // As a USB adapter comes: read and write for its owner and group only.
            const group *dialout = getgrnam("dialout");
            if (dialout)
                QCOMPARE(chown(nodo.constData(), 0, dialout->gr_gid), 0);
            QCOMPARE(chmod(nodo.constData(), 0660), 0);
        } else {
            QCOMPARE(chmod(nodo.constData(), 0), 0);
        }
        QStringList args{"--port", pty.nodo, "--timeout", "200", "exchange", "AT"};
        if (ingles)
            args.prepend(QStringLiteral("--english"));
        const Salida s = comoUsuario(args);
        // The link failed: its own status, whatever the reason.
        QCOMPARE(s.codigo, 4);
        const QString esperado = mensaje.contains(QLatin1String("%2")) ? mensaje.arg(pty.nodo, grupoDe(pty.nodo))
                                : mensaje.contains(QLatin1String("%1")) ? mensaje.arg(pty.nodo) : mensaje;
        QVERIFY2(s.err.contains(esperado), qPrintable(s.err));
        // One reason, one message: busy is not told as a permission problem, nor the reverse.
        QCOMPARE(s.err.contains(ingles ? QStringLiteral("another application") : QStringLiteral("otra aplicación")), ocupado);
        QVERIFY(s.out.isEmpty());
    }

    void lista()
    {
        Pseudoterminal pty;
        QVERIFY(!pty.nodo.isEmpty());
        QStringList delSistema;
        for (const PuertoSerie &p : puertosDelSistema())
            delSistema << p.ruta;
        Salida s = ejecutar({"ports"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(primerosCampos(s.out), delSistema);
        // A port given with --port is listed as the window lists it, once.
        s = ejecutar({"--port", pty.nodo, "ports"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(primerosCampos(s.out), delSistema + QStringList{pty.nodo});
    }
};

ZNT_PRUEBA(TstCliPuertos)
#include "tst_cli_puertos.moc"
