// What `cmake --install` puts on a machine: the programs, the desktop entry, the AppStream
// data, the icon, the manual pages and the package's copyright and changelog, one id and one
// version throughout, and pages that list every option and every line of description the
// programs' own --help shows, with the sections --help has not.
#include "base/Producto.h"
#include "support/Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include "support/Pruebas.h"

#include <QtTest>

#include <algorithm>

namespace {
const QString id = QStringLiteral(ZNT_APP_ID);

QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text of a gzipped file; empty when it is not one.
QString leerGz(const QString &ruta)
{
    const Salida s = ejecutarPrograma(QStandardPaths::findExecutable(QStringLiteral("gzip")),
                                      {QStringLiteral("-dc"), ruta});
    return s.codigo == 0 ? s.out : QString();
}

// A manual page as a reader sees its words: no fonts, no escapes.
QString sinRoff(QString s)
{
    for (const char *marca : {"\\fB", "\\fI", "\\fR", "\\&", "\\,", "\\/"})
        s.remove(QLatin1String(marca));
    return s.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\e"), QLatin1String("\\"));
}

// A manual page's running text, headings included, in single spaces: what --help wrapped
// one way and the page another compares equal.
QString textoCorrido(const QString &pagina)
{
    QStringList palabras;
    for (const QString &linea : pagina.split(QLatin1Char('\n'))) {
        if (!linea.startsWith(QLatin1Char('.')))
            palabras << linea;
        else if (linea.startsWith(QLatin1String(".SH ")) || linea.startsWith(QLatin1String(".SS ")))
            palabras << linea.mid(4).remove(QLatin1Char('"'));
    }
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

// "-h, --help" or "--port <PATH>" → {"-h", "--help"} or {"--port"}.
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
        if (linea.startsWith(QLatin1String(".SH ")) || linea.startsWith(QLatin1String(".SS "))) {
            dentro = linea == QLatin1String(".SH OPTIONS");
        } else if (dentro && linea == QLatin1String(".TP")) {
            etiqueta = true;
        } else if (etiqueta) {
            r << opcionesDe(sinRoff(linea));
            etiqueta = false;
        }
    }
    r.sort();
    return r;
}

