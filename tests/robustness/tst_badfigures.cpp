// Articles and rooms whose figures are not finite or overflow when summed:
// the room is not reported as lit, no warning shows a non-finite percentage,
// and the offending row is named once.
#include "tests/leddata/LedFixture.h"
#include "tests/support/Boxes.h"

#include "data/Globals.h"
#include "data/widgets/Shape.h"
#include "project/ProjectUnit.h"

#include <QLabel>
#include <QtTest>

#include <cmath>

using namespace leddata;

namespace {

/// The living room (norm 300 lx, PowerNeed 5940) with its requirement row and
/// the given articles, each "SKU, LumensCalc, Quantity" as SQL literals.
QString roomWithArticles(const QString &roomFigures, const QStringList &articles)
{
    // The room's changes come as whole statements ending in a semicolon, so an empty text leaves
    // the sound room as it is. The master row has to stand before the articles, which point at it
    // through PowerLED_ID 1.
    QString s = livingRoomScript() + roomFigures + QStringLiteral("INSERT INTO BuildingLEDmaster (RoomID) VALUES (1);");
    // VALUES names its columns column1 to column3, so the SKU is given once and used twice: "'B',
    // 1000, 3" becomes SKU B, name "Lamp B", LumensCalc 1000 and Quantity 3. The literals go in
    // unquoted and SQLite itself reads them, which lets 9e999 arrive as an infinity.
    for (const QString &a : articles)
        s += QStringLiteral("INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, LumensCalc, Quantity) "
                            "SELECT 1, column1, 'Lamp ' || column1, column2, column3 FROM (VALUES (%1));")
                 .arg(a);
    return s;
}

QString statusText() { return ProjectForm->findChild<QLabel *>(QStringLiteral("Label45"))->text(); }

} // namespace

// Each row builds a project with one room and is judged in three places: the status and colour on
// the form, the master row stored in the project file, and the message boxes shown.
class TestBadFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { releaseDataModule(); }

    void figuresThatCannotBeSummed_data()
    {
        QTest::addColumn<QString>("roomFigures");
        QTest::addColumn<QStringList>("articles");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("named"); // the text the warning must name, empty when none
        const QString plain;
        // The sum is 3000 * 1 + 1000 * 3 = 6000, just above the need of 5940, so OK depends on
        // both articles being counted.
        QTest::newRow("sound articles still add up")
            << plain << QStringList{"'A', 3000, 1", "'B', 1000, 3"} << "OK" << QString();
        // Article A alone gives 6000, enough for the room, so this row shows that one infinite
        // article is enough to turn the status to NO.
        QTest::newRow("infinite lumens") << plain << QStringList{"'A', 3000, 2", "'INF', 9e999, 1"} << "NO" << "INF";
        QTest::newRow("minus infinite lumens") << plain << QStringList{"'NINF', -9e999, 1"} << "NO" << "NINF";
        QTest::newRow("1e308 lumens") << plain << QStringList{"'BIG', 1e308, 1"} << "NO" << "BIG";
        // 1e308 still fits a double, whose largest value is about 1.8e308, but twice that does
        // not.
        QTest::newRow("1e308 times two overflows") << plain << QStringList{"'BIG2', 1e308, 2"} << "NO" << "BIG2";
        // The product does not fit 64 bits, yet as a double it is about 2.8e22 and finite, so a
        // test for infinity alone would let it through.
        QTest::newRow("quantity 2^63-1") << plain << QStringList{"'MAXQ', 3000, 9223372036854775807"} << "NO"
                                         << "MAXQ";
        QTest::newRow("quantity -2^63") << plain << QStringList{"'MINQ', 3000, -9223372036854775808"} << "NO"
                                        << "MINQ";
        QTest::newRow("real quantity 1e308") << plain << QStringList{"'RQ', 3000, 1e308"} << "NO" << "RQ";
        // Each product of 5e15 is accepted, and the second takes the sum to 1e16, which is not.
        // The warning has to name S2, where the limit is passed.
        QTest::newRow("sum overflows though each product is sound")
            << plain << QStringList{"'S1', 5e15, 1", "'S2', 5e15, 1"} << "NO" << "S2";
        QTest::newRow("infinite norm of the room")
            << QStringLiteral("UPDATE BuildingSlave SET Luxs = 9e999;") << QStringList{"'A', 3000, 2"} << "NO"
            << "LuxsNeed inf";
        QTest::newRow("infinite area gives an infinite need")
            << QStringLiteral("UPDATE BuildingSlave SET AREA = 9e999;") << QStringList{"'A', 3000, 2"} << "NO"
            << "PowerNeed inf";
        // Without a norm the status is None instead of NO, but the infinite article must still be
        // named and the room must not be stored as lit.
        QTest::newRow("no norm stays None")
            << QStringLiteral("UPDATE BuildingSlave SET Luxs = NULL, Type_Room = NULL;")
            << QStringList{"'INF', 9e999, 1"} << "None" << "INF";
    }
    void figuresThatCannotBeSummed()
    {
        QFETCH(QString, roomFigures);
        QFETCH(QStringList, articles);
        QFETCH(QString, status);
        QFETCH(QString, named);
        LedSession s;
        s.open(s.project(KindHome, roomWithArticles(roomFigures, articles)));
        // one warning at most, and only when a figure is to be named
        if (!named.isEmpty())
            testsupport::answerBoxes({testsupport::Answer::Ok});
        selectNode(2);
        QCoreApplication::processEvents();
        QCOMPARE(statusText(), status);
        if (status != QLatin1String("OK"))
            QCOMPARE(ProjectForm->findChild<TShape *>(QStringLiteral("Shape1"))->brushColor(), QColor(255, 0, 0));

        const auto row = testsupport::queryRows(s.projectPath(),
                                                QStringLiteral("SELECT LuxsSelect, Status FROM BuildingLEDmaster"));
        // The stored figure is checked apart from the label. A refused room stores 0, even when a
        // sound article such as A would have given a figure of its own.
        QVERIFY(std::isfinite(row[0][0].toDouble()));
        QCOMPARE(row[0][1].toString(), status == QLatin1String("OK") ? QStringLiteral("True") : QStringLiteral("False"));
        if (status != QLatin1String("OK"))
            QCOMPARE(row[0][0].toDouble(), 0.0);

        // selecting the room again recalculates but names nothing a second time
        selectNode(1);
        // No further answer is queued for this second visit, and the box count below covers both
        // visits, so a repeated warning fails the test.
        selectNode(2);
        QCoreApplication::processEvents();
        const QStringList texts = testsupport::boxTexts();
        for (const QString &t : texts)
            QVERIFY2(!t.contains(QLatin1String("inf%")) && !t.contains(QLatin1String("higher than")), qPrintable(t));
        if (named.isEmpty()) {
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join(u'\n')));
        } else {
            QCOMPARE(texts.size(), 1);
            QCOMPARE(testsupport::boxesShown().first().objectName, QStringLiteral("BadFiguresWarning"));
            QVERIFY2(texts[0].contains(named) && texts[0].contains(QLatin1String("\"Living\"")), qPrintable(texts[0]));
        }
    }
};

QTEST_MAIN(TestBadFigures)
#include "tst_badfigures.moc"
