// The report engine as data: prepared pages of both layouts over report
// tables filled through the data module, checked object by object.

#include "tests/reports/tst_reportengine_data.h"

#include "data/DBUnit.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "reports/engine/Layout.h"
#include "reports/engine/Report.h"
#include "reports/engine/TextLayout.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reporttest;
using report::PreparedItem;
using report::PreparedPage;
using report::PreparedReport;

namespace {

// All geometry here is in units of 1/96 inch: 10 mm * 96 / 25.4 gives a margin of about 37.80.
const double kMargin = 10.0 * 96.0 / 25.4;
// The height of A4 in the same units, 297 mm or about 1122.52; the expected footer positions are
// counted back from it.
const double kPageHeight = 297.0 * 96.0 / 25.4;
// The address that the hyperlink hook hands out. It differs from the logo's link, so a test can
// tell a link set by the hook from one that is already in the layout.
const QString kWeb = QStringLiteral("https://web.example/led");
// The logo keeps this link whatever the hook supplies, even when the hook's address is empty.
const QString kLogoLink = QStringLiteral("https://www.orbeck.example/");

// Flattens a font into one string such as "Arial 10 bold underline", so a data row can state
// family, size and styles in a single column. The styles are appended in the order bold, italic,
// underline, and expected strings must use that order.
QString fontText(const PreparedItem &it)
{
    // Pictures, shapes and lines give an empty string, which is why their rows expect "" as font.
    if (it.kind != report::ItemKind::Text)
        return QString();
    QString s = it.font.family() + QLatin1Char(' ') + QString::number(it.font.pointSizeF());
    if (it.font.bold())
        s += QLatin1String(" bold");
    if (it.font.italic())
        s += QLatin1String(" italic");
    if (it.font.underline())
        s += QLatin1String(" underline");
    return s;
}

/// The nth item of that object in the whole report, with its page.
const PreparedItem *findItem(const PreparedReport &r, const QString &name, int nth, int *page = nullptr)
{
    // The countdown runs on across pages and moves only on a name match, because && skips nth--
    // for other items. With nth = 1 the first match lowers it to 0 and the second is returned. The
    // pointer refers into the report's own item list, so it must not outlive the report.
    for (size_t p = 0; p < r.pages.size(); ++p)
        for (const PreparedItem &it : r.pages[p].items)
            if (it.objectName == name && nth-- == 0) {
                if (page)
                    *page = int(p);
                return &it;
            }
    // When there are too few matches, the caller's page is left as it was.
    return nullptr;
}

// Object names in item order with repeats kept, so callers can count how often a band was printed.
QStringList namesOn(const PreparedPage &page)
{
    QStringList names;
    for (const PreparedItem &it : page.items)
        names << it.objectName;
    return names;
}

// Shorthand for one table row. The extra text comes last here so that it can be omitted, but it
// goes into the fourth member of Article, before the power; keep the two orders apart when adding
// a field. A default QVariant stands for a value that is not there.
Article article(const QString &sku, const QString &name, const QString &socket, const QVariant &power,
                const QVariant &lumens, const QVariant &color, const QVariant &qty, bool picture,
                const QString &more = QString())
{
    return {sku, name, socket, more, power, lumens, color, qty, picture ? picturePng() : QByteArray()};
}

// Four rows that print as three articles: the two A-1 rows, which are not neighbours, merge into
// one with quantity 3 + 2 = 5. The last row carries markup in its SKU and has no values, to show
// how tags and missing numbers print. Row positions and link counts in several tests depend on
// this list.
QVector<Article> simpleRows()
{
    return {article("A-1", "LED bulb E27 A60", "E27", 6.5, 806, 2700, 3, true, "Warm white light"),
            article("B-2", "Spot GU10", "GU10", 5, 400, 3000, 4, false, "Narrow beam"),
            article("A-1", "LED bulb E27 A60", "E27", 6.5, 806, 2700, 2, true, "Warm white light"),
            article("C-<b>3</b>", "Panel 600", "", QVariant(), QVariant(), QVariant(), QVariant(), false)};
}

// Covers each way a floor can turn out: a room with articles beside one without, a floor with a
// single filled room, a floor whose only room is empty, and a floor with no rooms. Only Kitchen
// and Office, with 2 + 1 articles, reach the page. 310.256 has a third decimal so that rounding to
// 310.26 shows.
QVector<Floor> detailedFloors()
{
    Room kitchen{"Kitchen", "Cooking and dining", 12.5, 32.5, 300, 310.256,
                 {article("A-1", "LED bulb E27 A60", "E27", 6.5, 806, 2700, 3, true, "Warm white light"),
                  article("B-2", "Spot GU10", "GU10", 5, 400, 3000, 2, false, "Narrow beam")}};
    Room hall{"Hall", "", 4, 10.4, 100, 0, {}};
    Room office{"Office", "Desk by the window", 9.75, 20, 500, 512,
                {article("C-3", "Panel 600", "", QVariant(), QVariant(), QVariant(), QVariant(), false)}};
    return {{"Ground floor", "Living area", {kitchen, hall}},
            {"Attic", "Under the roof", {office}},
            {"Cellar", "Only storage", {{"Store", "", 6, 12, 50, 0, {}}}},
            {"Garage", "", {}}};
}

// Shared by both position tables. The row lambdas stream their values in exactly this order, so a
// new column has to be added in both lambdas too, and fetched in checkPosition().
void addPositionColumns()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("nth");
    QTest::addColumn<double>("bandTop"); // from the top margin
    QTest::addColumn<QRectF>("rect");    // in its band; width < 0: follows the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("link");
}

// Compares one prepared item with the current data row. The checks return from this helper only
// when they fail, so callers run it as their last step.
void checkPosition(const PreparedReport &r)
{
    QFETCH(QString, object);
    QFETCH(int, nth);
    QFETCH(double, bandTop);
    QFETCH(QRectF, rect);
    QFETCH(QString, text);
    QFETCH(QString, font);
    QFETCH(QString, color);
    QFETCH(QString, link);
    // The lookup spans all pages and the page is not asked for, so callers first make sure that
    // the report has just one.
    const PreparedItem *it = findItem(r, object, nth);
    QVERIFY2(it, qPrintable(object));
    // Prepared rectangles are in page coordinates, while the tables count from the margins and
    // from the band. For the first article's "Line" in the simple layout the top is 37.80 + 170.08
    // + 3.78, about 211.66. The tolerance of 0.01 absorbs the two-decimal numbers in the tables.
    QCOMPARE_LE(std::abs(it->rect.left() - (kMargin + rect.left())), 0.01);
    QCOMPARE_LE(std::abs(it->rect.top() - (kMargin + bandTop + rect.top())), 0.01);
    QCOMPARE_LE(std::abs(it->rect.height() - rect.height()), 0.01);
    // A negative width marks a box that takes its width from its text. The exact value depends on
    // font metrics, so it only has to be positive, and the text must not wrap.
    if (rect.width() >= 0) {
        QCOMPARE_LE(std::abs(it->rect.width() - rect.width()), 0.01);
    } else {
        QVERIFY(it->rect.width() > 0);
        QVERIFY(!it->wordWrap);
    }
    QCOMPARE(it->text, text);
    QCOMPARE(fontText(*it), font);
    // An empty colour means "not checked". The link below is different: it is compared for each
    // row, so an empty link there asserts that the item has none.
    if (!color.isEmpty())
        QCOMPARE(it->color, QColor::fromString(color));
    QCOMPARE(it->link, link);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests build their own ReportData, fill its tables, prepare a report and then
// look at the resulting items, pixels or PDF. As the class is declared in a .cpp file, the moc
// output has to be included at the end.
class TestReportEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void simpleObjects_data();
    void simpleObjects();
    void detailedObjects_data();
    void detailedObjects();
    void detailedLeavesOutEmptyRoomsAndFloors();
    void outline_data();
    void outline();
    void emptyData_data();
    void emptyData();
    void longList_data();
    void longList();
    void pictureFrames_data();
    void pictureFrames();
    void hyperlinkRule_data();
    void hyperlinkRule();
    void decimalSeparator();
    void lineBreaks_data();
    void lineBreaks();
    void widthFollowsText();
    void paintsEveryPage_data();
    void paintsEveryPage();
    void paintsOntoPdfAtItsPositions();
    void refusals_data();
    void refusals();
};

