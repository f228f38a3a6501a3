// Login, password change and the service words against the simulated logger, and their dialogs.
#include "base/ValoresPrograma.h"
#include "config/PaginaConfiguracion.h"
#include "protocol/Trama.h"
#include "support/Ficheros.h"
#include "support/Herramientas.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"
#include "tools/ComandosEspeciales.h"
#include "tools/Login.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Types the text key by key into the line edit found by its object name in d, so the dialog
// receives real key events and not just a set text.
void teclear(QWidget &d, const char *campo, const QString &texto)
{
    QTest::keyClicks(d.findChild<QLineEdit *>(QLatin1String(campo)), texto);
}
// Clicks the button named BAceptarCancelar_N; the tests use 0 for Accept and 1 for Cancel.
void pulsar(QWidget &d, int boton)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(boton)), Qt::LeftButton);
}

using O = std::optional<QString>;

// Notes what a word asked of the window.
struct VentanaRegistro : VentanaEspecial
{
    void alternarConsola() override { efectos.append(QStringLiteral("consola")); }
    void mostrarAlimentacion() override { efectos.append(QStringLiteral("FPOWER")); }
    void mostrarFactorADC() override { efectos.append(QStringLiteral("adc")); }
    // Records a different tag when a start taken from the page is passed, so a row can tell
    // whether the gain dialog was seeded.
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &i) override { efectos.append(i ? "gain, page" : "gain"); }
    void abrirDirectorioDatos() override { efectos.append(QStringLiteral("datadir")); }
    QStringList efectos;
};

// Runs the texts given in turn at the prompts (a missing one: the prompt cancelled).
struct Palabras
{
    BancoHerramientas b;
    VentanaRegistro ventana;
    // Receives the device's answer to a free AT command; palabras checks it after rows whose
    // message ends in "reboot the unit".
    QString respuestaAT;
    AccionEspecial operator()(const QList<std::optional<QString>> &textos)
    {
        // Each call replaces the scripted prompt answers, then runs the word against a
        // default-constructed page.
        b.prompts.entradas = textos;
        return comandosEspeciales(b.op, ventana, PaginaConfiguracion(), respuestaAT);
    }
};
} // namespace

class TstLogin : public QObject
{
    Q_OBJECT
    QTemporaryDir base;

private slots:
    // Every test starts with directorioBase reset to an empty temporary directory, since
    // marcadores may point it elsewhere and later checks expect no leftover files.
    void init()
    {
        QVERIFY(base.isValid());
        directorioBase = base.path();
        QDir(base.path()).removeRecursively();
        QDir().mkpath(base.path());
    }

    // A login, and the reading it offers after it: at once without unsaved edits, else only on Yes.
    void login_data() { filasTsvTrasNombre(QStringLiteral("herramientas/login.tsv")); }
    void login()
    {
        QFETCH(QStringList, campos);
        // Column indices of a login.tsv row.
        enum { Password, Resultado, Enviadas, Mensaje, Ocupado, PuertoOk, Cambios, Respuesta };
        const bool cambios = campos[Cambios] == QLatin1String("yes"), puertoOk = campos[PuertoOk] == QLatin1String("yes");
        BancoHerramientas b;
        // The simulated device reports a single GPRS_apn entry, so a completed reading turns the
        // page's TSIMAPN into "demo".
        b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo"));
        Fallos f = b.sim.fallos();
        // The row's Ocupado count goes into the simulator's ocupadoProximas fault before the login
        // runs.
        f.ocupadoProximas = campos[Ocupado].toInt();
        b.sim.setFallos(f);
        // The one scripted answer to the question about unsaved edits, which is asked only when
        // the page has changes and the login succeeded.
        b.prompts.respuestas = {campos[Respuesta] == QLatin1String("yes")};
        PaginaConfiguracion p;
        valoresIniciales(p);
        // TSIMAPN is edited first so the final check shows whether a reading overwrote it.
        p.TSIMAPN = QStringLiteral("editado");
        p.setCambios(cambios);
        int limpiezas = 0;
        PasosLogin pasos;
        // A missing port yields an outcome carrying MotivoEnlace::PuertoInexistente, which must
        // survive into the login's result.
        pasos.prepararEnlace = [puertoOk] {
            return puertoOk ? Desenlace(Desenlace::Correcto) : Desenlace::deEnlace(MotivoEnlace::PuertoInexistente, 0);
        };
        // The row's "<cancel>" stands for a cancelled prompt and gives an empty optional.
        pasos.pedirPassword = [&campos] { return campos[Password] == "<cancel>" ? O() : O(campos[Password]); };
        // Counts how often the field-clearing step runs; it must run once exactly when the reading
        // happens.
        pasos.clearFieldsData = [&limpiezas] { ++limpiezas; };
        Desenlace lectura;
        // lectura gets the outcome of the reading offered after login and stays Cancelado when
        // none is made.
        const Desenlace d = loginDispositivo(b.op, p, pasos, &lectura);
        QCOMPARE(nombreDesenlace(d), campos[Resultado]);
        QCOMPARE(d.enlace.motivo, puertoOk ? MotivoEnlace::Ninguno : MotivoEnlace::PuertoInexistente);
        // The reading is made only on a successful login with either no unsaved edits or a Yes to
        // the question.
        const bool leida = d && (!cambios || campos[Respuesta] == QLatin1String("yes"));
        QCOMPARE(b.sim.peticionesRecibidas(), campos[Enviadas].toInt());
        // Button 1's recorded pair must be the login's success followed by true.
        QCOMPARE(b.feedback.botones.value(1), (QPair<bool, bool>{bool(d), true}));
        QCOMPARE(b.feedback.traza.isEmpty(), campos[Enviadas] == QLatin1String("0"));  // the answer, whatever its status
        QCOMPARE(b.prompts.mensajes, listaTsv(campos[Mensaje]));
        QCOMPARE(b.prompts.preguntas.size(), cambios && d ? 1 : 0);
        QCOMPARE(limpiezas, leida ? 1 : 0);
        QCOMPARE(lectura.tipo, leida ? Desenlace::Correcto : Desenlace::Cancelado);
        QCOMPARE(p.TSIMAPN, leida ? QStringLiteral("demo") : QStringLiteral("editado"));
        // Unsaved edits stay pending only if there were some and no reading replaced them.
        QCOMPARE(p.cambiosPendientes, cambios && !leida);
        if (leida)
            QCOMPARE(b.sim.ultimaPeticion(), *construirTrama(0, QStringLiteral("AT^KORVENTIS=GETCONFIG")));
    }

