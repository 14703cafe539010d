/*
 * Draws a prepared page with any QPainter, so that one routine defines how the items look at every
 * scale. PaintPage goes through the items in list order, later ones covering earlier ones, and
 * leaves texts, picture placement and frames to the helpers. All positions stay in page units, and
 * only the painter's scale turns them into device units.
 */
#include "reports/engine/PreparedReport.h"
#include "reports/engine/TextLayout.h"

#include <QPainter>
#include <QPen>

namespace report {

// Clears only pixels of exactly full red, green and blue; a nearly white FEFEFE stays. The format
// without premultiplied alpha keeps the colour values comparable, and scanLine detaches the data,
// so the caller's image is not changed.
QImage WhiteToTransparent(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00ffffffu) == 0x00ffffffu)
                line[x] = 0;
    }
    return out;
}

// Gives the rectangle a picture is drawn into, empty when there is no picture. With keepAspect the
// smaller ratio decides: 400 by 100 pixels in a box of 200 by 100 give 0.5 and so 200 by 50, and
// centring then moves it down by 25. Without keepAspect the picture may reach beyond its box.
QRectF PictureTarget(const PreparedItem &item)
{
    const QRectF box = item.rect;
    if (item.image.isNull() || item.image.width() <= 0 || item.image.height() <= 0)
        return QRectF();
    QSizeF size(item.image.width(), item.image.height()); // one pixel is one unit at its own size
    if (item.keepAspect) {
        const double k = std::min(box.width() / size.width(), box.height() / size.height());
        size *= k;
    }
    QPointF at = box.topLeft();
    if (item.centered)
        at = box.center() - QPointF(size.width() / 2.0, size.height() / 2.0);
    return QRectF(at, size);
}

static void paintFrame(QPainter &p, const QRectF &r, const FrameLines &f)
{
    if (!f.any())
        return;
    QPen pen(f.color, f.width);
    // Square caps lengthen each line by half its width, which closes the corners where two sides
    // meet.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (f.left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.top)
        p.drawLine(r.topLeft(), r.topRight());
    if (f.right)
        p.drawLine(r.topRight(), r.bottomRight());
    if (f.bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

static void paintText(QPainter &p, const PreparedItem &item)
{
    if (item.text.isEmpty())
        return;
    p.setFont(UnitFont(item.font));
    p.setPen(item.color);
    // PlaceLines supplies the baseline point of each line, which is where drawText starts when it
    // is given a point.
    for (const PlacedLine &l : PlaceLines(item))
        if (!l.text.isEmpty())
            p.drawText(l.baseline, l.text);
}

void PaintPage(QPainter &painter, const PreparedPage &page, double scale)
{
    // Paired with the restore at the end, so the caller's scale, pen and font are unaffected.
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedItem &item : page.items) {
        // The background comes first and the frame last, so the content covers the fill and the
        // frame stays visible on top of both.
        if (item.fill.isValid() && item.kind != ItemKind::Line)
            painter.fillRect(item.rect, item.fill);
        switch (item.kind) {
        case ItemKind::Text:
            paintText(painter, item);
            break;
        case ItemKind::Picture:
            if (!item.image.isNull()) {
                // A picture that already has an alpha channel is drawn as it is; this includes
                // those whose white the layout loader has removed.
                const bool needsAlpha = item.transparentWhite && !item.image.hasAlphaChannel();
                painter.drawImage(PictureTarget(item), needsAlpha ? WhiteToTransparent(item.image) : item.image);
            }
            break;
        // A rectangle consists only of the fill above and the frame below.
        case ItemKind::Rect:
            break;
        case ItemKind::Line:
            painter.setPen(QPen(item.lineColor, item.lineWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        }
        if (item.kind != ItemKind::Line)
            paintFrame(painter, item.rect, item.frame);
    }
    painter.restore();
}

} // namespace report
