// Appending to the window's trace pane: 2 000 lines of 100 characters, the median time a line
// takes once the pane holds its 50 000 characters.
#include "app/FVelkor.h"
#include "base/Traza.h"
#include "protocol/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
struct SinDialogos : Prompts
{
    void mensaje(const QString &, bool) override {}
    bool pregunta(const QString &, bool = true) override { return false; }
    std::optional<QString> entrada(const QString &, const QString &, const QString &, bool) override { return std::nullopt; }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir docs;
    SinDialogos prompts;
    ArranqueVentana a;
    a.documentos = docs.path();
    a.alternativa = docs.path();
    a.prompts = &prompts;
    FVelkor v(a);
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
