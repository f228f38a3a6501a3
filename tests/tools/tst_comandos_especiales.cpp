// The service words: each word's effect on the window, the device and the application folder,
// against the simulated logger, and where the gain dialog starts.
#include "base/ValoresPrograma.h"
#include "protocol/Trama.h"
#include "support/TablaTsv.h"
#include "support/Ficheros.h"
#include "support/Herramientas.h"
#include "support/Pruebas.h"
#include "tools/ComandosEspeciales.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Notes what a word asked of the window.
struct VentanaRegistro : VentanaEspecial
{
    void alternarConsola() override { efectos.append(QStringLiteral("consola")); }
    void mostrarAlimentacion() override { efectos.append(QStringLiteral("FPOWER")); }
    void mostrarFactorADC() override { efectos.append(QStringLiteral("adc")); }
    // Records "gain, page" when the dialog is given a start taken from the page, and plain "gain"
    // when it is given none.
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &i) override { efectos.append(i ? "gain, page" : "gain"); }
    void abrirDirectorioDatos() override { efectos.append(QStringLiteral("datadir")); }
    // Holds one tag per window hook, in the order the word called them, so a whole sequence is
    // compared against the table's Efecto column.
    QStringList efectos;
};

// Runs the texts given in turn at the prompts (a missing one: the prompt cancelled).
struct Palabras
{
    BancoHerramientas b;
    VentanaRegistro ventana;
    QString respuestaAT;
    // Loads the texts into the scripted prompts, then runs comandosEspeciales once with a default
    // configuration page. respuestaAT is passed by reference, so the test can read afterwards what
    // the AT step left in it.
    AccionEspecial operator()(const QList<std::optional<QString>> &textos)
    {
        b.prompts.entradas = textos;
        return comandosEspeciales(b.op, ventana, PaginaConfiguracion(), respuestaAT);
    }
};
} // namespace

class TstComandosEspeciales : public QObject
{
    Q_OBJECT
    QTemporaryDir base;

private slots:
    // Each row starts with directorioBase pointing at the temporary folder, emptied and made
    // again. The emptiness check in palabras and the file listing in marcadores then see only what
    // the word under test wrote.
    void init()
    {
        QVERIFY(base.isValid());
        directorioBase = base.path();
        QDir(base.path()).removeRecursively();
        QDir().mkpath(base.path());
    }

    // Each word typed (fixtures/herramientas/palabras.tsv): what it did to the window and the
    // device, what it said, and the pause anything else costs.
    void palabras_data() { filasTsvTrasNombre(QStringLiteral("herramientas/palabras.tsv")); }
    void palabras()
    {
        QFETCH(QStringList, campos);
        enum { Textos, Accion, Efecto, Enviado, Mensaje, Login, SumaMala };
        // Indexed by int(accion), so the order must follow AccionEspecial's enumerators. value()
        // gives an empty string for an unknown index, so the compare fails instead of reading past
        // the list.
        const QStringList acciones{"Ninguna",        "Consola",        "Alimentacion",  "Botones",
                                   "FactorADC",      "Parametro",      "ComandoLibre",  "CrearMarcador",
                                   "BorrarMarcador", "CurvaGanancias", "DirectorioDatos"};  // in AccionEspecial's order
        Palabras p;
        p.b.sim.setConfiguracion(QStringLiteral("GPRS_apn:demo\r\nGPRS_password:clave-secreta"));
        // The Login column decides whether the simulated device is already logged in before the
        // word runs.
        p.b.sim.conDispositivo([&](DispositivoSimulado &d) { d.logueado = campos[Login] == QLatin1String("yes"); });
        // The simulator's failure settings are copied, changed and set back, so only checksumMalo
        // changes for this row.
        Fallos f = p.b.sim.fallos();
        f.checksumMalo = campos[SumaMala] == QLatin1String("yes");
        p.b.sim.setFallos(f);
        QList<std::optional<QString>> textos;
        // The Textos column holds one text per prompt, separated by '|'. "<cancel>" becomes an
        // empty optional, meaning that prompt is cancelled: "X|<cancel>" answers the first prompt
        // and cancels the second.
        for (const QString &t : campos[Textos].split(QLatin1Char('|')))
            textos.append(t == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(t));
        QElapsedTimer reloj;
        reloj.start();
        const AccionEspecial accion = p(textos);
        const qint64 ms = reloj.elapsed();
        QCOMPARE(acciones.value(int(accion)), campos[Accion]);
        // mid(0, textos.size()) keeps as many prompt texts as texts were scripted. One text
        // expects only "Entra comando especial:"; two texts also expect "Enter AT:".
        QCOMPARE(p.b.prompts.indicaciones, (QStringList{"Entra comando especial:", "Enter AT:"}.mid(0, textos.size())));
        QCOMPARE(p.ventana.efectos, listaTsv(campos[Efecto]));
        // Only a Botones action leaves exactly one button entry, with both buttons on; every other
        // action leaves none.
        QCOMPARE(p.b.feedback.botones, (accion == AccionEspecial::Botones ? Botones{{true, true}} : Botones{}));
        // The table writes a line break as the four characters \r\n. They are turned into a real
        // CR LF before listaTsv splits the column.
        QCOMPARE(p.b.prompts.mensajes, listaTsv(QString(campos[Mensaje]).replace(QLatin1String("\\r\\n"), "\r\n")));
        const QString &enviado = campos[Enviado];
        // A word sends at most one request; an empty Enviado column means the device received
        // none.
        QCOMPARE(p.b.sim.peticionesRecibidas(), enviado.isEmpty() ? 0 : 1);
        if (!enviado.isEmpty())
            QCOMPARE(p.b.sim.ultimaPeticion(), *construirTrama(TramaComando, enviado));
        // For a parameter sent to a logged-in device, the second comma field is the key and
        // everything after the second comma is the value. "A,k,v1,v2" must leave k holding "v1,v2"
        // in the simulator.
        if (accion == AccionEspecial::Parametro && campos[Login] == QLatin1String("yes"))
            QCOMPARE(p.b.sim.valor(enviado.section(',', 1, 1)), enviado.section(',', 2));
        if (campos[Mensaje].endsWith(QLatin1String("reboot the unit")))
            QVERIFY(p.respuestaAT == QLatin1String("OK") && p.b.feedback.traza == QStringList{"OK"});
        QVERIFY(QDir(base.path()).isEmpty());
        // The pause is 5000 ms scaled by escalaEsperas. With 0.1 it is 500 ms: Ninguna must have
        // taken at least 495 ms (5 ms of slack for timer rounding), and any action that sent
        // nothing must return in under 500.
        const qint64 pausa = 5000 * escalaEsperas;
        if (accion == AccionEspecial::Ninguna)
            QVERIFY2(ms >= pausa - 5, qPrintable(QString::number(ms)));
        else if (enviado.isEmpty())
            QVERIFY2(ms < pausa, qPrintable(QString::number(ms)));
    }

