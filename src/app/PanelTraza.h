#pragma once
#include <QString>

class QPlainTextEdit;

// The trace pane: text is added at the end and, past the limit, the oldest lines leave from
// the top; the pane is never rewritten whole. CR LF shows as one line break.
class PanelTraza
{
public:
    explicit PanelTraza(QPlainTextEdit *pane);
    void anadir(const QString &texto);
    void vaciar();
    // The trace as added, line breaks as given.
    const QString &texto() const { return traza; }

private:
    void sustituir(int desde, int hasta, const QString &texto);

    QPlainTextEdit *pane;
    QString traza;
};
