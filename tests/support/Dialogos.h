#pragma once
#include <QApplication>
#include <QTimer>

#include <functional>

// A window's child widget by name; a test cannot go on without it.
template <typename W = QWidget>
W *hijo(const QWidget *ventana, const QString &nombre)
{
    W *w = ventana->findChild<W *>(nombre);
    if (!w)
        qFatal("no widget named %s", qPrintable(nombre));
    return w;
}

// Answers the next modal dialog: every 20 ms, while the test waits in a nested loop, hands the
// active modal widget (if any) to responder, until it returns true (it has answered).
inline void alAbrirseDialogo(const std::function<bool(QWidget *)> &responder)
{
    auto *sondeo = new QTimer;
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, responder] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo)
            return;
        sondeo->stop();  // not again from a loop the answer itself runs
        if (responder(dialogo))
            sondeo->deleteLater();
        else
            sondeo->start();
    });
    sondeo->start(20);
}
