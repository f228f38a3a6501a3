// Every caption, button and help text of the window and its dialogs shows whole, in both
// languages, with the desktop's font at its usual sizes. Run once per font resolution
// (QT_FONT_DPI 96, 120, 144; see tests/CMakeLists.txt).
#include "app/FVelkor.h"
#include "app/ParteHerramientas.h"
#include "base/widgets/Escala.h"
#include "base/Idioma.h"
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

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString nombre(const QWidget *w)
{
    QString n = w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            n.prepend(p->objectName() + QLatin1Char('/'));
    return n;
}

// The widest of the text's lines.
int ancho(const QFont &letra, const QString &texto)
{
    return QFontMetrics(letra).size(Qt::TextShowMnemonic, texto).width();
}

// What of one widget's text does not show; empty when all of it does.
QString recorte(QWidget *w)
{
    w->ensurePolished();
    const QStyle *estilo = w->style();
    if (auto *l = qobject_cast<QLabel *>(w)) {
        const QString t = l->text();
        if (t.isEmpty() || l->textFormat() == Qt::RichText)
            return {};
        // Help lines are a point smaller than the desktop's font, never shrunk further to fit.
        if (l->font().pointSizeF() < QApplication::font().pointSizeF() - 1.01)
            return QStringLiteral("drawn at %1 pt").arg(l->font().pointSizeF());
        const int sitio = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
        if (!l->wordWrap()) {
            const int necesita = ancho(l->font(), t);
            return necesita > sitio ? QStringLiteral("needs %1 px, has %2").arg(necesita).arg(sitio) : QString();
        }
        for (const QString &palabra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (ancho(l->font(), palabra) > sitio)
                return QStringLiteral("word \"%1\" wider than %2 px").arg(palabra).arg(sitio);
        const int alto = l->heightForWidth(l->width());
        return alto > l->height() ? QStringLiteral("wrapped needs %1 px high, has %2").arg(alto).arg(l->height()) : QString();
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return {};
        QFont negrita = g->font();
        negrita.setBold(true);  // the widest form any style draws a title in
        const int necesita = ancho(negrita, g->title()) + 16;
        return necesita > g->width() ? QStringLiteral("title needs %1 px, has %2").arg(necesita).arg(g->width()) : QString();
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return {};
        int necesita = ancho(b->font(), b->text());
        if (qobject_cast<QRadioButton *>(b))
            necesita += estilo->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                        + estilo->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        else if (qobject_cast<QCheckBox *>(b))
            necesita += estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                        + estilo->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        else
            necesita += 2 * estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
        return necesita > b->width() ? QStringLiteral("needs %1 px, has %2").arg(necesita).arg(b->width()) : QString();
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        // The chosen entry and the arrow beside it.
        const int flecha = estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c);
        const int necesita = ancho(c->font(), c->currentText()) + flecha + 8;
        return necesita > c->width() ? QStringLiteral("\"%1\" needs %2 px, has %3").arg(c->currentText()).arg(necesita).arg(c->width())
                                     : QString();
    }
    return {};
}

// Every visible widget of the window whose text is cut.
QStringList recortes(QWidget *ventana)
{
    QStringList r;
    const QList<QWidget *> hijos = ventana->findChildren<QWidget *>();
    for (QWidget *w : hijos) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString motivo = recorte(w);
        if (!motivo.isEmpty())
            r << nombre(w) + QStringLiteral(": ") + motivo;
    }
    return r;
}

} // namespace

class TstDisposicion : public QObject
{
    Q_OBJECT

    QTemporaryDir docs;
    PromptsGuion prompts;
    QFont letraSistema;