    void cambioDePassword()
    {
        // A plain Banco has no login, so the change is refused as LoginNecesario and records a
        // single (false, true) button pair.
        Banco sinLogin;
        QCOMPARE(setChangePassword(sinLogin.op, QStringLiteral("x")).tipo, Desenlace::LoginNecesario);
        QCOMPARE(sinLogin.feedback.botones, (Botones{{false, true}}));
        BancoHerramientas b;
        // An empty password is refused before any frame is sent.
        QVERIFY(!setChangePassword(b.op, QString()));
        QCOMPARE(b.sim.peticionesRecibidas(), 0);
        // A non-ASCII character is accepted, and the status text shows the change started.
        QVERIFY(setChangePassword(b.op, QStringLiteral("nueva€")));
        QCOMPARE(b.feedback.estados.value(0), QStringLiteral("Cambiando Password de acceso local ..."));
        QVERIFY(b.feedback.botones.isEmpty());  // not re-enabled by the change itself
        // The new password must never appear in the traced answers.
        QVERIFY(!b.feedback.traza.join(QString()).contains(QStringLiteral("nueva")));
        // The new password is the one the device takes now.
        PaginaConfiguracion p;
        // Logging in with a password step that supplies the new password proves the simulated
        // device stored it.
        QVERIFY(loginDispositivo(b.op, p, PasosLogin{{}, [] { return O("nueva€"); }, {}}));
    }

