/*
 * Turns one room's computed plan into sentences and a drawing. PlanLines writes the sentences and
 * marks the warnings; PlanTexts hands out the same wording as plain strings, and PaintPlan
 * measures those lines first, then fits the room, map, legend, axes and luminaires into the space
 * they leave. The widget keeps one plan and a flag saying whether it holds one, and repaints
 * through PaintPlan. Map colours, isoline labels and legend all divide the map's min to max into
 * the same kBands steps, so a change to that division must reach all three. Lighting figures
 * arrive ready in the plan, apart from the lumen method's piece count, which is requested here.
 */
#include "project/SummaryPlan.h"

#include <QFont>
#include <QImage>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

using namespace summary;

namespace {

constexpr int kBands = 8;

QString metres(double v, const QLocale &loc) { return number(v, 2, loc); }

QString pieces(qint64 n) { return n == 1 ? QStringLiteral("1 piece") : QStringLiteral("%1 pieces").arg(n); }

/// A round step (1, 2, 2.5 or 5 times a power of ten) giving at most 10
/// ticks, and never closer than minStep so that their labels do not touch.
double tickStep(double extent, double minStep)
{
    // Needs a positive result, since its logarithm is taken. For an extent of 7.3 m and a minStep
    // of 0.5, raw is 0.73 and p is 0.1; 0.1, 0.2, 0.25 and 0.5 are too small, so the step is 1 m.
    const double raw = std::max(extent / 10, minStep);
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw)
            return m * p;
    // By the choice of p, raw lies below 10 · p, so the loop normally returns; this catches a
    // logarithm rounded the wrong way.
    return 10 * p;
}

QColor bandColour(int band)
{
    // blue for the darkest band to red for the brightest
    const double t = kBands > 1 ? double(band) / (kBands - 1) : 0;
    // The hue falls from 0.66 (blue) for band 0 to 0 (red) for band 7; band 3 gets about 0.38, a
    // green.
    return QColor::fromHsvF(float((1.0 - t) * 0.66), 0.45f, 1.0f);
}

// With lo 100 and hi 500, a value of 300 gives 0.5 × 8, band 4. The maximum itself would give 8,
// so the clamp puts it into band 7.
int bandOf(double e, double lo, double hi)
{
    // A flat map would divide by zero, so it falls wholly into the top band and shows no
    // boundaries. The negated test also catches NaN limits.
    if (!(hi > lo))
        return kBands - 1;
    return std::clamp(int((e - lo) / (hi - lo) * kBands), 0, kBands - 1);
}

/// The map's value at a point of the room (metres), interpolated between the
/// cell centres; beyond the outer centres the nearest value holds.
double mapValue(const IlluminanceGrid &g, double x, double y)
{
    // Cell centres lie at (i + 0.5) steps, so taking off 0.5 turns metres into centre indices:
    // with a step of 0.25 m, x = 0.5 m gives 1.5, halfway between centres 1 and 2. The grid must
    // be valid, or the step is zero and the upper limit negative.
    const double fx = std::clamp(x / g.stepX - 0.5, 0.0, double(g.nx - 1));
    const double fy = std::clamp(y / g.stepY - 0.5, 0.0, double(g.ny - 1));
    const int x0 = std::min(int(fx), g.nx - 1), y0 = std::min(int(fy), g.ny - 1);
    // At the last centre the neighbour is the centre itself, which keeps the index inside the
    // grid.
    const int x1 = std::min(x0 + 1, g.nx - 1), y1 = std::min(y0 + 1, g.ny - 1);
    const double tx = fx - x0, ty = fy - y0;
    const double top = g.at(x0, y0) * (1 - tx) + g.at(x1, y0) * tx;
    const double bottom = g.at(x0, y1) * (1 - tx) + g.at(x1, y1) * tx;
    return top * (1 - ty) + bottom * ty;
}