    ArranqueVentana arranque()
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.path();
        a.prompts = &prompts;
        a.fuentePuertos = [] { return QList<PuertoSerie>(); };
        return a;
    }

    void preparar(bool ingles, int puntos)
    {
        idiomaIngles = ingles;
        QFont letra = letraSistema;
        if (puntos)
            letra.setPointSize(puntos);
        QApplication::setFont(letra);
    }

    static void comprobar(QWidget *ventana, const QString &donde)
    {
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        const QStringList r = recortes(ventana);
        QVERIFY2(r.isEmpty(), qPrintable(donde + QStringLiteral(":\n  ") + r.join(QStringLiteral("\n  "))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(docs.isValid());
        letraSistema = QApplication::font();
    }
    void cleanup()
    {
        idiomaIngles = false;
        QApplication::setFont(letraSistema);
    }

    void casos_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<int>("puntos");  // 0: the desktop's own size
        for (const bool ingles : {false, true}) {
            for (const int puntos : {0, 10, 11}) {
                QTest::addRow("%s, %s", ingles ? "English" : "Spanish",
                              puntos ? qPrintable(QStringLiteral("%1 pt").arg(puntos)) : "desktop size")
                    << ingles << puntos;
            }
        }
    }

    void ventana_data() { casos_data(); }
    void ventana()
    {
        QFETCH(bool, ingles);
        QFETCH(int, puntos);
        preparar(ingles, puntos);
        FVelkor v(arranque());
        // What the service words show, too.
        v.herramientas().mostrarAlimentacion();
        v.configuracion().mostrarFactorADC();
        v.setConsola(true);
        auto *tipo = v.configuracion().campo<QComboBox>("CTIPO");
        for (int t = 0; t < tipo->count(); ++t) {
            tipo->setCurrentIndex(t);
            for (int pagina = 0; pagina < 2; ++pagina) {
                v.LMenu_Click(pagina);
                comprobar(&v, QStringLiteral("sensor type %1, page %2").arg(t).arg(pagina));
            }
        }
    }

    // The window takes its full size where the screen has room for it; elsewhere it takes the
    // room there is, the pages scroll, and the status line and progress bar stay in sight.
    void tamanoSegunPantalla_data()
    {
        QTest::addColumn<bool>("consola");
        QTest::newRow("normal") << false;
        QTest::newRow("console") << true;
    }
    void tamanoSegunPantalla()
    {
        QFETCH(bool, consola);
        FVelkor v(arranque());
        v.setConsola(consola);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const QSize diseno = Escala::actual().size(consola ? QSize(1219, 763) : QSize(875, 733));
        // The frame the window system draws, and nothing where it draws none (no room is kept
        // for a title bar that is not there).
        // At a fractional scale the screen's size in window units is rounded, and may claim a
        // pixel that is not there (1366 px at 1.5 reads as 911): the window keeps one unit less.
        const qreal escala = v.screen()->devicePixelRatio();
        const int ajuste = qFuzzyCompare(escala, qreal(qRound(escala))) ? 0 : 1;
        const QSize libre = v.screen()->availableGeometry().size() - (v.frameGeometry().size() - v.size())
                            - QSize(ajuste, ajuste);
        QCOMPARE(v.height(), qMin(diseno.height(), libre.height()));
        if (v.height() == diseno.height())
            QCOMPARE(v.width(), qMin(diseno.width(), libre.width()));
        else  // with room for the scroll bar, where there is some
            QCOMPARE(v.width(), qMin(diseno.width() + v.style()->pixelMetric(QStyle::PM_ScrollBarExtent), libre.width()));
        QScrollArea *area = v.areaPaginas();
        QCOMPARE(area->widget()->size(), diseno);
        for (QWidget *w : {static_cast<QWidget *>(v.lineaEstado()), static_cast<QWidget *>(v.marcoProgreso())}) {
            QVERIFY2(v.rect().contains(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(!area->geometry().intersects(w->geometry()) || v.size() == diseno, qPrintable(w->objectName()));
        }
        if (v.height() < diseno.height() && v.width() > diseno.width())
            QVERIFY(!area->horizontalScrollBar()->isVisible());
        // The link choice (SERIAL PORT / BLUETOOTH) shows whole before anything is scrolled on a
        // 1366 x 768 screen; on a smaller one it can be scrolled into view.
        QWidget *frame2 = v.marcoBluetooth();
        const auto enVista = [&] {
            const QRect visto(frame2->mapTo(area->viewport(), QPoint(0, 0)), frame2->size());
            return area->viewport()->rect().contains(visto);
        };
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        if (v.screen()->availableGeometry().height() >= 768)
            QVERIFY2(enVista(), qPrintable(QStringLiteral("window %1 px high").arg(v.height())));
        area->ensureWidgetVisible(frame2, 0, 0);
        QVERIFY(enVista());
    }

    void dialogos_data() { casos_data(); }
    void dialogos()
    {
        QFETCH(bool, ingles);
        QFETCH(int, puntos);
        preparar(ingles, puntos);
        const EntregaSensor entrega = [](const QString &, const QString &, const QString &, const QString &,
                                         const QString &, int) {};
        std::vector<std::unique_ptr<QWidget>> dialogos;
        dialogos.push_back(std::make_unique<FSensorPresion>(entrega));
        dialogos.push_back(std::make_unique<FSensorRadar>(entrega, [] {}, [] {}));
        dialogos.push_back(std::make_unique<FGainLevel>([](const QString &, const QString &) {}));
        dialogos.push_back(std::make_unique<FHoras>());
        dialogos.push_back(std::make_unique<FData>(prompts));
        dialogos.push_back(std::make_unique<FPassword>(prompts, [](const QString &) { return true; }));
        dialogos.push_back(std::make_unique<Directorios>(prompts));
        dialogos.push_back(std::make_unique<ImportExport>([] {}, [] {}));
        for (const auto &d : dialogos) {
            comprobar(d.get(), d->objectName());
            d->hide();
        }
    }
};

ZNT_PRUEBA(TstDisposicion)
#include "tst_disposicion.moc"
