#pragma once
#include "app/EntornoVentana.h"
#include "app/FeedbackVentana.h"
#include "app/ParteConfiguracion.h"
#include "configfile/widgets/DialogosZnt.h"
#include "link/PuertosSerie.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class EleccionEnlace;
class EnlaceElegido;
class EtiquetaPulsable;
class ParteConsola;
class ParteFicheros;
class ParteHerramientas;
class Prompts;

// How the window starts: where the user's documents are, extra ports, who answers prompts.
struct ArranqueVentana
{
    QString documentos;         // the user's Documents folder
    QString alternativa;        // used when the application folder cannot be made there
    QStringList puertosExtra;   // device paths given on the command line
    bool hayBluetooth = true;   // the computer has a Bluetooth adapter: the link chosen at start
    FuentePuertos fuentePuertos = puertosDelSistema;  // the serial ports CCOM offers
    Prompts *prompts = nullptr; // message boxes; the window makes its own when null
    DialogosZnt dialogosZnt = DialogosZnt::delSistema();  // asks .znt file names
    // Asks the login password; the FData dialog when empty.
    std::function<std::optional<QString>()> pedirPasswordLogin;
    // Asks the sensor's set-up values onto the page; the type's dialog when empty.
    PedirValoresSensor pedirValoresSensor;

    // The user's Documents and application-data folders as the system names them, and
    // whether it has a Bluetooth adapter.
    static ArranqueVentana delSistema();
};

// The main window: the menu, the pages and the console it composes, the link choice and the
// login. It reports through its feedback and runs one operation at a time.
class FVelkor : public QWidget, public EntornoVentana
{
    Q_OBJECT
public:
    explicit FVelkor(const ArranqueVentana &arranque, QWidget *padre = nullptr);
    ~FVelkor() override;

    // Status line, trace pane, progress bar and button states.
    FeedbackVentana &feedback() { return *avisos; }
    // The link chosen with OCOMS and CCOM.
    EnlaceElegido &enlace();
    Prompts &prompts() override { return *dialogos; }
    Operacion operacion() override;
    // Runs one operation of the window; a close asked while it runs happens once it ends.
    void enOperacion(const std::function<void()> &accion) override;
    // True while a button's operation runs; a close asked meanwhile waits for its end.
    bool operacionEnCurso() const { return operacionesEnCurso > 0; }

    ParteConfiguracion &configuracion() { return *paginaConfiguracion; }
    ParteHerramientas &herramientas() { return *paginaHerramientas; }
    ParteFicheros &ficheros();
    ParteConsola &consola() { return *consolaAT; }
    EleccionEnlace &eleccionEnlace() { return *eleccion; }

    void LMenu_Click(int indice);
    int paginaActual() const { return paginaVisible; }
    void setConsola(bool activa);
    bool consolaActiva() const { return consolaVisible; }
    void BLogin_Click();
    // The service words behind a double click on the logo.
    void Image1_DblClick();
    // The device's answer to the last command of the console or a service word.
    const QString &respuestaAT() const { return respuesta; }

    EtiquetaPulsable *menu(int indice) const { return LMenu[indice]; }
    EtiquetaPulsable *logo() const { return Image1; }
    QPushButton *botonLogin() const { return BLogin; }
    QLabel *lineaEstado() const { return LEstado; }
    QFrame *marcoProgreso() const { return PScroll; }
    QFrame *barraProgreso() const { return SScroll; }
    QLabel *dispositivoBluetooth() const { return LCurrentBluetooth; }
    QScrollArea *areaPaginas() const { return area; }
    QWidget *marcoBluetooth() const { return Frame2; }

signals:
    void importExportPedido();        // menu entry 2
    void comandosEspecialesPedidos(); // double click on the logo

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void construir(const ArranqueVentana &arranque);
    void construirBarraInferior();
    void formLoad(const ArranqueVentana &arranque);
    void aplicarTamano();
    void colocar();
    Desenlace prepararBluetooth();
    std::optional<QString> pedirPassword();

    std::unique_ptr<Prompts> dialogosPropios;
    Prompts *dialogos = nullptr;
    std::function<std::optional<QString>()> pedirPasswordLogin;
    bool consolaVisible = false;
    int paginaVisible = 0;
    FuentePuertos fuentePuertos;  // listed once the window is first painted
    int operacionesEnCurso = 0;
    bool cierrePendiente = false;
    QString respuesta;
    std::unique_ptr<FeedbackVentana> avisos;

    QScrollArea *area = nullptr;
    QWidget *contenido = nullptr;  // the pages, the buttons, the link choice and the console
    EtiquetaPulsable *LMenu[3] = {};
    EtiquetaPulsable *Image1 = nullptr;
    ParteConfiguracion *paginaConfiguracion = nullptr;
    ParteHerramientas *paginaHerramientas = nullptr;
    ParteConsola *consolaAT = nullptr;
    QPushButton *BLogin = nullptr;
    QWidget *Frame2 = nullptr;
    EleccionEnlace *eleccion = nullptr;
    QLabel *LCurrentBluetooth = nullptr;
    QLabel *LEstado = nullptr;
    QFrame *PScroll = nullptr;
    QFrame *SScroll = nullptr;
};
