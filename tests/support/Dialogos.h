#pragma once
#include <QApplication>
#include <QTimer>

#include <functional>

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
