// What `cmake --install` puts on a machine: programs, desktop entry, AppStream data, icons,
// manual pages that hold what --help shows, and the package's papers; one id, one version.
#include "base/Producto.h"
#include "support/TablaTsv.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QImageReader>
#include <QtTest>

#include <algorithm>

namespace {
const QString id = QStringLiteral(ZNT_APP_ID);
const char *const programas[] = {"znt-configurator", "znt-cli", "znt-sim"};

// Every match's first group.
QStringList grupos(const QString &texto, const char *patron)
{
    QStringList r;
    const QRegularExpression re(QLatin1String(patron), QRegularExpression::MultilineOption);
    for (auto m = re.globalMatch(texto); m.hasNext();)
        r << m.next().captured(1);
    return r;
}
// A manual page as a reader sees its words: no fonts, no escapes.
QString sinRoff(QString s)
{
    for (const char *marca : {"\\fB", "\\fI", "\\fR", "\\&", "\\,", "\\/"})
        s.remove(QLatin1String(marca));
    return s.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\e"), QLatin1String("\\"));
}
// The options that start list entries, one entry a line: "-h, --help" or "--port <PATH>" give
// -h --help / --port.
QStringList opciones(const QString &entradas)
{
    QStringList r = grupos(entradas, "(?:^|, )(--?[\\w-]+)");
    r.sort();
    return r;
}
} // namespace

