/*
 * Turns a project database into a lighting and energy summary and writes it as CSV, also straight
 * from the command line. readProject() collects the active rooms as raw inputs, and summarize()
 * works out size, flux requirement, lumen-method check, energy and totals for them. The layout and
 * uniformity figures are not kept in the summary: planOf() and planFigureTexts() derive them on
 * demand from a room's figures and the settings. A missing figure travels as NaN through the
 * arithmetic and becomes a dash in the texts and an empty cell in the CSV. The text functions
 * share one column order, so captions, room lines and total lines must change together.
 */
#include "project/SummaryCalc.h"

#include "data/CommandLine.h"
#include "data/ExportText.h"
#include "data/Globals.h"
#include "data/dataset/AtomicFile.h"
#include "data/sqlite/Sqlite.h"
#include "project/RoomTypes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace summary {

namespace {

bool finite(double v) { return std::isfinite(v); }

/// A stored number; text that is not a number, NULL, NaN and infinity read as missing.
double numberOf(const QVariant &v)
{
    bool ok = false;
    double d = NaN;
    // The stored type is checked first because SQLite lets a column hold a value of another type
    // than declared. NULL and blobs fall to the default case, leave ok false and so end up as NaN.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double: d = v.toDouble(&ok); break;
    case QMetaType::QString: d = v.toString().trimmed().toDouble(&ok); break;
    default: break;
    }
    return ok && finite(d) ? d : NaN;
}

// QSettings cannot be copied. Returning it by value works because the temporary is built directly
// in the caller's variable, so keep this a single return expression.
QSettings userSettings() { return QSettings(QStringLiteral("Orbeck"), QStringLiteral("Orbeck Designer")); }

const QString kGroup = QStringLiteral("ProjectSummary");

} // namespace

// An unknown kind gives NaN rather than a default height. lumenMethod() then stays invalid and the
// layout gets no mounting height, so no illuminance is computed for such a project.
double Settings::workPlane(const QString &kind) const
{
    if (kind == KindHome)
        return workPlaneHome;
    if (kind == KindOffice)
        return workPlaneOffice;
    if (kind == KindIndustry)
        return workPlaneIndustry;
    return NaN;
}

// NaN for an unknown kind makes energyOf() leave energy and cost unknown, while power and power
// density are still computed.
double Settings::hours(const QString &kind) const
{
    if (kind == KindHome)
        return hoursHome;
    if (kind == KindOffice)
        return hoursOffice;
    if (kind == KindIndustry)
        return hoursIndustry;
    return NaN;
}

// An unknown kind is ignored without a report, so a caller cannot tell from here whether the value
// was taken.
void Settings::setWorkPlane(const QString &kind, double v)
{
    if (kind == KindHome)
        workPlaneHome = v;
    else if (kind == KindOffice)
        workPlaneOffice = v;
    else if (kind == KindIndustry)
        workPlaneIndustry = v;
}

void Settings::setHours(const QString &kind, double v)
{
    if (kind == KindHome)
        hoursHome = v;
    else if (kind == KindOffice)
        hoursOffice = v;
    else if (kind == KindIndustry)
        hoursIndustry = v;
}

// Starts from the member defaults and overwrites those whose stored value is usable. A key that is
// absent keeps its default silently; one that is present but unusable keeps the default too and
// has its name appended to replaced, if the caller passed a list.
Settings Settings::load(QStringList *replaced)
{
    Settings s;
    QSettings q = userSettings();
    q.beginGroup(kGroup);
    // what is computed is what the boxes can show: a value out of their range is not used
    auto real = [&q, replaced](const char *key, double &into, Range range) {
        const QString k = QLatin1String(key);
        if (!q.contains(k))
            return;
        bool ok = false;
        const double v = q.value(k).toDouble(&ok);
        if (ok && finite(v) && range.holds(v))
            into = v;
        else if (replaced)
            *replaced << k;
    };
    real("MaintenanceFactor", s.maintenanceFactor, kMaintenanceFactorRange);
    real("WorkPlaneHome", s.workPlaneHome, kWorkPlaneRange);
    real("WorkPlaneOffice", s.workPlaneOffice, kWorkPlaneRange);
    real("WorkPlaneIndustry", s.workPlaneIndustry, kWorkPlaneRange);
    real("Tariff", s.tariff, kTariffRange);
    real("HoursHome", s.hoursHome, kHoursRange);
    real("HoursOffice", s.hoursOffice, kHoursRange);
    real("HoursIndustry", s.hoursIndustry, kHoursRange);
    // The currency is free text, so only its length is limited: up to 8 characters are taken, the
    // empty text included.
    if (q.contains(QStringLiteral("Currency"))) {
        const QString c = q.value(QStringLiteral("Currency")).toString();
        if (c.size() <= 8)
            s.currency = c;
        else if (replaced)
            *replaced << QStringLiteral("Currency");
    }
    return s;
}

// Values are written without a range test, as load() tests them on the way in. The key names must
// stay the same as in load(), or a setting silently falls back to its default.
void Settings::save() const
{
    QSettings q = userSettings();
    q.beginGroup(kGroup);
    q.setValue(QStringLiteral("MaintenanceFactor"), maintenanceFactor);
    q.setValue(QStringLiteral("WorkPlaneHome"), workPlaneHome);
    q.setValue(QStringLiteral("WorkPlaneOffice"), workPlaneOffice);
    q.setValue(QStringLiteral("WorkPlaneIndustry"), workPlaneIndustry);
    q.setValue(QStringLiteral("Tariff"), tariff);
    q.setValue(QStringLiteral("Currency"), currency);
    q.setValue(QStringLiteral("HoursHome"), hoursHome);
    q.setValue(QStringLiteral("HoursOffice"), hoursOffice);
    q.setValue(QStringLiteral("HoursIndustry"), hoursIndustry);
}

