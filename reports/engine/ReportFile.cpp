#include "reports/engine/ReportFile.h"

#include "app/ReportEngineTexts.h"
#include "data/dataset/AtomicFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace report {

namespace {

// header: magic, format version, payload length; then the payload and its
// SHA-256, so that a changed byte anywhere is found before anything is parsed
constexpr char kMagic[8] = {'O', 'R', 'B', 'K', 'P', 'R', 'E', 'P'};
constexpr quint32 kVersion = 1;
constexpr int kHashSize = 32;
constexpr int kStreamVersion = QDataStream::Qt_6_4;

// the preview shows these messages: they come from the engine's language files
QString engineText(const char *key, const char *fallback)
{
    return ReportEngineTexts::instance().text(QLatin1String(key), QString::fromUtf8(fallback));
}

void writeItem(QDataStream &s, const PreparedItem &it)
{
    s << quint8(it.kind) << it.objectName << it.rect << it.text << it.font << it.color << quint32(it.alignment)
      << it.wordWrap;
    s << it.image << it.keepAspect << it.centered << it.transparentWhite;
    s << it.fill << it.frame.left << it.frame.top << it.frame.right << it.frame.bottom << it.frame.color
      << it.frame.width << it.lineColor << it.lineWidth << it.link << it.handCursor;
}

// Qt sets aside room for a font's whole family list before reading it, so a
// damaged count would ask for gigabytes: the count must fit the bytes left,
// each family taking at least four. Fonts are written as Qt_6_4 lays them out:
// family, style name, 31 bytes of sizes and flags, then the family list.
bool fontFits(const QByteArray &payload, qint64 at)
{
    auto quint32At = [&](qint64 pos, quint32 &v) {
        if (pos < 0 || pos + 4 > payload.size())
            return false;
        v = qFromBigEndian<quint32>(payload.constData() + pos);
        return true;
    };
    qint64 pos = at;
    for (int i = 0; i < 2; ++i) {
        quint32 len = 0;
        if (!quint32At(pos, len))
            return true; // too short: Qt's own read fails without reserving
        if (len == 0xffffffffu)
            len = 0;
        // Qt stops inside a name of odd or overlong length and reads on from there
        if (len % 2 != 0 || pos + 4 + qint64(len) > payload.size())
            return false;
        pos += 4 + qint64(len);
    }
    pos += 31;
    quint32 families = 0;
    if (!quint32At(pos, families))
        return true;
    return families <= quint64(payload.size() - pos - 4) / 4;
}

// Pictures are stored as Qt streams them: a non-zero marker, then a PNG of
// its own length. Its extent is found by walking its chunks up to IEND, so
// that its size is known from its header before anything is decoded.
constexpr char kPngSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};

struct StoredPicture {
    QByteArray png; ///< shares the payload's bytes
    QSize size;     ///< from its header
};

/// The PNG at `at`, or nothing when it is not one whole PNG.
std::optional<StoredPicture> pngAt(const QByteArray &payload, qint64 at)
{
    const qint64 end = payload.size();
    if (at < 0 || end - at < qint64(sizeof kPngSignature) ||
        memcmp(payload.constData() + at, kPngSignature, sizeof kPngSignature) != 0)
        return std::nullopt;
    qint64 pos = at + qint64(sizeof kPngSignature);
    QSize size;
    for (bool first = true;; first = false) {
        if (end - pos < 12)
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(payload.constData() + pos);
        const char *type = payload.constData() + pos + 4;
        if (length > 0x7fffffffu || end - pos - 12 < qint64(length))
            return std::nullopt;
        if (first) {
            if (memcmp(type, "IHDR", 4) != 0 || length != 13)
                return std::nullopt;
            const quint32 w = qFromBigEndian<quint32>(payload.constData() + pos + 8);
            const quint32 h = qFromBigEndian<quint32>(payload.constData() + pos + 12);
            if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
                return std::nullopt;
            size = QSize(int(w), int(h));
        }
        pos += 12 + qint64(length);
        if (memcmp(type, "IEND", 4) == 0)
            break;
    }
    return StoredPicture{QByteArray::fromRawData(payload.constData() + at, qsizetype(pos - at)), size};
}

/// The most pixels a picture may have along a side of its box that is `units`
/// long; one more for the rounding of a picture scaled to its box.
qint64 pictureSideLimit(double units)
{
    if (!(units > 0))
        return 0;
    return qint64(std::ceil(std::min(units, limits::kPageSideMax * 3) * limits::kPictureDpi / 96.0)) + 1;
}

