#pragma once

#include "reports/engine/PreparedReport.h"

#include <QScrollArea>
#include <QWidget>

#include <utility>
#include <vector>

namespace report {

/// The prepared pages one under the other at a zoom factor (1 = one layout
/// unit per pixel, 100 %), drawn by the one page painter, with the current
/// find hit marked. The widget is only as high as the view: it paints the
/// pages that pass under it from its place in the column of pages, whose
/// height in pixels is a 64-bit number, so any page count at any zoom fits.
class TPreviewPages : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPages(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /// The marked item: page and item index, or -1 for none.
    void setHighlight(int page, int item);

    /// The column of pages, in pixels: as wide as its widest page with a gap
    /// on each side (the widget's width), and its whole height.
    int contentWidth() const { return m_width; }
    qint64 contentHeight() const { return m_height; }
    /// The place in the column that the widget's top edge shows.
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 y);

    /// Top of a page in the column; a point of a page in the column and in
    /// widget pixels.
    qint64 pageTop(int page) const;
    QPointF toContent(int page, const QPointF &unitPoint) const;
    QPointF toWidget(int page, const QPointF &unitPoint) const;
    /// The page at a height of the column (the nearest one in a gap).
    int pageAt(qint64 y) const;

    static constexpr int kGap = 12;

    /// The linked item under a widget point: page and item index, or {-1, -1}.
    std::pair<int, int> linkAt(const QPoint &pos) const;

Q_SIGNALS:
    /// A linked item was clicked.
    void linkActivated(const QString &address);
    /// The column changed its size (another report or zoom).
    void contentChanged();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void relayout();
    int pageLeft(int page) const;

    const PreparedReport *m_report = nullptr;
    double m_zoom = 1.0;
    int m_hitPage = -1, m_hitItem = -1;
    std::vector<qint64> m_tops;
    int m_width = 2 * kGap;
    qint64 m_height = kGap;
    qint64 m_offset = 0;
};

/// The preview's scroll area over the pages. It keeps the pages widget as
/// wide as the column and as high as its view, and moves the column under
/// it: the vertical bar counts pixels of the column, or steps of several
/// pixels once the column is past what a bar's int range holds.
class TPreviewScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit TPreviewScroll(TPreviewPages *pages, QWidget *parent = nullptr);

    /// The place in the column at the top of the view.
    qint64 contentTop() const { return m_top; }
    void setContentTop(qint64 y);
    /// Scrolls the least so that a point of the column is in view with
    /// these margins, as QScrollArea::ensureVisible does for its widget.
    void showContentPoint(const QPointF &point, int xMargin, int yMargin);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void relayout();
    void place();
    qint64 maxTop() const;

    TPreviewPages *m_pages;
    qint64 m_top = 0;
    qint64 m_step = 1; ///< column pixels per step of the vertical bar
    bool m_moving = false;
};

} // namespace report