// Removes the whole group, so the next load() finds no keys and returns the defaults with nothing
// reported as replaced.
void Settings::clearStored()
{
    QSettings q = userSettings();
    q.remove(kGroup);
}

// Only the first character counts, in either case: "True", "t" and "yes" are active, while "1", an
// empty flag and a flag with a leading space are not.
bool isActive(const QString &flag)
{
    if (flag.isEmpty())
        return false;
    const QChar c = flag.at(0).toUpper();
    return c == QLatin1Char('T') || c == QLatin1Char('Y');
}

// Reads each table once and joins the rows in memory through hashes, instead of running a query
// per room. The rooms come out grouped by floor, floors by ID and rooms by ID within them;
// summarize() relies on that grouping.
ProjectInput readProject(sql::Database &db)
{
    ProjectInput p;
    {
        sql::Statement st(db, QStringLiteral("SELECT ProjectType, ProjectName FROM Info ORDER BY ID LIMIT 1"));
        if (st.step()) {
            p.kind = st.text(0);
            p.name = st.text(1);
        }
    }
    struct Floor {
        qint64 id;
        QString name;
    };
    // Only active floors are listed here. Rooms are later picked up through this list, so an
    // active room on an inactive or deleted floor is left out of the project.
    QVector<Floor> floors;
    {
        sql::Statement st(db, QStringLiteral("SELECT ID, Floor, FloorActive FROM BuildingMaster ORDER BY ID"));
        while (st.step())
            if (isActive(st.text(2)))
                floors.push_back({st.int64(0), st.text(1)});
    }
    struct Requirement {
        qint64 id;
        double powerNeed, luxsNeed, luxsSelect;
    };
    // a room's requirement is its first row, as the linked table object shows it
    QHash<qint64, Requirement> reqs;
    {
        sql::Statement st(db, QStringLiteral("SELECT ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect "
                                             "FROM BuildingLEDmaster ORDER BY RoomID, ID"));
        while (st.step()) {
            const qint64 room = st.int64(1);
            // With the rows ordered by RoomID and then ID, the first row met for a room has the
            // lowest ID. Skipping later ones makes the choice stable when a room has duplicates.
            if (!reqs.contains(room))
                reqs.insert(room, {st.int64(0), numberOf(st.value(2)), numberOf(st.value(3)), numberOf(st.value(4))});
        }
    }
    struct Articles {
        double flux, power;
        qint64 pieces;
    };
    QHash<qint64, Articles> articles;
    {
        // TOTAL() yields 0.0 where SUM() would yield NULL, and a row with a NULL factor adds
        // nothing to its sum. The flux and power are therefore sums over all pieces, not figures
        // per piece.
        sql::Statement st(db, QStringLiteral("SELECT PowerLED_ID, TOTAL(LumensCalc * Quantity), "
                                             "TOTAL(PowerLED * Quantity), TOTAL(Quantity) "
                                             "FROM BuildingLEDslave GROUP BY PowerLED_ID"));
        while (st.step())
            articles.insert(st.int64(0), {numberOf(st.value(1)), numberOf(st.value(2)),
                                          qint64(std::llround(std::clamp(st.real(3), -1e15, 1e15)))});
    }
    QHash<qint64, QVector<RoomInput>> roomsOfFloor;
    {
        sql::Statement st(db, QStringLiteral("SELECT ID, FloorID, Room, RoomActive, Type_Room, X, Y, Z, AREA, "
                                             "Luxs, WallColorK FROM BuildingSlave ORDER BY FloorID, ID"));
        while (st.step()) {
            if (!isActive(st.text(3)))
                continue;
            RoomInput r;
            r.roomId = st.int64(0);
            r.floorId = st.int64(1);
            r.room = st.text(2);
            r.type = st.text(4);
            r.width = numberOf(st.value(5));
            r.length = numberOf(st.value(6));
            r.height = numberOf(st.value(7));
            r.area = numberOf(st.value(8));
            r.norm = numberOf(st.value(9));
            r.wallK = numberOf(st.value(10));
            // A room without a requirement row keeps hasRequirement at its default along with the
            // figures below, which later gives it the status "None".
            if (auto it = reqs.constFind(r.roomId); it != reqs.constEnd()) {
                r.hasRequirement = true;
                r.powerNeed = it->powerNeed;
                r.luxsNeed = it->luxsNeed;
                r.luxsSelect = it->luxsSelect;
                // The articles hang on the requirement row's ID, not on the room's. Looking them
                // up by roomId would attach another room's luminaires.
                if (auto a = articles.constFind(it->id); a != articles.constEnd()) {
                    r.chosenFlux = a->flux;
                    r.installedPower = a->power;
                    r.pieces = a->pieces;
                }
            }
            roomsOfFloor[r.floorId].push_back(r);
        }
    }
    // Walking the floors rather than the hash gives the output its order, as QHash iterates in no
    // defined order. The floor's name is filled in only now, because the room row carries just the
    // ID.
    for (const Floor &f : floors) {
        for (RoomInput r : roomsOfFloor.value(f.id)) {
            r.floor = f.name;
            p.rooms.push_back(std::move(r));
        }
    }
    return p;
}

