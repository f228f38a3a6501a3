/*
 * Builds the tools page: a status frame of rows, each a caption, a sunken value label and a help
 * line, all kept in etiquetas by object name; the test, password and power frames; and the data
 * files frame. Status values come from valores and, for the level and distance caption, from the
 * configuration page, which is why mostrarEstado reads both. Each handler takes an operation from
 * entorno, runs a routine and closes it with cerrarOperacion. A successful import leads straight
 * into setting the device clock.
 */
#include "app/ParteHerramientas.h"
#include "app/CierreVentana.h"
#include "app/Controles.h"
#include "app/EntornoVentana.h"
#include "app/ParteConfiguracion.h"
#include "app/ParteFicheros.h"
#include "base/Idioma.h"
#include "config/OperacionesConfiguracion.h"
#include "config/widgets/CamposConfiguracion.h"
#include "config/widgets/VistaConfiguracion.h"
#include "tools/Login.h"
#include "tools/Power.h"
#include "tools/PruebasDispositivo.h"
#include "tools/Reloj.h"
#include "tools/widgets/FPassword.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace controles;

namespace {
// Help label of the level row; its text comes from pagina.LHelp_24, not from the row table, so
// mostrarEstado finds it by this name.
const QString ayudaNivel = QStringLiteral("LHelp_24");
}

ParteHerramientas::ParteHerramientas(EntornoVentana &entorno, ParteConfiguracion &configuracion, QWidget *padre)
    : QWidget(padre), entorno(entorno), configuracion(configuracion)
{
    setObjectName(QStringLiteral("PEstado"));
    setGeometry(7, 62, 861, 520);
    FEstado = marco(this, QStringLiteral("FEstado"), texto("Estado del Dispositivo", "Device Status"), QRect(0, 0, 425, 290));
    BLeerEstado = boton(FEstado, QStringLiteral("BLeerEstado"), texto("Leer Estado", "Read Status"), QRect(10, 22, 140, 28));
    BSetHora = boton(FEstado, QStringLiteral("BSetHora"), texto("Ajustar Fecha/Hora", "Set Date/Time"), QRect(160, 22, 140, 28));
    // One row a value: caption, value and help line; the distance row follows the sensor type.
    QList<RotuloEstado> filas = rotulosEstado();
    // The row whose LDistanciaX label mostrarEstado fills from pagina.LDistanciaX goes in fourth
    // place, after the first three rows of rotulosEstado.
    filas.insert(3, RotuloEstado{QStringLiteral("LDistanciaX"), QString(), QStringLiteral("LNivelSensor"), QString()});
    // Rows are 27 px apart from y 62: the fourth, for example, sits at 62 + 3 * 27 = 143.
    int y = 62;
    for (const RotuloEstado &f : filas) {
        etiquetas.insert(f.caption, etiqueta(FEstado, f.caption, f.texto, QRect(10, y, 104, 24)));
        auto *valor = etiqueta(FEstado, f.valor, QString(), QRect(116, y, 152, 24));
        valor->setFrameShape(QFrame::Panel);
        valor->setFrameShadow(QFrame::Sunken);
        etiquetas.insert(f.valor, valor);
        // Every help label is named after its value label plus Ayuda, except the level row's,
        // which takes ayudaNivel.
        const QString nombreAyuda = f.valor == QLatin1String("LNivelSensor") ? ayudaNivel : f.valor + QStringLiteral("Ayuda");
        auto *ayuda = etiqueta(FEstado, nombreAyuda, QString(), QRect(274, y, 146, 26));
        ayuda->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);"));
        ayuda->setWordWrap(true);  // two lines fit between rows
        ponerAyuda(ayuda, f.ayuda);
        etiquetas.insert(nombreAyuda, ayuda);
        y += 27;
    }
    FTEST = marco(this, QStringLiteral("FTEST"), texto("Test de Sensor y Comunicaciones", "Sensor and Communication Tests"), QRect(0, 294, 425, 110));
    BTestLocal = boton(FTEST, QStringLiteral("BTestLocal"), texto("Realizar Test Local", "Run local test"), QRect(10, 22, 150, 28));
    BTestEnvio = boton(FTEST, QStringLiteral("BTestEnvio"), texto("Realizar Test Envío", "Run commun. test"), QRect(10, 62, 150, 28));
    // The last value matches the y of the button each help sits beside: 22, 62 and 20.
    ayudaDeBoton(FTEST, QStringLiteral("BTestLocalAyuda"), texto(" Realizar una lectura del sensor y          guardar los datos localmente.",
                                                             " Take a sensor reading and save          data locally."), 22);
    ayudaDeBoton(FTEST, QStringLiteral("BTestEnvioAyuda"), texto(" Enviar un fichero de datos de test       almacenado localmente al servidor remoto",
                                                             " Send on file locally stored to remote     server."), 62);
    FPASSWORDX = marco(this, QStringLiteral("FPASSWORDX"), texto("Password de Acceso Local", "Local Access Password"), QRect(0, 408, 425, 56));
    BPassword = boton(FPASSWORDX, QStringLiteral("BPassword"), texto("Cambiar Password", "Change Password"), QRect(10, 20, 150, 28));
    ayudaDeBoton(FPASSWORDX, QStringLiteral("BPasswordAyuda"), texto(" Cambia el Password de acceso", " Change the access password"), 20);
    FPOWER = marco(this, QStringLiteral("FPOWER"), texto("Alimentación del Sensor", "Sensor Power"), QRect(0, 466, 425, 54));
    BPowerOnOff[0] = boton(FPOWER, QStringLiteral("BPowerOnOff_0"), QStringLiteral("On"), QRect(10, 20, 70, 26));
    BPowerOnOff[1] = boton(FPOWER, QStringLiteral("BPowerOnOff_1"), QStringLiteral("Off"), QRect(90, 20, 70, 26));
    ayudaDeBoton(FPOWER, QStringLiteral("BPowerOnOffAyuda"), texto(" Activa / Desactiva manualmente la      alimentación del sensor.",
                                                               " Manually turn on/off the power of sensor."), 20);
    FPOWER->setVisible(false);  // shown by a service command
    // Child of this page, so it is placed and shown with it; its signal is connected below.
    archivos = new ParteFicheros(entorno, this);

    entorno.alPulsar(BLeerEstado, [this] { BLeerEstado_Click(); });
    entorno.alPulsar(BSetHora, [this] { BSetHora_Click(); });
    entorno.alPulsar(BTestLocal, [this] { BTestLocal_Click(); });
    entorno.alPulsar(BTestEnvio, [this] { BTestEnvio_Click(); });
    entorno.alPulsar(BPassword, [this] { BPassword_Click(); });
    for (int i = 0; i < 2; ++i)
        entorno.alPulsar(BPowerOnOff[i], [this, i] { BPowerOnOff_Click(i); });
    // After a successful import the clock set runs, with its own operation and confirmation.
    connect(archivos, &ParteFicheros::ficherosImportados, this, &ParteHerramientas::BSetHora_Click);
}

