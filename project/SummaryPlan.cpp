#include "project/SummaryPlan.h"

#include <QFont>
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

/// A round step (1, 2, 2.5 or 5 times a power of ten) giving at most 10 ticks.
double tickStep(double extent)
{
    const double raw = extent / 10;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw)
            return m * p;
    return 10 * p;
}

QColor bandColour(int band)
{
    // blue for the darkest band to red for the brightest
    const double t = kBands > 1 ? double(band) / (kBands - 1) : 0;
    return QColor::fromHsvF(float((1.0 - t) * 0.66), 0.45f, 1.0f);
}

int bandOf(double e, double lo, double hi)
{
    if (!(hi > lo))
        return kBands - 1;
    return std::clamp(int((e - lo) / (hi - lo) * kBands), 0, kBands - 1);
}

} // namespace

QVector<PlanLine> PlanLines(const RoomPlan &plan, const QLocale &loc)
{
    const RoomFigures &r = plan.room;
    const Layout &l = plan.layout;
    QVector<PlanLine> out;
    // a missing figure shows "—" without a unit after it
    const QString hm = std::isfinite(l.hm) ? metres(l.hm, loc) + QStringLiteral(" m") : QStringLiteral("—");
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
    if (l.columns == 0) {
        out.push_back({r.in.pieces > 0 ? QStringLiteral("%1 pieces are too many to lay out.").arg(r.in.pieces)
                                       : QStringLiteral("No luminaires are chosen for this room."),
                       r.in.pieces > 0});
        return out;
    }
    const qint64 needed = lumenPiecesNeeded(r.lumen, r.in.chosenFlux / double(r.in.pieces));
    if (needed >= 0)
        out.push_back({QStringLiteral("Lumen method: %1 needed for the norm with the chosen article, %2 chosen")
                           .arg(pieces(needed), pieces(r.in.pieces)),
                       needed > r.in.pieces});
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
    const Uniformity &u = plan.uniformity;
    if (u.valid()) {
        QString e = QStringLiteral("Emin %1 lx, Eavg %2 lx, Emax %3 lx, uniformity U0 %4")
                        .arg(number(u.min, 1, loc), number(u.avg, 1, loc), number(u.max, 1, loc),
                             uniformityText(u.u0, loc));
        if (u.below)
            e += QStringLiteral(": below the %1 the lighting standard asks for %2")
                     .arg(number(u.required.u0, 2, loc), u.required.task);
        else if (std::isfinite(u.required.u0))
            e += QStringLiteral(": meets the %1 the lighting standard asks for %2")
                     .arg(number(u.required.u0, 2, loc), u.required.task);
        else
            e += QStringLiteral(": the lighting standard sets no uniformity for this room");
        out.push_back({e, u.below});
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

void PaintPlan(QPainter &p, const QRectF &rect, const RoomPlan &plan, const QLocale &loc)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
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
    const QRectF area(rect.left() + 40 * u, rect.top() + 26 * u, rect.width() - 130 * u,
                      textTop - rect.top() - 60 * u);
    if (!size.valid() || area.width() <= 0 || area.height() <= 0) {
        drawLines(rect.top() + 26 * u);
        p.restore();
        return;
    }
    const double s = std::min(area.width() / size.width, area.height() / size.length);
    const QRectF room(area.left(), area.top(), size.width * s, size.length * s);
    drawLines(room.bottom() + 40 * u);

    const IlluminanceGrid &g = plan.grid;
    if (g.valid()) {
        p.setPen(Qt::NoPen);
        for (int iy = 0; iy < g.ny; ++iy)
            for (int ix = 0; ix < g.nx; ++ix) {
                p.setBrush(bandColour(bandOf(g.at(ix, iy), g.min, g.max)));
                p.drawRect(QRectF(room.left() + ix * g.stepX * s, room.top() + iy * g.stepY * s, g.stepX * s + 0.6,
                                  g.stepY * s + 0.6));
            }
        // legend: one box per band, brightest on top
        const double lx = room.right() + 14 * u;
        const double bh = 16 * u;
        p.setPen(Qt::black);
        p.drawText(QRectF(lx, area.top(), 80 * u, bh), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("E (lx)"));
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

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1.5 * u));
    p.drawRect(room);

    // metres on both axes
    p.setPen(QPen(Qt::black, 0.8 * u));
    const double step = tickStep(std::max(size.width, size.length));
    for (int i = 0; i * step <= size.width * (1 + 1e-9) && i <= 20; ++i) {
        const double x = i * step;
        const double px = room.left() + x * s;
        p.drawLine(QPointF(px, room.bottom()), QPointF(px, room.bottom() + 4 * u));
        p.drawText(QRectF(px - 30 * u, room.bottom() + 4 * u, 60 * u, 14 * u), Qt::AlignHCenter | Qt::AlignTop,
                   loc.toString(x, 'g', 4));
    }
    for (int i = 0; i * step <= size.length * (1 + 1e-9) && i <= 20; ++i) {
        const double y = i * step;
        const double py = room.top() + y * s;
        p.drawLine(QPointF(room.left() - 4 * u, py), QPointF(room.left(), py));
        p.drawText(QRectF(rect.left(), py - 7 * u, 34 * u, 14 * u), Qt::AlignRight | Qt::AlignVCenter,
                   loc.toString(y, 'g', 4));
    }
    p.drawText(QRectF(room.left(), room.bottom() + 16 * u, room.width(), 14 * u), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("width (m)"));
    p.save();
    p.translate(rect.left() + 6 * u, room.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-60 * u, -8 * u, 120 * u, 14 * u), Qt::AlignCenter, QStringLiteral("length (m)"));
    p.restore();

    // the luminaires
    const double r = std::clamp(std::min(plan.layout.spacingX, plan.layout.spacingY) * s * 0.3, 1.5 * u, 6 * u);
    p.setPen(QPen(Qt::black, 1.0 * u));
    for (const QPointF &pos : plan.layout.positions) {
        const QPointF c(room.left() + pos.x() * s, room.top() + pos.y() * s);
        p.setBrush(Qt::white);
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
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TSummaryPlan::setPlan(const RoomPlan &plan)
{
    m_plan = plan;
    m_has = true;
    update();
}

void TSummaryPlan::clearPlan()
{
    m_plan = {};
    m_has = false;
    update();
}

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
