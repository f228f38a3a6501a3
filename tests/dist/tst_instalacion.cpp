// What `cmake --install` puts on a machine: the programs, the desktop entry, the AppStream
// data, the icon, the manual pages and the package's copyright and changelog, one id and one
// version throughout, and pages that list every option and every line of description the
// programs' own --help shows, with the sections --help has not.
#include "base/Producto.h"
#include "support/Programa.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {
const QString id = QStringLiteral(ZNT_APP_ID);
const char *const programas[] = {"znt-configurator", "znt-cli", "znt-sim"};

QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
// The text of a gzipped file; empty when it is not one.
QString leerGz(const QString &ruta)
{
    const Salida s = ejecutarPrograma(QStandardPaths::findExecutable(QStringLiteral("gzip")), {QStringLiteral("-dc"), ruta});
    return s.codigo == 0 ? s.out : QString();
}
// A manual page as a reader sees its words: no fonts, no escapes.
QString sinRoff(QString s)
{
    for (const char *marca : {"\\fB", "\\fI", "\\fR", "\\&", "\\,", "\\/"})
        s.remove(QLatin1String(marca));
    return s.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\e"), QLatin1String("\\"));
}
bool esTitulo(const QString &linea) { return linea.startsWith(QLatin1String(".SH ")) || linea.startsWith(QLatin1String(".SS ")); }
// A manual page's running text, headings included, in single spaces: what --help wrapped
// one way and the page another compares equal.
QString textoCorrido(const QString &pagina)
{
    QStringList palabras;
    for (const QString &linea : pagina.split(QLatin1Char('\n')))
        if (!linea.startsWith(QLatin1Char('.')) || esTitulo(linea))
            palabras << (esTitulo(linea) ? linea.mid(4).remove(QLatin1Char('"')) : linea);
    return sinRoff(palabras.join(QLatin1Char(' '))).simplified();
}
// The sections (.SH) of a manual page, each with its lines.
QMap<QString, QString> secciones(const QString &pagina)
{
    QMap<QString, QString> r;
    QString actual;
    for (const QString &linea : pagina.split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1String(".SH ")))
            actual = linea.mid(4).remove(QLatin1Char('"'));
        else if (!actual.isEmpty())
            r[actual] += linea + QLatin1Char('\n');
    }
    return r;
}
// "-h, --help" or "--port <PATH>" -> {"-h", "--help"} or {"--port"}.
QStringList opcionesDe(const QString &nombres)
{
    QStringList r;
    for (const QString &parte : nombres.split(QLatin1String(", ")))
        r << parte.section(QLatin1Char(' '), 0, 0);
    return r;
}
// The options an --help lists under "Options:".
QStringList opcionesDeAyuda(const QString &ayuda)
{
    QStringList r;
    bool dentro = false;
    for (const QString &linea : ayuda.split(QLatin1Char('\n'))) {
        if (linea.endsWith(QLatin1Char(':')) && !linea.startsWith(QLatin1Char(' ')))
            dentro = linea == QLatin1String("Options:");
        else if (dentro && linea.startsWith(QLatin1String("  -")))
            r << opcionesDe(linea.mid(2).section(QLatin1String("  "), 0, 0));
    }
    r.sort();
    return r;
}
// The options a manual page lists: the tagged entries of its OPTIONS section, up to the
// next section or subsection (the arguments).
QStringList opcionesDePagina(const QString &pagina)
{
    QStringList r;
    bool dentro = false, etiqueta = false;
    for (const QString &linea : pagina.split(QLatin1Char('\n'))) {
        if (esTitulo(linea))
            dentro = linea == QLatin1String(".SH OPTIONS");
        else if (etiqueta && linea != QLatin1String(".TP"))
            r << opcionesDe(sinRoff(linea));
        etiqueta = dentro && linea == QLatin1String(".TP");
    }
    r.sort();
    return r;
}
// The value of one key of the main group of a desktop entry.
QString claveEntrada(const QString &entrada, const QString &clave)
{
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(clave) + QStringLiteral("=(.*)$"),
                                QRegularExpression::MultilineOption);
    return re.match(entrada).captured(1);
}
} // namespace

