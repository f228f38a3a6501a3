// The trace pane: what it shows as texts are added, at the limit and after emptying, and the
// window's feedback writing to it with secrets masked.
#include "app/FeedbackVentana.h"
#include "app/PanelTraza.h"
#include "base/Traza.h"
#include "support/Pruebas.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QtTest>

class TstPanelTraza : public QObject
{
    Q_OBJECT

    // The pane as it shows a whole trace written at once.
    static QString enteroDeUnaVez(const QString &traza)
    {
        QPlainTextEdit referencia;
        referencia.setPlainText(QString(traza).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return referencia.toPlainText();
    }

private slots:
    void lineas_data()
    {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("visto");
        QTest::newRow("line break added") << QStringList{"OK", "A"} << "OK\nA\n";
        QTest::newRow("CR LF inside: none added") << QStringList{"A\r\nB", "C"} << "A\nBC\n";
        QTest::newRow("empty text") << QStringList{""} << "\n";
        QTest::newRow("lone CR and LF break the line") << QStringList{"A\rB\nC"} << "A\nB\nC\n";
        QTest::newRow("CR, then LF in the next text") << QStringList{"A\r\nB\r", "\nC"} << "A\nB\nC\n";
        QTest::newRow("two CRs, then LF in the next text") << QStringList{"A\r\nB\r\r", "\nC"} << "A\nB\nC\n";
        QTest::newRow("CR, then CR LF in the next text") << QStringList{"A\r\nB\r", "\r\nC"} << "A\nB\nC";
    }
    void lineas()
    {
        QFETCH(QStringList, textos);
        QFETCH(QString, visto);
        QPlainTextEdit pane;
        PanelTraza traza(&pane);
        for (const QString &t : textos)
            traza.anadir(t);
        QCOMPARE(pane.toPlainText(), visto);
    }

    // The limit falls between the CR and the LF of a line break: the pane starts with that break.
    void corteEntreCRyLF_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("texto");
        const QString b(49999, QLatin1Char('b'));
        QTest::newRow("one text") << QString() << QString(10, QLatin1Char('a')) + "\r\n" + b;
        QTest::newRow("CRs before the pair") << QString() << QString(10, QLatin1Char('a')) + "\r\r\n" + b;
        QTest::newRow("after earlier lines") << "x\r\ny" << QString(10, QLatin1Char('a')) + "\r\n" + b;
    }
    void corteEntreCRyLF()
    {
        QFETCH(QString, antes);
        QFETCH(QString, texto);
        QPlainTextEdit pane;
        PanelTraza traza(&pane);
        if (!antes.isEmpty())
            traza.anadir(antes);
        traza.anadir(texto);
        QCOMPARE(pane.toPlainText(), QLatin1Char('\n') + QString(49999, QLatin1Char('b')));
    }

    // Texts of every length, rich in CR and LF, so that the limit cuts next to them, and texts
    // longer than the limit: after each one the pane shows what the whole trace shows.
    void comoElTextoEntero_data()
    {
        QTest::addColumn<quint32>("semilla");
        for (quint32 s : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void comoElTextoEntero()
    {
        QFETCH(quint32, semilla);
        QRandomGenerator azar(semilla);
        QPlainTextEdit pane;
        PanelTraza traza(&pane);
        QString esperado;
        const QString piezas[] = {"\r", "\n", "\r\n", "\r\r\n", "x", "yz", "0123456789"};
        for (int i = 0; i < 300; ++i) {
            QString t;
            const int largo = azar.bounded(60) == 0 ? 60000 : int(azar.bounded(600));
            while (t.size() < largo)
                t += piezas[azar.bounded(int(std::size(piezas)))];
            traza.anadir(t);
            esperado = anadirATraza(esperado, t);
            QCOMPARE(traza.texto(), esperado);
            if (i % 4 == 0)
                QCOMPARE(pane.toPlainText(), enteroDeUnaVez(esperado));
        }
        traza.vaciar();
        QVERIFY(pane.toPlainText().isEmpty());
        traza.anadir(QStringLiteral("\nB"));
        QCOMPARE(pane.toPlainText(), QStringLiteral("\nB\n"));
    }

    // A full pane keeps its newest text; the window's feedback masks a secret there too, and
    // shows its status line.
    void llenaConservaLoNuevo()
    {
        QPlainTextEdit pane;
        PanelTraza traza(&pane);
        QLabel estado;
        ControlesFeedback c;
        c.LEstado = &estado;
        c.traza = &traza;
        FeedbackVentana feedback(c);
        for (int i = 0; i < 3000; ++i)
            traza.anadir(QStringLiteral("linea %1 ").arg(i, 5, 10, QLatin1Char('0')).leftJustified(100, QLatin1Char('.')));
        feedback.addTRes(QStringLiteral("GPRS_apn:x\r\nGPRS_password:secreto\r\nMQTT_password:otro\r\nOK"));
        feedback.setEstado(QStringLiteral("Leyendo configuración ..."));
        const QString visto = pane.toPlainText();
        QVERIFY(visto.size() <= maxCaracteresTraza);
        QVERIFY(visto.startsWith(QStringLiteral("linea ")));
        QVERIFY(visto.endsWith(QStringLiteral("linea 02999 ") + QString(88, QLatin1Char('.'))
                               + QStringLiteral("\nGPRS_apn:x\nGPRS_password:********\nMQTT_password:********\nOK")));
        QVERIFY(!visto.contains(QStringLiteral("linea 02500")));
        QVERIFY(visto.size() > maxCaracteresTraza - 1000);  // up to a line short of the limit
        QVERIFY(!visto.contains(QStringLiteral("secreto")) && !visto.contains(QStringLiteral("otro")));
        QCOMPARE(estado.text(), QStringLiteral("Leyendo configuración ..."));
        // Nothing kept to undo in a read-only pane.
        QCOMPARE(pane.document()->availableUndoSteps(), 0);
    }
};

ZNT_PRUEBA(TstPanelTraza)
#include "tst_panel_traza.moc"
