// Every caption, button and help text of the window and its dialogs shows whole, in both
// languages, with the desktop's font at its usual sizes; the window fits the screen. Run once
// per font resolution and screen (see tests/CMakeLists.txt).
#include "app/FVelkor.h"
#include "app/ParteHerramientas.h"
#include "base/Idioma.h"
#include "base/widgets/Escala.h"
#include "config/widgets/FHoras.h"
#include "configfile/widgets/ImportExport.h"
#include "files/widgets/Directorios.h"
#include "sensor/widgets/FGainLevel.h"
#include "sensor/widgets/FSensorPresion.h"
#include "sensor/widgets/FSensorRadar.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"
#include "tools/widgets/FData.h"
#include "tools/widgets/FPassword.h"

#include <QtTest>
#include <QtWidgets>

namespace {
// The widest of the text's lines.
int ancho(const QFont &letra, const QString &texto)
{
    return QFontMetrics(letra).size(Qt::TextShowMnemonic, texto).width();
}

QString falta(int necesita, int tiene)
{
    return necesita > tiene ? QStringLiteral("needs %1 px, has %2").arg(necesita).arg(tiene) : QString();
}

// What of one widget's text does not show; empty when all of it does.
QString recorte(QWidget *w)
{
    w->ensurePolished();
    const QStyle *estilo = w->style();
    const auto metrica = [&](QStyle::PixelMetric m) { return estilo->pixelMetric(m, nullptr, w); };
    if (auto *l = qobject_cast<QLabel *>(w)) {
        const QString t = l->text();
        if (t.isEmpty() || l->textFormat() == Qt::RichText)
            return {};
        // Help lines are a point smaller than the desktop's font, never shrunk further to fit.
        if (l->font().pointSizeF() < QApplication::font().pointSizeF() - 1.01)
            return QStringLiteral("drawn at %1 pt").arg(l->font().pointSizeF());
        const int sitio = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
        if (!l->wordWrap())
            return falta(ancho(l->font(), t), sitio);
        for (const QString &palabra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (ancho(l->font(), palabra) > sitio)
                return QStringLiteral("word \"%1\" wider than %2 px").arg(palabra).arg(sitio);
        return falta(l->heightForWidth(l->width()), l->height());
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        QFont negrita = g->font();
        negrita.setBold(true);  // the widest form any style draws a title in
        return g->title().isEmpty() ? QString() : falta(ancho(negrita, g->title()) + 16, g->width());
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        int marco = 2 * metrica(QStyle::PM_DefaultFrameWidth) + 4;
        if (qobject_cast<QRadioButton *>(b))
            marco = metrica(QStyle::PM_ExclusiveIndicatorWidth) + metrica(QStyle::PM_RadioButtonLabelSpacing);
        else if (qobject_cast<QCheckBox *>(b))
            marco = metrica(QStyle::PM_IndicatorWidth) + metrica(QStyle::PM_CheckBoxLabelSpacing);
        return b->text().isEmpty() ? QString() : falta(ancho(b->font(), b->text()) + marco, b->width());
    }
    if (auto *c = qobject_cast<QComboBox *>(w))  // the chosen entry and the arrow beside it
        return falta(ancho(c->font(), c->currentText()) + metrica(QStyle::PM_ScrollBarExtent) + 8, c->width());
    return {};
}

// Shows the window and fails naming every visible widget whose text is cut.
void comprobar(QWidget *ventana, const QString &donde)
{
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana));
    QStringList r;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        QString motivo = w->isVisible() && !w->objectName().startsWith(QLatin1String("qt_")) ? recorte(w) : QString();
        for (const QWidget *p = w; p && !motivo.isEmpty(); p = p->parentWidget())
            motivo.prepend(p->objectName().isEmpty() ? QString() : p->objectName() + QLatin1Char(p == w ? ':' : '/'));
        if (!motivo.isEmpty())
            r << motivo;
    }
    QVERIFY2(r.isEmpty(), qPrintable(donde + QStringLiteral(":\n  ") + r.join(QStringLiteral("\n  "))));
}
} // namespace

class TstDisposicion : public QObject
{
    Q_OBJECT

    QTemporaryDir docs;
    PromptsGuion prompts;
    const QFont letraSistema = QApplication::font();

    std::unique_ptr<FVelkor> abrir()
    {
        ArranqueVentana a;
        a.documentos = a.alternativa = docs.path();
        a.prompts = &prompts;
        a.fuentePuertos = [] { return QList<PuertoSerie>(); };
        return std::make_unique<FVelkor>(a);
    }

private slots:
    void cleanup()
    {
        idiomaIngles = false;
        QApplication::setFont(letraSistema);
    }

