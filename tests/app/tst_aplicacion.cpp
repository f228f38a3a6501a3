// What the program tells the desktop about itself: its icon on every window, the desktop
// entry it belongs to, and the logo the window shows.
#include "app/Aplicacion.h"
#include "base/Producto.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include "support/Pruebas.h"

#include <QtTest>

class TstAplicacion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepararAplicacion(*qobject_cast<QApplication *>(QCoreApplication::instance())); }

    // Every rendering of the icon loads, from small to large, and windows that set none
    // (the dialogs) carry it.
    void icono()
    {
        const QList<QSize> tamanos = QApplication::windowIcon().availableSizes();
        QVERIFY(tamanos.size() >= 3);
        for (const QSize &t : tamanos) {
            QCOMPARE(t.width(), t.height());
            QCOMPARE(QApplication::windowIcon().pixmap(t).size(), t);
        }
        QVERIFY(tamanos.contains(QSize(256, 256)));
        QDialog dialogo;
        QCOMPARE(dialogo.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void entradaDeEscritorio() { QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(ZNT_APP_ID)); }

    // The logo keeps the shape of the place the window gives it (120 × 52).
    void logo()
    {
        const QPixmap logo(QStringLiteral(":/logo.png"));
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.width() * 52, logo.height() * 120);
    }
};

ZNT_PRUEBA(TstAplicacion)
#include "tst_aplicacion.moc"
