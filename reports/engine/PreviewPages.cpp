/*
 * Shows the pages of a report as one scrollable column and signals clicks on linked items.
 * TPreviewPages lays the column out, caching the top of each page, and converts between page
 * units, column pixels and widget pixels to paint and to find links. TPreviewScroll holds the
 * position: it clamps it, mirrors it in the bars and hands it to the pages as their offset. A new
 * report or zoom runs the pages' layout first, whose contentChanged signal then makes the scroll
 * area adapt.
 */
#include "reports/engine/PreviewPages.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace report {

namespace {
// a page side in whole pixels; a page the engine made is far smaller
int pixels(double units, double zoom) { return int(std::ceil(qBound(0.0, units * zoom, 1e7))); }
} // namespace

TPreviewPages::TPreviewPages(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewPages"));
    // Qt then skips clearing the widget, which obliges paintEvent to cover the whole exposed area
    // itself; its grey fill does so.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

std::pair<int, int> TPreviewPages::linkAt(const QPoint &pos) const
{
    if (!m_report || m_report->pages.empty())
        return {-1, -1};
    const int page = pageAt(m_offset + pos.y());
    const QPointF unit = (QPointF(pos) - toWidget(page, QPointF())) / m_zoom;
    const auto &items = m_report->pages[size_t(page)].items;
    // the topmost item wins: later items are drawn over earlier ones
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const PreparedItem &it = items[size_t(i)];
        if ((it.handCursor || !it.link.isEmpty()) && it.rect.contains(unit))
            return {page, i};
    }
    return {-1, -1};
}

void TPreviewPages::mouseMoveEvent(QMouseEvent *e)
{
    const auto [page, item] = linkAt(e->position().toPoint());
    if (page >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(e);
}

void TPreviewPages::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        const auto [page, item] = linkAt(e->position().toPoint());
        if (page >= 0) {
            const QString &link = m_report->pages[size_t(page)].items[size_t(item)].link;
            // An item may be hit for its handCursor alone, with no address to open.
            if (!link.isEmpty())
                Q_EMIT linkActivated(link);
        }
    }
    QWidget::mouseReleaseEvent(e);
}

void TPreviewPages::setReport(const PreparedReport *report)
{
    // Only the pointer is kept, so the report must stay alive, with its pages unchanged, until
    // another one or null is set.
    m_report = report;
    m_hitPage = m_hitItem = -1;
    relayout();
}

void TPreviewPages::setZoom(double zoom)
{
    m_zoom = zoom;
    relayout();
}

void TPreviewPages::setHighlight(int page, int item)
{
    m_hitPage = page;
    m_hitItem = item;
    update();
}

void TPreviewPages::setOffset(qint64 y)
{
    if (y == m_offset)
        return;
    m_offset = y;
    update();
}

void TPreviewPages::relayout()
{
    // Sides are rounded up to whole pixels so that tops stay integers. Two A4 pages at zoom 1 are
    // 1123 high each, giving tops 12 and 1147 and a column height of 2282.
    m_tops.clear();
    qint64 y = kGap;
    int width = 0;
    if (m_report) {
        m_tops.reserve(m_report->pages.size());
        for (const PreparedPage &p : m_report->pages) {
            m_tops.push_back(y);
            y += pixels(p.size.height(), m_zoom) + kGap;
            width = qMax(width, pixels(p.size.width(), m_zoom));
        }
    }
    m_width = width + 2 * kGap;
    m_height = y;
    // Sent after the width and height are stored, because the connected scroll area reads both
    // while it handles the signal.
    Q_EMIT contentChanged();
    update();
}

qint64 TPreviewPages::pageTop(int page) const
{
    return page >= 0 && size_t(page) < m_tops.size() ? m_tops[size_t(page)] : kGap;
}

// Centres the page in the widget's current width, but no closer to the edge than the gap. The
// index is not checked here; toContent checks it first.
int TPreviewPages::pageLeft(int page) const
{
    const double w = m_report->pages[size_t(page)].size.width() * m_zoom;
    return qMax(kGap, int((width() - w) / 2));
}

QPointF TPreviewPages::toContent(int page, const QPointF &unitPoint) const
{
    if (!m_report || page < 0 || page >= int(m_report->pages.size()))
        return QPointF();
    return QPointF(pageLeft(page), double(pageTop(page))) + unitPoint * m_zoom;
}

QPointF TPreviewPages::toWidget(int page, const QPointF &unitPoint) const
{
    return toContent(page, unitPoint) - QPointF(0, double(m_offset));
}

// With tops 12 and 1147, a y of 1134 gives page 0 and 1135 gives page 1: a gap counts with the
// page below it. A y past the end gives the last page, and an empty column gives 0.
int TPreviewPages::pageAt(qint64 y) const
{
    // the last page whose gap above it starts at or above y
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), y + kGap);
    return after == m_tops.begin() ? 0 : int(after - m_tops.begin()) - 1;
}

