// The LED-data page on real-sized project files: 2,000 rooms on 20 floors,
// each room with its requirement row and 1, 10 or 25 article rows. Figures:
// selecting a room (requirement post, article list refresh, recalculation,
// status) beside raw statements reading and writing that room's rows; showing
// the page (the room tree walked with the requirement and article tables
// open) beside raw statements reading the floors and rooms; and the report's
// walk floors → rooms → requirement → articles beside one raw join.

#include "BenchStats.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "project/LedDataPage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVariant>
#include <QVector>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using benchstats::Clock;
using benchstats::msSince;
using benchstats::record;

// Generates project files with SQL in a temporary folder and times the same work twice, through
// the page with its shared DM1 tables and through SQL statements on a separate handle. ledProject
// and picturedProject build each file once and hand out its path, while openProject points DM1 at
// a file and has the page fill its tree. The benchmarks store their times under text names, and
// printSummary looks the pairs up by the same names after the run. Files are reused between
// benchmarks, so what a room selection writes stays in them.
constexpr int kFloors = 20;
constexpr int kRoomsPerFloor = 100;
constexpr int kRooms = kFloors * kRoomsPerFloor;
// the room selected: in the middle of the project, so neither end is favoured
constexpr int kFloorPicked = 10, kRoomPicked = 50;

std::unique_ptr<QTemporaryDir> g_dir;
// Points to the page that lives on main's stack; main sets it before the benchmarks run and clears
// it afterwards.
TLedDataPage *g_page = nullptr;

/// 2,000 living rooms, each with its requirement row and perRoom articles of
/// 10 lm: status "NO", so no warning box interrupts the loop.
QString ledProject(int perRoom)
{
    // Path by article count. Several benchmarks ask for the same count, and the library can call
    // each of them more than once, so the file is built on the first request only.
    static std::map<int, QString> made;
    if (auto it = made.find(perRoom); it != made.end())
        return it->second;
    const QString path = g_dir->filePath(QStringLiteral("led-%1.orbeckprj").arg(perRoom));
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement st(db, ProjectInfoInsert());
    st.bindAll({QStringLiteral("NewHome"), QStringLiteral("Bench"), QStringLiteral("2024-03-01"),
                QStringLiteral("2024-03-01"), QString(), QString(), QString()});
    st.run();
    // Rooms are numbered from 0, and the integer division i / 100 + 1 puts 0 to 99 on floor 1 and
    // 1900 to 1999 on floor 20; this relies on floor ids counting from 1 in the new table. The
    // stored PowerNeed of 5940 is area 20 x 270 x wall factor 1.1, the value
    // BM_SelectRoom_RawStatements arrives at. The last insert pairs each requirement row with
    // article numbers 1 to perRoom, which gives 20,000 rows for 10 articles.
    db.exec(QStringLiteral(
                "BEGIN;"
                "WITH RECURSIVE f(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM f WHERE i < %1) "
                "INSERT INTO BuildingMaster (Floor, FloorActive) SELECT 'Floor ' || i, 'True' FROM f;"
                "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %2 - 1) "
                "INSERT INTO BuildingSlave (FloorID, Room, RoomActive, X, Y, Z, AREA, VOL, Type_Room, Luxs, WallColorK) "
                "SELECT i / %3 + 1, 'Room ' || i, 'True', 4, 5, 2.6, 20, 52, 'Living room', 300, 1.1 FROM r;"
                "INSERT INTO BuildingLEDmaster (RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status) "
                "SELECT ID, 5940, 300, 0, 'None' FROM BuildingSlave ORDER BY ID;"
                "WITH RECURSIVE a(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM a WHERE i < %4) "
                "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, Lumens, "
                "Quantity, Color, MoreInfo) SELECT m.ID, 'SKU-' || a.i, 'Article ' || a.i, 'E27', 9, 10, 10, 1, "
                "2700, 'About the article' FROM BuildingLEDmaster m, a ORDER BY m.ID, a.i;"
                "COMMIT;")
                .arg(kFloors)
                .arg(kRooms)
                .arg(kRoomsPerFloor)
                .arg(perRoom));
    // Remembered only after the rows are in, so a path found in the map belongs to a filled file.
    made[perRoom] = path;
    return path;
}