    // Both languages, at the desktop's own size (0) and at 10 and 11 pt: the window with what the
    // service words show, each sensor type on both pages, and every dialog.
    void textosEnteros_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<int>("puntos");
        for (const bool ingles : {false, true})
            for (const int puntos : {0, 10, 11})
                QTest::addRow("%s, %d pt", ingles ? "English" : "Spanish", puntos) << ingles << puntos;
    }
    void textosEnteros()
    {
        QFETCH(bool, ingles);
        QFETCH(int, puntos);
        idiomaIngles = ingles;
        QFont letra = letraSistema;
        if (puntos)
            letra.setPointSize(puntos);
        QApplication::setFont(letra);
        auto v = abrir();
        v->herramientas().mostrarAlimentacion();
        v->configuracion().mostrarFactorADC();
        v->setConsola(true);
        auto *tipo = v->configuracion().campo<QComboBox>("CTIPO");
        for (int t = 0; t < tipo->count(); ++t) {
            tipo->setCurrentIndex(t);
            for (int pagina = 0; pagina < 2; ++pagina) {
                v->LMenu_Click(pagina);
                comprobar(v.get(), QStringLiteral("sensor type %1, page %2").arg(t).arg(pagina));
            }
        }
        v->hide();
        const EntregaSensor entrega = [](const QString &, const QString &, const QString &, const QString &,
                                         const QString &, int) {};
        std::unique_ptr<QWidget> dialogos[] = {
            std::make_unique<FSensorPresion>(entrega), std::make_unique<FSensorRadar>(entrega, [] {}, [] {}),
            std::make_unique<FGainLevel>([](const QString &, const QString &) {}), std::make_unique<FHoras>(),
            std::make_unique<FData>(prompts), std::make_unique<FPassword>(prompts, [](const QString &) { return true; }),
            std::make_unique<Directorios>(prompts), std::make_unique<ImportExport>([] {}, [] {})};
        for (const auto &d : dialogos) {
            comprobar(d.get(), d->objectName());
            d->hide();
        }
    }

    // The window takes its full size where the screen has room for it, with the console or not;
    // elsewhere it takes the room there is: the pages scroll, the status line and progress bar
    // stay in sight, and the link choice shows whole before anything is scrolled on a 1366 x 768
    // screen (on a smaller one it can be scrolled into view).
    void tamanoSegunPantalla()
    {
        for (const bool consola : {false, true}) {
            auto v = abrir();
            v->setConsola(consola);
            v->show();
            QVERIFY(QTest::qWaitForWindowExposed(v.get()));
            const QSize diseno = Escala::actual().size(consola ? QSize(1219, 763) : QSize(875, 733));
            // The frame the window system draws, if any. At a fractional scale the screen's size in
            // window units is rounded and may claim a pixel that is not there (1366 px at 1.5 reads
            // as 911): the window keeps one unit less.
            const qreal escala = v->screen()->devicePixelRatio();
            const int ajuste = qFuzzyCompare(escala, qreal(qRound(escala))) ? 0 : 1;
            const QSize libre = v->screen()->availableGeometry().size() - (v->frameGeometry().size() - v->size())
                                - QSize(ajuste, ajuste);
            QCOMPARE(v->height(), qMin(diseno.height(), libre.height()));
            const int barra = v->height() == diseno.height() ? 0 : v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            QCOMPARE(v->width(), qMin(diseno.width() + barra, libre.width()));
            QScrollArea *area = v->areaPaginas();
            QCOMPARE(area->widget()->size(), diseno);
            for (QWidget *w : {static_cast<QWidget *>(v->lineaEstado()), static_cast<QWidget *>(v->marcoProgreso())}) {
                QVERIFY2(v->rect().contains(w->geometry()), qPrintable(w->objectName()));
                QVERIFY2(!area->geometry().intersects(w->geometry()) || v->size() == diseno, qPrintable(w->objectName()));
            }
            const bool ancha = v->height() < diseno.height() && v->width() > diseno.width();
            QVERIFY(!ancha || !area->horizontalScrollBar()->isVisible());
            QWidget *marco = v->marcoBluetooth();
            const auto enVista = [&] {
                return area->viewport()->rect().contains(QRect(marco->mapTo(area->viewport(), QPoint()), marco->size()));
            };
            QCOMPARE(area->verticalScrollBar()->value(), 0);
            QVERIFY2(v->screen()->availableGeometry().height() < 768 || enVista(), qPrintable(QString::number(v->height())));
            area->ensureWidgetVisible(marco, 0, 0);
            QVERIFY(enVista());
        }
    }
};

ZNT_PRUEBA(TstDisposicion)
#include "tst_disposicion.moc"
