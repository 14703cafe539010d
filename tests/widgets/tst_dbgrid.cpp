/*
 * Checks a data-bound grid, its table model and a control that repeats one panel per record,
 * against a room table of five rows. init() builds the fixture and a window for each test and
 * cleanup() takes them down, so no test relies on another. Tests work from either end: they move
 * or edit the table and look at the widget, or send clicks and keys to the widget and look at the
 * table. To tell a saved change from a pending one they also query the database. Answers to
 * message boxes are queued before the action that raises the box.
 */
#include "data/dataset/Filter.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/Form.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"
#include "tests/widgets/RoomFixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace testsupport;

namespace {

// The order fixes the column numbers used in the tests: 0 Name, 1 Area, 2 Kind, 3 Id. Reordering
// the list breaks the cell(row, col) calls without a compile error.
QVector<TColumn> roomColumns()
{
    TColumn name;
    name.fieldName = QStringLiteral("Name");
    name.title = QStringLiteral("Room");
    name.width = 90;
    TColumn area;
    // No title is set here, so the header is expected to fall back on the field name "Area".
    area.fieldName = QStringLiteral("Area");
    area.width = 70;
    TColumn kind;
    kind.fieldName = QStringLiteral("Kind");
    // The list turns the cell editor into a combo box; the order matters, because one Key_Down is
    // expected to go from Home to Office.
    kind.pickList = QStringList{QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("Industry")};
    TColumn id;
    id.fieldName = QStringLiteral("Id");
    id.readOnly = true;
    return {name, area, kind, id};
}

// Stands in for an application form and keeps the last wheel delta, so a test can see that a wheel
// event on a child control reached the form.
class WheelForm : public TForm {
public:
    void FormMouseWheel(int delta, const QPoint &, bool &handled) override
    {
        lastDelta = delta;
        handled = true;
    }
    // Starts at 0, so a later 120 can have come from the handler alone.
    int lastDelta = 0;
};

} // namespace

class TestDBGrid : public QObject {
    Q_OBJECT