// A positive stored area wins over width times length, so s.area may differ from the product of
// the sides. Without two usable sides the area alone decides: 16 m² becomes 4 m by 4 m. With
// neither, the size keeps its defaults.
RoomSize roomSize(double width, double length, double area)
{
    RoomSize s;
    if (finite(width) && finite(length) && width > 0 && length > 0) {
        s.width = width;
        s.length = length;
        s.area = finite(area) && area > 0 ? area : width * length;
    } else if (finite(area) && area > 0) {
        // a room with only an area counts as a square
        s.width = s.length = std::sqrt(area);
        s.area = area;
    }
    return s;
}

double utilisation0(double k)
{
    static const double table[][2] = {{0.75, 0.44}, {1.0, 0.50}, {1.5, 0.60}, {2.5, 0.69}, {5.0, 0.77}};
    if (!finite(k) || k <= 0)
        return NaN;
    // Below the first point the line runs to zero at k = 0, so 0.375 gives 0.22. This also keeps
    // the loop below from reading table[i - 1] for a value outside its interval.
    if (k < table[0][0])
        return table[0][1] * k / table[0][0];
    // The rows must stay in ascending order of index, since the first row not below k closes the
    // interval.
    for (std::size_t i = 1; i < std::size(table); ++i) {
        if (k <= table[i][0]) {
            const double t = (k - table[i - 1][0]) / (table[i][0] - table[i - 1][0]);
            return table[i - 1][1] + t * (table[i][1] - table[i - 1][1]);
        }
    }
    return table[std::size(table) - 1][1];
}

// The result is used as a divisor, so a missing, zero or negative coefficient becomes the neutral
// 1.
double wallCoefficient(double wallK) { return finite(wallK) && wallK > 0 ? wallK : 1.0; }

// For a room of 6 m by 4 m, 2.8 m high with a work plane at 0.8 m, hm is 2, k is 24 / (2 × 10) =
// 1.2 and uf is 0.54 with neutral walls. A norm of 500 lx and a maintenance factor of 0.8 then
// need 500 × 24 / 0.432, about 27,778 lm.
LumenCheck lumenMethod(const RoomSize &size, double height, double workPlane, double norm, double wallK,
                       double chosenFlux, double mf)
{
    LumenCheck c;
    if (!size.valid() || !finite(height) || !finite(workPlane) || !finite(mf) || mf <= 0)
        return c;
    const double hm = height - workPlane;
    // Luminaires at or below the work plane have no lumen-method result; going on would divide by
    // zero or give a negative room index.
    if (hm <= 0)
        return c;
    c.hm = hm;
    // The index is built from the sides, whereas the flux below uses size.area. The two differ
    // when the stored area is not width times length.
    c.k = size.width * size.length / (hm * (size.width + size.length));
    c.uf0 = utilisation0(c.k);
    // A wall coefficient above 1 lowers the factor and so raises the flux needed: 1.2 turns 0.54
    // into 0.45.
    c.uf = c.uf0 / wallCoefficient(wallK);
    if (!finite(c.uf) || c.uf <= 0)
        return c;
    // The check counts as valid once the factor is known, even if the norm or the chosen flux is
    // missing. Each of the two results below can therefore be NaN on its own.
    c.valid = true;
    c.fluxNeeded = finite(norm) ? norm * size.area / (c.uf * mf) : NaN;
    c.illuminance = finite(chosenFlux) ? chosenFlux * c.uf * mf / size.area : NaN;
    return c;
}

// Returns -1 when there is no answer: an invalid check, an unusable flux per piece or a count too
// large to be meaningful. Zero is a real answer, for a norm of 0.
qint64 lumenPiecesNeeded(const LumenCheck &c, double fluxEach)
{
    if (!c.valid || !finite(c.fluxNeeded) || !finite(fluxEach) || fluxEach <= 0)
        return -1;
    // Rounds up to whole pieces: 27,778 lm at 4,000 lm each is 6.94, hence 7. The small deduction
    // keeps a quotient such as 3.0000000001, which is 3 but for rounding, from becoming 4.
    const double n = std::ceil(c.fluxNeeded / fluxEach - 1e-9);
    // The limit is tested while n is still a double, because converting an oversized value to
    // qint64 is undefined.
    return n > double(kMaxLaidOut) * 100 ? -1 : qint64(std::max(0.0, n));
}

// Each figure is known only if what it is built from is known, so one missing input blanks just
// the figures that depend on it. 200 W over 2,500 hours is 500 kWh; without a tariff the energy
// stays and only the cost is NaN.
Energy energyOf(double power, double area, double hours, double tariff)
{
    Energy e;
    e.power = finite(power) ? power : NaN;
    e.density = finite(e.power) && finite(area) && area > 0 ? e.power / area : NaN;
    e.hours = finite(hours) && hours >= 0 ? hours : NaN;
    e.energy = finite(e.power) && finite(e.hours) ? e.power * e.hours / 1000.0 : NaN;
    e.cost = finite(e.energy) && finite(tariff) ? e.energy * tariff : NaN;
    e.energyDensity = finite(e.energy) && finite(area) && area > 0 ? e.energy / area : NaN;
    return e;
}

