// The trace pane's text rules: line breaks and the newest-text cap.
#include "base/Traza.h"

#include "support/Pruebas.h"

#include <QtTest>

class TstTraza : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the pane's text so far, the text added to it, and the whole text anadirATraza
    // must return.
    void traza_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // "a\r\n" plus "OK" gives "a\r\nOK\r\n": text with no CR LF gets one appended.
        QTest::newRow("line break added") << QStringLiteral("a\r\n") << QStringLiteral("OK") << QStringLiteral("a\r\nOK\r\n");
        // Text with a CR LF anywhere in it is added as it stands, with nothing appended.
        QTest::newRow("break anywhere: none added") << QString() << QStringLiteral("x\r\ny") << QStringLiteral("x\r\ny");
        QTest::newRow("bare LF is not a break") << QString() << QStringLiteral("x\ny") << QStringLiteral("x\ny\r\n");
    }
    void traza()
    {
        QFETCH(QString, actual);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(anadirATraza(actual, texto), esperado);
    }

    void trazaLlenaConservaLoNuevo()
    {
        QString t;
        // Each line is 20 characters ("linea 00000 ........", the number zero-padded to five
        // digits) plus the CR LF the trace adds, 22 in all, 3000 of them.
        for (int i = 0; i < 3000; ++i)
            t = anadirATraza(t, QStringLiteral("linea %1 ........").arg(i, 5, 10, QLatin1Char('0')));
        QVERIFY(t.size() <= maxCaracteresTraza);
        // The trimmed text must fill the cap to within 100 characters, end with the newest line
        // and begin at a line's start, with the oldest line gone.
        QVERIFY(t.size() > maxCaracteresTraza - 100);
        QVERIFY(t.endsWith(QStringLiteral("linea 02999 ........\r\n")));
        QVERIFY(t.startsWith(QStringLiteral("linea ")));  // starts at a whole line
        QVERIFY(!t.contains(QStringLiteral("linea 00000")));
    }
};

ZNT_PRUEBA(TstTraza)
#include "tst_traza.moc"
