// The names znt-cli gives a field a check refuses: its key and the label the window shows.
#include "NombresCampos.h"

#include "config/CamposPagina.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"

#include <QTest>

// Checks the readable name given to a window control, in the form "key [label]", under each
// language.
class TstCliNombres : public QObject
{
    Q_OBJECT

private slots:
    // idiomaIngles is a global setting, so it is reset after every slot to keep an English row
    // from affecting the next one.
    void cleanup() { idiomaIngles = false; }

    // The label is the window's caption, falls back to the help line when there is no caption, and
    // an unknown control comes back unchanged.
    void nombres_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("legible");
        QTest::newRow("caption of its own") << false << "TSIMAPN" << "GPRS_apn [APN:]";
        QTest::newRow("the window's caption, not its frame's") << false << "TSIMPASSWORD" << "GPRS_password [Password:]";
        QTest::newRow("English caption") << true << "TFTPUSER" << "LOGGER_serverLogin [username:]";
        QTest::newRow("time server") << false << "TNTP1" << "ZNT_TPServer [Servidor 1:]";
        QTest::newRow("a caption shared by its row") << true << "TSENSORHIST" << "SENSOR_sendHyst [Thresholds:]";
        QTest::newRow("no caption: its help line") << false << "TSIMPIN" << "ZNT_PIN [Tecnología radio y PIN]";
        QTest::newRow("no caption: English help line") << true << "TSENSORID" << "SENSOR_id [Unique device identifier]";
        QTest::newRow("gain curve: its first point") << false << "LVegaCurve" << "SENSOR_vegacurve0 [Curve Factor:]";
        QTest::newRow("unknown control") << false << "TOTRO" << "TOTRO";
    }
    void nombres()
    {
        QFETCH(bool, ingles);
        QFETCH(QString, control);
        QFETCH(QString, legible);
        idiomaIngles = ingles;
        QCOMPARE(nombreLegible(control), legible);
    }

    // Every field the check can name has a key and a label in both languages.
    void todosLosCamposDelFallo()
    {
        // Every field is checked under both languages, since the fallback to the help line can
        // differ between them.
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            for (const CampoPagina *c : camposEnCadena()) {
                // Entries with no control have no name to check.
                if (!c->control)
                    continue;
                const NombreCampo n = nombreCampo(QLatin1String(c->control));
                // startsWith rather than equality lets the name carry more than the field's key.
                QVERIFY2(n.clave.startsWith(QLatin1String(c->clave)), c->control);
                QVERIFY2(!n.etiqueta.isEmpty(), c->control);
            }
        }
    }
};

ZNT_PRUEBA(TstCliNombres)
#include "tst_cli_nombres.moc"