// The usual path from filled tables to pages. The tables must be filled before the call, and the
// hook must be set before prepare(), since the links are put on the items while the pages are
// being made. The hook returns a constant address, so these tests need no settings database.
static std::unique_ptr<report::Report> prepared(ReportData &data, const QString &layout)
{
    auto r = data.makeReport(layout);
    r->onBeforePrint = report::HyperlinkRule([] { return kWeb; });
    r->prepare();
    return r;
}

// Band tops below the top margin. The simple page header is 170.08 high because it includes the
// column titles, and an article band takes 75.59, so the rows start at 170.08, 245.67 and 321.26.
static const double kSimpleRow1 = 170.08, kSimpleRow2 = 170.08 + 75.59, kSimpleRow3 = 170.08 + 2 * 75.59;
// The footer rests on the bottom margin. Both margins are taken off because the value counts from
// the top margin: 1122.52 - 75.59 - 56.69 is about 990.24.
static const double kSimpleFooter = kPageHeight - 2 * kMargin - 56.69;

// One row per object, giving its place in the band rather than on the page, so a band that moves
// changes a single constant. The number after the object name picks the occurrence: for article
// objects, 0 is A-1, 1 is B-2 and 2 is C-3.
void TestReportEngine::simpleObjects_data()
{
    addPositionColumns();
    const QString ar = QStringLiteral("Arial 10"), arB = QStringLiteral("Arial 10 bold");
    auto row = [](const char *tag, const char *obj, int nth, double top, QRectF r, const QString &text,
                  const QString &font, const QString &color = QString(), const QString &link = QString()) {
        QTest::newRow(tag) << QString::fromLatin1(obj) << nth << top << r << text << font << color << link;
    };
    // page header
    row("Picture2", "Picture2", 0, 0, {3.78, 4.34, 369.09, 42.76}, "", "", "", kLogoLink);
    row("Memo10", "Memo10", 0, 0, {396.85, 0, 321.26, 18.9}, "Project file name", "Arial 10 bold italic");
    row("ProjectName", "frxDBDataset2ProjectName", 0, 0, {396.85, 22.68, 321.26, 18.9}, kProjectName, "Arial 10 italic");
    row("ProjectDateCreate", "frxDBDataset2ProjectDateCreate", 0, 0, {396.85, 39.57, 321.26, 18.9},
        QStringLiteral("Last edit date: %1 / Create date: %2").arg(kDateEdit, kDateCreate), "Arial 8 italic");
    row("ProjectInfo", "frxDBDataset2ProjectInfo", 0, 0, {396.85, 64.25, 321.26, 30.24}, kProjectInfo, "Arial 8 italic");
    row("Memo11", "Memo11", 0, 0, {0, 105.83, 718.11, 22.68}, "Specification of Orbeck articles",
        "Arial 14 bold underline");
    // Shapes carry neither text nor font, so both are expected to be empty; only the rectangle
    // says something here.
    row("Shape1", "Shape1", 0, 0, {0, 147.4, 718.11, 18.9}, "", "");
    row("Memo1", "Memo1", 0, 0, {0, 147.4, 34.02, 18.9}, "Nom", arB);
    row("Memo2", "Memo2", 0, 0, {41.57, 147.4, 60.47, 18.9}, "Picture", arB);
    row("Memo3", "Memo3", 0, 0, {108.83, 147.4, 41.57, 18.9}, "SKU", arB);
    row("Memo4", "Memo4", 0, 0, {158.74, 147.4, 260.79, 18.9}, "Name", arB);
    row("Memo5", "Memo5", 0, 0, {427.09, 147.4, 49.13, 18.9}, "Socket", arB);
    row("Memo6", "Memo6", 0, 0, {480, 147.4, 56.69, 18.9}, "Power", arB);
    row("Memo7", "Memo7", 0, 0, {540.47, 147.4, 56.69, 18.9}, "Lumens", arB);
    row("Memo8", "Memo8", 0, 0, {604.72, 147.4, 49.13, 18.9}, "Color", arB);
    row("Memo9", "Memo9", 0, 0, {661.42, 147.4, 56.69, 18.9}, "Quantity", arB);
    // first article: the two rows of A-1 summed
    row("Line 1", "Line", 0, kSimpleRow1, {0, 3.78, 34.02, 52.91}, "1", arB);
    // The picture and the SKU are the two objects of an article that receive the address from the
    // hook.
    row("Picture1 1", "Picture1", 0, kSimpleRow1, {41.57, 3.78, 60.47, 52.91}, "", "", "", kWeb);
    row("SKU 1", "frxDBDataset1SKU", 0, kSimpleRow1, {109.83, 3.78, 41.57, 18.9}, "A-1", "Arial 10 bold underline",
        "navy", kWeb);
    row("Name 1", "frxDBDataset1Name", 0, kSimpleRow1, {158.74, 3.78, 260.79, 52.91}, "LED bulb E27 A60", ar);
    row("Socket 1", "frxDBDataset1Socket", 0, kSimpleRow1, {427.09, 3.78, 49.13, 18.9}, "E27", ar);
    row("PowerLED 1", "frxDBDataset1PowerLED", 0, kSimpleRow1, {483.78, 3.78, 49.13, 18.9}, "6.5 W", ar);
    row("Lumens 1", "frxDBDataset1Lumens", 0, kSimpleRow1, {540.47, 3.78, 56.69, 18.9}, "806 lm", ar);
    row("Color 1", "frxDBDataset1Color", 0, kSimpleRow1, {604.72, 3.78, 49.13, 18.9}, "2700K", ar);
    // 3 + 2 from the two A-1 rows; printing only the first row's quantity would give "3".
    row("Quantity 1", "frxDBDataset1Quantiity", 0, kSimpleRow1, {661.42, 3.78, 56.69, 18.9}, "5", arB);
    row("MoreInfo 1", "frxDBDataset1MoreInfo", 0, kSimpleRow1, {427.09, 26.46, 291.02, 30.24}, "Warm white light",
        "Arial 8 italic");
    // A horizontal rule is an item of height 0, so its top alone fixes where it is drawn.
    row("Line1 1", "Line1", 0, kSimpleRow1, {0, 64.25, 718.11, 0}, "", "");
    // second article, one band lower
    row("Line 2", "Line", 1, kSimpleRow2, {0, 3.78, 34.02, 52.91}, "2", arB);
    row("SKU 2", "frxDBDataset1SKU", 1, kSimpleRow2, {109.83, 3.78, 41.57, 18.9}, "B-2", "Arial 10 bold underline",
        "navy", kWeb);
    // The table holds "C-<b>3</b>"; the tags must not reach the printed text.
    row("SKU tags", "frxDBDataset1SKU", 2, kSimpleRow3, {109.83, 3.78, 41.57, 18.9}, "C-3", "Arial 10 bold underline",
        "navy", kWeb);
    row("Quantity 2", "frxDBDataset1Quantiity", 1, kSimpleRow2, {661.42, 3.78, 56.69, 18.9}, "4", arB);
    row("Line1 2", "Line1", 1, kSimpleRow2, {0, 64.25, 718.11, 0}, "", "");
    // third article: empty values stay empty
    row("PowerLED empty", "frxDBDataset1PowerLED", 2, kSimpleRow3, {483.78, 3.78, 49.13, 18.9}, " W", ar);
    // Only the number is missing; the unit and the space before it belong to the layout's text and
    // still print.
    row("Lumens empty", "frxDBDataset1Lumens", 2, kSimpleRow3, {540.47, 3.78, 56.69, 18.9}, " lm", ar);
    row("Color empty", "frxDBDataset1Color", 2, kSimpleRow3, {604.72, 3.78, 49.13, 18.9}, "K", ar);
    // A quantity that was never given prints as nothing, not as 0.
    row("Quantity empty", "frxDBDataset1Quantiity", 2, kSimpleRow3, {661.42, 3.78, 56.69, 18.9}, "", arB);
    // page footer
    row("UserName", "frxDBDataset2UserName", 0, kSimpleFooter, {427.09, 0, 291.02, 18.9}, kUserName, "Arial 10 italic");
    row("UserPhone", "frxDBDataset2UserPhone", 0, kSimpleFooter, {427.09, 18.9, 291.02, 15.12},
        QStringLiteral("Phone: ") + kUserPhone, "Arial 8 italic");
    row("UserMail", "frxDBDataset2UserMail", 0, kSimpleFooter, {427.09, 33.8, 291.02, 18.9},
        QStringLiteral("e-mail: ") + kUserMail, "Arial 8 italic");
    // The text contains the page number, so "- 1 -" holds for the first page only; longList()
    // follows it over the later pages.
    row("Page", "Page", 0, kSimpleFooter, {321.26, 33.02, 79.37, 18.9}, "- 1 -", "Arial 10 bold italic");
}

