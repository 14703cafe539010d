// Opening a project whose notes are 1 MB long (the project's information,
// one room's information and one room's name) in the editor: from making the
// editor the main window to the first paint of its building-data page.

#include "BenchStats.h"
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
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_dir;

/// About 1 MB of words, as pasted notes would be.
QString longText(const QString &word)
{
    // The length is counted in QString characters, and the last word may pass the limit: "note "
    // has 5, so 209,716 repeats give 1,048,580 characters against 1,048,576. Reserving first keeps
    // the loop from growing the buffer step by step.
    QString t;
    t.reserve(1 << 20);
    while (t.size() < (1 << 20))
        t += word + u' ';
    return t;
}

// Bit flags, so that one integer argument can choose any mix of long texts; 7 is all three.
enum Long { ProjectInfo = 1, RoomInfo = 2, RoomName = 4 };
// Indexed by the flag mask itself. The empty entries hold the places of masks that are not
// measured (0, 3, 5 and 6), so the order must follow the flag values.
const char *const kFigures[] = {"", "project information", "room information", "", "room name", "", "", "all three"};

// Writes a project with one floor and one room; each text whose flag is missing from the mask gets
// a short value. With mask 2 only RoomInfo is long.
QString makeProject(const QString &path, int which)
{
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement info(db, ProjectInfoInsert());
    info.bindAll({KindHome, QStringLiteral("Long.orbeckprj"), QStringLiteral("2024-01-01"),
                  QStringLiteral("2024-01-01"), QStringLiteral("U"), QStringLiteral("P"), QStringLiteral("M")});
    info.run();
    sql::Statement notes(db, QStringLiteral("UPDATE Info SET ProjectInfo = ?"));
    notes.bind(1, which & ProjectInfo ? longText(QStringLiteral("project")) : QStringLiteral("short")).run();
    // The room inserted next names floor 1, so this floor has to be the first row of the new
    // table.
    db.exec(QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1')"));
    sql::Statement room(db, QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room, RoomInfo, X, Y, Z, AREA, VOL, "
                                           "Type_Room, Luxs, WallColor, WallColorK) VALUES (1, ?, ?, 4, 5, 2.5, 20, "
                                           "50, 'Living room', 300, 'Wall - Light', 1.0)"));
    room.bindAll({which & RoomName ? longText(QStringLiteral("room")) : QStringLiteral("Room 1"),
                  which & RoomInfo ? longText(QStringLiteral("note")) : QStringLiteral("short")})
        .run();
    return path;
}

// The settings and pictures are copied to a temporary folder, which becomes the application folder
// before the forms and the data module are created. What they look up there is then the copy, not
// the build's own files.
void setUp()
{
    g_dir = std::make_unique<QTemporaryDir>();
    // the application folder is the build folder, one above this program
    const QString app = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    for (const char *f : {"Settings/ApplicationSettings.db", "Settings/DataBase.db", "Systems/Home.png",
                          "Systems/Office.png", "Systems/Industry.png"}) {
        const QString rel = QString::fromLatin1(f);
        // QFile::copy does not create missing folders, so the target's folder comes first.
        QDir().mkpath(QFileInfo(g_dir->filePath(rel)).path());
        QFile::copy(app + u'/' + rel, g_dir->filePath(rel));
    }
    SetAppFolder(g_dir->path());
    orbeckInitImages();
    SetTerminateAction([] {});
    CreateInstances();
    DM1->FDConnection1->setDatabase(AppPath(QStringLiteral("Settings/ApplicationSettings.db")));
    DM1->FDConnection1->open();
}

void BM_OpenProjectWithLongTexts(benchmark::State &state)
{
    const int which = int(state.range(0));
    // Built outside the timed loop, with the mask in the file name: each argument gets its own
    // file, such as Long4.orbeckprj for the room name.
    ProjectFileName = makeProject(g_dir->filePath(QStringLiteral("Long%1.orbeckprj").arg(which)), which);
    double total = 0;
    for (auto _ : state) {
        // Hiding the form and working off the events this causes stay outside both clocks, so the
        // measured part starts from a hidden editor with an empty queue.
        state.PauseTiming();
        ProjectForm->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto t0 = benchstats::Clock::now();
        SetAsMainForm(ProjectForm);
        QCoreApplication::processEvents();
        // Grabbing the current page renders it into a pixmap, so painting is part of the time even
        // on the offscreen platform.
        QWidget *page = ProjectForm->findChild<QTabWidget *>(QStringLiteral("PageControl2"))->currentWidget();
        benchmark::DoNotOptimize(page->grab());
        total += benchstats::msSince(t0);
    }
    // The total serves as the time of one opening because the benchmark is registered with a
    // single iteration.
    benchstats::record(state, kFigures[which], total);
}
BENCHMARK(BM_OpenProjectWithLongTexts)->Arg(ProjectInfo)->Arg(RoomInfo)->Arg(RoomName)->Arg(7)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so this must come before it. A
    // value already set is kept, which allows a run on a real screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark hides the editor between openings; without this, Qt could take that as the
    // last window closing and quit.
    QApplication::setQuitOnLastWindowClosed(false);
    setUp();
    std::vector<char *> args = benchstats::withDefaults(argc, argv, 3);
    // The vector holds one entry more than the number of arguments, hence the minus one.
    int nargs = int(args.size()) - 1;
    benchmark::Initialize(&nargs, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchstats::printHeader("Editor opened on a project with 1 MB texts");
    // These masks repeat the registered arguments, and the medians are looked up under the names
    // the benchmark recorded from the same array.
    for (int which : {1, 2, 4, 7})
        benchstats::printValue((std::string("1 MB ") + kFigures[which]).c_str(), benchstats::median(kFigures[which]),
                               "ms", "under 1000 ms", 1000);
    return 0;
}
