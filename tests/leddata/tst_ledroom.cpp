// Room tree and lighting requirement of the LED-data page, on the real editor.
#include "tests/leddata/LedFixture.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/Shape.h"
#include "project/LedDataPage.h"
#include "project/ProjectUnit.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace leddata;

namespace {

/// One floor with one room of the given figures.
QString oneRoom(const QString &type, double area, double z, const QVariant &wallK, const QVariant &luxs)
{
    // A null QVariant becomes the SQL word NULL while QVariant(0) is written as 0, so the table
    // can tell an empty wall coefficient from a zero one.
    auto lit = [](const QVariant &v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); };
    // Only a null QString stands for a room without a type; an empty but non-null string would be
    // stored as an empty text instead.
    const QString typeText = type.isNull() ? QStringLiteral("NULL") : u'\'' + type + u'\'';
    // The arg calls fill the lowest free mark first, so the height has to go in before the area.
    // The last call fills %3 to %5 in one pass, in column order: type, norm, wall coefficient.
    // FloorID 1 counts on the floor being the first one in the project.
    return QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1');"
                          "INSERT INTO BuildingSlave (FloorID, Room, X, Y, Z, AREA, VOL, Type_Room, Luxs, WallColorK) "
                          "VALUES (1, 'R', 0, 0, %1, %2, 0, %3, %4, %5);")
        .arg(z)
        .arg(area)
        .arg(typeText, lit(luxs), lit(wallK));
}

// Flattens the tree into one text per node. The iterator visits a parent before its children,
// whether or not the branch is expanded, and each level adds two spaces, so a room under a floor
// is indented by four.
QStringList treeLines()
{
    QStringList out;
    auto *tree = ProjectForm->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (auto *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth * 2, u' ') + (*it)->text(0);
    }
    return out;
}

// The tab widget and its pages are looked up by object name at each call, so no pointer is kept
// from one session to the next.
QTabWidget *pages() { return ProjectForm->findChild<QTabWidget *>(QStringLiteral("PageControl5")); }
QWidget *roomPage() { return ProjectForm->findChild<QWidget *>(QStringLiteral("TabSheet8")); }
QWidget *noRoomPage() { return ProjectForm->findChild<QWidget *>(QStringLiteral("TabSheet10")); }

/// Exactly one tab of PageControl5 is visible, and it is the current one.
void checkOnlyTab(QWidget *page)
{
    // A failing QCOMPARE returns from this helper only: the failure is recorded, but the calling
    // test goes on with its next line.
    QTabWidget *pc = pages();
    QCOMPARE(pc->currentWidget(), page);
    for (int i = 0; i < pc->count(); ++i)
        QCOMPARE(pc->isTabVisible(i), pc->widget(i) == page);
}

} // namespace

