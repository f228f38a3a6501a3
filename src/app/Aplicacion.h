#pragma once
#include <QString>

class QApplication;

// The product's name: the title of every message box and the start of the window's.
QString nombreProducto();

// Names the program and gives Qt's own texts (standard buttons, file dialogs) the chosen
// language. Call once idiomaIngles is set. False when Qt's Spanish texts are not installed.
bool prepararAplicacion(QApplication &app);
