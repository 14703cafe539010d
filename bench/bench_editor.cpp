// Opening a project of 2,000 rooms on 50 floors in the editor: from making the
// editor the main window (its show handler opens the project and the
// catalogue) to the first paint of the building-data page, with the shipped
// sample catalogue and with a downloaded catalogue of 100,000 articles.
// Beside it, the raw SQLite read of the same rows, measured in the same run;
// repetitions interleaved.

#include "BenchStats.h"
#include "CatalogGen.h"
#include "app/Orbeck_Designer.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/Form.h"
#include "project/ProjectUnit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kFloors = 50;
// Also the row count BM_OpenProjectInEditor expects, to be sure that the large catalogue was
// really opened.
constexpr int kArticles = 100000;
const char *const kGenerateFlag = "--generate-catalogue";
QString g_bigCatalogue;
// 50 floors of 40 rooms give the 2,000 rooms named in the summary heading, which is fixed text.
constexpr int kRoomsPerFloor = 40;

// The temporary application folder with its settings and the generated project. The directory is
// deleted together with this object, so it must stay alive while the editor uses the files.
std::unique_ptr<QTemporaryDir> g_dir;

void copyShipped(const QString &from, const QString &to, const QStringList &files)
{
    for (const QString &f : files) {
        // QFile::copy does not create folders, so for "Settings/DataBase.db" the Settings folder
        // has to be made first.
        QDir().mkpath(QFileInfo(to + u'/' + f).path());
        QFile::copy(from + u'/' + f, to + u'/' + f);
    }
}

QString makeProject(const QString &path)
{
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    // One transaction around all the inserts: 1 info row, 50 floors and 2,000 rooms. Without it
    // SQLite would commit each of the 2,051 rows separately.
    sql::Transaction tx(db);
    sql::Statement info(db, ProjectInfoInsert());
    info.bindAll({KindHome, QStringLiteral("Bench.orbeckprj"), QStringLiteral("2024-01-01"),
                  QStringLiteral("2024-01-01"), QStringLiteral("U"), QStringLiteral("P"), QStringLiteral("M")});
    info.run();
    sql::Statement floor(db, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES (?)"));
    // The fixed numbers agree with each other: 4 by 5 gives the area of 20, and a height of 2.5
    // the volume of 50.
    sql::Statement room(db, QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room, X, Y, Z, AREA, VOL, Type_Room, "
                                           "Luxs, WallColor, WallColorK) VALUES (?, ?, 4, 5, 2.5, 20, 50, "
                                           "'Living room', 300, 'Wall - Light', 1.0)"));
    for (int f = 1; f <= kFloors; ++f) {
        floor.bind(1, QStringLiteral("Floor %1").arg(f)).run();
        floor.reset();
        for (int r = 1; r <= kRoomsPerFloor; ++r) {
            // The loop counter serves as the FloorID, which relies on the new table numbering its
            // floors from 1 in the order they are inserted.
            room.bindAll({f, QStringLiteral("Room %1").arg(r)}).run();
            // Reset after each run, so that the statement can take the next room's values.
            room.reset();
        }
    }
    return path;
}

void setUp()
{
    g_dir = std::make_unique<QTemporaryDir>();
    // the application folder is the build folder, one above this program
    const QString app = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    // Works on copies because chooseCatalogue rewrites the settings, which must not change the
    // ones in the build folder.
    copyShipped(app, g_dir->path(),
                {QStringLiteral("Settings/ApplicationSettings.db"), QStringLiteral("Settings/DataBase.db"),
                 QStringLiteral("Systems/Home.png"), QStringLiteral("Systems/Office.png"),
                 QStringLiteral("Systems/Industry.png")});
    // Comes before every AppPath call, so that the paths lead into the temporary folder.
    SetAppFolder(g_dir->path());
    orbeckInitImages();
    // An empty action, so a request to terminate runs nothing and the benchmarks go on.
    SetTerminateAction([] {});
    // DM1 is used right after this, so the instances have to exist first.
    CreateInstances();
    DM1->FDConnection1->setDatabase(AppPath(QStringLiteral("Settings/ApplicationSettings.db")));
    DM1->FDConnection1->open();
    // Set before the first iteration, because the editor's show handler takes its project from
    // here. BM_RawSqliteReadProject reads the same file.
    ProjectFileName = makeProject(g_dir->filePath(QStringLiteral("Bench.orbeckprj")));
}

/// The catalogue the settings name: the shipped one ("none") or a downloaded file.
void chooseCatalogue(const QString &path)
{
    // A connection of its own, opened for writing and closed on return, so the change is in the
    // file before the editor is shown.
    sql::Database db(AppPath(QStringLiteral("Settings/ApplicationSettings.db")), sql::Database::ReadWrite);
    // There is no WHERE, so the value goes into every row of the settings table.
    sql::Statement st(db, QStringLiteral("UPDATE AppSettings SET \"DataBase\"=?"));
    st.bind(1, path);
    st.run();
}