// Each test opens its own LedSession on a project built from an SQL script, selects nodes, and
// compares both the controls and the rows stored in the project. Node numbers count in tree order,
// so with one floor and one room 0 is the building, 1 the floor and 2 the room.
class TestLedRoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once after the last test, while the application object is still alive, so
    // the data module is released before the application goes.
    void cleanupTestCase() { leddata::releaseDataModule(); }
    // The expected need is the area times a figure per square metre times the wall coefficient,
    // raised by 10 % for each metre above a height limit: 3 m in the home row, 10 m in the
    // industry rows.
    void requirement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("height");
        QTest::addColumn<QVariant>("wallK");
        QTest::addColumn<QVariant>("luxs");
        QTest::addColumn<double>("powerNeed");
        QTest::addColumn<QString>("status");
        const QVariant none;
        // 20 m2 x 270 x 1.1 = 5940, with no surcharge below 3 m.
        QTest::newRow("living room, medium walls") << KindHome << "Living room" << 20.0 << 2.6 << QVariant(1.1)
                                                   << QVariant(300) << 5940.0 << "NO";
        // Half a metre above the limit adds 5 %: 12 x 180 x 1.05 = 2268.
        QTest::newRow("bedroom 3.5 m raises 10 % per metre")
            << KindHome << "Bedroom" << 12.0 << 3.5 << QVariant(1.0) << QVariant(100) << 2268.0 << "NO";
        QTest::newRow("home at exactly 3 m") << KindHome << "Living room" << 20.0 << 3.0 << QVariant(1.1)
                                             << QVariant(300) << 5940.0 << "NO";
        QTest::newRow("office at exactly 3 m") << KindOffice << "Standart office room" << 10.0 << 3.0
                                               << QVariant(1.0) << QVariant(500) << 4500.0 << "NO";
        // Two metres above 10 m add 20 %: 100 x 270 x 1.2 for the walls x 1.2 for the height =
        // 38880.
        QTest::newRow("welding hall 12 m") << KindIndustry << "Welding hall" << 100.0 << 12.0 << QVariant(1.2)
                                           << QVariant(300) << 38880.0 << "NO";
        // A 3 m limit would add 50 % here and give 48600, so 32400 shows that the industry limit
        // is the one in use.
        QTest::newRow("welding hall 8 m keeps 270, no 3 m rule in industry")
            << KindIndustry << "Welding hall" << 100.0 << 8.0 << QVariant(1.2) << QVariant(300) << 32400.0 << "NO";
        QTest::newRow("industry at exactly 10 m") << KindIndustry << "Welding hall" << 100.0 << 10.0 << QVariant(1.2)
                                                  << QVariant(300) << 32400.0 << "NO";
        QTest::newRow("control panels hall") << KindIndustry << "Control panels hall" << 10.0 << 5.0 << QVariant(1.0)
                                             << QVariant(500) << 4500.0 << "NO";
        // The norm does not set the figure per square metre: with the same 100 lx, this row needs
        // 270 at home and the next one 450 in an office.
        QTest::newRow("other room at home") << KindHome << "Other room" << 10.0 << 2.5 << QVariant(1.0)
                                            << QVariant(100) << 2700.0 << "NO";
        QTest::newRow("other room in an office") << KindOffice << "Other room" << 10.0 << 2.5 << QVariant(1.0)
                                                 << QVariant(100) << 4500.0 << "NO";
        // A type that is not recognised falls back to 2 per square metre: 20 x 2 x 1.1 = 44.
        QTest::newRow("type compared exactly: other case gives 2")
            << KindHome << "living room" << 20.0 << 2.6 << QVariant(1.1) << QVariant(300) << 44.0 << "NO";
        // Taken literally, a coefficient of 0 would wipe out the need; counted as 1 it leaves 10 x
        // 270 = 2700.
        QTest::newRow("wall coefficient 0 counts as 1")
            << KindHome << "Kitchen" << 10.0 << 2.5 << QVariant(0) << QVariant(300) << 2700.0 << "NO";
        QTest::newRow("empty wall coefficient counts as 1")
            << KindHome << "Kitchen" << 10.0 << 2.5 << none << QVariant(300) << 2700.0 << "NO";
        QTest::newRow("area 0 with a type") << KindHome << "Kitchen" << 0.0 << 2.5 << QVariant(1.0) << QVariant(300)
                                            << 0.0 << "NO";
        // Without a type the figure is 2 again, so 15 x 2 = 30, and without a norm the label reads
        // "None" instead of "NO".
        QTest::newRow("no type, no norm") << KindHome << QString() << 15.0 << 2.5 << none << none << 30.0 << "None";
    }
    void requirement()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(double, area);
        QFETCH(double, height);
        QFETCH(QVariant, wallK);
        QFETCH(QVariant, luxs);
        QFETCH(double, powerNeed);
        QFETCH(QString, status);
        LedSession s;
        s.open(s.project(kind, oneRoom(type, area, height, wallK, luxs)));
        // Selecting the room is what stores the requirement, so the row can be read back straight
        // afterwards.
        selectNode(2);
        checkOnlyTab(roomPage());

        const auto row = testsupport::queryRows(
            s.projectPath(), QStringLiteral("SELECT RoomID, PowerNeed, LuxsNeed, LuxsSelect, Status FROM BuildingLEDmaster"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toInt(), 1);
        QVERIFY2(qAbs(row[0][1].toDouble() - powerNeed) < 1e-6, qPrintable(row[0][1].toString()));
        // An empty norm is expected as 0, because a null QVariant also converts to 0.
        QCOMPARE(row[0][2].toDouble(), luxs.toDouble());
        QCOMPARE(row[0][3].toDouble(), 0.0);
        // The stored status is a text and stays "False" even where the label shows "None".
        QCOMPARE(row[0][4].toString(), QStringLiteral("False"));
        QCOMPARE(ProjectForm->findChild<QLabel *>(QStringLiteral("Label45"))->text(), status);
        QCOMPARE(ProjectForm->findChild<TShape *>(QStringLiteral("Shape1"))->brushColor(), QColor(255, 0, 0));

        // a second selection stores the requirement anew in the same row
        selectNode(1);
        checkOnlyTab(noRoomPage());
        selectNode(2);
        QCOMPARE(s.stored(QStringLiteral("SELECT COUNT(*) FROM BuildingLEDmaster")).toInt(), 1);
    }

    void selectionFollowsChangedRoom()
    {
        LedSession s;
        s.open(s.project(KindHome, livingRoomScript()));
        selectNode(2);
        QVERIFY(qAbs(s.stored(QStringLiteral("SELECT PowerNeed FROM BuildingLEDmaster")).toDouble() - 5940) < 1e-6);
        // a change made on the building-data page takes effect at the next selection
        DM1->BuildingSlave->edit();
        // Half the area halves the need: 10 x 270 x 1.1 = 2970.
        DM1->BuildingSlave->fieldByName(QStringLiteral("AREA"))->setAsFloat(10);
        DM1->BuildingSlave->post();
        selectNode(1);
        // Selecting the floor must leave the stored need alone; it is worked out again only when
        // the room is selected.
        QVERIFY(qAbs(s.stored(QStringLiteral("SELECT PowerNeed FROM BuildingLEDmaster")).toDouble() - 5940) < 1e-6);
        selectNode(2);
        QVERIFY(qAbs(s.stored(QStringLiteral("SELECT PowerNeed FROM BuildingLEDmaster")).toDouble() - 2970) < 1e-6);
    }

    void tree_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("lines");
        // One entry per tree node in tree order: the room's ID, or -1 for the building and for a
        // floor.
        QTest::addColumn<QList<int>>("map");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("locale");
        const QString floors = QStringLiteral("INSERT INTO BuildingMaster (Floor, FloorActive) VALUES ");
        const QString rooms = QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room, RoomActive, AREA) VALUES ");
        // Room IDs follow the order of insertion, so Hall is 5 although it is the second room
        // shown. Room 2 is active but disappears with its floor, and 'yes' and 'TRUE' count as
        // active just like 'True'.
        QTest::newRow("inactive floor hides its active rooms; a floor without active rooms is a leaf")
            << KindHome
            << floors + "('Ground', 'True'), ('Attic', 'False'), ('Cellar', 'yes');" + rooms +
                   "(1, 'Room 1', 'True', 12.5), (2, 'Room 2', 'True', 8), (1, 'Room 3', 'False', 3),"
                   "(3, 'Store', 'false', 4), (1, 'Hall', 'TRUE', 1234.567);"
            << QStringList{"Home", "  Ground", "    Room 1 / 12.50 m2", "    Hall / 1234.57 m2", "  Cellar"}
            << QList<int>{-1, -1, 1, 5, -1} << "Please Select Room..." << "C";
        // An empty active text counts as inactive, so neither floor is shown and room A goes with
        // F1.
        QTest::newRow("no active floor: the building alone")
            << KindOffice << floors + "('F1', 'False'), ('F2', '');" + rooms + "(1, 'A', 'True', 1);"
            << QStringList{"Office"} << QList<int>{-1} << "Please Select Office Room..." << "C";
        QTest::newRow("industry") << KindIndustry << floors + "('Hall floor', 'Y');" + rooms + "(1, 'Hall', 't', 0);"
                                  << QStringList{"Industry", "  Hall floor", "    Hall / 0.00 m2"}
                                  << QList<int>{-1, -1, 1} << "Please Select Industry Workshop Hall..." << "C";
        QTest::newRow("the user's decimal separator")
            << KindHome << floors + "('Ground', 'True');" + rooms + "(1, 'Room 1', 'True', 12.5);"
            << QStringList{"Home", "  Ground", "    Room 1 / 12,50 m2"} << QList<int>{-1, -1, 1}
            << "Please Select Room..." << "de_DE";
    }
    void tree()
    {
        QFETCH(QString, kind);
        QFETCH(QString, script);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, map);
        QFETCH(QString, prompt);
        QFETCH(QString, locale);
        // The guard copies the default locale when it is constructed, so it has to come before
        // setDefault. Its destructor restores the locale even when a failing check returns early.
        struct LocaleGuard {
            QLocale before;
            ~LocaleGuard() { QLocale::setDefault(before); }
        } restore;
        QLocale::setDefault(QLocale(locale));
        // Created after the locale is set, so the tree texts are built with it, and destroyed
        // before the guard puts the old locale back.
        LedSession s;
        s.open(s.project(kind, script));
        QCOMPARE(treeLines(), lines);
        const std::vector<int> &m = page()->treeMap();
        QCOMPARE(QList<int>(m.begin(), m.end()), map);
        // the building node is selected, the no-room page shows the kind's prompt
        auto *tree = ProjectForm->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(ProjectForm->focusWidget(), static_cast<QWidget *>(tree));
        checkOnlyTab(noRoomPage());
        QCOMPARE(ProjectForm->findChild<QLabel *>(QStringLiteral("RoomLabel"))->text(), prompt);
        QVERIFY(!ProjectForm->findChild<QLabel *>(QStringLiteral("RoomPicture"))->pixmap().isNull());
        // the floors table is closed while the page is in use
        QVERIFY(!DM1->BuildingMaster->active());
        // Opening the page selects the building, which must not store a requirement.
        QCOMPARE(s.stored(QStringLiteral("SELECT COUNT(*) FROM BuildingLEDmaster")).toInt(), 0);
    }

    // The node map has to grow with the tree: one building, one floor and 10050 rooms make 10052
    // entries, and the last one holds room ID 10050.
    void treeLargerThanTheOldMap()
    {
        LedSession s;
        // The recursive query counts up from 1 and stops at 10050, so a room's number in its name
        // equals its ID.
        QString script = QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Big');"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10050) "
                                        "INSERT INTO BuildingSlave (FloorID, Room, AREA) SELECT 1, 'R' || i, 1 FROM n;");
        s.open(s.project(KindHome, script));
        const std::vector<int> &m = page()->treeMap();
        QCOMPARE(int(m.size()), 10052);
        QCOMPARE(m.back(), 10050);
        QTreeWidgetItem *last = node(10051);
        QVERIFY(last);
        QCOMPARE(last->text(0), QStringLiteral("R10050 / 1.00 m2"));
        QCOMPARE(node(1)->childCount(), 10050);
    }
};

QTEST_MAIN(TestLedRoom)
#include "tst_ledroom.moc"
