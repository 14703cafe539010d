#pragma once

#include <QLocale>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <limits>

namespace sql {
class Database;
}

/// The figures of the project summary: energy and running cost, the
/// lumen-method check, the luminaires laid out on the room plan and the
/// evenness of their light. No widgets, so the window, the command line and
/// the tests share it. A figure that cannot be computed is NaN and shows "—".
namespace summary {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

/// The range a setting may take: the window's boxes and the stored values
/// read back share it.
struct Range {
    double lo, hi;
    bool holds(double v) const { return v >= lo && v <= hi; }
};
inline constexpr Range kMaintenanceFactorRange{0.05, 1.0};
inline constexpr Range kWorkPlaneRange{0.0, 20.0};
inline constexpr Range kTariffRange{0.0, 1000.0};
inline constexpr Range kHoursRange{0.0, 8760.0}; ///< hours in a year

/// The user's choices, kept in the user's settings (QSettings), not in a project.
struct Settings {
    double maintenanceFactor = 0.8;
    double workPlaneHome = 0.75;
    double workPlaneOffice = 0.85;
    double workPlaneIndustry = 0.85;
    double tariff = 0.25;
    QString currency = QStringLiteral("€");
    double hoursHome = 1000;
    double hoursOffice = 2500;
    double hoursIndustry = 4000;

    /// Working-plane height and operating hours of a project kind (NaN for an unknown kind).
    double workPlane(const QString &kind) const;
    double hours(const QString &kind) const;
    void setWorkPlane(const QString &kind, double v);
    void setHours(const QString &kind, double v);

