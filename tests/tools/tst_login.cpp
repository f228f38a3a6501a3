// Login and password change against the simulated logger.
#include "config/PaginaConfiguracion.h"
#include "tools/Login.h"
#include "protocol/Trama.h"
#include "support/Banco.h"

#include "support/Pruebas.h"

#include <QtTest>

using Botones = QPair<bool, bool>;

class TstLogin : public QObject
{
    Q_OBJECT

    static PasosLogin pasos(bool enlaceOk, std::optional<QString> password, int *limpiezas = nullptr)
    {
        PasosLogin p;
        p.prepararEnlace = [enlaceOk] { return enlaceOk ? Desenlace(Desenlace::Correcto) : Desenlace::deEnlace(MotivoEnlace::PuertoInexistente, 0); };
        p.pedirPassword = [password] { return password; };
        p.clearFieldsData = [limpiezas] {
            if (limpiezas)
                ++*limpiezas;
        };
        return p;
    }

    static QString noPermitidos()
    {
        return QStringLiteral("ERROR. El Password contiene caracteres no permitidos ({, } o \\r\\n)");
    }

private slots:
    void resultados_data()
    {
        QTest::addColumn<bool>("enlaceOk");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("cancelado");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<bool>("correcto");
        QTest::addColumn<int>("enviadas");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("mensaje");  // message box, if any
        QTest::newRow("right password, blanks around") << true << "  1234 " << false << 0 << true << 2 << "Operación ejecutada CORRECTAMENTE" << "";
        QTest::newRow("wrong password") << true << "9999" << false << 0 << false << 1 << "Operación ejecutada con ERROR. El PASSWORD de acceso NO es correcto." << "";
        QTest::newRow("busy") << true << "1234" << false << 1 << false << 1 << "Operación ejecutada con ERROR. El dispositivo está Ocupado." << "";
        QTest::newRow("blank password") << true << "   " << false << 0 << false << 0 << "Operación ejecutada con ERROR." << "";
        QTest::newRow("cancelled") << true << "" << true << 0 << false << 0 << "Operación ejecutada con ERROR." << "";
        QTest::newRow("character the device cannot take") << true << "cłave" << false << 0 << false << 0 << "Operación ejecutada con ERROR."
                                                          << "El password contiene caracteres que el dispositivo no admite";
        QTest::newRow("port not usable") << false << "1234" << false << 0 << false << 0 << "Operación ejecutada con ERROR." << "";
    }
    void resultados()
    {
        QFETCH(bool, enlaceOk);
        QFETCH(QString, password);
        QFETCH(bool, cancelado);
        QFETCH(int, ocupado);
        QFETCH(bool, correcto);
        QFETCH(int, enviadas);
        QFETCH(QString, estado);
        QFETCH(QString, mensaje);
        Banco b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        PaginaConfiguracion p;
        valoresIniciales(p);
        int limpiezas = 0;
        const Desenlace d = loginDispositivo(b.op, p, pasos(enlaceOk, cancelado ? std::nullopt : std::optional<QString>(password), &limpiezas));
        // A failed login closes at the edge; a good one showed its line before the reading.
        if (!d)
            b.cerrar(Accion::Login, d);
        const bool r = bool(d);
        QCOMPARE(r, correcto);
        QCOMPARE(b.sim.peticionesRecibidas(), enviadas);
        // The login's own status line comes right after the buttons are set again.
        const int i = b.feedback.estados.indexOf(estado);
        QVERIFY2(i >= 0, qPrintable(b.feedback.estados.join(QLatin1Char('|'))));
        QCOMPARE(b.feedback.botones.value(1), Botones(correcto, true));
        QCOMPARE(limpiezas, correcto ? 1 : 0);
        QCOMPARE(b.prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (correcto) {
            // No unsaved edits: the configuration is read at once, without a question.
            QVERIFY(b.prompts.preguntas.isEmpty());
            QCOMPARE(p.TSIMAPN, QStringLiteral("demo"));
            QCOMPARE(b.sim.ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=GETCONFIG")));
        }
        if (enviadas > 0)
            QVERIFY(!b.feedback.traza.isEmpty());  // the answer's text, whatever the status
    }

    void conCambiosPendientesPregunta_data()
    {
        QTest::addColumn<bool>("respuesta");
        QTest::newRow("Yes reads") << true;
        QTest::newRow("No keeps the screen") << false;
    }
    void conCambiosPendientesPregunta()
    {
        QFETCH(bool, respuesta);
        Banco b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:del equipo"));
        b.prompts.respuestas = {respuesta};
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.TSIMAPN = QStringLiteral("editado");
        p.setCambios(true);
        QVERIFY(loginDispositivo(b.op, p, pasos(true, QStringLiteral("1234"))));
        QCOMPARE(b.prompts.preguntas.size(), 1);
        QCOMPARE(p.TSIMAPN, respuesta ? QStringLiteral("del equipo") : QStringLiteral("editado"));
        QCOMPARE(p.cambiosPendientes, !respuesta);
    }

    void cambioDePassword()
    {
        Banco b;
        b.conLogin();
        QVERIFY(!setChangePassword(b.op, QString()));
        QCOMPARE(b.sim.peticionesRecibidas(), 1);
        b.feedback.botones.clear();
        QVERIFY(setChangePassword(b.op, QStringLiteral("nueva€")));
        QCOMPARE(b.sim.password(), QStringLiteral("nueva€"));
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Cambiando Password de acceso local ..."));
        QVERIFY(b.feedback.botones.isEmpty());  // not re-enabled by the change itself
        QVERIFY(!b.feedback.traza.join(QString()).contains(QStringLiteral("nueva")));
        // The new password is the one the device takes now.
        PaginaConfiguracion p;
        valoresIniciales(p);
        QVERIFY(loginDispositivo(b.op, p, pasos(true, QStringLiteral("nueva€"))));
    }

    // A password the check refuses is not sent: the message says why, without the password.
    void cambioRechazadoNoEnvia_data()
    {
        QTest::addColumn<QString>("uno");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("separator would add a key") << "new\\r\\nGPRS_apn:injected" << noPermitidos();
        QTest::newRow("closing brace") << "nueva}" << noPermitidos();
        QTest::newRow("character the device cannot take")
            << "cłave" << "ERROR. El password contiene caracteres que el dispositivo no admite";
    }
    void cambioRechazadoNoEnvia()
    {
        QFETCH(QString, uno);
        QFETCH(QString, mensaje);
        Banco b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        b.conLogin();
        const QString antes = b.sim.password();
        QVERIFY(!setChangePassword(b.op, uno));
        QCOMPARE(b.sim.peticionesRecibidas(), 1);
        QCOMPARE(b.sim.password(), antes);
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_apn")), QStringLiteral("demo"));
        QCOMPARE(b.prompts.mensajes, QStringList{mensaje});
        QVERIFY(b.feedback.estados.isEmpty());
    }

    void cambioDePasswordSinLogin()
    {
        Banco b;
        QVERIFY(!setChangePassword(b.op, QStringLiteral("x")));
        QCOMPARE(b.feedback.botones, (QList<Botones>{Botones(false, true)}));
    }

    void compruebaNuevoPassword_data()
    {
        QTest::addColumn<QString>("uno");
        QTest::addColumn<QString>("dos");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("empty") << "  " << "  " << "ERROR. El Password no puede tener longitud cero";
        QTest::newRow("trailing blank differs") << "abc" << "abc " << "ERROR. No coinciden los passwords";
        QTest::newRow("case differs") << "abc" << "ABC" << "ERROR. No coinciden los passwords";
        QTest::newRow("same") << "abc" << "abc" << "";
        QTest::newRow("separator") << "new\\r\\nGPRS_apn:injected" << "new\\r\\nGPRS_apn:injected" << noPermitidos();
        QTest::newRow("opening brace") << "a{b" << "a{b" << noPermitidos();
        QTest::newRow("closing brace") << "ab}" << "ab}" << noPermitidos();
        QTest::newRow("real CR LF is a control") << "a\r\nb" << "a\r\nb" << "ERROR. El Password contiene caracteres de control";
        QTest::newRow("ESC") << "ab\x1b" "c" << "ab\x1b" "c" << "ERROR. El Password contiene caracteres de control";
        QTest::newRow("lone CR") << "ab\rc" << "ab\rc" << "ERROR. El Password contiene caracteres de control";
        QTest::newRow("character the device cannot take")
            << "cłave" << "cłave" << "ERROR. El password contiene caracteres que el dispositivo no admite";
        const QString largo(maxCargaTrama + 1, QLatin1Char('a'));
        QTest::newRow("longer than a frame") << largo << largo
                                             << "ERROR. El password es demasiado largo para una trama (máximo 65535 bytes)";
    }
    void compruebaNuevoPassword()
    {
        QFETCH(QString, uno);
        QFETCH(QString, dos);
        QFETCH(QString, mensaje);
        QCOMPARE(::compruebaNuevoPassword(uno, dos), mensaje);
    }
};

ZNT_PRUEBA(TstLogin)
#include "tst_login.moc"