// Computes the requirement afresh from the room's data, so that summarize() can compare it with
// the stored figures. The reached value scales the norm by chosen flux over needed flux: 9,000 lm
// against 12,000 lm at a norm of 500 lx reaches 375 lx.
Requirement requirementOf(const RoomInput &r, const QString &kind)
{
    // what the editor reads: a missing figure counts as 0, walls of 0 as 1
    auto orZero = [](double v) { return finite(v) ? v : 0.0; };
    Requirement q;
    const double walls = finite(r.wallK) && r.wallK != 0 ? r.wallK : 1.0;
    q.powerNeed = orZero(r.area) * RequirementFactor(r.type, kind, orZero(r.height)) * walls;
    q.norm = orZero(r.norm);
    q.reached = q.powerNeed != 0 && finite(r.chosenFlux) ? r.chosenFlux * q.norm / q.powerNeed : 0.0;
    // A very small need can push the quotient to infinity, which would otherwise pass as "OK".
    if (!finite(q.reached))
        q.reached = 0.0;
    return q;
}

// Judges by the freshly computed requirement, and is the variant summarize() uses. A norm of 0
// means there is nothing to meet, so it gives "None", and reaching the norm exactly is "OK".
QString roomStatus(const RoomInput &r, const Requirement &now)
{
    if (!r.hasRequirement || !finite(now.norm) || now.norm == 0)
        return QStringLiteral("None");
    return now.reached >= now.norm ? QStringLiteral("OK") : QStringLiteral("NO");
}

QString staleFiguresText()
{
    return QStringLiteral("stored figures out of date — select the room to refresh them");
}

// Judges by the figures stored in the project, which may be out of date. A missing reached value
// gives "NO" here, not "None", because a need is on record.
QString roomStatus(const RoomInput &r)
{
    if (!r.hasRequirement || !finite(r.luxsNeed) || r.luxsNeed == 0)
        return QStringLiteral("None");
    return finite(r.luxsSelect) && r.luxsSelect >= r.luxsNeed ? QStringLiteral("OK") : QStringLiteral("NO");
}

// Spreads count luminaires over a full grid of columns by rows. Six pieces in a room of 6 m by 4 m
// become 3 × 2, as 3/2 equals the room's ratio, with 2 m spacing and 1 m to the walls. The grid
// has no gaps, so a prime count always ends up as a single line.
Layout layoutLuminaires(double width, double length, qint64 count, double hm)
{
    Layout l;
    l.width = width;
    l.length = length;
    // Only the mounting height may be missing here: the positions are still laid out, but sToHm
    // keeps its default and the illuminance functions return early.
    l.hm = finite(hm) && hm > 0 ? hm : NaN;
    // a count beyond any real room (a damaged file) is not laid out
    if (count <= 0 || count > kMaxLaidOut || !finite(width) || !finite(length) || width <= 0 || length <= 0)
        return l;
    // the factor pair whose ratio is nearest, by logarithm, to the room's proportions;
    // on a tie the pair with more columns wins
    const double target = std::log(width / length);
    double best = std::numeric_limits<double>::infinity();
    auto consider = [&](qint64 c, qint64 r) {
        const double d = std::abs(std::log(double(c) / double(r)) - target);
        // The margin of 1e-12 treats distances that differ only by rounding as equal. In a square
        // room 2 × 3 and 3 × 2 tie, and the column test picks 3 × 2 whichever comes first.
        if (d < best - 1e-12 || (d < best + 1e-12 && c > l.columns)) {
            best = std::min(best, d);
            l.columns = int(c);
            l.rows = int(r);
        }
    };
    // Trying divisors up to the square root finds every pair, since each divisor is considered
    // together with its partner. The pair 1 × count always exists, so columns and rows are at
    // least 1 before the divisions below.
    for (qint64 a = 1; a * a <= count; ++a) {
        if (count % a != 0)
            continue;
        consider(a, count / a);
        consider(count / a, a);
    }
    l.spacingX = width / l.columns;
    l.spacingY = length / l.rows;
    // Half a spacing to the wall makes the gaps fill the side exactly: with 3 columns 2 m apart, 1
    // + 2 + 2 + 1 is 6 m.
    l.wallX = l.spacingX / 2;
    l.wallY = l.spacingY / 2;
    if (finite(l.hm)) {
        l.sToHm = std::max(l.spacingX, l.spacingY) / l.hm;
        l.uneven = l.sToHm > 1.5;
    }
    l.positions.reserve(int(count));
    for (int iy = 0; iy < l.rows; ++iy)
        for (int ix = 0; ix < l.columns; ++ix)
            l.positions.push_back(QPointF(l.wallX + ix * l.spacingX, l.wallY + iy * l.spacingY));
    return l;
}

// Direct light only, from a luminaire treated as a point, with no reflection from walls or
// ceiling. The height hm must be above 0, or the point right below the luminaire divides by zero.
// There, 3,000 lm at 2 m with a maintenance factor of 0.8 give about 191 lx.
double pointIlluminance(QPointF at, QPointF lum, double hm, double flux, double mf)
{
    // I(θ) = Φ·MF/π·cos θ; E = I(θ)·cos θ / r² with cos θ = hm / r
    const double dx = at.x() - lum.x(), dy = at.y() - lum.y();
    const double r2 = dx * dx + dy * dy + hm * hm;
    return flux * mf / std::numbers::pi * hm * hm / (r2 * r2);
}