/// The pictures of a report, each different one decoded once after the whole
/// file is read and found within the limits.
class PictureStore {
public:
    PictureStore(const QByteArray &payload, const QString &damaged) : m_payload(payload), m_damaged(damaged) {}

    /// Takes the picture at the stream's place for an item whose box is already read.
    void read(QDataStream &s, PreparedItem &it)
    {
        qint32 marker = 0;
        s >> marker;
        if (s.status() != QDataStream::Ok || marker == 0)
            return;
        const std::optional<StoredPicture> png = pngAt(m_payload, s.device()->pos());
        if (!png || png->size.width() > pictureSideLimit(it.rect.width()) ||
            png->size.height() > pictureSideLimit(it.rect.height()))
            throw ReportFileError(m_damaged);
        s.skipRawData(png->png.size());
        auto found = m_pending.find(png->png);
        if (found == m_pending.end()) {
            m_pixels += qint64(png->size.width()) * png->size.height();
            if (m_pixels > limits::kReportPixels)
                throw ReportFileError(m_damaged);
            found = m_pending.insert(png->png, {png->size, {}});
        }
        found->items.push_back(&it);
    }

    /// Decodes each different picture and gives it to its items.
    void decode()
    {
        for (auto p = m_pending.cbegin(); p != m_pending.cend(); ++p) {
            QBuffer buf;
            buf.setData(p.key());
            buf.open(QIODevice::ReadOnly);
            QImageReader reader(&buf, "png");
            if (reader.size() != p->size)
                throw ReportFileError(m_damaged);
            const QImage image = reader.read();
            if (image.isNull() || image.size() != p->size)
                throw ReportFileError(m_damaged);
            for (PreparedItem *it : p->items)
                it->image = image;
        }
    }

private:
    struct Pending {
        QSize size;
        std::vector<PreparedItem *> items;
    };
    const QByteArray &m_payload;
    const QString &m_damaged;
    QHash<QByteArray, Pending> m_pending;
    qint64 m_pixels = 0;
};

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; } // false for NaN

bool pageFits(const QSizeF &size)
{
    return within(size.width(), limits::kPageSideMin, limits::kPageSideMax) &&
           within(size.height(), limits::kPageSideMin, limits::kPageSideMax);
}

// Items lie on their page; a text set wider than its box may run past the
// edge, so a corner may lie up to a page beyond it. Line widths and fonts are
// no larger than the page.
bool itemFits(const PreparedItem &it, const QSizeF &page)
{
    const double w = page.width(), h = page.height(), side = std::min(w, h);
    const QRectF &r = it.rect;
    const auto inX = [&](double x) { return within(x, -w, 2 * w); };
    const auto inY = [&](double y) { return within(y, -h, 2 * h); };
    const double points = it.font.pointSizeF();
    return inX(r.x()) && inY(r.y()) && inX(r.x() + r.width()) && inY(r.y() + r.height()) &&
           within(it.lineWidth, 0, side) && within(it.frame.width, 0, side) && std::isfinite(points) &&
           points * 96.0 / 72.0 <= h && it.font.pixelSize() <= h;
}

void readItem(QDataStream &s, const QByteArray &payload, PictureStore &pictures, PreparedItem &it)
{
    quint8 kind = 0;
    quint32 align = 0;
    s >> kind >> it.objectName >> it.rect >> it.text;
    if (s.status() != QDataStream::Ok || !fontFits(payload, s.device()->pos())) {
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    s >> it.font >> it.color >> align >> it.wordWrap;
    if (kind > quint8(ItemKind::Line))
        s.setStatus(QDataStream::ReadCorruptData);
    it.kind = ItemKind(kind);
    it.alignment = Qt::Alignment(int(align));
    if (s.status() != QDataStream::Ok)
        return;
    pictures.read(s, it);
    s >> it.keepAspect >> it.centered >> it.transparentWhite;
    s >> it.fill >> it.frame.left >> it.frame.top >> it.frame.right >> it.frame.bottom >> it.frame.color >>
        it.frame.width >> it.lineColor >> it.lineWidth >> it.link >> it.handCursor;
}

QByteArray payloadOf(const PreparedReport &r)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QDataStream s(&buf);
    s.setVersion(kStreamVersion);
    s << r.name << r.title << r.author;
    s << quint32(r.pages.size());
    for (const PreparedPage &p : r.pages) {
        s << p.size << quint32(p.items.size());
        for (const PreparedItem &it : p.items)
            writeItem(s, it);
    }
    s << quint32(r.outline.size());
    for (const OutlineEntry &e : r.outline)
        s << e.title << qint32(e.page) << e.top << qint32(e.level);
    return bytes;
}

