// Runs a fuzz target without libFuzzer: every file named, and every file of every folder
// named, is fed once to the target's entry point. A property that fails aborts, as in a
// fuzzing run; otherwise the number of inputs run is printed.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam);

namespace {
bool ejecutar(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
        return false;
    }
    const QByteArray bytes = f.readAll();
    std::fprintf(stderr, "%s\n", qPrintable(ruta));  // the input that was running, if it fails
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    int hechos = 0;
    for (int i = 1; i < argc; ++i) {
        const QString ruta = QFile::decodeName(argv[i]);
        QStringList ficheros;
        if (QFileInfo(ruta).isDir()) {
            for (const QString &nombre : QDir(ruta).entryList(QDir::Files, QDir::Name))
                ficheros << QDir(ruta).filePath(nombre);
        } else {
            ficheros << ruta;
        }
        for (const QString &f : ficheros) {
            if (!ejecutar(f))
                return 1;
            ++hechos;
        }
    }
    if (hechos == 0) {
        std::fprintf(stderr, "no input given\n");
        return 1;
    }
    std::printf("%d inputs run\n", hechos);
    return 0;
}