/// The same 2,000 rooms with 10 articles each, every article row holding a
/// 5 KB picture as the catalogue hands it over; with the link indexes the
/// editor adds at open, or without them as files written before.
QString picturedProject(bool indexed)
{
    static std::map<bool, QString> made;
    if (auto it = made.find(indexed); it != made.end())
        return it->second;
    const QString path = g_dir->filePath(QStringLiteral("pictured-%1.orbeckprj").arg(indexed ? 1 : 0));
    // Both variants start from a copy of the 10-article project, so they differ in their indexes
    // and not in their rooms or articles.
    QFile::copy(ledProject(10), path);
    {
        sql::Database db(path);
        // randomblob is evaluated for each row, so 20,000 articles get different bytes, about 102
        // MB in all.
        db.exec(QStringLiteral("UPDATE BuildingLEDslave SET Picture = randomblob(5120)"));
        if (indexed)
            AddProjectIndexes(db);
        // Rewrites the file compactly after the update has enlarged the rows, so both variants are
        // measured on a packed layout. SQLite does not allow VACUUM inside a transaction, so it
        // stays a separate call.
        db.exec(QStringLiteral("VACUUM"));
    }
    made[indexed] = path;
    return path;
}

/// Bytes the process has read through system calls (page cache included).
qint64 bytesRead()
{
    // Linux keeps this counter for the process; where the file cannot be opened the result is -1,
    // and the difference of two such calls is 0.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Mean bytes read per click, with the key telling whether the file has link indexes.
// BM_SelectRoom_Pictures fills it and printSummary reads it.
std::map<bool, double> g_readPerClick;

void openProject(const QString &path)
{
    // Repeated runs on one project keep the open connection and the page as they are. A benchmark
    // that moves the tables away from the page's state therefore has to restore it itself, as
    // BM_ReportWalk_TableObjects does.
    if (DM1->FDConnection2->connected() && DM1->FDConnection2->database() == path)
        return;
    DM1->FDConnection2->close();
    DM1->FDConnection2->setDatabase(path);
    DM1->FDConnection2->open();
    for (TTable *t : {DM1->ProjectINFO, DM1->BuildingMaster, DM1->BuildingSlave, DM1->BuildingLEDmaster,
                      DM1->BuildingLEDslave})
        t->open();
    // Comes after the tables are open, because the page builds its room tree from them;
    // pickedRoomNode depends on that tree.
    g_page->TabSheet5Show();
}

// Goes from the single root to the floor and then the room. kFloorPicked counts from 1 and
// kRoomPicked from 0, so this is the child at index 9 and below it the child at index 50: floor
// 10, "Room 950".
QTreeWidgetItem *pickedRoomNode()
{
    auto *tree = g_page->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    return tree->topLevelItem(0)->child(kFloorPicked - 1)->child(kRoomPicked);
}

// Builds the key that joins a benchmark to its line in the summary, for example "report walk, raw
// statements x25". Both places must pass the same text or the figure is not found.
std::string name(const char *what, int perRoom) { return std::string(what) + " x" + std::to_string(perRoom); }

// --- selecting a room ------------------------------------------------------------------

void BM_SelectRoom_TableObjects(benchmark::State &state)
{
    const int perRoom = int(state.range(0));
    openProject(ledProject(perRoom));
    // Looked up before the loop, so finding the node is not timed. The same room is selected again
    // in each iteration.
    QTreeWidgetItem *room = pickedRoomNode();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g_page->TreeView1Change(room);
        total += msSince(t0);
    }
    // The article table should now list just the selected room's rows; another count means the
    // time was not for the intended work, and the benchmark is marked as failed.
    if (DM1->BuildingLEDslave->recordCount() != perRoom)
        state.SkipWithError("the room's articles were not listed");
    record(state, name("select room, table objects", perRoom), total);
}
BENCHMARK(BM_SelectRoom_TableObjects)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(0.5);

