// Login and password change against the simulated logger, and their dialogs.
#include "config/PaginaConfiguracion.h"
#include "protocol/Trama.h"
#include "support/TablaTsv.h"
#include "support/Herramientas.h"
#include "support/Pruebas.h"
#include "tools/Login.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
const QString vacio = QStringLiteral("ERROR. El Password no puede tener longitud cero");

void teclear(QWidget &d, const char *campo, const QString &texto)
{
    QTest::keyClicks(d.findChild<QLineEdit *>(QLatin1String(campo)), texto);
}
void pulsar(QWidget &d, int boton)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(boton)), Qt::LeftButton);
}

using O = std::optional<QString>;
} // namespace

class TstLogin : public QObject
{
    Q_OBJECT
private slots:
    // A login (fixtures/herramientas/login.tsv), and the configuration reading it offers after
    // it: at once without unsaved edits, else only on Yes.
    void login_data() { filasTsvTrasNombre(QStringLiteral("herramientas/login.tsv")); }
    void login()
    {
        QFETCH(QStringList, campos);
        enum { Password, Resultado, Enviadas, Mensaje, Ocupado, PuertoOk, Cambios, Respuesta };
        const bool cambios = campos[Cambios] == QLatin1String("yes"), puertoOk = campos[PuertoOk] == QLatin1String("yes");
        BancoHerramientas b;
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        Fallos f = b.sim.fallos();
        f.ocupadoProximas = campos[Ocupado].toInt();
        b.sim.setFallos(f);
        b.prompts.respuestas = {campos[Respuesta] == QLatin1String("yes")};
        PaginaConfiguracion p;
        valoresIniciales(p);
        p.TSIMAPN = QStringLiteral("editado");
        p.setCambios(cambios);
        int limpiezas = 0;
        PasosLogin pasos;
        pasos.prepararEnlace = [puertoOk] {
            return puertoOk ? Desenlace(Desenlace::Correcto) : Desenlace::deEnlace(MotivoEnlace::PuertoInexistente, 0);
        };
        pasos.pedirPassword = [&campos] { return campos[Password] == "<cancel>" ? O() : O(campos[Password]); };
        pasos.clearFieldsData = [&limpiezas] { ++limpiezas; };
        Desenlace lectura;
        const Desenlace d = loginDispositivo(b.op, p, pasos, &lectura);
        QCOMPARE(nombreDesenlace(d), campos[Resultado]);
        QCOMPARE(d.enlace.motivo, puertoOk ? MotivoEnlace::Ninguno : MotivoEnlace::PuertoInexistente);
        const bool leida = d && (!cambios || campos[Respuesta] == QLatin1String("yes"));
        QCOMPARE(b.sim.peticionesRecibidas(), campos[Enviadas].toInt());
        QCOMPARE(b.feedback.botones.value(1), (QPair<bool, bool>{bool(d), true}));
        QCOMPARE(b.feedback.traza.isEmpty(), campos[Enviadas] == QLatin1String("0"));  // the answer, whatever its status
        QCOMPARE(b.prompts.mensajes, listaTsv(campos[Mensaje]));
        QCOMPARE(b.prompts.preguntas.size(), cambios && d ? 1 : 0);
        QCOMPARE(limpiezas, leida ? 1 : 0);
        QCOMPARE(lectura.tipo, leida ? Desenlace::Correcto : Desenlace::Cancelado);
        QCOMPARE(p.TSIMAPN, leida ? QStringLiteral("demo") : QStringLiteral("editado"));
        QCOMPARE(p.cambiosPendientes, cambios && !leida);
        if (leida)
            QCOMPARE(b.sim.ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=GETCONFIG")));
    }

    void cambioDePassword()
    {
        Banco sinLogin;
        QCOMPARE(setChangePassword(sinLogin.op, QStringLiteral("x")).tipo, Desenlace::LoginNecesario);
        QCOMPARE(sinLogin.feedback.botones, (Botones{{false, true}}));
        BancoHerramientas b;
        QVERIFY(!setChangePassword(b.op, QString()));
        QCOMPARE(b.sim.peticionesRecibidas(), 0);
        QVERIFY(setChangePassword(b.op, QStringLiteral("nueva€")));
        QCOMPARE(b.sim.password(), QStringLiteral("nueva€"));
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Cambiando Password de acceso local ..."));
        QVERIFY(b.feedback.botones.isEmpty());  // not re-enabled by the change itself
        QVERIFY(!b.feedback.traza.join(QString()).contains(QStringLiteral("nueva")));
        // The new password is the one the device takes now.
        PaginaConfiguracion p;
        QVERIFY(loginDispositivo(b.op, p, PasosLogin{{}, [] { return O("nueva€"); }, {}}));
    }

    // The new password's checks, in the dialog (which sends it trimmed, or shows why not and
    // stays open) and in the change itself, which sends no password they refuse.
    void nuevoPassword_data() { filasTsvTrasNombre(QStringLiteral("herramientas/nuevo-password.tsv")); }
    void nuevoPassword()
    {
        QFETCH(QStringList, campos);
        const QString largo(maxCargaTrama + 1, QLatin1Char('a'));
        const QString uno = campos[0] == QLatin1String("<65536 a>") ? largo : textoTsv(campos[0]);
        const QString dos = campos[1] == QLatin1String("<65536 a>") ? largo : textoTsv(campos[1]);
        const QString mensaje = textoTsv(campos[2]);
        QCOMPARE(compruebaNuevoPassword(uno, dos), mensaje);
        PromptsGuion prompts;
        QStringList envios;
        FPassword d(prompts, [&envios](const QString &p) {
            envios.append(p);
            return true;
        });
        d.show();
        for (auto *campo : d.findChildren<QLineEdit *>())
            campo->setMaxLength(maxCargaTrama + 1);  // (a line edit holds no more than 32767 characters)
        d.findChild<QLineEdit *>(QStringLiteral("TPassword"))->setText(uno);
        d.findChild<QLineEdit *>(QStringLiteral("TPassword2"))->setText(dos);
        pulsar(d, 0);
        QCOMPARE(envios, mensaje.isEmpty() ? QStringList{uno.trimmed()} : QStringList{});
        QCOMPARE(prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(d.isVisible(), !mensaje.isEmpty());
        if (uno != dos || uno.trimmed().isEmpty() || mensaje.isEmpty())
            return;
        BancoHerramientas b;
        QVERIFY(!setChangePassword(b.op, uno));
        QCOMPARE(b.sim.peticionesRecibidas(), 0);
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
        QVERIFY(d.isVisible() && prompts.mensajes == QStringList{vacio});
        teclear(d, "TPassword", QStringLiteral("ab c "));
        QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("TPassword")), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.password(), O(QStringLiteral("ab c")));
        FData otro(prompts);
        otro.show();
        pulsar(otro, 1);
        QVERIFY(!otro.isVisible() && !otro.password().has_value());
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
        BancoHerramientas b;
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
        QCOMPARE(b.sim.peticionesRecibidas(), 2);  // one SETPARAMS, one RELOADCONFIG
        QCOMPARE(b.sim.recargas(), 1);
        QCOMPARE(habilitados, (QList<bool>{false, false, false, false}));
        QCOMPARE(b.sim.password(), QStringLiteral("nueva"));
        QVERIFY(visibleTrasCancelar && dialogo.result() == QDialog::Accepted && !dialogo.isVisible());
    }
};

ZNT_PRUEBA(TstLogin)
#include "tst_login.moc"