void BM_OpenProjectInEditor(benchmark::State &state)
{
    const bool big = state.range(0) != 0;
    // Done once before the loop, so all iterations of a run open the same catalogue.
    chooseCatalogue(big ? g_bigCatalogue : QStringLiteral("none"));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The editor must be hidden before it can be shown again, and it is the showing that opens
        // the project and the catalogue. The events are processed so that the hiding is finished
        // before the clock starts.
        ProjectForm->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto t0 = benchstats::Clock::now();
        SetAsMainForm(ProjectForm);
        // Lets events queued by the showing run inside the measured time.
        QCoreApplication::processEvents();
        QWidget *page = ProjectForm->findChild<QTabWidget *>(QStringLiteral("PageControl2"))->currentWidget();
        // grab() renders the page into a pixmap, which forces a complete paint even on the
        // offscreen platform.
        benchmark::DoNotOptimize(page->grab());
        total += benchstats::msSince(t0);
    }
    // The count is asked for only while the table is open; a closed one is reported as 0.
    const int rows = DM1->DataBase->active() ? DM1->DataBase->recordCount() : 0;
    // Without this check, a catalogue that failed to open would pass as a very fast one.
    if (big && rows != kArticles)
        state.SkipWithError("the large catalogue was not opened");
    state.counters["articles"] = rows;
    benchstats::record(state, big ? "editor, 100k catalogue" : "editor, sample catalogue", total);
}
BENCHMARK(BM_OpenProjectInEditor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Baseline: every row of the project's floors and rooms read by raw statements.
void BM_RawSqliteReadProject(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const auto t0 = benchstats::Clock::now();
        // Opened anew in each iteration and inside the timing, since the editor's figure includes
        // opening the project too.
        sql::Database db(ProjectFileName, sql::Database::ReadOnly);
        int n = 0;
        for (const char *q : {"SELECT * FROM Info", "SELECT * FROM BuildingMaster ORDER BY ID",
                              "SELECT * FROM BuildingSlave ORDER BY FloorID, ID", "SELECT * FROM BuildingLEDmaster",
                              "SELECT * FROM BuildingLEDslave"}) {
            sql::Statement st(db, QLatin1String(q));
            while (st.step())
                n += st.columnCount();
        }
        benchmark::DoNotOptimize(n);
        total += benchstats::msSince(t0);
    }
    benchstats::record(state, "raw read of the project", total);
}
BENCHMARK(BM_RawSqliteReadProject)->Unit(benchmark::kMillisecond);

/// The downloaded catalogue of 100,000 articles, with the list's index the
/// catalogue check adds; generated once in a child process and cached.
bool ensureBigCatalogue(const QString &self)
{
    const QString cacheDir = qEnvironmentVariableIsEmpty("ORBECK_BENCH_CACHE") ? QStringLiteral(ORBECK_BENCH_CACHE_DIR)
                                                                                : qEnvironmentVariable("ORBECK_BENCH_CACHE");
    g_bigCatalogue = QDir(cacheDir).filePath(QStringLiteral("editor-catalogue-%1.db").arg(kArticles));
    // An existing file is accepted without looking inside, so after a change to the generator it
    // has to be deleted by hand.
    if (QFileInfo::exists(g_bigCatalogue))
        return true;
    QDir().mkpath(cacheDir);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(self, {QString::fromLatin1(kGenerateFlag), g_bigCatalogue});
    // Evaluated from left to right: the exit status and code count only once the child has
    // finished, and the file must be there as well.
    return child.waitForFinished(10 * 60 * 1000) && child.exitStatus() == QProcess::NormalExit &&
           child.exitCode() == 0 && QFileInfo::exists(g_bigCatalogue);
}

} // namespace

int main(int argc, char **argv)
{
    // The branch for the child started by ensureBigCatalogue. It needs no editor and no settings,
    // so it returns before any of them are set up.
    if (argc == 3 && std::strcmp(argv[1], kGenerateFlag) == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication gen(argc, argv);
        try {
            orbeck::writeCatalog(QString::fromLocal8Bit(argv[2]), kArticles, true, true);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The editor is hidden between iterations, and a last window going away must not end the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!ensureBigCatalogue(QCoreApplication::applicationFilePath()))
        return 1;
    // The benchmarks use the forms and the project made here, so this comes before they run.
    setUp();
    std::vector<char *> args = benchstats::withDefaults(argc, argv, 5);
    int nargs = int(args.size()) - 1;
    benchmark::Initialize(&nargs, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchstats::printHeader("Editor opened on a project of 2,000 rooms");
    benchstats::printPair("editor, sample catalogue", "editor, sample catalogue", "raw read of the project", "");
    benchstats::printPair("editor, 100,000-article catalogue", "editor, 100k catalogue", "editor, sample catalogue",
                          "within 150 ms of the sample's");
    // The difference of the two medians: 420 ms against 300 ms gives 120, which is met. Exactly
    // 150 counts as missed, because the comparison is strict.
    const double extra = benchstats::median("editor, 100k catalogue") - benchstats::median("editor, sample catalogue");
    std::printf("%-44s %20.3f %20s %8s  %s  %s\n", "  the large catalogue's extra time", extra, "", "", "< 150 ms",
                extra < 150 ? "met" : "MISSED");
    // The editor is hidden before the project's and the catalogue's connections are closed, so it
    // is no longer on show when its data goes away.
    ProjectForm->hide();
    DM1->FDConnection2->close();
    DM1->FDConnection3->close();
    return 0;
}
