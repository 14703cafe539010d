/*
 * Checks a row of record buttons bound to a room table of five rows: which buttons are enabled in
 * each table state, what a click does to the table and the database, and how the buttons share the
 * width. init() makes a new fixture and a shown navigator for each test, and cleanup() removes
 * them in reverse. Clicks are real mouse events on buttons found by object name, while btnClick()
 * is used where a button would be disabled or the call itself is of interest. Message boxes are
 * answered through answerBoxes(), queued before the click.
 */
#include "data/widgets/DBControls.h"
#include "data/widgets/DBNavigator.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"
#include "tests/widgets/RoomFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace testsupport;
using B = TDBNavigator::Button;

// Lets a set of buttons travel through QVariant, which addColumn() and QFETCH need.
Q_DECLARE_METATYPE(TDBNavigator::Buttons)

class TestDBNavigator : public QObject {
    Q_OBJECT

    QToolButton *btn(const char *name) { return m_nav->findChild<QToolButton *>(QString::fromLatin1(name)); }
    // Depends on the button's object name, such as "Post"; a changed name makes btn() return null.
    void click(const char *name) { QTest::mouseClick(btn(name), Qt::LeftButton); }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<RoomFixture>();
        m_nav = std::make_unique<TDBNavigator>();
        m_nav->setDataSource(&m_db->dsRooms);
        m_nav->resize(300, 25);
        m_nav->show();
        // Waits until the window is on screen, so that the mouse clicks find visible buttons with
        // their final geometry.
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    void cleanup()
    {
        // The navigator points to the fixture's dsRooms, so it has to go first.
        m_nav.reset();
        m_db.reset();
    }

