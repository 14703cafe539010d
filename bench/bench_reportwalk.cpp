// The report data walk on a project of 1,000 rooms with 5 articles each:
// the walk through the data module's table objects beside raw statements
// inserting the same rows in one transaction, in the same run. Preparing and
// painting the report are measured by bench_reports.

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "reports/ReportData.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kFloors = 20;
constexpr int kRoomsPerFloor = 50;
constexpr int kArticles = 5;

std::unique_ptr<QTemporaryDir> g_dir;
// Mean milliseconds by benchmark name. Main reads it with operator[], so a benchmark left out by a
// filter shows up as 0.
std::map<std::string, double> g_ms;
QString g_project;

using Clock = std::chrono::steady_clock;
// The steady clock is not moved by changes of the system time, so differences cannot turn
// negative.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void record(benchmark::State &state, const char *name, double totalMs)
{
    // The library may call a benchmark several times with growing iteration counts to reach its
    // minimum time. Each call overwrites the entry, so the summary shows the last one.
    const double mean = totalMs / double(state.iterations());
    g_ms[name] = mean;
    state.counters["ms"] = mean;
}

/// 20 active floors of 50 active rooms, each with its requirement and 5
/// articles with a 3 KB picture; the articles repeat across rooms.
QString makeProject()
{
    const QString path = g_dir->filePath(QStringLiteral("walk.orbeckprj"));
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement info(db, ProjectInfoInsert());
    info.bindAll({QStringLiteral("NewHome"), QStringLiteral("walk"), QStringLiteral("2024-03-01"),
                  QStringLiteral("2024-03-01"), QStringLiteral("Ann"), QStringLiteral("555"),
                  QStringLiteral("ann@example.org")});
    info.run();
    // One transaction around all inserts spares a commit for every statement. Integer division
    // spreads the rooms: i = 0 to 49 give floor 1, i = 999 gives 999 / 50 + 1 = 20. The SKU number
    // cycles through 40 values: requirement 1 gets SKU-7 to SKU-11. In "% 40" the space keeps
    // arg() from taking the modulo for a placeholder. The active flags are not listed, so the
    // schema's defaults apply, and the walks depend on those counting as active.
    db.exec(QStringLiteral("BEGIN;"
                           "WITH RECURSIVE f(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM f WHERE i < %1) "
                           "INSERT INTO BuildingMaster (Floor, FloorInfo) SELECT 'Floor ' || i, 'About floor ' || i FROM f;"
                           "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %2 - 1) "
                           "INSERT INTO BuildingSlave (FloorID, Room, RoomInfo, X, Y, Z, AREA, VOL) "
                           "SELECT i / %3 + 1, 'Room ' || i, 'About room ' || i, 4, 5, 2.6, 20, 52 FROM r;"
                           "INSERT INTO BuildingLEDmaster (RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status) "
                           "SELECT ID, 5940, 300, 250.5, 'False' FROM BuildingSlave;"
                           "WITH RECURSIVE a(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM a WHERE k < %4 - 1) "
                           "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, Lumens, "
                           "Quantity, Color, Picture, MoreInfo) "
                           "SELECT m.ID, 'SKU-' || ((m.ID * 7 + k) % 40), 'Article ' || k, 'E27', 9, 806, 806, k + 1, "
                           "2700, randomblob(3000), 'About the article' FROM BuildingLEDmaster m, a ORDER BY m.ID, k;"
                           "COMMIT;")
                .arg(kFloors)
                .arg(kFloors * kRoomsPerFloor)
                .arg(kRoomsPerFloor)
                .arg(kArticles));
    return path;
}

// The connection is closed before its file is changed, then the tables are opened from the
// project's information down to the articles, masters before their details.
void openProject()
{
    DM1->FDConnection2->close();
    DM1->FDConnection2->setDatabase(g_project);
    DM1->FDConnection2->open();
    for (TTable *t : {DM1->ProjectINFO, DM1->BuildingMaster, DM1->BuildingSlave, DM1->BuildingLEDmaster,
                      DM1->BuildingLEDslave})
        t->open();
}

