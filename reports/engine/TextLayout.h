#pragma once

// How text objects set their text: no inner padding, lines spaced by the
// font's line spacing, words wrapped at spaces and a word wider than its box
// broken between characters.

#include "reports/engine/PreparedReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

/// The font as the layouts measure it: its point size as whole pixels at
/// 96 dpi (10 pt is 13 units, 8 pt 11), without hinting, so that a painter
/// scaled onto any device keeps the proportions.
QFont UnitFont(const QFont &pointFont);

/// Breaks text into the lines it takes in a box of that width; explicit
/// line breaks always hold.
QStringList BreakLines(const QString &text, const QFontMetricsF &fm, double width, bool wordWrap);

/// Width of the widest line (trailing spaces not counted).
double TextWidth(const QStringList &lines, const QFontMetricsF &fm);

/// Where each line of a text item starts: its left end on the baseline, page units.
struct PlacedLine {
    QString text;
    QPointF baseline;
    double width = 0;
};
std::vector<PlacedLine> PlaceLines(const PreparedItem &item);

} // namespace report
