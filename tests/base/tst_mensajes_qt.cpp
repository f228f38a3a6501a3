// Qt's warning that it finds no running BlueZ is dropped; every other message goes on.
#include "base/MensajesQt.h"

#include "support/Pruebas.h"

#include <QtTest>

namespace {
// Holds, in arrival order, the text of every message that reaches recoger while it is installed;
// it is never cleared, so the comparison sees only what this one case sent.
QStringList recibidos;

void recoger(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    recibidos.append(texto);
}
} // namespace

class TstMensajesQt : public QObject
{
    Q_OBJECT
private slots:
    void soloElAvisoDeBluez()
    {
        // recoger goes in first and filtrarMensajesQt after it, so only what the filter passes on
        // reaches the list.
        const QtMessageHandler antes = qInstallMessageHandler(recoger);
        filtrarMensajesQt();
        qWarning("Cannot find a compatible running Bluez. Please check the Bluez installation. "
                 "QtBluetooth requires at least BlueZ version 5.");
        qWarning("Another warning");
        // These two start like the dropped warning but come at debug and critical level, and the
        // comparison expects both to arrive.
        qDebug("Cannot find a compatible running Bluez, as a debug line");
        qCritical("Cannot find a compatible running Bluez, as a critical message");
        // Puts the earlier handler back so later messages are handled as before this case.
        qInstallMessageHandler(antes);
        QCOMPARE(recibidos, (QStringList{"Another warning", "Cannot find a compatible running Bluez, as a debug line",
                                         "Cannot find a compatible running Bluez, as a critical message"}));
    }
};

ZNT_PRUEBA(TstMensajesQt)
#include "tst_mensajes_qt.moc"
