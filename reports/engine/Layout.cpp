/*
 * Builds the layout model of a report from its JSON description. Layout::load fetches the resource
 * and passes its bytes to Layout::fromJson, which creates the bands in file order and lets
 * objectOf fill in each object, with the small converters supplying a default for what the file
 * leaves out. Contents and outline texts are split by ParseExpression while loading, so a bad
 * expression shows up before any page is made. Errors leave as std::runtime_error through fail,
 * and no partly built layout is returned.
 */
#include "reports/engine/Layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

// Q_INIT_RESOURCE declares functions of the global namespace and therefore cannot be used inside
// namespace report, which is why this function stands before it. The static constant makes the
// registration run once, however many layouts are loaded.
static void initLayoutResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(orbeck_layouts);
        Q_INIT_RESOURCE(orbeck_reportassets);
        return true;
    }();
    (void)done;
}

namespace report {

namespace {

// Since it never returns, kindOf and bandTypeOf can end with this call and need no dummy result.
[[noreturn]] void fail(const QString &text) { throw std::runtime_error(text.toStdString()); }

QFont fontOf(const QJsonObject &o)
{
    QFont f(o.value(QLatin1String("name")).toString(QStringLiteral("Arial")));
    f.setPointSizeF(o.value(QLatin1String("size")).toDouble(10));
    f.setBold(o.value(QLatin1String("bold")).toBool());
    f.setItalic(o.value(QLatin1String("italic")).toBool());
    f.setUnderline(o.value(QLatin1String("underline")).toBool());
    return f;
}

// A missing or null value gives the fallback, while a value that is present but names no colour is
// an error. The caller may pass an invalid QColor as the fallback, as the fill does, to mean that
// nothing is painted.
QColor colorOf(const QJsonValue &v, const QColor &fallback)
{
    if (v.isUndefined() || v.isNull())
        return fallback;
    const QColor c = QColor::fromString(v.toString());
    if (!c.isValid())
        fail(QStringLiteral("Unknown colour \"%1\" in the layout").arg(v.toString()));
    return c;
}

// Unknown words are not reported here: anything but right or center counts as left, and anything
// but bottom or middle counts as top.
Qt::Alignment alignmentOf(const QJsonObject &o)
{
    Qt::Alignment a;
    const QString h = o.value(QLatin1String("align")).toString(QStringLiteral("left"));
    const QString v = o.value(QLatin1String("valign")).toString(QStringLiteral("top"));
    a |= h == QLatin1String("right") ? Qt::AlignRight : h == QLatin1String("center") ? Qt::AlignHCenter : Qt::AlignLeft;
    a |= v == QLatin1String("bottom") ? Qt::AlignBottom : v == QLatin1String("middle") ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

// An SVG is drawn once into a bitmap, at the given size if the array has exactly two entries and
// otherwise at the picture's own default size. For other picture formats the size array is ignored
// and the pixels are taken as stored.
QImage renderImage(const QString &path, const QJsonArray &size)
{
    QImage img;
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(path);
        if (!svg.isValid())
            fail(QStringLiteral("The layout's picture %1 cannot be read").arg(path));
        const QSize sz = size.size() == 2 ? QSize(size.at(0).toInt(), size.at(1).toInt()) : svg.defaultSize();
        img = QImage(sz, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be filled before drawing. The white
        // ground is also what WhiteToTransparent can remove later.
        img.fill(Qt::white);
        // The painter lives only inside this block, so it has finished with the image before the
        // image is returned.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(sz)));
    } else if (!img.load(path)) {
        fail(QStringLiteral("The layout's picture %1 cannot be read").arg(path));
    }
    return img;
}

// Sides are given as letters in any order: "lr" draws only the two vertical lines, and leaving the
// entry out draws all four.
FrameLines frameOf(const QJsonObject &o)
{
    FrameLines f;
    const QString sides = o.value(QLatin1String("sides")).toString(QStringLiteral("ltrb"));
    f.left = sides.contains(QLatin1Char('l'));
    f.top = sides.contains(QLatin1Char('t'));
    f.right = sides.contains(QLatin1Char('r'));
    f.bottom = sides.contains(QLatin1Char('b'));
    f.color = colorOf(o.value(QLatin1String("color")), Qt::black);
    f.width = o.value(QLatin1String("width")).toDouble(1.0);
    return f;
}

ItemKind kindOf(const QString &k)
{
    if (k == QLatin1String("text"))
        return ItemKind::Text;
    if (k == QLatin1String("picture"))
        return ItemKind::Picture;
    if (k == QLatin1String("rectangle"))
        return ItemKind::Rect;
    if (k == QLatin1String("line"))
        return ItemKind::Line;
    fail(QStringLiteral("Unknown object kind \"%1\" in the layout").arg(k));
}

// The comparison is exact, including upper and lower case. A new band type needs an entry here as
// well as in the enum.
BandType bandTypeOf(const QString &t)
{
    static const std::pair<const char *, BandType> types[] = {
        {"PageHeader", BandType::PageHeader}, {"PageFooter", BandType::PageFooter},
        {"Header", BandType::Header},         {"MasterData", BandType::MasterData},
        {"DetailData", BandType::DetailData}, {"SubdetailData", BandType::SubdetailData}};
    for (const auto &[name, type] : types)
        if (t == QLatin1String(name))
            return type;
    fail(QStringLiteral("Unknown band type \"%1\" in the layout").arg(t));
}

/// Multi-line contents are written line by line in the data file.
QString contentOf(const QJsonValue &v)
{
    if (v.isArray()) {
        QStringList lines;
        for (const QJsonValue &l : v.toArray())
            lines << l.toString();
        return lines.join(QLatin1Char('\n'));
    }
    return v.toString();
}

// Converts one object entry. The steps depend on each other in two places: the kind must be known
// before the content is parsed, and the image must be loaded before its white can be removed.
LayoutObject objectOf(const QJsonObject &o)
{
    LayoutObject ob;
    ob.name = o.value(QLatin1String("name")).toString();
    ob.kind = kindOf(o.value(QLatin1String("kind")).toString());
    ob.rect = QRectF(o.value(QLatin1String("left")).toDouble(), o.value(QLatin1String("top")).toDouble(),
                     o.value(QLatin1String("width")).toDouble(), o.value(QLatin1String("height")).toDouble());
    // Without a font entry the optional stays empty, which means that the band's font applies;
    // filling in a default here would override it.
    if (o.contains(QLatin1String("font")))
        ob.font = fontOf(o.value(QLatin1String("font")).toObject());
    ob.color = colorOf(o.value(QLatin1String("color")), Qt::black);
    ob.alignment = alignmentOf(o);
    ob.wordWrap = o.value(QLatin1String("wordWrap")).toBool(true);
    ob.autoWidth = o.value(QLatin1String("autoWidth")).toBool(false);
    ob.numberFormat = o.value(QLatin1String("numberFormat")).toString();
    ob.htmlTags = o.value(QLatin1String("htmlTags")).toBool(false);
    ob.handCursor = o.value(QLatin1String("cursor")).toString() == QLatin1String("hand");
    ob.content = contentOf(o.value(QLatin1String("content")));
    // Only text objects are parsed, so a square bracket in the content of another kind is not
    // treated as an expression.
    if (ob.kind == ItemKind::Text)
        ob.parts = ParseExpression(ob.content);

    if (o.contains(QLatin1String("image")))
        ob.image = renderImage(o.value(QLatin1String("image")).toString(), o.value(QLatin1String("imageSize")).toArray());
    ob.dataSet = o.value(QLatin1String("dataSet")).toString();
    ob.field = o.value(QLatin1String("field")).toString();
    ob.natural = o.value(QLatin1String("stretch")).toString() == QLatin1String("natural");
    ob.centered = o.value(QLatin1String("centered")).toBool(false);
    ob.transparentWhite = o.value(QLatin1String("transparentWhite")).toBool(false);
    // A picture stored in the layout is converted once here instead of at every painting. One that
    // comes from a data field has no image yet, so the flag is kept for it.
    if (ob.transparentWhite && !ob.image.isNull())
        ob.image = WhiteToTransparent(ob.image);
    ob.highQuality = o.value(QLatin1String("highQuality")).toBool(false);

    // No fill entry gives an invalid colour, and PaintPage skips the background for that.
    ob.fill = colorOf(o.value(QLatin1String("fill")), QColor());
    if (o.contains(QLatin1String("frame")))
        ob.frame = frameOf(o.value(QLatin1String("frame")).toObject());
    ob.lineColor = colorOf(o.value(QLatin1String("lineColor")), Qt::black);
    ob.lineWidth = o.value(QLatin1String("lineWidth")).toDouble(1.0);
    ob.link = o.value(QLatin1String("link")).toString();
    return ob;
}

} // namespace

QFont DefaultReportFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    return f;
}

// Scans from left to right, collecting plain characters until a bracket opens, then turning the
// bracket's inside into a part of its own. "Page [Page]" gives the literal "Page " followed by a
// Page part. Empty content gives no parts, and a closing bracket without an opening one is plain
// text.
std::vector<ExprPart> ParseExpression(const QString &content)
{
    std::vector<ExprPart> parts;
    QString literal;
    // Stores the text collected so far, if there is any, so that adjacent brackets do not leave
    // empty literals between them.
    auto flush = [&] {
        if (!literal.isEmpty())
            parts.push_back({ExprPart::Literal, literal, {}});
        literal.clear();
    };
    int i = 0;
    while (i < content.size()) {
        const QChar c = content.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        const int end = content.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
            fail(QStringLiteral("Unclosed bracket in \"%1\"").arg(content));
        const QString inner = content.mid(i + 1, end - i - 1).trimmed();
        // The waiting literal must be stored before the bracket's part, or the two would change
        // places.
        flush();
        if (inner == QLatin1String("Line")) {
            parts.push_back({ExprPart::Line, {}, {}});
        } else if (inner == QLatin1String("Page")) {
            parts.push_back({ExprPart::Page, {}, {}});
        } else {
            // data set names hold points themselves ("DM1.Detailed1Report")
            const int dot = inner.lastIndexOf(QLatin1String(".\""));
            // The shortest accepted tail is four characters, a point and two quotes around a
            // one-letter field, and something must stand before the point.
            if (dot <= 0 || !inner.endsWith(QLatin1Char('"')) || inner.size() - dot < 4)
                fail(QStringLiteral("Unknown expression [%1]").arg(inner));
            // For DM1.Detailed1Report."Floor" the point before the quote is at 19 and the length
            // is 27. The field is thus the 5 characters from 21, Floor, and the data set is the
            // first 19 characters.
            parts.push_back({ExprPart::Field, inner.mid(dot + 2, inner.size() - dot - 3), inner.left(dot)});
        }
        i = end + 1;
    }
    flush();
    return parts;
}

// Only the outer shape, the kinds, the colours, the pictures and the expressions are checked.
// Other missing entries take defaults, so a file without a page entry gets 210 by 297 mm with a
// margin of 10 mm.
Layout Layout::fromJson(const QByteArray &json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (doc.isNull() || !doc.isObject())
        fail(QStringLiteral("The layout is not readable: %1").arg(err.errorString()));
    const QJsonObject root = doc.object();
    Layout l;
    l.name = root.value(QLatin1String("name")).toString();
    l.title = root.value(QLatin1String("title")).toString();
    l.author = root.value(QLatin1String("author")).toString();
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    // The file gives the page in millimetres but bands and objects directly in layout units, so
    // only the page values are multiplied.
    l.pageSize = QSizeF(page.value(QLatin1String("widthMm")).toDouble(210) * kUnitsPerMm,
                        page.value(QLatin1String("heightMm")).toDouble(297) * kUnitsPerMm);
    l.margin = page.value(QLatin1String("marginMm")).toDouble(10) * kUnitsPerMm;
    for (const QJsonValue &bv : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject b = bv.toObject();
        LayoutBand band;
        band.name = b.value(QLatin1String("name")).toString();
        band.type = bandTypeOf(b.value(QLatin1String("type")).toString());
        band.height = b.value(QLatin1String("height")).toDouble();
        if (b.contains(QLatin1String("font")))
            band.font = fontOf(b.value(QLatin1String("font")).toObject());
        band.dataSet = b.value(QLatin1String("dataSet")).toString();
        band.master = b.value(QLatin1String("master")).toString();
        band.printIfDetailEmpty = b.value(QLatin1String("printIfDetailEmpty")).toBool(true);
        band.outline = b.value(QLatin1String("outline")).toString();
        // An outline text follows the same bracket rules as a text object; without one the list of
        // parts is empty.
        band.outlineParts = ParseExpression(band.outline);
        for (const QJsonValue &ov : b.value(QLatin1String("objects")).toArray())
            band.objects.push_back(objectOf(ov.toObject()));
        l.bands.push_back(std::move(band));
    }
    return l;
}

Layout Layout::load(const QString &name)
{
    // Must come before the file is opened, because the resource path can be found only once the
    // resources are registered.
    initLayoutResources();
    QFile f(QStringLiteral(":/layouts/%1.json").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("There is no report layout \"%1\"").arg(name));
    return fromJson(f.readAll());
}

// Returns a pointer into the bands vector, or null when no band has the name. Adding or removing
// bands afterwards can leave the pointer dangling.
LayoutBand *Layout::band(const QString &name)
{
    for (LayoutBand &b : bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

// If several bands share the type, the first in file order is returned, and null if there is none.
const LayoutBand *Layout::bandOfType(BandType t) const
{
    for (const LayoutBand &b : bands)
        if (b.type == t)
            return &b;
    return nullptr;
}

// Searches band by band in file order, so of two objects with the same name the one in the earlier
// band wins. The pointer lasts only while the vectors of bands and objects are unchanged.
LayoutObject *Layout::findObject(const QString &name)
{
    for (LayoutBand &b : bands)
        for (LayoutObject &o : b.objects)
            if (o.name == name)
                return &o;
    return nullptr;
}

} // namespace report
