#pragma once

#include "reports/engine/PreparedReport.h"

#include <QWidget>

#include <utility>

namespace report {

/// The prepared pages one under the other at a zoom factor (1 = one layout
/// unit per pixel, 100 %), drawn by the one page painter, with the current
/// find hit marked.
class TPreviewPages : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPages(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /// The marked item: page and item index, or -1 for none.
    void setHighlight(int page, int item);

    /// Top of a page in widget pixels; a point of a page in widget pixels.
    int pageTop(int page) const;
    QPointF toWidget(int page, const QPointF &unitPoint) const;
    /// The page at a widget height (the nearest one in a gap).
    int pageAt(int y) const;

    static constexpr int kGap = 12;

    /// The linked item under a widget point: page and item index, or {-1, -1}.
    std::pair<int, int> linkAt(const QPoint &pos) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    /// A linked item was clicked.
    void linkActivated(const QString &address);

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
    QVector<int> m_tops;
    QSize m_size;
};

} // namespace report
