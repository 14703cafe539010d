#include "reports/engine/ReportFile.h"

#include "app/ReportEngineTexts.h"
#include "data/dataset/AtomicFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace report {

namespace {

// header: magic, format version, payload length; then the payload and its
// SHA-256, so that a changed byte anywhere is found before anything is parsed
constexpr char kMagic[8] = {'O', 'R', 'B', 'K', 'P', 'R', 'E', 'P'};
constexpr quint32 kVersion = 1;
constexpr int kHashSize = 32;
constexpr int kStreamVersion = QDataStream::Qt_6_4;
// far more than any report of a project; refuses absurd counts of a damaged file
constexpr quint32 kMaxCount = 1000000;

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

void readItem(QDataStream &s, const QByteArray &payload, PreparedItem &it)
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
    s >> it.image >> it.keepAspect >> it.centered >> it.transparentWhite;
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
    auto count = [&] {
        quint32 n = 0;
        s >> n;
        // every page, item and entry takes bytes of its own
        if (s.status() != QDataStream::Ok || n > kMaxCount || n > s.device()->bytesAvailable())
            throw ReportFileError(damaged);
        return n;
    };
    s >> r.name >> r.title >> r.author;
    const quint32 pages = count();
    r.pages.resize(pages);
    for (PreparedPage &p : r.pages) {
        s >> p.size;
        const quint32 items = count();
        p.items.resize(items);
        for (PreparedItem &it : p.items) {
            readItem(s, payload, it);
            if (s.status() != QDataStream::Ok)
                throw ReportFileError(damaged);
        }
        if (!(p.size.width() > 0 && p.size.height() > 0))
            throw ReportFileError(damaged);
    }
    const quint32 entries = count();
    r.outline.resize(entries);
    for (OutlineEntry &e : r.outline) {
        qint32 page = 0, level = 0;
        s >> e.title >> page >> e.top >> level;
        e.page = page;
        e.level = level;
        if (page < 0 || quint32(page) >= qMax<quint32>(pages, 1))
            s.setStatus(QDataStream::ReadCorruptData);
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        throw ReportFileError(damaged);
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
