// The catalogue table object on a large catalogue: open to the first row,
// filter to the first row, walk the panel's fields, read the shown pictures.
// Every figure is measured beside the raw SQLite statement that does the same
// work, in the same run, and a summary prints the pairs with their ratios.

#include "BenchStats.h"
#include "CatalogGen.h"
#include "data/dataset/CatalogIndex.h"
#include "data/DBUnit.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The count is part of the cache file names built in main, so another value makes new files
// instead of reusing the old ones. The summary heading spells out 100,000 as text and has to be
// changed by hand.
constexpr int kArticles = 100000;
constexpr int kWalkRows = 1000;
constexpr int kShownPictures = 8;
// ensureCatalogue starts this same program again with one of these flags and a path. main accepts
// them only as the first of exactly two arguments.
const char *const kGenerateFlag = "--generate-catalogue";
const char *const kGenerateMillionFlag = "--generate-million";
constexpr int kMillion = 1000000;
QString g_million; // 1,000,000 articles with the sample's small pictures, with the list's index

// The building has no wildcard, so LIKE compares the whole text, while the other two patterns
// match anywhere inside theirs.
const QString kBuilding = QStringLiteral("Home");
const QString kSku = QStringLiteral("%E27%");
const QString kName = QStringLiteral("%bulb%");

// readRawRow reads these columns by position, rowid at 0 up to Color at 10, so this list,
// kFilterQuery and that function must change together.
const char *const kAllColumns =
    "SELECT rowid, ID, Building, SKU, Socket, Name, MoreInfo, PowerLED, Lumens, LumensCalc, Color "
    "FROM Products ORDER BY Socket, PowerLED, rowid";
const char *const kFilterQuery =
    "SELECT rowid, ID, Building, SKU, Socket, Name, MoreInfo, PowerLED, Lumens, LumensCalc, Color "
    "FROM Products WHERE Building LIKE ?1 AND SKU LIKE ?2 AND Name LIKE ?3 "
    "ORDER BY Socket, PowerLED, rowid LIMIT 1";
// In stored order: an ORDER BY here would sort the whole file before the
// first row and measure the sort, not the stepping.
const char *const kPanelColumns = "SELECT Building, SKU, Name, Socket, PowerLED, Color, Lumens, MoreInfo FROM Products";
const char *const kPictureQuery = "SELECT Picture FROM Products WHERE rowid=?1";

// the catalogue as a file chosen with "Find Data Base" (no list index) and as
// downloaded or shipped (with it)
QString g_plain, g_indexed, g_catalogue;

// In megabytes. -1 means not measured, and printSummary leaves out the memory lines while the
// filtered figure is still negative.
double g_rssBeforeMB = -1, g_rssOpenMB = -1, g_rssFilteredMB = -1;