/// The same reads and writes by raw statements: the room, its requirement row
/// (written with the requirement, then with LuxsSelect, then with Status),
/// that room's article rows with every value the article list shows, the sum.
// The click as the user waits for it: the room selected in the tree and the
// page painted, on the project with pictures; alternately another room, so
// every click reads a room that was not current.
void BM_SelectRoom_Pictures(benchmark::State &state)
{
    // The argument is a switch here and not an article count: 0 takes the file without link
    // indexes, 1 the one with them.
    const bool indexed = state.range(0) != 0;
    openProject(picturedProject(indexed));
    auto *tree = g_page->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    // The second node is the room at the same position one floor further down, so both clicks list
    // 10 articles.
    QTreeWidgetItem *rooms[2] = {pickedRoomNode(), tree->topLevelItem(0)->child(kFloorPicked)->child(kRoomPicked)};
    double total = 0;
    qint64 read = 0;
    int clicks = 0;
    for (auto _ : state) {
        QTreeWidgetItem *room = rooms[clicks % 2];
        // The counter is read before the clock starts and again after the time is taken, so
        // opening and parsing /proc is not part of the click.
        const qint64 r0 = bytesRead();
        const auto t0 = Clock::now();
        tree->setCurrentItem(room);
        g_page->TreeView1Change(room);
        g_page->grab(); // painted as the screen would show it
        // Handles the events the click has queued, inside the timed part, so work put off to the
        // event loop counts as well.
        QCoreApplication::processEvents();
        total += msSince(t0);
        read += bytesRead() - r0;
        ++clicks;
    }
    if (DM1->BuildingLEDslave->recordCount() != 10)
        state.SkipWithError("the room's articles were not listed");
    // Divides by the clicks made, with 0 for a run that made none.
    g_readPerClick[indexed] = clicks ? double(read) / clicks : 0;
    record(state, indexed ? "click a room, pictures, link indexes" : "click a room, pictures, no indexes", total);
}
BENCHMARK(BM_SelectRoom_Pictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Repeats the page's calculation with the formulas written out, so the raw time covers the
// arithmetic as well as the SQL. The statements are prepared inside the loop, which makes
// preparing them part of each iteration.
void BM_SelectRoom_RawStatements(benchmark::State &state)
{
    const int perRoom = int(state.range(0));
    sql::Database db(ledProject(perRoom), sql::Database::ReadWrite);
    // The row id of the room that pickedRoomNode finds in the tree: 9 x 100 + 50 + 1 = 951. It
    // holds because ledProject inserts the rooms in floor order into an empty table.
    const qint64 roomId = qint64(kFloorPicked - 1) * kRoomsPerFloor + kRoomPicked + 1;
    double total = 0, luxs = 0;
    int rowsRead = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sql::Statement room(db, QStringLiteral("SELECT ID, FloorID, Floor, Room, RoomActive, RoomInfo, X, Y, Z, AREA, "
                                               "VOL, Type_Room, Luxs, WallColor, WallColorK FROM BuildingSlave WHERE ID=?"));
        room.bind(1, roomId);
        room.step();
        // The numbers are positions in the select list, counted from 0: 8 is Z, 9 AREA, 11
        // Type_Room, 12 Luxs and 14 WallColorK. A column added in the middle of the list shifts
        // them.
        const double area = room.real(9), z = room.real(8), norm = room.real(12);
        double walls = room.real(14);
        // A wall factor of 0 counts as 1; otherwise the need would come out as 0.
        if (walls == 0)
            walls = 1;
        double factor = room.text(11) == QLatin1String("Living room") ? 270 : 2;
        // Above 3 m the factor grows by a tenth for each further metre: a living room 4 m high
        // gets 270 + 27 = 297. The generated rooms are 2.6 m high and keep 270.
        if (z > 3)
            factor += (z - 3) * 0.1 * factor;
        sql::Statement need(db, QStringLiteral("SELECT ID, RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status FROM "
                                               "BuildingLEDmaster WHERE RoomID=?"));
        need.bind(1, roomId);
        need.step();
        const qint64 needId = need.int64(0);
        const double powerNeed = area * factor * walls;
        // No transaction is open, so this update and the two further down are committed one by
        // one.
        sql::Statement post1(db, QStringLiteral("UPDATE BuildingLEDmaster SET PowerNeed=?, LuxsNeed=? WHERE ID=?"));
        post1.bindAll({powerNeed, norm, needId});
        post1.run();
        sql::Statement rows(db, QStringLiteral("SELECT ID, PowerLED_ID, SKU, Name, Socket, PowerLED, LumensCalc, "
                                               "Lumens, Quantity, Color, MoreInfo FROM BuildingLEDslave "
                                               "WHERE PowerLED_ID=?"));
        rows.bind(1, needId);
        double sum = 0;
        QVector<QVariant> values;
        rowsRead = 0;
        while (rows.step()) {
            // Each column is fetched, although the sum needs just two, so that the raw side also
            // pays for the values a list would show.
            for (int c = 0; c < rows.columnCount(); ++c)
                values.append(rows.value(c));
            // Column 6 is LumensCalc and column 8 Quantity; 10 articles of 10 lm add up to 100.
            sum += rows.real(6) * double(rows.int64(8));
            ++rowsRead;
        }
        benchmark::DoNotOptimize(values.size());
        // Scales the required lux by the share of the need that is covered: 100 x 300 / 5940 is
        // about 5 lux. A need of 0 gives 0 instead of a division by zero.
        luxs = powerNeed != 0 ? sum * norm / powerNeed : 0;
        sql::Statement post2(db, QStringLiteral("UPDATE BuildingLEDmaster SET LuxsSelect=? WHERE ID=?"));
        post2.bindAll({luxs, needId});
        post2.run();
        sql::Statement post3(db, QStringLiteral("UPDATE BuildingLEDmaster SET Status=? WHERE ID=?"));
        // The status is "True" once the lux reached meet the norm. A norm of 0 gives "False",
        // although any sum would meet it; the generated rooms stay at "False" with 5 of 300 lux.
        post3.bindAll({luxs >= norm && norm != 0 ? QStringLiteral("True") : QStringLiteral("False"), needId});
        post3.run();
        total += msSince(t0);
    }
    if (rowsRead != perRoom)
        state.SkipWithError("the room's articles were not read");
    benchmark::DoNotOptimize(luxs);
    record(state, name("select room, raw statements", perRoom), total);
}
BENCHMARK(BM_SelectRoom_RawStatements)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// --- showing the page: the room tree ---------------------------------------------------------

