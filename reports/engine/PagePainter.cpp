#include "reports/engine/PreparedReport.h"

#include <QPainter>

namespace report {

void PaintPage(QPainter &painter, const PreparedPage &page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    painter.restore();
}

} // namespace report
