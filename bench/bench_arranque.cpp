// Window start-up to first paint, and peak resident memory, over several fresh processes; a
// bare window of the same size measured alike shows what Qt itself takes, and the window with
// the system's serial ports listed before it is shown (as it once started) what listing them
// after the first paint saves. Wall time and CPU time (user + system) to first paint: on a
// shared, loaded machine the CPU time says more.
#include "VentanaBanco.h"
#include "link/PuertosSerie.h"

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
        // The window's paint pass: its own paint, or the update its children paint in.
        if ((e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) && !pintado) {
            pintado = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
    bool pintado = false;
};

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

enum class Modo { Ventana, Desnuda, PuertosPrimero };

// One start-up in this process: prints milliseconds to first paint (wall, CPU) and peak RSS in MB.
int unaVez(int argc, char **argv, Modo modo)
{
    QElapsedTimer t;
    t.start();
    QApplication app(argc, argv);
    VentanaBanco banco;
    std::unique_ptr<QWidget> v;
    if (modo == Modo::PuertosPrimero)
        puertosDelSistema();
    if (modo == Modo::Desnuda) {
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
    const double cpu = cpuMs();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    QTextStream(stdout) << double(ns) / 1e6 << " " << cpu << " " << double(u.ru_maxrss) / 1024.0 << "\n";
    return 0;
}

struct Medidas
{
    std::vector<double> ms, cpu, mb;
};

bool medir(const char *programa, const QString &modo, Medidas &m)
{
    QProcess p;
    p.start(QString::fromLocal8Bit(programa), {modo});
    p.waitForFinished(30000);
    const QStringList partes = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(' '));
    if (partes.size() != 3)
        return false;
    m.ms.push_back(partes[0].toDouble());
    m.cpu.push_back(partes[1].toDouble());
    m.mb.push_back(partes[2].toDouble());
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
    const QByteArray modo = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (modo == "--once")
        return unaVez(argc, argv, Modo::Ventana);
    if (modo == "--bare")
        return unaVez(argc, argv, Modo::Desnuda);
    if (modo == "--ports-first")
        return unaVez(argc, argv, Modo::PuertosPrimero);
    // Taken in turns, so a load that comes and goes weighs on all alike.
    Medidas ventana, desnuda, primero;
    for (int i = 0; i < 15; ++i) {
        if (!medir(argv[0], QStringLiteral("--once"), ventana) || !medir(argv[0], QStringLiteral("--bare"), desnuda)
            || !medir(argv[0], QStringLiteral("--ports-first"), primero))
            return 1;
    }
    QTextStream out(stdout);
    const auto linea = [&out](const char *nombre, const Medidas &m) {
        out << nombre << "_first_paint_ms_median: " << QString::number(mediana(m.ms), 'f', 1)
            << "  cpu_ms_median: " << QString::number(mediana(m.cpu), 'f', 1) << "\n";
    };
    linea("startup_to", ventana);
    linea("bare_window", desnuda);
    linea("ports_listed_before", primero);
    out << "peak_rss_mb_max: " << QString::number(*std::max_element(ventana.mb.begin(), ventana.mb.end()), 'f', 1) << "\n";
    return 0;
}
