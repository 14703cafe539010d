// The PDF documents shipped next to the program: the maker's technical
// catalogue and the user help.
#include "Commands.h"
#include "FileCommit.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace orbeck::assetgen
{
namespace
{

// Turns a catalogue database or an HTML help text into an A4 PDF. For the catalogue, the Products
// table is first read completely into rows, then painted by hand as a title page and two-column
// article pages; the help text is laid out by QTextDocument instead. Both paths draw through a
// PdfTarget inside an inner scope, keep a copy of its temporary path, and call commitPartial once
// that scope has closed the writer. An exception before that point leaves the PDF already at the
// final path untouched.
struct Row {
    QString sku, socket, name, building;
    QImage picture;
    double power, lumens;
    int colour;
};

std::vector<Row> readCatalog(const QString &dbPath)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + dbPath.toStdString());
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT SKU, Socket, Name, Building, Picture, PowerLED, Lumens, Color "
                           "FROM Products ORDER BY ID",
                           -1, &st, nullptr) != SQLITE_OK) {
        // The message buffer belongs to the connection, so it is copied before the close.
        const std::string msg = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(dbPath.toStdString() + ": " + msg);
    }
    // fromUtf8 copies the text, which SQLite keeps only until the next step. A NULL column gives a
    // null pointer and so an empty string.
    auto text = [st](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
    };
    std::vector<Row> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The values follow the member order of Row, while the column numbers follow the SELECT;
        // column 4, the picture, is left empty here and decoded below.
        Row r{text(0),
              text(1),
              text(2),
              text(3),
              {},
              sqlite3_column_double(st, 5),
              sqlite3_column_double(st, 6),
              sqlite3_column_int(st, 7)};
        // No format is named, so Qt detects it from the data. A missing or undecodable picture
        // leaves a null image, for which drawImage paints nothing and only the frame shows.
        r.picture.loadFromData(static_cast<const uchar *>(sqlite3_column_blob(st, 4)),
                               sqlite3_column_bytes(st, 4));
        rows.push_back(std::move(r));
    }
    // The statement must be finalized first, because sqlite3_close refuses a connection that still
    // has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

const QColor kBlue(0x1f, 0x3b, 0x73);
const QColor kAmber(0xf5, 0xa6, 0x23);