using Clock = std::chrono::steady_clock;
// The duration has a floating-point count, so fractions survive: 1500 microseconds come back as
// 1.5.
double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Manual time: each iteration times only its own work; the mean is kept.
struct Timer {
    explicit Timer(benchmark::State &s) : state(s) {}
    // Held by reference, so a Timer must not outlive the benchmark call that made it.
    benchmark::State &state;
    double totalMs = 0;
    Clock::time_point t0{};
    void start() { t0 = Clock::now(); }
    // Adds to the total in milliseconds but hands the library seconds, the unit it expects: 250 ms
    // is passed as 0.25. The benchmarks register with UseManualTime so that the library goes by
    // this value and not by its own clock.
    void stop()
    {
        const double ms = msSince(t0);
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    // Gives 0 when no iteration ran, which avoids a division by zero. Call it after the loop, when
    // the iteration count is final.
    double meanMs() const { return state.iterations() ? totalMs / double(state.iterations()) : 0; }
};

// The figure's name is the key under which printSummary finds the value again, so the two
// spellings must agree exactly. The counter puts the same mean into the library's own output.
void record(benchmark::State &state, const std::string &figure, double meanMs, const std::string & = {})
{
    benchstats::add(figure, meanMs);
    state.counters["ms"] = meanMs;
}

/// The file the catalogue connection opens next.
void useFile(const QString &path)
{
    // Set even when the connection already has this path, because RawDb opens whatever g_catalogue
    // names.
    g_catalogue = path;
    // The connection is closed only for a real change of file, so consecutive benchmarks on one
    // file keep it as it was. It is closed before it gets the new path.
    if (DM1->FDConnection3->database() != path) {
        DM1->FDConnection3->close();
        DM1->FDConnection3->setDatabase(path);
    }
}
// Needs a benchmark registered with an Arg: 0 picks the file without the list index, 1 the one
// with it.
const QString &fileOf(benchmark::State &state) { return state.range(0) ? g_indexed : g_plain; }
// With Arg(1), "open" becomes "open, index", the key printSummary asks for.
std::string withIndex(const char *figure, benchmark::State &state)
{
    return std::string(figure) + (state.range(0) ? ", index" : ", no index");
}

// Reads the process's resident set from the VmRSS line, which Linux gives in kilobytes: 204800 kB
// is returned as 200. A system without that file, or a file without that line, yields -1.
double residentMB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// --- raw SQLite --------------------------------------------------------------

struct RawDb {
    sqlite3 *db = nullptr;
    // Opens the file named by g_catalogue, so useFile has to be called first. Read-only, so a
    // measurement cannot alter the cached catalogue.
    RawDb()
    {
        if (sqlite3_open_v2(g_catalogue.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // SQLite refuses to close a connection that still has statements. Declare each RawStmt after
    // its RawDb, so that it is destroyed, and finalized, first.
    ~RawDb() { sqlite3_close(db); }
};

struct RawStmt {
    sqlite3_stmt *st = nullptr;
    RawStmt(sqlite3 *db, const char *sqlText)
    {
        if (sqlite3_prepare_v2(db, sqlText, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~RawStmt() { sqlite3_finalize(st); }
    // A NULL column becomes an empty string, since a std::string cannot be built from a null
    // pointer. The byte count is asked for after the text, when it refers to the UTF-8 form.
    std::string text(int i) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return p ? std::string(p, size_t(sqlite3_column_bytes(st, i))) : std::string();
    }
    double real(int i) const { return sqlite3_column_double(st, i); }
    // Parameters count from 1, while the columns read by text() and real() count from 0.
    // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the UTF-8 buffer is
    // gone when this method returns.
    void bindText(int i, const QString &s)
    {
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
};

// readRawRow fills this by member order, so moving or inserting a member shifts the values that
// follow.
struct RawRow {
    long long rowid, id;
    std::string building, sku, socket, name, moreInfo;
    double power, lumens, lumensCalc, color;
};

// The statement must be standing on a row. Texts are copied out because SQLite's own pointers last
// only until the next step or reset.
RawRow readRawRow(const RawStmt &s)
{
    return RawRow{sqlite3_column_int64(s.st, 0), sqlite3_column_int64(s.st, 1), s.text(2), s.text(3), s.text(4),
                  s.text(5), s.text(6), s.real(7), s.real(8), s.real(9), s.real(10)};
}

// --- the table object ----------------------------------------------------------

TTable *catalogue()
{
    return DM1->DataBase;
}

// The same three conditions, joined by AND, as in kFilterQuery. Change both together, or the pair
// of figures no longer compares equal work.
Filter catalogueFilter()
{
    return Filter::conj({Filter::like(QStringLiteral("Building"), kBuilding), Filter::like(QStringLiteral("SKU"), kSku),
                         Filter::like(QStringLiteral("Name"), kName)});
}

// The common starting point of the table benchmarks: indexed file, no filter, first row. Closing
// first forces a real reopening, and the filter is taken off while the table is closed so that
// opening delivers the whole list.
void openCatalogue()
{
    useFile(g_indexed);
    TTable *t = catalogue();
    t->close();
    t->setFiltered(false);
    t->open();
    t->first();
}

// Built once and kept, so the walk by name does not pay for making the list. The fields stand in
// the same order as in kPanelColumns.
const QStringList &panelFields()
{
    static const QStringList names{QStringLiteral("Building"), QStringLiteral("SKU"),    QStringLiteral("Name"),
                                   QStringLiteral("Socket"),   QStringLiteral("PowerLED"), QStringLiteral("Color"),
                                   QStringLiteral("Lumens"),   QStringLiteral("MoreInfo")};
    return names;
}

// --- resident memory -------------------------------------------------------------

// Measured before any benchmark has grown the heap: the table open, then
// after the first filter.
void measureMemory()
{
    useFile(g_indexed);
    // The table must be closed before the first reading, or its rows would already be part of the
    // baseline that the bytes per article are counted from.
    catalogue()->close();
    g_rssBeforeMB = residentMB();
    openCatalogue();
    g_rssOpenMB = residentMB();
    catalogue()->setFilter(catalogueFilter());
    // The filter takes effect here, and first() follows so that the reading comes after a row has
    // been asked for.
    catalogue()->setFiltered(true);
    catalogue()->first();
    g_rssFilteredMB = residentMB();
    // Leaves the table unfiltered for the benchmarks that run next.
    catalogue()->setFiltered(false);
}

// --- (a) open to the first row ---------------------------------------------------------

void BM_Open_SQLite(benchmark::State &state)
{
    useFile(fileOf(state));
    // The file is opened once, outside the timing. Each iteration then prepares the statement and
    // reads the whole list into memory.
    RawDb db;
    Timer tm(state);
    size_t rows = 0;
    for (auto _ : state) {
        tm.start();
        RawStmt s(db.db, kAllColumns);
        std::vector<RawRow> all;
        // Room for all rows at once, so that growing the vector does not count as reading.
        all.reserve(kArticles);
        while (sqlite3_step(s.st) == SQLITE_ROW)
            all.push_back(readRawRow(s));
        rows = all.size();
        benchmark::DoNotOptimize(all.data());
        // Stopped before the vector and the statement go out of scope, so freeing them is not
        // timed. BM_Open_Table likewise closes its table before starting the timer.
        tm.stop();
    }
    state.counters["rows"] = double(rows);
    record(state, withIndex("open", state), tm.meanMs());
}
// Arg(0) runs on the file without the list index and Arg(1) on the file with it, which gives two
// separate figures.
BENCHMARK(BM_Open_SQLite)->Arg(0)->Arg(1)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_Open_Table(benchmark::State &state)
{
    useFile(fileOf(state));
    TTable *t = catalogue();
    Timer tm(state);
    for (auto _ : state) {
        t->close(); // freeing the previous rows is not part of opening
        t->setFiltered(false);
        tm.start();
        t->open();
        t->first();
        // Reading a field of the first row makes the timing end with a usable value and not merely
        // with an open table.
        benchmark::DoNotOptimize(t->fieldByName(QStringLiteral("SKU"))->asString());
        tm.stop();
    }
    state.counters["rows"] = t->recordCount();
    record(state, withIndex("table:open", state), tm.meanMs());
    // Closed at the end so that the next benchmark starts without these rows.
    t->close();
}
BENCHMARK(BM_Open_Table)->Arg(0)->Arg(1)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

// --- (b) filter to the first row ---------------------------------------------------------

void BM_Filter_SQLite(benchmark::State &state)
{
    useFile(g_indexed);
    RawDb db;
    // Prepared once, so an iteration costs only the reset, the binding and the step to the first
    // row.
    RawStmt s(db.db, kFilterQuery);
    Timer tm(state);
    for (auto _ : state) {
        tm.start();
        // SQLite rejects new bindings on a statement that has been stepped and not reset, so the
        // reset comes before them.
        sqlite3_reset(s.st);
        s.bindText(1, kBuilding);
        s.bindText(2, kSku);
        s.bindText(3, kName);
        // SkipWithError only marks the run as failed and does not leave the loop, hence the break.
        if (sqlite3_step(s.st) != SQLITE_ROW) {
            state.SkipWithError("the filter matched nothing");
            break;
        }
        RawRow r = readRawRow(s);
        benchmark::DoNotOptimize(r);
        tm.stop();
    }
    record(state, "filter", tm.meanMs());
}
BENCHMARK(BM_Filter_SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new filter on the open table, as each typed character of a search box does.
void BM_Filter_Table(benchmark::State &state)
{
    TTable *t = catalogue();
    openCatalogue();
    // One filter is applied before the timing starts, so the folding of texts that comes with the
    // first filter is left to BM_FirstFilterAfterOpen_Table.
    t->setFilter(catalogueFilter());
    t->setFiltered(true);
    Timer tm(state);
    for (auto _ : state) {
        tm.start();
        // The filter object is built anew inside the timing, as it would be for a newly typed
        // text.
        t->setFilter(catalogueFilter());
        t->first();
        benchmark::DoNotOptimize(t->fieldByName(QStringLiteral("SKU"))->asString());
        tm.stop();
    }
    // Counted while the filter is still on, so it gives the number of matches and not the size of
    // the catalogue.
    state.counters["rows"] = t->recordCount();
    if (t->isEmpty())
        state.SkipWithError("the filter matched nothing");
    record(state, "table:filter", tm.meanMs(), "filter");
    t->setFiltered(false);
}
BENCHMARK(BM_Filter_Table)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first filter after opening, which also prepares the case-folded texts.
void BM_FirstFilterAfterOpen_Table(benchmark::State &state)
{
    TTable *t = catalogue();
    Timer tm(state);
    for (auto _ : state) {
        // Reopened for each iteration, outside the timing, because only a freshly opened table
        // still has its texts to prepare.
        openCatalogue();
        tm.start();
        t->setFilter(catalogueFilter());
        t->setFiltered(true);
        t->first();
        benchmark::DoNotOptimize(t->fieldByName(QStringLiteral("SKU"))->asString());
        tm.stop();
    }
    state.counters["rows"] = t->recordCount();
    record(state, "table:first filter", tm.meanMs(), "filter");
    t->setFiltered(false);
}
// The count is fixed because each iteration also pays for an opening that manual time does not
// see. Left to itself, the library would go on until the short timed parts added up to its minimum
// time.
BENCHMARK(BM_FirstFilterAfterOpen_Table)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same filter over 1,000,000 articles, on a table object of its own.
TTable *millionTable()
{
    // Both objects live until the program ends. The connection is declared first so that it is
    // destroyed after the table that uses it.
    static TConnection conn(QStringLiteral("Million"));
    static TTable t(QStringLiteral("Million"));
    // Set up on the first call only. Later calls, including repetitions of the benchmark, get the
    // same open and filtered table back.
    if (!t.active()) {
        conn.setDatabase(g_million);
        conn.setReadOnly(true);
        t.setConnection(&conn);
        t.setTableName(QStringLiteral("Products"));
        t.setIndexFieldNames(QStringLiteral("Socket;PowerLED;ID"));
        t.setCaseInsensitive(true);
        t.setReadOnly(true);
        t.setLazyFields({QStringLiteral("Picture")});
        t.open();
        // Filtering here, before any timer runs, keeps the first filter's preparation out of the
        // figure for one million articles.
        t.setFilter(catalogueFilter());
        t.setFiltered(true);
    }
    return &t;
}

void BM_FilterMillion_Table(benchmark::State &state)
{
    // The first call opens and filters the large table, so that benchmark run takes longer than
    // its figure shows. The filter may stay on, since this table is separate from the one the
    // other benchmarks use.
    TTable *t = millionTable();
    Timer tm(state);
    for (auto _ : state) {
        tm.start();
        t->setFilter(catalogueFilter());
        t->first();
        benchmark::DoNotOptimize(t->fieldByName(QStringLiteral("SKU"))->asString());
        tm.stop();
    }
    state.counters["rows"] = t->recordCount();
    if (t->isEmpty())
        state.SkipWithError("the filter matched nothing");
    record(state, "table:filter 1M", tm.meanMs());
}
BENCHMARK(BM_FilterMillion_Table)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FilterMillion_SQLite(benchmark::State &state)
{
    // Opened by hand because RawDb opens the file in g_catalogue, which is not the one with a
    // million articles.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_million.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    {
        // The inner block ends the statement's life before sqlite3_close below, which would
        // otherwise report the connection as busy and leave it open.
        RawStmt s(db, kFilterQuery);
        Timer tm(state);
        for (auto _ : state) {
            tm.start();
            sqlite3_reset(s.st);
            s.bindText(1, kBuilding);
            s.bindText(2, kSku);
            s.bindText(3, kName);
            if (sqlite3_step(s.st) != SQLITE_ROW) {
                state.SkipWithError("the filter matched nothing");
                break;
            }
            RawRow r = readRawRow(s);
            benchmark::DoNotOptimize(r);
            tm.stop();
        }
        record(state, "filter 1M", tm.meanMs());
    }
    sqlite3_close(db);
}
BENCHMARK(BM_FilterMillion_SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- (c) walking the panel's rows ------------------------------------------------------------

void BM_Walk_SQLite(benchmark::State &state)
{
    useFile(g_indexed);
    RawDb db;
    RawStmt s(db.db, kPanelColumns);
    Timer tm(state);
    for (auto _ : state) {
        tm.start();
        // Puts the statement back before the first row, so every iteration reads the same rows.
        sqlite3_reset(s.st);
        // The count is tested before the step, so after 1,000 rows no further row is fetched only
        // to be dropped.
        for (int i = 0; i < kWalkRows && sqlite3_step(s.st) == SQLITE_ROW; ++i) {
            std::string building = s.text(0), sku = s.text(1), name = s.text(2), socket = s.text(3);
            double power = s.real(4), color = s.real(5), lumens = s.real(6);
            std::string more = s.text(7);
            // The values are not used otherwise. Handing each to DoNotOptimize keeps the compiler
            // from dropping the reads.
            benchmark::DoNotOptimize(building);
            benchmark::DoNotOptimize(sku);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(socket);
            benchmark::DoNotOptimize(power);
            benchmark::DoNotOptimize(color);
            benchmark::DoNotOptimize(lumens);
            benchmark::DoNotOptimize(more);
        }
        tm.stop();
    }
    record(state, "walk", tm.meanMs());
}
BENCHMARK(BM_Walk_SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading the fields the control grid's panel shows, as displayed texts.
void BM_Walk_Table(benchmark::State &state)
{
    TTable *t = catalogue();
    openCatalogue();
    // The fields are looked up once, before the timing, and the table stays open while the
    // pointers are used. Comparing this with BM_WalkByName_Table shows what the lookups cost.
    std::vector<TField *> fields;
    for (const QString &n : panelFields())
        fields.push_back(t->fieldByName(n));
    Timer tm(state);
    for (auto _ : state) {
        // Going back to the first row is not timed, only the reading and the moving on.
        t->first();
        tm.start();
        for (int i = 0; i < kWalkRows && !t->eof(); ++i) {
            for (TField *f : fields)
                benchmark::DoNotOptimize(f->displayText());
            t->next();
        }
        tm.stop();
    }
    record(state, "table:walk", tm.meanMs(), "walk");
}
BENCHMARK(BM_Walk_Table)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same walk looking every field up by name, as handlers write it.
void BM_WalkByName_Table(benchmark::State &state)
{
    TTable *t = catalogue();
    openCatalogue();
    Timer tm(state);
    for (auto _ : state) {
        t->first();
        tm.start();
        for (int i = 0; i < kWalkRows && !t->eof(); ++i) {
            // Eight names for each of 1,000 rows make 8,000 lookups in an iteration, on top of the
            // work of BM_Walk_Table.
            for (const QString &n : panelFields())
                benchmark::DoNotOptimize(t->fieldByName(n)->displayText());
            t->next();
        }
        tm.stop();
    }
    record(state, "table:walk by name", tm.meanMs(), "walk");
}
BENCHMARK(BM_WalkByName_Table)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- pictures of the shown rows ------------------------------------------------------------------

// Each iteration shows a page further on, so no picture comes from the cache.
void BM_Pictures_SQLite(benchmark::State &state)
{
    useFile(g_indexed);
    RawDb db;
    // Row keys in the order the list shows them, collected before the timing, so that each page
    // holds the pictures of neighbouring list rows. The block around the query finalizes it before
    // the picture statement is prepared.
    std::vector<long long> keys;
    {
        RawStmt s(db.db, "SELECT rowid FROM Products ORDER BY Socket, PowerLED, rowid");
        while (sqlite3_step(s.st) == SQLITE_ROW)
            keys.push_back(sqlite3_column_int64(s.st, 0));
    }
    RawStmt s(db.db, kPictureQuery);
    Timer tm(state);
    size_t page = 0, bytes = 0;
    for (auto _ : state) {
        // Moves on by eight rows an iteration and wraps before the end. With 100,000 keys the
        // bases are 0, 8, 16 up to 99984, and page 12499 gives 99992 % 99992, which is 0 again.
        // The modulus keeps base + 7 inside the list, and needs a catalogue of more than eight
        // rows.
        const size_t base = (page++ * kShownPictures) % (keys.size() - kShownPictures);
        tm.start();
        for (int i = 0; i < kShownPictures; ++i) {
            sqlite3_reset(s.st);
            sqlite3_bind_int64(s.st, 1, keys[base + size_t(i)]);
            if (sqlite3_step(s.st) == SQLITE_ROW) {
                const auto *p = static_cast<const char *>(sqlite3_column_blob(s.st, 0));
                // Copied because the pointer from SQLite is valid only until the statement is
                // stepped or reset, which the next picture does.
                std::string blob(p, size_t(sqlite3_column_bytes(s.st, 0)));
                bytes = blob.size();
                benchmark::DoNotOptimize(blob);
            }
        }
        tm.stop();
    }
    state.counters["picture_bytes"] = double(bytes);
    record(state, "pictures", tm.meanMs());
}
BENCHMARK(BM_Pictures_SQLite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Pictures_Table(benchmark::State &state)
{
    TTable *t = catalogue();
    openCatalogue();
    // The column number is found once, so the loop measures fetching pictures and not looking up a
    // name.
    const int pic = t->fieldByName(QStringLiteral("Picture"))->index();
    const int rows = t->viewRowCount();
    Timer tm(state);
    int page = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        // The same paging as in BM_Pictures_SQLite, counted in rows of the table's view, so both
        // sides ask for equally spaced pages.
        const int base = (page++ * kShownPictures) % (rows - kShownPictures);
        tm.start();
        for (int i = 0; i < kShownPictures; ++i) {
            const QByteArray b = t->valueAt(base + i, pic).toByteArray();
            bytes = b.size();
            benchmark::DoNotOptimize(b.constData());
        }
        tm.stop();
    }
    state.counters["picture_bytes"] = double(bytes);
    // Holds the size of the last picture read. Zero would mean that the timing covered no picture
    // data, so the run is marked as failed.
    if (bytes == 0)
        state.SkipWithError("no picture was read");
    record(state, "table:pictures", tm.meanMs(), "pictures");
}
BENCHMARK(BM_Pictures_Table)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same page shown again (repaint): served from the table's picture cache.
void BM_PicturesRepaint_Table(benchmark::State &state)
{
    TTable *t = catalogue();
    openCatalogue();
    const int pic = t->fieldByName(QStringLiteral("Picture"))->index();
    Timer tm(state);
    for (auto _ : state) {
        tm.start();
        // Reads rows 0 to 7 on every pass, where BM_Pictures_Table moves on to another page.
        for (int i = 0; i < kShownPictures; ++i)
            benchmark::DoNotOptimize(t->valueAt(i, pic).toByteArray().constData());
        tm.stop();
    }
    record(state, "table:pictures repaint", tm.meanMs(), "pictures");
}
BENCHMARK(BM_PicturesRepaint_Table)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- the catalogue file ------------------------------------------------------------------------

bool catalogueComplete(const QString &path, int articles = kArticles, int minPicture = 4096)
{
    if (!QFileInfo::exists(path))
        return false;
    sqlite3 *db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        // Looks only at the last article: its rowid must equal the expected count and its picture
        // must be long enough. A file whose writing stopped early has a lower last rowid. An empty
        // table gives a row of NULLs, which reads as 0 and fails, and a missing table already
        // fails in the prepare.
        if (sqlite3_prepare_v2(db, "SELECT max(rowid), length(Picture) FROM Products WHERE rowid=(SELECT max(rowid) FROM Products)",
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            ok = sqlite3_column_int64(st, 0) == articles && sqlite3_column_int(st, 1) >= minPicture;
        sqlite3_finalize(st);
    }
    // Also reached when opening failed, since SQLite usually hands back a handle in that case too,
    // and it has to be released.
    sqlite3_close(db);
    return ok;
}

// Generated in a child process so that its memory never shows in the
// resident figure of this one.
bool ensureCatalogue(const QString &path, const QString &self, bool million = false)
{
    const int n = million ? kMillion : kArticles;
    // The million articles carry small pictures, so one byte is enough there, while the other
    // catalogue needs at least 4096.
    if (catalogueComplete(path, n, million ? 1 : 4096))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::fprintf(stderr, "Generating %d articles into %s ...\n", n, qPrintable(path));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The path goes as an argument of its own, so spaces in it do no harm. The child sees exactly
    // two arguments and takes the generating branch in main.
    child.start(self, {QString::fromLatin1(million ? kGenerateMillionFlag : kGenerateFlag), path});
    // Waits up to 600,000 ms, ten minutes. The exit code means something only after a normal exit,
    // so the tests stand in this order.
    if (!child.waitForFinished(10 * 60 * 1000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "catalogue generation failed\n");
        return false;
    }
    // A clean exit is not taken as proof; the file itself is checked again.
    return catalogueComplete(path, n, million ? 1 : 4096);
}

/// The downloaded form: a copy with the list's index, as the catalogue check adds it.
bool ensureIndexed(const QString &plain, const QString &indexed)
{
    if (catalogueComplete(indexed))
        return true;
    // QFile's copy and rename do not overwrite an existing file, so leftovers under both names are
    // removed first.
    QFile::remove(indexed);
    // The index is built under a temporary name and the file renamed last. catalogueComplete does
    // not look for the index, so a copy interrupted under the final name could pass as finished.
    const QString part = indexed + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(plain, part))
        return false;
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(part.toUtf8().constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, kCatalogListIndexSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed before the rename, so that SQLite has let go of the file when its name changes.
    sqlite3_close(db);
    return ok && QFile::rename(part, indexed);
}

// Each pair names two figures recorded by the benchmarks, the measured one and the one it is set
// against. A limit is given twice, as text and as a number, and both must be changed together.
void printSummary()
{
    using benchstats::printPair;
    benchstats::printHeader("Catalogue of 100,000 articles: table object beside raw SQLite");
    printPair("open to first row, list index", "table:open, index", "open, index", "< 100 ms", 100);
    printPair("open to first row, no index (chosen file)", "table:open, no index", "open, no index", "");
    // Both sides are raw SQLite here, so the ratio shows what the list index alone brings.
    printPair("  raw: index beside no index", "open, index", "open, no index", "");
    printPair("filter to first row", "table:filter", "filter", "< 5 ms", 5);
    printPair("first filter after open", "table:first filter", "filter", "< 5 ms", 5);
    printPair("filter, 1,000,000 articles", "table:filter 1M", "filter 1M", "< 16 ms", 16);
    printPair("1,000 rows, panel fields", "table:walk", "walk", "");
    printPair("1,000 rows, fields by name", "table:walk by name", "walk", "");
    printPair("8 shown pictures", "table:pictures", "pictures", "");
    printPair("8 pictures again (cache)", "table:pictures repaint", "pictures", "");
    if (g_rssFilteredMB >= 0) {
        benchstats::printValue("resident, table open", g_rssOpenMB, "MB", "", 0);
        benchstats::printValue("resident, after the first filter", g_rssFilteredMB, "MB", "< 100 MB", 100);
        // Growth since the table was closed, spread over the articles. From 60 MB to 110 MB it is
        // 50 * 1048576 / 100000, about 524 bytes, which is within the limit.
        benchstats::printValue("bytes an article, open and filtered",
                               (g_rssFilteredMB - g_rssBeforeMB) * 1024 * 1024 / kArticles, "B", "< 600 B", 600);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Tested before anything else, so the generating child never reaches the benchmark library or
    // the data module.
    if (argc == 3 && (std::strcmp(argv[1], kGenerateFlag) == 0 || std::strcmp(argv[1], kGenerateMillionFlag) == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gen(argc, argv);
        const bool million = std::strcmp(argv[1], kGenerateMillionFlag) == 0;
        try {
            orbeck::writeCatalog(QString::fromLocal8Bit(argv[2]), million ? kMillion : kArticles, !million, million);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            // ensureCatalogue in the parent reads this code and gives up when it is not 0.
            return 1;
        }
        return 0;
    }

    // Qt reads the variable when the application object is made, so it has to be set before that.
    // A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char *> args = benchstats::withDefaults(argc, argv, 5);
    int nargs = int(args.size()) - 1;
    benchmark::Initialize(&nargs, args.data());
    if (benchmark::ReportUnrecognizedArguments(nargs, args.data()))
        return 1;

    // The environment variable overrides the folder compiled into the program.
    const QString cacheDir = qEnvironmentVariableIsEmpty("ORBECK_BENCH_CACHE")
                                 ? QStringLiteral(ORBECK_BENCH_CACHE_DIR)
                                 : qEnvironmentVariable("ORBECK_BENCH_CACHE");
    g_plain = QDir(cacheDir).filePath(QStringLiteral("catalogue-%1.db").arg(kArticles));
    g_indexed = QDir(cacheDir).filePath(QStringLiteral("catalogue-%1-indexed.db").arg(kArticles));
    g_million = QDir(cacheDir).filePath(QStringLiteral("catalogue-%1.db").arg(kMillion));
    // The order matters: ensureIndexed copies the plain file, which must be complete by then. The
    // first failure ends the run.
    if (!ensureCatalogue(g_plain, QCoreApplication::applicationFilePath()) || !ensureIndexed(g_plain, g_indexed) ||
        !ensureCatalogue(g_million, QCoreApplication::applicationFilePath(), true))
        return 1;

    // Declared after the application object, so it is destroyed before it.
    TDM1 dm;
    dm.FDConnection3->setDatabase(g_indexed);
    try {
        // Has to come before the benchmarks, whose allocations would raise the resident figures.
        measureMemory();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    benchmark::Shutdown();
    printSummary();
    return 0;
}
