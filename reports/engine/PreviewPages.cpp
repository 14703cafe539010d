#include "reports/engine/PreviewPages.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace report {

TPreviewPages::TPreviewPages(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewPages"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

std::pair<int, int> TPreviewPages::linkAt(const QPoint &pos) const
{
    if (!m_report || m_report->pages.empty())
        return {-1, -1};
    const int page = pageAt(pos.y());
    const QPointF unit = (QPointF(pos) - QPointF(pageLeft(page), pageTop(page))) / m_zoom;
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
            if (!link.isEmpty())
                Q_EMIT linkActivated(link);
        }
    }
    QWidget::mouseReleaseEvent(e);
}

void TPreviewPages::setReport(const PreparedReport *report)
{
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

void TPreviewPages::relayout()
{
    m_tops.clear();
    int y = kGap, width = 0;
    if (m_report)
        for (const PreparedPage &p : m_report->pages) {
            m_tops << y;
            y += int(std::ceil(p.size.height() * m_zoom)) + kGap;
            width = qMax(width, int(std::ceil(p.size.width() * m_zoom)));
        }
    m_size = QSize(width + 2 * kGap, y);
    setFixedSize(m_size);
    update();
}

QSize TPreviewPages::sizeHint() const { return m_size; }

int TPreviewPages::pageTop(int page) const { return m_tops.value(page, kGap); }

int TPreviewPages::pageLeft(int page) const
{
    const double w = m_report->pages[size_t(page)].size.width() * m_zoom;
    return qMax(kGap, int((width() - w) / 2));
}

QPointF TPreviewPages::toWidget(int page, const QPointF &unitPoint) const
{
    if (!m_report || page < 0 || page >= int(m_report->pages.size()))
        return QPointF();
    return QPointF(pageLeft(page), pageTop(page)) + unitPoint * m_zoom;
}

int TPreviewPages::pageAt(int y) const
{
    int page = 0;
    for (int i = 0; i < m_tops.size(); ++i)
        if (m_tops[i] - kGap <= y)
            page = i;
    return page;
}

void TPreviewPages::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_report)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < int(m_report->pages.size()); ++i) {
        const PreparedPage &page = m_report->pages[size_t(i)];
        const QRectF sheet(pageLeft(i), pageTop(i), page.size.width() * m_zoom, page.size.height() * m_zoom);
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

} // namespace report
