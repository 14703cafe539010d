// The LED-data page on real project files: selecting a room with 200 article
// rows (requirement post, refresh, recalculation, status) beside the same
// reads and writes done with raw statements in the same run, and building the
// room tree of a 2,000-room project.

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "project/LedDataPage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVariant>
#include <QVector>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kArticleRows = 200;
constexpr int kFloors = 20;
constexpr int kRoomsPerFloor = 100;

std::unique_ptr<QTemporaryDir> g_dir;
TLedDataPage *g_page = nullptr;
std::map<std::string, double> g_ms;

QString makeProject(const QString &name, const QString &script)
{
    const QString path = g_dir->filePath(name);
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement st(db, ProjectInfoInsert());
    st.bindAll({QStringLiteral("NewHome"), name, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01"),
                QString(), QString(), QString()});
    st.run();
    db.exec(script);
    return path;
}

/// One living room of 5940 lm / 300 lx whose 200 articles reach 2000 lm:
/// status "NO", so no warning box interrupts the loop.
QString roomProject()
{
    static const QString path = makeProject(
        QStringLiteral("room.orbeckprj"),
        QStringLiteral("BEGIN;"
                       "INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1');"
                       "INSERT INTO BuildingSlave (FloorID, Room, X, Y, Z, AREA, VOL, Type_Room, Luxs, WallColorK) "
                       "VALUES (1, 'Living', 4, 5, 2.6, 20, 52, 'Living room', 300, 1.1);"
                       "INSERT INTO BuildingLEDmaster (RoomID) VALUES (1);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, Lumens, "
                       "Quantity, Color, MoreInfo) SELECT 1, 'SKU-' || i, 'Article ' || i, 'E27', 9, 10, 10, 1, 2700, "
                       "'About the article' FROM n;"
                       "COMMIT;")
            .arg(kArticleRows));
    return path;
}

QString treeProject()
{
    static const QString path = makeProject(
        QStringLiteral("tree.orbeckprj"),
        QStringLiteral("BEGIN;"
                       "WITH RECURSIVE f(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM f WHERE i < %1) "
                       "INSERT INTO BuildingMaster (Floor) SELECT 'Floor ' || i FROM f;"
                       "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %2 - 1) "
                       "INSERT INTO BuildingSlave (FloorID, Room, AREA) SELECT i / %3 + 1, 'Room ' || i, 12.5 FROM r;"
                       "COMMIT;")
            .arg(kFloors)
            .arg(kFloors * kRoomsPerFloor)
            .arg(kRoomsPerFloor));
    return path;
}

void openProject(const QString &path)
{
    DM1->FDConnection2->close();
    DM1->FDConnection2->setDatabase(path);
    DM1->FDConnection2->open();
    for (TTable *t : {DM1->ProjectINFO, DM1->BuildingMaster, DM1->BuildingSlave, DM1->BuildingLEDmaster,
                      DM1->BuildingLEDslave})
        t->open();
}

QTreeWidgetItem *firstRoomNode()
{
    auto *tree = g_page->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    return tree->topLevelItem(0)->child(0)->child(0);
}

void record(benchmark::State &state, const char *name, double totalMs)
{
    const double mean = totalMs / double(state.iterations());
    g_ms[name] = mean;
    state.counters["ms"] = mean;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void BM_SelectRoom_TableObjects(benchmark::State &state)
{
    openProject(roomProject());
    g_page->TabSheet5Show();
    QTreeWidgetItem *room = firstRoomNode();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g_page->TreeView1Change(room);
        total += msSince(t0);
    }
    if (DM1->BuildingLEDslave->recordCount() != kArticleRows)
        state.SkipWithError("the room's articles were not listed");
    record(state, "select room, table objects", total);
    DM1->FDConnection2->close();
}
BENCHMARK(BM_SelectRoom_TableObjects)->Unit(benchmark::kMillisecond)->MinTime(1.0);

