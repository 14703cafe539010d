/*
 * Measures, wraps and positions text for drawing, in the pixel units of the font that UnitFont
 * returns. BreakLines turns text into lines for a given width, and TextWidth reports the widest of
 * them. PlaceLines does no wrapping of its own: it splits an item's text at newlines only, so
 * wrapped text must reach it with the breaks already in it. Widths leave out trailing spaces
 * throughout, except where an overlong word is cut.
 */
#include "reports/engine/TextLayout.h"

#include <QHash>

#include <cmath>

namespace report {

QFont UnitFont(const QFont &pointFont)
{
    QFont f = pointFont;
    // pointSizeF() is -1 for a font sized in pixels; such a font is measured as 10 pt.
    const double pt = pointFont.pointSizeF() > 0 ? pointFont.pointSizeF() : 10.0;
    f.setPixelSize(std::max(1, int(std::lround(pt * 96.0 / 72.0))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

static double trimmedWidth(const QString &s, const QFontMetricsF &fm)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return n == 0 ? 0.0 : fm.horizontalAdvance(s.left(n));
}

static QString chopSpaces(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QStringList BreakLines(const QString &text, const QFontMetricsF &fm, double width, bool wordWrap)
{
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (!wordWrap)
        return paragraphs;
    // The small slack keeps rounding from wrapping text in a box exactly as wide as the text.
    const double limit = width + 0.01;
    QStringList lines;
    for (const QString &para : paragraphs) {
        if (trimmedWidth(para, fm) <= limit) {
            lines << para;
            continue;
        }
        // tokens: a word with the spaces that follow it
        QStringList tokens;
        int start = 0;
        for (int i = 0; i < para.size(); ++i) {
            // A token ends at the last space of a run: "ab  cd" gives "ab  " and "cd".
            const bool endOfToken = para.at(i) == QLatin1Char(' ') && (i + 1 == para.size() || para.at(i + 1) != QLatin1Char(' '));
            if (endOfToken) {
                tokens << para.mid(start, i + 1 - start);
                start = i + 1;
            }
        }
        if (start < para.size())
            tokens << para.mid(start);

        QString line;
        for (QString tok : tokens) {
            if (trimmedWidth(line + tok, fm) <= limit) {
                line += tok;
                continue;
            }
            if (!line.isEmpty()) {
                lines << chopSpaces(line);
                line.clear();
            }
            // a word wider than the box breaks between characters
            while (trimmedWidth(tok, fm) > limit) {
                // Starting at one puts a character on the line even when it alone exceeds the
                // limit, so tok gets shorter.
                int n = 1;
                while (n < tok.size() && fm.horizontalAdvance(tok.left(n + 1)) <= limit)
                    ++n;
                lines << tok.left(n);
                tok = tok.mid(n);
            }
            // The rest of a broken word stays open, so following words can join it.
            line = tok;
        }
        if (!line.isEmpty() || lines.isEmpty())
            lines << chopSpaces(line);
    }
    return lines;
}

double TextWidth(const QStringList &lines, const QFontMetricsF &fm)
{
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, trimmedWidth(l, fm));
    return w;
}

std::vector<PlacedLine> PlaceLines(const PreparedItem &item)
{
    const QFontMetricsF fm(UnitFont(item.font));
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    const double ls = fm.lineSpacing();
    const double block = ls * double(lines.size());
    double y = item.rect.top();
    // A block taller than the rect starts above its top here, while centring spills equally at
    // both ends: height 20, block 30 starts 5 above.
    if (item.alignment & Qt::AlignBottom)
        y = item.rect.bottom() - block;
    else if (item.alignment & Qt::AlignVCenter)
        y = item.rect.top() + (item.rect.height() - block) / 2.0;
    std::vector<PlacedLine> out;
    out.reserve(size_t(lines.size()));
    for (const QString &l : lines) {
        const double w = trimmedWidth(l, fm);
        double x = item.rect.left();
        if (item.alignment & Qt::AlignRight)
            x = item.rect.right() - w;
        else if (item.alignment & Qt::AlignHCenter)
            x = item.rect.left() + (item.rect.width() - w) / 2.0;
        out.push_back({l, QPointF(x, y + fm.ascent()), w});
        y += ls;
    }
    return out;
}

} // namespace report