// Runs once for each object row and prepares the report anew each time.
void TestReportEngine::simpleObjects()
{
    ReportData data;
    data.fillSimple(simpleRows());
    auto r = prepared(data, QStringLiteral("FRSimpleReport"));
    // Three bands end at 170.08 + 3 * 75.59 = 396.85, far above the footer at 990.24, so all
    // objects must be on one page. The position check relies on this, as it does not look at page
    // numbers.
    QCOMPARE(r->prepared().pages.size(), size_t(1));
    QCOMPARE(r->prepared().author, QStringLiteral("Orbeck"));
    checkPosition(r->prepared());
}

// bands of the detailed layout, from the top margin
static const double kHeader1 = 98.27, kFloor1 = kHeader1 + 49.13, kKitchen = kFloor1 + 79.37,
                    kKitchenArt1 = kKitchen + 162.52, kKitchenArt2 = kKitchenArt1 + 75.59,
                    kFloor2 = kKitchenArt2 + 75.59, kOffice = kFloor2 + 79.37, kOfficeArt = kOffice + 162.52,
                    kDetailedFooter = kPageHeight - 2 * kMargin - 79.37;

// Expected places for the nested layout. The band tops add up in print order: title 98.27, floor
// 147.40, kitchen 226.77, its articles 389.29 and 464.88, second floor 540.47, office 619.84, its
// article 782.36. The second floor follows directly on the kitchen's last article because the
// empty hall takes no space, so a room wrongly printed there would shift all that comes after it.
void TestReportEngine::detailedObjects_data()
{
    addPositionColumns();
    const QString arB = QStringLiteral("Arial 10 bold"), ar = QStringLiteral("Arial 10");
    const QString i8 = QStringLiteral("Arial 8 italic"), bi8 = QStringLiteral("Arial 8 bold italic");
    auto row = [](const char *tag, const char *obj, int nth, double top, QRectF r, const QString &text,
                  const QString &font, const QString &color = QString(), const QString &link = QString()) {
        QTest::newRow(tag) << QString::fromLatin1(obj) << nth << top << r << text << font << color << link;
    };
    // The logo starts at the left margin here, not 3.78 to the right of it as in the simple
    // layout.
    row("Picture2", "Picture2", 0, 0, {0, 4.34, 369.09, 42.76}, "", "", "", kLogoLink);
    row("Memo10", "Memo10", 0, 0, {396.85, 0, 321.26, 18.9}, "Project file name", "Arial 10 bold italic");
    row("ProjectName", "frxDBDataset2ProjectName", 0, 0, {396.85, 22.68, 321.26, 18.9}, kProjectName, "Arial 10 italic");
    row("ProjectDateCreate", "frxDBDataset2ProjectDateCreate", 0, 0, {396.85, 39.57, 321.26, 18.9},
        QStringLiteral("Last edit date: %1 / Create date: %2").arg(kDateEdit, kDateCreate), i8);
    row("ProjectInfo", "frxDBDataset2ProjectInfo", 0, 0, {396.85, 64.25, 321.26, 30.24}, kProjectInfo, i8);
    // The title has a band of its own below the page header, so it can print once while the header
    // repeats.
    row("Memo11", "Memo11", 0, kHeader1, {0, 3.78, 718.11, 37.8}, "Detailed Report of my project with Orbeck articles",
        "Arial 14 bold underline");
    // the first floor
    row("Picture3", "Picture3", 0, kFloor1, {0, 0, 32, 32}, "", "");
    row("Floor", "DM1Detailed1ReportFloor", 0, kFloor1, {37.8, 4.78, 680.32, 18.9}, "Ground floor", "Arial 12 bold");
    row("Picture4", "Picture4", 0, kFloor1, {7.56, 41.57, 16, 16}, "", "");
    row("Memo13", "Memo13", 0, kFloor1, {37.8, 41.57, 75.59, 15.12}, "Imformation:", bi8);
    row("FloorInfo", "DM1Detailed1ReportFloorInfo", 0, kFloor1, {117.17, 28.57, 600.95, 41.57}, "Living area", i8);
    // the kitchen
    row("Picture5", "Picture5", 0, kKitchen, {37.8, 0, 32, 32}, "", "");
    row("Memo14", "Memo14", 0, kKitchen, {75.59, 4.78, 680.32, 18.9}, "Kitchen", "Arial 12 bold");
    row("Picture6", "Picture6", 0, kKitchen, {45.35, 41.57, 16, 16}, "", "");
    row("Memo16", "Memo16", 0, kKitchen, {75.59, 41.57, 75.59, 15.12}, "Imformation:", bi8);
    row("Memo15", "Memo15", 0, kKitchen, {158.96, 28.57, 559.37, 41.57}, "Cooking and dining", i8);
    row("Picture7", "Picture7", 0, kKitchen, {162.52, 83.15, 24, 24}, "", "");
    // Two decimals are always shown, so 12.5 becomes "12.50". The width of -1 says that the box
    // fits its text; the left edge stays where the layout has it.
    row("Memo17", "Memo17", 0, kKitchen, {191.76, 87.15, -1, 18.9}, "Area: 12.50 m2", i8);
    row("Picture8", "Picture8", 0, kKitchen, {283.46, 80.37, 32, 32}, "", "");
    row("Memo18", "Memo18", 0, kKitchen, {321.26, 86.93, -1, 18.9}, "Vol: 32.50 m3", i8);
    row("Picture9", "Picture9", 0, kKitchen, {411.97, 80.5, 32, 32}, "", "");
    // The line break is part of the layout's text. It makes two lines, hence the taller box of
    // 26.46, and does not count as word wrap.
    row("Memo19", "Memo19", 0, kKitchen, {449.76, 83.15, -1, 26.46}, "Recomended  300.00 lx\nluxes", i8);
    row("Picture10", "Picture10", 0, kKitchen, {566.93, 80.5, 32, 32}, "", "");
    // 310.256 is rounded to 310.26, not cut to 310.25.
    row("Memo20", "Memo20", 0, kKitchen, {604.72, 83.15, -1, 26.46}, "Selected 310.26 lx\nluxes", i8);
    // The column titles belong to the room band here, not to the page header, so they appear once
    // per printed room and are missing when no room prints.
    row("Shape1", "Shape1", 0, kKitchen, {0, 136.06, 718.11, 18.9}, "", "");
    row("Memo1", "Memo1", 0, kKitchen, {0, 136.06, 34.02, 18.9}, "Nom", arB);
    row("Memo2", "Memo2", 0, kKitchen, {41.57, 136.06, 60.47, 18.9}, "Picture", arB);
    row("Memo3", "Memo3", 0, kKitchen, {109.61, 136.06, 52.91, 18.9}, "SKU", arB);
    row("Memo4", "Memo4", 0, kKitchen, {170.08, 136.06, 249.45, 18.9}, "Name", arB);
    row("Memo5", "Memo5", 0, kKitchen, {427.09, 136.06, 49.13, 18.9}, "Socket", arB);
    row("Memo6", "Memo6", 0, kKitchen, {480, 136.06, 56.69, 18.9}, "Power", arB);
    row("Memo7", "Memo7", 0, kKitchen, {540.47, 136.06, 56.69, 18.9}, "Lumens", arB);
    row("Memo8", "Memo8", 0, kKitchen, {604.72, 136.06, 49.13, 18.9}, "Color", arB);
    row("Memo9", "Memo9", 0, kKitchen, {661.42, 136.06, 56.69, 18.9}, "Quantity", arB);
    // the kitchen's first article
    row("Line 1", "Line", 0, kKitchenArt1, {0, 3.78, 34.02, 52.91}, "1", arB);
    row("Picture1", "Picture1", 0, kKitchenArt1, {41.57, 3.78, 60.47, 52.91}, "", "", "", kWeb);
    row("SKU", "frxDBDataset1SKU", 0, kKitchenArt1, {109.61, 3.78, 52.91, 18.9}, "A-1", "Arial 10 bold underline",
        "navy", kWeb);
    row("Name", "frxDBDataset1Name", 0, kKitchenArt1, {170.08, 3.78, 249.45, 52.91}, "LED bulb E27 A60", ar);
    row("Socket", "frxDBDataset1Socket", 0, kKitchenArt1, {427.09, 3.78, 49.13, 18.9}, "E27", ar);
    row("PowerLED", "frxDBDataset1PowerLED", 0, kKitchenArt1, {483.78, 3.78, 49.13, 18.9}, "6.5 W", ar);
    row("Lumens", "frxDBDataset1Lumens", 0, kKitchenArt1, {540.47, 3.78, 56.69, 18.9}, "806 lm", ar);
    row("Color", "frxDBDataset1Color", 0, kKitchenArt1, {604.72, 3.78, 49.13, 18.9}, "2700K", ar);
    // The quantity comes from the kitchen's own article row, so it is 3 and not the 5 of the
    // simple report.
    row("Quantity", "frxDBDataset1Quantiity", 0, kKitchenArt1, {661.42, 3.78, 56.69, 18.9}, "3", arB);
    row("MoreInfo", "frxDBDataset1MoreInfo", 0, kKitchenArt1, {427.09, 26.46, 291.02, 30.24}, "Warm white light", i8);
    row("Line2", "Line2", 0, kKitchenArt1, {0, 68.03, 718.11, 0}, "", "");
    row("Line 2", "Line", 1, kKitchenArt2, {0, 3.78, 34.02, 52.91}, "2", arB);
    // the attic and its office: the hall and the cellar print nothing
    row("Floor 2", "DM1Detailed1ReportFloor", 1, kFloor2, {37.8, 4.78, 680.32, 18.9}, "Attic", "Arial 12 bold");
    // Occurrence 1 of the room name is the office, although the hall stands between the two rooms
    // in the data: a room left out leaves no item behind to be counted.
    row("Room 2", "Memo14", 1, kOffice, {75.59, 4.78, 680.32, 18.9}, "Office", "Arial 12 bold");
    // The third "Line" item of the report reads "1" again, as the numbering starts anew in each
    // room.
    row("Line restarts", "Line", 2, kOfficeArt, {0, 3.78, 34.02, 52.91}, "1", arB);
    // Occurrence 2 is the office's only article, counted after the two in the kitchen.
    row("PowerLED empty", "frxDBDataset1PowerLED", 2, kOfficeArt, {483.78, 3.78, 49.13, 18.9}, " W", ar);
    row("Lumens empty", "frxDBDataset1Lumens", 2, kOfficeArt, {540.47, 3.78, 56.69, 18.9}, " lm", ar);
    row("Color empty", "frxDBDataset1Color", 2, kOfficeArt, {604.72, 3.78, 49.13, 18.9}, "K", ar);
    row("Quantity empty", "frxDBDataset1Quantiity", 2, kOfficeArt, {661.42, 3.78, 56.69, 18.9}, "", arB);
    // page footer
    row("Memo12", "Memo12", 0, kDetailedFooter, {0, 0, 381.73, 56.69},
        "This project describes the standards for light of my \n"
        "home, office or factory. Information and calculations \n"
        "are not suitable for work project. If you need accurate \n"
        "calculations, contact your nearest Orbeck distributor.\n ",
        "Arial 7 italic");
    row("UserName", "frxDBDataset2UserName", 0, kDetailedFooter, {427.09, 0, 291.02, 18.9}, kUserName, "Arial 10 italic");
    row("UserPhone", "frxDBDataset2UserPhone", 0, kDetailedFooter, {427.09, 18.9, 291.02, 15.12},
        QStringLiteral("Phone: ") + kUserPhone, i8);
    row("UserMail", "frxDBDataset2UserMail", 0, kDetailedFooter, {427.09, 33.8, 291.02, 18.9},
        QStringLiteral("e-mail: ") + kUserMail, i8);
    // The page number sits below the Memo12 text, which ends at 56.69 in the footer band.
    row("Page", "Page", 0, kDetailedFooter, {321.26, 60.69, 79.37, 18.9}, "- 1 -", "Arial 10 bold italic");
}

