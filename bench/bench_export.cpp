// Export of the detailed report of a project of 1,000 rooms with 5 articles
// each: to PDF beside bare QPainter -> QPdfWriter drawing the same
// primitives in the same run, to RTF and to the CSV bill of materials.

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "reports/engine/CsvWriter.h"
#include "reports/engine/PdfWriter.h"
#include "reports/engine/Report.h"
#include "reports/engine/RtfWriter.h"
#include "reports/engine/TextLayout.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fills the report tables and a small project file in a temporary folder, prepares the detailed
// report once, then times how long its prepared pages take to become PDF and RTF bytes, with the
// CSV timed next to them. The same prepared pages are first flattened into g_primitives, which
// barePdf replays with a plain painter as the yardstick for the PDF export. Benchmarks leave their
// mean times and output sizes in the globals below, and main prints these after the run. The order
// in main matters: data module, setUp, prepare, collectPrimitives, and then the benchmarks.
constexpr int kFloors = 10;
constexpr int kRoomsPerFloor = 100;
constexpr int kArticlesPerRoom = 5;

// Owns the folder with both database files. It is a global, so it is destroyed after main has
// returned, when the connections to those files are already closed.
std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<report::Report> g_report;
// Mean milliseconds by figure name. The benchmark library may run a function several times while
// it looks for an iteration count; each run overwrites its entry, so the summary shows the last
// one.
std::map<std::string, double> g_ms;
size_t g_pages = 0;
// Sizes of the output from the latest iteration, for the MB and KB figures of the summary.
size_t g_pdfBytes = 0, g_rtfBytes = 0, g_csvBytes = 0;

using Clock = std::chrono::steady_clock;
// The steady clock cannot jump when the system time is adjusted, so a difference is never
// negative.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Turns a summed time into a mean: 1200 ms over 4 iterations is stored as 300. The counter "ms" is
// overwritten too, so a benchmark that records two names must set it again afterwards.
void record(benchmark::State &state, const char *name, double totalMs)
{
    const double mean = totalMs / double(state.iterations());
    g_ms[name] = mean;
    state.counters["ms"] = mean;
}