// A PDF is written under a temporary name; the caller moves it into place
// after the writer has been destroyed and the file is complete.
struct PdfTarget {
    explicit PdfTarget(const QString &finalPath)
        : finalPath(finalPath), tmp(partialPathFor(finalPath)), writer(tmp)
    {
        writer.setCreator(QStringLiteral("Orbeck Designer"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        // Every length drawn later is derived from this resolution: 300 / 25.4 gives about 11.81
        // pixels per millimetre.
        writer.setResolution(300);
    }
    // Members are initialised in the order declared here, so tmp must stay ahead of writer, which
    // opens it.
    QString finalPath, tmp;
    QPdfWriter writer;
};

} // namespace

void writeCatalogPdf(const QString &dbPath, const QString &pdfPath, const QString &logoSvg)
{
    const std::vector<Row> rows = readCatalog(dbPath);
    // Checked before PdfTarget exists, so an empty catalogue creates no temporary file.
    if (rows.empty()) throw std::runtime_error("catalogue is empty: " + dbPath.toStdString());

    // Declared outside the block because the path is still needed after PdfTarget is gone.
    QString tmp;
    {
        PdfTarget out(pdfPath);
        tmp = out.tmp;
        out.writer.setTitle(QStringLiteral("Orbeck LED catalogue"));
        // Declared after out, so the painter is destroyed before the writer it paints on, also
        // when an exception leaves the block.
        QPainter p(&out.writer);
        if (!p.isActive()) throw std::runtime_error("cannot write " + pdfPath.toStdString());
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF page = out.writer.pageLayout().paintRectPixels(out.writer.resolution());
        // The painter's origin already lies at the margin corner, so only the size of the paint
        // rectangle is used. With 15 mm margins on A4 that is about 180 by 267 mm.
        const QRectF area(0, 0, page.width(), page.height());
        const double mm = out.writer.resolution() / 25.4;

        // Title page.
        if (!logoSvg.isEmpty()) {
            QSvgRenderer logo(logoSvg);
            if (logo.isValid())
                logo.render(&p, QRectF(area.center().x() - 60 * mm, 50 * mm, 120 * mm, 35 * mm));
        }
        p.setPen(kBlue);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
        p.drawText(QRectF(0, 100 * mm, area.width(), 20 * mm), Qt::AlignCenter,
                   QStringLiteral("Orbeck LED catalogue"));
        p.fillRect(QRectF(area.center().x() - 40 * mm, 124 * mm, 80 * mm, 1.5 * mm), kAmber);
        p.setPen(Qt::darkGray);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
        p.drawText(
            QRectF(0, 132 * mm, area.width(), 30 * mm), Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Technical data of %1 articles\nfor homes, offices and industrial buildings")
                .arg(rows.size()));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        p.drawText(QRectF(0, area.height() - 20 * mm, area.width(), 10 * mm), Qt::AlignCenter,
                   QStringLiteral("Luminous flux values are initial values at 25 \u00B0C; "
                                  "tolerance \u00B110 %. Subject to change without notice."));

        // Article pages: two columns of fixed-height blocks.
        const double header = 12 * mm, footer = 10 * mm, block = 21 * mm, gap = 6 * mm;
        const double colW = (area.width() - gap) / 2;
        // Rounded down so that no block runs into the footer: (267 - 12 - 10) / 21 is 11.67,
        // giving 11 blocks per column and 22 per page.
        const int perCol = int((area.height() - header - footer) / block);
        const QFont fSku(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
        const QFont fName(QStringLiteral("DejaVu Sans"), 8);
        const QFont fData(QStringLiteral("DejaVu Sans"), 7);
        // Measured against the writer, so the line height is in PDF pixels rather than screen
        // pixels.
        const double line = QFontMetricsF(fName, &out.writer).lineSpacing();
        int pageNo = 1;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Position on the current page, counted down the left column and then the right. Slot
            // 0 starts a page, also for the first article, which keeps the title page on its own.
            const int slot = int(i % (2 * perCol));
            if (slot == 0) {
                out.writer.newPage();
                ++pageNo;
                p.setPen(kBlue);
                p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
                p.drawText(QRectF(0, 0, area.width(), header - 3 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Orbeck LED catalogue"));
                p.fillRect(QRectF(0, header - 3 * mm, area.width(), 0.6 * mm), kAmber);
                p.setPen(Qt::gray);
                p.setFont(fData);
                p.drawText(QRectF(0, area.height() - footer + 3 * mm, area.width(), footer - 3 * mm),
                           Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1").arg(pageNo));
            }
            const Row &r = rows[i];
            // Integer division picks the column and the remainder picks the row. With 11 per
            // column, slot 13 lands in column 1, row 2: x is 87 + 6 = 93 mm and y is 12 + 2 * 21 =
            // 54 mm.
            const double x = (slot / perCol) * (colW + gap);
            const double y = header + (slot % perCol) * block;
            const QRectF pic(x, y + 1.5 * mm, 18 * mm, 18 * mm);
            p.drawImage(pic, r.picture);
            p.setPen(QColor(0xdd, 0xdd, 0xdd));
            p.drawRect(pic);
            const double tx = x + 21 * mm, tw = colW - 21 * mm;
            p.setPen(kBlue);
            p.setFont(fSku);
            p.drawText(QRectF(tx, y + 1.5 * mm, tw, line), Qt::AlignLeft, r.sku);
            p.setPen(Qt::black);
            p.setFont(fName);
            // The name gets exactly one line; a longer one is cut with an ellipsis so it can't run
            // into the data below or the next column.
            p.drawText(QRectF(tx, y + 1.5 * mm + line, tw, line), Qt::AlignLeft | Qt::TextSingleLine,
                       QFontMetricsF(fName, &out.writer).elidedText(r.name, Qt::ElideRight, tw));
            p.setPen(Qt::darkGray);
            p.setFont(fData);
            // SKU and name fill the first two line heights, so 2.1 leaves a slight gap before the
            // two data lines.
            p.drawText(QRectF(tx, y + 1.5 * mm + 2.1 * line, tw, 2 * line), Qt::AlignLeft,
                       QStringLiteral("Socket %1 \u00B7 %2 W \u00B7 %3 lm \u00B7 %4 K\nFor: %5")
                           .arg(r.socket, QString::number(r.power, 'g', 4), QString::number(r.lumens, 'f', 0))
                           .arg(r.colour)
                           .arg(r.building));
            p.setPen(QColor(0xe6, 0xe6, 0xe6));
            // Drawn 20.5 mm into the 21 mm block, just below the picture, which ends at 19.5 mm.
            p.drawLine(QPointF(x, y + block - 0.5 * mm), QPointF(x + colW, y + block - 0.5 * mm));
        }
        p.end();
    }
    commitPartial(tmp, pdfPath);
}

void writeHelpPdf(const QString &htmlPath, const QString &pdfPath)
{
    // The source is read before PdfTarget is created, so an unreadable file leaves no partial PDF.
    QFile f(htmlPath);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + htmlPath.toStdString());
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setHtml(QString::fromUtf8(f.readAll()));

    QString tmp;
    {
        PdfTarget out(pdfPath);
        tmp = out.tmp;
        out.writer.setTitle(QStringLiteral("Orbeck Designer help"));
        // print() adds its own 2 cm page margin and the page numbers.
        out.writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        doc.print(&out.writer);
    }
    // Runs after the block has destroyed the writer, since the file must be closed and complete
    // before it is renamed.
    commitPartial(tmp, pdfPath);
}

} // namespace orbeck::assetgen