class TstInstalacion : public QObject
{
    Q_OBJECT
    QTemporaryDir prefijo;
    QTemporaryDir paginas;  // the manual pages unpacked, for groff
    QString ruta(const QString &relativa) const { return prefijo.filePath(relativa); }
    QString bin(const QString &p) const { return ruta(QStringLiteral(ZNT_INSTALL_BINDIR "/") + p); }
    QString pagina(const QString &p) const { return ruta(QStringLiteral(ZNT_INSTALL_MANDIR "/man1/") + p + QStringLiteral(".1.gz")); }
    QString documento(const QString &n) const { return ruta(QStringLiteral(ZNT_INSTALL_DOCDIR "/") + n); }
    QString entrada() const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/applications/") + id + QStringLiteral(".desktop")); }
    QString metadatos() const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/metainfo/") + id + QStringLiteral(".metainfo.xml")); }
    QString iconos() const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/icons/hicolor/")); }
    // The tool's complaints, or nothing; an absent tool is skipped.
    static QString validar(const char *herramienta, const QStringList &argumentos)
    {
        const QString programa = QStandardPaths::findExecutable(QLatin1String(herramienta));
        if (programa.isEmpty()) {
            qInfo("%s is not installed here", herramienta);
            return {};
        }
        const Salida s = ejecutarPrograma(programa, argumentos);
        // groff says what it warns about but still ends well.
        return s.codigo == 0 && (s.err.isEmpty() || QByteArray(herramienta) != "groff") ? QString() : s.out + s.err;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prefijo.isValid() && paginas.isValid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZNT_CMAKE), {"--install", ZNT_BUILD_DIR, "--prefix", prefijo.path()});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());
    }

    void arbol()
    {
        QStringList ficheros{ZNT_INSTALL_DOCDIR "/copyright", ZNT_INSTALL_DOCDIR "/changelog.gz",
                             ZNT_INSTALL_DOCDIR "/examples/demo-config.txt",
                             ZNT_INSTALL_DOCDIR "/examples/demo-files/ZNT000123_20261210.csv",
                             ZNT_INSTALL_DATADIR "/applications/" + id + ".desktop",
                             ZNT_INSTALL_DATADIR "/metainfo/" + id + ".metainfo.xml",
                             ZNT_INSTALL_DATADIR "/icons/hicolor/scalable/apps/" + id + ".svg",
                             ZNT_INSTALL_DATADIR "/bash-completion/completions/znt-cli"};
        for (const char *p : programas)
            ficheros << ZNT_INSTALL_BINDIR "/" + QLatin1String(p) << ZNT_INSTALL_MANDIR "/man1/" + QLatin1String(p) + ".1.gz";
        for (const QString &relativa : ficheros) {
            const QFileInfo f(ruta(relativa));
            QVERIFY2(f.isFile() && f.size() > 0, qPrintable(relativa));
            QVERIFY2(f.isExecutable() == relativa.startsWith(ZNT_INSTALL_BINDIR "/"), qPrintable(relativa));
        }
        // Each icon rendering sits in the folder of its size, and the folders hold nothing else.
        const QStringList carpetas = QDir(iconos()).entryList({QStringLiteral("*x*")}, QDir::Dirs);
        QVERIFY(carpetas.size() >= 3);
        for (const QString &c : carpetas) {
            const QString apps = iconos() + c + QStringLiteral("/apps/");
            QCOMPARE(QDir(apps).entryList(QDir::Files), QStringList{id + QStringLiteral(".png")});
            const int lado = c.section(QLatin1Char('x'), 0, 0).toInt();
            QCOMPARE(QImageReader(apps + id + QStringLiteral(".png")).size(), QSize(lado, lado));
        }
        // The package's papers: a machine-readable copyright and a changelog whose newest entry is this version.
        QVERIFY(leer(documento(QStringLiteral("copyright")))
                    .startsWith(QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        const QString primera = leerGz(documento(QStringLiteral("changelog.gz"))).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(primera.section(QLatin1Char(' '), 0, 1), QStringLiteral("znt-configurator (" ZNT_VERSION ")"));
    }

    // The desktop entry, the AppStream data and the icon name one another by the same id,
    // the release named is the programs' own version, and the validators find nothing.
    void unMismoNombre()
    {
        const QString desktop = leer(entrada());
        QCOMPARE(claveEntrada(desktop, QStringLiteral("Exec")), QStringLiteral("znt-configurator"));
        QCOMPARE(claveEntrada(desktop, QStringLiteral("Icon")), id);
        QVERIFY(!claveEntrada(desktop, QStringLiteral("Comment")).isEmpty());
        QVERIFY(!claveEntrada(desktop, QStringLiteral("Comment[es]")).isEmpty());
        QFile f(metadatos());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString idXml, lanzable, version;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("id"))
                idXml = xml.readElementText();
            else if (xml.name() == QLatin1String("launchable"))
                lanzable = xml.readElementText();
            else if (xml.name() == QLatin1String("release"))
                version = xml.attributes().value(QLatin1String("version")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(idXml, id);
        QCOMPARE(lanzable, QFileInfo(entrada()).fileName());
        QCOMPARE(version, QStringLiteral(ZNT_VERSION));
        QCOMPARE(validar("desktop-file-validate", {entrada()}), QString());
        QCOMPARE(validar("appstreamcli", {"validate", "--no-net", metadatos()}), QString());
    }

    // Without a display the window says it needs a desktop session and ends with status 1,
    // whether no display is named or the one named does not answer.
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
            // --version needs no display at all, as over ssh.
            for (const char *p : programas) {
                const Salida v = ejecutarPrograma(bin(QLatin1String(p)), {QStringLiteral("--version")}, entorno);
                QCOMPARE(v.codigo, 0);
                QCOMPARE(v.out.trimmed(), QLatin1String(p) + QStringLiteral(" " ZNT_VERSION));
            }
        }
    }

    // Each page lists --help's options and description, has examples one per line that name
    // the program, and its exit statuses, success first; groff finds nothing to warn about.
    void manual_data()
    {
        QTest::addColumn<QString>("programa");
        for (const char *p : programas)
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void manual()
    {
        QFETCH(QString, programa);
        const Salida ayuda = ejecutarPrograma(bin(programa), {QStringLiteral("--help")});
        QCOMPARE(ayuda.codigo, 0);
        const QStringList opciones = opcionesDeAyuda(ayuda.out);
        QVERIFY(opciones.contains(QStringLiteral("--version")));
        const QString texto = leerGz(pagina(programa));
        QVERIFY(!texto.isEmpty());
        QCOMPARE(opcionesDePagina(texto), opciones);
        // The description between the usage line and the first list, the verb list included,
        // stands in the page; a heading becomes a section title, and --help's short list of
        // examples is replaced by the page's own.
        const QString legible = textoCorrido(texto);
        static const QRegularExpression titulo(QStringLiteral("^\\S.*:$"));
        for (const QString &linea : ayuda.out.section(QLatin1String("\nOptions:"), 0, 0).split(QLatin1Char('\n')).mid(1)) {
            if (linea == QLatin1String("Examples:"))
                break;
            if (!linea.trimmed().isEmpty() && !titulo.match(linea).hasMatch())
                QVERIFY2(legible.contains(linea.simplified()), qPrintable(linea));
        }

        const QMap<QString, QString> s = secciones(texto);
        bool literal = false;
        int ordenes = 0;
        for (const QString &linea : s.value(QStringLiteral("EXAMPLES")).split(QLatin1Char('\n'))) {
            if (linea == QLatin1String(".nf") || linea == QLatin1String(".fi"))
                literal = linea == QLatin1String(".nf");
            else if (sinRoff(linea).contains(programa + ' ') && !sinRoff(linea).endsWith(QLatin1Char(':'))) {
                QVERIFY2(literal, qPrintable(linea));
                ++ordenes;
            }
        }
        QVERIFY(ordenes > 0);
        QList<int> salidas;
        const QRegularExpression entrada(QStringLiteral("^\\.B (\\d+)$"), QRegularExpression::MultilineOption);
        for (auto m = entrada.globalMatch(s.value(QStringLiteral("EXIT STATUS"))); m.hasNext();)
            salidas << m.next().captured(1).toInt();
        QVERIFY2(salidas.size() >= 2 && salidas.first() == 0, qPrintable(s.value(QStringLiteral("EXIT STATUS"))));
        QVERIFY(std::is_sorted(salidas.cbegin(), salidas.cend()));
        QVERIFY(s.contains(QStringLiteral("SEE ALSO")));

        QFile legibleEnDisco(paginas.filePath(programa + QStringLiteral(".1")));
        QVERIFY(legibleEnDisco.open(QIODevice::WriteOnly) && legibleEnDisco.write(texto.toUtf8()) > 0);
        legibleEnDisco.close();
        QCOMPARE(validar("groff", {"-man", "-ww", "-z", legibleEnDisco.fileName()}), QString());
    }
};

ZNT_PRUEBA(TstInstalacion)
#include "tst_instalacion.moc"