QList<QWidget *> ParteHerramientas::controlesOperacion() const
{
    return {BLeerEstado, BSetHora, BTestLocal, BTestEnvio, BPassword, BPowerOnOff[0], BPowerOnOff[1]};
}

QList<QWidget *> ParteHerramientas::marcos() const
{
    return {FEstado, FTEST, FPASSWORDX, FPOWER};
}

void ParteHerramientas::mostrarEstado()
{
    const PaginaConfiguracion &pagina = configuracion.pagina();
    // Each value label is paired with the string it shows; the level and distance come from the
    // configuration page, the rest from valores. Every name must be one the constructor
    // registered, since the lookup result is used without a check.
    const std::pair<const char *, const QString *> textos[] = {
        {"LCobertura", &valores.LCobertura}, {"LRegistro", &valores.LRegistro}, {"LSim", &valores.LSim},
        {"LBateria", &valores.LBateria}, {"LNivelSensor", &pagina.LNivelSensor}, {"LFechaHora", &valores.LFechaHora},
        {"LFechaHoraUTC", &valores.LFechaHoraUTC}, {"LNumTransmisiones", &valores.LNumTransmisiones},
        {"LDistanciaX", &pagina.LDistanciaX},
    };
    for (const auto &[nombre, texto] : textos)
        etiquetas.value(QLatin1String(nombre))->setText(*texto);
    ponerAyuda(etiquetas.value(ayudaNivel), pagina.LHelp_24);
}

void ParteHerramientas::limpiar()
{
    // Both sources are cleared, valores and the page's level, then the labels are redrawn from
    // them.
    valores.limpiar();
    configuracion.pagina().LNivelSensor.clear();
    mostrarEstado();
}

void ParteHerramientas::mostrarAlimentacion()
{
    FPOWER->setVisible(true);
}

void ParteHerramientas::BLeerEstado_Click()
{
    // The page's fields are collected first since the status routine reads the page as well as
    // filling valores.
    configuracion.vista().recoger();
    Operacion op = entorno.operacion();
    PaginaConfiguracion &pagina = configuracion.pagina();
    cerrarOperacion(op.feedback, op.prompts, Accion::LeerEstado, leerEstadoDispositivo(op, pagina, valores));
    // The level is shown from the page, where any later choice of sensor type empties it.
    pagina.LNivelSensor = valores.LNivelSensor;
    mostrarEstado();
}

void ParteHerramientas::BSetHora_Click()
{
    // The labels are emptied only once the user has said Yes.
    Operacion op = entorno.operacion();
    // mostrarEstado is passed in so the routine can redraw the labels during the operation; it is
    // called again afterwards to show the final state.
    cerrarOperacion(op.feedback, op.prompts, Accion::AjustarHora,
                    ajustarHoraDispositivo(op, valores, horaLocalActual, [this] { mostrarEstado(); }));
    mostrarEstado();
}

void ParteHerramientas::BPowerOnOff_Click(int indice)
{
    Operacion op = entorno.operacion();
    // indice 0 is On and 1 is Off, as the buttons are built.
    cerrarOperacion(op.feedback, op.prompts, Accion::Alimentacion, alimentacionSensor(op, indice));
}

void ParteHerramientas::BTestLocal_Click()
{
    // Collected first because the test routine reads the page; it also receives the file list.
    configuracion.vista().recoger();
    Operacion op = entorno.operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::TestLocal,
                    ::BTestLocal_Click(op, configuracion.pagina(), archivos->lista()));
}

void ParteHerramientas::BTestEnvio_Click()
{
    configuracion.vista().recoger();
    Operacion op = entorno.operacion();
    cerrarOperacion(op.feedback, op.prompts, Accion::TestEnvio,
                    ::BTestEnvio_Click(op, configuracion.pagina(), archivos->lista()));
}

void ParteHerramientas::BPassword_Click()
{
    Operacion op = entorno.operacion();
    // The callback captures op by reference, valid because the dialog runs modally inside this
    // call; each password it submits is set and closed as its own outcome, and its success is
    // returned to the dialog.
    FPassword dialogo(
        entorno.prompts(),
        [&op](const QString &nuevo) {
            const Desenlace d = setChangePassword(op, nuevo);
            cerrarOperacion(op.feedback, op.prompts, Accion::EstablecerConfiguracion, d);
            return bool(d);
        },
        window());
    dialogo.exec();
}
