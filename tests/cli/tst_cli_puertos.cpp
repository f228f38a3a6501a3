// znt-cli and the serial ports as a user meets them: the port list, a port this user may
// not open, and a port another program holds.
#include "Simulador.h"
#include "link/PuertosSerie.h"
#include "support/Programa.h"

#include "support/Pruebas.h"

#include <QSerialPort>
#include <QStandardPaths>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString grupoDe(const QString &ruta)
{
    struct stat datos {};
    if (stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    const group *g = getgrgid(datos.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(datos.st_gid);
}
} // namespace

class TstCliPuertos : public QObject
{
    Q_OBJECT

    QString setpriv;
    const passwd *nadie = nullptr;

    // Runs znt-cli as a user with no special rights: nobody when the suite runs as root.
    Salida comoUsuario(const QStringList &args)
    {
        if (geteuid() != 0)
            return ejecutar(args);
        return ejecutarPrograma(setpriv, QStringList{"--reuid=" + QString::number(nadie->pw_uid),
                                                     "--regid=" + QString::number(nadie->pw_gid), "--clear-groups",
                                                     "--", QStringLiteral(ZNT_CLI)} + args);
    }

private slots:
    void initTestCase()
    {
        if (geteuid() == 0) {
            setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            nadie = getpwnam("nobody");
        }
    }

    // A port this user may not open, or that another program holds: the link failed, with one
    // message for its one reason (busy is not told as a permission problem, nor the reverse).
    void puertoRechazado_data()
    {
        QTest::addColumn<QString>("caso");  // "permiso", "root" (root:root 0600: no group would help) or "ocupado"
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no permission") << "permiso"
                                       << "No tiene permiso para abrir %1. Añada su usuario al grupo %2 y vuelva a "
                                          "iniciar la sesión.";
        QTest::newRow("no permission, English") << "permiso"
                                                << "No permission to open %1. Add your user to the %2 group and log in again.";
        QTest::newRow("no group to join") << "root"
                                          << "No tiene permiso para abrir %1. Pida al administrador del equipo permiso de "
                                             "lectura y escritura sobre ese dispositivo.";
        QTest::newRow("held by another program") << "ocupado" << "El puerto serie está siendo usado por otra aplicación";
        QTest::newRow("held by another program, English") << "ocupado"
                                                          << "The serial port is being used by another application";
    }
    void puertoRechazado()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        if (caso == QLatin1String("root") && geteuid() != 0)
            QSKIP("only root can hand the node to root");
        if (geteuid() == 0 && (setpriv.isEmpty() || !nadie))
            QSKIP("running as root with no unprivileged user to switch to (setpriv and the user nobody are needed)");
        const Simulador pty;  // its device end, as a serial port's
        QVERIFY(pty.valido());
        const QByteArray nodo = QFile::encodeName(pty.rutaDispositivo());
        QSerialPort otro(pty.rutaDispositivo());
        if (caso == QLatin1String("ocupado")) {
            QCOMPARE(chmod(nodo.constData(), 0666), 0);
            QVERIFY(otro.open(QIODevice::ReadWrite));
        } else if (caso == QLatin1String("root")) {
            QCOMPARE(chown(nodo.constData(), 0, 0), 0);
            QCOMPARE(chmod(nodo.constData(), 0600), 0);
        } else if (geteuid() == 0) {
            // As a USB adapter comes: read and write for its owner and group only.
            if (const group *dialout = getgrnam("dialout"))
                QCOMPARE(chown(nodo.constData(), 0, dialout->gr_gid), 0);
            QCOMPARE(chmod(nodo.constData(), 0660), 0);
        } else {
            QCOMPARE(chmod(nodo.constData(), 0), 0);
        }
        const bool ingles = QByteArray(QTest::currentDataTag()).contains("English");
        QStringList args{"--port", pty.rutaDispositivo(), "--timeout", "200", "exchange", "AT"};
        if (ingles)
            args.prepend(QStringLiteral("--english"));
        const Salida s = comoUsuario(args);
        QCOMPARE(s.codigo, 4);
        mensaje.replace("%1", pty.rutaDispositivo()).replace("%2", grupoDe(pty.rutaDispositivo()));
        QVERIFY2(s.err.contains(mensaje), qPrintable(s.err));
        QCOMPARE(s.err.contains(ingles ? "another application" : "otra aplicación"), caso == QLatin1String("ocupado"));
        QVERIFY(s.out.isEmpty());
    }

    void lista()
    {
        const Simulador pty;
        const auto primerosCampos = [](const QString &salida) {
            QStringList campos;
            for (const QString &linea : salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                campos << linea.section(QStringLiteral("  "), 0, 0);
            return campos;
        };
        QStringList delSistema;
        for (const PuertoSerie &p : puertosDelSistema())
            delSistema << p.ruta;
        Salida s = ejecutar({"ports"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(primerosCampos(s.out), delSistema);
        // A port given with --port is listed as the window lists it, once.
        s = ejecutar({"--port", pty.rutaDispositivo(), "ports"});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(primerosCampos(s.out), delSistema + QStringList{pty.rutaDispositivo()});
    }
};

ZNT_PRUEBA(TstCliPuertos)
#include "tst_cli_puertos.moc"
