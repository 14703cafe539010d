// The project summary's figures: lumen-method check, energy and cost, the
// luminaire layout, the point method and the reading of a real project file.
// Expected figures are worked out by hand in the tables' comments.

#include "data/Globals.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "project/SummaryCalc.h"
#include "project/SummaryPlan.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace summary;

namespace {

// Checks the summary calculation from bare formulas up to the exported file. The early tests pass
// plain numbers to the calculation functions; the later ones write a small SQLite project with
// makeProject, read it back with readProject, pass the result through summarize, and then look at
// the figures, the room plan, the CSV or the command line. Table-driven slots take their rows from
// the slot of the same name ending in _data. NaN stands for a missing figure in inputs, results
// and expectations alike. The settings tests share one stored configuration, so they clear it
// before and after use.
constexpr double inf = std::numeric_limits<double>::infinity();

/// NaN stands for "no figure" on both sides.
bool near(double actual, double expected, double tol)
{
    // NaN is unequal to everything, itself included, so an expected NaN needs its own branch; the
    // tolerance test below would fail even when both sides are NaN.
    if (std::isnan(expected))
        return std::isnan(actual);
    // If the actual value alone is NaN, the difference is NaN and the comparison is false, so a
    // figure missing where a number is expected fails the check.
    return std::abs(actual - expected) <= tol;
}

// This is a macro because QVERIFY2 returns from the function it stands in: inside a helper
// function a failure would leave the helper and the test would run on. It also lets #actual print
// the checked expression. The expression appears more than once in the expansion, so it should
// have no side effects.
#define COMPARE_NEAR(actual, expected, tol)                                                                           \
    QVERIFY2(near((actual), (expected), (tol)),                                                                       \
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(actual, 0, 'g', 10).arg(expected)))

// floors 1 and 3 take part ("True", "yes"), floor 2 does not; room 2 is off,
// room 3 sits on the inactive floor; room 1 has a second requirement row whose
// articles must not count; room 5 has no requirement and a text for its width
const char *kProject = R"(
INSERT INTO BuildingMaster (ID, Floor, FloorActive) VALUES (1, 'Ground', 'True'), (2, 'Attic', 'False'),
  (3, 'First', 'yes');
INSERT INTO BuildingSlave (ID, FloorID, Room, RoomActive, Type_Room, X, Y, Z, AREA, Luxs, WallColorK) VALUES
  (1, 1, 'Office A', 'True', 'Standart office room', 5, 4, 3, 20, 500, 1.1),
  (2, 1, 'Store', 'False', 'Archive room', 2, 2, 3, 4, 200, 1.0),
  (3, 2, 'Attic room', 'True', 'Other room', 3, 3, 2.5, 9, 500, 1.0),
  (4, 3, 'Hall, east', 'True', 'Reception room', 0, 0, 2.85, 16, 300, NULL),
  (5, 1, 'Bare', 'T', NULL, 'abc', 3, 2.5, 0, NULL, NULL);
INSERT INTO BuildingLEDmaster (ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect) VALUES
  (1, 1, 9900, 500, 1818.1818), (2, 4, 4320, 300, 277.7778), (3, 1, 1, 1, 1);
INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, PowerLED, LumensCalc, Quantity) VALUES
  (1, 'A', 36, 3600, 6), (1, 'A', 36, 3600, 4), (2, 'B', 20, 2000, 2), (3, 'X', 999, 99999, 5);
)";

// Builds the project file and returns its path. The file name is fixed, so a folder holds one
// project, and the caller's temporary folder must outlive every use of the path. The connection is
// a local object and is gone before the caller opens the file again.
QString makeProject(const QTemporaryDir &dir, const QString &kind)
{
    const QString path = dir.filePath(QStringLiteral("p.orbeckprj"));
    sql::Database db(path);
    // The schema has to exist before the info row and the sample rows can be inserted.
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement st(db, ProjectInfoInsert());
    // The values are bound by position, so their order must follow the column order of
    // ProjectInfoInsert. The kind is the one value that varies between callers.
    st.bindAll({kind, QStringLiteral("p.orbeckprj"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-01"),
                QString(), QString(), QString()});
    st.run();
    db.exec(QLatin1String(kProject));
    return path;
}

} // namespace

// QTest runs the private slots as tests, with initTestCase first, and finds table slots by name.
// The temporary folder is a member so that it exists until the last test has run and is removed
// with the object.
class TestSummaryCalc : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

