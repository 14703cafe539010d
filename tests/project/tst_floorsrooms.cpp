// Floors and rooms on the building-data pages, room types and wall classes,
// driven through the editor's own controls on real project files.

#include "tests/project/EditorFixture.h"
#include "tests/support/Boxes.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace testsupport;

namespace {

// The first row of a new table gets ID 1, which the scripts and checks below rely on as FloorID.
const char *const kOneFloor = "INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1');";
// The stored sizes agree with each other: 2 x 3 = 6 for the area and 6 x 2.5 = 15 for the volume.
// Tests that change one size work out their expected values from these.
const char *const kOneRoom = "INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1');"
                             "INSERT INTO BuildingSlave (FloorID, Room, X, Y, Z, AREA, VOL) "
                             "VALUES (1, 'Room 1', 2, 3, 2.5, 6, 15);";

// Reads the first column of each row from the project file itself, so it sees what was saved and
// not what is pending in DM1. NULL becomes an empty string.
QStringList column(const QString &path, const QString &sqlText)
{
    QStringList out;
    for (const QVariantList &r : queryRows(path, sqlText))
        out << r.value(0).toString();
    return out;
}
// Ordering by ID gives the order in which the rows were added, which matters because lowering a
// count removes the last ones.
QStringList floors(const QString &path) { return column(path, QStringLiteral("SELECT Floor FROM BuildingMaster ORDER BY ID")); }
QStringList rooms(const QString &path) { return column(path, QStringLiteral("SELECT Room FROM BuildingSlave ORDER BY ID")); }

// Both ends are included: seq(1, 3, "Floor ") gives Floor 1, Floor 2, Floor 3.
QStringList seq(int from, int to, const char *prefix)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QLatin1String(prefix) + QString::number(i);
    return out;
}

/// Picks an item as the user does from the list.
void pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    // Stops this helper before it selects index -1, which would clear the box. The calling test
    // itself goes on after such a failure.
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    // QComboBox emits activated only for choices made by the user, and setCurrentIndex does not,
    // so the signal is sent by hand for handlers that listen to it.
    Q_EMIT box->activated(i);
}

// Events are processed so that work queued by the focus change is done before the caller checks
// its result.
void focusAway(QWidget *w) { w->setFocus(Qt::TabFocusReason); QCoreApplication::processEvents(); }

// Reads the current room record of the open table, including changes that have not been posted
// yet.
double roomValue(const char *field) { return DM1->BuildingSlave->fieldByName(QLatin1String(field))->asFloat(); }

/// Turns the mouse wheel one notch down over a widget, as the pointer does.
void wheelOver(QWidget *w)
{
    const QPoint at = w->rect().center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent directly to the widget, so the real pointer position plays no part.
    QApplication::sendEvent(w, &wheel);
}

/// Types into a room control of the house page as the user does.
void typeInto(const QString &control, const QString &text)
{
    // The control may be a line edit or an editable combo box; for the latter the keys go to its
    // inner line edit while the box itself is given the focus.
    auto *w = editorChild<QWidget>(control.toLatin1());
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (!edit)
        edit = qobject_cast<QComboBox *>(w)->lineEdit();
    w->setFocus(Qt::TabFocusReason);
    // Selecting everything makes the typed text replace the old value. The focus stays in the
    // control, so the value is still pending when this returns.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

/// The one deletion question of this case so far, and how it was answered.
void checkDeletionAsked(const QString &text, Answer answer)
{
    // boxesShown() holds all boxes since the test began, so this fits a test only up to its first
    // question; a second one is checked by hand.
    const QList<msgbox::Shown> boxes = boxesShown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().objectName, QStringLiteral("DeleteQuestion"));
    QCOMPARE(boxes.first().text, text);
    QCOMPARE(boxes.first().answer, answer);
}

} // namespace

// Each case opens a fresh project file, acts on the controls and then compares either the file or
// the current record in DM1. Which of the two is read matters: the file shows saved rows, the
// record also pending changes. The windows are shared by all cases, so a changed CheckBox1 has to
// be set back.
class TestFloorsRooms : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorSession> m_s;

    // For cases that type or depend on focus changes, which need an active window. Cases that only
    // choose items by index call openInEditor directly.
    void openActive(const QString &path)
    {
        openInEditor(path);
        QVERIFY(QTest::qWaitForWindowActive(ProjectForm));
    }

