#pragma once

// Prepared pages: what the band engine produces and what the preview, the
// printer and the exporters read. Everything is in page coordinates, in the
// layouts' unit of 1/96 inch, measured from the top-left corner of the sheet
// (the 10 mm margin is already added).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

namespace report {

constexpr double kUnitsPerMm = 96.0 / 25.4;

enum class ItemKind { Text, Picture, Rect, Line };

struct FrameLines {
    bool left = false, top = false, right = false, bottom = false;
    QColor color = Qt::black;
    double width = 1.0; // units
    bool any() const { return left || top || right || bottom; }
};

/// One positioned thing on a prepared page.
struct PreparedItem {
    ItemKind kind = ItemKind::Text;
    QString objectName; ///< layout object it came from ("frxDBDataset1SKU")
    QRectF rect;        ///< page units; for a line, its start is topLeft, its end bottomRight

    // text
    QString text;              ///< the evaluated text, lines separated by '\n' where the engine broke them
    QFont font;                ///< point size in pointSizeF()
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;

    // picture
    QImage image;              ///< null: nothing to draw (the frame still is)
    bool keepAspect = true;
    bool centered = false;
    bool transparentWhite = false;

    // rectangles, frames, lines
    QColor fill;               ///< invalid: no fill
    FrameLines frame;
    QColor lineColor = Qt::black;
    double lineWidth = 1.0;

    QString link;              ///< hyperlink address; empty: none
    bool handCursor = false;   ///< the preview shows a hand over it
};

struct PreparedPage {
    QSizeF size{210.0 * kUnitsPerMm, 297.0 * kUnitsPerMm};
    std::vector<PreparedItem> items;
};

/// An entry of the preview's outline (floors and rooms, or article lines).
struct OutlineEntry {
    QString title;
    int page = 0;    ///< 0-based
    double top = 0;  ///< page units
    int level = 0;
};

struct PreparedReport {
    QString name;    ///< layout name: "FRSimpleReport" or "FRDetailedReport"
    QString title;   ///< report information
    QString author;  ///< "Orbeck"
    std::vector<PreparedPage> pages;
    std::vector<OutlineEntry> outline;
};

/// The one page painter. Draws `page` with the painter's current transform
/// where one layout unit is `scale` device pixels (scale 1 = 96 dpi).
/// The preview, printing and PDF export all go through it.
/// Nothing is drawn under the items: the caller clears the device.
void PaintPage(QPainter &painter, const PreparedPage &page, double scale);

/// The picture with its white pixels made transparent.
QImage WhiteToTransparent(const QImage &image);

/// Where a picture item draws its picture, in page units: scaled to fit its
/// box keeping proportions, or at its own size; centred or at the top left.
QRectF PictureTarget(const PreparedItem &item);

} // namespace report
