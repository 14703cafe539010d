// The project summary of a 2,000-room project (20 floors of 100 rooms, each
// with its requirement row and three article rows): opening the window (read,
// figures, table, the first room's plan and the first paint), the figures
// alone, and the raw SQLite read of the same rows in the same run.

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "project/ProjectSummaryUnit.h"
#include "project/SummaryCalc.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kFloors = 20;
constexpr int kRoomsPerFloor = 100;
// 2,000 rooms; the inserts, the checks and the printed line all rest on this product.
constexpr int kRooms = kFloors * kRoomsPerFloor;

std::unique_ptr<QTemporaryDir> g_dir;
std::map<std::string, double> g_ms;

// All three benchmarks, and the repeated calls the library makes to each, share one file built on
// the first call. The temporary folder must exist by then, so main creates it before running them.
QString project()
{
    static const QString path = [] {
        const QString p = g_dir->filePath(QStringLiteral("summary.orbeckprj"));
        sql::Database db(p);
        for (const QString &s : ProjectCreateStatements())
            db.exec(s);
        sql::Statement st(db, ProjectInfoInsert());
        st.bindAll({QStringLiteral("NewOffice"), QStringLiteral("summary.orbeckprj"), QStringLiteral("2024-03-01"),
                    QStringLiteral("2024-03-01"), QString(), QString(), QString()});
        st.run();
        // Integer division puts rooms 0 to 99 on floor 1 and room 1999 on floor 1999 / 100 + 1 =
        // 20. The last insert pairs each requirement with k = 2, 3 and 5, used both as SKU number
        // and as quantity. Each room thus has 10 pieces, drawing 120 W and giving 12,000 lumens,
        // which the cost check below relies on.
        db.exec(QStringLiteral(
                    "BEGIN;"
                    "WITH RECURSIVE f(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM f WHERE i < %1) "
                    "INSERT INTO BuildingMaster (Floor) SELECT 'Floor ' || i FROM f;"
                    "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %2 - 1) "
                    "INSERT INTO BuildingSlave (FloorID, Room, Type_Room, X, Y, Z, AREA, VOL, Luxs, WallColor, "
                    "WallColorK) SELECT i / %3 + 1, 'Room ' || i, 'Standart office room', 5, 4, 3, 20, 60, 500, "
                    "'Wall - Medium', 1.1 FROM r;"
                    "INSERT INTO BuildingLEDmaster (RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status) "
                    "SELECT ID, 9900, 500, 1818.18, 'True' FROM BuildingSlave;"
                    "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, PowerLED, LumensCalc, Lumens, Quantity) "
                    "SELECT m.ID, 'SKU-' || k.n, 'Article', 12, 1200, 1200, k.n FROM BuildingLEDmaster m, "
                    "(SELECT 2 AS n UNION ALL SELECT 3 UNION ALL SELECT 5) k;"
                    "COMMIT;")
                    .arg(kFloors)
                    .arg(kRooms)
                    .arg(kRoomsPerFloor));
        return p;
    }();
    return path;
}

