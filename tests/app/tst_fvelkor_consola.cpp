// The window's command console and the service words behind the logo, against the
// simulated logger.
#include "base/widgets/Escala.h"
#include "config/widgets/VistaConfiguracion.h"
#include "protocol/Mensajes.h"
#include "protocol/Trama.h"
#include "support/Dialogos.h"
#include "support/Pruebas.h"
#include "support/VentanaPrueba.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(Fallos)

namespace {
QString fin(Desenlace::Tipo tipo)
{
    return lineaEstado(Accion::Consola, tipo);
}
} // namespace

class TstFVelkorConsola : public QObject, VentanaPrueba
{
    Q_OBJECT

    QString traza() { return v->consola().traza()->toPlainText(); }
    // Logs in and opens the console as a technician would: the login button, then "atx".
    void abrirConsola()
    {
        entrar();
        prompts.entradas = {QStringLiteral("atx")};
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(v->consolaActiva());
        QCOMPARE(v->size(), Escala::actual().size(QSize(1219, 763)));
        v->consola().comando()->setFocus();
        v->consola().BBorrar_Click();
    }

private slots:
    void init()
    {
        arrancarSimulador(QStringLiteral("GPRS_apn:demo"));
        abrirVentana();
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        v->activateWindow();
    }
    void cleanup() { cerrar(); }

    // Enter sends the text once and keeps it; other keys only edit it.
    void enterEnviaUnaVez()
    {
        abrirConsola();
        auto *envio = v->consola().comando();
        const int antes = sim->peticionesRecibidas();
        QTest::keyClicks(envio, QStringLiteral("AT^KORVENTIS=RELOADCONFI"));
        QTest::keyClick(envio, Qt::Key_Backspace);
        QTest::keyClicks(envio, QStringLiteral("IG"));
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QCOMPARE(envio->text(), QStringLiteral("AT^KORVENTIS=RELOADCONFIG"));
        QTest::keyClick(envio, Qt::Key_Return);
        QCOMPARE(sim->peticionesRecibidas(), antes + 1);
        QCOMPARE(sim->ultimaPeticion(), *construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=RELOADCONFIG")));
        QCOMPARE(estado(), fin(Desenlace::Correcto));
        QCOMPARE(traza(), QStringLiteral("OK\n"));
        QCOMPARE(envio->text(), QStringLiteral("AT^KORVENTIS=RELOADCONFIG"));
        QCOMPARE(sim->recargas(), 1);
        // Send again with the button: answers accumulate.
        QTest::mouseClick(v->consola().botonEnviar(), Qt::LeftButton);
        QCOMPARE(sim->recargas(), 2);
        QCOMPARE(traza(), QStringLiteral("OK\nOK\n"));
        QCOMPARE(v->respuestaAT(), QStringLiteral("OK"));
    }

    void respuestas_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<Fallos>("fallos");
        QTest::addColumn<int>("final");
        QTest::addColumn<QString>("trazaFinal");
        const int ok = Desenlace::Correcto, malformada = Desenlace::Malformada;
        Fallos f[4];
        f[0].checksumMalo = true;
        f[1].silencio = true;
        f[2].ocupadoProximas = 1;
        f[3].gigante = true;
        QTest::newRow("answer") << "  AT^KORVENTIS=GETCONFIG " << Fallos() << ok << "GPRS_apn:demo\nOK";
        QTest::newRow("not a device command") << "hello" << Fallos() << ok << "ERROR\n";
        QTest::newRow("empty: an empty frame") << "" << Fallos() << ok << "ERROR\n";
        QTest::newRow("busy: its text like any other") << "AT^KORVENTIS=GETCONFIG" << f[2] << ok << "\n";
        QTest::newRow("malformed") << "AT^KORVENTIS=GETCONFIG" << f[0] << malformada << "";
        QTest::newRow("silent") << "AT^KORVENTIS=GETCONFIG" << f[1] << int(Desenlace::FalloEnlace) << "";
        QTest::newRow("70 000 bytes") << "AT^KORVENTIS=GETCONFIG" << f[3] << malformada << "";
    }
    void respuestas()
    {
        QFETCH(QString, comando);
        QFETCH(Fallos, fallos);
        QFETCH(int, final);
        QFETCH(QString, trazaFinal);
        abrirConsola();
        sim->setFallos(fallos);
        v->consola().comando()->setText(comando);
        const int antes = sim->peticionesRecibidas();
        QTest::mouseClick(v->consola().botonEnviar(), Qt::LeftButton);
        QCOMPARE(sim->peticionesRecibidas(), antes + 1);
        QCOMPARE(estado(), fin(Desenlace::Tipo(final)));
        QCOMPARE(traza(), trazaFinal);
        QVERIFY(prompts.mensajes.isEmpty());
        QCOMPARE(v->consola().comando()->text(), comando);
    }

    // Characters the device's code page cannot hold: refused with the reason, nothing sent.
    void fueraDeWindows1252()
    {
        abrirConsola();
        v->consola().comando()->setText(QStringLiteral("AT^KORVENTIS=SETPARAM,GPRS_apn,дом"));
        const int antes = sim->peticionesRecibidas();
        QTest::mouseClick(v->consola().botonEnviar(), Qt::LeftButton);
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QCOMPARE(estado(), fin(Desenlace::FalloEnlace));
        QString motivo;
        QVERIFY(!construirTrama(TramaComando, v->consola().comando()->text(), &motivo));
        QCOMPARE(traza(), motivo + QLatin1Char('\n'));
    }

