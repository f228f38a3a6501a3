// The sending report, the local test and the sending test against the simulated logger, from
// the tables in fixtures/herramientas/ (their busy, login-needed and refused starts, and the
// local test's lost links, are in tst_fallos_herramientas).
#include "base/Idioma.h"
#include "files/ListaFicheros.h"
#include "support/DesenlacePrueba.h"
#include "support/TablaTsv.h"
#include "support/Herramientas.h"
#include "support/Pruebas.h"
#include "tools/PruebasDispositivo.h"
#include "tools/ReporteEnvio.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
const QString leyendoLista = QStringLiteral("Leyendo ficheros de datos de la memoria del dispositivo ... ");

// The lines given, '|' between, as the report writes them.
QString lineas(const QString &l)
{
    return l.isEmpty() ? QString() : QString(l).replace(QLatin1Char('|'), QLatin1String("\r\n")) + QStringLiteral("\r\n");
}

QStringList tiposReporte(Banco &b)
{
    return b.sim.conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; });
}

// Feedback that also notes when each status line came, to time the pauses between them.
struct FeedbackCronometrado : FeedbackRegistro
{
    QElapsedTimer reloj;
    QList<qint64> momentos;
    FeedbackCronometrado() { reloj.start(); }
    void setEstado(const QString &m) override
    {
        FeedbackRegistro::setEstado(m);
        momentos.append(reloj.elapsed());
    }
    // From each status line starting with inicio to the next line, in seconds unscaled.
    QList<double> pausasTras(const QString &inicio) const
    {
        QList<double> r;
        for (qsizetype i = 0; i + 1 < estados.size(); ++i) {
            if (estados.at(i).startsWith(inicio))
                r.append((momentos.at(i + 1) - momentos.at(i)) / 1000.0 / escalaEsperas);
        }
        return r;
    }
};
} // namespace

