/*
 * Stores the fill colour and paints the rectangle with the current pen and brush.
 */
#include "data/widgets/Shape.h"

#include <QPainter>

void TShape::setBrushColor(const QColor &c)
{
    m_brush = c;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(m_pen);
    p.setBrush(m_brush);
    // A one-pixel outline reaches past its rectangle: 20x20 needs 19x19.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
