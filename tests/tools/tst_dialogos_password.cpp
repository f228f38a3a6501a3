// The login prompt and the new-password dialog.
#include "support/Guiones.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstDialogosPassword : public QObject
{
    Q_OBJECT
private slots:
    void enterAceptaYRecorta()
    {
        PromptsGuion prompts;
        FData d(prompts);
        d.show();
        auto *entrada = d.findChild<QLineEdit *>(QStringLiteral("TPassword"));
        QCOMPARE(entrada->echoMode(), QLineEdit::Password);
        QTest::keyClicks(entrada, QStringLiteral("  ab c "));
        QTest::keyClick(entrada, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.password(), std::optional<QString>(QStringLiteral("ab c")));
        QVERIFY(prompts.mensajes.isEmpty());
    }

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

    void nuevoPassword_data()
    {
        QTest::addColumn<QString>("uno");
        QTest::addColumn<QString>("dos");
        QTest::addColumn<QString>("enviado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("matching, trimmed when sent") << " abc " << " abc " << "abc" << "";
        QTest::newRow("trailing blank differs") << "abc" << "abc " << "" << "ERROR. No coinciden los passwords";
        QTest::newRow("empty") << "" << "" << "" << "ERROR. El Password no puede tener longitud cero";
    }
    void nuevoPassword()
    {
        QFETCH(QString, uno);
        QFETCH(QString, dos);
        QFETCH(QString, enviado);
        QFETCH(QString, mensaje);
        PromptsGuion prompts;
        QStringList envios;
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
        QCOMPARE(d.isVisible(), !mensaje.isEmpty());
    }
};

QTEST_MAIN(TstDialogosPassword)
#include "tst_dialogos_password.moc"