void BM_ShowLedPage_TableObjects(benchmark::State &state)
{
    const int perRoom = int(state.range(0));
    openProject(ledProject(perRoom));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g_page->TabSheet5Show();
        total += msSince(t0);
    }
    // The map has one entry for the root, 20 for floors and 2,000 for rooms, 2,021 in all; fewer
    // would mean that part of the tree was not built.
    if (g_page->treeMap().size() != size_t(1 + kFloors + kRooms))
        state.SkipWithError("the tree is not whole");
    record(state, name("show LED page, table objects", perRoom), total);
}
BENCHMARK(BM_ShowLedPage_TableObjects)->Arg(1)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(0.5);

/// The tree's texts from raw statements: every floor and every room in order.
void BM_ShowLedPage_RawStatements(benchmark::State &state)
{
    const int perRoom = int(state.range(0));
    sql::Database db(ledProject(perRoom), sql::Database::ReadOnly);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QStringList texts;
        sql::Statement floors(db, QStringLiteral("SELECT ID, Floor, FloorActive FROM BuildingMaster ORDER BY ID"));
        // Prepared once per iteration and then reset and bound anew for each floor, so 20 floors
        // cost one preparation.
        sql::Statement rooms(db, QStringLiteral("SELECT ID, Room, RoomActive, AREA FROM BuildingSlave WHERE FloorID=? "
                                                "ORDER BY ID"));
        while (floors.step()) {
            texts << floors.text(1);
            rooms.reset();
            rooms.bind(1, floors.int64(0));
            while (rooms.step())
                texts << rooms.text(1) + QStringLiteral(" / ") + QString::asprintf("%3.2f", rooms.real(3)) +
                             QStringLiteral(" m2");
        }
        benchmark::DoNotOptimize(texts.size());
        total += msSince(t0);
    }
    record(state, name("show LED page, raw statements", perRoom), total);
}
BENCHMARK(BM_ShowLedPage_RawStatements)->Arg(1)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// --- the report's walk ------------------------------------------------------------------------