// Fills the map over the whole floor, wall to wall. uniformityOf() uses a different grid, so the
// minimum, average and u0 of the two need not agree.
IlluminanceGrid illuminanceGrid(const Layout &layout, double fluxEach, double mf)
{
    IlluminanceGrid g;
    // layoutLuminaires() leaves hm either positive or NaN, so the finite test here is enough to
    // keep pointIlluminance() from dividing by zero.
    if (layout.positions.isEmpty() || !finite(layout.hm) || !finite(fluxEach) || fluxEach <= 0 || !finite(mf))
        return g;
    if (layout.positions.size() > kMaxGridLuminaires)
        return g;
    // at most 0.25 m apart and at least 20 points a side; in very large halls the
    // points thin out so that points × luminaires stays bounded
    auto points = [](double side) { return std::clamp(int(std::ceil(side / 0.25 - 1e-9)), 20, 400); };
    g.nx = points(layout.width);
    g.ny = points(layout.length);
    const double work = double(g.nx) * g.ny * layout.positions.size();
    if (work > kMaxGridWork) {
        // Both directions are scaled by the square root, because the work grows with their
        // product. The floor of 20 points a side takes precedence over the work limit.
        const double f = std::sqrt(kMaxGridWork / work);
        g.nx = std::max(20, int(g.nx * f));
        g.ny = std::max(20, int(g.ny * f));
    }
    g.stepX = layout.width / g.nx;
    g.stepY = layout.length / g.ny;
    g.values.resize(g.nx * g.ny);
    double sum = 0;
    g.min = std::numeric_limits<double>::infinity();
    g.max = 0;
    for (int iy = 0; iy < g.ny; ++iy) {
        for (int ix = 0; ix < g.nx; ++ix) {
            // Points sit in the middle of their cells, so none lies on a wall and each stands for
            // an equal share of the floor, which makes the plain mean an area average.
            const QPointF p((ix + 0.5) * g.stepX, (iy + 0.5) * g.stepY);
            double e = 0;
            for (const QPointF &lum : layout.positions)
                e += pointIlluminance(p, lum, layout.hm, fluxEach, mf);
            // Stored row by row along the width; a reader of values must index it with the same iy
            // * nx + ix.
            g.values[iy * g.nx + ix] = e;
            sum += e;
            g.min = std::min(g.min, e);
            g.max = std::max(g.max, e);
        }
    }
    g.avg = sum / g.values.size();
    g.u0 = g.avg > 0 ? g.min / g.avg : NaN;
    return g;
}

// Chooses the points for the uniformity figure. A room of 6 m by 4 m loses the wall band and
// leaves 5 m by 3 m. The ratio is below 2, so d is 5, p about 0.62 and nd 9; the other side gets 3
// / 0.556, rounded to 5, giving 9 × 5 points.
EvaluationGrid evaluationGrid(double roomWidth, double roomLength)
{
    EvaluationGrid e;
    if (!finite(roomWidth) || !finite(roomLength) || roomWidth <= 0 || roomLength <= 0)
        return e;
    // the wall band where no task lies; a side too short for it keeps its whole length
    constexpr double band = 0.5;
    // The band comes off at both ends, and only on sides longer than 2 m, so more than half the
    // side always remains.
    e.bandX = roomWidth > 4 * band ? band : 0;
    e.bandY = roomLength > 4 * band ? band : 0;
    e.width = roomWidth - 2 * e.bandX;
    e.length = roomLength - 2 * e.bandY;
    const double longer = std::max(e.width, e.length), shorter = std::min(e.width, e.length);
    // In a long, narrow area the shorter side sets the spacing; otherwise the points would lie too
    // far apart across it.
    const double d = longer / shorter >= 2 ? shorter : longer;
    const double p = std::min(10.0, 0.2 * std::pow(5.0, std::log10(d)));
    const int nd = std::max(1, int(std::ceil(d / p - 1e-9)));
    const double step = d / nd;
    // Comparing doubles with == is exact here, as d is a copy of one of the two sides. In a square
    // both match, and the width is taken as d here and below.
    const double other = d == e.width ? e.length : e.width;
    const int no = std::max(1, int(std::lround(other / step)));
    // bounded like the map: a damaged size never stalls the window
    if (double(nd) * no > 1e6)
        return EvaluationGrid{};
    if (d == e.width) {
        e.nx = nd;
        e.ny = no;
    } else {
        e.nx = no;
        e.ny = nd;
    }
    e.stepX = e.width / e.nx;
    e.stepY = e.length / e.ny;
    return e;
}

// The kind must match exactly, while the room type ignores case. A pair not in the table,
// including any home, gets the default requirement.
UniformityRequirement uniformityRequirement(const QString &kind, const QString &roomType)
{
    // The type is the key compared with the room's stored text, so its spelling must stay as the
    // projects hold it.
    struct Row {
        const char *kind, *type;
        double u0;
        const char *task;
    };
    // EN 12464-1 by the task the room type stands for; dwellings are outside the standard
    static const Row rows[] = {
        {"NewOffice", "Standart office room", 0.60, "offices"},
        {"NewOffice", "Reception room", 0.60, "reception desks"},
        {"NewOffice", "Room for copying and printing", 0.40, "filing and copying"},
        {"NewOffice", "Room for CAD Drawing", 0.60, "CAD work stations"},
        {"NewOffice", "Room for conferences", 0.60, "meeting rooms"},
        {"NewOffice", "Archive room", 0.40, "archives"},
        {"NewIndustry", "Warehouses", 0.40, "stores and storage"},
        {"NewIndustry", "Production hall", 0.40, "rough work"},
        {"NewIndustry", "Metallurgical industry", 0.40, "rough work"},
        {"NewIndustry", "Welding hall", 0.60, "welding"},
        {"NewIndustry", "Electrical hall", 0.60, "electrical assembly"},
        {"NewIndustry", "Areas for packaging and dispatch", 0.60, "packing and dispatch"},
        {"NewIndustry", "General Machining hall", 0.60, "rough and average machining"},
        {"NewIndustry", "Control panels hall", 0.60, "control platforms"},
        {"NewIndustry", "Fine Machining hall", 0.70, "precision machining"},
        {"NewIndustry", "Painting, varnishing hall", 0.60, "painting"},
        {"NewIndustry", "Weaving workshop", 0.60, "weaving"},
    };
    for (const Row &r : rows)
        if (kind == QLatin1String(r.kind) && roomType.compare(QLatin1String(r.type), Qt::CaseInsensitive) == 0)
            return {r.u0, QLatin1String(r.task)};
    return {};
}