    // The marker files (fixtures/herramientas/marcadores.tsv); one that cannot be written or
    // removed says so, and claims nothing.
    void marcadores_data() { filasTsvTrasNombre(QStringLiteral("herramientas/marcadores.tsv")); }
    void marcadores()
    {
        QFETCH(QStringList, campos);
        enum { Palabra, Fichero, Antes, Existe, Mensaje };
        // "no base" points directorioBase at a folder that is never created, so writing the marker
        // must fail.
        if (campos[Antes] == QLatin1String("no base"))
            directorioBase = QDir(base.path()).filePath(QStringLiteral("no/such"));
        // A non-empty folder under the marker's name takes the file's place on disk.
        if (campos[Antes] == QLatin1String("folder"))
            QVERIFY(QDir(base.path()).mkpath(campos[Fichero] + QStringLiteral("/dentro")));
        const QString ruta = QDir(directorioBase).filePath(campos[Fichero]);
        // The old content is longer than "on\r\n". The later exact compare therefore also proves
        // the marker replaces the whole file rather than writing over its start.
        if (campos[Antes] == QLatin1String("file"))
            escribirFichero(ruta, "old content that is longer\r\n");
        Palabras p;
        p({campos[Palabra]});
        // Marker words work only on the folder and send nothing to the device.
        QCOMPARE(p.b.sim.peticionesRecibidas(), 0);
        const bool existe = campos[Existe] == QLatin1String("yes");
        QCOMPARE(bytesDeFichero(ruta), existe ? QByteArray("on\r\n") : QByteArray("<missing>"));
        // Nothing half-written beside it.
        QCOMPARE(QDir(base.path()).entryList(QDir::Files | QDir::Hidden), listaTsv(existe ? campos[Fichero] : ""));
        const QString m = p.b.prompts.mensajes.join(QLatin1Char('|'));
        // A confirmation starting with "Close" is compared whole. Any other expected text is a
        // reason, which must follow "ERROR. ", the path and a space, with no "Close" anywhere in
        // the messages.
        if (campos[Mensaje].startsWith(QLatin1String("Close")))
            QCOMPARE(m, campos[Mensaje]);
        else
            QVERIFY2(m.startsWith("ERROR. " + ruta + ' ' + campos[Mensaje]) && !m.contains("Close"), qPrintable(m));
    }

    // The gain dialog starts from the page only when the range is a number.
    void inicioGanancias_data() { filasTsvTrasNombre(QStringLiteral("herramientas/ganancias.tsv")); }
    void inicioGanancias()
    {
        QFETCH(QStringList, campos);
        // The range is read in the row's locale. The default is put back to C right after the call
        // and before any compare, so a failing compare, which returns early, cannot leave the
        // locale changed for later tests.
        QLocale::setDefault(QLocale(campos[0]));
        PaginaConfiguracion pagina;
        pagina.LSENSORRANGO = campos[1];
        // Curve and offset use decimal commas; the last compare expects both passed on as the same
        // text.
        pagina.LVegaCurve = QStringLiteral("0,98;1;1,02");
        pagina.LVegaOffset = QStringLiteral("-0,5");
        const std::optional<InicioGanancias> inicio = ::inicioGanancias(pagina);
        QLocale::setDefault(QLocale::c());
        // An empty third column means the range is not a number, so no start may be produced.
        QCOMPARE(inicio.has_value(), !campos[2].isEmpty());
        if (inicio) {
            // QString::toFloat always reads the C locale, so the expected range in the table is
            // written with a decimal point whatever the row's locale.
            QCOMPARE(inicio->rango, campos[2].toFloat());
            QCOMPARE(inicio->gains + ' ' + inicio->offset, pagina.LVegaCurve + ' ' + pagina.LVegaOffset);
        }
    }
};

ZNT_PRUEBA(TstComandosEspeciales)
#include "tst_comandos_especiales.moc"