    // The new password's checks, in the dialog (sent trimmed, or why not) and in the change itself.
    void nuevoPassword_data() { filasTsvTrasNombre(QStringLiteral("herramientas/nuevo-password.tsv")); }
    void nuevoPassword()
    {
        QFETCH(QStringList, campos);
        // The TSV token "<65536 a>" selects this string, one character longer than maxCargaTrama.
        const QString largo(maxCargaTrama + 1, QLatin1Char('a'));
        const QString uno = campos[0] == QLatin1String("<65536 a>") ? largo : textoTsv(campos[0]);
        const QString dos = campos[1] == QLatin1String("<65536 a>") ? largo : textoTsv(campos[1]);
        const QString mensaje = textoTsv(campos[2]);
        // An empty expected message means the pair is accepted.
        QCOMPARE(compruebaNuevoPassword(uno, dos), mensaje);
        PromptsGuion prompts;
        QStringList envios;
        // The dialog's send callback records each password it is handed and reports success.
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
        // On acceptance exactly one send happens, with the first field trimmed; on any error
        // nothing is sent and the message is shown instead.
        QCOMPARE(envios, mensaje.isEmpty() ? QStringList{uno.trimmed()} : QStringList{});
        QCOMPARE(prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // The dialog closes on acceptance and stays open on error.
        QCOMPARE(d.isVisible(), !mensaje.isEmpty());
        // setChangePassword takes a single string, so only rows that fail for a reason other than
        // a mismatch or a blank password are replayed against it.
        if (uno != dos || uno.trimmed().isEmpty() || mensaje.isEmpty())
            return;
        BancoHerramientas b;
        // The change itself must refuse with the same message, sending nothing and showing no
        // status.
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
        // Spaces alone trim to empty and are refused with the dialog left open.
        teclear(d, "TPassword", QStringLiteral("   "));
        pulsar(d, 0);
        QVERIFY(d.isVisible() && prompts.mensajes == QStringList{"ERROR. El Password no puede tener longitud cero"});
        // Keys are appended to the spaces already typed, so the field holds "   ab c ", which
        // trims to "ab c".
        teclear(d, "TPassword", QStringLiteral("ab c "));
        // Return in the field acts as Accept.
        QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("TPassword")), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.password(), O(QStringLiteral("ab c")));
        FData otro(prompts);
        otro.show();
        // Cancel hides the dialog and leaves no password.
        pulsar(otro, 1);
        QVERIFY(!otro.isVisible() && !otro.password().has_value());
    }

    // While the change pauses between its frames, Accept, Cancel or Escape neither send again nor close the dialog.
    void dialogoQuietoMientrasCambia()
    {
        // Runs its hook once, from the event loop, after the first answer is recorded;
        // std::exchange clears it so it cannot fire again. It only fires if the change processes
        // events between its frames.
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
        // Built from the bank but with the pausing feedback, so the hook sees the change's
        // answers.
        Operacion op{b, feedback, b.prompts};
        FPassword dialogo(b.prompts, [&op](const QString &p) { return bool(setChangePassword(op, p)); });
        QList<bool> habilitados;
        bool visibleTrasCancelar = false;
        // Between the two frames, notes whether both fields and both buttons are enabled, then
        // tries Accept, Cancel and Escape and notes whether the dialog is still shown.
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
        // Both fields and both buttons must be disabled during the pause.
        QCOMPARE(habilitados, (QList<bool>{false, false, false, false}));
        QCOMPARE(b.sim.password(), QStringLiteral("nueva"));
        // Still visible after the attempts, then closed as Accepted once the change finished.
        QVERIFY(visibleTrasCancelar && dialogo.result() == QDialog::Accepted && !dialogo.isVisible());
    }

    // Each word typed: what it did to the window and the device, what it said, and the pause anything else costs.
    void palabras_data() { filasTsvTrasNombre(QStringLiteral("herramientas/palabras.tsv")); }
    void palabras()
    {
        QFETCH(QStringList, campos);
        enum { Textos, Accion, Efecto, Enviado, Mensaje, Login, SumaMala };
        const QStringList acciones{"Ninguna",        "Consola",        "Alimentacion",  "Botones",
                                   "FactorADC",      "Parametro",      "ComandoLibre",  "CrearMarcador",
                                   "BorrarMarcador", "CurvaGanancias", "DirectorioDatos"};  // in AccionEspecial's order
        Palabras p;
        p.b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nGPRS_password:clave-secreta"));
        // The row decides whether the simulated device starts logged in.
        p.b.sim.conDispositivo([&](DispositivoSimulado &d) { d.logueado = campos[Login] == QLatin1String("yes"); });
        Fallos f = p.b.sim.fallos();
        f.checksumMalo = campos[SumaMala] == QLatin1String("yes");
        p.b.sim.setFallos(f);
        QList<std::optional<QString>> textos;
        // One text per prompt, separated by '|'; "<cancel>" cancels that prompt.
        for (const QString &t : campos[Textos].split(QLatin1Char('|')))
            textos.append(t == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(t));
        QElapsedTimer reloj;
        reloj.start();
        const AccionEspecial accion = p(textos);
        const qint64 ms = reloj.elapsed();
        // acciones.value gives an empty string for a value outside the list, so an unknown action
        // fails the comparison.
        QCOMPARE(acciones.value(int(accion)), campos[Accion]);
        // The first prompt asks for the word and the second for the AT command; only as many are
        // expected as texts were given.
        QCOMPARE(p.b.prompts.indicaciones, (QStringList{"Entra comando especial:", "Enter AT:"}.mid(0, textos.size())));
        QCOMPARE(p.ventana.efectos, listaTsv(campos[Efecto]));
        QCOMPARE(p.b.feedback.botones, (accion == AccionEspecial::Botones ? Botones{{true, true}} : Botones{}));
        // The TSV writes CR LF as a literal backslash sequence, converted here before comparing.
        QCOMPARE(p.b.prompts.mensajes, listaTsv(QString(campos[Mensaje]).replace(QLatin1String("\\r\\n"), "\r\n")));
        const QString &enviado = campos[Enviado];
        // A word sends at most one request.
        QCOMPARE(p.b.sim.peticionesRecibidas(), enviado.isEmpty() ? 0 : 1);
        if (!enviado.isEmpty())
            QCOMPARE(p.b.sim.ultimaPeticion(), *construirTrama(TramaComando, enviado));
        if (accion == AccionEspecial::Parametro && campos[Login] == QLatin1String("yes"))
            QCOMPARE(p.b.sim.valor(enviado.section(',', 1, 1)), enviado.section(',', 2));
        if (campos[Mensaje].endsWith(QLatin1String("reboot the unit")))
            QVERIFY(p.respuestaAT == QLatin1String("OK") && p.b.feedback.traza == QStringList{"OK"});
        // No word leaves files in the base directory.
        QVERIFY(QDir(base.path()).isEmpty());
        // Anything not recognised must cost the full pause, 5000 ms scaled by escalaEsperas, with
        // 5 ms of tolerance; actions that send nothing must finish before it. Rows that send are
        // not timed.
        const qint64 pausa = 5000 * escalaEsperas;
        if (accion == AccionEspecial::Ninguna)
            QVERIFY2(ms >= pausa - 5, qPrintable(QString::number(ms)));
        else if (enviado.isEmpty())
            QVERIFY2(ms < pausa, qPrintable(QString::number(ms)));
    }

    // The marker files; one that cannot be written or removed says so, and claims nothing.
    void marcadores_data() { filasTsvTrasNombre(QStringLiteral("herramientas/marcadores.tsv")); }
    void marcadores()
    {
        QFETCH(QStringList, campos);
        enum { Palabra, Fichero, Antes, Existe, Mensaje };
        // "no base" points directorioBase at a directory that does not exist.
        if (campos[Antes] == QLatin1String("no base"))
            directorioBase = QDir(base.path()).filePath(QStringLiteral("no/such"));
        if (campos[Antes] == QLatin1String("folder"))
            QVERIFY(QDir(base.path()).mkpath(campos[Fichero] + QStringLiteral("/dentro")));
        const QString ruta = QDir(directorioBase).filePath(campos[Fichero]);
        if (campos[Antes] == QLatin1String("file"))
            escribirFichero(ruta, "old content that is longer\r\n");
        Palabras p;
        p({campos[Palabra]});
        QCOMPARE(p.b.sim.peticionesRecibidas(), 0);
        const bool existe = campos[Existe] == QLatin1String("yes");
        // The expected "<missing>" stands for an absent file.
        QCOMPARE(bytesDeFichero(ruta), existe ? QByteArray("on\r\n") : QByteArray("<missing>"));
        // Nothing half-written beside it.
        QCOMPARE(QDir(base.path()).entryList(QDir::Files | QDir::Hidden), listaTsv(existe ? campos[Fichero] : ""));
        const QString m = p.b.prompts.mensajes.join(QLatin1Char('|'));
        // Success messages begin with "Close" and are compared whole; errors must start with the
        // path and the row's reason and never mention Close.
        if (campos[Mensaje].startsWith(QLatin1String("Close")))
            QCOMPARE(m, campos[Mensaje]);
        else
            QVERIFY2(m.startsWith("ERROR. " + ruta + ' ' + campos[Mensaje]) && !m.contains("Close"), qPrintable(m));
    }

    // The gain dialog starts from the page only when the range is a number.
    void inicioGanancias_data() { filasTsvTrasNombre(QStringLiteral("herramientas/ganancias.tsv")); }
    void inicioGanancias()
    {
        QFETCH(QStringList, campos);
        // The row's locale is the default only for this call and is reset at once, so later rows
        // and tests do not inherit it.
        QLocale::setDefault(QLocale(campos[0]));
        PaginaConfiguracion pagina;
        pagina.LSENSORRANGO = campos[1];
        // The curve and offset use decimal commas and must reach the start unchanged as text.
        pagina.LVegaCurve = QStringLiteral("0,98;1;1,02");
        pagina.LVegaOffset = QStringLiteral("-0,5");
        const std::optional<InicioGanancias> inicio = ::inicioGanancias(pagina);
        QLocale::setDefault(QLocale::c());
        // An empty expected range means no start is taken from the page.
        QCOMPARE(inicio.has_value(), !campos[2].isEmpty());
        if (inicio) {
            QCOMPARE(inicio->rango, campos[2].toFloat());
            QCOMPARE(inicio->gains + ' ' + inicio->offset, pagina.LVegaCurve + ' ' + pagina.LVegaOffset);
        }
    }
};

ZNT_PRUEBA(TstLogin)
#include "tst_login.moc"