// Works like illuminanceGrid() but on the evaluation grid, which is never thinned: if the work
// would exceed the limit, no figure is given at all, since fewer points would change the result.
Uniformity uniformityOf(const Layout &layout, double fluxEach, double mf, const UniformityRequirement &required)
{
    Uniformity u;
    // Set before the early returns, so the required value can be shown even where no uniformity
    // can be computed.
    u.required = required;
    if (layout.positions.isEmpty() || !finite(layout.hm) || !finite(fluxEach) || fluxEach <= 0 || !finite(mf) ||
        layout.positions.size() > kMaxGridLuminaires)
        return u;
    u.grid = evaluationGrid(layout.width, layout.length);
    if (!u.grid.valid() || double(u.grid.nx) * u.grid.ny * layout.positions.size() > kMaxGridWork) {
        u.grid = EvaluationGrid{};
        return u;
    }
    double sum = 0;
    u.min = std::numeric_limits<double>::infinity();
    u.max = 0;
    for (int iy = 0; iy < u.grid.ny; ++iy) {
        for (int ix = 0; ix < u.grid.nx; ++ix) {
            const QPointF p(u.grid.bandX + (ix + 0.5) * u.grid.stepX, u.grid.bandY + (iy + 0.5) * u.grid.stepY);
            double e = 0;
            for (const QPointF &lum : layout.positions)
                e += pointIlluminance(p, lum, layout.hm, fluxEach, mf);
            sum += e;
            u.min = std::min(u.min, e);
            u.max = std::max(u.max, e);
        }
    }
    u.avg = sum / (double(u.grid.nx) * u.grid.ny);
    u.u0 = u.avg > 0 ? u.min / u.avg : NaN;
    // Raised only when both figures are known; a room without a requirement is never marked as
    // below it.
    u.below = finite(u.u0) && finite(required.u0) && u.u0 < required.u0;
    return u;
}

// Rounds down, so 0.599 shows as 0.59 and does not look like a met 0.60. The small addition
// offsets binary rounding: 0.29 × 100 comes out just under 29 and would otherwise show as 0.28.
QString uniformityText(double u0, const QLocale &loc)
{
    if (!finite(u0))
        return number(u0, 2, loc);
    return number(std::floor(u0 * 100 + 1e-9) / 100, 2, loc);
}

namespace {
// Skips unknown figures, and lets the first known one replace a total that is still unknown.
// Adding to NaN directly would keep the total NaN for good.
void addKnown(double &total, double v)
{
    if (finite(v))
        total = finite(total) ? total + v : v;
}
} // namespace

void Totals::add(const RoomFigures &r)
{
    // The sized sums cover only rooms with a known size, so they can be set against the area sum
    // without counting power that has no area beside it.
    if (r.size.valid()) {
        addKnown(area, r.size.area);
        addKnown(sizedPower, r.energy.power);
        addKnown(sizedEnergy, r.energy.energy);
    }
    if (r.in.hasRequirement)
        addKnown(powerNeed, r.now.powerNeed);
    addKnown(chosenFlux, r.in.chosenFlux);
    addKnown(power, r.energy.power);
    addKnown(energy, r.energy.energy);
    addKnown(cost, r.energy.cost);
    addKnown(lumenFlux, r.lumen.fluxNeeded);
    // each room's count is bounded; ten thousand of them still fit once saturated
    const qint64 more = std::max<qint64>(0, r.in.pieces);
    // The comparison is arranged so that it cannot overflow itself; the sum stops at the largest
    // value instead of wrapping to a negative count.
    pieces = pieces > std::numeric_limits<qint64>::max() - more ? std::numeric_limits<qint64>::max() : pieces + more;
}

// Processes the rooms in input order and builds the floor groups and both levels of totals in the
// same pass. The stored requirement figures serve only to detect staleness; the status and the
// totals use the fresh ones.
ProjectSummary summarize(const ProjectInput &in, const Settings &s)
{
    ProjectSummary out;
    out.kind = in.kind;
    out.name = in.name;
    out.settings = s;
    out.rooms.reserve(in.rooms.size());
    const double workPlane = s.workPlane(in.kind);
    const double hours = s.hours(in.kind);
    for (const RoomInput &r : in.rooms) {
        RoomFigures f;
        f.in = r;
        f.size = roomSize(r.width, r.length, r.area);
        f.now = requirementOf(r, in.kind);
        auto differs = [](double stored, double now) {
            // The tolerance is relative for large figures and absolute below 1: at 12,000 lm a
            // difference of up to 0.012 passes, near zero one of 0.000001. A missing stored figure
            // counts as different.
            return !finite(stored) || std::abs(stored - now) > 1e-6 * std::max(1.0, std::abs(now));
        };
        f.stale = r.hasRequirement && (differs(r.powerNeed, f.now.powerNeed) || differs(r.luxsNeed, f.now.norm) ||
                                       differs(r.luxsSelect, f.now.reached));
        f.status = roomStatus(r, f.now);
        f.lumen = lumenMethod(f.size, r.height, workPlane, r.norm, r.wallK, r.chosenFlux, s.maintenanceFactor);
        f.energy = energyOf(r.installedPower, f.size.area, hours, s.tariff);
        // A new group starts whenever the floor ID changes, so rooms of one floor must be
        // adjacent. firstRoom is the index this room is about to get, which is why it is taken
        // before the push at the end.
        if (out.floors.isEmpty() || out.floors.back().floorId != r.floorId)
            out.floors.push_back({r.floorId, r.floor, int(out.rooms.size()), 0, {}});
        out.floors.back().roomCount++;
        out.floors.back().totals.add(f);
        out.totals.add(f);
        // f is moved from here, so both totals have to be added before this line.
        out.rooms.push_back(std::move(f));
    }
    return out;
}

