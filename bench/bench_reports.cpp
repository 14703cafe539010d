// The detailed report of a project of 1,000 rooms with 5 articles each:
// preparing its pages from the report tables, and painting every page onto
// a picture at 96 dpi as the preview does.

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "reports/engine/Report.h"
#include "bench/DetailedReportFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The checks come after the loop and look at the last prepared result, so counting is not timed.
void BM_PrepareDetailed_1000Rooms(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        g_report->prepare();
        total += msSince(t0);
    }
    g_pages = g_report->prepared().pages.size();
    // Each comparison adds 0 or 1, so the sum is the number of printed SKU fields. For 1,000 rooms
    // of 5 articles it has to be 5,000; a layout that loses rows fails the run instead of looking
    // fast.
    size_t articles = 0;
    for (const report::PreparedPage &p : g_report->prepared().pages)
        for (const report::PreparedItem &it : p.items)
            articles += it.objectName == QLatin1String("frxDBDataset1SKU");
    if (articles != size_t(kFloors * kRoomsPerFloor * kArticlesPerRoom))
        state.SkipWithError("not every article was printed");
    state.counters["pages"] = double(g_pages);
    record(state, "prepare", total);
}
BENCHMARK(BM_PrepareDetailed_1000Rooms)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaintDetailedPages_96dpi(benchmark::State &state)
{
    // A filter on the command line can run this benchmark alone; the pages are then prepared here,
    // before timing starts.
    if (g_report->prepared().pages.size() < 2)
        g_report->prepare();
    // A reference, not a copy: nothing may prepare the report again while the loop walks its
    // pages.
    const report::PreparedReport &rep = g_report->prepared();
    // One image of the first page's size serves all pages, so allocating it is not part of the
    // painting time.
    QImage img(rep.pages.front().size.toSize(), QImage::Format_RGB32);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const report::PreparedPage &page : rep.pages) {
            img.fill(Qt::white);
            // The painter is destroyed at the end of each turn, which ends painting on the image
            // before the next page fills it white.
            QPainter p(&img);
            report::PaintPage(p, page, 1.0);
        }
        total += msSince(t0);
    }
    benchmark::DoNotOptimize(img.constBits());
    state.counters["pages"] = double(rep.pages.size());
    record(state, "paint all pages", total);
}
BENCHMARK(BM_PaintDetailedPages_96dpi)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform when it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbeckInitImages();
    g_dir = std::make_unique<QTemporaryDir>();
    // The application owns the data module. It has to exist before the setup and the benchmarks,
    // and main later closes its connections through DM1.
    new TDM1(&app);
    setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The labels must equal the names passed to record, and the time per page falls back to 0 when
    // no page was prepared.
    std::printf("\ndetailed report, %d rooms x %d articles, %zu pages: prepare %.1f ms, paint all pages at 96 dpi "
                "%.1f ms (%.2f ms a page)\n",
                kFloors * kRoomsPerFloor, kArticlesPerRoom, g_pages, g_ms["prepare"], g_ms["paint all pages"],
                g_pages ? g_ms["paint all pages"] / double(g_pages) : 0.0);
    // The report goes first, while the connections it was prepared from are still open; they are
    // closed after it.
    g_report.reset();
    DM1->FDConnection4->close();
    DM1->FDConnection2->close();
    return 0;
}