void record(benchmark::State &state, const char *name, double totalMs)
{
    const double mean = totalMs / double(state.iterations());
    // A later call of the same benchmark replaces the value, so the printed summary uses the last
    // and normally longest run.
    g_ms[name] = mean;
    state.counters["ms"] = mean;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Closed first, so that the file name is not changed under an open connection.
void openProject()
{
    DM1->FDConnection2->close();
    DM1->FDConnection2->setDatabase(project());
    DM1->FDConnection2->open();
}

void BM_OpenSummaryWindow(benchmark::State &state)
{
    openProject();
    // One window serves all iterations, so building it is not timed; the project must already be
    // open, because showing the window reads it.
    TProjectSummaryForm window;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        window.show(); // the show handler reads and computes
        // Showing only queues the paint; handling the events here brings the first paint into the
        // measured time.
        QCoreApplication::processEvents();
        total += msSince(t0);
        // Hidden after the clock is read, so that the next show is a real one and runs the show
        // handler again.
        window.hide();
    }
    // Looks at the model while the project is still open: fewer or more than 2,000 rooms would
    // make the time meaningless.
    if (window.model()->summary().rooms.size() != kRooms)
        state.SkipWithError("the summary is not whole");
    record(state, "open summary window", total);
    DM1->FDConnection2->close();
}
BENCHMARK(BM_OpenSummaryWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SummaryFigures(benchmark::State &state)
{
    // Uses a read-only connection of its own, so neither the data module's tables nor the window
    // take part in this figure.
    sql::Database db(project(), sql::Database::ReadOnly);
    const summary::Settings settings;
    double total = 0;
    double cost = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const summary::ProjectSummary s = summary::summarize(summary::readProject(db), settings);
        // Kept outside the loop for the check after it. One room costs 120 W × 2,500 h / 1000 =
        // 300 kWh × 0.25 = 75, so the project comes to 150,000. The check therefore depends on the
        // default settings keeping those hours and that price.
        cost = s.totals.cost;
        total += msSince(t0);
    }
    // 2,000 rooms × 10 pieces × 12 W × 2,500 h / 1000 × 0.25
    if (std::abs(cost - kRooms * 75.0) > 1e-6)
        state.SkipWithError("wrong total cost");
    record(state, "read and compute", total);
}
BENCHMARK(BM_SummaryFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

/// The same rows read with raw statements, every value taken, nothing computed.
void BM_RawRead(benchmark::State &state)
{
    sql::Database db(project(), sql::Database::ReadOnly);
    // The article query sums in SQL, so 6,000 article rows come back as 2,000 groups. TOTAL gives
    // 0.0 where SUM would give null. One pass takes 2 + 60 + 10,000 + 8,000 + 22,000 = 40,062
    // values.
    const QString queries[] = {
        QStringLiteral("SELECT ProjectType, ProjectName FROM Info ORDER BY ID LIMIT 1"),
        QStringLiteral("SELECT ID, Floor, FloorActive FROM BuildingMaster ORDER BY ID"),
        QStringLiteral("SELECT ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect FROM BuildingLEDmaster ORDER BY RoomID, ID"),
        QStringLiteral("SELECT PowerLED_ID, TOTAL(LumensCalc * Quantity), TOTAL(PowerLED * Quantity), TOTAL(Quantity) "
                       "FROM BuildingLEDslave GROUP BY PowerLED_ID"),
        QStringLiteral("SELECT ID, FloorID, Room, RoomActive, Type_Room, X, Y, Z, AREA, Luxs, WallColorK "
                       "FROM BuildingSlave ORDER BY FloorID, ID"),
    };
    double total = 0;
    qint64 values = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const QString &q : queries) {
            // Prepared anew for each query in each pass, so SQLite's parsing and planning count as
            // part of the raw read.
            sql::Statement st(db, q);
            while (st.step())
                for (int c = 0; c < st.columnCount(); ++c) {
                    // Fetching each value and marking it as used keeps the compiler from dropping
                    // reads whose results go nowhere.
                    benchmark::DoNotOptimize(st.value(c));
                    ++values;
                }
        }
        total += msSince(t0);
    }
    benchmark::DoNotOptimize(values);
    record(state, "raw read", total);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object, which chooses its platform when built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbeckInitImages();
    g_dir = std::make_unique<QTemporaryDir>();
    // Qt looks for user configuration under this folder on Linux. Pointing it at the temporary
    // folder before the data module and the window exist keeps the user's own settings from
    // influencing the figures.
    qputenv("XDG_CONFIG_HOME", g_dir->filePath(QStringLiteral("config")).toUtf8());
    new TDM1(&app);

    benchmark::Initialize(&argc, argv);
    // An unknown option stops the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The names must match those given to record; a benchmark that was filtered out reads as 0.
    const double open = g_ms["open summary window"];
    const double raw = g_ms["raw read"];
    // The ratio sets the whole opening, painting included, against the bare read, so it is a
    // measure of everything the window adds. It prints as 0 when there is no raw time to divide
    // by.
    std::printf("\nopen the summary of %d rooms: %.3f ms (target < 100 ms); read and compute %.3f ms; raw read of the "
                "same rows %.3f ms, ratio %.2f\n",
                kRooms, open, g_ms["read and compute"], raw, raw > 0 ? open / raw : 0.0);
    // Done while the application object is alive, since the module was created as its child;
    // deleting a child also takes it off its parent's list, so it is not deleted twice.
    delete DM1;
    return 0;
}
