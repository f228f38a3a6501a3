// Appending to the window's trace pane: 2 000 lines of 100 characters, the median time a line
// takes once the pane holds its 50 000 characters.
#include "VentanaBanco.h"
#include "base/Traza.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    VentanaBanco banco;
    FVelkor v(banco.arranque());
    v.setConsola(true);  // the pane is on screen
    v.show();
    QCoreApplication::processEvents();
    Feedback &feedback = v.feedback();

    constexpr int lineas = 2000;
    constexpr int largo = 100;
    // The pane is full once this many lines (each with its CR LF) are in.
    constexpr int llena = maxCaracteresTraza / (largo + 2) + 1;
    std::vector<double> us;
    QElapsedTimer t;
    for (int i = 0; i < lineas; ++i) {
        const QString linea = QStringLiteral("%1 ").arg(i, 5, 10, QLatin1Char('0')).leftJustified(largo, QLatin1Char('x'));
        t.start();
        feedback.addTRes(linea);
        const qint64 ns = t.nsecsElapsed();
        if (i >= llena)
            us.push_back(double(ns) / 1e3);
    }
    QCoreApplication::processEvents();
    std::sort(us.begin(), us.end());
    QTextStream out(stdout);
    out << "trace_append_at_cap_us_median: " << QString::number(us[us.size() / 2], 'f', 1)
        << " (" << us.size() << " lines of " << largo << " characters after the first " << llena << ")\n";
    return 0;
}