// Same steps as simpleObjects(), with the floors table and the nested layout.
void TestReportEngine::detailedObjects()
{
    ReportData data;
    data.fillDetailed(detailedFloors());
    auto r = prepared(data, QStringLiteral("FRDetailedReport"));
    // The last article band ends at 782.36 + 75.59 = 857.95, above the footer at about 967.56, so
    // one page is enough and the positions can be checked without a page number.
    QCOMPARE(r->prepared().pages.size(), size_t(1));
    QCOMPARE(r->prepared().author, QStringLiteral("Orbeck"));
    checkPosition(r->prepared());
}

// Looks for traces of what was left out, where the position table only shows what is there. It
// checks the texts by exact match and then counts the objects, which also catches a band printed
// with an empty name.
void TestReportEngine::detailedLeavesOutEmptyRoomsAndFloors()
{
    ReportData data;
    data.fillDetailed(detailedFloors());
    auto r = prepared(data, QStringLiteral("FRDetailedReport"));
    QStringList texts;
    for (const PreparedItem &it : r->prepared().pages.front().items)
        texts << it.text;
    // the hall has no articles; the cellar's only room has none; the garage has no rooms
    for (const char *absent : {"Hall", "Cellar", "Store", "Garage", "Only storage"})
        QVERIFY2(!texts.contains(QString::fromLatin1(absent)), absent);
    // Two floors, two rooms, one title and 2 + 1 = 3 articles are what remains of the four floors.
    const QStringList names = namesOn(r->prepared().pages.front());
    QCOMPARE(names.count(QStringLiteral("DM1Detailed1ReportFloor")), 2);
    QCOMPARE(names.count(QStringLiteral("Memo14")), 2);
    QCOMPARE(names.count(QStringLiteral("Memo11")), 1);
    QCOMPARE(names.count(QStringLiteral("frxDBDataset1SKU")), 3);
}

