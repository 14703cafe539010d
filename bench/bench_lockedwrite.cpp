// A post to a project file that another program holds locked: how long the
// window waits before the error (target: at most 250 ms plus the failed post),
// next to the same post when the file is free.

#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "data/sqlite/Sqlite.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Made in main once the application object exists and reset before main returns, which deletes the
// folder and the database in it.
std::unique_ptr<QTemporaryDir> g_dir;
double g_lockedMs = 0, g_freeMs = 0;

// The file is built on the first call only, through the static local, so both benchmarks post to
// the same table. The creating connection goes out of scope before the path is handed out.
QString project()
{
    static const QString path = [] {
        const QString p = g_dir->filePath(QStringLiteral("locked.orbeckprj"));
        sql::Database db(p);
        db.exec(QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Text TEXT);"));
        return p;
    }();
    return path;
}

// Both outcomes are checked: a post that gets through the lock, or a refusal of the free file,
// marks the run as failed instead of yielding a misleading time.
void post(TTable &t, bool expectRefused, benchmark::State &state)
{
    t.append();
    t.fieldByName(QStringLiteral("Text"))->setAsString(QStringLiteral("x"));
    try {
        t.post();
        if (expectRefused)
            state.SkipWithError("the post went through the lock");
    } catch (const EDatabaseError &) {
        // Drops the refused row so that the next iteration's append starts from a table with no
        // edit pending.
        t.cancel();
        if (!expectRefused)
            state.SkipWithError("the free file refused the post");
    }
}

void run(benchmark::State &state, bool locked, double &meanMs)
{
    TConnection conn(QStringLiteral("FDConnection2"));
    conn.setDatabase(project());
    TTable t(QStringLiteral("Notes"));
    t.setConnection(&conn);
    t.setTableName(QStringLiteral("Notes"));
    t.open();
    // A second connection to the same file stands in for the other program. BEGIN IMMEDIATE takes
    // SQLite's write lock at once, without waiting for a first write, and holds it until the
    // ROLLBACK after the loop.
    sql::Database other(project(), sql::Database::ReadWrite);
    if (locked)
        other.exec(QStringLiteral("BEGIN IMMEDIATE;"));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        post(t, locked, state);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The benchmarks are registered with UseManualTime, so this value in seconds is what the
        // library reports.
        state.SetIterationTime(s);
        total += s;
    }
    if (locked)
        other.exec(QStringLiteral("ROLLBACK;"));
    // Seconds become a mean in milliseconds: 8 posts taking 2.0 s together give 250 ms. No
    // iterations give 0 instead of a division by zero.
    meanMs = state.iterations() ? total * 1000.0 / double(state.iterations()) : 0.0;
}

void BM_PostToLockedFile(benchmark::State &state) { run(state, true, g_lockedMs); }
BENCHMARK(BM_PostToLockedFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_PostToFreeFile(benchmark::State &state) { run(state, false, g_freeMs); }
BENCHMARK(BM_PostToFreeFile)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_dir = std::make_unique<QTemporaryDir>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\npost to a locked file: %.1f ms until the error (target <= 250 ms wait); free file: %.2f ms\n",
                g_lockedMs, g_freeMs);
    g_dir.reset();
    return 0;
}
