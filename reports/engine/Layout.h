#pragma once

// The layout model: bands stacked on a page, objects placed in their bands.
// Positions and sizes are in 1/96 inch, measured from the band's top left.

#include "reports/engine/PreparedReport.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace report {

/// A piece of a text object's content.
struct ExprPart {
    enum Kind { Literal, Field, Line, Page };
    Kind kind = Literal;
    QString text;    ///< literal text, or the field name
    QString dataSet; ///< for a field
};

/// Splits "Text [ds."field"] [Line] [Page]" into its parts; throws
/// std::runtime_error for a bracket it does not understand.
std::vector<ExprPart> ParseExpression(const QString &content);

enum class BandType { PageHeader, PageFooter, Header, MasterData, DetailData, SubdetailData };

struct LayoutObject {
    QString name;
    ItemKind kind = ItemKind::Text;
    QRectF rect; ///< band units; a line is rect.topLeft() to rect.topRight()

    // text
    QString content;
    std::vector<ExprPart> parts;
    std::optional<QFont> font; ///< none: the band's font
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool autoWidth = false;     ///< the box grows to the text's width from its left edge
    QString numberFormat;       ///< printf-like ("%2.2f") for the numbers of its fields
    bool htmlTags = false;
    bool handCursor = false;

    // picture
    QImage image;               ///< a picture stored in the layout
    QString dataSet, field;     ///< or a picture field
    bool natural = false;       ///< drawn at its own size instead of scaled to fit
    bool centered = false;
    bool transparentWhite = false;
    bool highQuality = false;

    // frames, fills, lines
    QColor fill;
    FrameLines frame;
    QColor lineColor = Qt::black;
    double lineWidth = 1.0;

    QString link;
};

struct LayoutBand {
    QString name;
    BandType type = BandType::MasterData;
    double height = 0;
    std::optional<QFont> font;
    QString dataSet;           ///< data bands
    QString master;            ///< detail bands: the band they follow; headers: their data band
    bool printIfDetailEmpty = true;
    QString outline;           ///< expression of the outline entry a row of this band makes
    std::vector<ExprPart> outlineParts;
    std::vector<LayoutObject> objects;
};

struct Layout {
    QString name, title, author;
    QSizeF pageSize{210.0 * kUnitsPerMm, 297.0 * kUnitsPerMm};
    double margin = 10.0 * kUnitsPerMm;
    std::vector<LayoutBand> bands;

    /// Parses a layout data file; throws std::runtime_error naming what is wrong.
    static Layout fromJson(const QByteArray &json);
    /// The layout shipped in the program's resources (":/layouts/<name>.json").
    static Layout load(const QString &name);

    LayoutBand *band(const QString &name);
    const LayoutBand *bandOfType(BandType t) const;
    /// The first object of that name in any band.
    LayoutObject *findObject(const QString &name);
};

/// Arial 10 pt regular black: what a band without a font of its own uses.
QFont DefaultReportFont();

} // namespace report