/// The same reads and writes: the room, its requirement row (written once
/// with the requirement, then with LuxsSelect, then with Status), the article
/// rows, the sum.
void selectRoomRaw(benchmark::State &state, bool readEveryValue, const char *name)
{
    sql::Database db(roomProject(), sql::Database::ReadWrite);
    double total = 0;
    double luxs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sql::Statement room(db, QStringLiteral("SELECT ID, FloorID, Floor, Room, RoomActive, RoomInfo, X, Y, Z, AREA, "
                                               "VOL, Type_Room, Luxs, WallColor, WallColorK FROM BuildingSlave WHERE ID=?"));
        room.bind(1, 1);
        room.step();
        const double area = room.real(9), z = room.real(8), norm = room.real(12);
        double walls = room.real(14);
        if (walls == 0)
            walls = 1;
        double factor = room.text(11) == QLatin1String("Living room") ? 270 : 2;
        if (z > 3)
            factor += (z - 3) * 0.1 * factor;
        sql::Statement need(db, QStringLiteral("SELECT ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status FROM "
                                               "BuildingLEDmaster WHERE RoomID=?"));
        need.bind(1, 1);
        need.step();
        const qint64 needId = need.int64(0);
        const double powerNeed = area * factor * walls;
        sql::Statement post1(db, QStringLiteral("UPDATE BuildingLEDmaster SET PowerNeed=?, LuxsNeed=? WHERE ID=?"));
        post1.bindAll({powerNeed, norm, needId});
        post1.run();
        sql::Statement rows(db, QStringLiteral("SELECT ID, PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, "
                                               "Lumens, Quantity, Color, MoreInfo FROM BuildingLEDslave"));
        double sum = 0;
        QVector<QVariant> values;
        while (rows.step()) {
            // the article list shows every column: reading the rows means reading their values
            if (readEveryValue)
                for (int c = 0; c < rows.columnCount(); ++c)
                    values.append(rows.value(c));
            if (rows.int64(1) == needId)
                sum += rows.real(6) * double(rows.int64(8));
        }
        benchmark::DoNotOptimize(values.size());
        luxs = powerNeed != 0 ? sum * norm / powerNeed : 0;
        sql::Statement post2(db, QStringLiteral("UPDATE BuildingLEDmaster SET LuxsSelect=? WHERE ID=?"));
        post2.bindAll({luxs, needId});
        post2.run();
        sql::Statement post3(db, QStringLiteral("UPDATE BuildingLEDmaster SET Status=? WHERE ID=?"));
        post3.bindAll({luxs >= norm && norm != 0 ? QStringLiteral("True") : QStringLiteral("False"), needId});
        post3.run();
        total += msSince(t0);
    }
    benchmark::DoNotOptimize(luxs);
    record(state, name, total);
}
void BM_SelectRoom_RawStatements(benchmark::State &state)
{
    selectRoomRaw(state, true, "select room, raw statements");
}
BENCHMARK(BM_SelectRoom_RawStatements)->Unit(benchmark::kMillisecond)->MinTime(1.0);

/// The same, reading only the three numbers the sum needs (a lower bound).
void BM_SelectRoom_RawStatementsSumOnly(benchmark::State &state)
{
    selectRoomRaw(state, false, "select room, raw statements, sum only");
}
BENCHMARK(BM_SelectRoom_RawStatementsSumOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BuildTree_2000Rooms(benchmark::State &state)
{
    openProject(treeProject());
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g_page->TabSheet5Show();
        total += msSince(t0);
    }
    if (g_page->treeMap().size() != size_t(1 + kFloors + kFloors * kRoomsPerFloor))
        state.SkipWithError("the tree is not whole");
    record(state, "build tree, 2000 rooms", total);
    DM1->FDConnection2->close();
}
BENCHMARK(BM_BuildTree_2000Rooms)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbeckInitImages();
    g_dir = std::make_unique<QTemporaryDir>();
    new TDM1(&app);
    TLedDataPage page;
    page.resize(1200, 800);
    g_page = &page;
    DM1->setEditorWindow(&page);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double objects = g_ms["select room, table objects"];
    const double raw = g_ms["select room, raw statements"];
    std::printf("\nselect a room with %d articles: %.3f ms (target < 5 ms), raw statements %.3f ms, ratio %.2f "
                "(target <= 1.5)\n",
                kArticleRows, objects, raw, raw > 0 ? objects / raw : 0.0);
    const double narrow = g_ms["select room, raw statements, sum only"];
    std::printf("  (raw statements reading only the summed numbers: %.3f ms, ratio %.2f)\n", narrow,
                narrow > 0 ? objects / narrow : 0.0);
    std::printf("build the tree of %d rooms: %.3f ms (target < 50 ms)\n", kFloors * kRoomsPerFloor,
                g_ms["build tree, 2000 rooms"]);
    g_page = nullptr;
    delete DM1;
    return 0;
}
