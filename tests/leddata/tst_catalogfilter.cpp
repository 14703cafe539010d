// The catalogue filter shared by the room page and the full-screen browser.
#include "tests/leddata/LedFixture.h"

#include "catalog/CatalogFilter.h"
#include "data/DBUnit.h"

#include <QTemporaryDir>
#include <QtTest>

// Each test starts with the catalogue freshly opened and sets filters through ApplyCatalogFilter,
// then reads back the rows the shared table shows.
class TestCatalogFilter : public QObject {
    Q_OBJECT

    QStringList visibleSkus()
    {
        // Reads the rows in view order, so comparing the list checks the sorting as well as the
        // filter.
        QStringList out;
        TTable *db = DM1->DataBase;
        for (int r = 0; r < db->viewRowCount(); ++r)
            out << db->valueAt(r, db->fieldByName(QStringLiteral("SKU"))->index()).toString();
        return out;
    }

private Q_SLOTS:
    void cleanupTestCase() { leddata::releaseDataModule(); }
    void initTestCase()
    {
        testsupport::createWindowsOnce();
        QVERIFY(m_dir.isValid());
        leddata::makeCatalog(m_dir.filePath(QStringLiteral("cat.db")));
    }

    void init()
    {
        // The connection is closed before it is pointed at the file, and reopened for each data
        // row, so no row depends on the one before.
        DM1->FDConnection3->close();
        DM1->FDConnection3->setDatabase(m_dir.filePath(QStringLiteral("cat.db")));
        DM1->DataBase->open();
    }
    void cleanup() { DM1->FDConnection3->close(); }

    void rules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        const QString all = QStringLiteral("All");
        // Nine of the ten articles: NB-1 has no kind and stays out even under "All".
        QTest::newRow("all, articles without a kind left out, socket-power-ID order")
            << all << QString() << QString()
            << QStringList{QStringLiteral("LED-К1"), "E27-9W", "GU10-5W", "XGU10X", "HB-100", "IN-200", "OF-100",
                           "OF-10-A", "OF-10-B"};
        // E27-9W is stored as "Home, Office" and must not appear, which rules out a plain search
        // for the word.
        QTest::newRow("kind in any letter case, not a value naming two kinds")
            << "Home" << QString() << QString() << QStringList{"GU10-5W", "XGU10X"};
        QTest::newRow("article number contained, any case")
            << all << "gu10" << QString() << QStringList{"GU10-5W", "XGU10X"};
        // HB-100 also contains "10" but is Industry, and LED-К1 is Office without "10"; both
        // conditions must hold.
        QTest::newRow("kind and article number together")
            << "Office" << "10" << QString() << QStringList{"OF-100", "OF-10-A", "OF-10-B"};
        QTest::newRow("name with an apostrophe") << all << QString() << "o'neil" << QStringList{"HB-100"};
        QTest::newRow("Cyrillic name in other case") << all << QString() << QStringLiteral("СВЕЧА")
                                                     << QStringList{QStringLiteral("LED-К1")};
        QTest::newRow("Cyrillic article number in other case")
            << "Office" << QStringLiteral("к1") << QString() << QStringList{QStringLiteral("LED-К1")};
        // The underscore stands for one character, here the hyphen of E27-9W.
        QTest::newRow("underscore typed is a wildcard") << all << "e27_9" << QString() << QStringList{"E27-9W"};
        // "tube" does match two articles, but both are Office.
        QTest::newRow("nothing matches") << "Industry" << QString() << "tube" << QStringList{};
    }
    void rules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sku);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        ApplyCatalogFilter(kind, sku, name);
        QCOMPARE(visibleSkus(), expected);
        QCOMPARE(DM1->DataBase->recordCount(), expected.size());
        // a second application replaces the first instead of narrowing it
        ApplyCatalogFilter(QStringLiteral("All"), QString(), QString());
        QCOMPARE(visibleSkus().size(), 9);
    }

    void closedCatalogueKeepsItsFilter()
    {
        // The filter set while the table is closed has no effect: after reopening, the two Home
        // articles show, where "zzz" would have left none.
        ApplyCatalogFilter(QStringLiteral("Home"), QString(), QString());
        DM1->DataBase->close();
        ApplyCatalogFilter(QStringLiteral("All"), QStringLiteral("zzz"), QString());
        DM1->DataBase->open();
        QCOMPARE(visibleSkus(), (QStringList{"GU10-5W", "XGU10X"}));
    }

private:
    // A member, so the catalogue file lasts for all tests of the class.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCatalogFilter)
#include "tst_catalogfilter.moc"
