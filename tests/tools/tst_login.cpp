// Login and password change against the simulated logger, and their dialogs.
#include "config/PaginaConfiguracion.h"
#include "protocol/Trama.h"
#include "support/DesenlacePrueba.h"
#include "support/FallosOrden.h"
#include "support/Pruebas.h"
#include "tools/Login.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
PasosLogin pasos(bool enlaceOk, std::optional<QString> password, int *limpiezas = nullptr)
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

PaginaConfiguracion pagina()
{
    PaginaConfiguracion p;
    valoresIniciales(p);
    return p;
}

const QString noPermitidos = QStringLiteral("ERROR. El Password contiene caracteres no permitidos ({, } o \\r\\n)");
const QString noAdmitidos = QStringLiteral("ERROR. El password contiene caracteres que el dispositivo no admite");
const QString control = QStringLiteral("ERROR. El Password contiene caracteres de control");
const QString noCoinciden = QStringLiteral("ERROR. No coinciden los passwords");
const QString vacio = QStringLiteral("ERROR. El Password no puede tener longitud cero");

void teclear(QWidget &d, const char *campo, const QString &texto)
{
    QTest::keyClicks(d.findChild<QLineEdit *>(QLatin1String(campo)), texto);
}
void pulsar(QWidget &d, int boton)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(boton)), Qt::LeftButton);
}
} // namespace

