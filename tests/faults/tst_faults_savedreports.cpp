// Saved reports past the bounds of what the program writes: each hand-made
// file is refused as damaged before its pictures are decoded, so a small file
// cannot ask for gigabytes; files at the bounds open whole.
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"

#include "reports/engine/PreviewWindow.h"
#include "reports/engine/Report.h"
#include "reports/engine/ReportFile.h"
#include "tests/reports/tst_reportengine_data.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace report;
using namespace testsupport;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

quint32 crc32(const QByteArray &bytes)
{
    quint32 c = 0xffffffffu;
    for (const char ch : bytes) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    QByteArray typed = QByteArray(type, 4) + data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    out += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return out + crc;
}

/// A black 8-bit grey PNG of that size. A tag makes the bytes of two
/// pictures of one size differ (a text chunk), so that neither is the other.
QByteArray greyPng(const QSize &size, int tag = 0)
{
    static QHash<QPair<int, int>, QByteArray> rows; // the compressed pixels of each size, made once
    QByteArray &data = rows[{size.width(), size.height()}];
    if (data.isEmpty())
        data = qCompress(QByteArray(qsizetype(size.width() + 1) * size.height(), '\0'), 9).mid(4);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits a sample; colour type 0: grey
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", header);
    if (tag)
        png += chunk("tEXt", "n" + QByteArray(1, '\0') + QByteArray::number(tag));
    return png + chunk("IDAT", data) + chunk("IEND", {});
}

/// A report written byte for byte in the saved format, its pictures given
/// as PNG bytes: the program's own writer cannot make most of these.
struct HandReport {
    PreparedReport report;
    QHash<QPair<int, int>, QByteArray> pngs; ///< page and item -> the picture's bytes