void BM_ReportWalk_TableObjects(benchmark::State &state)
{
    const int perRoom = int(state.range(0));
    openProject(ledProject(perRoom));
    TTable *floors = DM1->BuildingMaster, *rooms = DM1->BuildingSlave, *need = DM1->BuildingLEDmaster,
           *articles = DM1->BuildingLEDslave;
    if (!floors->active())
        floors->open();
    // A filter left on the room table would hide rooms from the walk, and the row count checked at
    // the end would fall short.
    rooms->setFiltered(false);
    double total = 0, sum = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The fields are looked up once per pass and not once per row; they follow the table's
        // current record while the loops move it.
        TField *lumens = articles->fieldByName(QStringLiteral("LumensCalc"));
        TField *qty = articles->fieldByName(QStringLiteral("Quantity"));
        sum = 0;
        rows = 0;
        floors->disableControls(); // as a routine walking the rows does: the views wait
        // No loop sets a key of its own: each inner table is expected to list just the rows
        // belonging to the current row of the table outside it. Calling first() on the inner table
        // starts it again for each new outer row.
        for (floors->first(); !floors->eof(); floors->next())
            for (rooms->first(); !rooms->eof(); rooms->next())
                for (need->first(); !need->eof(); need->next())
                    for (articles->first(); !articles->eof(); articles->next()) {
                        sum += lumens->asFloat() * double(qty->asInteger());
                        ++rows;
                    }
        // Pairs with disableControls above and lies inside the timed part, so what the views do on
        // waking up is counted.
        floors->enableControls();
        total += msSince(t0);
    }
    // 2,000 rooms with 10 articles must give 20,000 rows. A link between the tables that is not
    // followed would show up here as a wrong count.
    if (rows != kRooms * perRoom)
        state.SkipWithError("the walk missed rows");
    benchmark::DoNotOptimize(sum);
    record(state, name("report walk, table objects", perRoom), total);
    g_page->TabSheet5Show(); // back to the page's own state for the next figure
}
BENCHMARK(BM_ReportWalk_TableObjects)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_ReportWalk_RawStatements(benchmark::State &state)
{
    const int perRoom = int(state.range(0));
    sql::Database db(ledProject(perRoom), sql::Database::ReadOnly);
    double total = 0, sum = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // One statement returns the rows in the order of the nested walk, floor, room,
        // requirement, article, so both sides add up the same values in the same sequence.
        sql::Statement st(db, QStringLiteral(
                                  "SELECT a.LumensCalc, a.Quantity FROM BuildingMaster f JOIN BuildingSlave r ON "
                                  "r.FloorID=f.ID JOIN BuildingLEDmaster m ON m.RoomID=r.ID JOIN BuildingLEDslave a ON "
                                  "a.PowerLED_ID=m.ID ORDER BY f.ID, r.ID, m.ID, a.ID"));
        sum = 0;
        while (st.step())
            sum += st.real(0) * double(st.int64(1));
        total += msSince(t0);
    }
    benchmark::DoNotOptimize(sum);
    record(state, name("report walk, raw statements", perRoom), total);
}
BENCHMARK(BM_ReportWalk_RawStatements)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Looks each pair up by the names the benchmarks recorded. Where a limit is given it appears
// twice, as the text to print and as numbers, and the two have to be changed together.
void printSummary()
{
    using benchstats::printPair;
    benchstats::printHeader("LED-data page, 2,000 rooms");
    for (int n : {10, 25}) {
        const std::string label = "select a room, " + std::to_string(n) + " articles each";
        printPair(label.c_str(), name("select room, table objects", n), name("select room, raw statements", n),
                  "< 5 ms, <= 1.5x", 5, 1.5);
    }
    // The second figure of this pair is not a raw statement but the same click on the file without
    // link indexes.
    printPair("click a room (10 articles, pictures), painted", "click a room, pictures, link indexes",
              "click a room, pictures, no indexes", "< 16 ms", 16);
    // The count test passes over a variant that was not run; indexing the map directly would add
    // an entry of 0 and print it as a result.
    for (const bool indexed : {false, true})
        if (g_readPerClick.count(indexed))
            benchstats::printValue(indexed ? "read per click, link indexes" : "read per click, no indexes (file before)",
                                   g_readPerClick[indexed] / 1e6, "MB", indexed ? "< 1 MB" : "", indexed ? 1 : 0);
    // Just the 10-article project carries a limit; the other two sizes are printed for comparison.
    for (int n : {1, 10, 25}) {
        const std::string label = "show the LED page, " + std::to_string(n) + " articles each";
        printPair(label.c_str(), name("show LED page, table objects", n), name("show LED page, raw statements", n),
                  n == 10 ? "< 50 ms" : "", n == 10 ? 50 : 0);
    }
    for (int n : {10, 25}) {
        const std::string label = "report walk, " + std::to_string(n) + " articles each";
        printPair(label.c_str(), name("report walk, table objects", n), name("report walk, raw statements", n), "");
    }
    const double w10 = benchstats::median(name("report walk, table objects", 10)),
                 w25 = benchstats::median(name("report walk, table objects", 25));
    // Needs both medians, which also keeps the ratio from dividing by zero. Milliseconds x 1000
    // over the rows gives microseconds per row: 40 ms for 20,000 rows is 2 us. Going from 10 to 25
    // articles means 2.5 times the rows, so with 30 % of slack the walk counts as linear while its
    // time grows less than 3.25 times.
    if (w10 > 0 && w25 > 0)
        std::printf("report walk per article row: %.3f us (x10), %.3f us (x25): %s\n", w10 * 1000 / (kRooms * 10),
                    w25 * 1000 / (kRooms * 25), w25 / w10 < 2.5 * 1.3 ? "linear" : "NOT LINEAR");
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt loads its platform
    // plugin; the page can then be painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbeckInitImages();
    g_dir = std::make_unique<QTemporaryDir>();
    // Comes before the page and the first openProject, since both the setup below and the
    // benchmarks go through DM1.
    new TDM1(&app);
    TLedDataPage page;
    // A fixed size keeps the painted area, and with it the cost of grab() in the click benchmark,
    // the same from run to run.
    page.resize(1200, 800);
    g_page = &page;
    DM1->setEditorWindow(&page);

    std::vector<char *> args = benchstats::withDefaults(argc, argv, 5);
    // Leaves the last element of args out of the count. Initialize takes its own options out of
    // the list and lowers n, so whatever is left afterwards is unknown and ends the program with
    // 1.
    int n = int(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    // The connection is closed and DM1 deleted while the page and the application are still alive;
    // these two are locals and go when main returns, the page first.
    DM1->FDConnection2->close();
    g_page = nullptr;
    delete DM1;
    return 0;
}