class TstLogin : public QObject
{
    Q_OBJECT
private slots:
    void resultados_data()
    {
        QTest::addColumn<bool>("enlaceOk");
        QTest::addColumn<std::optional<QString>>("password");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<Desenlace>("desenlace");
        QTest::addColumn<int>("enviadas");
        QTest::addColumn<QString>("mensaje");  // message box, if any
        using O = std::optional<QString>;
        const Desenlace R(Desenlace::Rechazado);
        QTest::newRow("right password, blanks around") << true << O("  1234 ") << 0 << Desenlace(Desenlace::Correcto) << 2 << "";
        QTest::newRow("wrong password") << true << O("9999") << 0 << Desenlace(Desenlace::LoginNecesario) << 1 << "";
        QTest::newRow("busy") << true << O("1234") << 1 << Desenlace(Desenlace::Ocupado) << 1 << "";
        QTest::newRow("blank password") << true << O("   ") << 0 << R << 0 << "";
        QTest::newRow("cancelled") << true << O() << 0 << R << 0 << "";
        QTest::newRow("character the device cannot take") << true << O("cłave") << 0 << Desenlace::local({}) << 0
                                                          << "El password contiene caracteres que el dispositivo no admite";
        QTest::newRow("port not usable") << false << O("1234") << 0 << Desenlace::deEnlace(MotivoEnlace::PuertoInexistente, 0) << 0 << "";
    }
    void resultados()
    {
        QFETCH(bool, enlaceOk);
        QFETCH(std::optional<QString>, password);
        QFETCH(int, ocupado);
        QFETCH(Desenlace, desenlace);
        QFETCH(int, enviadas);
        QFETCH(QString, mensaje);
        Banco b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        Fallos f;
        f.ocupadoProximas = ocupado;
        b.sim.setFallos(f);
        PaginaConfiguracion p = pagina();
        int limpiezas = 0;
        Desenlace lectura;
        const Desenlace d = loginDispositivo(b.op, p, pasos(enlaceOk, password, &limpiezas), &lectura);
        QCOMPARE(d.tipo, desenlace.tipo);
        QCOMPARE(d.enlace.motivo, desenlace.enlace.motivo);
        const bool correcto = bool(desenlace);
        QCOMPARE(b.sim.peticionesRecibidas(), enviadas);
        QCOMPARE(b.feedback.botones.value(1), (QPair<bool, bool>{correcto, true}));
        QCOMPARE(limpiezas, correcto ? 1 : 0);
        QCOMPARE(b.prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(lectura.tipo, correcto ? Desenlace::Correcto : Desenlace::Cancelado);
        if (correcto) {
            // No unsaved edits: the configuration is read at once, without a question.
            QVERIFY(b.prompts.preguntas.isEmpty());
            QCOMPARE(p.TSIMAPN, QStringLiteral("demo"));
            QCOMPARE(b.sim.ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=GETCONFIG")));
        }
        QCOMPARE(b.feedback.traza.isEmpty(), enviadas == 0);  // the answer's text, whatever the status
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
        PaginaConfiguracion p = pagina();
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
        PaginaConfiguracion p = pagina();
        QVERIFY(loginDispositivo(b.op, p, pasos(true, QStringLiteral("nueva€"))));
    }

    void cambioDePasswordSinLogin()
    {
        Banco b;
        QCOMPARE(setChangePassword(b.op, QStringLiteral("x")).tipo, Desenlace::LoginNecesario);
        QCOMPARE(b.feedback.botones, (Botones{{false, true}}));
    }

    // The new password's checks, in the dialog (which sends it trimmed, or shows why not and
    // stays open) and in the change itself, which sends no password they refuse.
    void nuevoPassword_data()
    {
        QTest::addColumn<QString>("uno");
        QTest::addColumn<QString>("dos");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("empty") << "  " << "  " << vacio;
        QTest::newRow("trailing blank differs") << "abc" << "abc " << noCoinciden;
        QTest::newRow("case differs") << "abc" << "ABC" << noCoinciden;
        QTest::newRow("same") << "abc" << "abc" << "";
        QTest::newRow("matching, trimmed when sent") << " abc " << " abc " << "";
        QTest::newRow("separator would add a key") << "new\\r\\nGPRS_apn:injected" << "new\\r\\nGPRS_apn:injected" << noPermitidos;
        QTest::newRow("opening brace") << "a{b" << "a{b" << noPermitidos;
        QTest::newRow("closing brace") << "ab}" << "ab}" << noPermitidos;
        QTest::newRow("real CR LF is a control") << "a\r\nb" << "a\r\nb" << control;
        QTest::newRow("ESC") << "ab\x1b" "c" << "ab\x1b" "c" << control;
        QTest::newRow("lone CR") << "ab\rc" << "ab\rc" << control;
        QTest::newRow("character the device cannot take") << "cłave" << "cłave" << noAdmitidos;
        const QString largo(maxCargaTrama + 1, QLatin1Char('a'));
        QTest::newRow("longer than a frame") << largo << largo << "ERROR. El password es demasiado largo para una trama (máximo 65535 bytes)";
    }
    void nuevoPassword()
    {
        QFETCH(QString, uno);
        QFETCH(QString, dos);
        QFETCH(QString, mensaje);
        QCOMPARE(compruebaNuevoPassword(uno, dos), mensaje);

        // (A line edit holds no more than 32767 characters.)
        PromptsGuion prompts;
        QStringList envios;
        FPassword d(prompts, [&envios](const QString &p) {
            envios.append(p);
            return true;
        });
        d.show();
        for (auto *campo : d.findChildren<QLineEdit *>())
            campo->setMaxLength(maxCargaTrama + 1);
        d.findChild<QLineEdit *>(QStringLiteral("TPassword"))->setText(uno);
        d.findChild<QLineEdit *>(QStringLiteral("TPassword2"))->setText(dos);
        pulsar(d, 0);
        QCOMPARE(envios, mensaje.isEmpty() ? QStringList{uno.trimmed()} : QStringList{});
        QCOMPARE(prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(d.isVisible(), !mensaje.isEmpty());

        if (uno != dos || uno.trimmed().isEmpty() || mensaje.isEmpty())
            return;
        Banco b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        b.conLogin();
        const QString antes = b.sim.password();
        QVERIFY(!setChangePassword(b.op, uno));
        QCOMPARE(b.sim.peticionesRecibidas(), 1);  // the login alone
        QCOMPARE(b.sim.password(), antes);
        QCOMPARE(b.sim.valor(QStringLiteral("GPRS_apn")), QStringLiteral("demo"));
        QCOMPARE(b.prompts.mensajes, QStringList{mensaje});
        QVERIFY(b.feedback.estados.isEmpty());
    }

    // The login prompt: Enter accepts, trimmed; empty is refused and the dialog stays; Cancel gives nothing.
    void dialogoLogin()
    {
        PromptsGuion prompts;
        FData d(prompts);
        d.show();
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("TPassword"))->echoMode(), QLineEdit::Password);
        teclear(d, "TPassword", QStringLiteral("   "));
        pulsar(d, 0);
        QVERIFY(d.isVisible());
        QCOMPARE(prompts.mensajes, QStringList{vacio});
        teclear(d, "TPassword", QStringLiteral("ab c "));
        QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("TPassword")), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.password(), std::optional<QString>(QStringLiteral("ab c")));
        FData otro(prompts);
        otro.show();
        pulsar(otro, 1);
        QVERIFY(!otro.isVisible());
        QVERIFY(!otro.password().has_value());
    }

    // Between SETPARAMS and RELOADCONFIG the change pauses in an event loop: a second Accept,
    // Cancel or Escape then neither sends again nor closes the dialog.
    void dialogoQuietoMientrasCambia()
    {
        struct FeedbackConPausa : FeedbackRegistro
        {
            std::function<void()> trasPrimeraRespuesta;
            void addTRes(const QString &texto) override
            {
                FeedbackRegistro::addTRes(texto);
                if (trasPrimeraRespuesta)
                    QTimer::singleShot(0, std::exchange(trasPrimeraRespuesta, {}));
            }
        } feedback;
        Banco b;
        b.conLogin();
        Operacion op{b, feedback, b.prompts};
        FPassword dialogo(b.prompts, [&op](const QString &p) { return bool(setChangePassword(op, p)); });
        QList<bool> habilitados;
        bool visibleTrasCancelar = false;
        feedback.trasPrimeraRespuesta = [&] {
            for (const char *nombre : {"TPassword", "TPassword2", "BAceptarCancelar_0", "BAceptarCancelar_1"})
                habilitados.append(dialogo.findChild<QWidget *>(QLatin1String(nombre))->isEnabled());
            pulsar(dialogo, 0);
            pulsar(dialogo, 1);
            QTest::keyClick(&dialogo, Qt::Key_Escape);
            visibleTrasCancelar = dialogo.isVisible();
        };
        dialogo.show();
        teclear(dialogo, "TPassword", QStringLiteral("nueva"));
        teclear(dialogo, "TPassword2", QStringLiteral("nueva"));
        pulsar(dialogo, 0);
        QCOMPARE(b.sim.peticionesRecibidas(), 3);  // login, one SETPARAMS, one RELOADCONFIG
        QCOMPARE(b.sim.recargas(), 1);
        QVERIFY(visibleTrasCancelar);
        QCOMPARE(habilitados, (QList<bool>{false, false, false, false}));
        QCOMPARE(b.sim.password(), QStringLiteral("nueva"));
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QVERIFY(!dialogo.isVisible());
    }
};

ZNT_PRUEBA(TstLogin)
#include "tst_login.moc"
