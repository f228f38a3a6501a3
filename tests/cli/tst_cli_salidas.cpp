// znt-cli's exit statuses come from outcomes, never from what a message says: the mapping,
// and the status lines in English (tst_cli_desenlaces runs every verb in Spanish).
#include "Salidas.h"
#include "support/RegistradorCli.h"

#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(Desenlace)

class TstCliSalidas : public QObject
{
    Q_OBJECT

private slots:
    void desenlaces_data()
    {
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<int>("salida");
        QTest::newRow("success") << Desenlace(Desenlace::Correcto) << 0;
        QTest::newRow("refused") << Desenlace(Desenlace::Rechazado) << 1;
        QTest::newRow("damaged answer") << Desenlace::deDefecto(DefectoTrama::Suma, 2000) << 4;
        QTest::newRow("declined") << Desenlace(Desenlace::Cancelado) << 1;
        QTest::newRow("local file") << Desenlace::local(QStringLiteral("x")) << 1;
        QTest::newRow("busy") << Desenlace(Desenlace::Ocupado) << 2;
        QTest::newRow("login needed or wrong password") << Desenlace(Desenlace::LoginNecesario) << 3;
        QTest::newRow("link failed") << Desenlace(Desenlace::FalloEnlace) << 4;
        QTest::newRow("interrupted") << Desenlace(Desenlace::Interrumpido) << 130;
    }
    void desenlaces()
    {
        QFETCH(Desenlace, desenlace);
        QFETCH(int, salida);
        QCOMPARE(salidaDe(desenlace), salida);
    }

    // The busy run ends on the plain error line (the busy answer shows only on the way), and
    // the wrong password never says "login": the status still tells them apart.
    void enIngles_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("fallo");  // "busy", "silent" or "malformed" for the run
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");  // the last status line
        const QStringList power{"power", "on"};
        const QStringList leer{"get-config"};
        QTest::newRow("0") << true << power << "" << 0 << "Operation SUCCESSFULLY executed";
        QTest::newRow("4, damaged") << true << leer << "malformed" << 4 << "Operation executed with ERROR";
        QTest::newRow("4, silent") << true << leer << "silent" << 4 << "Operation executed with ERROR";
        QTest::newRow("2") << true << power << "busy" << 2 << "Operation executed with ERROR.";
        QTest::newRow("3, login needed") << false << QStringList{"exchange", "AT^KORVENTIS=GETCONFIG"} << "" << 3
                                         << "Operation executed with ERROR. Login needed.";
        QTest::newRow("3, wrong password") << false << QStringList{"login"} << "" << 3
                                           << "Operation executed with ERROR. Access PASSWORD is not correct.";
    }
    void enIngles()
    {
        QFETCH(bool, login);
        QFETCH(QStringList, args);
        QFETCH(QString, fallo);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        RegistradorCli r(QStringLiteral("SENSOR_type:1"));
        if (login)
            r.entrar();
        Fallos f;
        f.ocupadoProximas = fallo == QLatin1String("busy") ? 1 : 0;
        f.silencio = fallo == QLatin1String("silent");
        f.checksumMalo = fallo == QLatin1String("malformed");
        r.sim->setFallos(f);
        const Salida s = r.cli(QStringList{"--english"} + args, {"ZNT_PASSWORD=0000"});
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.ultimaLineaErr(), mensaje);
    }
};

ZNT_PRUEBA(TstCliSalidas)
#include "tst_cli_salidas.moc"
