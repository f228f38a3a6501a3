// The login prompt and the new-password dialog.
#include "support/Banco.h"
#include "support/Guiones.h"
#include "tools/Login.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "support/Pruebas.h"

#include <QtTest>

class TstDialogosPassword : public QObject
{
    Q_OBJECT
private slots:
    // Typing "  ab c " and pressing Return accepts the dialog. password() returns "ab c", trimmed
    // at both ends with its inner blank kept, and no message is shown.
    void enterAceptaYRecorta()
    {
        PromptsGuion prompts;
        FData d(prompts);
        d.show();
        auto *entrada = d.findChild<QLineEdit *>(QStringLiteral("TPassword"));
        // The field must hide what is typed.
        QCOMPARE(entrada->echoMode(), QLineEdit::Password);
        QTest::keyClicks(entrada, QStringLiteral("  ab c "));
        QTest::keyClick(entrada, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.password(), std::optional<QString>(QStringLiteral("ab c")));
        QVERIFY(prompts.mensajes.isEmpty());
    }

    // A password of blanks only is refused as zero-length: the dialog stays open with that error.
    // The second button then closes it, and password() holds no value.
    void vacioSeQuedaAbierto()
    {
        PromptsGuion prompts;
        FData d(prompts);
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("TPassword")), QStringLiteral("   "));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0")), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("ERROR. El Password no puede tener longitud cero")});
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1")), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.password().has_value());
    }

    // uno and dos are typed into the two fields. enviado is what the send callback must receive,
    // where empty means it is never called, and mensaje is the one error expected.
    void nuevoPassword_data()
    {
        QTest::addColumn<QString>("uno");
        QTest::addColumn<QString>("dos");
        QTest::addColumn<QString>("enviado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("matching, trimmed when sent") << " abc " << " abc " << "abc" << "";
        // The two texts are compared before trimming, so "abc" and "abc " differ even though both
        // would send "abc".
        QTest::newRow("trailing blank differs") << "abc" << "abc " << "" << "ERROR. No coinciden los passwords";
        QTest::newRow("empty") << "" << "" << "" << "ERROR. El Password no puede tener longitud cero";
        // The typed text holds the characters backslash, r, backslash, n, and the dialog refuses
        // it without calling the send callback.
        QTest::newRow("separator would add a key") << "new\\r\\nGPRS_apn:injected" << "new\\r\\nGPRS_apn:injected" << ""
                                                  << "ERROR. El Password contiene caracteres no permitidos ({, } o \\r\\n)";
        QTest::newRow("closing brace") << "a}b" << "a}b" << "" << "ERROR. El Password contiene caracteres no permitidos ({, } o \\r\\n)";
    }
    void nuevoPassword()
    {
        QFETCH(QString, uno);
        QFETCH(QString, dos);
        QFETCH(QString, enviado);
        QFETCH(QString, mensaje);
        PromptsGuion prompts;
        QStringList envios;
        // The callback stands in for the device change: it records each password it is handed and
        // reports success.
        FPassword d(prompts, [&envios](const QString &p) {
            envios.append(p);
            return true;
        });
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("TPassword")), uno);
        QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("TPassword2")), dos);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0")), Qt::LeftButton);
        QCOMPARE(envios, enviado.isEmpty() ? QStringList{} : QStringList{enviado});
        QCOMPARE(prompts.mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // The dialog stays open exactly when an error was shown; a successful send closes it.
        QCOMPARE(d.isVisible(), !mensaje.isEmpty());
    }

    // Between SETPARAMS and RELOADCONFIG the change pauses in an event loop: a second Accept,
    // Cancel or Escape then neither sends again nor closes the dialog.
    void quietoMientrasCambia()
    {
        struct FeedbackConPausa : FeedbackRegistro
        {
            std::function<void()> trasPrimeraRespuesta;
            // On the first answer traced, the hook is handed to a zero-delay timer and emptied by
            // std::exchange. It therefore runs once, inside whatever event loop the change is
            // spinning at that moment, and later answers schedule nothing.
            void addTRes(const QString &texto) override
            {
                FeedbackRegistro::addTRes(texto);
                if (trasPrimeraRespuesta)
                    QTimer::singleShot(0, std::exchange(trasPrimeraRespuesta, {}));
            }
        };
        Banco b;
        b.conLogin();
        FeedbackConPausa feedback;
        Operacion op{b, feedback, b.prompts};
        // The real setChangePassword runs against the simulated logger, which Banco has already
        // logged in.
        FPassword dialogo(b.prompts, [&op](const QString &p) { return bool(setChangePassword(op, p)); });
        QList<bool> habilitados;
        bool visibleTrasCancelar = false;
        // While the change is under way, the hook notes whether both fields and both buttons are
        // enabled. It then clicks both buttons and presses Escape, and notes whether the dialog is
        // still shown.
        feedback.trasPrimeraRespuesta = [&] {
            for (const char *nombre : {"TPassword", "TPassword2"})
                habilitados.append(dialogo.findChild<QLineEdit *>(QLatin1String(nombre))->isEnabled());
            for (const char *nombre : {"BAceptarCancelar_0", "BAceptarCancelar_1"}) {
                auto *boton = dialogo.findChild<QPushButton *>(QLatin1String(nombre));
                habilitados.append(boton->isEnabled());
                QTest::mouseClick(boton, Qt::LeftButton);
            }
            QTest::keyClick(&dialogo, Qt::Key_Escape);
            visibleTrasCancelar = dialogo.isVisible();
        };
        dialogo.show();
        QTest::keyClicks(dialogo.findChild<QLineEdit *>(QStringLiteral("TPassword")), QStringLiteral("nueva"));
        QTest::keyClicks(dialogo.findChild<QLineEdit *>(QStringLiteral("TPassword2")), QStringLiteral("nueva"));
        QTest::mouseClick(dialogo.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0")), Qt::LeftButton);
        QCOMPARE(b.sim.peticionesRecibidas(), 3);  // login, one SETPARAMS, one RELOADCONFIG
        QCOMPARE(b.sim.recargas(), 1);
        QVERIFY(visibleTrasCancelar);
        // All four widgets are disabled while the change is pending.
        QCOMPARE(habilitados, (QList<bool>{false, false, false, false}));
        QCOMPARE(b.sim.password(), QStringLiteral("nueva"));
        // The clicks made during the change leave no trace: the dialog ends accepted and hidden
        // once the change is done.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QVERIFY(!dialogo.isVisible());
    }
};

ZNT_PRUEBA(TstDialogosPassword)
#include "tst_dialogos_password.moc"