// Each entry is packed into one string, so a failing comparison shows level, title and position
// together. Tops include the margin: the ground floor is at 37.80 + 147.40, written "185.20". In
// the simple layout the title joins the line number and the SKU without its tags, as in "3. C-3".
void TestReportEngine::outline_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("entries"); // level:title@top
    QTest::newRow("detailed: floors and rooms")
        << QStringLiteral("FRDetailedReport")
        << QStringList{QStringLiteral("0:Ground floor@%1").arg(kMargin + kFloor1, 0, 'f', 2),
                       QStringLiteral("1:Kitchen@%1").arg(kMargin + kKitchen, 0, 'f', 2),
                       QStringLiteral("0:Attic@%1").arg(kMargin + kFloor2, 0, 'f', 2),
                       QStringLiteral("1:Office@%1").arg(kMargin + kOffice, 0, 'f', 2)};
    QTest::newRow("simple: article lines")
        << QStringLiteral("FRSimpleReport")
        << QStringList{QStringLiteral("0:1. A-1@%1").arg(kMargin + kSimpleRow1, 0, 'f', 2),
                       QStringLiteral("0:2. B-2@%1").arg(kMargin + kSimpleRow2, 0, 'f', 2),
                       QStringLiteral("0:3. C-3@%1").arg(kMargin + kSimpleRow3, 0, 'f', 2)};
}

// Compares the whole list at once, so a missing, additional or misplaced entry fails as well.
void TestReportEngine::outline()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, entries);
    ReportData data;
    // Both tables are filled for both layouts, which lets one test body serve them; the layout
    // decides what is read.
    data.fillSimple(simpleRows());
    data.fillDetailed(detailedFloors());
    auto r = prepared(data, layout);
    QStringList got;
    for (const report::OutlineEntry &e : r->prepared().outline) {
        // Page numbers in the outline count from 0.
        QCOMPARE(e.page, 0);
        got << QStringLiteral("%1:%2@%3").arg(e.level).arg(e.title).arg(e.top, 0, 'f', 2);
    }
    QCOMPARE(got, entries);
}

// Lists what still prints when there are no articles. The simple layout keeps its title and column
// titles because they are part of the page header; in the detailed layout they sit in bands that
// are not printed without data.
void TestReportEngine::emptyData_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("objects");
    const QStringList header{"Picture2", "Memo10", "frxDBDataset2ProjectName", "frxDBDataset2ProjectDateCreate",
                             "frxDBDataset2ProjectInfo"};
    const QStringList footer{"frxDBDataset2UserName", "frxDBDataset2UserPhone", "frxDBDataset2UserMail", "Page"};
    QTest::newRow("simple: header with column titles, footer")
        << QStringLiteral("FRSimpleReport")
        << header + QStringList{"Memo11", "Shape1", "Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Memo7",
                                "Memo8", "Memo9"} + footer;
    QTest::newRow("detailed: header and footer, no title")
        << QStringLiteral("FRDetailedReport") << header + QStringList{"Memo12"} + footer;
}

// A report without data must still give one page with header and footer, and no outline.
void TestReportEngine::emptyData()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, objects);
    ReportData data;
    data.fillSimple({});
    auto r = prepared(data, layout);
    QCOMPARE(r->prepared().pages.size(), size_t(1));
    QStringList names = namesOn(r->prepared().pages.front());
    // Sorting both sides leaves the item order out of the comparison. Repeats are kept, so a band
    // printed twice would still be noticed.
    names.sort();
    objects.sort();
    QCOMPARE(names, objects);
    QVERIFY(r->prepared().outline.empty());
}

// A selection of header and footer objects that must be on each page. Memo11 is listed for the
// simple layout only, since the detailed one prints its title just once. The footer heights match
// those used for the single-page positions.
void TestReportEngine::longList_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("everyPage");
    QTest::addColumn<double>("footerHeight");
    QTest::newRow("simple") << QStringLiteral("FRSimpleReport")
                            << QStringList{"Picture2", "Memo10", "frxDBDataset2ProjectName", "Memo11", "Shape1",
                                           "Memo1", "Memo9", "frxDBDataset2UserName", "Page"}
                            << 56.69;
    QTest::newRow("detailed") << QStringLiteral("FRDetailedReport")
                              << QStringList{"Picture2", "Memo10", "frxDBDataset2ProjectName",
                                             "frxDBDataset2ProjectInfo", "Memo12", "frxDBDataset2UserName", "Page"}
                              << 79.37;
}

