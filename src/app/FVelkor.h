#pragma once
#include "app/FeedbackVentana.h"
#include "config/PaginaConfiguracion.h"
#include "configfile/widgets/DialogosZnt.h"
#include "protocol/Feedback.h"
#include "protocol/Link.h"
#include "protocol/Operacion.h"
#include "files/ListaFicheros.h"
#include "link/PuertosSerie.h"
#include "tools/Estado.h"
#include "tools/ComandosEspeciales.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class EleccionEnlace;
class EnlaceElegido;
class EtiquetaPulsable;
class Prompts;
class VistaConfiguracion;

// How the window starts: where the user's documents are, extra ports, who answers prompts.
struct ArranqueVentana
{
    QString documentos;         // the user's Documents folder
    QString alternativa;        // used when the application folder cannot be made there
    QStringList puertosExtra;   // device paths given on the command line
    FuentePuertos fuentePuertos = puertosDelSistema;  // the serial ports CCOM offers
    Prompts *prompts = nullptr; // message boxes; the window makes its own when null

    // The user's Documents and application-data folders as the system names them.
    static ArranqueVentana delSistema();
};

// The main window: pages and link choice; it reports through the feedback it composes.
class FVelkor : public QWidget
{
    Q_OBJECT
public:
    explicit FVelkor(const ArranqueVentana &arranque, QWidget *padre = nullptr);
    ~FVelkor() override;

    // Status line, trace pane, progress bar and button states.
    FeedbackVentana &feedback() { return *avisos; }

    // The link chosen with OCOMS and CCOM.
    EnlaceElegido &enlace();

    void LMenu_Click(int indice);
    void BBorrar_Click();
    void setConsola(bool activa);
    bool consolaActiva() const { return consola; }
    int paginaActual() const { return paginaVisible; }
    Prompts &prompts() { return *dialogos; }

    // Button handlers.
    void BLogin_Click();
    void BGetConfig_Click();
    void BSetConfig_Click();
    void BSalirConfig_Click();
    void BPassword_Click();
    void BHorarios_Click();
    void BCalibrar_Click();
    void BLeerEstado_Click();
    void BSetHora_Click();
    void BPowerOnOff_Click(int indice);
    void BGetFileList_Click();
    void BTestLocal_Click();
    void BTestEnvio_Click();
    void BImportar_Click(int indice);
    void BDelFiles_Click();
    void BDirectorioDatos_Click();
    void BAbrirUbicacion_Click();
    void clearFieldsData();
    void refreshNumberOfFiles();
    // Configuration files: the ImportExport dialog (modal, shown without blocking) and its routines.
    void abrirImportExport();
    void importarConfiguracion();
    void exportarConfiguracion();
    // Asks .znt file names; the platform's dialogs unless a test puts its own here.
    DialogosZnt dialogosZnt = DialogosZnt::delSistema();
    // The console's Send (and Enter in TEnvio), and the service words.
    void BEnviarAT_Click();
    void Image1_DblClick();
    // The gain-curve dialog; its result goes to the page and the screen.
    void abrirCurvaGanancias(const std::optional<InicioGanancias> &inicio);

    // The configuration page (the only store of the configuration) and its view.
    PaginaConfiguracion pagina;
    VistaConfiguracion *vista = nullptr;
    // The status page's values.
    PaginaEstado estado;
    // The device's data file list, mirrored by LFicheros and LLISTA.
    ListaFicheros ficheros;
    void mostrarEstado();
    QString respuestaAT;
    // Asks the login password; the FData dialog unless a test puts a script here.
    std::function<std::optional<QString>()> pedirPasswordLogin;
    // Asks the sensor's set-up values onto the page; the type's dialog unless a test puts a
    // script here.
    std::function<void(PaginaConfiguracion &, int tipoSensor)> pedirValoresSensor;

    // True while a button's operation runs; a close asked meanwhile waits for its end.
    bool operacionEnCurso() const { return operacionesEnCurso > 0; }

signals:
    void importExportPedido();     // menu entry 2
    void comandosEspecialesPedidos(); // double click on the logo

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    // Runs one operation of the window; a close asked while it runs happens once it ends.
    void enOperacion(const std::function<void()> &accion);
    void construir();
    void construirPaginaConfiguracion();
    void construirPaginaEstado();
    void construirBarraInferior();
    void construirConsola();
    void formLoad(const ArranqueVentana &arranque);
    void aplicarTamano();
    void colocar();
    void conectarBotones();
    Operacion operacion();
    Desenlace prepararBluetooth();

    std::unique_ptr<Prompts> dialogosPropios;
    Prompts *dialogos = nullptr;
    bool consola = false;
    int paginaVisible = 0;
    FuentePuertos fuentePuertos;  // listed once the window is first painted
    int operacionesEnCurso = 0;
    bool cierrePendiente = false;
    std::unique_ptr<FeedbackVentana> avisos;

    QScrollArea *areaPaginas = nullptr;
    QWidget *contenido = nullptr;  // the pages, the buttons, the link choice and the console
    EtiquetaPulsable *LMenu[3] = {};
    EtiquetaPulsable *Image1 = nullptr;
    QWidget *PConfiguracion = nullptr;
    QWidget *PEstado = nullptr;
    QWidget *PBotones = nullptr;
    EleccionEnlace *eleccionEnlace = nullptr;
    QLabel *LEstado = nullptr;
    QFrame *PScroll = nullptr;
    QFrame *SScroll = nullptr;
    QPlainTextEdit *TRes = nullptr;
    QGroupBox *Frame22 = nullptr;
    QListWidget *LFicheros = nullptr;
    QLabel *LDirectorioDatos = nullptr;
};
