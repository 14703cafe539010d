/*
 * Builds the input of the report benchmarks in a temporary folder: a filled copy of the report
 * database and a new project file, both then opened through DM1's connections, with g_report
 * loaded on top. setUp() does all of this and calls the other helpers; record() keeps the measured
 * times. The state is held in globals that the including program shares.
 */
#pragma once

// The detailed report of a project of 1,000 rooms with 5 articles each, as
// the report dialog leaves it: the report tables written directly (the walk is
// measured on its own), the project's Info row, and the report bound to them.
// Shared by the benchmarks that prepare, paint and export that report; each
// program includes it once.

#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "reports/ReportData.h"
#include "reports/engine/Report.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

// 10 floors of 100 rooms give 1,000 rooms, and 5 articles in each give 5,000 article rows.
constexpr int kFloors = 10;
constexpr int kRoomsPerFloor = 100;
constexpr int kArticlesPerRoom = 5;

// setUp() uses this folder without creating it, so the program must set it first. Destroying it
// deletes the databases inside. As g_report is declared later, it is destroyed earlier at exit.
std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<report::Report> g_report;
// Mean milliseconds by benchmark name.
std::map<std::string, double> g_ms;
size_t g_pages = 0;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// totalMs is the sum over the iterations of one run: 600 ms over 4 iterations is kept as 150. A
// later run under the same name replaces the earlier mean.
void record(benchmark::State &state, const char *name, double totalMs)
{
    const double mean = totalMs / double(state.iterations());
    g_ms[name] = mean;
    state.counters["ms"] = mean;
}

// Returns a PNG of 96 by 96 pixels with one filled circle. The hue steps by 60, so indexes 0 to 4
// give hues 0 to 240 and five different pictures.
QByteArray picture(int i)
{
    QImage img(96, 96, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setBrush(QColor::fromHsv(i * 60, 200, 220));
    p.drawEllipse(QRect(16, 8, 64, 64));
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

/// The report tables as the report dialog leaves them for a project of
/// 1,000 rooms, written directly (the walk is not measured here).
void fillReportTables(const QString &path)
{
    sql::Database db(path, sql::Database::ReadWrite);
    // One transaction holds all 6,010 inserts (10 floors, 1,000 rooms, 5,000 articles); without it
    // SQLite would commit each row on its own, which is far slower.
    db.exec(QStringLiteral("BEGIN;"));
    sql::Statement floor(db, QStringLiteral("INSERT INTO Detailed1Report (Floor, FloorInfo) VALUES (?, ?)"));
    sql::Statement room(db, QStringLiteral("INSERT INTO Detailed2Report (Floor_ID, Room, RoomInfo, Area, Vol, Luxes, "
                                           "LuxesSelect) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    sql::Statement art(db, QStringLiteral("INSERT INTO Detailed3Report (RoomID, SKU, Socket, Name, MoreInfo, Picture, "
                                          "PowerLED, Lumens, Color, Quantiity) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    // Encoded once and bound again for every room, so only five PNGs are made, though each article
    // row stores its own copy.
    QByteArray pictures[kArticlesPerRoom];
    for (int i = 0; i < kArticlesPerRoom; ++i)
        pictures[i] = picture(i);
    for (int f = 0; f < kFloors; ++f) {
        // SQLite accepts new bindings only after a statement that has run is reset.
        floor.reset();
        floor.bindAll({QStringLiteral("Floor %1").arg(f + 1), QStringLiteral("Description of floor %1").arg(f + 1)});
        floor.run();
        // Read straight after the insert, because the room inserts that follow change the last id.
        // The rooms refer to their floor by it.
        const qint64 floorId = db.lastInsertId();
        for (int r = 0; r < kRoomsPerFloor; ++r) {
            room.reset();
            room.bindAll({floorId, QStringLiteral("Room %1.%2").arg(f + 1).arg(r + 1), QStringLiteral("A room"), 12.5,
                          32.5, 300.0, 312.75});
            room.run();
            const qint64 roomId = db.lastInsertId();
            for (int a = 0; a < kArticlesPerRoom; ++a) {
                art.reset();
                // Power and light follow the index: article 0 is 5 W with 475 lm, article 4 is 9 W
                // with 855 lm. The values must keep the column order of the INSERT above.
                art.bindAll({roomId, QStringLiteral("E27-A60-%1W-2.7K").arg(a + 5), QStringLiteral("E27"),
                             QStringLiteral("LED bulb E27 A60 %1W 2700K").arg(a + 5),
                             QStringLiteral("Beam angle 220°, CRI >80, 95 lm/W. Not dimmable."), pictures[a],
                             double(a + 5), double(95 * (a + 5)), 2700, 2});
                art.run();
            }
        }
    }
    db.exec(QStringLiteral("COMMIT;"));
}

// Call it after the application object and DM1 exist, since it asks for the program's folder and
// opens DM1's connections.
void setUp()
{
    const QString reports = g_dir->filePath(QStringLiteral("Reports.db"));
    // The rows go into a copy, so the Reports.db under Settings keeps its content. QFile::copy()
    // does not replace an existing file, so the folder should not hold a Reports.db yet.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Settings/Reports.db"), reports);
    fillReportTables(reports);

    const QString project = g_dir->filePath(QStringLiteral("big.orbeckprj"));
    {
        // The block ends this handle before DM1 opens the same file below.
        sql::Database db(project);
        for (const QString &s : ProjectCreateStatements())
            db.exec(s);
        sql::Statement st(db, ProjectInfoInsert());
        st.bindAll({QStringLiteral("NewHome"), QStringLiteral("big.orbeckprj"), QStringLiteral("2026-12-01"),
                    QStringLiteral("2026-12-20"), QStringLiteral("Ann Lee"), QStringLiteral("+359 2 123"),
                    QStringLiteral("ann@example.com")});
        st.run();
    }
    DM1->FDConnection2->setDatabase(project);
    DM1->FDConnection2->open();
    DM1->ProjectINFO->open();
    DM1->FDConnection4->setDatabase(reports);
    DM1->FDConnection4->open();
    // Opened last, when the rows are committed and the connection points at the copy.
    for (TTable *t : {DM1->Detailed1Report, DM1->Detailed2Report, DM1->Detailed3Report})
        t->open();

    g_report = std::make_unique<report::Report>();
    LoadReportLayout(*g_report, ReportKind::Detailed);
    g_report->onBeforePrint = report::HyperlinkRule([] { return QStringLiteral("https://www.orbeck.example/"); });
}

} // namespace