    QPoint cellCentre(int row, int col) { return m_grid->visualRect(m_grid->model()->index(row, col)).center(); }
    // Builds a new index on every call. A post resets the model, which invalidates older
    // QModelIndex objects, so don't keep one across a post.
    QModelIndex cell(int row, int col) { return m_grid->model()->index(row, col); }

private Q_SLOTS:
    void init()
    {
        // The fixture comes first because the grid is given a pointer to its dsRooms.
        m_db = std::make_unique<RoomFixture>();
        // The two formats differ on purpose of the checks: 12.5 shows as "12.50 m" in a cell but
        // opens as "12.5" in an editor.
        m_db->rooms.setFieldDisplayFormat(QStringLiteral("Area"), QStringLiteral("0.00 m"));
        m_db->rooms.setFieldEditFormat(QStringLiteral("Area"), QStringLiteral("#.##"));
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 240);
        m_other = new QLineEdit(m_window.get());
        m_other->setGeometry(0, 210, 400, 30);
        m_grid = new TDBGrid(m_window.get());
        m_grid->setObjectName(QStringLiteral("RoomGrid"));
        m_grid->setColumns(roomColumns());
        m_grid->setDataSource(&m_db->dsRooms);
        m_grid->setGeometry(0, 0, 400, 200);
        // Focus starts outside the grid. Otherwise the first click would not enter it and the
        // Enter and Exit counts would be wrong.
        m_other->setFocus();
        QVERIFY(showActive(m_window.get()));
        QVERIFY(m_other->hasFocus());
    }
    void cleanup()
    {
        // The widgets go before the fixture, as they point to its data source. This also deletes
        // m_grid and m_other, which are children of the window; init() sets both again.
        m_window.reset();
        m_db.reset();
    }

    void modelShowsColumnsAndTexts()
    {
        QAbstractItemModel *m = m_grid->model();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Room"));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Area"));
        QCOMPARE(m->data(cell(0, 1), Qt::DisplayRole).toString(), QStringLiteral("12.50 m"));
        QCOMPARE(m->data(cell(0, 1), Qt::EditRole).toString(), QStringLiteral("12.5"));
        QCOMPARE(m_grid->columnWidth(0), 90);
        QVERIFY(m_grid->verticalHeader()->isHidden());
        QVERIFY(m->flags(cell(0, 0)).testFlag(Qt::ItemIsEditable));
        // Id is the one column marked readOnly, so its cells lack the editable flag while the grid
        // as a whole still accepts edits.
        QVERIFY(!m->flags(cell(0, 3)).testFlag(Qt::ItemIsEditable));
        // The grid-wide switch overrides the columns: Name was editable two lines earlier and no
        // longer is.
        m_grid->setGridReadOnly(true);
        QVERIFY(!m->flags(cell(0, 0)).testFlag(Qt::ItemIsEditable));
        // the widths survive a post, which resets the model
        m_db->rooms.edit();
        m_db->rooms.post();
        QCOMPARE(m_grid->columnWidth(0), 90);
    }

    void currentRowIsSharedBothWays()
    {
        // The lambda stores the table's row at the moment of Enter, which lets the end of the test
        // prove the order of Enter and the row change.
        int rowAtEnter = -1, enters = 0;
        connect(m_grid, &TDBGrid::Enter, this, [&] {
            ++enters;
            rowAtEnter = m_db->rooms.currentRow();
        });
        QSignalSpy exits(m_grid, &TDBGrid::Exit);
        // Moves the table from code while the line edit has the focus. The grid must follow
        // without being entered, so row 3 is what Enter should find later.
        m_db->rooms.moveToRow(3);
        QCOMPARE(m_grid->currentIndex().row(), 3);
        QVERIFY(m_grid->selectionModel()->isRowSelected(3, QModelIndex()));
        // One click does two things in order: focus enters the grid with the table still on row 3,
        // then the table moves to row 1.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
        QCOMPARE(m_db->rooms.currentRow(), 1);
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Name"))->asString(), QStringLiteral("Kitchen"));
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(m_db->rooms.currentRow(), 2);
        // the row being inserted is shown and current
        m_db->rooms.insert();
        // The pending record counts as a row, so 5 becomes 6, and it takes the place of the
        // current row 2. Cancelling brings the count back to 5.
        QCOMPARE(m_grid->model()->rowCount(), 6);
        QCOMPARE(m_grid->currentIndex().row(), 2);
        m_db->rooms.cancel();
        QCOMPARE(m_grid->model()->rowCount(), 5);
        // keys do not add rows
        m_db->rooms.last();
        QTest::keyClick(m_grid, Qt::Key_Down);
        QTest::keyClick(m_grid, Qt::Key_Insert);
        QCOMPARE(m_db->rooms.state(), TTable::dsBrowse);
        QCOMPARE(m_grid->model()->rowCount(), 5);
        // Several clicks, keys and moves have happened, but the focus entered the grid once.
        QCOMPARE(enters, 1);
        QCOMPARE(rowAtEnter, 3); // Enter came before the click moved the table
        m_other->setFocus();
        QCOMPARE(exits.count(), 1);
    }

    // Each row gives the grid column, the keys typed, the field behind the column and the value
    // expected in it. The number case expects a double, so text that is stored unconverted fails.
    void inPlaceEditCommitsThroughTheField_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << 0 << QStringLiteral("Foyer") << QStringLiteral("Name") << QVariant(QStringLiteral("Foyer"));
        QTest::newRow("number") << 1 << QStringLiteral("7.25") << QStringLiteral("Area") << QVariant(7.25);
    }
    void inPlaceEditCommitsThroughTheField()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        // The click makes row 1 the table's current record before its editor opens, as the checks
        // below read the field of the current record.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(1, col));
        m_grid->edit(cell(1, col));
        auto *editor = qobject_cast<QLineEdit *>(m_grid->indexWidget(cell(1, col)));
        QVERIFY(editor);
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Spins the event loop until the editor is gone; reading the field straight after Return
        // could come too early.
        QTRY_VERIFY(!m_grid->indexWidget(cell(1, col))); // the commit is queued
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit); // stays editing until a move or post
        QCOMPARE(m_db->rooms.fieldByName(field)->value(), stored);
        // storedRoom() takes the record's key, one higher than the grid row here: row 1 is room 2.
        // The database must still hold the old value, since Return fills the field without
        // posting.
        QVERIFY(m_db->storedRoom(2, field) != stored);
        QTest::keyClick(m_grid, Qt::Key_Down); // the move posts
        QCOMPARE(m_db->storedRoom(2, field), stored);
    }

    // Covers a post from code while a cell editor is open. Return is not pressed, so the typed
    // "Cellar" gets into the database only if the post collects the editor's text first.
    void openEditorIsWrittenBeforeAPost()
    {
        m_db->rooms.moveToRow(2);
        m_grid->edit(cell(2, 0));
        auto *editor = qobject_cast<QLineEdit *>(m_grid->indexWidget(cell(2, 0)));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Cellar"));
        m_db->rooms.edit();
        m_db->rooms.post();
        QCOMPARE(m_db->storedRoom(3, QStringLiteral("Name")).toString(), QStringLiteral("Cellar"));
    }

    void refusedCellTextIsReported()
    {
        answerBoxes({Answer::Ok});
        // "wide" is no number, so setData() returns false, one error box appears and the field
        // keeps 12.5.
        QVERIFY(!m_grid->model()->setData(cell(0, 1), QStringLiteral("wide"), Qt::EditRole));
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().first().objectName, QStringLiteral("ErrorBox"));
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Area"))->asFloat(), 12.5);
        // a read-only column refuses without a word
        QVERIFY(!m_grid->model()->setData(cell(0, 3), QStringLiteral("9"), Qt::EditRole));
        QCOMPARE(boxesShown().size(), 1);
    }

    void pickListOffersItems()
    {
        m_db->rooms.moveToRow(1);
        m_grid->edit(cell(1, 2));
        auto *box = qobject_cast<QComboBox *>(m_grid->indexWidget(cell(1, 2)));
        // The cast gives null if the column opens a plain line edit, so this also checks the kind
        // of editor.
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("Home"));
        QTest::keyClick(box, Qt::Key_Down);
        // Holds as soon as the key is handled: no Return is sent and no event loop is run in
        // between.
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Kind"))->asString(), QStringLiteral("Office"));
        QVERIFY(!m_grid->indexWidget(cell(1, 2))); // picking closes the editor
    }

    void ctrlDeleteAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("remaining");
        // Yes takes the count from 5 to 4, No leaves it at 5; the same number is checked in the
        // database and in the model.
        QTest::newRow("yes") << Answer::Yes << 4;
        QTest::newRow("no") << Answer::No << 5;
    }
    void ctrlDeleteAsksFirst()
    {
        QFETCH(Answer, answer);
        QFETCH(int, remaining);
        m_db->rooms.moveToRow(2);
        answerBoxes({answer});
        QTest::keyClick(m_grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().first().kind, msgbox::Kind::Ask);
        QCOMPARE(boxesShown().first().text, QStringLiteral("Delete record?"));
        QCOMPARE(m_db->stored(QStringLiteral("SELECT COUNT(*) FROM Room")).toInt(), remaining);
        QCOMPARE(m_grid->model()->rowCount(), remaining);
        // Row 2 is right for both answers: after No nothing moved, and after Yes the record that
        // followed has slid up into its place.
        QCOMPARE(m_grid->currentIndex().row(), 2);
    }

    // Runs a model without a view through the table's life cycle. Several steps have no check of
    // their own; they are there so that the tester sees the signals they cause.
    void modelPassesTheTesterThroughEdits()
    {
        TTableModel model;
        // Attached before the data source is set, so the first reset is watched as well. In QtTest
        // mode a broken model rule counts as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setDataSource(&m_db->dsRooms);
        model.setColumns(roomColumns());
        TTable &t = m_db->rooms;
        // No edit() comes first: setData() has to put the table into the edit state itself.
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("Study"), Qt::EditRole));
        QCOMPARE(t.state(), TTable::dsEdit);
        t.post();
        QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("Study"));
        t.insert();
        QCOMPARE(model.rowCount(), 6);
        QVERIFY(model.setData(model.index(t.currentRow(), 0), QStringLiteral("Bay"), Qt::EditRole));
        t.post();
        t.append();
        t.cancel();
        t.deleteRecord();
        // Five rows plus "Bay" make 6, the cancelled append adds nothing and the delete takes one
        // away, which gives 5.
        QCOMPARE(model.rowCount(), 5);
        t.refresh();
        t.setFilter(Filter::like(QStringLiteral("Name"), QStringLiteral("%a%")));
        t.setFiltered(true);
        // Must be paired with enableControls() below. The loop walks the whole filtered table with
        // the controls switched off, and the model has to be consistent again afterwards.
        t.disableControls();
        t.first();
        while (!t.eof())
            t.next();
        t.enableControls();
        t.close();
        QCOMPARE(model.rowCount(), 0);
        t.open();
        model.setColumns({});
        // An empty column list means one column per table field, not an empty grid.
        QCOMPARE(model.columnCount(), t.fieldCount());
    }

    // Checks that one set of child controls is painted once per visible record, with the right
    // data for each, and then returns to the current record.
    void ctrlGridPaintsOnePanelPerRow()
    {
        QWidget window;
        window.resize(300, 300);
        auto *grid = new TDBCtrlGrid(&window);
        grid->setGeometry(0, 0, 200, 240);
        grid->setRowCount(3);
        // Controls go on grid->panel(), not on the grid; their geometry is relative to a single
        // panel.
        auto *name = new TDBText(grid->panel());
        name->setObjectName(QStringLiteral("RoomName"));
        name->setGeometry(5, 5, 150, 30);
        name->setDataSource(&m_db->dsRooms);
        name->setDataField(QStringLiteral("Name"));
        auto *picture = new TDBImage(grid->panel());
        picture->setGeometry(160, 40, 30, 30);
        picture->setDataSource(&m_db->dsRooms);
        picture->setDataField(QStringLiteral("Picture"));
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        // The red test image is written through the buffer straight into png, which then becomes
        // the Picture of row 1 alone.
        buf.open(QIODevice::WriteOnly);
        red.save(&buf, "PNG");
        m_db->rooms.moveToRow(1);
        m_db->rooms.edit();
        m_db->rooms.fieldByName(QStringLiteral("Picture"))->setValue(png);
        m_db->rooms.post();
        m_db->rooms.first();
        grid->setDataSource(&m_db->dsRooms);
        QVERIFY(showActive(&window));
        // 240 pixels over 3 rows give 80 each. So y = 170 falls in row 2 (160 to 239), and y = 250
        // lies below the grid and gives -1.
        QCOMPARE(grid->panelHeight(), 80);
        QCOMPARE(grid->rowAt(QPoint(10, 170)), 2);
        QCOMPARE(grid->rowAt(QPoint(10, 250)), -1);

        auto *found = window.findChild<TDBText *>(QStringLiteral("RoomName"));
        QCOMPARE(found, name);
        QCOMPARE(found->text(), QStringLiteral("Hall"));

        const QImage shot = grid->grab().toImage();
        // The point (190, 70) is just outside the picture, which covers x 160 to 189 and y 40 to
        // 69, so it shows the bare panel colour.
        QCOMPARE(QColor(shot.pixel(190, 70)), QColor(166, 202, 240)); // current row's panel
        QCOMPARE(QColor(shot.pixel(190, 100)), QColor(Qt::white));
        // every panel shows its own row's text
        QVERIFY(shot.copy(0, 80, 200, 80) != shot.copy(0, 160, 200, 80));
        // (175, 55) is the middle of the picture's 30x30 area within a panel; adding 80 or 160
        // picks the second or third panel.
        QCOMPARE(QColor(shot.pixel(175, 80 + 55)), QColor(Qt::red)); // only the second row has a picture
        QCOMPARE(QColor(shot.pixel(175, 160 + 55)), QColor(Qt::white));
        QCOMPARE(name->text(), QStringLiteral("Hall"));
        // Painting the other rows must leave no trace in the shared controls: the text is the
        // current record's and no display row remains set.
        QCOMPARE(name->dataLink()->displayRow(), -1);

        QSignalSpy dbl(grid, &TDBCtrlGrid::DblClick);
        // y = 100 lies in the second panel (80 to 159), so the table goes to row 1; y = 200 below
        // lies in the third.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(50, 100));
        QCOMPARE(m_db->rooms.currentRow(), 1);
        QCOMPARE(name->text(), QStringLiteral("Kitchen"));
        QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(50, 200));
        QCOMPARE(m_db->rooms.currentRow(), 2);
        QCOMPARE(dbl.count(), 1);

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(m_db->rooms.currentRow(), 4);
        // Two Down keys go from row 2 to row 4. With three panels in view, the top row must be at
        // least 4 - 2 = 2.
        QCOMPARE(grid->topRow(), 2); // the current row stays in sight
        m_db->rooms.first();
        QCOMPARE(grid->topRow(), 0);
    }

    void ctrlGridContextMenuAndWheel()
    {
        WheelForm form;
        form.resize(300, 300);
        auto *grid = new TDBCtrlGrid(&form);
        grid->setGeometry(0, 0, 200, 240);
        grid->setDataSource(&m_db->dsRooms);
        QMenu menu;
        menu.addAction(QStringLiteral("Open"));
        grid->setContextMenu(&menu);
        QVERIFY(showActive(&form));

        // Built by hand and sent directly, so the row change can be checked as soon as sendEvent()
        // returns, while the menu gets time to appear.
        QContextMenuEvent ctx(QContextMenuEvent::Mouse, QPoint(20, 100), grid->mapToGlobal(QPoint(20, 100)));
        QApplication::sendEvent(grid, &ctx);
        QCOMPARE(m_db->rooms.currentRow(), 1);
        QTRY_VERIFY(menu.isVisible());
        menu.close();

        QWheelEvent wheel(QPointF(20, 20), grid->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &wheel);
        // An angle delta of 120 sent to the grid arrives unchanged in the form's FormMouseWheel().
        QCOMPARE(form.lastDelta, 120);
    }

private:
    // Declared before m_window so that, with members destroyed in reverse order, the fixture also
    // outlives the widgets without cleanup().
    std::unique_ptr<RoomFixture> m_db;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_other = nullptr;
    TDBGrid *m_grid = nullptr;
};

QTEST_MAIN(TestDBGrid)
#include "tst_dbgrid.moc"