// Page breaks: no article lost, repeated or printed into the footer, and header and footer on each
// page.
void TestReportEngine::longList()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, everyPage);
    QFETCH(double, footerHeight);
    // Enough for three pages. In the simple layout 990.24 - 170.08 = 820.16 is left for articles,
    // which holds ten bands of 75.59, so 25 articles need pages of 10, 10 and 5.
    const int n = 25;
    // The SKUs run from S-00 to S-24 and are all different, because rows of the same article would
    // be merged by the simple report and the line count would fall short.
    QVector<Article> arts;
    for (int i = 0; i < n; ++i)
        arts << article(QStringLiteral("S-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Lamp %1").arg(i),
                        "E27", 5, 400, 2700, 1, i % 2 == 0);
    ReportData data;
    data.fillSimple(arts);
    data.fillDetailed({{"Ground floor", "", {{"Hall", "", 10, 26, 100, 120, arts}}}});
    auto r = prepared(data, layout);
    const PreparedReport &rep = r->prepared();
    QCOMPARE_GE(rep.pages.size(), size_t(3));
    // Declared outside the page loop on purpose: the line numbers must carry on over a page break.
    int expectedLine = 1;
    // Counted from the top of the paper, like the item rectangles, so only the bottom margin is
    // taken off. For the simple layout this is about 1028.03, the earlier 990.24 plus the top
    // margin.
    const double footerTop = kPageHeight - kMargin - footerHeight;
    for (size_t p = 0; p < rep.pages.size(); ++p) {
        const QStringList names = namesOn(rep.pages[p]);
        for (const QString &o : everyPage)
            QVERIFY2(names.contains(o), qPrintable(QStringLiteral("%1 on page %2").arg(o).arg(p + 1)));
        // The page number appears once per page, so occurrence p belongs to page p. Both everyPage
        // lists contain "Page", so the loop above has already shown that the item exists before
        // the pointer is used.
        QCOMPARE(findItem(rep, QStringLiteral("Page"), int(p))->text, QStringLiteral("- %1 -").arg(p + 1));
        // The conditional covers the whole "or": 1 for each page of the simple layout and for the
        // first page of the detailed one, otherwise 0.
        QCOMPARE(names.count(QStringLiteral("Memo11")), layout == QLatin1String("FRSimpleReport") || p == 0 ? 1 : 0);
        for (const PreparedItem &it : rep.pages[p].items) {
            if (it.objectName == QLatin1String("Line")) {
                QCOMPARE(it.text, QString::number(expectedLine++));
                QCOMPARE_LE(it.rect.bottom(), footerTop);
            }
        }
        if (p + 1 < rep.pages.size()) // a full page has no room left for another article
            QCOMPARE_GT(rep.pages[p].items.size(), size_t(0));
    }
    // The counter is one ahead of the last line seen, so 26 means that all 25 articles were
    // printed in order.
    QCOMPARE(expectedLine, n + 1);
}

// In both layouts the first article is A-1, which has a picture, and the second is B-2, which has
// none.
void TestReportEngine::pictureFrames_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("hasPicture");
    QTest::newRow("simple, with picture") << QStringLiteral("FRSimpleReport") << 0 << true;
    QTest::newRow("simple, without picture") << QStringLiteral("FRSimpleReport") << 1 << false;
    QTest::newRow("detailed, with picture") << QStringLiteral("FRDetailedReport") << 0 << true;
    QTest::newRow("detailed, without picture") << QStringLiteral("FRDetailedReport") << 1 << false;
}

// An article without a picture still gets its framed box; only the image in it is missing.
void TestReportEngine::pictureFrames()
{
    QFETCH(QString, layout);
    QFETCH(int, nth);
    QFETCH(bool, hasPicture);
    ReportData data;
    data.fillSimple(simpleRows());
    data.fillDetailed(detailedFloors());
    auto r = prepared(data, layout);
    const PreparedItem *it = findItem(r->prepared(), QStringLiteral("Picture1"), nth);
    QVERIFY(it);
    QCOMPARE(!it->image.isNull(), hasPicture);
    QVERIFY(it->frame.left && it->frame.top && it->frame.right && it->frame.bottom);
    QCOMPARE(it->frame.color, QColor(128, 128, 128));
    QVERIFY(!it->transparentWhite);
    if (hasPicture) { // 96 x 96 in a 60.47 x 52.91 box: scaled to the height, centred
        // Keeping the proportions, the height is the limit: 52.91 / 96 is about 0.55, so the
        // square becomes 52.91 wide in a box of 60.47, with 3.78 free on either side.
        const QRectF t = report::PictureTarget(*it);
        QCOMPARE_LE(std::abs(t.width() - 52.91), 0.01);
        QCOMPARE_LE(std::abs(t.center().x() - it->rect.center().x()), 0.01);
    }
}

// Eight rows: both layouts, the address given directly or read from the settings, each once filled
// and once empty.
void TestReportEngine::hyperlinkRule_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("fromSettings");
    QTest::addColumn<QString>("web");
    for (const char *l : {"FRSimpleReport", "FRDetailedReport"}) {
        QTest::addRow("%s: address", l) << QString::fromLatin1(l) << false << kWeb;
        QTest::addRow("%s: empty", l) << QString::fromLatin1(l) << false << QString();
        QTest::addRow("%s: settings address", l) << QString::fromLatin1(l) << true << kWeb;
        QTest::addRow("%s: settings empty", l) << QString::fromLatin1(l) << true << QString();
    }
}

// Shows which objects take the address from the hook and that the others are left alone.
void TestReportEngine::hyperlinkRule()
{
    QFETCH(QString, layout);
    QFETCH(bool, fromSettings);
    QFETCH(QString, web);
    ReportData data;
    data.fillSimple(simpleRows());
    data.fillDetailed(detailedFloors());
    auto r = data.makeReport(layout);
    if (fromSettings) {
        const QString appDb = AppPath(QStringLiteral("Settings/ApplicationSettings.db"));
        {
            // Writes the address through a connection of its own. The inner block ends before the
            // data module opens the same database, so the update is complete by then.
            sql::Database db(appDb, sql::Database::ReadWrite);
            sql::Statement st(db, QStringLiteral("UPDATE AppSettings SET WEB = ?"));
            st.bindAll({web});
            st.run();
        }
        // The settings rule works on the data module, so the connection and the settings table
        // have to be open before prepare() runs the hook.
        DM1->FDConnection1->setDatabase(appDb);
        DM1->FDConnection1->open();
        DM1->FDTable2->open();
        r->onBeforePrint = report::SettingsHyperlinkRule();
    } else {
        r->onBeforePrint = report::HyperlinkRule([web] { return web; });
    }
    r->prepare();
    // Counts the linked objects, because the loop alone would also pass if none of them had been
    // printed.
    int linked = 0;
    for (const PreparedPage &p : r->prepared().pages)
        for (const PreparedItem &it : p.items) {
            if (it.objectName == QLatin1String("frxDBDataset1SKU") || it.objectName == QLatin1String("Picture1")) {
                QCOMPARE(it.link, web);
                ++linked;
            } else if (it.objectName == QLatin1String("Picture2")) {
                QCOMPARE(it.link, kLogoLink);
            } else {
                // Each remaining item must have no link at all, so a hook that is too generous
                // fails here.
                QCOMPARE(it.link, QString());
            }
        }
    // Three printed articles with SKU and picture each make 6 in both layouts. The count also
    // holds for an empty address, as the items are counted whatever their link.
    QCOMPARE(linked, 6);
    // The connection was opened in this test for the settings rows only, so only they close it
    // again.
    if (fromSettings)
        DM1->FDConnection1->close();
}

