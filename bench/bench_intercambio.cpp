// Exchange overhead beyond what the device and the answer model force, and CPU use while
// waiting for a silent device.
#include "Simulador.h"
#include "link/RS232.h"
#include "protocol/Intercambio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>

namespace {
// Hands intercambioDispositivo the same RS232 link on every call. Its numCom is set to the
// simulator's device path before the first exchange.
struct Selector : SelectorEnlace
{
    RS232 enlace;
    Link *enlaceActual() override { return &enlace; }
};

// Seconds of user plus system CPU this process has used. The difference between two readings is
// the CPU spent between them.
double cpuSegundos()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Sorts a copy and takes the element at size/2. With 31 samples that is index 15, the exact
// middle.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Simulador sim;
    sim.iniciarEnHilo();
    QFile demo(QStringLiteral(ZNT_DEMO_CONFIG));
    if (demo.open(QIODevice::ReadOnly))
        sim.setConfiguracion(QString::fromUtf8(demo.readAll()).replace(QLatin1String("\n"), QLatin1String("\r\n")));
    Selector s;
    s.enlace.numCom = sim.rutaDispositivo();
    Fallos f;
    f.retardoMs = 20;
    sim.setFallos(f);
    // One login frame with 1234 precedes the timed loop, and its result is not checked.
    intercambioDispositivo(s, QStringLiteral("1234"), 2000, TramaLogin);

    const QString comando = QStringLiteral("AT^KORVENTIS=GETCONFIG");
    std::vector<double> extra;
    qsizetype bytesRespuesta = 0;
    for (int i = 0; i < 31; ++i) {
        QElapsedTimer t;
        t.start();
        // Each of the 31 exchanges sends the same command and is timed from start to return.
        const Intercambio r = intercambioDispositivo(s, comando, 2000);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        bytesRespuesta = r.datos.size() + 8;
        // Forced: the 10 ms flush before the write, then the device delay, then the 100 ms
        // closing silence. The pseudo-terminal moves bytes at once, so no wire time is
        // subtracted.
        const double forzado = RS232::ventanaPurgaMs + f.retardoMs + RS232::silencioFinMs;
        extra.push_back(ms - forzado);
    }
    // Bytes times 10 bits each, divided by 115.2 bits per millisecond, gives the time these bytes
    // would take at 115200 baud. For example, 100 bytes take 1000 / 115.2 ≈ 8.68 ms.
    const double alambre = double(bytesRespuesta + comando.size() + 7) * 10.0 / 115.2;
    out << "exchange_answer_bytes: " << bytesRespuesta << "\n";
    out << "exchange_overhead_ms_median: " << QString::number(mediana(extra), 'f', 2) << "\n";
    out << "exchange_wire_ms_at_115200 (not subtracted): " << QString::number(alambre, 'f', 2) << "\n";

    Fallos mudo;
    mudo.silencio = true;
    // The device now stays silent, so the exchange waits out its 5000 ms timeout.
    sim.setFallos(mudo);
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuSegundos();
    intercambioDispositivo(s, comando, 5000);
    const double cpu = cpuSegundos() - cpu0;
    const double pared = double(t.elapsed()) / 1000.0;
    out << "silent_wait_wall_s: " << QString::number(pared, 'f', 3) << "\n";
    out << "silent_wait_cpu_s: " << QString::number(cpu, 'f', 4) << "\n";
    // CPU time as a share of wall time over that wait. For example, 0.01 s of CPU over 5.1 s of
    // wall time gives about 0.196 %.
    out << "silent_wait_cpu_percent: " << QString::number(100.0 * cpu / pared, 'f', 3) << "\n";
    return 0;
}