    // Each row names a table situation and the exact set of enabled buttons. Buttons outside the
    // set must be disabled, so extra ones fail too.
    void enabledStatesFollowTheTable_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<TDBNavigator::Buttons>("enabled");
        const TDBNavigator::Buttons moves = B::nbFirst | B::nbPrior | B::nbNext | B::nbLast;
        const TDBNavigator::Buttons browse = B::nbInsert | B::nbDelete | B::nbEdit | B::nbRefresh;
        // Compared with browsing, Edit gives way to Post and Cancel; Insert, Delete and Refresh
        // stay.
        const TDBNavigator::Buttons editing = B::nbInsert | B::nbDelete | B::nbPost | B::nbCancel | B::nbRefresh;
        QTest::newRow("first row") << "first" << (browse | B::nbNext | B::nbLast);
        QTest::newRow("middle row") << "middle" << (browse | moves);
        QTest::newRow("last row") << "last" << (browse | B::nbFirst | B::nbPrior);
        // Trying to go beyond an end must give the same buttons as standing on that end.
        QTest::newRow("next past the end") << "pastEnd" << (browse | B::nbFirst | B::nbPrior);
        QTest::newRow("prior before the start") << "beforeStart" << (browse | B::nbNext | B::nbLast);
        QTest::newRow("editing") << "edit" << (editing | moves);
        QTest::newRow("closed") << "closed" << TDBNavigator::Buttons();
        // Reopening puts the table on its first row, so of the moves just Next and Last remain,
        // and the buttons that change data are off.
        QTest::newRow("read-only table") << "readOnly" << (B::nbRefresh | B::nbNext | B::nbLast);
    }
    void enabledStatesFollowTheTable()
    {
        QFETCH(QString, situation);
        QFETCH(TDBNavigator::Buttons, enabled);
        TTable &t = m_db->rooms;
        if (situation == QLatin1String("middle")) {
            t.moveToRow(2);
        } else if (situation == QLatin1String("last")) {
            t.last();
        } else if (situation == QLatin1String("pastEnd")) {
            t.moveToRow(4);
            // Row 4 is the last of five, so this step runs into the end of the table instead of
            // reaching another row.
            m_nav->btnClick(B::nbNext);
        } else if (situation == QLatin1String("beforeStart")) {
            t.moveToRow(1);
            // Reaches row 0 from row 1 first; the navigator's Prior then tries to go before the
            // start.
            t.prior();
            m_nav->btnClick(B::nbPrior);
        } else if (situation == QLatin1String("edit")) {
            t.moveToRow(2);
            t.edit();
        } else if (situation == QLatin1String("closed")) {
            t.close();
        } else if (situation == QLatin1String("readOnly")) {
            // The table is closed while the read-only setting changes, then opened again with it
            // in force.
            t.close();
            t.setReadOnly(true);
            t.open();
        }
        // The order must match the bits of TDBNavigator::Button, because names[i] is paired with
        // the value 1 << i: "First" with 1, "Edit" at index 6 with 64.
        const char *names[] = {"First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post", "Cancel", "Refresh"};
        for (int i = 0; i < 10; ++i) {
            const auto b = B(1 << i);
            // Passes the button's name as the message, as a failure in the loop would not say
            // which button was wrong.
            QVERIFY2(btn(names[i])->isEnabled() == enabled.testFlag(b), names[i]);
            QCOMPARE(m_nav->button(b), btn(names[i]));
        }
    }

    void postAndCancelFinishAnEdit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("post") << "Post" << "Changed" << "Changed";
        QTest::newRow("cancel") << "Cancel" << "Hall" << "Hall";
    }
    void postAndCancelFinishAnEdit()
    {
        QFETCH(QString, button);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // A second control on the same data source shows that the outcome reaches other bound
        // widgets, not just the navigator.
        TDBEdit edit;
        edit.setDataSource(&m_db->dsRooms);
        edit.setDataField(QStringLiteral("Name"));
        click("Edit");
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);
        // Sets the field directly, so the edit control has to learn of both the change and its
        // cancellation from the table.
        m_db->rooms.fieldByName(QStringLiteral("Name"))->setAsString(QStringLiteral("Changed"));
        // Created after the Edit click, so that one signal is the count for Post or Cancel alone.
        QSignalSpy clicks(m_nav.get(), &TDBNavigator::Click);
        click(button.toLatin1().constData());
        QCOMPARE(m_db->rooms.state(), TTable::dsBrowse);
        // After Post the database holds "Changed"; after Cancel it still has "Hall".
        QCOMPARE(m_db->storedRoom(1, QStringLiteral("Name")).toString(), stored);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(!btn("Post")->isEnabled());
    }

    void insertThenPostAddsARow()
    {
        click("Insert");
        QCOMPARE(m_db->rooms.state(), TTable::dsInsert);
        m_db->rooms.fieldByName(QStringLiteral("Name"))->setAsString(QStringLiteral("Porch"));
        click("Post");
        QCOMPARE(m_db->stored(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Name='Porch'")).toInt(), 1);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("remaining");
        QTest::newRow("yes") << Answer::Yes << 4;
        QTest::newRow("no") << Answer::No << 5;
    }
    void deleteAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(int, remaining);
        // Has to come before the click, because the question is asked while the click is being
        // handled.
        answerBoxes({answer});
        click("Delete");
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().first().kind, msgbox::Kind::Ask);
        QCOMPARE(boxesShown().first().text, QStringLiteral("Delete record?"));
        QCOMPARE(m_db->stored(QStringLiteral("SELECT COUNT(*) FROM Room")).toInt(), remaining);
        // The count in the database and the one in the open table are compared separately, as the
        // table could lag behind a delete that worked.
        QCOMPARE(m_db->rooms.recordCount(), remaining);
    }

    void refreshShowsOtherWriters()
    {
        // Writes by way of the database path and not through the open table, which therefore has
        // to read the sixth row on Refresh.
        testsupport::queryValue(m_db->path, QStringLiteral("INSERT INTO Room (Name) VALUES ('Garage')"));
        click("Refresh");
        QCOMPARE(m_db->rooms.recordCount(), 6);
    }

    void errorsAreReportedNotThrown()
    {
        // The trigger makes SQLite itself abort any delete from Room, which gives a true database
        // error without touching the table class.
        testsupport::queryValue(m_db->path, QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON Room "
                                                           "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        // With the question off, the single box to appear is the error dialog, and the queued Ok
        // answers that one.
        m_nav->setConfirmDelete(false);
        answerBoxes({Answer::Ok});
        QSignalSpy clicks(m_nav.get(), &TDBNavigator::Click);
        click("Delete");
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().first().objectName, QStringLiteral("DBErrorDialog"));
        QCOMPARE(m_db->rooms.recordCount(), 5);
        // Click reports a completed action, so a failed delete must not emit it.
        QCOMPARE(clicks.count(), 0);
    }

    void visibleButtonsShareTheWidth()
    {
        m_nav->setVisibleButtons(B::nbFirst | B::nbNext | B::nbPost);
        m_nav->resize(301, 25);
        QVERIFY(!btn("Prior")->isVisible());
        // 301 pixels over 3 visible buttons give 100 each with 1 left over, which goes to the
        // first. The left edges are therefore 0, 101 and 201, without gaps.
        QCOMPARE(btn("First")->geometry(), QRect(0, 0, 101, 25));
        QCOMPARE(btn("Next")->geometry(), QRect(101, 0, 100, 25));
        QCOMPARE(btn("Post")->geometry(), QRect(201, 0, 100, 25));
        // Shows the built-in hint first, so the next check proves that setHint() replaces it.
        QCOMPARE(btn("Next")->toolTip(), QStringLiteral("Next record"));
        m_nav->setHint(B::nbNext, QStringLiteral("Next room"));
        QCOMPARE(btn("Next")->toolTip(), QStringLiteral("Next room"));
    }

private:
    std::unique_ptr<RoomFixture> m_db;
    std::unique_ptr<TDBNavigator> m_nav;
};

QTEST_MAIN(TestDBNavigator)
#include "tst_dbnavigator.moc"
