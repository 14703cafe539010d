// The preview's open of a saved prepared report. Every input is read twice:
// as the whole file, so the header and digest checks see it, and as a body
// wrapped in a sound header and its own SHA-256, so the pages behind the
// digest are parsed. A saved file given whole has its body taken out first,
// so mutations of real reports reach the parser too. Either read gives a
// report or a ReportFileError; nothing else may escape, and an accepted
// report is within the saved format's limits.
#include "reports/engine/ReportFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

QTemporaryDir *folder = nullptr;

const QByteArray kMagic("ORBKPREP");
constexpr int kHeaderSize = 8 + 4 + 8;
constexpr int kHashSize = 32;

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

// what an accepted report may hold: the preview, printer and writers take it as it is
void check(const report::PreparedReport &r)
{
    namespace limits = report::limits;
    if (r.pages.size() > limits::kPages || r.outline.size() > limits::kOutlineEntries)
        std::abort();
    std::set<qint64> pictures;
    qint64 pixels = 0;
    for (const report::PreparedPage &p : r.pages) {
        const double w = p.size.width(), h = p.size.height();
        if (!within(w, limits::kPageSideMin, limits::kPageSideMax) ||
            !within(h, limits::kPageSideMin, limits::kPageSideMax) || p.items.size() > limits::kItemsPerPage)
            std::abort();
        for (const report::PreparedItem &it : p.items) {
            const QRectF &b = it.rect;
            for (const double x : {b.left(), b.left() + b.width()})
                if (!within(x, -w, 2 * w))
                    std::abort();
            for (const double y : {b.top(), b.top() + b.height()})
                if (!within(y, -h, 2 * h))
                    std::abort();
            if (!within(it.lineWidth, 0, std::min(w, h)) || !within(it.frame.width, 0, std::min(w, h)) ||
                !std::isfinite(it.font.pointSizeF()) || it.font.pointSizeF() * 96 / 72 > h)
                std::abort();
            if (it.image.isNull())
                continue;
            // at most what prints at 600 dpi on its box, one pixel more for rounding
            const double perUnit = limits::kPictureDpi / 96.0;
            if (it.image.width() > std::ceil(b.width() * perUnit) + 1 ||
                it.image.height() > std::ceil(b.height() * perUnit) + 1)
                std::abort();
            if (pictures.insert(it.image.cacheKey()).second)
                pixels += qint64(it.image.width()) * it.image.height();
        }
    }
    if (pixels > limits::kReportPixels)
        std::abort();
    // the outline points at places of pages the report has
    for (const report::OutlineEntry &e : r.outline) {
        if (e.page < 0 || (!r.pages.empty() && size_t(e.page) >= r.pages.size()) || e.level < 0 ||
            e.level > limits::kOutlineLevel)
            std::abort();
        const double height = r.pages.empty() ? limits::kPageSideMax : r.pages[size_t(e.page)].size.height();
        if (!within(e.top, 0, height))
            std::abort();
    }
}

void read(const QByteArray &file)
{
    const QString path = QDir(folder->path()).filePath(QStringLiteral("input.orbeckrep"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
        std::abort();
    f.close();
    try {
        const report::PreparedReport r = report::LoadReportFile(path);
        check(r);
    } catch (const report::ReportFileError &e) {
        if (e.message().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // fonts and pictures of the items need the GUI side of Qt
    new QGuiApplication(*argc, *argv);
    folder = new QTemporaryDir;
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    read(input);
    const QByteArray body = input.startsWith(kMagic) && input.size() >= kHeaderSize + kHashSize
                                ? input.mid(kHeaderSize, input.size() - kHeaderSize - kHashSize)
                                : input;
    QByteArray wrapped;
    {
        QDataStream s(&wrapped, QIODevice::WriteOnly);
        s.writeRawData(kMagic.constData(), int(kMagic.size()));
        s << quint32(1) << quint64(body.size());
    }
    wrapped += body;
    wrapped += QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    read(wrapped);
    return 0;
}
