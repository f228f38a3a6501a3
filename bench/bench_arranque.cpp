// Window start-up to first paint, and peak resident memory, over several fresh processes.
#include "VentanaBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <sys/resource.h>

namespace {
struct EsperaPintado : QObject
{
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !pintado) {
            pintado = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
    bool pintado = false;
};

// One start-up in this process: prints milliseconds to first paint and peak RSS in MB.
int unaVez(int argc, char **argv)
{
    QElapsedTimer t;
    t.start();
    QApplication app(argc, argv);
    VentanaBanco banco;
    FVelkor v(banco.arranque());
    EsperaPintado espera;
    v.installEventFilter(&espera);
    v.show();
    app.exec();
    const qint64 ns = t.nsecsElapsed();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    QTextStream(stdout) << double(ns) / 1e6 << " " << double(u.ru_maxrss) / 1024.0 << "\n";
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return unaVez(argc, argv);
    std::vector<double> ms, mb;
    for (int i = 0; i < 7; ++i) {
        QProcess p;
        p.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--once")});
        p.waitForFinished(30000);
        const QStringList partes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(' '));
        if (partes.size() != 2)
            return 1;
        ms.push_back(partes[0].toDouble());
        mb.push_back(partes[1].toDouble());
    }
    std::sort(ms.begin(), ms.end());
    QTextStream out(stdout);
    out << "startup_to_first_paint_ms_median: " << QString::number(ms[ms.size() / 2], 'f', 1) << "\n";
    out << "peak_rss_mb_max: " << QString::number(*std::max_element(mb.begin(), mb.end()), 'f', 1) << "\n";
    return 0;
}
