#pragma once
#include <QString>

class QApplication;
class QIcon;

// The product's name: the title of every message box and the start of the window's.
QString nombreProducto();

// The product's icon in every size it is drawn in: the window's and every dialog's.
QIcon iconoProducto();

// Names the program, gives it its icon and desktop entry, and gives Qt's own texts (standard
// buttons, file dialogs) the chosen language. Call once idiomaIngles is set. False when Qt's Spanish texts are not installed.
bool prepararAplicacion(QApplication &app);