// Draws a coloured disc on white and returns it as PNG bytes. The hue is i * 60, so indexes 0 to 4
// give 0, 60, 120, 180 and 240, five different pictures; QColor accepts hues up to 359, which
// limits i to 5.
QByteArray picture(int i)
{
    QImage img(96, 96, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setBrush(QColor::fromHsv(i * 60, 200, 220));
    p.drawEllipse(QRect(16, 8, 64, 64));
    // The painter has to let go of the image before it is saved.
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
    // One transaction around 10 floors, 1,000 rooms and 5,000 articles; without it SQLite would
    // commit each of the 6,010 inserts on its own.
    db.exec(QStringLiteral("BEGIN;"));
    sql::Statement floor(db, QStringLiteral("INSERT INTO Detailed1Report (Floor, FloorInfo) VALUES (?, ?)"));
    sql::Statement room(db, QStringLiteral("INSERT INTO Detailed2Report (Floor_ID, Room, RoomInfo, Area, Vol, Luxes, "
                                           "LuxesSelect) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    sql::Statement art(db, QStringLiteral("INSERT INTO Detailed3Report (RoomID, SKU, Socket, Name, MoreInfo, Picture, "
                                          "PowerLED, Lumens, Color, Quantiity) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    // Encoded once before the loops, so the rooms share five pictures instead of encoding 5,000.
    QByteArray pictures[kArticlesPerRoom];
    for (int i = 0; i < kArticlesPerRoom; ++i)
        pictures[i] = picture(i);
    for (int f = 0; f < kFloors; ++f) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, hence
        // the reset before each bindAll.
        floor.reset();
        floor.bindAll({QStringLiteral("Floor %1").arg(f + 1), QStringLiteral("Description of floor %1").arg(f + 1)});
        floor.run();
        // Must be read before the first room is inserted, because that insert replaces the
        // connection's last id.
        const qint64 floorId = db.lastInsertId();
        for (int r = 0; r < kRoomsPerFloor; ++r) {
            room.reset();
            room.bindAll({floorId, QStringLiteral("Room %1.%2").arg(f + 1).arg(r + 1), QStringLiteral("A room"), 12.5,
                          32.5, 300.0, 312.75});
            room.run();
            const qint64 roomId = db.lastInsertId();
            for (int a = 0; a < kArticlesPerRoom; ++a) {
                art.reset();
                // The article index sets wattage and lumens together: a = 0 gives 5 W and 475 lm,
                // a = 4 gives 9 W and 855 lm.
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

void setUp()
{
    // The tables are filled in a copy, so the Reports.db in the Settings folder keeps its own
    // content.
    const QString reports = g_dir->filePath(QStringLiteral("Reports.db"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../Settings/Reports.db"), reports);
    fillReportTables(reports);

    const QString project = g_dir->filePath(QStringLiteral("big.orbeckprj"));
    {
        // The block ends the life of this handle and its statement before FDConnection2 opens the
        // same file.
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
    for (TTable *t : {DM1->Detailed1Report, DM1->Detailed2Report, DM1->Detailed3Report})
        t->open();

    // The data sets and the print hook are attached here, before main calls prepare. The names are
    // the keys under which the report gets its tables, so they have to be spelled as the loaded
    // layout spells them.
    g_report = std::make_unique<report::Report>();
    g_report->load(QStringLiteral("FRDetailedReport"));
    g_report->setDataSet(QStringLiteral("frxDBDataset2"), DM1->ProjectINFO);
    g_report->setDataSet(QStringLiteral("DM1.Detailed1Report"), DM1->Detailed1Report);
    g_report->setDataSet(QStringLiteral("DM1.Detailed2Report"), DM1->Detailed2Report);
    g_report->setDataSet(QStringLiteral("DM1.Detailed3Report"), DM1->Detailed3Report);
    g_report->onBeforePrint = report::HyperlinkRule([] { return QStringLiteral("https://www.orbeck.example/"); });
}

/// What the painter draws, worked out before the clock starts: text lines
/// at their baselines, pictures at their targets, fills, lines and frames.
struct Primitive {
    // The kind decides which fields count: Fill uses rect and color; Text uses text, at, font and
    // color; Image uses rect and image; Line uses line, color and width. collectPrimitives fills
    // the struct by position, so a field added or moved here changes the meaning of its
    // initialisers.
    enum Kind { Fill, Text, Image, Line } kind;
    QRectF rect;
    QLineF line;
    QString text;
    QPointF at;
    QFont font;
    QColor color;
    QImage image;
    double width = 1;
};
// One list per prepared page, in drawing order; a page without items still gets an empty list, so
// the page counts agree.
std::vector<std::vector<Primitive>> g_primitives;

void collectPrimitives()
{
    // one picture drawn many times stays one picture, as in the export
    QHash<qint64, QImage> opaque;
    // Copies of a QImage that share their pixels have the same cacheKey, but each conversion
    // yields an image with a new key. Looking up the source key first means that a picture with
    // alpha is converted once and its result reused.
    const auto opaqueImage = [&opaque](const QImage &image) {
        auto it = opaque.find(image.cacheKey());
        if (it == opaque.end())
            it = opaque.insert(image.cacheKey(), image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32)
                                                                         : image);
        return *it;
    };
    for (const report::PreparedPage &page : g_report->prepared().pages) {
        std::vector<Primitive> out;
        for (const report::PreparedItem &it : page.items) {
            // An item adds its fill first, then its text or picture, then its frame, so the later
            // parts are painted over the earlier ones.
            if (it.fill.isValid() && it.kind != report::ItemKind::Line)
                out.push_back({Primitive::Fill, it.rect, {}, {}, {}, {}, it.fill, {}, 1});
            if (it.kind == report::ItemKind::Text)
                for (const report::PlacedLine &l : report::PlaceLines(it))
                    out.push_back({Primitive::Text, {}, {}, l.text, l.baseline, report::UnitFont(it.font), it.color, {}, 1});
            if (it.kind == report::ItemKind::Picture && !it.image.isNull())
                out.push_back({Primitive::Image, report::PictureTarget(it), {}, {}, {}, {}, {},
                               opaqueImage(it.image), 1});
            // A line item runs along the diagonal of its rectangle; with a height of 0 that is a
            // horizontal line.
            if (it.kind == report::ItemKind::Line)
                out.push_back({Primitive::Line, {}, QLineF(it.rect.topLeft(), it.rect.bottomRight()), {}, {}, {},
                               it.lineColor, {}, it.lineWidth});
            const report::FrameLines &f = it.frame;
            if (it.kind != report::ItemKind::Line && f.any()) {
                const QRectF r = it.rect;
                // sides and on share one order, left, top, right, bottom, so index s picks an edge
                // and its switch together.
                const QLineF sides[] = {{r.topLeft(), r.bottomLeft()}, {r.topLeft(), r.topRight()},
                                        {r.topRight(), r.bottomRight()}, {r.bottomLeft(), r.bottomRight()}};
                const bool on[] = {f.left, f.top, f.right, f.bottom};
                for (int s = 0; s < 4; ++s)
                    if (on[s])
                        out.push_back({Primitive::Line, {}, sides[s], {}, {}, {}, f.color, {}, f.width});
            }
        }
        g_primitives.push_back(std::move(out));
    }
}

QByteArray barePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 7200 dots per inch the scale below is 7200 / 96 = 75, so a length of 96 units in the
    // primitives becomes 7200 dots, one inch on paper.
    writer.setResolution(7200);
    QPainter p(&writer);
    // Keeps the PDF engine from storing pictures as lossy JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    bool first = true;
    for (const std::vector<Primitive> &page : g_primitives) {
        // The writer already stands on its first page when painting begins; a newPage there would
        // leave a blank sheet in front.
        if (!first)
            writer.newPage();
        first = false;
        // Without the save and restore the scale would multiply from page to page, 75 and then
        // 5,625.
        p.save();
        p.scale(7200.0 / 96.0, 7200.0 / 96.0);
        for (const Primitive &x : page) {
            switch (x.kind) {
            case Primitive::Fill: p.fillRect(x.rect, x.color); break;
            case Primitive::Text:
                p.setFont(x.font);
                p.setPen(x.color);
                p.drawText(x.at, x.text);
                break;
            case Primitive::Image: p.drawImage(x.rect, x.image); break;
            case Primitive::Line:
                p.setPen(QPen(x.color, x.width));
                p.drawLine(x.line);
                break;
            }
        }
        p.restore();
    }
    // Ending the painter completes the document, so bytes must not be returned before it.
    p.end();
    return bytes;
}

// Both in every iteration, in turns, so that a busy machine weighs on both alike.
void BM_Pdf_ExportBesideBareQPdfWriter(benchmark::State &state)
{
    double exportMs = 0, bareMs = 0;
    bool exportFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const auto t0 = Clock::now();
            // With exportFirst true, k = 0 runs the export and k = 1 the bare drawing; with it
            // false the comparison swaps them. Either way each runs once per iteration.
            if ((k == 0) == exportFirst) {
                const QByteArray bytes = report::PdfBytes(g_report->prepared());
                exportMs += msSince(t0);
                g_pdfBytes = size_t(bytes.size());
            } else {
                const QByteArray bytes = barePdf();
                bareMs += msSince(t0);
                benchmark::DoNotOptimize(bytes.constData());
            }
        }
        exportFirst = !exportFirst;
    }
    record(state, "pdf export", exportMs);
    record(state, "bare pdf", bareMs);
    // The second record call left the bare time in "ms"; this puts the export time back.
    state.counters["ms"] = exportMs / double(state.iterations());
    state.counters["bare_ms"] = bareMs / double(state.iterations());
    state.counters["ratio"] = bareMs > 0 ? exportMs / bareMs : 0;
}
// The minimum time covers both drawings, since the library's own clock sees them as one iteration.
BENCHMARK(BM_Pdf_ExportBesideBareQPdfWriter)->Unit(benchmark::kMillisecond)->MinTime(6.0);

void BM_Rtf_Export(benchmark::State &state)
{
    double total = 0;
    // Worked out once before the loop, so the RTF figure does not include it.
    const report::PageBands bands = report::PageBandsOf(g_report->prepared());
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const QByteArray bytes = report::RtfBytes(g_report->prepared(), bands);
        total += msSince(t0);
        g_rtfBytes = size_t(bytes.size());
    }
    record(state, "rtf export", total);
}
BENCHMARK(BM_Rtf_Export)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Csv_Export(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Takes the report kind and not the prepared pages that the PDF and RTF writers are given.
        const QByteArray bytes = report::CsvBytes(ReportKind::Detailed);
        total += msSince(t0);
        g_csvBytes = size_t(bytes.size());
    }
    record(state, "csv export", total);
}
BENCHMARK(BM_Csv_Export)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // offscreen lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbeckInitImages();
    g_dir = std::make_unique<QTemporaryDir>();
    new TDM1(&app);
    setUp();
    // Preparing and flattening happen before the benchmarks, so neither is part of a measured
    // time.
    g_report->prepare();
    g_pages = g_report->prepared().pages.size();
    collectPrimitives();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a filter has no entry, and the lookup then yields 0; the ratio below
    // tests for that before dividing.
    const double bare = g_ms["bare pdf"], pdf = g_ms["pdf export"];
    std::printf("\ndetailed report, %d rooms x %d articles, %zu pages:\n"
                "  PDF export %.1f ms (%.1f MB) beside bare QPainter -> QPdfWriter %.1f ms: %.2fx (target <= 1.3x)\n"
                "  RTF export %.1f ms (%.1f MB)\n  CSV export %.1f ms (%.1f KB)\n",
                kFloors * kRoomsPerFloor, kArticlesPerRoom, g_pages, pdf, double(g_pdfBytes) / 1e6, bare,
                bare > 0 ? pdf / bare : 0.0, g_ms["rtf export"], double(g_rtfBytes) / 1e6, g_ms["csv export"],
                double(g_csvBytes) / 1e3);
    // The report goes first, while the tables it was given and the application still exist.
    g_report.reset();
    DM1->FDConnection4->close();
    DM1->FDConnection2->close();
    return 0;
}