    QByteArray file() const
    {
        QByteArray payload;
        QDataStream s(&payload, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        s << report.name << report.title << report.author << quint32(report.pages.size());
        for (size_t p = 0; p < report.pages.size(); ++p) {
            const PreparedPage &page = report.pages[p];
            s << page.size << quint32(page.items.size());
            for (size_t i = 0; i < page.items.size(); ++i) {
                const PreparedItem &it = page.items[i];
                s << quint8(it.kind) << it.objectName << it.rect << it.text << it.font << it.color
                  << quint32(it.alignment) << it.wordWrap;
                const QByteArray png = pngs.value({int(p), int(i)});
                s << qint32(png.isEmpty() ? 0 : 1);
                s.writeRawData(png.constData(), int(png.size()));
                s << it.keepAspect << it.centered << it.transparentWhite << it.fill << it.frame.left
                  << it.frame.top << it.frame.right << it.frame.bottom << it.frame.color << it.frame.width
                  << it.lineColor << it.lineWidth << it.link << it.handCursor;
            }
        }
        s << quint32(report.outline.size());
        for (const OutlineEntry &e : report.outline)
            s << e.title << qint32(e.page) << e.top << qint32(e.level);
        QByteArray out("ORBKPREP");
        QDataStream h(&out, QIODevice::WriteOnly | QIODevice::Append);
        h << quint32(1) << quint64(payload.size());
        return out + payload + QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    }

    PreparedItem &item(int page, int index) { return report.pages[size_t(page)].items[size_t(index)]; }
};

PreparedItem textItem(const QRectF &r, const QString &text)
{
    PreparedItem it;
    it.objectName = QStringLiteral("frxDBDataset1Name");
    it.rect = r;
    it.text = text;
    it.font = QFont(QStringLiteral("Arial"));
    it.font.setPointSizeF(10);
    return it;
}

PreparedItem pictureItem(const QRectF &r)
{
    PreparedItem it;
    it.kind = ItemKind::Picture;
    it.objectName = QStringLiteral("Picture1");
    it.rect = r;
    it.centered = true;
    it.frame = {true, true, true, true, QColor(Qt::gray), 1.0};
    return it;
}

PreparedItem shapeItem(ItemKind kind, const QRectF &r)
{
    PreparedItem it;
    it.kind = kind;
    it.rect = r;
    it.frame = {kind == ItemKind::Rect, kind == ItemKind::Rect, kind == ItemKind::Rect, kind == ItemKind::Rect,
                QColor(Qt::black), 1.0};
    return it;
}

const QRectF kArticleBox(79.4, 200, 60.47, 52.91); // the article picture's box of both layouts

/// Two A4 pages as the engine makes them: a title, an article line with its
/// picture, a shaded frame and a rule; an outline entry for each page.
HandReport soundReport()
{
    HandReport h;
    h.report.name = QStringLiteral("FRSimpleReport");
    h.report.title = QStringLiteral("Bounded");
    h.report.author = QStringLiteral("Orbeck");
    for (int p = 0; p < 2; ++p) {
        PreparedPage page;
        page.items.push_back(textItem(QRectF(37.8, 143.6, 718.11, 22.68), QStringLiteral("Specification")));
        page.items.push_back(pictureItem(kArticleBox));
        page.items.push_back(shapeItem(ItemKind::Rect, QRectF(37.8, 185.2, 718.11, 18.9)));
        page.items.back().fill = QColor(192, 192, 192);
        page.items.push_back(shapeItem(ItemKind::Line, QRectF(QPointF(37.8, 300), QPointF(755.9, 300))));
        h.report.pages.push_back(page);
        h.pngs[{p, 1}] = greyPng(QSize(96, 96));
        h.report.outline.push_back({QStringLiteral("Floor %1").arg(p + 1), p, 143.6, 0});
    }
    return h;
}

/// Pages of 300 mm square, each with one picture of 5,600 pixels square in
/// a box where that is under 600 dpi: alone, each is allowed.
HandReport largePictures(int pages, bool different)
{
    HandReport h = soundReport();
    h.report.pages.clear();
    h.report.outline.clear();
    h.pngs.clear();
    for (int p = 0; p < pages; ++p) {
        PreparedPage page;
        page.size = QSizeF(300, 300) * kUnitsPerMm;
        page.items.push_back(pictureItem(QRectF(40, 40, 900, 900)));
        h.report.pages.push_back(page);
        h.pngs[{p, 0}] = greyPng(QSize(5600, 5600), different ? p + 1 : 0);
    }
    return h;
}

using Damage = std::function<void(HandReport &)>;

QSize headerSize(const QByteArray &png)
{
    QBuffer buf;
    buf.setData(png);
    buf.open(QIODevice::ReadOnly);
    return QImageReader(&buf, "png").size();
}

/// The highest resident size of this process so far, in MB.
qint64 peakMb()
{
#ifdef Q_OS_LINUX
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return qint64(u.ru_maxrss) / 1024;
#else
    return 0;
#endif
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class TestFaultsSavedReports : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString write(const QByteArray &bytes, const QString &name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".orbeckrep"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void boundedReports_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("opens");
        const auto item = [](int page, int index, std::function<void(PreparedItem &)> change) {
            return Damage([=](HandReport &h) { change(h.item(page, index)); });
        };
        const auto page = [](std::function<void(PreparedPage &)> change) {
            return Damage([=](HandReport &h) { change(h.report.pages[0]); });
        };

        QTest::newRow("a sound report") << Damage([](HandReport &) {}) << true;
        QTest::newRow("a picture at 600 dpi on its box")
            << Damage([](HandReport &h) { h.pngs[{0, 1}] = greyPng(QSize(378, 331)); }) << true;
        QTest::newRow("the same large picture on forty pages")
            << Damage([](HandReport &h) { h = largePictures(40, false); }) << true;
        QTest::newRow("as many items as a page may hold") << page([](PreparedPage &p) {
            p.items.resize(limits::kItemsPerPage, textItem(QRectF(40, 40, 100, 20), QStringLiteral("x")));
        }) << true;
        QTest::newRow("a text set past the page's right edge") << item(0, 0, [](PreparedItem &it) {
            it.rect.setWidth(it.rect.width() * 1.5);
        }) << true;

        QTest::newRow("a picture far larger than its box")
            << Damage([](HandReport &h) { h.pngs[{0, 1}] = greyPng(QSize(5600, 5600)); }) << false;
        QTest::newRow("a picture wider than 600 dpi on its box")
            << Damage([](HandReport &h) { h.pngs[{1, 1}] = greyPng(QSize(400, 331)); }) << false;
        QTest::newRow("forty different large pictures")
            << Damage([](HandReport &h) { h = largePictures(40, true); }) << false;
        QTest::newRow("a picture cut short")
            << Damage([](HandReport &h) { h.pngs[{0, 1}].chop(20); }) << false;
        QTest::newRow("a picture in a box of no width") << item(0, 1, [](PreparedItem &it) {
            it.rect.setWidth(0);
        }) << false;
        QTest::newRow("more items than a page may hold") << page([](PreparedPage &p) {
            p.items.resize(limits::kItemsPerPage + 1, textItem(QRectF(40, 40, 100, 20), QStringLiteral("x")));
        }) << false;
        QTest::newRow("more pages than a report may have") << Damage([](HandReport &h) {
            h.report.pages.resize(limits::kPages + 1);
            h.report.outline.clear();
        }) << false;

        QTest::newRow("three pages 1e9 high") << Damage([](HandReport &h) {
            h.report.pages.resize(3);
            for (PreparedPage &p : h.report.pages)
                p.size.setHeight(1e9);
        }) << false;
        QTest::newRow("an infinite page") << page([](PreparedPage &p) { p.size = QSizeF(kInf, kInf); }) << false;
        QTest::newRow("a page of NaN width") << page([](PreparedPage &p) { p.size.setWidth(kNaN); }) << false;
        QTest::newRow("a page of no height") << page([](PreparedPage &p) { p.size.setHeight(0); }) << false;
        QTest::newRow("a page wider than two metres")
            << page([](PreparedPage &p) { p.size.setWidth(2001 * kUnitsPerMm); }) << false;

        QTest::newRow("a NaN coordinate") << item(0, 0, [](PreparedItem &it) { it.rect.moveLeft(kNaN); }) << false;
        QTest::newRow("an infinite coordinate")
            << item(1, 2, [](PreparedItem &it) { it.rect.setBottom(kInf); }) << false;
        QTest::newRow("a line ending far below its page")
            << item(0, 3, [](PreparedItem &it) { it.rect.setBottom(1e7); }) << false;
        QTest::newRow("an item far left of its page")
            << item(0, 2, [](PreparedItem &it) { it.rect.moveLeft(-1e6); }) << false;
        QTest::newRow("a line of NaN width") << item(0, 3, [](PreparedItem &it) { it.lineWidth = kNaN; }) << false;
        QTest::newRow("an infinitely wide line")
            << item(0, 3, [](PreparedItem &it) { it.lineWidth = kInf; }) << false;
        QTest::newRow("a frame of negative width")
            << item(0, 2, [](PreparedItem &it) { it.frame.width = -1; }) << false;
        QTest::newRow("a frame wider than the page")
            << item(1, 2, [](PreparedItem &it) { it.frame.width = 5000; }) << false;
        QTest::newRow("a font of 1e300 points")
            << item(0, 0, [](PreparedItem &it) { it.font.setPointSizeF(1e300); }) << false;
        QTest::newRow("a font of NaN points")
            << item(1, 0, [](PreparedItem &it) { it.font.setPointSizeF(kNaN); }) << false;
        QTest::newRow("a font taller than its page")
            << item(0, 0, [](PreparedItem &it) { it.font.setPointSizeF(900); }) << false;
        QTest::newRow("an outline entry at a NaN height")
            << Damage([](HandReport &h) { h.report.outline[1].top = kNaN; }) << false;
        QTest::newRow("an outline entry below its page")
            << Damage([](HandReport &h) { h.report.outline[0].top = 1e6; }) << false;
        QTest::newRow("an outline a billion levels deep")
            << Damage([](HandReport &h) { h.report.outline[1].level = 1000000000; }) << false;
    }
    void boundedReports()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, opens);
        HandReport h = soundReport();
        damage(h);
        const QString path = write(h.file(), QString::fromLatin1(QTest::currentDataTag()));
        h.report = {}; // nothing of the fixture left in memory while the file is read
        const qint64 before = peakMb();
        try {
            const PreparedReport r = LoadReportFile(path);
            QVERIFY2(opens, "a file past the bounds opened");
            // each different picture is decoded once, at the size of its header
            QSet<qint64> decoded;
            for (size_t p = 0; p < r.pages.size(); ++p)
                for (size_t i = 0; i < r.pages[p].items.size(); ++i) {
                    const QImage &image = r.pages[p].items[i].image;
                    const QByteArray png = h.pngs.value({int(p), int(i)});
                    QCOMPARE(image.isNull(), png.isEmpty());
                    if (!png.isEmpty()) {
                        QCOMPARE(image.size(), headerSize(png));
                        decoded << image.cacheKey();
                    }
                }
            QCOMPARE(decoded.size(), QSet<QByteArray>(h.pngs.cbegin(), h.pngs.cend()).size());
        } catch (const ReportFileError &e) {
            QVERIFY2(!opens, qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("The file \"%1\" is damaged and cannot be opened as a prepared report.")
                                      .arg(path));
            // refused before its pictures are decoded: forty of them would take 1.2 GB
            QVERIFY2(peakMb() - before < 200, qPrintable(QStringLiteral("%1 MB").arg(peakMb() - before)));
        }
    }

    void theEnginesOwnReportsOpenWhole_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("simple") << QStringLiteral("FRSimpleReport");
        QTest::newRow("detailed") << QStringLiteral("FRDetailedReport");
    }
    void theEnginesOwnReportsOpenWhole()
    {
        QFETCH(QString, layout);
        // many pages of articles with catalogue pictures, one of them far larger than its box
        const QByteArray small = reporttest::picturePng(), large = reporttest::picturePng(2000, 1500);
        QVector<reporttest::Article> articles;
        for (int i = 0; i < 80; ++i)
            articles << reporttest::Article{QStringLiteral("E14-%1").arg(i), QStringLiteral("LED candle E14 C35 4W"),
                                            QStringLiteral("E14"), QStringLiteral("Dimmable"), 4, 300, 3000, 2,
                                            i % 2 ? small : large};
        reporttest::ReportData data;
        if (layout == QLatin1String("FRSimpleReport"))
            data.fillSimple(articles);
        else
            data.fillDetailed({{QStringLiteral("Ground floor"), QString(),
                                {{QStringLiteral("Hall"), QString(), 10, 26, 100, 120, articles}}}});
        std::unique_ptr<Report> engine = data.makeReport(layout);
        engine->prepare();
        const PreparedReport &made = engine->prepared();
        QVERIFY(made.pages.size() > 3);
        const QString path = m_dir.filePath(layout + QStringLiteral(".orbeckrep"));
        SaveReportFile(made, path);
        const PreparedReport opened = LoadReportFile(path);
        QCOMPARE(opened.pages.size(), made.pages.size());
        QCOMPARE(opened.outline.size(), made.outline.size());
        int pictures = 0;
        QSet<qint64> decoded;
        for (size_t p = 0; p < made.pages.size(); ++p) {
            QCOMPARE(opened.pages[p].items.size(), made.pages[p].items.size());
            for (size_t i = 0; i < made.pages[p].items.size(); ++i) {
                const QImage &image = opened.pages[p].items[i].image;
                QCOMPARE(image.size(), made.pages[p].items[i].image.size());
                QCOMPARE(opened.pages[p].items[i].rect, made.pages[p].items[i].rect);
                if (!image.isNull()) {
                    ++pictures;
                    decoded << image.cacheKey();
                }
            }
        }
        // the two catalogue pictures and the layout's own, each once
        QVERIFY2(decoded.size() < 12 && pictures > 60, qPrintable(QStringLiteral("%1 of %2").arg(decoded.size()).arg(pictures)));
    }

    void previewRefusesAFilePastTheBoundsAndKeepsItsReport()
    {
        const QString path = write(largePictures(40, true).file(), QStringLiteral("forty"));
        HandReport shown = soundReport();
        TPreviewWindow w(LoadReportFile(write(shown.file(), QStringLiteral("shown"))));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        answerBoxes({Answer::Ok});
        QVERIFY(!w.openReport(path));
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().constFirst().kind, msgbox::Kind::Error);
        QCOMPARE(boxesShown().constFirst().objectName, QStringLiteral("OpenError"));
        QVERIFY2(boxTexts().constFirst().contains(QStringLiteral("is damaged")), qPrintable(boxTexts().join('\n')));
        QCOMPARE(w.pageCount(), 2);
        QCOMPARE(w.report().pages[0].items[1].image.size(), QSize(96, 96));
    }
};

QTEST_MAIN(TestFaultsSavedReports)
#include "tst_faults_savedreports.moc"