/// The isolux map as smooth bands with their boundaries drawn as lines, in
/// the room's pixels; labels sit where the room's middle line crosses a boundary.
void paintMap(QPainter &p, const QRectF &room, double metresPerPixelX, double metresPerPixelY,
              const IlluminanceGrid &g, const QLocale &loc, double u)
{
    const int w = std::max(1, int(std::ceil(room.width()))), h = std::max(1, int(std::ceil(room.height())));
    // bounded, so a huge print resolution does not build a huge picture
    const double shrink = std::max(1.0, std::sqrt(double(w) * h / 4e6));
    // An area of 8000 × 2000 pixels is four times the limit, so shrink is 2 and the image is 4000
    // × 1000. The same factor later turns image pixels back into painter units, both for sampling
    // the map and for placing labels.
    const int iw = std::max(1, int(w / shrink)), ih = std::max(1, int(h / shrink));
    // All bands are worked out before any colour is set, because the boundary test looks at the
    // right and lower neighbours.
    QVector<int> bands(iw * ih);
    for (int iy = 0; iy < ih; ++iy)
        for (int ix = 0; ix < iw; ++ix)
            bands[iy * iw + ix] =
                bandOf(mapValue(g, (ix + 0.5) * shrink * metresPerPixelX, (iy + 0.5) * shrink * metresPerPixelY),
                       g.min, g.max);
    QImage img(iw, ih, QImage::Format_RGB32);
    const QRgb line = qRgb(90, 90, 90);
    for (int iy = 0; iy < ih; ++iy) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(iy));
        for (int ix = 0; ix < iw; ++ix) {
            const int b = bands[iy * iw + ix];
            // The line falls on the pixel left of or above the change, so a boundary is drawn
            // once, not on both sides. The range checks keep the last column and row from reading
            // past the image.
            const bool edge = (ix + 1 < iw && bands[iy * iw + ix + 1] != b) || (iy + 1 < ih && bands[(iy + 1) * iw + ix] != b);
            row[ix] = edge ? line : bandColour(b).rgb();
        }
    }
    // Stretching to the exact rectangle makes up for the rounding of the image size and for
    // shrink.
    p.drawImage(room, img);
    // isoline labels along the middle of the longer side, where there is room for them
    const bool alongX = room.width() >= room.height();
    const int n = alongX ? iw : ih;
    int last = -1;
    double lastAt = -1e9;
    QFont small = p.font();
    small.setPixelSize(std::max(6, int(std::lround(9 * u))));
    p.save();
    p.setFont(small);
    const QFontMetricsF fm(small, p.device());
    // A room whose shorter side is under four text heights gets bands but no labels. The painter
    // was saved above, so this way out must restore it too.
    if (std::min(room.width(), room.height()) < 4 * fm.height()) {
        p.restore();
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int b = alongX ? bands[(ih / 2) * iw + i] : bands[i * iw + iw / 2];
        if (last >= 0 && b != last) {
            // The boundary between two bands is the lower limit of the higher one, whichever way
            // it is crossed: between bands 3 and 4 of a map from 100 to 500 lx it is 100 + 400 × 4
            // / 8 = 300 lx.
            const double value = g.min + (g.max - g.min) * std::max(b, last) / kBands;
            const QString text = number(value, 0, loc);
            const double at = (i * shrink) + (alongX ? room.left() : room.top());
            // A label too close to the last one drawn is dropped. lastAt moves only when a label
            // is drawn and starts far to the negative side, so the first crossing passes.
            if (at - lastAt > fm.horizontalAdvance(text) + 6 * u) {
                const QPointF c = alongX ? QPointF(at, room.center().y()) : QPointF(room.center().x(), at);
                QRectF box(0, 0, fm.horizontalAdvance(text) + 4 * u, fm.height());
                box.moveCenter(c);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 210));
                p.drawRect(box);
                p.setPen(Qt::black);
                p.drawText(box, Qt::AlignCenter, text);
                lastAt = at;
            }
        }
        // Updated even when the label was dropped, so that the next crossing is measured from the
        // band just left.
        last = b;
    }
    p.restore();
}

} // namespace

