// Opening a project of 2,000 rooms on 50 floors in the editor: from making the
// editor the main window (its show handler opens the project and the
// catalogue) to the first paint of the building-data page. Beside it, the raw
// SQLite read of the same rows, measured in the same run.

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

#include <cstdlib>
#include <memory>

namespace {

constexpr int kFloors = 50;
constexpr int kRoomsPerFloor = 40;

std::unique_ptr<QTemporaryDir> g_dir;

void copyShipped(const QString &from, const QString &to, const QStringList &files)
{
    for (const QString &f : files) {
        QDir().mkpath(QFileInfo(to + u'/' + f).path());
        QFile::copy(from + u'/' + f, to + u'/' + f);
    }
}

QString makeProject(const QString &path)
{
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Transaction tx(db);
    sql::Statement info(db, ProjectInfoInsert());
    info.bindAll({KindHome, QStringLiteral("Bench.orbeckprj"), QStringLiteral("2024-01-01"),
                  QStringLiteral("2024-01-01"), QStringLiteral("U"), QStringLiteral("P"), QStringLiteral("M")});
    info.run();
    sql::Statement floor(db, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES (?)"));
    sql::Statement room(db, QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room, X, Y, Z, AREA, VOL, Type_Room, "
                                           "Luxs, WallColor, WallColorK) VALUES (?, ?, 4, 5, 2.5, 20, 50, "
                                           "'Living room', 300, 'Wall - Light', 1.0)"));
    for (int f = 1; f <= kFloors; ++f) {
        floor.bind(1, QStringLiteral("Floor %1").arg(f)).run();
        floor.reset();
        for (int r = 1; r <= kRoomsPerFloor; ++r) {
            room.bindAll({f, QStringLiteral("Room %1").arg(r)}).run();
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
    copyShipped(app, g_dir->path(),
                {QStringLiteral("Settings/ApplicationSettings.db"), QStringLiteral("Settings/DataBase.db"),
                 QStringLiteral("Systems/Home.png"), QStringLiteral("Systems/Office.png"),
                 QStringLiteral("Systems/Industry.png")});
    SetAppFolder(g_dir->path());
    orbeckInitImages();
    SetTerminateAction([] {});
    CreateInstances();
    DM1->FDConnection1->setDatabase(AppPath(QStringLiteral("Settings/ApplicationSettings.db")));
    DM1->FDConnection1->open();
    ProjectFileName = makeProject(g_dir->filePath(QStringLiteral("Bench.orbeckprj")));
}

void BM_OpenProjectInEditor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ProjectForm->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        SetAsMainForm(ProjectForm);
        QCoreApplication::processEvents();
        QWidget *page = ProjectForm->findChild<QTabWidget *>(QStringLiteral("PageControl2"))->currentWidget();
        benchmark::DoNotOptimize(page->grab());
    }
    state.counters["rooms"] = DM1->BuildingSlave->active() ? kFloors * kRoomsPerFloor : 0;
}
BENCHMARK(BM_OpenProjectInEditor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Baseline: every row of the project's floors and rooms read by raw statements.
void BM_RawSqliteReadProject(benchmark::State &state)
{
    for (auto _ : state) {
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
    }
}
BENCHMARK(BM_RawSqliteReadProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ProjectForm->hide();
    DM1->FDConnection2->close();
    DM1->FDConnection3->close();
    return 0;
}
