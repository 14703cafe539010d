/*
 * Makes a PDF in two passes: Qt paints the pages, then an incremental update appended to those
 * bytes adds the web links and the document information. PdfBytes runs both passes; in between,
 * PdfFile reads the finished bytes back to find the page objects and the old cross-reference
 * table. The bytes of the first pass are not altered, because the offsets in their table must stay
 * true. Pages are matched to the report by position, so both must have the same number of them.
 * WritePdf puts the finished result on disk.
 */
#include "reports/engine/PdfWriter.h"

#include "data/ExportText.h"
#include "data/Links.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>
#include <stdexcept>

namespace report {

namespace {

constexpr double kPdfResolution = 7200.0; // 1 pt = 100 device units: positions stay exact
// Page units are 1/96 inch and PDF points 1/72 inch, so one unit is 72/96 of a point.
constexpr double kPointsPerUnit = 0.75;

std::runtime_error brokenPdf(const char *what)
{
    return std::runtime_error(std::string("The PDF writer produced a file that cannot be completed: ") + what);
}

/// A page as the file gets it: texts without control characters, pictures
/// flattened onto the white sheet (the same look with no transparency in the file).
class ExportPages {
public:
    PreparedPage page(const PreparedPage &in)
    {
        // Works on a copy, since the caller's report may still be on show and its texts must stay
        // as they are.
        PreparedPage out = in;
        for (PreparedItem &item : out.items) {
            item.text = exporttext::CleanText(item.text);
            if (item.kind != ItemKind::Picture || item.image.isNull())
                continue;
            if (item.image.hasAlphaChannel() || item.transparentWhite)
                item.image = flat(item.image);
            // The picture is opaque now; with the flag left on, PaintPage would make its white
            // transparent again.
            item.transparentWhite = false;
        }
        return out;
    }

private:
    // Results are kept by the image's cache key, so a logo repeated on many pages is flattened
    // once and its copies share the same pixels.
    QImage flat(const QImage &image)
    {
        const auto found = m_done.constFind(image.cacheKey());
        if (found != m_done.constEnd())
            return *found;
        QImage out(image.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        if (image.hasAlphaChannel()) {
            QPainter p(&out);
            p.drawImage(0, 0, image);
        } else {
            out = image.convertToFormat(QImage::Format_RGB32);
        }
        m_done.insert(image.cacheKey(), out);
        return out;
    }
    QHash<qint64, QImage> m_done;
};

// --- reading the finished file: cross-reference table, trailer, page tree ---

struct PdfFile {
    const QByteArray &bytes;
    std::vector<qsizetype> offsets; ///< object number -> offset of "n 0 obj", -1 when free
    qsizetype xrefAt = 0;
    int size = 0, root = 0, info = 0;