PreparedReport reportOf(const QByteArray &payload, const QString &damaged)
{
    PreparedReport r;
    QDataStream s(payload);
    s.setVersion(kStreamVersion);
    auto count = [&](quint32 most) {
        quint32 n = 0;
        s >> n;
        // every page, item and entry takes bytes of its own
        if (s.status() != QDataStream::Ok || n > most || n > s.device()->bytesAvailable())
            throw ReportFileError(damaged);
        return n;
    };
    PictureStore pictures(payload, damaged);
    s >> r.name >> r.title >> r.author;
    const quint32 pages = count(limits::kPages);
    r.pages.resize(pages);
    for (PreparedPage &p : r.pages) {
        s >> p.size;
        if (s.status() != QDataStream::Ok || !pageFits(p.size))
            throw ReportFileError(damaged);
        const quint32 items = count(limits::kItemsPerPage);
        p.items.resize(items);
        for (PreparedItem &it : p.items) {
            readItem(s, payload, pictures, it);
            if (s.status() != QDataStream::Ok || !itemFits(it, p.size))
                throw ReportFileError(damaged);
        }
    }
    const quint32 entries = count(limits::kOutlineEntries);
    r.outline.resize(entries);
    for (OutlineEntry &e : r.outline) {
        qint32 page = 0, level = 0;
        s >> e.title >> page >> e.top >> level;
        e.page = page;
        e.level = level;
        // an entry of a report without pages keeps page 0
        const double height = pages > 0 && page >= 0 && quint32(page) < pages ? r.pages[size_t(page)].size.height()
                                                                              : limits::kPageSideMax;
        if (page < 0 || quint32(page) >= qMax<quint32>(pages, 1) || level < 0 || level > limits::kOutlineLevel ||
            !within(e.top, 0, height))
            s.setStatus(QDataStream::ReadCorruptData);
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        throw ReportFileError(damaged);
    pictures.decode();
    return r;
}

} // namespace

QString ReportFileSuffix() { return QStringLiteral("orbeckrep"); }

void SaveReportFile(const PreparedReport &report, const QString &path)
{
    const QByteArray payload = payloadOf(report);
    QByteArray header;
    {
        QDataStream s(&header, QIODevice::WriteOnly);
        s.writeRawData(kMagic, sizeof kMagic);
        s << kVersion << quint64(payload.size());
    }
    // written whole or not at all: a full disk must not leave a cut-off
    // report that Open then calls damaged
    try {
        AtomicFile f(path);
        f.start();
        f.write(header);
        f.write(payload);
        f.write(QCryptographicHash::hash(payload, QCryptographicHash::Sha256));
        f.commit();
    } catch (const FileWriteError &e) {
        throw ReportFileError(
            engineText("prvCannotWrite", "Cannot write the file \"%1\": %2").arg(e.path(), e.reason()));
    }
}

PreparedReport LoadReportFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportFileError(
            engineText("prvCannotOpen", "Cannot open the file \"%1\": %2").arg(path, f.errorString()));
    const QString foreign =
        engineText("prvNotAReport", "The file \"%1\" is not a prepared report saved by this program.").arg(path);
    const QString damaged =
        engineText("prvDamaged", "The file \"%1\" is damaged and cannot be opened as a prepared report.").arg(path);
    const QByteArray all = f.readAll();
    constexpr int headerSize = int(sizeof kMagic) + 4 + 8;
    if (all.size() < int(sizeof kMagic) || !all.startsWith(QByteArray::fromRawData(kMagic, sizeof kMagic)))
        throw ReportFileError(foreign);
    if (all.size() < headerSize + kHashSize)
        throw ReportFileError(damaged);
    QDataStream h(all.left(headerSize));
    h.skipRawData(sizeof kMagic);
    quint32 version = 0;
    quint64 length = 0;
    h >> version >> length;
    if (version != kVersion)
        throw ReportFileError(
            engineText("prvUnknownVersion",
                       "The file \"%1\" was saved in a report format this program does not know (version %2).")
                .arg(path)
                .arg(version));
    if (length != quint64(all.size() - headerSize - kHashSize))
        throw ReportFileError(damaged);
    const QByteArray payload = all.mid(headerSize, qsizetype(length));
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != all.right(kHashSize))
        throw ReportFileError(damaged);
    return reportOf(payload, damaged);
}

} // namespace report
