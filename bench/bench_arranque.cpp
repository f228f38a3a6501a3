// Window start-up to first paint, and peak resident memory, over several fresh processes; a
// bare window of the same size measured alike shows what Qt itself takes.
#include "VentanaBanco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>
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
int unaVez(int argc, char **argv, bool desnuda)
{
    QElapsedTimer t;
    t.start();
    QApplication app(argc, argv);
    VentanaBanco banco;
    std::unique_ptr<QWidget> v;
    if (desnuda) {
        v = std::make_unique<QWidget>();
        v->setFixedSize(875, 763);
    } else {
        v = std::make_unique<FVelkor>(banco.arranque());
    }
    EsperaPintado espera;
    v->installEventFilter(&espera);
    v->show();
    app.exec();
    const qint64 ns = t.nsecsElapsed();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    QTextStream(stdout) << double(ns) / 1e6 << " " << double(u.ru_maxrss) / 1024.0 << "\n";
    return 0;
}

struct Medidas
{
    std::vector<double> ms, mb;
};

bool medir(const char *programa, const QString &modo, Medidas &m)
{
    QProcess p;
    p.start(QString::fromLocal8Bit(programa), {modo});
    p.waitForFinished(30000);
    const QStringList partes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(' '));
    if (partes.size() != 2)
        return false;
    m.ms.push_back(partes[0].toDouble());
    m.mb.push_back(partes[1].toDouble());
    return true;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (QByteArray(argv[1]) == "--once" || QByteArray(argv[1]) == "--bare"))
        return unaVez(argc, argv, QByteArray(argv[1]) == "--bare");
    // Taken in turns, so a load that comes and goes weighs on both alike.
    Medidas ventana, desnuda;
    for (int i = 0; i < 9; ++i) {
        if (!medir(argv[0], QStringLiteral("--once"), ventana) || !medir(argv[0], QStringLiteral("--bare"), desnuda))
            return 1;
    }
    QTextStream out(stdout);
    out << "startup_to_first_paint_ms_median: " << QString::number(mediana(ventana.ms), 'f', 1) << "\n";
    out << "bare_window_first_paint_ms_median: " << QString::number(mediana(desnuda.ms), 'f', 1) << "\n";
    out << "peak_rss_mb_max: " << QString::number(*std::max_element(ventana.mb.begin(), ventana.mb.end()), 'f', 1) << "\n";
    return 0;
}