    // Reads the file from its end, as the PDF format intends: startxref gives the position of the
    // table, the table gives the objects' offsets, and the trailer behind it gives size, root and
    // information object. Only a plain xref table is understood; anything else throws. The byte
    // array is held by reference and must outlive this object.
    explicit PdfFile(const QByteArray &b) : bytes(b)
    {
        const qsizetype sx = bytes.lastIndexOf("startxref");
        if (sx < 0)
            throw brokenPdf("no startxref");
        // Takes the first line after the keyword, so "startxref", 12345 and "%%EOF" on three lines
        // give 12345.
        xrefAt = bytes.mid(sx + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
        if (xrefAt <= 0 || bytes.mid(xrefAt, 4) != "xref")
            throw brokenPdf("no cross-reference table");
        const char *data = bytes.constData();
        const qsizetype n = bytes.size();
        qsizetype pos = bytes.indexOf('\n', xrefAt) + 1;
        // subsections "first count", then 20-byte entries
        while (pos > 0 && pos < n && std::strncmp(data + pos, "trailer", 7) != 0) {
            const qsizetype eol = bytes.indexOf('\n', pos);
            const QList<QByteArray> head = bytes.mid(pos, eol - pos).trimmed().split(' ');
            if (eol < 0 || head.size() != 2)
                throw brokenPdf("bad cross-reference subsection");
            const int first = head[0].toInt(), count = head[1].toInt();
            pos = eol + 1;
            // Checked before any entry is read, so that a wrong count cannot lead the loop past
            // the end of the data.
            if (first < 0 || count < 0 || pos + qsizetype(count) * 20 > n)
                throw brokenPdf("bad cross-reference subsection");
            // Numbers that no subsection mentions keep -1, and object() reports them as missing.
            if (offsets.size() < size_t(first + count))
                offsets.resize(size_t(first + count), -1);
            // An entry is ten digits of offset, a space, five digits of generation, a space and
            // the type letter, which puts the letter at index 17. Parsing the offset stops at the
            // first space.
            for (int i = 0; i < count; ++i, pos += 20)
                if (data[pos + 17] == 'n')
                    offsets[size_t(first + i)] = std::strtoll(data + pos, nullptr, 10);
        }
        const QByteArray trailer = bytes.mid(pos, n - pos);
        size = intAfter(trailer, "/Size");
        root = intAfter(trailer, "/Root");
        info = intAfter(trailer, "/Info");
        if (size <= 0 || root <= 0)
            throw brokenPdf("bad trailer");
    }

    // Reads the whole number behind the first occurrence of a key, so "/Root 5 0 R" gives object
    // number 5. The result is 0 when the key is missing or something other than a number follows;
    // callers can treat that as absent because no usable object has number 0.
    static int intAfter(const QByteArray &dict, const char *key)
    {
        static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
        const qsizetype at = dict.indexOf(key);
        if (at < 0)
            return 0;
        const QRegularExpressionMatch m = number.match(QString::fromLatin1(dict.mid(at + qstrlen(key), 24)));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // Returns what stands between "obj" and "endobj", without the object's number line.
    QByteArray object(int n) const
    {
        if (n < 0 || size_t(n) >= offsets.size() || offsets[size_t(n)] < 0)
            throw brokenPdf("missing object");
        const qsizetype at = offsets[size_t(n)];
        const qsizetype end = bytes.indexOf("endobj", at);
        const qsizetype start = bytes.indexOf("obj", at) + 3;
        // A failed search gives -1, so start would be 2; a value below 3 therefore means that
        // "obj" was not found.
        if (end < 0 || start < 3)
            throw brokenPdf("unterminated object");
        return bytes.mid(start, end - start);
    }

    // Expects one flat list of pages directly below the root's page tree and returns their object
    // numbers in page order.
    std::vector<int> pages() const
    {
        const int pagesObj = intAfter(object(root), "/Pages");
        const QByteArray tree = object(pagesObj);
        const qsizetype kids = tree.indexOf("/Kids");
        const qsizetype open = tree.indexOf('[', kids), close = tree.indexOf(']', open);
        if (kids < 0 || open < 0 || close < 0)
            throw brokenPdf("no page list");
        std::vector<int> out;
        const QList<QByteArray> parts = tree.mid(open + 1, close - open - 1).simplified().split(' ');
        // Each reference takes three words, so "4 0 R 9 0 R" gives the objects 4 and 9.
        for (qsizetype i = 0; i + 2 < parts.size(); i += 3)
            out.push_back(parts[i].toInt());
        return out;
    }
};

QByteArray number(double v) { return QByteArray::number(v, 'f', 2); }

// Writes UTF-16 code units as hexadecimal behind the byte-order mark FEFF, so titles in any script
// survive: "A" becomes <FEFF0041>. Padding to four digits is needed because the reader splits the
// string by length.
QByteArray textString(const QString &s)
{
    QByteArray out("<FEFF");
    for (const QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// Parentheses delimit a PDF string and the backslash escapes, so these three characters get a
// backslash in front.
QByteArray literal(const QByteArray &ascii)
{
    QByteArray out("(");
    for (const char c : ascii) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ')';
}

// The box lists left, bottom, right and top, so the height is the fourth number less the second;
// [0 0 595 842] gives 842.
double mediaHeight(const QByteArray &pageDict)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pageDict));
    return m.hasMatch() ? m.captured(4).toDouble() - m.captured(2).toDouble() : 842.0;
}

/// The incremental update: link annotations in each page's annotation array
/// and a new information dictionary.
QByteArray IncrementalUpdate(const QByteArray &pdf, const PreparedReport &report)
{
    const PdfFile file(pdf);
    const std::vector<int> pageObjects = file.pages();
    // The loop below pairs page i of the file with page i of the report, and a different count
    // would put links on the wrong pages.
    if (pageObjects.size() != report.pages.size())
        throw brokenPdf("page count differs");

    // Holds new bodies by object number. The map keeps them sorted, which the grouping into
    // subsections further down relies on.
    std::map<int, QByteArray> changed;
    QHash<QString, QByteArray> uris; // one address serves thousands of links; empty: not followed
    // Turns a link into its escaped PDF string once and remembers it, including the empty result
    // for an address that is not followed.
    const auto uriOf = [&uris](const QString &link) -> QByteArray {
        auto known = uris.constFind(link);
        if (known == uris.constEnd()) {
            const QUrl url = FollowableLink(link);
            known = uris.insert(link, url.isEmpty() ? QByteArray() : literal(url.toEncoded()));
        }
        return *known;
    };
    // The trailer's size is one above the highest object number in use, so numbering new objects
    // from there cannot collide with old ones.
    int next = file.size;
    for (size_t i = 0; i < pageObjects.size(); ++i) {
        // an address the program does not follow stays text, without a link
        std::vector<const PreparedItem *> links;
        for (const PreparedItem &item : report.pages[i].items)
            if (!item.link.isEmpty() && item.kind != ItemKind::Line && !uriOf(item.link).isEmpty())
                links.push_back(&item);
        if (links.empty())
            continue;
        const QByteArray pageDict = file.object(pageObjects[i]);
        // The page must refer to its annotation array as a separate object. Only then can the
        // array be replaced without rewriting the page itself; an array written inline gives 0 and
        // is refused.
        const int annots = PdfFile::intAfter(pageDict, "/Annots");
        if (annots <= 0)
            throw brokenPdf("page without annotation array");
        const double h = mediaHeight(pageDict);
        QByteArray array("[");
        for (const PreparedItem *item : links) {
            const QRectF r = item->rect;
            const QByteArray uri = uriOf(item->link);
            // PDF measures upwards from the bottom of the page, so the vertical values are turned
            // round. On a page 842 points high, an item from 96 to 192 units reaches from 842 -
            // 144 = 698 to 842 - 72 = 770.
            QByteArray annot = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" +
                               number(r.left() * kPointsPerUnit) + ' ' + number(h - r.bottom() * kPointsPerUnit) +
                               ' ' + number(r.right() * kPointsPerUnit) + ' ' +
                               number(h - r.top() * kPointsPerUnit) + "] /P " + QByteArray::number(pageObjects[i]) +
                               " 0 R /A << /Type /Action /S /URI /URI " + uri + " >> >>";
            changed[next] = annot;
            array += QByteArray::number(next) + " 0 R ";
            ++next;
        }
        // what the writer already put there stays
        const QByteArray old = file.object(annots).trimmed();
        // Drops the old brackets, because the entries go into the array that is already open.
        if (old.startsWith('[') && old.endsWith(']'))
            array += old.mid(1, old.size() - 2).trimmed();
        // Reuses the array's own number: the page's existing reference then finds this newer body.
        changed[annots] = array.trimmed() + ']';
    }

    const QByteArray date = "D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    // The information dictionary gets a new number, and the new trailer points to it in place of
    // the one Qt wrote.
    const int info = next++;
    changed[info] = "<<\n/Title " + textString(exporttext::CleanText(report.title)) + "\n/Author " +
                    textString(QString::fromLatin1(kExportAuthor)) + "\n/Subject " +
                    textString(QString::fromLatin1(kExportSubject)) + "\n/Creator " +
                    textString(QString::fromLatin1(kExportCreator)) + "\n/Producer " +
                    textString(QString::fromLatin1(kExportProducer)) + "\n/CreationDate (" + date +
                    ")\n/ModDate (" + date + ")\n>>";

    QByteArray out;
    std::map<int, qsizetype> at;
    // Offsets count from the start of the whole file, so the length of the first pass is added to
    // each position in the appended part.
    qsizetype base = pdf.size();
    if (!pdf.endsWith('\n')) {
        out += '\n';
    }
    for (const auto &[n, body] : changed) {
        // The position must be noted before the body is appended, as the table has to point at the
        // object's number line.
        at[n] = base + out.size();
        out += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xref = base + out.size();
    out += "xref\n";
    for (auto it = at.begin(); it != at.end();) {
        // runs of consecutive numbers share one subsection
        auto end = it;
        int count = 0;
        // Counts how far the numbers go on without a gap: the objects 5, 12 and 13 give the
        // subsections "5 1" and "12 2".
        while (end != at.end() && end->first == it->first + count) {
            ++end;
            ++count;
        }
        out += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
        // Entries must be exactly 20 bytes long: ten digits padded with zeros, then ten more
        // characters including the two that end the line.
        for (; it != end; ++it)
            out += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n\r\n";
    }
    // /Prev leads to the first pass's table, where a reader finds the objects that were not
    // changed. /Size has to count the new objects too.
    out += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + QByteArray::number(file.root) +
           " 0 R\n/Info " + QByteArray::number(info) + " 0 R\n/Prev " + QByteArray::number(file.xrefAt) +
           "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace

QByteArray PdfBytes(const PreparedReport &prepared, const ExportProgress &progress)
{
    // a document has at least one page
    PreparedReport blank;
    if (prepared.pages.empty()) {
        blank = prepared;
        blank.pages.emplace_back();
    }
    // Both passes must use this report, with its blank page if one was added, or the page counts
    // would differ.
    const PreparedReport &report = prepared.pages.empty() ? blank : prepared;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        const QSizeF first = report.pages.empty() ? PreparedPage().size : report.pages.front().size;
        writer.setPageSize(QPageSize(first / kUnitsPerMm, QPageSize::Millimeter));
        // With no margins the painter's origin is the corner of the sheet, matching the positions
        // of the items and the link rectangles.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(int(kPdfResolution));
        writer.setTitle(exporttext::CleanText(report.title));
        writer.setCreator(QString::fromLatin1(kExportCreator));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("The PDF writer cannot start.");
        // pictures kept as they are, not re-compressed with loss
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        ExportPages exportPages;
        const int total = int(report.pages.size());
        for (int i = 0; i < total; ++i) {
            if (i > 0) {
                // The size must be set before newPage, because it applies to the page that is
                // begun next.
                writer.setPageSize(QPageSize(report.pages[i].size / kUnitsPerMm, QPageSize::Millimeter));
                writer.newPage();
            }
            // 7200 / 96 = 75 device units per page unit.
            PaintPage(painter, exportPages.page(report.pages[i]), kPdfResolution / 96.0);
            if (progress)
                progress(i + 1, total);
        }
        // Ending the painter makes Qt write the page tree, the table and the trailer; before that
        // PdfFile would find nothing to read.
        painter.end();
    }
    return bytes + IncrementalUpdate(bytes, report);
}

void WritePdf(const PreparedReport &report, const QString &path, const ExportProgress &progress)
{
    // The bytes are complete before the file is touched, so an error while building them leaves an
    // existing file alone.
    WriteFileAtomically(path, PdfBytes(report, progress));
}

} // namespace report
