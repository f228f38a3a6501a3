#pragma once
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

// The controls of the configuration page, under their own names.
struct CamposConfiguracion
{
    // FSIM
    QLineEdit *TSIMAPN = nullptr;
    QLineEdit *TSIMUSER = nullptr;
    QLineEdit *TSIMPASSWORD = nullptr;
    QLineEdit *TSIMPIN = nullptr;
    QComboBox *CTECNOLOGIA = nullptr;

    // FFTP
    QGroupBox *FFTP = nullptr;
    QRadioButton *OFTPMODO[2] = {};
    QRadioButton *OFTPTIPO[2] = {};
    QLineEdit *TFTPSERVER = nullptr;
    QLineEdit *TFTPUSER = nullptr;
    QLineEdit *TFTPPASSWORD = nullptr;
    QLineEdit *TFTPPATH = nullptr;
    QList<QWidget *> rutaModoTipo;  // LRuta, TFTPPATH, LHelp(6), PModo, PTipo

    // FMQTT
    QCheckBox *CMQTTENABLED = nullptr;
    QLineEdit *TMQTT_ID = nullptr;
    QLineEdit *TMQTTSERVER = nullptr;
    QLineEdit *TMQTTUSER = nullptr;
    QLineEdit *TMQTTPASSWORD = nullptr;
    QLineEdit *TMQTTLOGGER = nullptr;
    QLineEdit *TMQTTDNS = nullptr;
    QLineEdit *TMQTTAT = nullptr;
    QLineEdit *TMQTTATR = nullptr;

    // FNTP
    QLineEdit *TNTP1 = nullptr;
    QLineEdit *TNTP2 = nullptr;

    // FLECTURA
    QComboBox *CSENSORMODOENVIO = nullptr;
    QComboBox *CSENSORSEGUNDOSON = nullptr;
    QLineEdit *TSENSORHORALECTURA = nullptr;
    QLineEdit *TSENSORHORAENVIO = nullptr;
    QLabel *LBaseTiempos = nullptr;
    QLabel *LHelpHoraLectura = nullptr;
    QLabel *LHelpHoraEnvio = nullptr;
    QComboBox *CSENSORUMBRAL = nullptr;
    QLineEdit *TSENSORMIN = nullptr;
    QLineEdit *TSENSORMAX = nullptr;
    QLineEdit *TSENSORHIST = nullptr;
    QList<QWidget *> umbrales;  // LUmbralesX, the three boxes, LHelp(46), LRaya(0)

    // FSENSORX
    QComboBox *CTIPO = nullptr;
    QLineEdit *TSENSORID = nullptr;
    QComboBox *CSENSORVOLTAJE = nullptr;
    QComboBox *CSENSORTIEMPO = nullptr;
    QLabel *LSENSORRANGO = nullptr;
    QLabel *LSENSOROFFSET = nullptr;
    QLabel *LSENSORSPAN = nullptr;
    QLabel *LInitRealDistance = nullptr;
    QLabel *LinitMeasuredDistance = nullptr;
    QLabel *LZNT_ADCFACTOR = nullptr;
    QLabel *LVegaCurve = nullptr;
    QLabel *LVegaOffset = nullptr;
    QLabel *LHelp_14 = nullptr;
    QLabel *LHelp_15 = nullptr;
    QLabel *LHelp_33 = nullptr;
    QLabel *LHelp_46 = nullptr;
    QLabel *LDistanciaInicialX = nullptr;
    QLabel *LColumnaInicialX = nullptr;
    QList<QWidget *> filasCalibracion;  // range, offset, span, initial distance and column rows
    QPushButton *BCalibrar = nullptr;

    // Show toggles beside the three password boxes
    QToolButton *verClaves[3] = {};
};

// Builds every field, caption and help line inside the page's frames (made when missing)
// and moves BHorarios and BCalibrar into place.
CamposConfiguracion construirCampos(QWidget *pagina);

// Sets a help line, shrinking its font when the text would not fit its width.
void ponerAyuda(QLabel *ayuda, const QString &texto);