private Q_SLOTS:
    void init() { m_s = std::make_unique<EditorSession>(); }
    // The session's destructor leaves the editor, so a case that failed halfway does not pass an
    // open project on to the next.
    void cleanup() { m_s.reset(); }
    // Comes after the last cleanup, whose session destructor still uses DM1.
    void cleanupTestCase() { shutDownWindows(); }

    // The three pages have a floor count box each, and the same steps must work with the one that
    // belongs to the project's kind.
    void floorCountAddsAndDeletesByCount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("boxName");
        QTest::newRow("home") << KindHome << "ComboBox2";
        QTest::newRow("office") << KindOffice << "ComboBox4";
        QTest::newRow("industry") << KindIndustry << "ComboBox6";
    }
    void floorCountAddsAndDeletesByCount()
    {
        QFETCH(QString, kind);
        QFETCH(QString, boxName);
        const QString path = m_s->project(kind);
        openInEditor(path);
        auto *box = editorChild<QComboBox>(boxName.toLatin1());
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("0"));

        // A higher count adds just the difference: from 0 to 3 it creates Floor 1 to 3, then from
        // 3 to 5 only Floor 4 and 5.
        pick(box, QStringLiteral("3"));
        QCOMPARE(floors(path), seq(1, 3, "Floor "));
        pick(box, QStringLiteral("5"));
        QCOMPARE(floors(path), seq(1, 5, "Floor "));

        // Going from 5 to 1 would remove 4 floors, the number named in the question. After No all
        // 5 rows remain, while the box keeps showing the chosen 1.
        answerBoxes({Answer::No});
        pick(box, QStringLiteral("1"));
        checkDeletionAsked(QStringLiteral("Are you sure you want to delete the last 4 floors ?"), Answer::No);
        QCOMPARE(floors(path).size(), 5);
        QCOMPARE(box->currentText(), QStringLiteral("1"));

        answerBoxes({Answer::Yes});
        // The count is compared with the floors that exist and not with the 1 left in the box.
        // Choosing 2 therefore asks about 5 - 2 = 3 floors, where a comparison with the box would
        // add one.
        pick(box, QStringLiteral("2"));
        const QList<msgbox::Shown> boxes = boxesShown();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.last().objectName, QStringLiteral("DeleteQuestion"));
        QCOMPARE(boxes.last().text, QStringLiteral("Are you sure you want to delete the last 3 floors ?"));
        QCOMPARE(boxes.last().answer, Answer::Yes);
        // Floors are removed from the end, so the first two keep their rows.
        QCOMPARE(floors(path), seq(1, 2, "Floor "));
        QCOMPARE(box->currentText(), QStringLiteral("2"));
    }

    // A new floor is named after its position and the existing names are not looked at. With
    // "Floor 1" and "Ground" present, raising the count to 4 adds Floor 3 and Floor 4, although no
    // Floor 2 exists.
    void newFloorsAreNumberedByCount()
    {
        const QString path =
            m_s->project(KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1'), ('Ground');"));
        openInEditor(path);
        auto *box = editorChild<QComboBox>("ComboBox2");
        QCOMPARE(box->currentText(), QStringLiteral("2"));
        pick(box, QStringLiteral("4"));
        QCOMPARE(floors(path), (QStringList{"Floor 1", "Ground", "Floor 3", "Floor 4"}));
    }

    // Two floors exist in each case. Neither repeating that number, nor typing 0, nor leaving the
    // box empty may ask a question or change a row.
    void typedCountsThatChangeNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same number") << "2";
        QTest::newRow("zero") << "0";
        QTest::newRow("cleared") << "";
    }
    void typedCountsThatChangeNothing()
    {
        QFETCH(QString, typed);
        const QString path = m_s->project(
            KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1'), ('Floor 2');"));
        openActive(path);
        auto *box = editorChild<QComboBox>("ComboBox2");
        box->setFocus();
        box->lineEdit()->selectAll();
        // Clearing comes first, so each case passes through an empty box before its text is typed,
        // and that moment must have no effect either.
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), typed);
        QCOMPARE(boxTexts(), QStringList());
        QCOMPARE(floors(path), seq(1, 2, "Floor "));
    }

    // The box reacts to each typed character. With three floors, the "1" of "12" first asks to
    // delete 3 - 1 = 2 floors, and the "2" then raises the count from 1 to 12.
    void typingTwelveAppliesOneThenTwelve()
    {
        const QString path = m_s->project(
            KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1'), ('Floor 2'), ('Floor 3');"));
        openActive(path);
        auto *box = editorChild<QComboBox>("ComboBox2");
        box->setFocus();
        box->lineEdit()->selectAll();
        // Queued before typing, because the question comes up between the two keystrokes.
        answerBoxes({Answer::Yes});
        QTest::keyClicks(box->lineEdit(), QStringLiteral("12"));
        checkDeletionAsked(QStringLiteral("Are you sure you want to delete the last 2 floors ?"), Answer::Yes);
        QCOMPARE(floors(path), seq(1, 12, "Floor "));
        // IDs 2 and 3 went to the deleted floors and are not used again, so the new Floor 2 has ID
        // 4. A value of 2 would mean that the old row had survived.
        QCOMPARE(queryValue(path, QStringLiteral("SELECT MIN(ID) FROM BuildingMaster WHERE Floor='Floor 2'")).toInt(), 4);
    }

    // Negative, fractional and non-numeric counts, for floors and for rooms. One fraction is
    // written with a point and the other with a comma.
    void refusedCountsChangeNoRow_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative floors") << "ComboBox2" << "-2";
        QTest::newRow("fractional floors") << "ComboBox2" << "2.5";
        QTest::newRow("letters as floors") << "ComboBox2" << "two";
        QTest::newRow("negative rooms") << "ComboBox3" << "-1";
        QTest::newRow("fractional rooms") << "ComboBox3" << "1,5";
    }
    void refusedCountsChangeNoRow()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        const QString path = m_s->project(KindHome, QLatin1String(kOneRoom));
        openInEditor(path);
        answerBoxes({Answer::Ok});
        // Sets the whole text in one step. Typed key by key, "2.5" would pass through "2", a valid
        // count that adds a floor to the one that exists.
        editorChild<QComboBox>(boxName.toLatin1())->setEditText(text);
        // the user is told why nothing happened, once
        const QList<msgbox::Shown> boxes = boxesShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().kind, msgbox::Kind::Error);
        QVERIFY(!boxes.first().text.isEmpty());
        // The one floor and one room of the starting script are both still there, whichever box
        // was used.
        QCOMPARE(floors(path), QStringList{"Floor 1"});
        QCOMPARE(rooms(path), QStringList{"Room 1"});
    }

    // A room needs a floor to belong to. With none in the project, the chosen count creates
    // nothing and a single message mentions the floor.
    void roomCountWithoutFloorAsksForAFloor()
    {
        const QString path = m_s->project(KindOffice);
        openInEditor(path);
        answerBoxes({Answer::Ok});
        pick(editorChild<QComboBox>("ComboBox5"), QStringLiteral("2"));
        const QStringList told = boxTexts();
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains(QStringLiteral("floor")));
        QCOMPARE(queryValue(path, QStringLiteral("SELECT COUNT(*) FROM BuildingSlave")).toInt(), 0);
    }

    // The room type and its norm depend on the project's kind, while the wall class, sizes and
    // active flag checked below are the same for all three.
    void newRoomsGetTheKindsDefaultRoom_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("luxs");
        QTest::newRow("home") << KindHome << "ComboBox3" << "Living room" << 300.0;
        QTest::newRow("office") << KindOffice << "ComboBox5" << "Standart office room" << 500.0;
        QTest::newRow("industry") << KindIndustry << "ComboBox7" << "Production hall" << 300.0;
    }
    void newRoomsGetTheKindsDefaultRoom()
    {
        QFETCH(QString, kind);
        QFETCH(QString, boxName);
        QFETCH(QString, type);
        QFETCH(double, luxs);
        const QString path = m_s->project(kind, QLatin1String(kOneFloor));
        openInEditor(path);
        pick(editorChild<QComboBox>(boxName.toLatin1()), QStringLiteral("2"));
        // The columns are used by position below: 0 name, 1 floor, 2 type, 3 norm, 4 and 5 wall
        // class and its coefficient, 6 width, 7 area, 8 active flag.
        const auto rows = queryRows(
            path, QStringLiteral("SELECT Room, FloorID, Type_Room, Luxs, WallColor, WallColorK, X, AREA, RoomActive "
                                 "FROM BuildingSlave ORDER BY ID"));
        QCOMPARE(rows.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Names count from 1 while the rows count from 0.
            QCOMPARE(rows[i][0].toString(), QStringLiteral("Room %1").arg(i + 1));
            QCOMPARE(rows[i][1].toInt(), 1);
            QCOMPARE(rows[i][2].toString(), type);
            QCOMPARE(rows[i][3].toDouble(), luxs);
            QCOMPARE(rows[i][4].toString(), QStringLiteral("Wall - Light"));
            QCOMPARE(rows[i][5].toDouble(), 1.0);
            QCOMPARE(rows[i][6].toDouble(), 0.0);
            QCOMPARE(rows[i][7].toDouble(), 0.0);
            QCOMPARE(rows[i][8].toString(), QStringLiteral("True"));
        }
    }

    void roomCountFollowsTheCurrentFloor()
    {
        // Floor A has three rooms, B one and C none. The rooms of A and B are mixed in ID order,
        // so deleting by ID alone would hit the wrong floor.
        const QString path = m_s->project(
            KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('A'), ('B'), ('C');"
                                     "INSERT INTO BuildingSlave (FloorID, Room) VALUES (1, 'a1'), (2, 'b1'), (1, 'a2'), (1, 'a3');"));
        openInEditor(path);
        auto *box = editorChild<QComboBox>("ComboBox3");
        QCOMPARE(box->currentText(), QStringLiteral("3"));
        // Moving to another floor must refresh the room count without any action on the box
        // itself.
        DM1->BuildingMaster->next();
        QCOMPARE(box->currentText(), QStringLiteral("1"));
        DM1->BuildingMaster->next();
        QCOMPARE(box->currentText(), QStringLiteral("0"));
        // Back on floor A, going from 3 rooms to 1 deletes a2 and a3. Room b1 lies between them
        // and a1 in ID order, but belongs to floor B and stays.
        DM1->BuildingMaster->first();
        answerBoxes({Answer::Yes});
        pick(box, QStringLiteral("1"));
        checkDeletionAsked(QStringLiteral("Are you sure you want to delete the last 2 rooms ?"), Answer::Yes);
        QCOMPARE(rooms(path), (QStringList{"a1", "b1"}));
        QCOMPARE(box->currentText(), QStringLiteral("1"));
    }

    // A floor that is still being added has no saved row for rooms to refer to, so moving into the
    // rooms grid has to post it first.
    void enteringTheRoomsGridSavesTheNewFloor()
    {
        const QString path = m_s->project(KindHome, QLatin1String(kOneFloor));
        openActive(path);
        auto *floorsGrid = editorChild<TDBGrid>("DBGrid1");
        // The focus starts in the floors grid so that the later change to DBGrid2 is a real move
        // between the two.
        floorsGrid->setFocus();
        DM1->BuildingMaster->append();
        DM1->BuildingMaster->fieldByName(QStringLiteral("Floor"))->setAsString(QStringLiteral("Attic"));
        editorChild<TDBGrid>("DBGrid2")->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(floors(path), (QStringList{"Floor 1", "Attic"}));
        pick(editorChild<QComboBox>("ComboBox3"), QStringLiteral("1"));
        // Attic is the second floor of the file and gets ID 2, and as the current floor it
        // receives the new room.
        QCOMPARE(queryValue(path, QStringLiteral("SELECT FloorID FROM BuildingSlave")).toInt(), 2);
    }

    // Each size is written when its control loses the focus, and the area and volume are
    // recalculated then. The test therefore checks the record both before and after each move.
    void areaAndVolumeFollowTheSides()
    {
        const QString path = m_s->project(KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('F');"
                                                                   "INSERT INTO BuildingSlave (FloorID) VALUES (1);"));
        openActive(path);
        auto *width = editorChild<TDBEdit>("DBEdit5");
        auto *length = editorChild<TDBEdit>("DBEdit6");
        auto *height = editorChild<TDBComboBox>("DBComboBox1");
        // Giving the focus to the next control also finishes the previous one, so each call
        // commits the value typed by the call before.
        auto type = [](QWidget *w, QLineEdit *e, const QString &text) {
            w->setFocus(Qt::TabFocusReason);
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        type(width, width, QStringLiteral("4"));
        type(length, length, QStringLiteral("5"));
        // The length 5 is typed but its control still has the focus, so the area is not known yet.
        QCOMPARE(roomValue("AREA"), 0.0);
        // Moving to the height box commits the length, giving 4 x 5 = 20. The volume stays 0
        // because the height is itself still pending.
        type(height, height->lineEdit(), QStringLiteral("2.5"));
        QCOMPARE(roomValue("AREA"), 20.0);
        QCOMPARE(roomValue("VOL"), 0.0);
        // Leaving the height box commits 2.5, and the volume becomes 20 x 2.5 = 50.
        focusAway(editorChild<QWidget>("DBComboBox2"));
        QCOMPARE(roomValue("VOL"), 50.0);
        // The display texts add two decimals and a unit, while the record and the file keep the
        // plain numbers.
        QCOMPARE(editorChild<TDBText>("DBText6")->text(), QStringLiteral("20.00 m2"));
        QCOMPARE(editorChild<TDBText>("DBText7")->text(), QStringLiteral("50.00 m3"));
        QCOMPARE(editorChild<TDBText>("DBText3")->text(), QStringLiteral("4.00 m"));
        editorChild<TDBNavigator>("DBNavigator3")->btnClick(TDBNavigator::nbPost);
        const auto row = queryRows(path, QStringLiteral("SELECT X, Y, Z, AREA, VOL FROM BuildingSlave")).value(0);
        QCOMPARE(row, (QVariantList{4.0, 5.0, 2.5, 20.0, 50.0}));
    }

    // With CheckBox1 set, the area is entered by hand and the sides follow as its square root: 16
    // gives 4 by 4.
    void manualAreaGivesSquareSides()
    {
        const QString path = m_s->project(KindHome, QLatin1String(kOneRoom));
        openActive(path);
        auto *manual = editorChild<QCheckBox>("CheckBox1");
        auto *width = editorChild<TDBEdit>("DBEdit5");
        auto *area = editorChild<TDBEdit>("DBEdit7");
        QVERIFY(!area->isEnabled() && width->isEnabled());
        manual->click();
        QVERIFY(area->isEnabled());
        // Width and length are now derived from the area and are locked; the height does not
        // depend on it and stays open.
        QVERIFY(!width->isEnabled() && !editorChild<TDBEdit>("DBEdit6")->isEnabled());
        QVERIFY(editorChild<QWidget>("DBComboBox1")->isEnabled());
        area->setFocus(Qt::TabFocusReason);
        area->selectAll();
        QTest::keyClicks(area, QStringLiteral("16"));
        focusAway(editorChild<QWidget>("DBComboBox2"));
        QCOMPARE(roomValue("X"), 4.0);
        QCOMPARE(roomValue("Y"), 4.0);
        // The volume keeps the 15 of the starting room: entering an area by hand sets the two
        // sides but does not recalculate the volume.
        QCOMPARE(roomValue("VOL"), 15.0);
        manual->click(); // the box keeps its state between projects
        QVERIFY(!area->isEnabled() && width->isEnabled());
    }

    void negativeSizesAreRefused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        // "kept" repeats the value from kOneRoom, which has to be back in the record after the
        // refusal.
        QTest::addColumn<double>("kept");
        QTest::newRow("width") << "DBEdit5" << "X" << 2.0;
        QTest::newRow("length") << "DBEdit6" << "Y" << 3.0;
        QTest::newRow("height") << "DBComboBox1" << "Z" << 2.5;
        QTest::newRow("area") << "DBEdit7" << "AREA" << 6.0;
    }
    void negativeSizesAreRefused()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(double, kept);
        const QString path = m_s->project(KindHome, QLatin1String(kOneRoom));
        openActive(path);
        auto *manual = editorChild<QCheckBox>("CheckBox1");
        // DBEdit7 accepts input only while the area is entered by hand, and the other controls
        // need the opposite or, for the height, work either way.
        manual->setChecked(field == QLatin1String("AREA"));
        auto *w = editorChild<QWidget>(control.toLatin1());
        auto *edit = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w) : qobject_cast<QComboBox *>(w)->lineEdit();
        w->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("-3"));
        // The value is refused when the control is left, so the answer must be waiting before the
        // focus moves.
        answerBoxes({Answer::Ok});
        focusAway(editorChild<QWidget>("DBComboBox2"));
        // Retried for a while, since the message may come from the event loop after the focus
        // change has returned.
        QTRY_COMPARE(boxTexts().size(), 1);
        QVERIFY(boxTexts().first().contains(QStringLiteral("negative")));
        manual->setChecked(false);
        QCOMPARE(roomValue(field.toLatin1()), kept);
        // Ends any edit still open, so that a wrong value left in the record would reach the file
        // and be caught by the comparison of all five sizes.
        DM1->BuildingSlave->checkBrowseMode();
        QCOMPARE(queryRows(path, QStringLiteral("SELECT X, Y, Z, AREA, VOL FROM BuildingSlave")).value(0),
                 (QVariantList{2.0, 3.0, 2.5, 6.0, 15.0}));
    }

    // A size that was typed but not yet left by the user must be stored together with the values
    // derived from it, whichever action ends the edit.
    void pendingSizeIsRecalculatedHoweverTheEditEnds_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QVariantList>("saved"); // X, Y, Z, AREA, VOL of the first room
        // Starting from 2 x 3 x 2.5: a width of 7 gives an area of 7 x 3 = 21 and a volume of 21 x
        // 2.5 = 52.5.
        const QVariantList width7{7.0, 3.0, 2.5, 21.0, 52.5};
        // A height of 4 leaves the area at 6 and gives a volume of 6 x 4 = 24.
        const QVariantList height4{2.0, 3.0, 4.0, 6.0, 24.0};
        // An area of 25 entered by hand gives sides of 5 and 5, and the volume stays at 15 as in
        // manualAreaGivesSquareSides.
        const QVariantList area25{5.0, 5.0, 2.5, 25.0, 15.0};
        // Six endings for width and for area make twelve cases, and the height adds two more
        // below.
        for (const char *ending : {"window close", "message box, then close", "navigator post", "navigator next",
                                   "page switch", "rooms grid click"}) {
            QTest::addRow("width, %s", ending) << "DBEdit5" << "7" << ending << width7;
            QTest::addRow("area, %s", ending) << "DBEdit7" << "25" << ending << area25;
        }
        QTest::newRow("height, window close") << "DBComboBox1" << "4" << "window close" << height4;
        QTest::newRow("height, navigator post") << "DBComboBox1" << "4" << "navigator post" << height4;
    }
    void pendingSizeIsRecalculatedHoweverTheEditEnds()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QFETCH(QVariantList, saved);
        // The second room gives "navigator next" and "rooms grid click" a row to move to.
        const QString path = m_s->project(KindHome, QLatin1String(kOneRoom) +
                                                        QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room) "
                                                                       "VALUES (1, 'Room 2');"));
        openActive(path);
        auto *manual = editorChild<QCheckBox>("CheckBox1");
        manual->setChecked(control == QLatin1String("DBEdit7"));
        typeInto(control, typed);
        // Typing alone already puts the record into edit state. Without this check, a value that
        // never reached the table would be hard to tell from one lost by the ending.
        QCOMPARE(DM1->BuildingSlave->state(), TTable::dsEdit);

        // "window close" has no branch of its own, as the common leaveEditor below is its ending.
        // Here a message box takes the focus in the middle of the edit, and the edit has to
        // survive it.
        if (ending == QLatin1String("message box, then close")) {
            answerBoxes({Answer::Ok});
            msgbox::tell(ProjectForm, QStringLiteral("Busy"), {.title = QStringLiteral("Note")});
            QCOMPARE(boxTexts(), QStringList{QStringLiteral("Busy")});
            leaveEditor();
        } else if (ending == QLatin1String("navigator post")) {
            editorChild<TDBNavigator>("DBNavigator3")->btnClick(TDBNavigator::nbPost);
        } else if (ending == QLatin1String("navigator next")) {
            // Moving to Room 2 has to recalculate and save the first room before the current
            // record changes.
            editorChild<TDBNavigator>("DBNavigator3")->btnClick(TDBNavigator::nbNext);
        } else if (ending == QLatin1String("page switch")) {
            editorChild<QToolButton>("ToolButton5")->click();
            QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), 3);
        } else if (ending == QLatin1String("rooms grid click")) {
            auto *grid = editorChild<TDBGrid>("DBGrid2");
            // Mouse events of an item view belong to its viewport. Row 1 is the second room, so
            // the click changes the current row as well as the focus.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
        }
        // For endings that kept the editor open this saves and closes the project; after the
        // message box case it is already closed and the call does nothing.
        leaveEditor();
        manual->setChecked(false);
        // Only the first room was edited, so the second is left out.
        QCOMPARE(queryRows(path, QStringLiteral("SELECT X, Y, Z, AREA, VOL FROM BuildingSlave WHERE ID=1")).value(0),
                 saved);
    }

    // The box and the preview format the same stored height differently. 0 stands for not set and
    // is empty in both, 3 appears as the list entry "3.0" but as "3" in the preview, and 2.8 is
    // not in the list yet must still be shown.
    void heightBoxAndPreviewAgree_data()
    {
        QTest::addColumn<QString>("z"); // the stored height, 0 for a new room
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("preview");
        QTest::newRow("new room") << "0" << "" << "";
        QTest::newRow("listed height") << "3" << "3.0" << "3";
        QTest::newRow("other height") << "2.8" << "2.8" << "2.8";
    }
    void heightBoxAndPreviewAgree()
    {
        QFETCH(QString, z);
        QFETCH(QString, box);
        QFETCH(QString, preview);
        const QString path = m_s->project(
            KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('F');"
                                     "INSERT INTO BuildingSlave (FloorID, Room, Z) VALUES (1, 'R', %1);").arg(z));
        openActive(path);
        // The focus is moved to the page so that the box shows its display text and not the text
        // of an edit.
        editorChild<QWidget>("TabSheet1")->setFocus();
        QCOMPARE(editorChild<TDBComboBox>("DBComboBox1")->currentText(), box);
        QCOMPARE(editorChild<TDBText>("DBText4")->text(), preview);
    }

    // Without any floor the room controls are disabled and must not start a record. The second
    // half opens the same file again and adds a floor.
    void roomControlsNeedAFloor()
    {
        const QString path = m_s->project(KindHome);
        openActive(path);
        const char *controls[] = {"DBEdit5", "DBEdit6", "DBComboBox1", "DBComboBox2", "DBComboBox3",
                                  "DBCheckBox2", "DBMemo3", "DBGrid2", "DBNavigator3"};
        for (const char *name : controls)
            QVERIFY2(!editorChild<QWidget>(name)->isEnabled(), name);
        // SpeedButton1 is not tied to a floor and stays usable, so it is not simply the whole page
        // that is disabled.
        QVERIFY(editorChild<QWidget>("SpeedButton1")->isEnabled());
        typeInto(QStringLiteral("DBEdit5"), QStringLiteral("4"));
        QTest::keyClick(editorChild<TDBComboBox>("DBComboBox2"), Qt::Key_Down);
        // Neither the typed 4 nor the Down key may have begun an edit or an insert.
        QCOMPARE(DM1->BuildingSlave->state(), TTable::dsBrowse);
        leaveEditor();
        QCOMPARE(queryValue(path, QStringLiteral("SELECT COUNT(*) FROM BuildingSlave")).toInt(), 0);

        // a floor being added makes them usable, and it is saved before its first room
        openActive(path);
        // The floor is still unsaved here, and having it in insert state is already enough to
        // enable the room controls.
        DM1->BuildingMaster->append();
        DM1->BuildingMaster->fieldByName(QStringLiteral("Floor"))->setAsString(QStringLiteral("Ground"));
        for (const char *name : controls)
            QVERIFY2(editorChild<QWidget>(name)->isEnabled(), name);
        typeInto(QStringLiteral("DBEdit5"), QStringLiteral("4"));
        leaveEditor();
        // The comparison s.FloorID = m.ID yields 1 when true. It holds only if the floor was saved
        // first, because its ID has to exist when the room is stored.
        QCOMPARE(queryRows(path, QStringLiteral("SELECT s.FloorID = m.ID, m.Floor, s.X FROM BuildingSlave s, "
                                                "BuildingMaster m")),
                 (QList<QVariantList>{{1, QStringLiteral("Ground"), 4.0}}));
    }

    // Covers the two count boxes and two boxes bound to the room record, each with and without the
    // focus. Scrolling the page over an unfocused box must not change data.
    void wheelChangesOnlyAFocusedBox_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<bool>("focused");
        for (const char *name : {"ComboBox2", "ComboBox3", "DBComboBox2", "DBComboBox3"}) {
            QTest::addRow("%s, not focused", name) << name << false;
            QTest::addRow("%s, focused", name) << name << true;
        }
    }
    void wheelChangesOnlyAFocusedBox()
    {
        QFETCH(QString, boxName);
        QFETCH(bool, focused);
        // Type and wall class are given values that the last check can recognise if the wheel
        // leaves them alone.
        const QString path = m_s->project(
            KindHome, QLatin1String(kOneRoom) + QStringLiteral("UPDATE BuildingSlave SET Type_Room='Kitchen', "
                                                               "Luxs=300, WallColor='Wall - Light', WallColorK=1;"));
        openActive(path);
        auto *box = editorChild<QComboBox>(boxName.toLatin1());
        if (box->isEditable()) // a count box shows its count as the chosen item
            box->setCurrentIndex(box->findText(box->currentText()));
        // Takes the focus away from whatever control got it on opening, so the unfocused cases
        // really start without it.
        editorChild<QWidget>("TabSheet1")->setFocus();
        if (focused)
            box->setFocus(Qt::TabFocusReason);
        const QString before = box->currentText();
        wheelOver(box);
        // The wheel must not give the focus to an unfocused box either, or the next notch would
        // change it.
        QCOMPARE(box->hasFocus(), focused);
        // One comparison serves both cases: the text has to change exactly when the box had the
        // focus.
        QCOMPARE(box->currentText() != before, focused);
        // Posts a change that might be pending, so that it would show in the query below.
        DM1->BuildingSlave->checkBrowseMode();
        if (!focused) {
            QCOMPARE(queryRows(path, QStringLiteral("SELECT COUNT(*), (SELECT COUNT(*) FROM BuildingMaster), "
                                                    "Type_Room, WallColor FROM BuildingSlave")).value(0),
                     (QVariantList{1, 1, QStringLiteral("Kitchen"), QStringLiteral("Wall - Light")}));
        }
    }

    // "normName" is the control showing the norm on the kind's page, and "entries" the length of
    // that kind's type list: 9 for home, 7 for office, 11 for industry.
    void roomTypeSetsTheNorm_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("normName");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("norm");
        QTest::addColumn<int>("entries");
        QTest::newRow("home other room") << KindHome << "DBComboBox2" << "DBEdit12" << "Other room" << 300.0 << 9;
        QTest::newRow("home cabinet") << KindHome << "DBComboBox2" << "DBEdit12" << "Cabinet" << 400.0 << 9;
        // "Other room" is offered for home too, but with 300 there and 500 here, so the norm
        // depends on kind and entry together.
        QTest::newRow("office other room") << KindOffice << "DBComboBox5" << "DBEdit16" << "Other room" << 500.0 << 7;
        QTest::newRow("office CAD") << KindOffice << "DBComboBox5" << "DBEdit16" << "Room for CAD Drawing" << 750.0 << 7;
        QTest::newRow("office archive") << KindOffice << "DBComboBox5" << "DBEdit16" << "Archive room" << 200.0 << 7;
        QTest::newRow("industry warehouses") << KindIndustry << "DBComboBox8" << "DBEdit21" << "Warehouses" << 100.0 << 11;
        QTest::newRow("industry weaving") << KindIndustry << "DBComboBox8" << "DBEdit21" << "Weaving workshop" << 500.0 << 11;
        QTest::newRow("industry control panels") << KindIndustry << "DBComboBox8" << "DBEdit21" << "Control panels hall" << 400.0 << 11;
    }
    void roomTypeSetsTheNorm()
    {
        QFETCH(QString, kind);
        QFETCH(QString, boxName);
        QFETCH(QString, normName);
        QFETCH(QString, entry);
        QFETCH(double, norm);
        QFETCH(int, entries);
        const QString path = m_s->project(kind, QLatin1String(kOneRoom));
        openActive(path);
        editorChild<QWidget>("TabSheet1")->setFocus(); // a focused edit shows its edit text
        auto *box = editorChild<TDBComboBox>(boxName.toLatin1());
        // Types can only be chosen from the list, so a type without a known norm cannot be typed
        // in.
        QVERIFY(!box->isEditable());
        QCOMPARE(box->count(), entries);
        pick(box, entry);
        auto *normEdit = editorChild<TDBEdit>(normName.toLatin1());
        // The norm is shown with two decimals and its unit, for example "300.00 lx".
        QCOMPARE(normEdit->text(), QString::number(norm, 'f', 2) + QStringLiteral(" lx"));
        normEdit->setFocus();
        // The norm follows from the room type, so typing into its control must leave the value
        // alone.
        QTest::keyClicks(normEdit, QStringLiteral("9"));
        QCOMPARE(roomValue("Luxs"), norm);
        DM1->BuildingSlave->post();
        QCOMPARE(queryRows(path, QStringLiteral("SELECT Type_Room, Luxs FROM BuildingSlave")).value(0),
                 (QVariantList{entry, norm}));
    }

    // Each kind has its own wall box, but the three classes and their coefficients are the same.
    void wallClassSetsTheCoefficient_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("boxName");
        QTest::newRow("home") << KindHome << "DBComboBox3";
        QTest::newRow("office") << KindOffice << "DBComboBox6";
        QTest::newRow("industry") << KindIndustry << "DBComboBox9";
    }
    void wallClassSetsTheCoefficient()
    {
        QFETCH(QString, kind);
        QFETCH(QString, boxName);
        const QString path = m_s->project(kind, QLatin1String(kOneRoom));
        openInEditor(path);
        auto *box = editorChild<TDBComboBox>(boxName.toLatin1());
        QCOMPARE(box->count(), 3);
        // kOneRoom sets no wall class. Light comes last, so its coefficient of 1.0 must replace
        // the 1.1 of the step before and cannot be a leftover default.
        pick(box, QStringLiteral("Wall - Dark"));
        QCOMPARE(roomValue("WallColorK"), 1.2);
        pick(box, QStringLiteral("Wall - Medium"));
        QCOMPARE(roomValue("WallColorK"), 1.1);
        pick(box, QStringLiteral("Wall - Light"));
        QCOMPARE(roomValue("WallColorK"), 1.0);
        DM1->BuildingSlave->post();
        QCOMPARE(queryRows(path, QStringLiteral("SELECT WallColor, WallColorK FROM BuildingSlave")).value(0),
                 (QVariantList{QStringLiteral("Wall - Light"), 1.0}));
    }

    // Picking a type where no room exists starts a new record, as typing does in
    // roomControlsNeedAFloor.
    void roomTypeOnAFloorWithoutRoomsStartsARoom()
    {
        const QString path = m_s->project(KindHome, QLatin1String(kOneFloor));
        openInEditor(path);
        pick(editorChild<TDBComboBox>("DBComboBox2"), QStringLiteral("Kitchen"));
        // The room exists as a pending insert until it is posted, and its FloorID must then be
        // that of the current floor.
        QCOMPARE(DM1->BuildingSlave->state(), TTable::dsInsert);
        DM1->BuildingSlave->post();
        QCOMPARE(queryRows(path, QStringLiteral("SELECT FloorID, Type_Room, Luxs FROM BuildingSlave")),
                 (QList<QVariantList>{{1, QStringLiteral("Kitchen"), 300.0}}));
    }
};

QTEST_MAIN(TestFloorsRooms)
#include "tst_floorsrooms.moc"
