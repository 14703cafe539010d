/*
 * Turns a prepared report into one RTF document in which objects become shapes fixed at their page
 * coordinates, so their place does not depend on text flow. PageBandsOf reads from the layout
 * which strips of a page are header and footer; the Writer takes the objects in those strips from
 * the first page only and writes the others page by page. Each object goes through anchored(),
 * which splits it into shapes for fill, frame and content. Colours met on the way collect in the
 * Writer, so the head of the file, which holds the colour table, is put together after the body.
 */
#include "reports/engine/RtfWriter.h"

#include "data/ExportText.h"
#include "data/Links.h"
#include "reports/engine/Layout.h"
#include "reports/engine/TextLayout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int kTwipsPerUnit = 15;   // 1/96 in = 15 twips
constexpr int kEmuPerUnit = 9525;   // 1/96 in = 9525 EMU
constexpr int kLinkColor = 1;       // colour table entry of the link style

// Callers convert the edges of a box, not its width, so two boxes that share an edge in units
// still share it in twips after rounding: 10.5 units give 157.5, written as 158, for both.
int tw(double units) { return int(std::lround(units * kTwipsPerUnit)); }
int emu(double units) { return int(std::lround(units * kEmuPerUnit)); }

// Braces and backslashes are RTF syntax and get a backslash before them; control characters other
// than the tab are dropped.
QByteArray escaped(const QString &text)
{
    const QString s = exporttext::CleanText(text);
    QByteArray out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (u >= 128) {
            out += "\\u" + QByteArray::number(short(u)) + '?';
        }
    }
    return out;
}

/// The HYPERLINK field around a result. Only a followable address
/// (FollowableLink) becomes a field; any other stays plain text.
QByteArray linked(const QUrl &url, const QByteArray &result)
{
    // The result follows \fldrslt without a space, so it must be a group starting with a brace;
    // plain letters would run into the control word.
    return "{\\field{\\*\\fldinst HYPERLINK \"" + url.toEncoded() + "\"}{\\fldrslt" + result + "}}";
}