// Builds the full plan of one room, map included. The settings and kind should be the ones the
// figures were summarized with, as the height is worked out from them again.
RoomPlan planOf(const RoomFigures &r, const Settings &s, const QString &kind)
{
    RoomPlan p;
    p.room = r;
    const double hm = finite(r.in.height) ? r.in.height - s.workPlane(kind) : NaN;
    p.layout = layoutLuminaires(r.size.width, r.size.length, r.in.pieces, hm);
    if (r.in.pieces > 0) {
        // The mean flux per piece: a room with mixed articles is treated as if its luminaires were
        // all alike. An unknown flux stays NaN and leaves both results without values.
        const double fluxEach = r.in.chosenFlux / double(r.in.pieces);
        p.grid = illuminanceGrid(p.layout, fluxEach, s.maintenanceFactor);
        p.uniformity = uniformityOf(p.layout, fluxEach, s.maintenanceFactor, uniformityRequirement(kind, r.in.type));
    }
    return p;
}

// Without group separators a figure reads 1234.5 and not 1,234.5, which a spreadsheet could take
// for two cells or for text.
QLocale figureLocale(const QLocale &loc)
{
    QLocale out = loc;
    out.setNumberOptions(out.numberOptions() | QLocale::OmitGroupSeparator);
    return out;
}

QString number(double v, int decimals, const QLocale &loc)
{
    return finite(v) ? loc.toString(v, 'f', decimals) : QStringLiteral("—");
}

// These 19 captions set the column order that roomTexts() and totalsTexts() follow; csv() also
// relies on the positions of the text columns.
QStringList columnCaptions(const QString &currency)
{
    return {QStringLiteral("Floor"),
            QStringLiteral("Room"),
            QStringLiteral("Room type"),
            QStringLiteral("Area (m²)"),
            QStringLiteral("Norm (lx)"),
            QStringLiteral("Required flux (lm)"),
            QStringLiteral("Chosen flux (lm)"),
            QStringLiteral("Reached (lx)"),
            QStringLiteral("Status"),
            QStringLiteral("Installed power (W)"),
            QStringLiteral("Power density (W/m²)"),
            QStringLiteral("Operating hours (h/year)"),
            QStringLiteral("Energy (kWh/year)"),
            QStringLiteral("Energy per area (kWh/m²/year)"),
            QStringLiteral("Running cost (%1/year)").arg(currency),
            QStringLiteral("Room index K"),
            QStringLiteral("UF"),
            QStringLiteral("Lumen-method flux (lm)"),
            QStringLiteral("Lumen-method illuminance (lx)")};
}

QStringList roomTexts(const ProjectSummary &s, const RoomFigures &r, const QLocale &loc)
{
    Q_UNUSED(s);
    const RoomInput &in = r.in;
    // The requirement is computed for every room, with 0 for missing figures. A room with no
    // requirement row shows a dash instead of that made-up value.
    auto req = [&](double v, int d) { return in.hasRequirement ? number(v, d, loc) : QStringLiteral("—"); };
    return {in.floor,
            in.room,
            in.type,
            number(r.size.area, 2, loc),
            number(in.norm, 0, loc),
            req(r.now.powerNeed, 0),
            number(in.chosenFlux, 0, loc),
            req(r.now.reached, 2),
            r.status,
            number(r.energy.power, 1, loc),
            number(r.energy.density, 2, loc),
            number(r.energy.hours, 0, loc),
            number(r.energy.energy, 1, loc),
            number(r.energy.energyDensity, 1, loc),
            number(r.energy.cost, 2, loc),
            number(r.lumen.k, 3, loc),
            number(r.lumen.uf, 3, loc),
            number(r.lumen.fluxNeeded, 0, loc),
            number(r.lumen.illuminance, 2, loc)};
}

// Columns that cannot be summed, such as norm, status and room index, stay empty rather than
// showing a dash. The densities come from the totals, not from adding up the rooms' densities.
QStringList totalsTexts(const ProjectSummary &s, const QString &caption, const QString &floor, const Totals &t,
                        const QLocale &loc)
{
    const QString none;
    return {floor,
            caption,
            none,
            number(t.area, 2, loc),
            none,
            number(t.powerNeed, 0, loc),
            number(t.chosenFlux, 0, loc),
            none,
            none,
            number(t.power, 1, loc),
            number(t.density(), 2, loc),
            number(s.settings.hours(s.kind), 0, loc),
            number(t.energy, 1, loc),
            number(t.energyDensity(), 1, loc),
            number(t.cost, 2, loc),
            none,
            none,
            number(t.lumenFlux, 0, loc),
            none};
}

QStringList planCaptions()
{
    return {QStringLiteral("Layout"),         QStringLiteral("S/Hm"),         QStringLiteral("Emin (lx)"),
            QStringLiteral("Eavg (lx)"),      QStringLiteral("Emax (lx)"),    QStringLiteral("U0"),
            QStringLiteral("U0 required"),    QStringLiteral("Uniformity grid")};
}