// The text an --help shows between its usage line and its first list.
QStringList descripcionDeAyuda(const QString &ayuda)
{
    QStringList r;
    for (const QString &linea : ayuda.section(QLatin1String("\nOptions:"), 0, 0).split(QLatin1Char('\n')).mid(1))
        if (!linea.trimmed().isEmpty())
            r << linea;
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
    // The manual pages unpacked, for the tools that read no gzip.
    QTemporaryDir paginas;
    QString ruta(const QString &relativa) const { return prefijo.filePath(relativa); }
    QString bin(const QString &programa) const
    {
        return ruta(QStringLiteral(ZNT_INSTALL_BINDIR "/") + programa);
    }
    QString pagina(const QString &programa) const
    {
        return ruta(QStringLiteral(ZNT_INSTALL_MANDIR "/man1/") + programa + QStringLiteral(".1.gz"));
    }
    QString paginaLegible(const QString &programa) const { return paginas.filePath(programa + QStringLiteral(".1")); }
    QString documento(const QString &nombre) const { return ruta(QStringLiteral(ZNT_INSTALL_DOCDIR "/") + nombre); }
    QString entrada() const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/applications/") + id + QStringLiteral(".desktop")); }
    QString metadatos() const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/metainfo/") + id + QStringLiteral(".metainfo.xml")); }
    QString iconos() const { return ruta(QStringLiteral(ZNT_INSTALL_DATADIR "/icons/hicolor/")); }

    static void programas()
    {
        QTest::addColumn<QString>("programa");
        for (const char *p : {"znt-configurator", "znt-cli", "znt-sim"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prefijo.isValid());
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZNT_CMAKE), {QStringLiteral("--install"), QStringLiteral(ZNT_BUILD_DIR),
                                            QStringLiteral("--prefix"), prefijo.path()});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().constData());

        QVERIFY(paginas.isValid());
        for (const char *programa : {"znt-configurator", "znt-cli", "znt-sim"}) {
            QFile f(paginaLegible(QLatin1String(programa)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(leerGz(pagina(QLatin1String(programa))).toUtf8());
        }
    }

    void arbol_data()
    {
        QTest::addColumn<QString>("relativa");
        QTest::addColumn<bool>("ejecutable");
        for (const char *p : {"znt-configurator", "znt-cli", "znt-sim"}) {
            QTest::addRow("bin/%s", p) << QStringLiteral(ZNT_INSTALL_BINDIR "/") + QLatin1String(p) << true;
            QTest::addRow("man1/%s.1.gz", p) << QStringLiteral(ZNT_INSTALL_MANDIR "/man1/") + QLatin1String(p) + QStringLiteral(".1.gz") << false;
        }
        QTest::newRow("copyright") << QStringLiteral(ZNT_INSTALL_DOCDIR "/copyright") << false;
        QTest::newRow("changelog") << QStringLiteral(ZNT_INSTALL_DOCDIR "/changelog.gz") << false;
        QTest::newRow("demo configuration") << QStringLiteral(ZNT_INSTALL_DOCDIR "/examples/demo-config.txt") << false;
        QTest::newRow("demo data file") << QStringLiteral(ZNT_INSTALL_DOCDIR "/examples/demo-files/ZNT000123_20261210.csv") << false;
        QTest::newRow("desktop entry") << QStringLiteral(ZNT_INSTALL_DATADIR "/applications/") + id + QStringLiteral(".desktop") << false;
        QTest::newRow("metainfo") << QStringLiteral(ZNT_INSTALL_DATADIR "/metainfo/") + id + QStringLiteral(".metainfo.xml") << false;
        QTest::newRow("scalable icon") << QStringLiteral(ZNT_INSTALL_DATADIR "/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg") << false;
    }
    void arbol()
    {
        QFETCH(QString, relativa);
        QFETCH(bool, ejecutable);
        const QFileInfo f(ruta(relativa));
        QVERIFY2(f.isFile() && f.size() > 0, qPrintable(relativa));
        QCOMPARE(f.isExecutable(), ejecutable);
    }

    // Each rendering sits in the folder of its size, and the folders hold nothing else.
    void iconosPorTamano()
    {
        const QStringList carpetas = QDir(iconos()).entryList({QStringLiteral("*x*")}, QDir::Dirs);
        QVERIFY(carpetas.size() >= 3);
        for (const QString &c : carpetas) {
            const QStringList dentro = QDir(iconos() + c + QStringLiteral("/apps")).entryList(QDir::Files);
            QCOMPARE(dentro, QStringList{id + QStringLiteral(".png")});
            const int lado = c.section(QLatin1Char('x'), 0, 0).toInt();
            QCOMPARE(QImageReader(iconos() + c + QStringLiteral("/apps/") + dentro.first()).size(), QSize(lado, lado));
        }
    }

    void version_data() { programas(); }
    void version()
    {
        QFETCH(QString, programa);
        // As over ssh: no display at all, not even the offscreen one the tests use.
        const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM"), pantalla = qgetenv("DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("DISPLAY");
        const auto restaurar = qScopeGuard([&] {
            qputenv("QT_QPA_PLATFORM", plataforma);
            if (!pantalla.isEmpty())
                qputenv("DISPLAY", pantalla);
        });
        const Salida s = ejecutarPrograma(bin(programa), {QStringLiteral("--version")});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out.trimmed(), programa + QStringLiteral(" " ZNT_VERSION));
    }

    // Without a display the window says it needs a desktop session and ends with status 1,
    // whether no display is named or the one named does not answer.
    void ventanaSinPantalla_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("none named") << QByteArray();
        QTest::newRow("not answering") << QByteArray(":987");
    }
    void ventanaSinPantalla()
    {
        QFETCH(QByteArray, display);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const char *nombre : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
            entorno.remove(QLatin1String(nombre));
        if (!display.isEmpty())
            entorno.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        const Salida s = ejecutarPrograma(bin(QStringLiteral("znt-configurator")), {}, entorno);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("desktop session")), qPrintable(s.err));
        QVERIFY2(!s.err.contains(QStringLiteral("Reinstalling")), qPrintable(s.err));
    }

    // The desktop entry, the AppStream data and the icon name one another by the same id,
    // and the release named is the programs' own version.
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
    }

    void validadores_data()
    {
        QTest::addColumn<QString>("herramienta");
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("desktop-file-validate") << QStringLiteral("desktop-file-validate") << QStringList{entrada()};
        QTest::newRow("appstreamcli") << QStringLiteral("appstreamcli")
                                      << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"), metadatos()};
        for (const char *p : {"znt-configurator", "znt-cli", "znt-sim"})
            QTest::addRow("groff %s.1", p) << QStringLiteral("groff")
                                           << QStringList{QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"),
                                                          paginaLegible(QLatin1String(p))};
    }
    void validadores()
    {
        QFETCH(QString, herramienta);
        QFETCH(QStringList, argumentos);
        const QString programa = QStandardPaths::findExecutable(herramienta);
        if (programa.isEmpty())
            QSKIP("not installed here");
        const Salida s = ejecutarPrograma(programa, argumentos);
        QVERIFY2(s.codigo == 0, qPrintable(s.out + s.err));
        // groff says what it warns about but still ends well.
        if (herramienta == QLatin1String("groff"))
            QVERIFY2(s.err.isEmpty(), qPrintable(s.err));
    }

    void manualListaLasOpciones_data() { programas(); }
    void manualListaLasOpciones()
    {
        QFETCH(QString, programa);
        const Salida ayuda = ejecutarPrograma(bin(programa), {QStringLiteral("--help")});
        QCOMPARE(ayuda.codigo, 0);
        const QStringList opciones = opcionesDeAyuda(ayuda.out);
        QVERIFY(opciones.contains(QStringLiteral("--version")));
        const QString texto = leerGz(pagina(programa));
        QVERIFY(!texto.isEmpty());
        QCOMPARE(opcionesDePagina(texto), opciones);

        // The description, the verb list included, stands in the page line by line.
        const QString legible = textoCorrido(texto);
        // A heading becomes a section title of the page; the rest stands as written, up to
        // --help's short list of examples, which the page's own examples replace.
        static const QRegularExpression titulo(QStringLiteral("^\\S.*:$"));
        for (const QString &linea : descripcionDeAyuda(ayuda.out)) {
            if (linea == QLatin1String("Examples:"))
                break;
            if (!titulo.match(linea).hasMatch())
                QVERIFY2(legible.contains(linea.simplified()), qPrintable(linea));
        }
    }

    // Each example command stands on a line of its own, never run together into a paragraph.
    void ejemplosUnoPorLinea_data() { programas(); }
    void ejemplosUnoPorLinea()
    {
        QFETCH(QString, programa);
        const QString ejemplos = secciones(leerGz(pagina(programa))).value(QStringLiteral("EXAMPLES"));
        QVERIFY(!ejemplos.isEmpty());
        bool literal = false;
        int ordenes = 0;
        for (const QString &linea : ejemplos.split(QLatin1Char('\n'))) {
            if (linea == QLatin1String(".nf") || linea == QLatin1String(".fi")) {
                literal = linea == QLatin1String(".nf");
                continue;
            }
            if (sinRoff(linea).contains(programa + QLatin1Char(' ')) && !sinRoff(linea).endsWith(QLatin1Char(':'))) {
                QVERIFY2(literal, qPrintable(linea));
                ++ordenes;
            }
        }
        QVERIFY(ordenes > 0);
    }

    // What --help cannot say: every page has examples that name the program and its exit
    // statuses, success first.
    void manualConEjemplosYSalidas_data() { programas(); }
    void manualConEjemplosYSalidas()
    {
        QFETCH(QString, programa);
        const QMap<QString, QString> s = secciones(leerGz(pagina(programa)));
        QVERIFY2(sinRoff(s.value(QStringLiteral("EXAMPLES"))).contains(programa + QLatin1Char(' ')), qPrintable(s.keys().join(u',')));
        QList<int> salidas;
        const QRegularExpression entrada(QStringLiteral("^\\.B (\\d+)$"), QRegularExpression::MultilineOption);
        for (auto m = entrada.globalMatch(s.value(QStringLiteral("EXIT STATUS"))); m.hasNext();)
            salidas << m.next().captured(1).toInt();
        QVERIFY2(salidas.size() >= 2 && salidas.first() == 0, qPrintable(s.value(QStringLiteral("EXIT STATUS"))));
        QVERIFY(std::is_sorted(salidas.cbegin(), salidas.cend()));
        QVERIFY(s.contains(QStringLiteral("SEE ALSO")));
    }

    // The package's papers: a machine-readable copyright and a changelog whose newest entry
    // is this version.
    void copyrightYCambios()
    {
        QVERIFY(leer(documento(QStringLiteral("copyright")))
                    .startsWith(QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        const QString primera = leerGz(documento(QStringLiteral("changelog.gz"))).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(primera.section(QLatin1Char(' '), 0, 1), QStringLiteral("znt-configurator (" ZNT_VERSION ")"));
    }
};

ZNT_PRUEBA(TstInstalacion)
#include "tst_instalacion.moc"