// Both report kinds end in one row per article, so the count must be 20 × 50 × 5 = 5,000 in the
// table belonging to the kind. Each iteration starts from emptied tables, so this checks the last
// one. A failed step counts as missing rows too.
void checkRows(benchmark::State &state, ReportKind kind)
{
    const char *table = kind == ReportKind::Simple ? "SimpleReport" : "Detailed3Report";
    sql::Database db(ReportDatabasePath(), sql::Database::ReadOnly);
    sql::Statement st(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    if (!st.step() || st.int64(0) != kFloors * kRoomsPerFloor * kArticles)
        state.SkipWithError("the report rows are not all there");
}

// Opening, emptying and closing the report database lie outside the clock; only FillReportTables
// is timed. The project stays open across the iterations, so opening its tables is not counted
// either.
void walkTableObjects(benchmark::State &state, ReportKind kind, const char *name)
{
    openProject();
    double total = 0;
    for (auto _ : state) {
        // every Preview empties the tables first; that is not part of the walk
        OpenReportDatabase();
        EmptyReportTables();
        const auto t0 = Clock::now();
        FillReportTables(kind);
        total += msSince(t0);
        CloseReportDatabase();
    }
    // Runs after the loop has closed the report database, so the separate read-only connection
    // sees what was really stored.
    checkRows(state, kind);
    record(state, name, total);
    DM1->FDConnection2->close();
}

void BM_Walk_Simple_TableObjects(benchmark::State &state)
{
    walkTableObjects(state, ReportKind::Simple, "walk simple, table objects");
}
BENCHMARK(BM_Walk_Simple_TableObjects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Walk_Detailed_TableObjects(benchmark::State &state)
{
    walkTableObjects(state, ReportKind::Detailed, "walk detailed, table objects");
}
BENCHMARK(BM_Walk_Detailed_TableObjects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// The same rows with raw statements: the project's floors, rooms, first
/// requirement rows and articles read once each in walking order (as the
/// table objects hold them), then each report row inserted, in one transaction.
void walkRaw(benchmark::State &state, ReportKind kind, const char *name)
{
    double total = 0;
    for (auto _ : state) {
        // Emptying happens before the clock starts, as in the walk with table objects. Opening the
        // project file, by contrast, is inside the timed part here.
        sql::Database out(ReportDatabasePath(), sql::Database::ReadWrite);
        out.exec(QStringLiteral("DELETE FROM SimpleReport; DELETE FROM Detailed1Report; DELETE FROM Detailed2Report; "
                                "DELETE FROM Detailed3Report;"));
        const auto t0 = Clock::now();
        sql::Database in(g_project, sql::Database::ReadOnly);
        // Rooms are grouped by floor ID and articles by requirement ID; needOf maps a room ID to
        // its requirement. The key column is left out of the lists, so a room holds ID, Room,
        // RoomInfo, RoomActive, AREA and VOL at 0 to 5.
        QHash<qint64, QList<QVariantList>> roomsOf, articlesOf;
        QHash<qint64, QVariantList> needOf;
        {
            // The block ends the three reading statements before the writing begins; only the
            // collected lists are needed afterwards.
            sql::Statement rooms(in, QStringLiteral("SELECT FloorID, ID, Room, RoomInfo, RoomActive, AREA, VOL "
                                                    "FROM BuildingSlave ORDER BY FloorID, ID"));
            while (rooms.step())
                roomsOf[rooms.int64(0)].append({rooms.value(1), rooms.value(2), rooms.value(3), rooms.value(4),
                                                rooms.value(5), rooms.value(6)});
            sql::Statement needs(in, QStringLiteral("SELECT RoomID, ID, LuxsNeed, LuxsSelect FROM BuildingLEDmaster "
                                                    "ORDER BY RoomID, ID"));
            // Rows arrive sorted by room and then ID, and a room already present is skipped, so
            // the requirement with the lowest ID wins.
            while (needs.step())
                if (!needOf.contains(needs.int64(0)))
                    needOf.insert(needs.int64(0), {needs.value(1), needs.value(2), needs.value(3)});
            sql::Statement articles(in, QStringLiteral("SELECT PowerLED_ID, SKU, Name, Socket, PowerLED, Lumens, Color, "
                                                       "Quantity, MoreInfo, Picture FROM BuildingLEDslave "
                                                       "ORDER BY PowerLED_ID, ID"));
            while (articles.step()) {
                // Columns 1 to 9 become entries 0 to 8, in the same order as articleColumns below.
                // Changing one list without the other would put values into the wrong report
                // columns.
                QVariantList a;
                for (int c = 1; c < 10; ++c)
                    a << articles.value(c);
                articlesOf[articles.int64(0)].append(a);
            }
        }
        // Without an open transaction SQLite would commit each of the thousands of inserts by
        // itself, and the time would mostly measure those commits.
        sql::Transaction tx(out);
        // Stepped while rows are being inserted, which works because reading and writing use
        // separate connections to separate files.
        sql::Statement floors(in, QStringLiteral("SELECT ID, Floor, FloorInfo, FloorActive FROM BuildingMaster ORDER BY ID"));
        sql::Statement addFloor(out, QStringLiteral("INSERT INTO Detailed1Report (Floor, FloorInfo) VALUES (?, ?)"));
        sql::Statement addRoom(out, QStringLiteral("INSERT INTO Detailed2Report (Floor_ID, Room, RoomInfo, Area, Vol, "
                                                   "Luxes, LuxesSelect) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // Shared by both inserts so that their columns cannot drift apart; the spelling of
        // Quantiity is part of the SQL.
        const QString articleColumns = QStringLiteral("SKU, Name, Socket, PowerLED, Lumens, Color, Quantiity, MoreInfo, Picture");
        sql::Statement addSimple(out, QStringLiteral("INSERT INTO SimpleReport (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                          .arg(articleColumns));
        sql::Statement addArticle(out, QStringLiteral("INSERT INTO Detailed3Report (RoomID, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                           .arg(articleColumns));
        while (floors.step()) {
            // An inactive floor is left out together with all its rooms and their articles.
            if (!IsActiveText(floors.text(3)))
                continue;
            qint64 floorId = 0;
            if (kind == ReportKind::Detailed) {
                addFloor.bind(1, floors.value(1)).bind(2, floors.value(2));
                addFloor.run();
                // SQLite refuses new bindings on a statement that has been stepped until it is
                // reset.
                addFloor.reset();
                // Has to be read before the next insert on this connection replaces it; the
                // floor's rooms store it as Floor_ID.
                floorId = out.lastInsertId();
            }
            // A floor without rooms gets an empty list from the hash, so the loop simply does not
            // run. The const view keeps the loop from detaching the shared list.
            for (const QVariantList &room : std::as_const(roomsOf[floors.int64(0)])) {
                if (!IsActiveText(room[3].toString()))
                    continue;
                // A room without a requirement yields an empty list. Reading entries 1 and 2 of it
                // then gives invalid values that convert to 0, so the detailed report still gets
                // the room's row, with both lux figures at 0.
                const QVariantList need = needOf.value(room[0].toLongLong());
                qint64 roomId = 0;
                if (kind == ReportKind::Detailed) {
                    addRoom.bindAll({floorId, room[1], room[2], room[4].toDouble(), room[5].toDouble(),
                                     need.value(1).toDouble(), need.value(2).toDouble()});
                    addRoom.run();
                    addRoom.reset();
                    roomId = out.lastInsertId();
                }
                // Articles hang on the requirement's ID, so without one there is nothing to look
                // up; entry 0 below must exist.
                if (need.isEmpty())
                    continue;
                sql::Statement &add = kind == ReportKind::Simple ? addSimple : addArticle;
                // The detailed insert starts with RoomID as parameter 1, which moves the nine
                // article values to 2 to 10; the simple one uses 1 to 9.
                const int first = kind == ReportKind::Simple ? 1 : 2;
                for (const QVariantList &a : std::as_const(articlesOf[need[0].toLongLong()])) {
                    if (kind == ReportKind::Detailed)
                        add.bind(1, roomId);
                    for (int c = 0; c < 9; ++c)
                        add.bind(first + c, a[c]);
                    add.run();
                    add.reset();
                }
            }
        }
        // The commit is inside the timed part, since writing the rows to the file belongs to the
        // cost being compared.
        tx.commit();
        total += msSince(t0);
    }
    checkRows(state, kind);
    record(state, name, total);
}

void BM_Walk_Simple_Raw(benchmark::State &state) { walkRaw(state, ReportKind::Simple, "walk simple, raw"); }
BENCHMARK(BM_Walk_Simple_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Walk_Detailed_Raw(benchmark::State &state) { walkRaw(state, ReportKind::Detailed, "walk detailed, raw"); }
BENCHMARK(BM_Walk_Detailed_Raw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbeckInitImages();
    g_dir = std::make_unique<QTemporaryDir>();
    // the shipped report database of the build's application folder
    QDir(g_dir->path()).mkpath(QStringLiteral("Settings"));
    // The benchmark fills a copy in the temporary folder, so the build's own report database stays
    // unchanged. A failed copy ends the program, as the walks need its tables.
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/../Settings/Reports.db");
    if (!QFile::copy(shipped, g_dir->filePath(QStringLiteral("Settings/Reports.db")))) {
        std::fprintf(stderr, "no shipped Reports.db at %s\n", qPrintable(shipped));
        return 1;
    }
    // Comes before the data module and before the benchmarks ask for the report database's path,
    // so that both work with the temporary folder.
    SetAppFolder(g_dir->path());
    g_project = makeProject();
    new TDM1(&app);

    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the run here instead of being silently ignored.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int rows = kFloors * kRoomsPerFloor * kArticles;
    for (const char *kind : {"simple", "detailed"}) {
        // The keys are put together from parts and must match the recorded names to the letter, as
        // in "walk simple, table objects".
        const double objects = g_ms[std::string("walk ") + kind + ", table objects"];
        const double raw = g_ms[std::string("walk ") + kind + ", raw"];
        // A ratio of 1.30 means, for example, 26 ms with table objects against 20 ms raw. If the
        // raw walk was filtered out its time is 0, and the ratio prints as 0 instead of dividing
        // by it.
        std::printf("\nwalk for the %s report, %d rooms x %d articles (%d rows): table objects %.2f ms, raw "
                    "statements in one transaction %.2f ms, ratio %.2f (target <= 1.3)",
                    kind, kFloors * kRoomsPerFloor, kArticles, rows, objects, raw, raw > 0 ? objects / raw : 0.0);
    }
    std::printf("\n");
    // Deleted while the application still exists, and before the static temporary folder is
    // removed at exit.
    delete DM1;
    return 0;
}
