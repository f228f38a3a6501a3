#include "app/PanelTraza.h"
#include "base/Traza.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

// The pane shows the trace with each CR LF made one LF. The document makes a line break of
// every CR, LF and CR LF left in that text, so a piece shows on its own as it does inside the
// whole trace only where it starts right after a character other than CR.

namespace {
QString vista(QStringView texto)
{
    return texto.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Positions the document gives a piece of the trace.
int posiciones(QStringView texto)
{
    const QString v = vista(texto);
    return int(v.size() - v.count(QStringLiteral("\r\n")));
}

qsizetype crFinales(QStringView texto)
{
    qsizetype n = 0;
    while (n < texto.size() && texto[texto.size() - 1 - n] == u'\r')
        ++n;
    return n;
}
} // namespace

PanelTraza::PanelTraza(QPlainTextEdit *pane) : pane(pane)
{
    // A read-only pane has nothing to undo; its history would grow with every line.
    pane->setUndoRedoEnabled(false);
}

void PanelTraza::sustituir(int desde, int hasta, const QString &texto)
{
    QTextCursor c(pane->document());
    c.setPosition(desde);
    c.setPosition(hasta, QTextCursor::KeepAnchor);
    if (texto.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(texto);
}

void PanelTraza::anadir(const QString &texto)
{
    QTextCursor bloque(pane->document());
    bloque.beginEditBlock();
    // The CRs that end the trace may pair with an LF that comes now: they are shown again
    // together with the new text.
    const qsizetype cr = crFinales(traza);
    const int fin = pane->document()->characterCount() - 1;
    const qsizetype desde = traza.size() - cr;
    traza += lineaDeTraza(texto);
    sustituir(fin - int(cr), fin, vista(QStringView(traza).mid(desde)));

    const qsizetype fuera = principioDescartado(traza);
    if (fuera > 0) {
        // Cut where no CR comes just before, so that the rest of the pane stays as it is.
        qsizetype corte = fuera;
        if (traza[corte - 1] == u'\r') {
            while (corte < traza.size() && traza[corte] == u'\r')
                ++corte;
            if (corte < traza.size())
                ++corte;
        }
        const QStringView t(traza);
        sustituir(0, posiciones(t.left(corte)), vista(t.mid(fuera, corte - fuera)));
        traza.remove(0, fuera);
    }
    bloque.endEditBlock();
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
}

void PanelTraza::vaciar()
{
    traza.clear();
    pane->clear();
}