// The report goes as far as the data allows: it ends early without a size, a layout, a height
// above the working plane or a map, since the later sentences need those figures.
QVector<PlanLine> PlanLines(const RoomPlan &plan, const QLocale &loc)
{
    const RoomFigures &r = plan.room;
    const Layout &l = plan.layout;
    QVector<PlanLine> out;
    // a missing figure shows "—" without a unit after it
    const QString hm = std::isfinite(l.hm) ? metres(l.hm, loc) + QStringLiteral(" m") : QStringLiteral("—");
    // Passing the strings in one arg() call replaces the markers in a single pass, so a room name
    // containing "%2" is not filled in by mistake.
    out.push_back({QStringLiteral("Room: %1, %2 × %3 m, Hm %4")
                       .arg(r.in.room, metres(r.size.width, loc), metres(r.size.length, loc), hm),
                   false});
    if (r.stale) {
        QString stale = staleFiguresText();
        stale[0] = stale[0].toUpper();
        out.push_back({stale + u'.', true});
    }
    if (!r.size.valid()) {
        out.push_back({QStringLiteral("The room has no size: there is no plan."), false});
        return out;
    }
    // An empty layout has two causes, told apart by the piece count: pieces that were chosen but
    // not laid out are a warning, no pieces at all a plain note.
    if (l.columns == 0) {
        out.push_back({r.in.pieces > 0 ? QStringLiteral("%1 pieces are too many to lay out.").arg(r.in.pieces)
                                       : QStringLiteral("No luminaires are chosen for this room."),
                       r.in.pieces > 0});
        return out;
    }
    // The flux per piece is the average over the chosen articles: two of 1000 lm and two of 3000
    // lm count as 2000 lm each. An unknown count comes back as -1 and leaves the sentence out.
    const qint64 needed = lumenPiecesNeeded(r.lumen, r.in.chosenFlux / double(r.in.pieces));
    if (needed >= 0)
        out.push_back({QStringLiteral("Lumen method: %1 needed for the norm with the chosen article, %2 chosen")
                           .arg(pieces(needed), pieces(r.in.pieces)),
                       needed > r.in.pieces});
    // Each single arg() fills the lowest marker still open, so these calls must keep the order of
    // the markers; the last one fills %4 to %7 together.
    out.push_back({QStringLiteral("%1 in %2 × %3 (along the width × along the length); spacing %4 m × %5 m; "
                                  "wall distance %6 m and %7 m")
                       .arg(pieces(r.in.pieces))
                       .arg(l.columns)
                       .arg(l.rows)
                       .arg(metres(l.spacingX, loc), metres(l.spacingY, loc), metres(l.wallX, loc),
                            metres(l.wallY, loc)),
                   false});
    if (!std::isfinite(l.hm)) {
        out.push_back({QStringLiteral("The room is not higher than the working plane: no spacing-to-height ratio "
                                      "and no illuminance."),
                       true});
        return out;
    }
    QString s = QStringLiteral("Spacing-to-height ratio S/Hm %1").arg(number(l.sToHm, 2, loc));
    if (l.uneven)
        s += QStringLiteral(": light may be uneven");
    out.push_back({s, l.uneven});
    const IlluminanceGrid &g = plan.grid;
    if (!g.valid()) {
        if (l.positions.size() > kMaxGridLuminaires)
            out.push_back({QStringLiteral("Too many pieces for the point method."), false});
        return out;
    }
    // These figures come from the standard's grid, not from the map, so Emin and Emax here can
    // differ from the range in the legend.
    const Uniformity &u = plan.uniformity;
    if (u.valid()) {
        QString e = QStringLiteral("Emin %1 lx, Eavg %2 lx, Emax %3 lx, uniformity U0 %4")
                        .arg(number(u.min, 1, loc), number(u.avg, 1, loc), number(u.max, 1, loc),
                             uniformityText(u.u0, loc));
        // The failed verdict is asked first; a requirement that is not finite means there is no
        // limit to compare with.
        if (u.below)
            e += QStringLiteral(": below the %1 the lighting standard asks for %2")
                     .arg(number(u.required.u0, 2, loc), u.required.task);
        else if (std::isfinite(u.required.u0))
            e += QStringLiteral(": meets the %1 the lighting standard asks for %2")
                     .arg(number(u.required.u0, 2, loc), u.required.task);
        else
            e += QStringLiteral(": the lighting standard sets no uniformity for this room");
        out.push_back({e, u.below});
        // The band can be missing on one axis only, so the larger value is named: 0.5 m and 0 m
        // read as 0.5 m.
        const QString band = u.grid.bandX > 0 || u.grid.bandY > 0
                                 ? QStringLiteral("a %1 m band along the walls left out")
                                       .arg(metres(std::max(u.grid.bandX, u.grid.bandY), loc))
                                 : QStringLiteral("no wall band (the room is too narrow for one)");
        out.push_back({QStringLiteral("Evaluated on the lighting standard's grid of %1 × %2 points, %3 m × %4 m "
                                      "apart, %5.")
                           .arg(u.grid.nx)
                           .arg(u.grid.ny)
                           .arg(metres(u.grid.stepX, loc), metres(u.grid.stepY, loc), band),
                       false});
    }
    out.push_back({QStringLiteral("Point method on %1 × %2 points: each luminaire a Lambertian downlight, direct "
                                  "light only (no light reflected by ceiling and walls).")
                       .arg(g.nx)
                       .arg(g.ny),
                   false});
    return out;
}

QStringList PlanTexts(const RoomPlan &plan, const QLocale &loc)
{
    QStringList out;
    for (const PlanLine &line : PlanLines(plan, loc))
        out << line.text;
    return out;
}