void TPreviewPages::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report || m_report->pages.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qint64 bottom = m_offset + e->rect().bottom();
    // from the page above the first one in view: its shadow reaches into the gap
    const int first = qMax(0, pageAt(m_offset + e->rect().top()) - 1);
    for (int i = first; i < int(m_report->pages.size()) && pageTop(i) <= bottom; ++i) {
        const PreparedPage &page = m_report->pages[size_t(i)];
        const QRectF sheet(toWidget(i, QPointF()), page.size * m_zoom);
        if (!sheet.toAlignedRect().intersects(e->rect()))
            continue;
        p.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(sheet, Qt::white);
        p.save();
        p.setClipRect(sheet);
        p.translate(sheet.topLeft());
        PaintPage(p, page, m_zoom);
        if (i == m_hitPage && m_hitItem >= 0 && m_hitItem < int(page.items.size())) {
            const QRectF r = page.items[size_t(m_hitItem)].rect;
            p.fillRect(QRectF(r.topLeft() * m_zoom, r.size() * m_zoom), QColor(255, 200, 0, 110));
            p.setPen(QPen(QColor(230, 120, 0), 1.5));
            p.drawRect(QRectF(r.topLeft() * m_zoom, r.size() * m_zoom));
        }
        p.restore();
    }
}

TPreviewScroll::TPreviewScroll(TPreviewPages *pages, QWidget *parent) : QScrollArea(parent), m_pages(pages)
{
    // the pages are not the area's widget: QScrollArea would size the bar to
    // the widget, and a widget cannot be as high as the column
    m_pages->setParent(viewport());
    m_pages->show();
    connect(m_pages, &TPreviewPages::contentChanged, this, [this] { relayout(); });
    relayout();
}

qint64 TPreviewScroll::maxTop() const { return qMax<qint64>(0, m_pages->contentHeight() - viewport()->height()); }

void TPreviewScroll::relayout()
{
    const QSize view = viewport()->size();
    const qint64 most = maxTop();
    constexpr qint64 kBarRange = INT_MAX / 2;
    // The division rounds up so that the bar's range stays within kBarRange. A most of
    // 3,000,000,000 gives a step of 3 and a range of 1,000,000,000.
    m_step = most > kBarRange ? (most + kBarRange - 1) / kBarRange : 1;
    m_top = qBound<qint64>(0, m_top, most);
    // Setting the bars can call scrollContentsBy at once, which would otherwise replace m_top with
    // a value rounded to m_step.
    m_moving = true;
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, int((most + m_step - 1) / m_step));
    v->setPageStep(int(qMax<qint64>(1, view.height() / m_step)));
    v->setSingleStep(int(qMax<qint64>(1, 20 / m_step)));
    v->setValue(int(m_top / m_step));
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, qMax(0, m_pages->contentWidth() - view.width()));
    h->setPageStep(view.width());
    h->setSingleStep(20);
    m_moving = false;
    place();
}

void TPreviewScroll::place()
{
    const QSize view = viewport()->size();
    const int width = m_pages->contentWidth();
    // a column narrower than the view stands in its middle
    const int x = width < view.width() ? (view.width() - width) / 2 : -horizontalScrollBar()->value();
    m_pages->setGeometry(x, 0, width, view.height());
    m_pages->setOffset(m_top);
}

void TPreviewScroll::setContentTop(qint64 y)
{
    // m_top keeps the exact pixel even if the bar cannot: at a step of 3, a y of 100 sets the bar
    // to 33, which stands for 99.
    m_top = qBound<qint64>(0, y, maxTop());
    m_moving = true;
    verticalScrollBar()->setValue(int(m_top / m_step));
    m_moving = false;
    place();
}

void TPreviewScroll::showContentPoint(const QPointF &point, int xMargin, int yMargin)
{
    const QSize view = viewport()->size();
    QScrollBar *h = horizontalScrollBar();
    const int x = int(point.x());
    if (x - xMargin < h->value())
        h->setValue(x - xMargin);
    else if (x > h->value() + view.width() - xMargin)
        h->setValue(x + xMargin - view.width());
    // With a view 600 high at top 0 and a margin of 50, a point at 1000 lies past 550, so the top
    // moves to 450 and the point lands 50 above the lower edge.
    const qint64 y = qint64(std::llround(point.y()));
    if (y - yMargin < m_top)
        setContentTop(y - yMargin);
    else if (y > m_top + view.height() - yMargin)
        setContentTop(y + yMargin - view.height());
}

// The bar's range is rounded up so that it can reach the end, hence its last step may pass maxTop
// and is cut back.
void TPreviewScroll::scrollContentsBy(int, int)
{
    // a move of the bar itself; a place set exactly is kept
    if (!m_moving)
        m_top = qMin(qint64(verticalScrollBar()->value()) * m_step, maxTop());
    place();
}

bool TPreviewScroll::focusNextPrevChild(bool next)
{
    // QScrollArea's own would bring the focus into view within its widget, which it has none of
    return QWidget::focusNextPrevChild(next);
}

void TPreviewScroll::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    // The view's height enters maxTop, so the place must be clamped again and the pages widget
    // refitted.
    relayout();
}

} // namespace report