    /// Stored values outside their range (or not numbers) give way to the
    /// default; their keys are added to replaced.
    static Settings load(QStringList *replaced = nullptr);
    void save() const;
    /// Forgets every stored value, so the defaults apply again.
    static void clearStored();
};

/// A floor or room takes part when its flag text begins with T or Y in either case.
bool isActive(const QString &flag);

/// One active room of an active floor, as the project file holds it (NaN where a value is missing).
struct RoomInput {
    qint64 floorId = 0;
    QString floor;
    qint64 roomId = 0;
    QString room;
    QString type;
    double width = NaN, length = NaN, height = NaN, area = NaN, norm = NaN, wallK = NaN;
    bool hasRequirement = false;
    double powerNeed = NaN, luxsNeed = NaN, luxsSelect = NaN;
    double chosenFlux = 0;     ///< Σ LumensCalc × Quantity
    double installedPower = 0; ///< Σ PowerLED × Quantity
    qint64 pieces = 0;         ///< Σ Quantity
};

struct ProjectInput {
    QString kind;
    QString name;
    QVector<RoomInput> rooms; ///< active rooms of active floors, floor by floor in ID order
};

/// Reads the active floors and rooms with their requirement and article sums (read only).
ProjectInput readProject(sql::Database &db);

/// Width and length a room is planned with: its X and Y, or a square of its area.
struct RoomSize {
    double width = NaN, length = NaN, area = NaN;
    bool valid() const { return width > 0 && length > 0 && area > 0; }
};
RoomSize roomSize(double width, double length, double area);

/// Utilisation factor of a general diffuse luminaire (ceiling 0.7, walls 0.5, floor 0.2) for room index k.
double utilisation0(double k);
/// A wall coefficient of 0, empty or not a number counts as 1.
double wallCoefficient(double wallK);

struct LumenCheck {
    bool valid = false;
    double hm = NaN, k = NaN, uf0 = NaN, uf = NaN;
    double fluxNeeded = NaN;  ///< norm × area / (UF × MF)
    double illuminance = NaN; ///< chosen flux × UF × MF / area
};
/// Pieces of the chosen article (flux each) the lumen method needs for the norm; -1 when unknown.
qint64 lumenPiecesNeeded(const LumenCheck &c, double fluxEach);
LumenCheck lumenMethod(const RoomSize &size, double height, double workPlane, double norm, double wallK,
                       double chosenFlux, double mf);

struct Energy {
    double power = 0, density = NaN, hours = NaN, energy = NaN, cost = NaN;
    double energyDensity = NaN; ///< kWh/m² a year
};
Energy energyOf(double power, double area, double hours, double tariff);

/// The simple method's figures from the room's current size, type, height,
/// walls and articles, as the editor computes them when the room is selected.
struct Requirement {
    double powerNeed = NaN; ///< lm the room needs
    double norm = NaN;      ///< lx
    double reached = NaN;   ///< lx the chosen articles reach
};
Requirement requirementOf(const RoomInput &r, const QString &kind);

/// "OK", "NO" or "None" from the stored reached and needed illuminance.
QString roomStatus(const RoomInput &r);
/// The same from the current figures; "None" for a room never selected.
QString roomStatus(const RoomInput &r, const Requirement &now);

/// Limits that keep a damaged file's counts from stalling the window.
inline constexpr qint64 kMaxLaidOut = 100000;        ///< pieces laid out on a plan
inline constexpr qsizetype kMaxGridLuminaires = 10000; ///< pieces the point method sums
inline constexpr double kMaxGridWork = 2e7;          ///< grid points × pieces

/// The chosen pieces laid out in rows × columns over the room.
struct Layout {
    int columns = 0; ///< along the width
    int rows = 0;    ///< along the length
    double width = NaN, length = NaN, hm = NaN;
    double spacingX = NaN, spacingY = NaN, wallX = NaN, wallY = NaN;
    double sToHm = NaN; ///< largest spacing / Hm
    bool uneven = false; ///< S/Hm above 1.5
    QVector<QPointF> positions;
};
Layout layoutLuminaires(double width, double length, qint64 count, double hm);

/// Horizontal illuminance at a working-plane point from a Lambertian downlight
/// hm above the plane at horizontal position lum.
double pointIlluminance(QPointF at, QPointF lum, double hm, double flux, double mf);

/// Illuminance on a grid of cell centres over the whole room (at most 0.25 m
/// apart, at least 20 × 20), direct light only: the map drawn on the plan.
struct IlluminanceGrid {
    int nx = 0, ny = 0;
    double stepX = 0, stepY = 0;
    QVector<double> values; ///< row by row, y outer
    double min = NaN, avg = NaN, max = NaN, u0 = NaN; ///< over the map
    bool valid() const { return nx > 0 && ny > 0; }
    double at(int ix, int iy) const { return values[iy * nx + ix]; }
};
IlluminanceGrid illuminanceGrid(const Layout &layout, double fluxEach, double mf);

/// The grid the lighting standard (EN 12464-1) evaluates uniformity on: the
/// room less a 0.5 m band along the walls, cell spacing p = 0.2 · 5^log10(d)
/// (at most 10 m), d the longer side of the area or the shorter one when the
/// sides' ratio is 2 or more; ⌈d / p⌉ points along d and as many of the same
/// spacing along the other side as fit best; values at cell centres.
struct EvaluationGrid {
    double bandX = 0, bandY = 0;      ///< left out along the walls (none where a side is too short)
    double width = NaN, length = NaN; ///< of the area evaluated
    int nx = 0, ny = 0;
    double stepX = NaN, stepY = NaN;
    bool valid() const { return nx > 0 && ny > 0; }
};
EvaluationGrid evaluationGrid(double roomWidth, double roomLength);

/// The lowest uniformity the standard asks of a room type; NaN where it sets
/// none (dwellings, rooms it does not name).
struct UniformityRequirement {
    double u0 = NaN;
    QString task; ///< what the standard calls the task area
};
UniformityRequirement uniformityRequirement(const QString &kind, const QString &roomType);

/// Emin, Eavg, Emax and U0 on the standard's grid and the verdict against the requirement.
struct Uniformity {
    EvaluationGrid grid;
    double min = NaN, avg = NaN, max = NaN, u0 = NaN;
    UniformityRequirement required;
    bool below = false; ///< U0 under the requirement
    bool valid() const { return grid.valid() && std::isfinite(avg); }
};
Uniformity uniformityOf(const Layout &layout, double fluxEach, double mf, const UniformityRequirement &required);

/// U0 as shown: cut, not rounded, to two decimals, so a value below a limit never shows as the limit.
QString uniformityText(double u0, const QLocale &loc);

struct RoomFigures {
    RoomInput in;
    RoomSize size;
    Requirement now;    ///< computed from the current data
    bool stale = false; ///< the stored requirement row differs from it
    QString status;     ///< from the current figures
    LumenCheck lumen;
    Energy energy;
};

/// The mark of a room whose stored figures are out of date.
QString staleFiguresText();

/// Sums over rooms; a sum no room gave a value to stays NaN ("—").
struct Totals {
    double area = NaN, powerNeed = NaN, chosenFlux = NaN, power = NaN, energy = NaN, cost = NaN, lumenFlux = NaN;
    double sizedPower = NaN;  ///< installed power of the rooms that have a size
    double sizedEnergy = NaN; ///< their energy a year
    qint64 pieces = 0;
    /// W/m² over the rooms with a size only, so a sizeless room's power does not count against no area.
    double density() const { return area > 0 && std::isfinite(sizedPower) ? sizedPower / area : NaN; }
    double energyDensity() const { return area > 0 && std::isfinite(sizedEnergy) ? sizedEnergy / area : NaN; }
    void add(const RoomFigures &r);
};

struct FloorGroup {
    qint64 floorId = 0;
    QString floor;
    int firstRoom = 0, roomCount = 0;
    Totals totals;
};

struct ProjectSummary {
    QString kind, name;
    Settings settings;
    QVector<RoomFigures> rooms;
    QVector<FloorGroup> floors;
    Totals totals;
};
ProjectSummary summarize(const ProjectInput &in, const Settings &s);

/// Plan of one room: layout and grid.
struct RoomPlan {
    RoomFigures room;
    Layout layout;
    IlluminanceGrid grid;
    Uniformity uniformity;
};
RoomPlan planOf(const RoomFigures &r, const Settings &s, const QString &kind);

/// Column captions with units, and the texts of one room row or a totals row (number formats of loc).
QStringList columnCaptions(const QString &currency);
QStringList roomTexts(const ProjectSummary &s, const RoomFigures &r, const QLocale &loc);
QStringList totalsTexts(const ProjectSummary &s, const QString &caption, const QString &floor, const Totals &t,
                        const QLocale &loc);

/// The plan's figures a CSV row adds: layout, S/Hm, Emin, Eavg, Emax, U0, U0 required, grid used.
QStringList planCaptions();
QStringList planFigureTexts(const ProjectSummary &s, const RoomFigures &r, const QLocale &loc);

/// The table as CSV: UTF-8 with a byte-order mark, the locale's decimal
/// separator, ";" between fields where that separator is a comma.
QByteArray csv(const ProjectSummary &s, const QLocale &loc);
/// Writes csv() whole or not at all; raises FileWriteError naming the file and the reason.
void writeCsv(const QString &path, const ProjectSummary &s, const QLocale &loc);

/// "--summary FILE.csv PROJECT" on the command line: writes the project's
/// summary table as CSV and returns the exit code (0; 1 with the reason on the
/// error stream; 2 for a command that is refused before anything is read: no
/// file or project named, an option where a value belongs, a target that is
/// the project or one of the program's own files); -1 when the option is not given.
int RunSummaryCommand(int argc, char *argv[]);

/// The user's locale without group separators: the figures shown, printed and exported.
QLocale figureLocale(const QLocale &loc = QLocale());

/// A number as shown ("—" for NaN or infinity).
QString number(double v, int decimals, const QLocale &loc);

} // namespace summary