private Q_SLOTS:
    // the user's settings of this run stay in a folder of its own
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8()); }

    void activeFlag_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("active");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("lower true") << "true" << true;
        QTest::newRow("Yes") << "Yes" << true;
        // One letter is enough; the sample project relies on this too, with room 5 marked 'T'.
        QTest::newRow("y") << "y" << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("empty") << "" << false;
        // The flag is not trimmed: a space in front makes it inactive, although the same word
        // without the space is active.
        QTest::newRow("leading space") << " True" << false;
    }
    void activeFlag()
    {
        QFETCH(QString, flag);
        QFETCH(bool, active);
        QCOMPARE(isActive(flag), active);
    }

    // The rows pin a table of utilisation against room index K with linear steps between its
    // points: 0.75 gives 0.44, 1.0 gives 0.50, 1.5 gives 0.60, 2.5 gives 0.69 and 5.0 gives 0.77.
    void utilisation_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("uf0");
        // Below the first point the value shrinks in proportion to K: 0.44 × 0.375 / 0.75 = 0.22.
        QTest::newRow("below the table, proportional") << 0.375 << 0.22;
        QTest::newRow("first point") << 0.75 << 0.44;
        // Halfway between 0.50 and 0.60, so 0.55.
        QTest::newRow("between 1.0 and 1.5") << 1.25 << 0.55;
        // Halfway between 0.60 at K 1.5 and 0.69 at K 2.5, so 0.645.
        QTest::newRow("between 1.5 and 2.5") << 2.0 << 0.645;
        // Halfway between 0.69 and 0.77, so 0.73.
        QTest::newRow("between 2.5 and 5") << 3.75 << 0.73;
        QTest::newRow("last point") << 5.0 << 0.77;
        // Past the last point the value is held, not extrapolated.
        QTest::newRow("above the table") << 8.0 << 0.77;
        // The proportional rule would give 0 here; the result is NaN instead, so that a missing
        // room index reads as no figure.
        QTest::newRow("zero") << 0.0 << NaN;
        QTest::newRow("NaN") << NaN << NaN;
    }
    void utilisation()
    {
        QFETCH(double, k);
        QFETCH(double, uf0);
        COMPARE_NEAR(utilisation0(k), uf0, 1e-9);
    }

    // The k column has two uses: its number is the expected room index, and NaN in it says that
    // the whole check must be invalid.
    void lumenMethod_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("wallK");
        QTest::addColumn<double>("norm");
        QTest::addColumn<double>("chosen");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("uf");
        QTest::addColumn<double>("flux");
        QTest::addColumn<double>("lux");
        // working plane 0.85 m, MF 0.8 throughout
        // Hm 2.15; K = 20 / (2.15 × 9) = 1.0336; UF0 = 0.50 + 0.0336 / 0.5 × 0.10 = 0.50672;
        // UF = 0.50672 / 1.1 = 0.46065; flux = 500 × 20 / (0.46065 × 0.8) = 27135;
        // E = 36000 × 0.46065 × 0.8 / 20 = 663.34
        QTest::newRow("office 5 x 4") << 5.0 << 4.0 << 20.0 << 3.0 << 1.1 << 500.0 << 36000.0 << 1.03359 << 0.460653
                                      << 27135.3 << 663.34;
        // UF = UF0 = 0.50672; flux = 10000 / (0.50672 × 0.8) = 24668.6
        QTest::newRow("zero wall coefficient counts as 1")
            << 5.0 << 4.0 << 20.0 << 3.0 << 0.0 << 500.0 << 0.0 << 1.03359 << 0.506718 << 24668.6 << 0.0;
        // NaN has to be caught separately from zero, since it would otherwise pass through the
        // division by the wall coefficient and turn both results into NaN.
        QTest::newRow("NaN wall coefficient counts as 1")
            << 5.0 << 4.0 << 20.0 << 3.0 << NaN << 500.0 << 0.0 << 1.03359 << 0.506718 << 24668.6 << 0.0;
        // 16 m² only: a 4 × 4 square, Hm 2, K = 16 / (2 × 8) = 1; UF 0.5; flux = 300 × 16 / 0.4 = 12000
        QTest::newRow("area only") << 0.0 << 0.0 << 16.0 << 2.85 << 1.0 << 300.0 << 4000.0 << 1.0 << 0.5 << 12000.0
                                   << 100.0;
        // An infinite side is dropped like a zero one, and the size falls back to the square with
        // the same area: √16 = 4 m a side, which gives the figures of the row above.
        QTest::newRow("infinite width, area only") << inf << 4.0 << 16.0 << 2.85 << 1.0 << 300.0 << 0.0 << 1.0
                                                   << 0.5 << 12000.0 << 0.0;
        // K = 1 / (2.15 × 2) = 0.23256, UF0 = 0.44 × 0.23256 / 0.75 = 0.13643
        QTest::newRow("small room, K below 0.75")
            << 1.0 << 1.0 << 1.0 << 3.0 << 1.0 << 100.0 << 0.0 << 0.232558 << 0.136434 << 916.2 << 0.0;
        // K = 1600 / (2 × 80) = 10
        QTest::newRow("large hall, K above 5")
            << 40.0 << 40.0 << 1600.0 << 2.85 << 1.0 << 100.0 << 0.0 << 10.0 << 0.77 << 259740.3 << 0.0;
        // The norm enters the needed flux alone. K, UF and the illuminance from the chosen
        // luminaires still come out, and the check stays valid.
        QTest::newRow("no norm") << 5.0 << 4.0 << 20.0 << 3.0 << 1.1 << NaN << 36000.0 << 1.03359 << 0.460653 << NaN
                                 << 663.34;
        // Hm is 0.85 − 0.85 = 0, and K would divide by it.
        QTest::newRow("height at the working plane")
            << 5.0 << 4.0 << 20.0 << 0.85 << 1.0 << 500.0 << 1000.0 << NaN << NaN << NaN << NaN;
        // Hm would be 0.5 − 0.85 = −0.35 m, which would turn K and the flux negative instead of
        // leaving them out.
        QTest::newRow("height below the working plane")
            << 5.0 << 4.0 << 20.0 << 0.5 << 1.0 << 500.0 << 1000.0 << NaN << NaN << NaN << NaN;
        // With neither sides nor area there is nothing to build a size from, so no square can
        // stand in.
        QTest::newRow("no size") << 0.0 << 0.0 << 0.0 << 3.0 << 1.0 << 500.0 << 1000.0 << NaN << NaN << NaN << NaN;
        // NaN fails every ordering test, so a check for a height at or below the plane would not
        // stop it by itself.
        QTest::newRow("NaN height") << 5.0 << 4.0 << 20.0 << NaN << 1.0 << 500.0 << 1000.0 << NaN << NaN << NaN
                                    << NaN;
        // An infinite height would give K = 0 rather than an error, so it must be refused as
        // input.
        QTest::newRow("infinite height") << 5.0 << 4.0 << 20.0 << inf << 1.0 << 500.0 << 1000.0 << NaN << NaN << NaN
                                         << NaN;
    }
    void lumenMethod()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(double, area);
        QFETCH(double, height);
        QFETCH(double, wallK);
        QFETCH(double, norm);
        QFETCH(double, chosen);
        QFETCH(double, k);
        QFETCH(double, uf);
        QFETCH(double, flux);
        QFETCH(double, lux);
        // The call takes the norm before the wall coefficient, while the table lists them the
        // other way round. The namespace is spelled out because this slot has the same name and
        // would hide the function under test.
        const LumenCheck c = summary::lumenMethod(roomSize(width, length, area), height, 0.85, norm, wallK, chosen, 0.8);
        // Validity is tied to K, not to the flux: the row without a norm is valid although its
        // flux is NaN.
        QCOMPARE(c.valid, !std::isnan(k));
        // The tolerances follow the digits given in the table, which are rounded, so tightening
        // them would fail correct results.
        COMPARE_NEAR(c.k, k, 1e-5);
        COMPARE_NEAR(c.uf, uf, 1e-6);
        COMPARE_NEAR(c.fluxNeeded, flux, 0.1);
        COMPARE_NEAR(c.illuminance, lux, 0.01);
    }

    void energy_data()
    {
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("density");
        QTest::addColumn<double>("kwh");
        QTest::addColumn<double>("cost");
        // 10 × 36 W = 360 W over 20 m² at 2,500 h and 0.25: 18 W/m², 900 kWh, 225.00
        QTest::newRow("office") << 360.0 << 20.0 << 2500.0 << 18.0 << 900.0 << 225.0;
        // The area is a divisor for the density only, so energy and cost must survive without it.
        QTest::newRow("zero area") << 360.0 << 0.0 << 2500.0 << NaN << 900.0 << 225.0;
        QTest::newRow("NaN area") << 360.0 << NaN << 2500.0 << NaN << 900.0 << 225.0;
        // Zero power is a known figure: the results are real zeros, not missing ones.
        QTest::newRow("no pieces") << 0.0 << 20.0 << 1000.0 << 0.0 << 0.0 << 0.0;
        // Hours are missing, so energy and the cost built on it are missing, while the density,
        // which needs no hours, stays 360 / 20 = 18.
        QTest::newRow("unknown kind has no hours") << 360.0 << 20.0 << NaN << 18.0 << NaN << NaN;
        // Infinity must not travel on as an infinite figure; all three results become NaN.
        QTest::newRow("infinite power") << inf << 20.0 << 2500.0 << NaN << NaN << NaN;
    }
    void energy()
    {
        QFETCH(double, power);
        QFETCH(double, area);
        QFETCH(double, hours);
        QFETCH(double, density);
        QFETCH(double, kwh);
        QFETCH(double, cost);
        // The tariff is fixed at 0.25 per kWh for all rows: 360 W × 2500 h / 1000 = 900 kWh, and
        // 900 × 0.25 = 225.
        const Energy e = energyOf(power, area, hours, 0.25);
        COMPARE_NEAR(e.density, density, 1e-9);
        COMPARE_NEAR(e.energy, kwh, 1e-9);
        COMPARE_NEAR(e.cost, cost, 1e-9);
    }

    // An expected layout of 0 × 0 stands for no layout at all, with NaN for the spacings and no
    // positions.
    void layout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("hm");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::addColumn<double>("sToHm");
        QTest::addColumn<bool>("uneven");
        // pairs of 10: 10×1, 5×2, 2×5, 1×10; |ln(c/r) − ln 1.25| is smallest for 5×2;
        // S/Hm = 2.0 / 2.15 = 0.93
        QTest::newRow("10 in 5 x 4") << 5.0 << 4.0 << qint64(10) << 2.15 << 5 << 2 << 1.0 << 2.0 << 0.930233 << false;
        // The room above turned by a quarter: columns and rows swap, and S/Hm stays the same
        // because it uses the larger of the two spacings.
        QTest::newRow("10 in 4 x 5") << 4.0 << 5.0 << qint64(10) << 2.15 << 2 << 5 << 2.0 << 1.0 << 0.930233 << false;
        // A prime count leaves 7×1 and 1×7. Against ln 1.25 = 0.22 they miss by 1.72 and 2.17, so
        // 7×1 wins. The larger spacing of 4 m gives 4 / 2.15 = 1.86, which counts as uneven.
        QTest::newRow("prime 7 gets one row") << 5.0 << 4.0 << qint64(7) << 2.15 << 7 << 1 << 5.0 / 7 << 4.0
                                              << 4.0 / 2.15 << true;
        // S/Hm is 3 / 2 = 1.5 and is not yet uneven, while the 1.86 of the row above is; the limit
        // lies between them, with 1.5 itself still accepted.
        QTest::newRow("one piece") << 3.0 << 3.0 << qint64(1) << 2.0 << 1 << 1 << 3.0 << 3.0 << 1.5 << false;
        QTest::newRow("4 in a square") << 20.0 << 20.0 << qint64(4) << 2.0 << 2 << 2 << 10.0 << 10.0 << 5.0 << true;
        // The layout does not need the height, so it is still found. Only S/Hm is missing, and
        // without it nothing is reported as uneven.
        QTest::newRow("no height above the plane") << 5.0 << 4.0 << qint64(10) << 0.0 << 5 << 2 << 1.0 << 2.0 << NaN
                                                   << false;
        QTest::newRow("no pieces") << 5.0 << 4.0 << qint64(0) << 2.15 << 0 << 0 << NaN << NaN << NaN << false;
        // A negative count is treated like zero rather than reaching the search for factor pairs.
        QTest::newRow("negative pieces") << 5.0 << 4.0 << qint64(-3) << 2.15 << 0 << 0 << NaN << NaN << NaN << false;
        // One missing side is enough to refuse the layout, even with a valid count.
        QTest::newRow("no size") << 0.0 << 4.0 << qint64(4) << 2.15 << 0 << 0 << NaN << NaN << NaN << false;
        // 99991 is prime: one row, found without trying every count
        QTest::newRow("large prime") << 5.0 << 4.0 << qint64(99991) << 2.15 << 99991 << 1 << 5.0 / 99991 << 4.0
                                     << 4.0 / 2.15 << true;
        // A count of 10^12 does not fit the int columns and would ask for as many positions, so it
        // must give the empty layout instead of being tried.
        QTest::newRow("count of a damaged file") << 5.0 << 4.0 << qint64(1000000000000) << 2.15 << 0 << 0 << NaN
                                                 << NaN << NaN << false;
    }
    void layout()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(qint64, count);
        QFETCH(double, hm);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(double, sx);
        QFETCH(double, sy);
        QFETCH(double, sToHm);
        QFETCH(bool, uneven);
        const Layout l = layoutLuminaires(width, length, count, hm);
        QCOMPARE(l.columns, columns);
        QCOMPARE(l.rows, rows);
        COMPARE_NEAR(l.spacingX, sx, 1e-9);
        COMPARE_NEAR(l.spacingY, sy, 1e-9);
        // Half of a NaN spacing is NaN, so these two checks also hold for the rows without a
        // layout.
        COMPARE_NEAR(l.wallX, sx / 2, 1e-9);
        COMPARE_NEAR(l.wallY, sy / 2, 1e-9);
        COMPARE_NEAR(l.sToHm, sToHm, 1e-5);
        QCOMPARE(l.uneven, uneven);
        // The factor is widened first so that the product is formed as qsizetype. For an empty
        // layout this requires an empty list.
        QCOMPARE(l.positions.size(), qsizetype(columns) * rows);
        // first() and last() need a non-empty list, so rows without a layout stop here.
        if (columns > 0) {
            // wall distance half the spacing on every side
            QCOMPARE(l.positions.first(), QPointF(sx / 2, sy / 2));
            // The last position lies in the corner opposite the first. For 10 pieces in 5 × 4 m
            // that is (5 − 0.5, 4 − 1) = (4.5, 3).
            COMPARE_NEAR(l.positions.last().x(), width - sx / 2, 1e-9);
            COMPARE_NEAR(l.positions.last().y(), length - sy / 2, 1e-9);
        }
    }

    void pointMethod()
    {
        // one 3,000 lm luminaire 2 m above the centre of a 4 × 4 m plane, MF 1:
        // below it E = Φ/(π h²) = 3000 / (4π) = 238.73 lx; at a corner d² = 8, r² = 12,
        // E = Φ h² / (π r⁴) = 3000 × 4 / (π × 144) = 26.53 lx
        const QPointF centre(2, 2);
        COMPARE_NEAR(pointIlluminance(centre, centre, 2, 3000, 1), 238.73, 0.01);
        COMPARE_NEAR(pointIlluminance(QPointF(0, 0), centre, 2, 3000, 1), 26.53, 0.01);
        // The opposite corner is equally far away, so the same 26.53 lx applies before the
        // maintenance factor scales it to 21.22 lx.
        COMPARE_NEAR(pointIlluminance(QPointF(4, 4), centre, 2, 3000, 0.8), 26.53 * 0.8, 0.01);
    }

    // NaN in emin means that the row checks the shape of the grid and no light values, unlike
    // other tables where NaN is an expected result.
    void illuminanceGrid_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<double>("emin");
        QTest::addColumn<double>("eavg");
        QTest::addColumn<double>("u0");
        // two 3,000 lm pieces over 4 × 2 m, Hm 2, MF 1: laid out 2 × 1 at (1, 1) and (3, 1).
        // Grid: 4 / 0.25 = 16 and 2 / 0.25 = 8 are fewer than 20, so 20 × 20 cell centres,
        // steps 0.2 m and 0.1 m; the darkest point is the corner centre (0.1, 0.05):
        //   to (1, 1): d² = 0.81 + 0.9025 = 1.7125, r² = 5.7125, r⁴ = 32.633
        //   to (3, 1): d² = 8.41 + 0.9025 = 9.3125, r² = 13.3125, r⁴ = 177.22
        //   E = 3000 × 4 / π × (1/32.633 + 1/177.22) = 3819.7 × 0.036287 = 138.6 lx
        // The average is the flux landing on the room over its area. A Lambertian
        // point h above a corner of an a × b rectangle sends it the fraction
        //   F(a, b) = 1/(2π) [A/√(1+A²) atan(B/√(1+A²)) + B/√(1+B²) atan(A/√(1+B²))], A = a/h, B = b/h;
        // each piece sees two 1 × 1 and two 3 × 1 rectangles: F(1,1) = 0.05986, F(3,1) = 0.10204,
        // fraction = 2 × 0.05986 + 2 × 0.10204 = 0.3238; Eavg = 2 × 3000 × 0.3238 / 8 = 242.9 lx
        // (the grid's midpoint sum agrees within 0.1 %); U0 = 138.6 / 242.9 = 0.571
        QTest::newRow("two pieces") << 4.0 << 2.0 << qint64(2) << 20 << 20 << 138.6 << 242.9 << 0.571;
        // one piece in the middle of 4 × 4: Eavg = 3000 × 4 F(2,2) / 16, F(2,2) = 0.13853 → 103.9 lx;
        // darkest cell centre (0.1, 0.1): d² = 7.22, r² = 11.22, r⁴ = 125.89,
        // E = 3000 × 4 / (π × 125.89) = 30.34 lx; U0 = 30.34 / 103.9 = 0.292
        QTest::newRow("one piece") << 4.0 << 4.0 << qint64(1) << 20 << 20 << 30.34 << 103.9 << 0.292;
        // a long hall gets points at most 0.25 m apart: 10 / 0.25 = 40
        QTest::newRow("0.25 m grid") << 10.0 << 2.0 << qint64(5) << 40 << 20 << NaN << NaN << NaN;
        // 400 × 400 points × 1,000 pieces would be 1.6e8 sums: thinned to 2e7
        QTest::newRow("large hall thins out") << 100.0 << 100.0 << qint64(1000) << 141 << 141 << NaN << NaN << NaN;
    }
    void illuminanceGrid()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(qint64, count);
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(double, emin);
        QFETCH(double, eavg);
        QFETCH(double, u0);
        const Layout l = layoutLuminaires(width, length, count, 2.0);
        // The mounting height is not an argument here: it travels inside the layout, which was
        // made with Hm 2.0.
        const IlluminanceGrid g = summary::illuminanceGrid(l, 3000, 1.0);
        // For the thinned hall, 2e7 sums over 1,000 pieces leave 20,000 points, and √20,000 =
        // 141.4 gives 141 a side. In the long hall the short side would need 8 points but is
        // raised to 20.
        QCOMPARE(g.nx, nx);
        QCOMPARE(g.ny, ny);
        QCOMPARE(g.values.size(), qsizetype(nx) * ny);
        // The shape has been checked by now. Going on would compare against NaN and fail, because
        // the grid does have values.
        if (std::isnan(emin))
            return;
        COMPARE_NEAR(g.min, emin, 0.1);
        // The expected average comes from the exact flux fraction, while the grid adds up cell
        // centres, so the tolerance is relative, at 0.2 %.
        COMPARE_NEAR(g.avg, eavg, eavg * 0.002);
        COMPARE_NEAR(g.u0, u0, 0.002);
    }

    void standardGrid_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<double>("band");
        // 12 × 8 m less the 0.5 m band: 11 × 7, ratio below 2, d = 11;
        // p = 0.2 × 5^log10(11) = 1.069, ⌈11 / 1.069⌉ = 11 points 1.0 m apart, 7 / 1.0 = 7 the other way
        QTest::newRow("open plan") << 12.0 << 8.0 << 11 << 7 << 0.5;
        // 59 × 29: ratio 2.03, so d is the shorter side 29; p = 0.2 × 5^log10(29) = 2.107,
        // ⌈29 / 2.107⌉ = 14 points 2.071 m apart, 59 / 2.071 = 28.5 → 28
        QTest::newRow("hall") << 60.0 << 30.0 << 28 << 14 << 0.5;
        // a corridor too narrow for the band keeps its width; 29 × 1.8: d = 1.8, p = 0.2 × 5^0.255 = 0.302,
        // ⌈1.8 / 0.302⌉ = 6 points 0.3 m apart, 29 / 0.3 = 96.7 → 97
        QTest::newRow("corridor") << 30.0 << 1.8 << 97 << 6 << 0.0;
    }
    void standardGrid()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(double, band);
        const EvaluationGrid g = evaluationGrid(width, length);
        QCOMPARE(g.nx, nx);
        QCOMPARE(g.ny, ny);
        // The exact comparison works because 0.5 and 0.0 are exact in binary. The Y side is the
        // one checked because it is the corridor's narrow side: a band on both edges would leave
        // just 0.8 m of its 1.8 m.
        QCOMPARE(g.bandY, band);
    }

    // NaN in u0 or mapU0 means that the value is not checked in that row. The last column says
    // whether U0 falls below what the kind and room type require.
    void uniformityOnTheStandardsGrid_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<qint64>("pieces");
        QTest::addColumn<double>("hm");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("u0");
        QTest::addColumn<double>("mapU0");
        QTest::addColumn<bool>("below");
        // values summed by hand over the cell centres of the grids above, E ∝ hm² / r⁴ per piece:
        // 24 panels 6 × 4 on a regular 2 m grid, S/Hm 0.93: 0.744 on the standard's grid, 0.399 over the whole room
        QTest::newRow("open plan, office") << 12.0 << 8.0 << qint64(24) << 2.0 / 0.93 << KindOffice
                                           << "Standart office room" << 0.744 << 0.399 << false;
        // 60 high bays laid out 12 × 5, Hm 8 m: 0.499 on the grid, rough work asks 0.40
        QTest::newRow("hall, production") << 60.0 << 30.0 << qint64(60) << 8.0 << KindIndustry << "Production hall"
                                          << 0.499 << 0.357 << false;
        // The geometry and the U0 of 0.499 are those of the row above; the room type alone raises
        // the requirement past that value and turns the result to below.
        QTest::newRow("hall, fine machining") << 60.0 << 30.0 << qint64(60) << 8.0 << KindIndustry
                                              << "Fine Machining hall" << 0.499 << 0.357 << true;
        // homes are outside the standard: U0 shown, nothing required
        QTest::newRow("home") << 4.0 << 4.0 << qint64(1) << 2.0 << KindHome << "Living room" << NaN << NaN << false;
    }
    void uniformityOnTheStandardsGrid()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(qint64, pieces);
        QFETCH(double, hm);
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(double, u0);
        QFETCH(double, mapU0);
        QFETCH(bool, below);
        const Layout l = layoutLuminaires(width, length, pieces, hm);
        // U0 is the minimum over the average, so the flux of 3000 and the factor 0.8 cancel out
        // and do not affect the expected values.
        const Uniformity u = uniformityOf(l, 3000, 0.8, uniformityRequirement(kind, type));
        QVERIFY(u.valid());
        // The home row has light and therefore a real U0; comparing it with the table's NaN would
        // fail, hence the guard.
        if (!std::isnan(u0))
            COMPARE_NEAR(u.u0, u0, 0.002);
        if (!std::isnan(mapU0))
            COMPARE_NEAR(summary::illuminanceGrid(l, 3000, 0.8).u0, mapU0, 0.01);
        QCOMPARE(u.below, below);
        // Homes have no required value, and a missing requirement must not be reported as below
        // it.
        QCOMPARE(std::isnan(u.required.u0), kind == KindHome);
    }

    void uniformityShownCut()
    {
        // a value just under the limit never reads as the limit
        QCOMPARE(uniformityText(0.3993, QLocale::c()), QStringLiteral("0.39"));
        // A value that already has two decimals must keep them, although 0.74 has no exact binary
        // form and a careless cut could lose the last digit.
        QCOMPARE(uniformityText(0.74, QLocale::c()), QStringLiteral("0.74"));
        QCOMPARE(uniformityText(NaN, QLocale::c()), QStringLiteral("—"));
    }

    // The rows cover the ways to end up without a grid: a layout that is empty, a height or flux
    // that gives no light, and a count too large to sum.
    void noGridWithoutLight_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("hm");
        QTest::addColumn<double>("flux");
        QTest::newRow("no pieces") << qint64(0) << 2.0 << 3000.0;
        // The layout exists here, since it does not need the height, so it is the grid that has to
        // refuse.
        QTest::newRow("height at the plane") << qint64(4) << 0.0 << 3000.0;
        QTest::newRow("no flux") << qint64(4) << 2.0 << 0.0;
        QTest::newRow("NaN flux") << qint64(4) << 2.0 << NaN;
        // The layout accepts this count, as the 99991 pieces in its own test show; the refusal
        // comes from the grid, whose cost grows with points times pieces.
        QTest::newRow("more pieces than the point method sums") << qint64(10001) << 2.0 << 3000.0;
    }
    void noGridWithoutLight()
    {
        QFETCH(qint64, count);
        QFETCH(double, hm);
        QFETCH(double, flux);
        QVERIFY(!summary::illuminanceGrid(layoutLuminaires(5, 4, count, hm), flux, 0.8).valid());
    }

    // Warnings are listed in the order they appear and match as fragments of the shown text;
    // lastLine has to match the start of the last line, whether or not it is a warning.
    void planWarnings_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<qint64>("pieces");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("lastLine");
        // 5 × 4 m, working plane 0.85 m, 3,000 lm a piece
        QTest::newRow("even") << 3.0 << qint64(10) << QStringList() << "Point method on 20 × 20 points";
        // one piece: S/Hm = 5 / 2.15 = 2.33, and the corners get little
        QTest::newRow("one piece")
            << 3.0 << qint64(1)
            << QStringList{"Spacing-to-height ratio S/Hm 2.33: light may be uneven",
                           "below the 0.60 the lighting standard asks for offices"}
            << "Point method";
        // Without height above the plane the plan ends at this message, so the same line is both
        // the single warning and the last line.
        QTest::newRow("at the working plane") << 0.85 << qint64(4)
                                              << QStringList{"The room is not higher than the working plane"}
                                              << "The room is not higher";
        // Choosing nothing is a normal state of a room: the plan says so in its last line but does
        // not mark it as a warning.
        QTest::newRow("none chosen") << 3.0 << qint64(0) << QStringList() << "No luminaires are chosen";
        QTest::newRow("damaged count") << 3.0 << qint64(200000) << QStringList{"200000 pieces are too many"}
                                       << "200000 pieces";
    }
    // The room figures are filled by hand, without summarize, so that planOf is tested with just
    // the height and the count changing.
    void planWarnings()
    {
        QFETCH(double, height);
        QFETCH(qint64, pieces);
        QFETCH(QStringList, warnings);
        QFETCH(QString, lastLine);
        RoomFigures r;
        r.in.room = QStringLiteral("R");
        r.in.type = QStringLiteral("Standart office room");
        r.in.height = height;
        r.in.pieces = pieces;
        // The chosen flux is the total for the room. Multiplying by the count keeps the flux of
        // one piece at 3,000 lm in every row.
        r.in.chosenFlux = 3000.0 * double(pieces);
        r.size = roomSize(5, 4, 20);
        const QVector<PlanLine> lines = PlanLines(planOf(r, Settings(), KindOffice), QLocale::c());
        QStringList shown;
        for (const PlanLine &l : lines)
            if (l.warning)
                shown << l.text;
        // The counts are compared first: a mismatch ends the test here, so the loop below cannot
        // index past the shorter list.
        QCOMPARE(shown.size(), warnings.size());
        for (int i = 0; i < warnings.size(); ++i)
            QVERIFY2(shown[i].contains(warnings[i]), qPrintable(shown[i]));
        QVERIFY2(lines.last().text.startsWith(lastLine), qPrintable(lines.last().text));
    }

    void status_data()
    {
        QTest::addColumn<bool>("requirement");
        QTest::addColumn<double>("need");
        QTest::addColumn<double>("reached");
        QTest::addColumn<QString>("status");
        QTest::newRow("met") << true << 500.0 << 500.0 << "OK";
        // The comparison is strict, with no rounding allowance: 499.9 does not meet 500, while 500
        // in the row above does.
        QTest::newRow("short") << true << 500.0 << 499.9 << "NO";
        // A norm of zero is handled as no norm, so a reached value of 100 is not reported as
        // meeting it.
        QTest::newRow("no norm") << true << 0.0 << 100.0 << "None";
        QTest::newRow("norm missing") << true << NaN << 100.0 << "None";
        // With a norm set, a missing reached value counts as not met rather than as unknown.
        QTest::newRow("reached missing") << true << 500.0 << NaN << "NO";
        // The room has no requirement row, so there is nothing to judge.
        QTest::newRow("never selected") << false << NaN << NaN << "None";
    }
    void status()
    {
        QFETCH(bool, requirement);
        QFETCH(double, need);
        QFETCH(double, reached);
        QFETCH(QString, status);
        RoomInput r;
        r.hasRequirement = requirement;
        r.luxsNeed = need;
        r.luxsSelect = reached;
        QCOMPARE(roomStatus(r), status);
    }

    // Follows the sample project through reading, summing and planning, with the rooms' and
    // floors' figures checked before the totals built from them.
    void projectFile()
    {
        QTemporaryDir dir;
        sql::Database db(makeProject(dir, KindOffice), sql::Database::ReadOnly);
        const ProjectInput in = readProject(db);
        QCOMPARE(in.kind, KindOffice);
        QStringList names;
        for (const RoomInput &r : in.rooms)
            names << r.floor + QLatin1Char('/') + r.room;
        // Store is switched off and Attic room sits on an inactive floor, so both drop out. The
        // rooms come floor by floor, which puts Bare, the last row inserted, ahead of the hall.
        QCOMPARE(names, (QStringList{"Ground/Office A", "Ground/Bare", "First/Hall, east"}));
        const RoomInput &a = in.rooms[0];
        // The two rows of article A add up, 6 + 4. The 5 pieces of article X belong to the second
        // requirement row and must not appear.
        QCOMPARE(a.pieces, qint64(10));
        // 10 pieces × 3,600 lm; counting article X as well would add 499,995 lm.
        QCOMPARE(a.chosenFlux, 36000.0);
        QCOMPARE(a.installedPower, 360.0);
        QVERIFY(std::isnan(in.rooms[1].width)); // text in a number column
        QVERIFY(!in.rooms[1].hasRequirement);

        const ProjectSummary s = summarize(in, Settings());
        // Attic is inactive and gets no entry, so index 1 is First.
        QCOMPARE(s.floors.size(), 2);
        const RoomFigures &office = s.rooms[0];
        QCOMPARE(office.status, QStringLiteral("OK"));
        COMPARE_NEAR(office.lumen.fluxNeeded, 27135.3, 0.1);
        COMPARE_NEAR(office.energy.density, 18.0, 1e-9);
        COMPARE_NEAR(office.energy.energy, 900.0, 1e-9);
        COMPARE_NEAR(office.energy.cost, 225.0, 1e-9);
        // Bare has no requirement row, which gives None rather than NO.
        QCOMPARE(s.rooms[1].status, QStringLiteral("None"));
        // Its width is text and its area is 0, so no size can be formed.
        QVERIFY(!s.rooms[1].lumen.valid);
        // area only: 4 × 4, Hm 2, UF 0.5: 12000 lm; 4000 lm × 0.4 / 16 = 100 lx; 40 W × 2500 h = 100 kWh
        const RoomFigures &hall = s.rooms[2];
        // The stored 277.78 lx is below the 300 lx asked for.
        QCOMPARE(hall.status, QStringLiteral("NO"));
        COMPARE_NEAR(hall.lumen.fluxNeeded, 12000.0, 1e-6);
        COMPARE_NEAR(hall.lumen.illuminance, 100.0, 1e-9);
        COMPARE_NEAR(hall.energy.cost, 25.0, 1e-9);

        const Totals &ground = s.floors[0].totals;
        // Bare stands on the same floor but has no usable area; it must add nothing rather than
        // turn the sum into NaN.
        QCOMPARE(ground.area, 20.0);
        QCOMPARE(ground.power, 360.0);
        QCOMPARE(ground.pieces, qint64(10));
        QCOMPARE(s.totals.area, 36.0);
        // 9,900 + 4,320 from the first requirement row of each room.
        QCOMPARE(s.totals.powerNeed, 14220.0);
        // 36,000 lm in the office and 2 × 2,000 lm in the hall.
        QCOMPARE(s.totals.chosenFlux, 40000.0);
        QCOMPARE(s.totals.energy, 1000.0);
        QCOMPARE(s.totals.cost, 250.0);
        // 360 W in the office plus 2 × 20 W in the hall make 400 W over 36 m², or 11.11 W/m².
        COMPARE_NEAR(s.totals.density(), 400.0 / 36, 1e-9);
        COMPARE_NEAR(s.totals.lumenFlux, 39135.3, 0.1);

        // the plan of the area-only room: 2 pieces in a 4 × 4 square, Hm 2
        const RoomPlan plan = planOf(hall, s.settings, s.kind);
        // In a square, 2 × 1 and 1 × 2 fit equally well, since both miss ln 1 by ln 2. The product
        // is checked so that the test does not depend on which one is picked.
        QCOMPARE(plan.layout.columns * plan.layout.rows, 2);
        QVERIFY(plan.grid.valid());
        // home rooms work at 0.75 m and 1,000 h
        const ProjectSummary home = summarize(ProjectInput{KindHome, {}, in.rooms}, Settings());
        // 3 m less the home working plane of 0.75 m; an office would give 2.15 m.
        COMPARE_NEAR(home.rooms[0].lumen.hm, 2.25, 1e-9);
        // 360 W × 1,000 h = 360 kWh.
        COMPARE_NEAR(home.rooms[0].energy.energy, 360.0, 1e-9);
        // a kind the program does not know has no hours and no working plane
        const ProjectSummary odd = summarize(ProjectInput{QStringLiteral("Other"), {}, in.rooms}, Settings());
        // Without a working plane there is no Hm, so the lumen check is invalid even though the
        // room and its luminaires are the same as before.
        QVERIFY(!odd.rooms[0].lumen.valid);
        QVERIFY(std::isnan(odd.rooms[0].energy.energy));
    }

    void liveFigures()
    {
        QTemporaryDir dir;
        const QString path = makeProject(dir, KindOffice);
        {
            // an outside client changed the size after the room was last selected:
            // the requirement row still holds 9,900 lm for 20 m²
            sql::Database db(path);
            // The width is changed together with the area, 7 × 4 = 28, so that the sides and the
            // area still agree.
            db.exec(QStringLiteral("UPDATE BuildingSlave SET AREA = 28, X = 7 WHERE ID = 1"));
        }
        // The scope above has ended the writing connection, so this one reads the file as an
        // outside client would have left it.
        sql::Database db(path, sql::Database::ReadOnly);
        const ProjectSummary s = summarize(readProject(db), Settings());
        const RoomFigures &office = s.rooms[0];
        // 28 m² × 450 lm/m² × walls 1.1 = 13,860 lm; 36,000 lm × 500 lx / 13,860 lm = 1,298.70 lx
        COMPARE_NEAR(office.now.powerNeed, 13860.0, 1e-6);
        COMPARE_NEAR(office.now.reached, 1298.70, 0.005);
        // The stored 9,900 lm equals 20 × 450 × 1.1 and no longer matches the 13,860 lm for 28 m²,
        // which is what marks the room as stale.
        QVERIFY(office.stale);
        // The larger need lowers the reached value from 1,818 to 1,299 lx, still above 500, so
        // being stale does not change the status.
        QCOMPARE(office.status, QStringLiteral("OK"));
        const QStringList texts = roomTexts(s, office, QLocale::c());
        // The texts follow the column order of the CSV: index 5 is the needed flux and index 7 the
        // reached illuminance. Both must show the live figures, not the stored 9900 and 1818.18.
        QCOMPARE(texts[5], QStringLiteral("13860"));
        QCOMPARE(texts[7], QStringLiteral("1298.70"));
        // the rooms whose rows agree with their data are not marked
        QVERIFY(!s.rooms[2].stale);
        QVERIFY(PlanTexts(planOf(office, s.settings, s.kind), QLocale::c()).join(u'\n').contains(QStringLiteral(
            "Stored figures out of date")));
    }

    // The two rows hold the same figures and differ in notation: where the comma is the decimal
    // sign, the fields are separated by a semicolon. Thousands are not grouped in either form.
    void csvFollowsLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("officeRow");
        // the plan's figures: 10 pieces laid out 5 × 2, S/Hm 2 / 2.15 = 0.93; summed by hand over the
        // 8 × 6 cell centres of the 4 × 3 m area inside the wall band: Emin 585.6, Eavg 727.3, Emax 833.2 lx
        QTest::newRow("point") << QLocale::c() << ","
                               << "Ground,Office A,Standart office room,20.00,500,9900,36000,1818.18,OK,360.0,18.00,2500,"
                                  "900.0,45.0,225.00,1.034,0.461,27135,663.34,5 × 2,0.93,585.6,727.3,833.2,0.80,0.60,8 × 6";
        QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << ";"
                               << "Ground;Office A;Standart office room;20,00;500;9900;36000;1818,18;OK;360,0;18,00;2500;"
                                  "900,0;45,0;225,00;1,034;0,461;27135;663,34;5 × 2;0,93;585,6;727,3;833,2;0,80;0,60;8 × 6";
    }
    void csvFollowsLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, sep);
        QFETCH(QString, officeRow);
        QTemporaryDir dir;
        sql::Database db(makeProject(dir, KindOffice), sql::Database::ReadOnly);
        const ProjectSummary s = summarize(readProject(db), Settings());
        const QString out = dir.filePath(QStringLiteral("s.csv"));
        writeCsv(out, s, locale);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file opens with the UTF-8 byte order mark, which tells spreadsheet programs the
        // encoding of the € and ² signs. Its three bytes are skipped before the text is split.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The text ends with a line break, which would leave an empty last piece and make the
        // count below one too high.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 3 + 2 + 1); // header, rooms, floor totals, project total
        QVERIFY(lines[0].startsWith(QStringLiteral("Floor%1Room%1Room type%1Area (m²)").arg(sep)));
        QVERIFY(lines[0].contains(QStringLiteral("Running cost (€/year)")));
        QCOMPARE(lines[1], officeRow);
        // a missing figure is an empty field
        QVERIFY(lines[2].startsWith(QStringLiteral("Ground%1Bare%1%1%1%1").arg(sep)));
        // a name holding the separator is quoted only where the separator is a comma
        QVERIFY(lines[4].startsWith(sep == QLatin1String(",") ? QStringLiteral("First,\"Hall, east\"")
                                                              : QStringLiteral("First;Hall, east")));
        // The project total belongs to no floor, so its first field is empty and the line starts
        // with the separator.
        QVERIFY(lines[6].startsWith(QStringLiteral("%1Project total%1%1").arg(sep)));
        QVERIFY(lines[6].contains(locale.toString(250.0, 'f', 2)));
    }

    // The return code tells four cases apart: −1 when the summary option is absent, 0 after an
    // export, 1 when the project cannot be read and 2 when file names are missing.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<bool>("written");
        QTest::newRow("no option") << QStringList{"p.orbeckprj"} << -1 << false;
        QTest::newRow("export") << QStringList{"--summary", "out.csv", "p.orbeckprj"} << 0 << true;
        QTest::newRow("missing project") << QStringList{"--summary", "out.csv", "none.orbeckprj"} << 1 << false;
        QTest::newRow("missing names") << QStringList{"--summary", "out.csv"} << 2 << false;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(bool, written);
        QTemporaryDir dir;
        makeProject(dir, KindOffice);
        // The first entry takes the place of the program name, as in a real argv, so the options
        // start at index 1.
        QList<QByteArray> bytes{"Orbeck_Designer"};
        for (const QString &a : args)
            bytes << (a.contains(QLatin1Char('.')) ? dir.filePath(a) : a).toLocal8Bit();
        // The pointers lead into the byte arrays of the list, so the list must stay alive and
        // unchanged until the command has returned. The loop takes references for the same reason:
        // data() of a copy would dangle.
        QVector<char *> argv;
        for (QByteArray &b : bytes)
            argv << b.data();
        QCOMPARE(RunSummaryCommand(int(argv.size()), argv.data()), rc);
        // The output is checked for absence too, so a failed run must not leave an empty or
        // partial file behind.
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("out.csv"))), written);
        // a missing project is never created by the read
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.orbeckprj"))));
        if (written) {
            QFile f(dir.filePath(QStringLiteral("out.csv")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The leading line break pins the match to the start of a row.
            QVERIFY(f.readAll().contains("\r\nGround,Office A,Standart office room,20.00,"));
        }
    }

    // The last column says whether the stored value is replaced by its default. The rows cover
    // values past either end of a range as well as text that does not fit the setting.
    void settingsOutOfRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("hours beyond a year") << "HoursIndustry" << QVariant(20000) << true;
        // 24 × 365 = 8760, and the limit itself is accepted.
        QTest::newRow("a year of hours") << "HoursIndustry" << QVariant(8760) << false;
        QTest::newRow("tariff too high") << "Tariff" << QVariant(5000) << true;
        QTest::newRow("negative tariff") << "Tariff" << QVariant(-1) << true;
        QTest::newRow("MF zero") << "MaintenanceFactor" << QVariant(0) << true;
        QTest::newRow("MF above one") << "MaintenanceFactor" << QVariant(1.5) << true;
        // Text in a numeric setting must be reported and replaced, not read as 0.
        QTest::newRow("not a number") << "WorkPlaneOffice" << QVariant(QStringLiteral("high")) << true;
        QTest::newRow("plane too high") << "WorkPlaneHome" << QVariant(25) << true;
        QTest::newRow("long currency") << "Currency" << QVariant(QStringLiteral("dollars and cents")) << true;
    }
    void settingsOutOfRange()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(bool, replaced);
        // A failed check leaves the slot before its last line, so clearing at the end is not
        // enough to keep one row's value out of the next.
        Settings::clearStored();
        {
            // The inner scope destroys the QSettings object, which writes the value out before
            // load reads it.
            QSettings q(QStringLiteral("Orbeck"), QStringLiteral("Orbeck Designer"));
            q.setValue(QStringLiteral("ProjectSummary/") + key, stored);
        }
        QStringList named;
        const Settings s = Settings::load(&named);
        // The list names the replaced keys. Settings that were simply not stored also take their
        // defaults but must not be listed.
        QCOMPARE(named, replaced ? QStringList{key} : QStringList{});
        // what is used is what the window can show
        const Settings d;
        // One key was stored, so after a replacement every setting compared here must equal its
        // default, whichever key the row used.
        if (replaced) {
            QCOMPARE(s.hours(KindIndustry), d.hours(KindIndustry));
            QCOMPARE(s.tariff, d.tariff);
            QCOMPARE(s.maintenanceFactor, d.maintenanceFactor);
            QCOMPARE(s.workPlane(KindOffice), d.workPlane(KindOffice));
            QCOMPARE(s.workPlane(KindHome), d.workPlane(KindHome));
            QCOMPARE(s.currency, d.currency);
        } else {
            // The accepted row is the one with 8760 hours, and it must come back unchanged.
            QCOMPARE(s.hours(KindIndustry), 8760.0);
        }
        Settings::clearStored();
    }

    void totalsOfUnknowns()
    {
        // Sets just the sides and the power; the area stays at its default, so a room's size has
        // to come from its sides.
        auto room = [](double w, double l, double power) {
            RoomInput r;
            r.floorId = 1;
            r.width = w;
            r.length = l;
            r.installedPower = power;
            return r;
        };
        // a sizeless room's 100 W do not count against no area: 200 W over 20 m²
        const ProjectSummary s = summarize(ProjectInput{KindOffice, {}, {room(5, 4, 200), room(NaN, NaN, 100)}},
                                           Settings());
        // The power total includes the room without a size, 200 + 100, although the density below
        // leaves it out.
        QCOMPARE(s.totals.power, 300.0);
        // 200 / 20 = 10; dividing the full 300 W by 20 m² would give 15 and overstate the density.
        COMPARE_NEAR(s.totals.density(), 10.0, 1e-9);
        // nothing known: no total, not 0
        const ProjectSummary none = summarize(ProjectInput{KindOffice, {}, {room(NaN, NaN, NaN)}}, Settings());
        QVERIFY(std::isnan(none.totals.area));
        QVERIFY(std::isnan(none.totals.power));
        QVERIFY(std::isnan(none.totals.density()));
        // Index 3 is the area column. On screen a missing total reads as a dash, whereas the CSV
        // leaves the field empty.
        QCOMPARE(totalsTexts(none, QStringLiteral("Total"), QString(), none.totals, QLocale::c())[3],
                 QStringLiteral("—"));
    }

    void settingsRoundTrip()
    {
        // The store must be empty here, because the checks that follow expect the defaults.
        Settings::clearStored();
        Settings s = Settings::load();
        QCOMPARE(s.maintenanceFactor, 0.8);
        QCOMPARE(s.workPlane(KindHome), 0.75);
        QCOMPARE(s.workPlane(KindOffice), 0.85);
        QCOMPARE(s.workPlane(KindIndustry), 0.85);
        QCOMPARE(s.hours(KindHome), 1000.0);
        QCOMPARE(s.hours(KindOffice), 2500.0);
        QCOMPARE(s.hours(KindIndustry), 4000.0);
        QCOMPARE(s.tariff, 0.25);
        QCOMPARE(s.currency, QStringLiteral("€"));
        s.tariff = 0.31;
        s.currency = QStringLiteral("лв");
        s.setHours(KindIndustry, 6000);
        s.maintenanceFactor = 0.7;
        s.save();
        const Settings back = Settings::load();
        QCOMPARE(back.tariff, 0.31);
        // Cyrillic letters make sure that the currency passes through the store without loss.
        QCOMPARE(back.currency, QStringLiteral("лв"));
        QCOMPARE(back.hours(KindIndustry), 6000.0);
        QCOMPARE(back.maintenanceFactor, 0.7);
        // a maintenance factor that would divide by zero is not taken
        Settings bad = back;
        bad.maintenanceFactor = 0;
        bad.save();
        // The result is the default 0.8, not the 0.7 saved before: save has overwritten the good
        // value, and load falls back to the default.
        QCOMPARE(Settings::load().maintenanceFactor, 0.8);
        Settings::clearStored();
        // The stored 0.31 is gone after clearing, so the default tariff applies again.
        QCOMPARE(Settings::load().tariff, 0.25);
    }
};

// This main creates a QCoreApplication without a GUI, so the tests run without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file rather than a
// header.
QTEST_GUILESS_MAIN(TestSummaryCalc)
#include "tst_summarycalc.moc"
