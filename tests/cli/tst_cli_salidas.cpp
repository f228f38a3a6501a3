// znt-cli's exit statuses come from outcomes, never from what a message says: the mapping,
// and one run of the program per status in each language against the simulated logger.
#include "Salidas.h"
#include "Simulador.h"
#include "support/Programa.h"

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
    void programa_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("password");  // logged in with it first; empty: no login
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("fallo");     // "busy", "silent" or "malformed" for the run
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensaje");   // the last status line
        const QStringList power{"power", "on"};
        const QStringList leer{"get-config"};
        QTest::newRow("0") << false << "1234" << power << "" << 0 << "Operación ejecutada CORRECTAMENTE";
        QTest::newRow("0, English") << true << "1234" << power << "" << 0 << "Operation SUCCESSFULLY executed";
        QTest::newRow("4, damaged") << false << "1234" << leer << "malformed" << 4 << "Operación ejecutada con ERROR";
        QTest::newRow("4, damaged, English") << true << "1234" << leer << "malformed" << 4 << "Operation executed with ERROR";
        // No answer at all is the link's failure; the window's status line stays the plain error.
        QTest::newRow("4") << false << "1234" << leer << "silent" << 4 << "Operación ejecutada con ERROR";
        QTest::newRow("4, English") << true << "1234" << leer << "silent" << 4 << "Operation executed with ERROR";
        QTest::newRow("2") << false << "1234" << power << "busy" << 2 << "Operación ejecutada con ERROR.";
        QTest::newRow("2, English") << true << "1234" << power << "busy" << 2 << "Operation executed with ERROR.";
        QTest::newRow("3") << false << "" << QStringList{"login"} << "" << 3
                           << "Operación ejecutada con ERROR. El PASSWORD de acceso NO es correcto.";
        QTest::newRow("3, English") << true << "" << QStringList{"login"} << "" << 3
                                    << "Operation executed with ERROR. Access PASSWORD is not correct.";
    }
    void programa()
    {
        QFETCH(bool, ingles);
        QFETCH(QString, password);
        QFETCH(QStringList, args);
        QFETCH(QString, fallo);
        QFETCH(int, codigo);
        QFETCH(QString, mensaje);
        Simulador sim;
        sim.setConfiguracion(QStringLiteral("SENSOR_type:1"));
        sim.iniciarEnHilo();
        const QString puerto = sim.rutaDispositivo();
        if (!password.isEmpty())
            QCOMPARE(ejecutar({"--port", puerto, "exchange", "--type", "4"}, entornoCon("ZNT_PASSWORD", password)).codigo, 0);
        Fallos f;
        f.ocupadoProximas = fallo == QLatin1String("busy") ? 1 : 0;
        f.silencio = fallo == QLatin1String("silent");
        f.checksumMalo = fallo == QLatin1String("malformed");
        sim.setFallos(f);
        QStringList todos = QStringList{"--port", puerto} + args;
        if (ingles)
            todos.prepend(QStringLiteral("--english"));
        // Without a login this one is the wrong password.
        const Salida s = ejecutar(todos, entornoCon("ZNT_PASSWORD", "0000"));
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.ultimaLineaErr(), mensaje);
    }
};

ZNT_PRUEBA(TstCliSalidas)
#include "tst_cli_salidas.moc"