class TstInstalacion : public QObject
{
    Q_OBJECT
    QTemporaryDir prefijo;
    QString ruta(const QString &relativa) const { return prefijo.filePath(relativa); }
    QString bin(const QString &p) const { return ruta(QStringLiteral(ZNT_INSTALL_BINDIR "/") + p); }
    QString datos(const QString &r) const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/") + r); }
    // A tool run on the installed files; an absent one is skipped, as if it found nothing.
    static Salida herramienta(const char *programa, const QStringList &argumentos)
    {
        const QString p = QStandardPaths::findExecutable(QLatin1String(programa));
        if (p.isEmpty())
            qInfo("%s is not installed here", programa);
        return p.isEmpty() ? Salida{0, {}, {}} : ejecutarPrograma(p, argumentos);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prefijo.isValid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZNT_CMAKE), {"--install", ZNT_BUILD_DIR, "--prefix", prefijo.path()});
        QVERIFY(p.waitForFinished(300000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
    }

    // Every file in its place, only the programs executable; each icon rendering in the folder of
    // its size; a machine-readable copyright and a changelog whose newest entry is this version.
    void arbol()
    {
        for (const QStringList &fila : lineasTsv(QStringLiteral("dist/instalados.txt"))) {
            const QString relativa = QString(fila[0]).replace("@BIN@", ZNT_INSTALL_BINDIR).replace("@ID@", id)
                                         .replace("@MAN@", ZNT_INSTALL_MANDIR).replace("@DOC@", ZNT_INSTALL_DOCDIR)
                                         .replace("@DATA@", ZNT_INSTALL_DATADIR);
            const QFileInfo f(ruta(relativa));
            QVERIFY2(f.isFile() && f.size() > 0 && f.isExecutable() == fila[0].startsWith("@BIN@"), qPrintable(relativa));
        }
        const QString iconos = datos(QStringLiteral("icons/hicolor/"));
        const QStringList tamanos = QDir(iconos).entryList({QStringLiteral("*x*")}, QDir::Dirs);
        QVERIFY(tamanos.size() >= 3);
        for (const QString &t : tamanos) {
            const QString apps = iconos + t + QStringLiteral("/apps/");
            QCOMPARE(QDir(apps).entryList(QDir::Files), QStringList{id + QStringLiteral(".png")});
            const int lado = t.section(QLatin1Char('x'), 0, 0).toInt();
            QCOMPARE(QImageReader(apps + id + QStringLiteral(".png")).size(), QSize(lado, lado));
        }
        QVERIFY(bytesDeFichero(ruta(ZNT_INSTALL_DOCDIR "/copyright"))
                    .startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
        QVERIFY(herramienta("gzip", {"-dc", ruta(ZNT_INSTALL_DOCDIR "/changelog.gz")})
                    .out.startsWith(QStringLiteral("znt-configurator (" ZNT_VERSION ") ")));

        // The desktop entry, the AppStream data and the icon name one another by the same id, the
        // release named is the programs' version, and the validators find nothing.
        const QString entrada = datos(QStringLiteral("applications/") + id + QStringLiteral(".desktop"));
        const QString desktop = QString::fromUtf8(bytesDeFichero(entrada));
        QCOMPARE(grupos(desktop, "^Exec=(.*)$").value(0), QStringLiteral("znt-configurator"));
        QCOMPARE(grupos(desktop, "^Icon=(.*)$").value(0), id);
        QVERIFY(!grupos(desktop, "^Comment=(.+)$").isEmpty() && !grupos(desktop, "^Comment\\[es\\]=(.+)$").isEmpty());
        const QString metadatos = datos(QStringLiteral("metainfo/") + id + QStringLiteral(".metainfo.xml"));
        const QString xml = QString::fromUtf8(bytesDeFichero(metadatos));
        QCOMPARE(grupos(xml, "<id>([^<]*)</id>"), QStringList{id});
        QCOMPARE(grupos(xml, "<launchable[^>]*>([^<]*)</launchable>"), QStringList{QFileInfo(entrada).fileName()});
        QCOMPARE(grupos(xml, "<release [^>]*version=\"([^\"]*)\""), QStringList{ZNT_VERSION});
        for (const Salida &v : {herramienta("desktop-file-validate", {entrada}),
                                herramienta("appstreamcli", {"validate", "--no-net", metadatos})})
            QVERIFY2(v.codigo == 0, qPrintable(v.out + v.err));
    }

    // Without a display, named or not, the window says it needs a desktop session and ends with
    // status 1; --version needs none, as over ssh.
    void ventanaSinPantalla()
    {
        for (const QString display : {"", ":987"}) {
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            for (const char *nombre : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
                entorno.remove(QLatin1String(nombre));
            if (!display.isEmpty())
                entorno.insert(QStringLiteral("DISPLAY"), display);
            const Salida s = ejecutarPrograma(bin(QStringLiteral("znt-configurator")), {}, entorno);
            QCOMPARE(s.codigo, 1);
            QVERIFY2(s.err.contains(QStringLiteral("desktop session")) && !s.err.contains(QStringLiteral("Reinstalling")),
                     qPrintable(s.err));
            for (const char *p : programas) {
                const Salida v = ejecutarPrograma(bin(QLatin1String(p)), {QStringLiteral("--version")}, entorno);
                QCOMPARE(v.codigo, 0);
                QCOMPARE(v.out.trimmed(), QLatin1String(p) + QStringLiteral(" " ZNT_VERSION));
            }
        }
    }

    // Each page lists --help's options and holds its description (headings as section titles;
    // the page's examples replace --help's), has examples one per line that name the program,
    // exit statuses from success up, and SEE ALSO; groff finds nothing to warn about.
    void manual()
    {
        QTemporaryDir paginas;
        for (const char *nombre : programas) {
            const QString programa = QLatin1String(nombre);
            const Salida ayuda = ejecutarPrograma(bin(programa), {QStringLiteral("--help")});
            QCOMPARE(ayuda.codigo, 0);
            const QString texto = herramienta("gzip", {"-dc", ruta(ZNT_INSTALL_MANDIR "/man1/" + programa + ".1.gz")}).out;
            QMap<QString, QString> s;  // the sections
            for (const QString &seccion : texto.split(QStringLiteral("\n.SH ")).mid(1))
                s.insert(seccion.section('\n', 0, 0).remove('"'), seccion.section('\n', 1));

            // --help's entries under "Options:"; the page's tagged entries up to the arguments (.SS).
            QStringList deAyuda;
            bool dentro = false;
            for (const QString &linea : ayuda.out.split('\n')) {
                if (linea.endsWith(':') && !linea.startsWith(' '))
                    dentro = linea == QLatin1String("Options:");
                else if (dentro && linea.startsWith(QLatin1String("  -")))
                    deAyuda << linea.mid(2).section(QStringLiteral("  "), 0, 0);
            }
            const QString dePagina = sinRoff(s.value(QStringLiteral("OPTIONS")).section(QStringLiteral("\n.SS "), 0, 0));
            QVERIFY(opciones(deAyuda.join('\n')).contains(QStringLiteral("--version")));
            QCOMPARE(opciones(grupos(dePagina, "^\\.TP\\n(.*)$").join('\n')), opciones(deAyuda.join('\n')));

            QStringList palabras;  // the page's running text, headings included
            for (const QString &linea : texto.split('\n')) {
                const bool titulo = linea.startsWith(QLatin1String(".SH ")) || linea.startsWith(QLatin1String(".SS "));
                if (titulo || !linea.startsWith('.'))
                    palabras << (titulo ? linea.mid(4).remove('"') : linea);
            }
            const QString corrido = sinRoff(palabras.join(' ')).simplified();
            static const QRegularExpression titulo(QStringLiteral("^\\S.*:$"));
            const QString descripcion = ayuda.out.section(QStringLiteral("\nOptions:"), 0, 0);
            for (const QString &linea : descripcion.section(QStringLiteral("\nExamples:"), 0, 0).split('\n').mid(1))
                if (!linea.trimmed().isEmpty() && !titulo.match(linea).hasMatch())
                    QVERIFY2(corrido.contains(linea.simplified()), qPrintable(linea));

            bool literal = false;
            int ordenes = 0;
            for (const QString &linea : s.value(QStringLiteral("EXAMPLES")).split('\n')) {
                if (linea == QLatin1String(".nf") || linea == QLatin1String(".fi"))
                    literal = linea == QLatin1String(".nf");
                else if (sinRoff(linea).contains(programa + ' ') && !sinRoff(linea).endsWith(':')) {
                    QVERIFY2(literal, qPrintable(linea));
                    ++ordenes;
                }
            }
            QVERIFY(ordenes > 0);
            QList<int> salidas;
            for (const QString &n : grupos(s.value(QStringLiteral("EXIT STATUS")), "^\\.B (\\d+)$"))
                salidas << n.toInt();
            QVERIFY2(salidas.size() >= 2 && salidas.first() == 0 && std::is_sorted(salidas.cbegin(), salidas.cend()),
                     qPrintable(s.value(QStringLiteral("EXIT STATUS"))));
            QVERIFY(s.contains(QStringLiteral("SEE ALSO")));

            const QString legible = escribirFichero(paginas.filePath(programa + QStringLiteral(".1")), texto.toUtf8());
            const Salida groff = herramienta("groff", {"-man", "-ww", "-z", legible});
            QVERIFY2(groff.codigo == 0 && groff.err.isEmpty(), qPrintable(groff.err));
        }
    }
};

ZNT_PRUEBA(TstInstalacion)
#include "tst_instalacion.moc"
