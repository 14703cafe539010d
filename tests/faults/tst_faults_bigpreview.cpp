// The preview on reports whose column of pages is far higher than a widget
// may be (16,777,215 pixels) or than a scroll bar counts: every page is
// reached by the page commands, the bar, find and the outline, and painted.
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"

#include "reports/engine/PreviewPages.h"
#include "reports/engine/PreviewWindow.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

using namespace report;
using namespace testsupport;

namespace {

/// A shade over the whole page but a margin of 20 units.
PreparedItem mark(const QSizeF &page, const QColor &color)
{
    PreparedItem it;
    it.kind = ItemKind::Rect;
    it.objectName = QStringLiteral("Shape1");
    it.rect = QRectF(QPointF(20, 20), page - QSizeF(40, 40));
    it.fill = color;
    return it;
}

/// Empty pages of one size; the middle page is shaded blue, the last red and
/// linked, with a text to find; outline entries lead to the first and the
/// middle page.
PreparedReport longReport(int pages, const QSizeF &pageMm)
{
    PreparedReport r;
    r.name = QStringLiteral("FRDetailedReport");
    PreparedPage page;
    page.size = pageMm * kUnitsPerMm;
    r.pages.resize(size_t(pages), page);
    r.pages[size_t(pages / 2)].items.push_back(mark(page.size, Qt::blue));
    PreparedItem last = mark(page.size, Qt::red);
    last.link = QStringLiteral("https://orbeck.example/");
    last.handCursor = true;
    r.pages.back().items.push_back(last);
    PreparedItem text;
    text.objectName = QStringLiteral("Memo11");
    text.rect = QRectF(100, 400, 300, 20);
    text.text = QStringLiteral("The very end");
    r.pages.back().items.push_back(text);
    r.outline = {{QStringLiteral("Start"), 0, 0, 0}, {QStringLiteral("Middle"), pages / 2, 500, 0}};
    return r;
}

const QPointF kNearTop(30, 30); // in view at every zoom when its page's top is

QAction *action(QWidget *w, const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }

/// The colour the view shows at a point of a page.
QColor shown(TPreviewPages *view, int page, const QPointF &unit)
{
    return view->grab().toImage().pixelColor(view->toWidget(page, unit).toPoint());
}

} // namespace

class TestFaultsBigPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPageIsReached_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("pageMm");
        QTest::addColumn<double>("zoom");
        QTest::newRow("11,001 A4 pages at 100 %") << 11001 << QSizeF(210, 297) << 1.0;
        QTest::newRow("11,001 A4 pages at 200 %") << 11001 << QSizeF(210, 297) << 2.0;
        QTest::newRow("11,001 A4 pages at 800 %") << 11001 << QSizeF(210, 297) << 8.0;
        // 18 billion pixels: past what the bar's int counts
        QTest::newRow("300,000 pages two metres high at 800 %") << 300000 << QSizeF(210, 2000) << 8.0;
    }
    void everyPageIsReached()
    {
        QFETCH(int, pages);
        QFETCH(QSizeF, pageMm);
        QFETCH(double, zoom);
        const int middle = pages / 2, last = pages - 1;
        TPreviewWindow w(longReport(pages, pageMm));
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setZoom(zoom);
        auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("PreviewScroll"));
        auto *view = w.findChild<TPreviewPages *>();
        auto *box = w.findChild<QSpinBox *>(QStringLiteral("PageBox"));
        // only the view's height is a widget
        QCOMPARE(view->height(), scroll->viewport()->height());

        action(&w, "LastAction")->trigger();
        QCOMPARE(w.currentPage(), last);
        QCOMPARE(box->value(), pages);
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("PageCountLabel"))->text(),
                 QStringLiteral("Page %1 of %1").arg(pages));
        QCOMPARE(shown(view, last, kNearTop), QColor(Qt::red));
        // its link is where it is drawn, not in the gap above the page
        QTest::mouseMove(view, view->toWidget(last, QPointF(30, -5)).toPoint());
        QTRY_COMPARE(view->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(view, view->toWidget(last, kNearTop).toPoint());
        QTRY_COMPARE(view->cursor().shape(), Qt::PointingHandCursor);

        // a page chosen by number stands at the top of the view, exactly
        box->setValue(middle + 1);
        QCOMPARE(w.currentPage(), middle);
        QCOMPARE(view->toWidget(middle, QPointF()).y(), double(TPreviewPages::kGap));
        QCOMPARE(shown(view, middle, kNearTop), QColor(Qt::blue));
        action(&w, "NextAction")->trigger();
        QCOMPARE(w.currentPage(), middle + 1);
        QCOMPARE(view->toWidget(middle + 1, QPointF()).y(), double(TPreviewPages::kGap));

        // the bar's end is the last page
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCOMPARE(w.currentPage(), last);
        const double bottom = w.report().pages.back().size.height();
        QVERIFY(view->toWidget(last, QPointF(0, bottom)).y() < view->height());
        QCOMPARE(shown(view, last, QPointF(30, bottom - 30)), QColor(Qt::red));
        action(&w, "FirstAction")->trigger();
        QCOMPARE(w.currentPage(), 0);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);

        // find goes to the hit on the last page and shows it
        QVERIFY(w.find(QStringLiteral("very end")));
        QCOMPARE(w.hitPage(), last);
        QCOMPARE(w.currentPage(), last);
        QVERIFY(view->rect().contains(view->toWidget(last, QPointF(250, 410)).toPoint()));

        // an outline entry puts its place at the top of the view
        action(&w, "OutlineAction")->trigger();
        auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("OutlineTree"));
        tree->setCurrentItem(tree->topLevelItem(1));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(w.currentPage(), middle);
        QVERIFY(qAbs(view->toWidget(middle, QPointF(0, 500)).y()) < 1);

        // a zoom keeps the page
        action(&w, "ZoomOutAction")->trigger();
        QCOMPARE(w.currentPage(), middle);
        QCOMPARE(view->toWidget(middle, QPointF()).y(), double(TPreviewPages::kGap));
        QCOMPARE(shown(view, middle, kNearTop), QColor(Qt::blue));
        QCOMPARE(boxesShown().size(), 0);
    }
};

QTEST_MAIN(TestFaultsBigPreview)
#include "tst_faults_bigpreview.moc"