// Lengths are in the painter's own units, multiplied by u, so the same code serves a screen and a
// print. Painter state is restored on both ways out.
void PaintPlan(QPainter &p, const QRectF &rect, const RoomPlan &plan, const QLocale &loc)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // u is 1 when the shorter side is 500 and 2 when it is 1000; it stays at 0.5 or more, and the
    // fonts have minimum sizes of their own.
    const double u = std::max(0.5, std::min(rect.width(), rect.height()) / 500.0);
    QFont font = p.font();
    font.setPixelSize(std::max(6, int(std::lround(11 * u))));
    font.setBold(false);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(std::max(7, int(std::lround(13 * u))));

    const QVector<PlanLine> lines = PlanLines(plan, loc);
    const double lineH = 15 * u;
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.left(), rect.top(), rect.width(), 18 * u), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Plan of %1").arg(plan.room.in.room));
    p.setFont(font);
    // the lines under the plan, each as high as its wrapped text
    const QFontMetricsF fm(font, p.device());
    QVector<double> heights;
    double textHeight = 0;
    for (const PlanLine &line : lines) {
        // The nearly unlimited height lets the text wrap freely at the given width. Measuring must
        // use the font and wrap flag that drawLines paints with, or lines would overlap.
        const double h = std::max(
            lineH, fm.boundingRect(QRectF(0, 0, rect.width(), 1e6), Qt::TextWordWrap, line.text).height() + 4 * u);
        heights << h;
        textHeight += h;
    }
    const double textTop = rect.bottom() - textHeight;
    // the lines follow the plan's axes, or the title when there is no plan
    auto drawLines = [&](double ty) {
        for (int i = 0; i < lines.size(); ++i) {
            // warnings stand out in dark red
            p.setPen(lines[i].warning ? QColor(176, 0, 0) : QColor(Qt::black));
            p.drawText(QRectF(rect.left(), ty, rect.width(), heights[i]),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, lines[i].text);
            ty += heights[i];
        }
        p.setPen(Qt::black);
    };

    const RoomSize &size = plan.room.size;
    const IlluminanceGrid &g = plan.grid;
    const double bh = 16 * u;
    const double legendHeight = g.valid() ? (kBands + 1) * bh : 0;
    // The margins leave 40 u on the left for the length axis, 90 u on the right for the legend, 26
    // u on top for the title and 34 u between the room and the reserved text for the width axis.
    const QRectF area(rect.left() + 40 * u, rect.top() + 26 * u, rect.width() - 130 * u,
                      textTop - rect.top() - 60 * u);
    if (!size.valid() || area.width() <= 0 || area.height() <= 0) {
        drawLines(rect.top() + 26 * u);
        p.restore();
        return;
    }
    // One scale for both axes keeps the room's proportions, so the tighter side decides: 8 × 5 m
    // in 400 × 300 pixels gives 50 rather than 60 pixels per metre.
    const double s = std::min(area.width() / size.width, area.height() / size.length);
    const QRectF room(area.left(), area.top(), size.width * s, size.length * s);
    // the lines start below the axis labels and below the legend, whichever ends lower
    drawLines(std::max(room.bottom() + 40 * u, area.top() + legendHeight + 6 * u));

    if (g.valid()) {
        // Painted before the outline, axes and luminaires, which would otherwise be covered by the
        // image.
        paintMap(p, room, 1.0 / s, 1.0 / s, g, loc, u);
        // legend: one box per band, brightest on top
        const double lx = room.right() + 14 * u;
        p.setPen(Qt::black);
        p.drawText(QRectF(lx, area.top(), 80 * u, bh), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("E (lx)"));
        // b runs down through the bands while k runs down the page; row 0 holds the heading, hence
        // k + 1 below.
        for (int b = kBands - 1, k = 0; b >= 0; --b, ++k) {
            const QRectF box(lx, area.top() + (k + 1) * bh, 14 * u, bh);
            p.setPen(QPen(Qt::gray, 0.5 * u));
            p.setBrush(bandColour(b));
            p.drawRect(box);
            p.setPen(Qt::black);
            const double from = g.min + (g.max - g.min) * b / kBands;
            p.drawText(QRectF(box.right() + 4 * u, box.top(), 70 * u, bh), Qt::AlignLeft | Qt::AlignVCenter,
                       number(from, 0, loc) + QStringLiteral("+"));
        }
    }

    // The legend leaves a band colour in the brush, which would fill the room and hide the map.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.5 * u));
    p.drawRect(room);

    // metres on both axes, each with its own round step
    p.setPen(QPen(Qt::black, 0.8 * u));
    // The least label distances are turned from painter units into metres: labels side by side
    // need 40 u, stacked ones 16 u. At 50 pixels per metre and u = 1 that is 0.8 m and 0.32 m, so
    // a room 8 m wide gets a tick every metre.
    const double stepX = tickStep(size.width, 40 * u / s), stepY = tickStep(size.length, 16 * u / s);
    // The small tolerance keeps the tick at the far wall when i × stepX rounds just above the
    // width; the second condition bounds the loop.
    for (int i = 0; i * stepX <= size.width * (1 + 1e-9) && i <= 20; ++i) {
        const double x = i * stepX;
        const double px = room.left() + x * s;
        p.drawLine(QPointF(px, room.bottom()), QPointF(px, room.bottom() + 4 * u));
        p.drawText(QRectF(px - 30 * u, room.bottom() + 4 * u, 60 * u, 14 * u), Qt::AlignHCenter | Qt::AlignTop,
                   loc.toString(x, 'g', 4));
    }
    for (int i = 0; i * stepY <= size.length * (1 + 1e-9) && i <= 20; ++i) {
        const double y = i * stepY;
        const double py = room.top() + y * s;
        p.drawLine(QPointF(room.left() - 4 * u, py), QPointF(room.left(), py));
        p.drawText(QRectF(rect.left(), py - 7 * u, 34 * u, 14 * u), Qt::AlignRight | Qt::AlignVCenter,
                   loc.toString(y, 'g', 4));
    }
    p.drawText(QRectF(room.left(), room.bottom() + 16 * u, room.width(), 14 * u), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("width (m)"));
    const QString lengthLabel = QStringLiteral("length (m)");
    if (room.height() >= QFontMetricsF(font, p.device()).horizontalAdvance(lengthLabel) + 8 * u) {
        p.save();
        // Moving the origin first makes the turn happen around the label's centre; the text then
        // reads upwards.
        p.translate(rect.left() + 6 * u, room.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-60 * u, -8 * u, 120 * u, 14 * u), Qt::AlignCenter, lengthLabel);
        p.restore();
    } else {
        // a room too short for the turned label: it stands at the left under the axis
        p.drawText(QRectF(rect.left(), room.bottom() + 16 * u, 120 * u, 14 * u), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("↕ ") + lengthLabel);
    }

    // the luminaires, as large as their spacing allows: dense ones become dots, never a block
    const double r = std::min(std::min(plan.layout.spacingX, plan.layout.spacingY) * s * 0.3, 6 * u);
    // Spacing of 0.2 m at 50 pixels per metre gives r = 3, a crossed circle when u is 1; 0.1 m
    // gives 1.5, a plain dot.
    const bool symbols = r >= 2.5 * u;
    p.setPen(symbols ? QPen(Qt::black, std::min(1.0 * u, r / 3)) : Qt::NoPen);
    p.setBrush(symbols ? QBrush(Qt::white) : QBrush(Qt::black));
    for (const QPointF &pos : plan.layout.positions) {
        const QPointF c(room.left() + pos.x() * s, room.top() + pos.y() * s);
        if (!symbols) {
            // The lower limit keeps very dense luminaires visible as specks.
            p.drawEllipse(c, std::max(0.4, r), std::max(0.4, r));
            continue;
        }
        p.drawEllipse(c, r, r);
        p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    }
    p.restore();
}

TSummaryPlan::TSummaryPlan(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SummaryPlan"));
    setMinimumSize(320, 320);
    // A child widget does not fill its own background by default, so the white set in the palette
    // below would not show without this.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// update() only queues a repaint, so several changes in a row are painted once, with the latest
// plan.
void TSummaryPlan::setPlan(const RoomPlan &plan)
{
    m_plan = plan;
    m_has = true;
    update();
}

// The flag is needed besides the empty plan, which by itself would be reported as a room without a
// size.
void TSummaryPlan::clearPlan()
{
    m_plan = {};
    m_has = false;
    update();
}

// Uses the same locale as paintEvent, so these strings match the sentences on screen.
QStringList TSummaryPlan::texts() const { return m_has ? PlanTexts(m_plan, figureLocale()) : QStringList(); }

void TSummaryPlan::paintEvent(QPaintEvent *e)
{
    Q_UNUSED(e);
    QPainter p(this);
    if (!m_has) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Choose a room in the table to see its plan."));
        return;
    }
    PaintPlan(p, QRectF(rect()).adjusted(8, 8, -8, -8), m_plan, figureLocale());
}