    // The window keeps working while the device is slow, and a second Send meanwhile does
    // not start a second exchange on the same link.
    void segundoEnvioDuranteLaEspera()
    {
        abrirConsola();
        Fallos lenta;
        lenta.retardoMs = 600;
        sim->setFallos(lenta);
        v->consola().comando()->setText(QStringLiteral("AT^KORVENTIS=RELOADCONFIG"));
        const int antes = sim->peticionesRecibidas();
        // A second Send once the device has the first request, while its answer is still to come.
        bool respondio = false;
        QString estadoDuranteEspera;
        QTimer sondeo;
        connect(&sondeo, &QTimer::timeout, v.get(), [&] {
            if (sim->peticionesRecibidas() == antes)
                return;
            sondeo.stop();
            respondio = true;
            QVERIFY(v->consola().botonEnviar()->isEnabled());
            QTest::mouseClick(v->consola().botonEnviar(), Qt::LeftButton);
            estadoDuranteEspera = estado();
        });
        sondeo.start(10);
        QTest::mouseClick(v->consola().botonEnviar(), Qt::LeftButton);
        QVERIFY(respondio);
        QCOMPARE(estadoDuranteEspera, fin(Desenlace::FalloEnlace));
        QCOMPARE(sim->peticionesRecibidas(), antes + 1);
        QCOMPARE(sim->recargas(), 1);
        QCOMPARE(estado(), fin(Desenlace::Correcto));
        QCOMPARE(traza(), QStringLiteral("OK\n"));
    }

    // The service words reach the window's controls.
    void palabrasEnLaVentana()
    {
        QVERIFY(v->herramientas().marcoAlimentacion()->isHidden());
        QVERIFY(campo("LADCFactor")->isHidden());
        QVERIFY(campo("LZNT_ADCFACTOR")->isHidden());
        QVERIFY(!v->configuracion().botonLeer()->isEnabled());
        prompts.entradas = {QStringLiteral("relay"), QStringLiteral("adcfactor"), QStringLiteral("buttons"),
                            QStringLiteral("atx"), QStringLiteral("atx")};
        v->LMenu_Click(1);
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(!v->herramientas().marcoAlimentacion()->isHidden());
        v->LMenu_Click(0);
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(!campo("LADCFactor")->isHidden());
        QVERIFY(!campo("LZNT_ADCFACTOR")->isHidden());
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
        QVERIFY(v->botonLogin()->isEnabled());
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(!v->consola().isHidden());
        QCOMPARE(v->size(), Escala::actual().size(QSize(1219, 763)));
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QVERIFY(v->consola().isHidden());
        QCOMPARE(v->size(), Escala::actual().size(QSize(875, 733)));
        QCOMPARE(prompts.indicaciones, QStringList(5, QStringLiteral("Entra comando especial:")));
        QVERIFY(prompts.mensajes.isEmpty());
    }

    // "datadir" opens the data directory dialog over the window.
    void datadirAbreElDialogo()
    {
        QString titulo;
        alAbrirseDialogo([&](QWidget *d) {
            titulo = d->windowTitle();
            qobject_cast<QDialog *>(d)->reject();
            return true;
        });
        prompts.entradas = {QStringLiteral("datadir")};
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QCOMPARE(titulo, QStringLiteral("Seleccionar directorio"));
    }

    // "gain" opens the gain-curve dialog from the page's curve when the range is a number;
    // what it accepts reaches the page and its labels.
    void gainAbreLaCurva_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("ganancia2");  // what the third box shows when the dialog opens
        QTest::newRow("range a number: the page's curve") << "8" << "1.02";
        QTest::newRow("range empty: the dialog's own values") << "" << "1";
    }
    void gainAbreLaCurva()
    {
        QFETCH(QString, rango);
        QFETCH(QString, ganancia2);
        v->configuracion().pagina().LSENSORRANGO = rango;
        v->configuracion().pagina().LVegaCurve = QStringLiteral("0.98;1;1.02");
        v->configuracion().pagina().LVegaOffset = QStringLiteral("0.5");
        v->configuracion().vista().mostrar();
        QString visto;
        alAbrirseDialogo([&](QWidget *d) {
            if (d->objectName() != QLatin1String("FGainLevel"))
                return false;
            visto = d->findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_2"))->text();
            d->findChild<QLineEdit *>(QStringLiteral("TSENSORGAIN_8"))->setText(QStringLiteral("1.05"));
            d->findChild<QLineEdit *>(QStringLiteral("TSENSORVEGAOFFSET"))->setText(QStringLiteral("-1"));
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0")), Qt::LeftButton);
            return true;
        });
        prompts.entradas = {QStringLiteral("gain")};
        QTest::mouseDClick(v->logo(), Qt::LeftButton);
        QCOMPARE(visto, ganancia2);
        QVERIFY(prompts.mensajes.isEmpty());
        QVERIFY(v->configuracion().pagina().LVegaCurve.endsWith(QStringLiteral(";1.05")));
        QCOMPARE(v->configuracion().pagina().LVegaCurve.count(QLatin1Char(';')), 8);
        QCOMPARE(v->configuracion().pagina().LVegaOffset, QStringLiteral("-1"));
        QVERIFY(v->configuracion().pagina().cambiosPendientes);
        QCOMPARE(campo<QLabel>("LVegaCurve")->text(), v->configuracion().pagina().LVegaCurve);
    }
};

ZNT_PRUEBA(TstFVelkorConsola)
#include "tst_fvelkor_consola.moc"