// Numbers are turned into text while the report is being prepared, so the default locale must be
// changed before that and no longer matters afterwards.
void TestReportEngine::decimalSeparator()
{
    // A default-constructed QLocale is a copy of the current default, kept so that it can be
    // restored.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ReportData data;
    data.fillDetailed(detailedFloors());
    auto r = prepared(data, QStringLiteral("FRDetailedReport"));
    // Restored before the first comparison: a failing QCOMPARE returns at once and would leave the
    // German locale to the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(findItem(r->prepared(), QStringLiteral("Memo17"), 0)->text, QStringLiteral("Area: 12,50 m2"));
    QCOMPARE(findItem(r->prepared(), QStringLiteral("Memo20"), 0)->text, QStringLiteral("Selected 310,26 lx\nluxes"));
    // The comma applies to the power too, but without padding: "6,5" and not "6,50".
    QCOMPARE(findItem(r->prepared(), QStringLiteral("frxDBDataset1PowerLED"), 0)->text, QStringLiteral("6,5 W"));
}

// The line counts are lower bounds, since the exact breaks depend on the metrics of the font in
// use. The cases go from no break, over breaks between words, to words that are wider than the
// cell and must be split inside.
void TestReportEngine::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("minLines");
    QTest::newRow("fits") << QStringLiteral("LED bulb") << 10.0 << 260.79 << 1;
    QTest::newRow("words wrap") << QStringLiteral("LED bulb E27 A60 warm white frosted glass, dimmable, long life")
                                << 10.0 << 120.0 << 3;
    // 41.57 is the width of the SKU cell in the simple layout, too narrow for this text at 10
    // points bold.
    QTest::newRow("article number wider than its cell") << QStringLiteral("E27-A60-5W-2.7K") << 10.0 << 41.57 << 3;
    QTest::newRow("long word among words") << QStringLiteral("Lamp SUPERLONGARTICLENUMBERWITHOUTSPACES end") << 8.0
                                           << 60.0 << 4;
}

// Tests the line breaking alone, without a report. The lines must fit the width, and together they
// must give back the text.
void TestReportEngine::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(double, pointSize);
    QFETCH(double, width);
    QFETCH(int, minLines);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize);
    f.setBold(true);
    // Measures with the font that UnitFont() makes, as the PDF test does, so that widths are in
    // the units of the layout.
    const QFontMetricsF fm(report::UnitFont(f));
    const QStringList lines = report::BreakLines(text, fm, width, true);
    QCOMPARE_GE(lines.size(), minLines);
    for (const QString &l : lines) {
        QVERIFY(!l.isEmpty());
        // Spaces at the ends are not counted, so a blank left over at a break may reach beyond the
        // width.
        QCOMPARE_LE(fm.horizontalAdvance(l.trimmed()), width + 0.01);
    }
    // Joined again without spaces the text must be unchanged: no letter lost or doubled and no
    // hyphen added. Spaces are left out on both sides because a break may use one up.
    QString joined = lines.join(QString());
    // Removes the spaces from a copy, as remove() changes the string and the full text is needed
    // again in the next check.
    QCOMPARE(joined.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    // With wrapping off the text stays one line, even where it is wider than the given width.
    QCOMPARE(report::BreakLines(text, fm, width, false), QStringList{text});
}

// Covers the boxes given as width -1 in the detailed position table: they grow and shrink with
// their text.
void TestReportEngine::widthFollowsText()
{
    ReportData data;
    QVector<Floor> floors = detailedFloors();
    floors[0].rooms[0].area = 123456789.125; // far wider than the box: grows, stays one line
    data.fillDetailed(floors);
    auto r = prepared(data, QStringLiteral("FRDetailedReport"));
    const PreparedItem *area = findItem(r->prepared(), QStringLiteral("Memo17"), 0);
    // .125 is exact in binary, so the expected .13 fixes that a half is rounded up. It also shows
    // that digits are not grouped.
    QCOMPARE(area->text, QStringLiteral("Area: 123456789.13 m2"));
    QCOMPARE_GT(area->rect.width(), 86.93);
    const PreparedItem *vol = findItem(r->prepared(), QStringLiteral("Memo18"), 0);
    QCOMPARE_LT(vol->rect.width(), 83.15); // shorter than its box: shrinks to the text
    // Shrinking moves the right edge only; the left one stays where the layout puts it.
    QCOMPARE_LE(std::abs(vol->rect.left() - (kMargin + 321.26)), 0.01);
}

// Scale 1 draws one pixel per layout unit, scale 2 draws two, as on a screen of twice the density.
void TestReportEngine::paintsEveryPage_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("scale");
    QTest::newRow("simple 96 dpi") << QStringLiteral("FRSimpleReport") << 1.0;
    QTest::newRow("simple 192 dpi") << QStringLiteral("FRSimpleReport") << 2.0;
    QTest::newRow("detailed 96 dpi") << QStringLiteral("FRDetailedReport") << 1.0;
    QTest::newRow("detailed 192 dpi") << QStringLiteral("FRDetailedReport") << 2.0;
}