/// Shape colours are 0x00BBGGRR.
QByteArray shapeColor(const QColor &c)
{
    // Pure red gives 255 and the dark blue of links, 128 in its blue part, gives 128 << 16 =
    // 8388608.
    return QByteArray::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QByteArray prop(const char *name, const QByteArray &value)
{
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

// Serves one document: shape numbers and colours keep growing from call to call. It holds the
// report by reference, so the report must outlive it.
class Writer {
public:
    Writer(const PreparedReport &report, const PageBands &bands) : m_report(report), m_bands(bands)
    {
        // The link colour goes in first so that its index is kLinkColor. Indexes start at 1
        // because the bare semicolon after \colortbl in document() takes entry 0.
        m_colors.insert(QColor(0, 0, 128).rgb(), kLinkColor);
        m_colorTable = "\\red0\\green0\\blue128;";
    }

    QByteArray document(const ExportProgress &progress)
    {
        const QSizeF size = m_report.pages.empty() ? PreparedPage().size : m_report.pages.front().size;
        // Must be set before the first anchored() call, since textBox() keeps its widened boxes
        // within this width. Paper size and margins, too, come from the first page and hold for
        // the whole document.
        m_pageWidth = size.width();
        QByteArray header, footer, body;
        if (!m_report.pages.empty()) {
            const PreparedPage &first = m_report.pages.front();
            for (const PreparedItem &item : first.items) {
                // Page index 0 makes lineText() look for the number 1, which is what the first
                // page's footer shows.
                if (inHeader(item))
                    header += anchored(item, true, 0);
                else if (inFooter(item, first))
                    footer += anchored(item, true, 0);
            }
        }
        const int total = int(m_report.pages.size());
        for (int i = 0; i < total; ++i) {
            const PreparedPage &page = m_report.pages[size_t(i)];
            QByteArray shapes;
            for (const PreparedItem &item : page.items)
                if (!inHeader(item) && !inFooter(item, page))
                    shapes += anchored(item, false, i);
            // every page has at least its first paragraph, which breaks the page before it
            const QByteArray breakBefore = i > 0 ? "\\pagebb" : "";
            if (shapes.isEmpty())
                shapes = anchorParagraph() + "\\par}\n";
            // The first \fs2 is the one in the opening anchor paragraph, so the break lands as
            // "\fs2\pagebb " and the space still ends the control word. A change to the text of
            // anchorParagraph() must keep \fs2 there.
            shapes.insert(shapes.indexOf("\\fs2") + 4, breakBefore);
            body += shapes;
            if (progress)
                progress(i + 1, total);
        }

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                         "{\\colortbl;" + m_colorTable + "}\n"
                         "{\\stylesheet{\\s0\\f0\\fs20 Normal;}{\\*\\cs15\\ul\\cf" + QByteArray::number(kLinkColor) +
                         " Hyperlink;}}\n"
                         "{\\*\\generator " + kExportCreator + ";}\n"
                         "{\\info{\\title " + escaped(m_report.title) + "}{\\author " + kExportAuthor +
                         "}{\\operator " + kExportCreator + "}{\\subject " + kExportSubject + "}}\n";
        out += "\\paperw" + QByteArray::number(tw(size.width())) + "\\paperh" + QByteArray::number(tw(size.height())) +
               "\\margl" + QByteArray::number(tw(m_bands.margin)) + "\\margr" + QByteArray::number(tw(m_bands.margin)) +
               "\\margt" + QByteArray::number(tw(m_bands.margin + m_bands.header)) + "\\margb" +
               QByteArray::number(tw(m_bands.margin + m_bands.footer)) + "\\headery" +
               QByteArray::number(tw(m_bands.margin)) + "\\footery" + QByteArray::number(tw(m_bands.margin)) +
               "\\viewkind1\n\\sectd\n";
        // A header or footer without objects still gets one empty paragraph.
        out += "{\\header " + (header.isEmpty() ? anchorParagraph() + "\\par}" : header) + "}\n";
        out += "{\\footer " + (footer.isEmpty() ? anchorParagraph() + "\\par}" : footer) + "}\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    bool inHeader(const PreparedItem &item) const
    {
        // Only the top edge decides. With a margin of 40 and a header of 60 the border is 100; the
        // 0.01 keeps an object at 99.995, off by rounding, in the body.
        return m_bands.header > 0 && item.rect.top() < m_bands.margin + m_bands.header - 0.01;
    }
    bool inFooter(const PreparedItem &item, const PreparedPage &page) const
    {
        // Here the tolerance works the other way: on a page 1000 high with a margin of 40 and a
        // footer of 60, an object at 899.995 still counts as footer.
        return m_bands.footer > 0 && item.rect.top() >= page.size.height() - m_bands.margin - m_bands.footer - 0.01;
    }

    // Opens a group that the caller closes with \par}. The negative \sl sets an exact line height
    // of 20 twips, one point, so that the many anchors of a page take up little of its height.
    static QByteArray anchorParagraph() { return "{\\pard\\plain\\sl-20\\slmult0\\fs2 "; }

    // Opacity is not part of the key. The index is right only while the hash and the table grow
    // together: with the link colour alone inside, the next new colour gets 1 + 1 = 2.
    int colorIndex(const QColor &c)
    {
        const auto it = m_colors.constFind(c.rgb());
        if (it != m_colors.constEnd())
            return *it;
        const int index = int(m_colors.size()) + 1;
        m_colors.insert(c.rgb(), index);
        m_colorTable += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                        QByteArray::number(c.blue()) + ';';
        return index;
    }

    /// One object: its shapes, each in an anchor paragraph of its own.
    QByteArray anchored(const PreparedItem &item, bool headerOrFooter, int pageIndex)
    {
        // The order matters: shape() gives each later shape a higher place, so the fill lies under
        // the frame and the frame under the text or picture. A line ends here early and carries no
        // fill, frame or link.
        QByteArray out;
        const auto add = [&](const QByteArray &shape) { out += anchorParagraph() + shape + "\\par}\n"; };
        if (item.kind == ItemKind::Line) {
            add(shape(item.rect, headerOrFooter, lineProps(item.lineColor, item.lineWidth, item.rect), "20"));
            return out;
        }
        if (item.fill.isValid() || item.kind == ItemKind::Rect) {
            QByteArray p = prop("fFilled", item.fill.isValid() ? "1" : "0");
            if (item.fill.isValid())
                p += prop("fillColor", shapeColor(item.fill));
            p += prop("fLine", "0");
            add(shape(item.rect, headerOrFooter, p, "1"));
        }
        const FrameLines &f = item.frame;
        // A full frame is one unfilled rectangle; a partial one is drawn side by side, as separate
        // lines.
        if (f.left && f.top && f.right && f.bottom) {
            const QByteArray p = prop("fFilled", "0") + prop("fLine", "1") + prop("lineColor", shapeColor(f.color)) +
                                 prop("lineWidth", QByteArray::number(emu(f.width)));
            add(shape(item.rect, headerOrFooter, p, "1"));
        } else if (f.any()) {
            const QRectF r = item.rect;
            const QLineF sides[] = {{r.topLeft(), r.bottomLeft()}, {r.topLeft(), r.topRight()},
                                    {r.topRight(), r.bottomRight()}, {r.bottomLeft(), r.bottomRight()}};
            // Must stay in the same order as the sides above. Each side's box has no width or no
            // height, which makes the line shape run straight.
            const bool on[] = {f.left, f.top, f.right, f.bottom};
            for (int s = 0; s < 4; ++s)
                if (on[s]) {
                    const QRectF box(sides[s].p1(), sides[s].p2());
                    add(shape(box, headerOrFooter, lineProps(f.color, f.width, box), "20"));
                }
        }
        // Empty text never reaches textBox(), which takes the first placed line without a check.
        if (item.kind == ItemKind::Text && !item.text.isEmpty())
            add(textBox(item, headerOrFooter, pageIndex));
        else if (item.kind == ItemKind::Picture && !item.image.isNull())
            add(picture(item, headerOrFooter));
        else if (const QUrl url = FollowableLink(item.link); item.kind == ItemKind::Picture && !url.isEmpty())
            add(withText(item.rect, headerOrFooter, "\\pard\\plain\\ql\\fs2 " + linked(url, "{\\cs15 \\u8203?}") + "\\par"));
        return out;
    }

    static QByteArray lineProps(const QColor &color, double width, const QRectF &)
    {
        return prop("fLine", "1") + prop("lineColor", shapeColor(color)) +
               prop("lineWidth", QByteArray::number(emu(width)));
    }

    // Places the box from the page's corner; the two "ignore" words make readers take the position
    // from the page words beside them. Whatever m_shapeText holds becomes the shape's text.
    QByteArray shape(const QRectF &r, bool headerOrFooter, const QByteArray &props, const char *type)
    {
        // One counter gives both the stacking order and the shape id, so ids never repeat within a
        // document, header and footer included.
        ++m_z;
        return "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(tw(r.left())) + "\\shptop" +
               QByteArray::number(tw(r.top())) + "\\shpright" + QByteArray::number(tw(r.right())) + "\\shpbottom" +
               QByteArray::number(tw(r.bottom())) + (headerOrFooter ? "\\shpfhdr1" : "\\shpfhdr0") +
               "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" +
               QByteArray::number(m_z) + "\\shplid" + QByteArray::number(1024 + m_z) + prop("shapeType", type) + props +
               m_shapeText + "}}";
    }

    QByteArray boxProps() const
    {
        // No inner margins and no automatic fitting: the box is already computed from the lines,
        // and either would shift or resize it.
        return prop("fFilled", "0") + prop("fLine", "0") + prop("dxTextLeft", "0") + prop("dyTextTop", "0") +
               prop("dxTextRight", "0") + prop("dyTextBottom", "0") + prop("fFitShapeToText", "0");
    }

    QByteArray withText(const QRectF &r, bool headerOrFooter, const QByteArray &paragraph)
    {
        m_shapeText = "{\\shptxt " + paragraph + "}";
        QByteArray s = shape(r, headerOrFooter, boxProps(), "202");
        // Left in place, the text would turn up again in the next fill, frame or line shape.
        m_shapeText.clear();
        return s;
    }

    QByteArray textBox(const PreparedItem &item, bool headerOrFooter, int pageIndex)
    {
        const QFontMetricsF fm(UnitFont(item.font));
        const std::vector<PlacedLine> lines = PlaceLines(item);
        const double spacing = fm.lineSpacing();
        // the block of lines where the engine put it; wider than the text, so
        // that a slightly wider font never wraps it again
        QRectF box = item.rect;
        // A first baseline at 52 with an ascent of 12 puts the top at 40; three lines with a
        // spacing of 15 make the box 45 high. Vertical alignment is thereby already settled.
        box.setTop(lines.front().baseline.y() - fm.ascent());
        box.setHeight(spacing * double(lines.size()));
        // (a shape reaching past the sheet would be moved back onto it)
        const double pageWidth = m_pageWidth - 1.0;
        // A box 100 wide gets 40 more. The edge or centre the text is aligned to must not move, so
        // right-aligned text grows to the left, centred text by up to 20 on both sides and other
        // text to the right.
        const double extra = box.width() * 0.2 + 20.0;
        if (item.alignment & Qt::AlignRight) {
            box.setLeft(std::max(0.0, box.left() - extra));
        } else if (item.alignment & Qt::AlignHCenter) {
            // Both sides grow by the same amount, limited by the nearer page edge: a box starting
            // at 10 grows by 10 at most. A negative result, from a box already past the edge,
            // counts as 0.
            const double side = std::min({extra / 2, box.left(), pageWidth - box.right()});
            box.adjust(-std::max(0.0, side), 0, std::max(0.0, side), 0);
        } else {
            box.setRight(std::max(box.right(), std::min(box.right() + extra, pageWidth)));
        }

        const char *align = item.alignment & Qt::AlignRight     ? "\\qr"
                            : item.alignment & Qt::AlignHCenter ? "\\qc"
                                                                : "\\ql";
        const QFont &f = item.font;
        QByteArray run = "\\f0" + fontSize(f);
        if (f.bold())
            run += "\\b";
        if (f.italic())
            run += "\\i";
        if (f.underline())
            run += "\\ul";
        // The space ends the last control word, so text starting with a digit does not become part
        // of the colour index.
        run += "\\cf" + QByteArray::number(colorIndex(item.color)) + ' ';

        QByteArray text;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Line breaks inside one paragraph repeat the engine's own breaks.
            if (i > 0)
                text += "\\line ";
            text += lineText(item, lines[i].text, pageIndex);
        }
        // The run's colour comes after \cs15, so a linked text keeps the object's own colour over
        // that of the link style.
        if (const QUrl url = FollowableLink(item.link); !url.isEmpty())
            text = linked(url, "{\\cs15" + run + text + '}');
        else
            text = '{' + run + text + '}';
        const QByteArray paragraph = "\\pard\\plain" + QByteArray(align) + "\\sl-" +
                                     QByteArray::number(tw(spacing)) + "\\slmult0 " + text + "\\par";
        return withText(box, headerOrFooter, paragraph);
    }

    /// RTF sizes go in half points; the engine's sizes are whole pixels (10 pt
    /// sets as 13 px, 9.75 pt), so a character width scale makes up the rest.
    static QByteArray fontSize(const QFont &pointFont)
    {
        const double pt = UnitFont(pointFont).pixelSize() * 0.75;
        int bestHalfPoints = 20, bestScale = 100;
        double bestError = 1e9;
        // For 13 px, 9.75 pt or 19.5 half points, the candidates are 19 at 103 %, which gives
        // 9.785 pt, and 20 at 98 %, which gives 9.8 pt; the first is nearer, so
        // \fs19\charscalex103 is written. A whole count such as 24 for 16 px makes both candidates
        // equal and needs no scale.
        for (int halfPoints : {int(std::floor(pt * 2)), int(std::ceil(pt * 2))}) {
            if (halfPoints < 2)
                continue;
            const int scale = int(std::lround(100.0 * pt * 2 / halfPoints));
            const double error = std::abs(halfPoints / 2.0 * scale / 100.0 - pt);
            if (error < bestError) {
                bestError = error;
                bestHalfPoints = halfPoints;
                bestScale = scale;
            }
        }
        QByteArray out = "\\fs" + QByteArray::number(bestHalfPoints);
        if (bestScale != 100)
            out += "\\charscalex" + QByteArray::number(bestScale);
        return out;
    }

    /// The page number becomes the PAGE field, so the one footer serves every page.
    QByteArray lineText(const PreparedItem &item, const QString &line, int pageIndex) const
    {
        const QString number = QString::number(pageIndex + 1);
        // Only the object named Page is searched, and only the first match is replaced: "1 of 12"
        // on the first page becomes the field followed by " of 12".
        const qsizetype at = item.objectName == QLatin1String("Page") ? line.indexOf(number) : -1;
        if (at < 0)
            return escaped(line);
        return escaped(line.left(at)) + "{\\field{\\*\\fldinst PAGE}{\\fldrslt " + escaped(number) + "}}" +
               escaped(line.mid(at + number.size()));
    }

    QByteArray png(const QImage &image)
    {
        // Copies of a QImage that share their pixels have the same cache key, so a logo repeated
        // on many pages is encoded once, though its hex text is written at each place.
        const auto it = m_png.constFind(image.cacheKey());
        if (it != m_png.constEnd())
            return *it;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QByteArray hex = bytes.toHex();
        m_png.insert(image.cacheKey(), hex);
        return hex;
    }

    /// A picture as an inline PNG in a text box at the place the painter draws
    /// it; a linked one inside its link field.
    QByteArray picture(const PreparedItem &item, bool headerOrFooter)
    {
        const QRectF target = PictureTarget(item);
        // An image with an alpha channel keeps its own transparency; white is made transparent
        // only where there is none.
        const QImage image = item.transparentWhite && !item.image.hasAlphaChannel() ? WhiteToTransparent(item.image)
                                                                                    : item.image;
        // \picw and \pich are the image's pixels, \picwgoal and \pichgoal the printed size in
        // twips, so the resolution is kept whatever the box.
        QByteArray pict = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
                          QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(tw(target.width())) +
                          "\\pichgoal" + QByteArray::number(tw(target.height())) + "\n" + png(image) + "}";
        if (const QUrl url = FollowableLink(item.link); !url.isEmpty())
            pict = linked(url, "{\\cs15 \\u8203?}" + pict);
        // \sl0 lets the line grow to the picture's height; an exact line height, as in textBox(),
        // would cut the picture off.
        const QByteArray paragraph = "\\pard\\plain\\ql\\sl0\\fs2 " + pict + "\\par";
        return withText(target, headerOrFooter, paragraph);
    }

    const PreparedReport &m_report;
    PageBands m_bands;
    QHash<QRgb, int> m_colors;
    QByteArray m_colorTable;
    // Hex text of encoded pictures by image cache key.
    QHash<qint64, QByteArray> m_png;
    // Set only while withText() runs and empty at other times.
    QByteArray m_shapeText;
    int m_z = 0;
    double m_pageWidth = 0;
};

} // namespace

PageBands PageBandsOf(const PreparedReport &report)
{
    PageBands bands;
    try {
        // The report's name doubles as the layout's name. Loading comes before any assignment, so
        // a failed load leaves the bands at their defaults.
        const Layout layout = Layout::load(report.name);
        bands.margin = layout.margin;
        if (const LayoutBand *h = layout.bandOfType(BandType::PageHeader))
            bands.header = h->height;
        if (const LayoutBand *f = layout.bandOfType(BandType::PageFooter))
            bands.footer = f->height;
    } catch (const std::exception &) {
        // an unknown layout: every object stays on its page
    }
    return bands;
}

QByteArray RtfBytes(const PreparedReport &report, const PageBands &bands, const ExportProgress &progress)
{
    return Writer(report, bands).document(progress);
}

void WriteRtf(const PreparedReport &report, const QString &path, const ExportProgress &progress)
{
    // The whole document is built in memory before the file is touched, so an exception out of the
    // progress callback leaves an existing file as it was.
    WriteFileAtomically(path, RtfBytes(report, PageBandsOf(report), progress));
}

} // namespace report