class TstPruebas : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { idiomaIngles = false; }

    void lineasDelReporte_data() { filasTsvTrasNombre(QStringLiteral("herramientas/reporte.tsv")); }
    void lineasDelReporte()
    {
        QFETCH(QStringList, campos);
        idiomaIngles = campos[0] == QLatin1String("en");
        QCOMPARE(textoReporteEnvio(campos[1].split(QLatin1Char(';'))), lineas(campos[2]));
        QCOMPARE((QStringList{tipoReporteEnvio(-1), tipoReporteEnvio(0), tipoReporteEnvio(1), tipoReporteEnvio(2),
                              tipoReporteEnvio(3)}),
                 (QStringList{"", "", "ftp", "mqtt", "mqttftp"}));
    }

    void leerReporte_data() { filasTsvTrasNombre(QStringLiteral("herramientas/lectura-reporte.tsv")); }
    void leerReporte()
    {
        QFETCH(QStringList, campos);
        enum { Fallo, Reporte, Lineas, Traza };
        BancoHerramientas b;
        fallarOrden(b, campos[Fallo], QStringLiteral("CUSTOMGETREPORT"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) { d.herramientas.reporte = campos[Reporte].split(';'); });
        QCOMPARE(leerReporteEnvio(b.op, QStringLiteral("mqtt")), lineas(campos[Lineas]));
        QCOMPARE(b.feedback.estados, QStringList{"Leyendo informe de envío ... "});
        QCOMPARE(b.feedback.traza, listaTsv(campos[Traza]));
        QCOMPARE(tiposReporte(b), campos[Fallo].isEmpty() ? QStringList{"mqtt"} : QStringList{});
    }

    // The list is emptied before the device is asked, and read the power-up time plus 4 s
    // after the reading was asked for; a reading the sensor did not give still lists its file.
    void testLocal_data()
    {
        QTest::addColumn<bool>("sinLectura");
        QTest::newRow("read") << false;
        QTest::newRow("sensor reading failed") << true;
    }
    void testLocal()
    {
        QFETCH(bool, sinLectura);
        BancoHerramientas b;
        FeedbackCronometrado feedback;
        Operacion op{b, feedback, b.prompts};
        fallarOrden(b, sinLectura ? QStringLiteral("refused") : QString(), QStringLiteral("CUSTOMGETLASTSTATUS"));
        b.sim.conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("old.csv"), "x"); });
        ListaFicheros lista;
        lista.LFicheros = QStringList{"stale.csv"};
        QStringList repintadas;
        lista.repintar = [&] { repintadas.append(lista.LFicheros.join(QLatin1Char(','))); };
        const Desenlace d = BTestLocal_Click(op, paginaHerramientas(false, 1, QStringLiteral("30")), lista);
        QCOMPARE(nombreDesenlace(d), sinLectura ? "refused+FicheroSinLectura" : "ok");
        QCOMPARE(lista.LFicheros, (QStringList{"old.csv", "test_1.csv"}));
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (2)"));
        QCOMPARE(repintadas.first() + '>' + repintadas.last(), QStringLiteral(">old.csv,test_1.csv"));  // emptied first
        const QString midiendo = QStringLiteral("Alimentando sensor y esperando 30 segundos para leer ...");
        QCOMPARE(feedback.estados.mid(0, 4), (QStringList{"Ejecutando test local del sensor ...", midiendo, leyendoLista,
                                                          lineaEstado(Accion::ListaFicheros, Desenlace::Correcto, 2)}));
        QVERIFY(feedback.pausasTras(midiendo).value(0) >= 0.95 * 34);
        QCOMPARE(b.ordenesVistas(), (QStringList{"CUSTOMFORCEREAD", "CUSTOMGETFILES", "CUSTOMGETLASTSTATUS"}));
        QCOMPARE(feedback.traza, (QStringList{"OK", "OK [old.csv;test_1.csv]", sinLectura ? "ERROR" : "OK"}));
        // Off from the start to the test's own end; the file buttons are only updated while
        // the list is still empty.
        QCOMPARE(feedback.botones, botonesDeOperacion);
        QCOMPARE(feedback.actualizacionesFicheros, 1);
    }

    // The sending test: the list is checked 1 s after the send and then every 10 s, up to six
    // times; it stops as soon as the file has gone, and waits 10 s more after the sixth.
    void testEnvio_data() { filasTsvTrasNombre(QStringLiteral("herramientas/envio.tsv")); }
    void testEnvio()
    {
        QFETCH(QStringList, campos);
        enum { Ficheros, Modo, Resultado, Fallo, Final, Servidor, Chequeos, TrazaEnvio };
        const QString &fallo = campos[Fallo];
        const int modo = campos[Modo].toInt(), chequeos = campos[Chequeos].toInt();
        BancoHerramientas b;
        FeedbackCronometrado feedback;
        Operacion op{b, feedback, b.prompts};
        fallarOrden(b, fallo == QLatin1String("busy send") ? QStringLiteral("busy") : fallo.section(',', 0, 0),
                    QStringLiteral("CUSTOMFORCESEND"));
        b.sim.conDispositivo([&](DispositivoSimulado &d) {
            for (int i = 0; i < campos[Ficheros].toInt(); ++i)
                d.ficheros.anadir(QStringLiteral("%1.csv").arg(i), "1");
            d.herramientas.reporte[5] = tipoReporteEnvio(modo);
            d.herramientas.reporte[6] = campos[Resultado];
            d.herramientas.conservaFichero = fallo.startsWith(QLatin1String("keeps"));
        });
        ListaFicheros lista;
        QCOMPARE(nombreDesenlace(BTestEnvio_Click(op, paginaHerramientas(false, modo), lista)), campos[Final]);
        const QString caja = "ERROR en la transferencia de ficheros.|SIM: OK|CSQ (0-31): 21|Operador: red uno|Tec: LTE|"
                             "IP: 10.0.0.7|Modo: " + tipoReporteEnvio(modo) + "|Comunicación Server: " + campos[Servidor];
        QCOMPARE(b.prompts.mensajes, campos[Servidor].isEmpty() ? QStringList{} : QStringList{lineas(caja)});
        QCOMPARE(b.prompts.mensajesInfo, campos[Servidor].isEmpty() ? QList<bool>{} : QList<bool>{true});
        const bool empezado = campos[Ficheros] == QLatin1String("1");
        QCOMPARE(b.ordenesVistas().contains("CUSTOMFORCESEND"), empezado && fallo != QLatin1String("busy send"));
        // After the list reading, the send's answer comes next in the trace, whatever its status.
        QCOMPARE(feedback.traza.mid(1, 1), empezado ? QStringList{campos[TrazaEnvio]} : QStringList{});
        QCOMPARE(tiposReporte(b), empezado && modo != 0 ? QStringList{tipoReporteEnvio(modo)} : QStringList{});
        QCOMPARE((Botones{feedback.botones.first(), feedback.botones.last()}), botonesDeOperacion);
        // The list shows the device's files as last read.
        QCOMPARE(lista.LFicheros, b.sim.conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); }));
        QCOMPARE(lista.LLISTA, QStringLiteral("Ficheros de datos en sensor (%1)").arg(lista.LFicheros.size()));
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(feedback.estados.contains(leyendoLista + QStringLiteral("( check %1/6)").arg(n)), n <= chequeos);
            QCOMPARE(feedback.estados.contains(QStringLiteral("Comprobando ficheros enviados ... (%1/6)").arg(n)),
                     n < chequeos || chequeos == 6);
        }
        if (chequeos == 0)
            return;
        const QList<double> primera = feedback.pausasTras(QStringLiteral("Un momento, por favor ..."));
        QVERIFY2(primera.size() == 1 && primera[0] >= 0.95 && primera[0] < 10, qPrintable(QString::number(primera.value(0))));
        for (const double pausa : feedback.pausasTras(QStringLiteral("Comprobando ficheros enviados")))
            QVERIFY2(pausa >= 0.95 * 10, qPrintable(QString::number(pausa)));
    }
};

ZNT_PRUEBA(TstPruebas)
#include "tst_pruebas.moc"