// Draws whole pages into images and samples a few pixels that can be predicted without comparing
// against stored pictures.
void TestReportEngine::paintsEveryPage()
{
    QFETCH(QString, layout);
    QFETCH(double, scale);
    ReportData data;
    QVector<Article> arts = simpleRows();
    // Twenty more articles with different SKUs force a second page. Every third has a picture, and
    // the long names have to wrap in their cells.
    for (int i = 0; i < 20; ++i)
        arts << article(QStringLiteral("E14-C35-4W-3K-%1").arg(i), "LED candle E14 C35 4W 3000K, frosted glass, dimmable", "E14", 4, 300, 3000, 2, i % 3 == 0, "Beam angle 220°, CRI >80");
    data.fillSimple(arts);
    QVector<Floor> floors = detailedFloors();
    // The office gets the full list in addition to its own article, so the detailed report breaks
    // inside a room.
    floors[1].rooms[0].articles += arts;
    data.fillDetailed(floors);
    auto r = prepared(data, layout);
    QCOMPARE_GT(r->prepared().pages.size(), size_t(1));
    const QColor silver(192, 192, 192);
    for (const PreparedPage &page : r->prepared().pages) {
        QImage img((page.size * scale).toSize(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The painter is gone at the end of the block, so drawing has ended before the image
            // is saved or its pixels are read.
            QPainter p(&img);
            report::PaintPage(p, page, scale);
        }
        // to look at the pages: ORBECK_REPORT_PNG=<folder>
        if (const QByteArray dir = qgetenv("ORBECK_REPORT_PNG"); !dir.isEmpty())
            img.save(QStringLiteral("%1/%2-%3-%4.png").arg(QString::fromLocal8Bit(dir), layout).arg(scale).arg(&page - &r->prepared().pages.front() + 1));
        // Takes page coordinates and returns the pixel drawn there, so the checks below are the
        // same for both scales.
        auto px = [&](double x, double y) { return img.pixelColor(int(x * scale), int(y * scale)); };
        for (const PreparedItem &it : page.items) {
            if (it.objectName == QLatin1String("Picture1")) {
                // Samples the middle of the left edge, which lies on the frame. It must not be
                // white, and equal red and green values stand for grey.
                const QColor frame = px(it.rect.left(), it.rect.center().y());
                QVERIFY2(frame != QColor(Qt::white) && frame.red() == frame.green(), "grey frame");
                const QColor centre = px(it.rect.center().x(), it.rect.center().y());
                // Both sides are booleans: the centre is white exactly when the item has no image.
                QCOMPARE(centre == QColor(Qt::white), it.image.isNull()); // the picture's red square
            } else if (it.objectName == QLatin1String("Shape1")) {
                // between the column titles "Nom" and "Picture"
                QCOMPARE(px(it.rect.left() + 37.8, it.rect.center().y()), silver);
            } else if (it.objectName == QLatin1String("Memo1") && it.text == QLatin1String("Nom")) {
                int dark = 0;
                for (double x = it.rect.left(); x < it.rect.right(); x += 0.5)
                    dark += px(x, it.rect.top() + 8).value() < 100;
                QVERIFY2(dark > 0, "column title drawn");
            }
        }
    }
}

// the same painter on a 1200 dpi device: text at its place and size
void TestReportEngine::paintsOntoPdfAtItsPositions()
{
    // The positions are read back with an external tool; without it the test is skipped and not
    // failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    ReportData data;
    data.fillSimple(simpleRows());
    auto r = prepared(data, QStringLiteral("FRSimpleReport"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The block ends the painter first and the writer after it, so the PDF is complete when
        // pdftotext opens it.
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QPageSize::A4));
        // Prepared items already include the page margin. A margin of the writer would be added to
        // it and shift all the text.
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(1200);
        QPainter p(&w);
        // 1200 / 96 = 12.5 device dots for each layout unit.
        report::PaintPage(p, r->prepared().pages.front(), 1200.0 / 96.0);
    }
    QProcess pt;
    // The -bbox option writes each word with its bounding box, in points from the top left of the
    // page; "-" sends the result to standard output.
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(pt.waitForFinished(20000));
    const QString html = QString::fromUtf8(pt.readAllStandardOutput());
    struct Word { const char *text, *object; };
    // Each word must open the first line of its object, because its left edge is compared with the
    // start of that line.
    for (const Word &w : {Word{"Specification", "Memo11"}, Word{"Nom", "Memo1"}, Word{"Quantity", "Memo9"},
                          Word{"A-1", "frxDBDataset1SKU"}}) {
        // Captures xMin, yMin, xMax and yMax in this order. The word is escaped so that its
        // characters are taken literally.
        const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                   "yMax=\"([0-9.]+)\">%1</word>")
                                        .arg(QRegularExpression::escape(QString::fromLatin1(w.text))));
        const QRegularExpressionMatch m = re.match(html);
        QVERIFY2(m.hasMatch(), w.text);
        const PreparedItem *it = findItem(r->prepared(), QString::fromLatin1(w.object), 0);
        const QFontMetricsF fm(report::UnitFont(it->font));
        const auto lines = report::PlaceLines(*it);
        // A point is 1/72 inch and a layout unit 1/96, so dividing by 72 / 96 = 0.75 turns points
        // into units: 72 points become 96.
        const double top = m.captured(2).toDouble() / 0.75, left = m.captured(1).toDouble() / 0.75;
        const double height = (m.captured(4).toDouble() - m.captured(2).toDouble()) / 0.75;
        // The box of a word starts at the ascent above the baseline, so the ascent is subtracted
        // from the baseline before comparing. The tolerance is 0.3 * 96 / 25.4, about 1.134 units.
        QCOMPARE_LE(std::abs(top - (lines.front().baseline.y() - fm.ascent())), 1.134); // 0.3 mm
        QCOMPARE_LE(std::abs(left - lines.front().baseline.x()), 1.134);
        // The height shows that the font came out at the right size, which the position alone
        // would not reveal.
        QCOMPARE_LE(std::abs(height - (fm.ascent() + fm.descent())), 1.134);
    }
}

// The second column has two uses: it is the name or text used to cause the error, and the text
// that the message must contain so that a user can find the cause.
void TestReportEngine::refusals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named"); // what the error text names
    QTest::newRow("unknown layout") << QStringLiteral("layout") << QStringLiteral("FRNoSuchReport");
    QTest::newRow("data set not bound") << QStringLiteral("unbound") << QStringLiteral("frxDBDataset1");
    QTest::newRow("table closed") << QStringLiteral("closed") << QStringLiteral("DM1.Detailed1Report");
    QTest::newRow("unknown expression") << QStringLiteral("expression") << QStringLiteral("[Total]");
    QTest::newRow("unclosed bracket") << QStringLiteral("bracket") << QStringLiteral("Nom [Line");
}

// Each kind of fault must end in an exception whose message names the culprit.
void TestReportEngine::refusals()
{
    QFETCH(QString, fault);
    QFETCH(QString, named);
    ReportData data;
    data.fillSimple(simpleRows());
    data.fillDetailed(detailedFloors());
    QString error;
    try {
        if (fault == QLatin1String("layout")) {
            report::Report().load(named);
        } else if (fault == QLatin1String("unbound") || fault == QLatin1String("closed")) {
            auto r = data.makeReport(fault == QLatin1String("unbound") ? QStringLiteral("FRSimpleReport")
                                                                       : QStringLiteral("FRDetailedReport"));
            // makeReport() has bound the data sets, so one binding is taken away again. In the
            // other case the binding stays and the table behind it is closed. Both come to light
            // only in prepare().
            if (fault == QLatin1String("unbound"))
                r->setDataSet(named, nullptr);
            else
                DM1->Detailed1Report->close();
            r->prepare();
        } else {
            // The smallest layout with one text object, whose content is the bad expression. No
            // report is prepared here: reading the layout must already refuse it.
            const QString json = QStringLiteral(R"({"name": "X", "bands": [{"name": "B", "type": "PageHeader",
                "height": 10, "objects": [{"name": "M", "kind": "text", "content": "%1"}]}]})")
                                     .arg(named);
            report::Layout::fromJson(json.toUtf8());
        }
    } catch (const std::runtime_error &e) {
        // If nothing is thrown the error stays empty and the check below fails, so a fault that is
        // silently accepted is caught. Exceptions not derived from std::runtime_error are not
        // handled here.
        error = QString::fromUtf8(e.what());
    }
    QVERIFY2(error.contains(named), qPrintable(error));
}

// The application object must exist before fonts are measured or pages drawn, so it is created
// ahead of the tests. The exit code is what qExec() returns, which is 0 when no test failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestReportEngine t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportengine.moc"
