/*
 * Checks the index added to a downloaded product catalogue and the order in which a table lists
 * the products. One test adds the index to a small database and reads the query plan to see that
 * the list comes from the index alone. The other opens the same products with and without the
 * index and expects one and the same order. Each test builds its database in its own temporary
 * folder, so they can run in any order.
 */
#include "data/dataset/CatalogIndex.h"
#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "settings/CatalogDownload.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using testsupport::makeDatabase;
using testsupport::queryRows;
using testsupport::queryValue;

namespace {

// ties, NULLs, mixed case and non-ASCII texts in the sort columns
const char *const kCatalogue = R"(
CREATE TABLE Products (ID INTEGER PRIMARY KEY AUTOINCREMENT, Building TEXT, SKU TEXT, Socket TEXT,
    Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL, LumensCalc REAL, Color INTEGER);
INSERT INTO Products (Building, SKU, Socket, Name, MoreInfo, Picture, PowerLED, Lumens, LumensCalc, Color) VALUES
 ('Home', 'E27-9W', 'E27', 'Bulb', 'a', x'0102', 9, 806, 806, 2700),
 ('Office', 'GU10-5', 'GU10', 'Spot', 'b', x'03', 5, 400, 400, 3000),
 ('Home', 'E27-6W', 'E27', 'Bulb small', NULL, x'04', 6, 470, 470, 2700),
 ('Industry', 'T8', NULL, 'Tube', 'c', NULL, 18, 1800, 1800, 4000),
 ('Home', 'E14', 'e14', 'Свеча', 'd', x'05', 4, 250, 250, 2700),
 ('Home', 'E27-9W-B', 'E27', 'Bulb B', 'e', x'06', 9, 806, 806, 4000),
 ('Office', 'P60', 'Panel', 'Panel 60', 'f', x'07', NULL, 3600, 3600, 4000);
)";

// Opens the file read-only and returns one "SKU/picture in hex" text per row, in list order. A
// product without a picture ends at the slash, as "T8/" does.
QStringList tableOrder(const QString &path)
{
    TConnection conn(QStringLiteral("Catalogue"));
    conn.setDatabase(path);
    conn.setReadOnly(true);
    conn.setCreateIfMissing(false);
    TTable t(QStringLiteral("DataBase"));
    t.setConnection(&conn);
    t.setTableName(QStringLiteral("Products"));
    // The sort fields are the leading columns of the index query below. Matching is set
    // case-insensitive, yet the expected order still puts "e14" after "Panel", so that setting
    // must not reach the sorting.
    t.setIndexFieldNames(QStringLiteral("Socket;PowerLED;ID"));
    t.setCaseInsensitive(true);
    t.setReadOnly(true);
    // The picture is not in the index query, so it is left out of the list and fetched for the row
    // at hand.
    t.setLazyFields({QStringLiteral("Picture")});
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(QStringLiteral("SKU"))->asString() + u'/' +
                   t.fieldByName(QStringLiteral("Picture"))->asBytes().toHex();
    return out;
}

} // namespace

class TestCatalogIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkAddsListIndex();
    void catalogueOpensWithAndWithoutIndex_data();
    void catalogueOpensWithAndWithoutIndex();
};

// Goes from the check to the index and then to adding it twice; the counts in sqlite_master show
// after which step the file changed.
void TestCatalogIndex::checkAddsListIndex()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("download.db"));
    makeDatabase(path, QString::fromUtf8(kCatalogue));
    // the check alone changes nothing: it also runs on a chosen catalogue when the editor opens it
    QCOMPARE(CatalogFileProblem(path), QString());
    QCOMPARE(queryValue(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'")).toInt(), 0);
    AddCatalogListIndex(path);
    QCOMPARE(queryValue(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='ProductsList'")).toInt(), 1);
    // the list is read from the index alone
    const auto plan = queryRows(path, QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT rowid,ID,Building,SKU,Socket,Name,MoreInfo,PowerLED,Lumens,LumensCalc,Color "
        "FROM Products ORDER BY Socket,PowerLED,ID,rowid"));
    QVERIFY(!plan.isEmpty());
    // Column 3 of a plan row is its text. "COVERING" means that SQLite does not visit the table
    // rows at all.
    QVERIFY2(plan.last().value(3).toString().contains(QLatin1String("COVERING INDEX ProductsList")),
             qPrintable(plan.last().value(3).toString()));
    // adding it again keeps the one index
    AddCatalogListIndex(path);
    QCOMPARE(queryValue(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'")).toInt(), 1);
}

void TestCatalogIndex::catalogueOpensWithAndWithoutIndex_data()
{
    QTest::addColumn<bool>("indexed");
    QTest::newRow("chosen file without the index") << false;
    QTest::newRow("download with the index") << true;
}

void TestCatalogIndex::catalogueOpensWithAndWithoutIndex()
{
    // Both cases share one expected list. The two 9 watt E27 lamps tie on socket and power, so ID
    // 1 comes before ID 6.
    QFETCH(bool, indexed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalogue.db"));
    makeDatabase(path, QString::fromUtf8(kCatalogue));
    if (indexed)
        makeDatabase(path, QString::fromLatin1(kCatalogListIndexSql));
    // NULL first, then texts by code unit, ties by power, then by ID
    const QStringList expected{"T8/",          "E27-6W/04",    "E27-9W/0102", "E27-9W-B/06",
                               "GU10-5/03",    "P60/07",       "E14/05"};
    QCOMPARE(tableOrder(path), expected);
}

// No window is used, so a core application is enough.
QTEST_GUILESS_MAIN(TestCatalogIndex)
#include "tst_catalogindex.moc"