// Repeats planOf() without illuminanceGrid(), whose map is the costly part and is not needed for
// the texts. The height and flux per piece must be derived as there, or the table and the plan
// would disagree.
QStringList planFigureTexts(const ProjectSummary &s, const RoomFigures &r, const QLocale &loc)
{
    // the plan's figures without its map: the layout and the standard's grid only
    const double hm = finite(r.in.height) ? r.in.height - s.settings.workPlane(s.kind) : NaN;
    const Layout l = layoutLuminaires(r.size.width, r.size.length, r.in.pieces, hm);
    Uniformity u;
    if (r.in.pieces > 0)
        u = uniformityOf(l, r.in.chosenFlux / double(r.in.pieces), s.settings.maintenanceFactor,
                         uniformityRequirement(s.kind, r.in.type));
    const QString none = QStringLiteral("—");
    return {l.columns > 0 ? QStringLiteral("%1 × %2").arg(l.columns).arg(l.rows) : none,
            number(l.sToHm, 2, loc),
            number(u.min, 1, loc),
            number(u.avg, 1, loc),
            number(u.max, 1, loc),
            uniformityText(u.u0, loc),
            number(u.required.u0, 2, loc),
            u.grid.valid() ? QStringLiteral("%1 × %2").arg(u.grid.nx).arg(u.grid.ny) : none};
}

QByteArray csv(const ProjectSummary &s, const QLocale &userLocale)
{
    const QLocale loc = figureLocale(userLocale);
    // Where the decimal sign is a comma, a comma cannot also separate the cells, so the semicolon
    // takes over.
    const QChar sep = loc.decimalPoint() == QLatin1String(",") ? u';' : u',';
    // floor, room, room type and status are texts (the order of roomTexts());
    // every other column holds figures, written as the numbers they are
    const auto textColumn = [](qsizetype c) { return c <= 2 || c == 8; };
    QString text;
    auto line = [&](const QStringList &cells, bool allText = false) {
        QStringList out;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString &v = cells[c];
            // Only texts go through CsvText(), so figures stay plain numbers. The dash for an
            // unknown figure becomes an empty cell, which does not turn a numeric column into
            // text.
            out << (v == QStringLiteral("—") ? QString() : allText || textColumn(c) ? exporttext::CsvText(v) : v);
        }
        text += exporttext::CsvRecord(out, sep) + QStringLiteral("\r\n");
    };
    // Empty cells that pad the total lines, so they are as wide as the room lines.
    const QStringList noPlan(planCaptions().size());
    // the currency in a caption is the user's text
    line(columnCaptions(s.settings.currency) + planCaptions(), true);
    for (const FloorGroup &f : s.floors) {
        for (int i = f.firstRoom; i < f.firstRoom + f.roomCount; ++i)
            line(roomTexts(s, s.rooms[i], loc) + planFigureTexts(s, s.rooms[i], loc));
        line(totalsTexts(s, QStringLiteral("Floor total"), f.floor, f.totals, loc) + noPlan);
    }
    line(totalsTexts(s, QStringLiteral("Project total"), QString(), s.totals, loc) + noPlan);
    // The leading bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding; without it "m²" may be misread.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void writeCsv(const QString &path, const ProjectSummary &s, const QLocale &loc)
{
    WriteFileAtomically(path, csv(s, loc));
}

// Returns -1 if the option is absent, so that the caller can tell "not asked for" from a finished
// run. Otherwise 0 means written, 1 that reading or writing failed, and 2 that the arguments were
// refused.
int RunSummaryCommand(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // what follows "--" is a file name, even "--summary"
    const auto optionsEnd = std::find(args.cbegin() + qMin<qsizetype>(1, args.size()), args.cend(),
                                      QStringLiteral("--"));
    if (std::none_of(args.cbegin() + qMin<qsizetype>(1, args.size()), optionsEnd, [](const QString &a) {
            return a == QLatin1String("--summary") || a.startsWith(QLatin1String("--summary="));
        }))
        return -1;
    const auto usage = [](const QString &why) {
        std::fprintf(stderr, "Orbeck_Designer: %s\nusage: Orbeck_Designer --summary FILE.csv PROJECT\n",
                     qPrintable(why));
        return 2;
    };
    QCommandLineParser parser;
    const QCommandLineOption option(QStringLiteral("summary"), QString(), QStringLiteral("file"));
    parser.addOption(option);
    if (!parser.parse(args))
        return usage(parser.errorText());
    if (const QString problem = OptionValueProblem(args, {QStringLiteral("summary")}); !problem.isEmpty())
        return usage(problem);
    const QString csvPath = parser.value(option);
    const QStringList positional = parser.positionalArguments();
    if (csvPath.isEmpty() || positional.size() != 1)
        return usage(QCoreApplication::translate("CommandLine", "--summary needs the file to write and one project."));
    const QString project = positional.constFirst();
    // the program's folder, where its own stores are, is known to an application only
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    if (const QString problem = OverwriteProblem(csvPath, {project}); !problem.isEmpty()) {
        std::fprintf(stderr, "Orbeck_Designer: %s\n", qPrintable(problem));
        return 2;
    }
    try {
        if (!QFileInfo(project).isFile())
            throw std::runtime_error(("No project file " + project).toStdString());
        // Opened read-only, as a summary has no reason to change the project. Exceptions from
        // opening, reading or writing all end in the handler below and give exit code 1.
        sql::Database db(project, sql::Database::ReadOnly);
        writeCsv(csvPath, summarize(readProject(db), Settings::load()), QLocale());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace summary
