/*
 * Checks how data-bound controls pass values between the user, the fields of a table and an SQLite
 * file. For each case and data row init() builds a new fixture and a window bound to it, and
 * cleanup() drops the window first because its controls were given the fixture's data sources. A
 * typical case focuses a control, sends key events, then leaves the control or posts the table. It
 * compares up to three places: what the control shows, what the field holds and what a separate
 * connection reads from the file.
 */
#include "data/widgets/DBControls.h"
#include "data/widgets/ErrorReport.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"
#include "tests/widgets/RoomFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace testsupport;

/// A window holding one control of each kind bound to the rooms, plus a plain
/// line edit to move the focus to.
struct RoomWindow {
    // db must outlive this window, since the controls receive the addresses of its data sources.
    // Its tables are already open here, so the controls start on the first row, Hall.
    explicit RoomWindow(RoomFixture &db)
    {
        auto *lay = new QVBoxLayout(&window);
        // addWidget() makes window the parent, and so the owner, of the control. The typed pointer
        // is returned so that the combo boxes can be set up further.
        auto bind = [&](auto *c, const char *name, const char *field) {
            c->setObjectName(QString::fromLatin1(name));
            c->setDataSource(&db.dsRooms);
            c->setDataField(QString::fromLatin1(field));
            lay->addWidget(c);
            return c;
        };
        bind(new TDBEdit, "NameEdit", "Name");
        bind(new TDBEdit, "AreaEdit", "Area");
        bind(new TDBText, "AreaText", "Area");
        bind(new TDBMemo, "NoteMemo", "Note");
        bind(new TDBCheckBox, "LitBox", "Lit");
        // "Office", the Kind of rows 1 and 4, is left out on purpose of the cases that need a
        // value without a matching item.
        bind(new TDBComboBox, "KindBox", "Kind")->setItems({QStringLiteral("Home"), QStringLiteral("Industry")});
        auto *lamp = bind(new TDBLookupComboBox, "LampBox", "LampId");
        lamp->setListSource(&db.dsLamps);
        lamp->setKeyField(QStringLiteral("Id"));
        lamp->setListField(QStringLiteral("Title"));
        auto *other = new QLineEdit;
        other->setObjectName(QStringLiteral("Other"));
        lay->addWidget(other);
    }
    // Matches both type and object name, at any depth, and gives null when either differs. A base
    // class works too, as with QComboBox for the wheel cases.
    template <class T> T *get(const char *name) { return window.findChild<T *>(QString::fromLatin1(name)); }
    // Moves the focus to a line edit that is bound to nothing, so the control left behind gets its
    // focus-out and no other field is touched.
    void leave() { get<QLineEdit>("Other")->setFocus(Qt::TabFocusReason); }

    QWidget window;
};

class TestDBControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<RoomFixture>();
        // The two masks differ so that a test can tell which one is in use: 12.5 reads "12.50 m"
        // when displayed and "12.5" when edited.
        m_db->rooms.setFieldDisplayFormat(QStringLiteral("Area"), QStringLiteral("0.00 m"));
        m_db->rooms.setFieldEditFormat(QStringLiteral("Area"), QStringLiteral("#.##"));
        m_win = std::make_unique<RoomWindow>(*m_db);
        // Key and focus tests need an active window; without one setFocus() would not give the
        // control the real keyboard focus.
        QVERIFY(showActive(&m_win->window));
    }
    void cleanup()
    {
        m_win.reset();
        m_db.reset();
    }

    void typedTextReachesFileOnlyOnPost_data()
    {
        QTest::addColumn<bool>("leaveFirst");
        QTest::newRow("post while focused") << false;
        QTest::newRow("leave, then post") << true;
    }
    // In the first data row post() comes while the edit still has the focus, so the typed text has
    // to reach the field without any focus change. In the second, leaving has already written the
    // field. In both the file keeps "Hall" until post().
    void typedTextReachesFileOnlyOnPost()
    {
        QFETCH(bool, leaveFirst);
        auto *edit = m_win->get<TDBEdit>("NameEdit");
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Entry"));
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);
        QCOMPARE(edit->text(), QStringLiteral("Entry"));
        if (leaveFirst) {
            m_win->leave();
            QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Name"))->asString(), QStringLiteral("Entry"));
        }
        QCOMPARE(m_db->storedRoom(1, QStringLiteral("Name")).toString(), QStringLiteral("Hall"));
        m_db->rooms.post();
        QCOMPARE(m_db->storedRoom(1, QStringLiteral("Name")).toString(), QStringLiteral("Entry"));
        QCOMPARE(edit->text(), QStringLiteral("Entry"));
    }

    void typingIntoAnEmptyTableInserts()
    {
        // The rows are deleted behind the table's back, so it needs the refresh() to notice that
        // it is empty.
        testsupport::queryValue(m_db->path, QStringLiteral("DELETE FROM Room"));
        m_db->rooms.refresh();
        auto *edit = m_win->get<TDBEdit>("NameEdit");
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("Porch"));
        // With no row to edit, the first key has to start an insert instead of an edit.
        QCOMPARE(m_db->rooms.state(), TTable::dsInsert);
        QCOMPARE(edit->text(), QStringLiteral("Porch"));
        m_db->rooms.post();
        QCOMPARE(m_db->stored(QStringLiteral("SELECT Name FROM Room")).toString(), QStringLiteral("Porch"));
    }

    void viewsFollowTheTable()
    {
        auto *name = m_win->get<TDBEdit>("NameEdit");
        auto *area = m_win->get<TDBText>("AreaText");
        auto *lit = m_win->get<TDBCheckBox>("LitBox");
        m_db->rooms.next();
        QCOMPARE(name->text(), QStringLiteral("Kitchen"));
        QCOMPARE(area->text(), QStringLiteral("8.00 m"));
        QVERIFY(!lit->isChecked());
        m_db->rooms.last();
        QCOMPARE(name->text(), QStringLiteral("Attic"));
        // another writer changes the file: a refresh shows it
        testsupport::queryValue(m_db->path, QStringLiteral("UPDATE Room SET Name='Loft' WHERE Id=5"));
        m_db->rooms.refresh();
        QCOMPARE(name->text(), QStringLiteral("Loft"));
        // The deleted row was the last one, so the table falls back to the row before it: Id 4,
        // "Lab", whose Lit is "True".
        m_db->rooms.deleteRecord();
        QCOMPARE(name->text(), QStringLiteral("Lab"));
        QVERIFY(lit->isChecked());
        m_db->rooms.close();
        QCOMPARE(name->text(), QString());
        QCOMPARE(area->text(), QString());
        m_db->rooms.open();
        // Reopening starts again at the first row, not at the row that was current before close().
        QCOMPARE(name->text(), QStringLiteral("Hall"));
        // A field name the table does not have blanks the control instead of raising an error.
        name->setDataField(QStringLiteral("NoSuchField"));
        QCOMPARE(name->text(), QString());
    }

    void editShowsDisplayAndEditMasks()
    {
        auto *area = m_win->get<TDBEdit>("AreaEdit");
        QCOMPARE(area->text(), QStringLiteral("12.50 m"));
        area->setFocus(Qt::TabFocusReason);
        QCOMPARE(area->text(), QStringLiteral("12.5"));
        m_db->rooms.next(); // the focused control shows the new row for editing
        QCOMPARE(area->text(), QStringLiteral("8"));
        m_win->leave();
        QCOMPARE(area->text(), QStringLiteral("8.00 m"));
    }

    void exitComesAfterTheFieldHoldsTheText()
    {
        auto *area = m_win->get<TDBEdit>("AreaEdit");
        TField *field = m_db->rooms.fieldByName(QStringLiteral("Area"));
        // No room has this area, so a handler that did not run can be told from one that read the
        // old 12.5.
        double seen = -1;
        int exits = 0;
        // The field is read inside the handler, at the moment of the signal. Seeing 40.75 there
        // proves that the text was written before Exit was sent; checking after leave() could not
        // show the order.
        connect(area, &TDBEdit::Exit, this, [&] {
            ++exits;
            seen = field->asFloat();
        });
        area->setFocus(Qt::TabFocusReason);
        area->selectAll();
        QTest::keyClicks(area, QStringLiteral("40.75"));
        m_win->leave();
        QCOMPARE(exits, 1);
        QCOMPARE(seen, 40.75);
        QCOMPARE(area->text(), QStringLiteral("40.75 m"));
    }

    void refusedTextIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("report"); // the box's objectName
        // "abc" fails when it is turned into a number, while "5000" converts but breaks the range
        // 0 to 1000 set in the test. The two refusals arrive in different boxes.
        QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("ErrorBox");
        QTest::newRow("out of range") << QStringLiteral("5000") << QStringLiteral("DBErrorDialog");
    }
    void refusedTextIsReportedAndKept()
    {
        QFETCH(QString, typed);
        QFETCH(QString, report);
        m_db->rooms.setFieldRange(QStringLiteral("Area"), 0, 1000);
        auto *area = m_win->get<TDBEdit>("AreaEdit");
        QSignalSpy exits(area, &TDBEdit::Exit);
        area->setFocus(Qt::TabFocusReason);
        area->selectAll();
        QTest::keyClicks(area, typed);
        // Queued before the focus moves, because the box opens inside leave() and a box with
        // nothing queued fails the case.
        answerBoxes({Answer::Ok});
        m_win->leave();
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().first().objectName, report);
        QCOMPARE(area->text(), typed);
        // Exit stands for text that was accepted, so a refused text must not send it, even though
        // the user tried to leave.
        QCOMPARE(exits.count(), 0);
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Area"))->asFloat(), 12.5);
        // the table's post refuses the same text again: nothing reaches the file
        answerBoxes({Answer::Ok});
        guardedCall([&] { m_db->rooms.post(); });
        // boxesShown() counts over the whole case: one box from leaving and one from post().
        QCOMPARE(boxesShown().size(), 2);
        QCOMPARE(m_db->storedRoom(1, QStringLiteral("Area")).toDouble(), 12.5);
    }

    void escapeRevertsAndCancels()
    {
        auto *edit = m_win->get<TDBEdit>("NameEdit");
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        // One Escape has to do both: put the stored text back and take the table out of its edit
        // state.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(m_db->rooms.state(), TTable::dsBrowse);
        QCOMPARE(edit->text(), QStringLiteral("Hall"));
    }

    void readOnlyEditNeverWrites()
    {
        auto *edit = m_win->get<TDBEdit>("NameEdit");
        edit->setDBReadOnly(true);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        m_win->leave();
        // The state matters as well as the text: typing into a read-only edit must not even start
        // an edit of the row.
        QCOMPARE(m_db->rooms.state(), TTable::dsBrowse);
        QCOMPARE(edit->text(), QStringLiteral("Hall"));
    }

    void memoWritesOnLeaving()
    {
        auto *memo = m_win->get<TDBMemo>("NoteMemo");
        QSignalSpy exits(memo, &TDBMemo::Exit);
        memo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(memo, QStringLiteral("two"));
        // Return must add a line break and keep the focus in the memo; the field later holds it as
        // a single "\n".
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("lines"));
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);
        m_win->leave();
        QCOMPARE(exits.count(), 1);
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Note"))->asString(), QStringLiteral("two\nlines"));
    }

    void checkBoxWritesTrueFalse_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("afterClick");
        QTest::newRow("checked row") << 0 << QStringLiteral("False");
        QTest::newRow("unchecked row") << 1 << QStringLiteral("True");
    }
    void checkBoxWritesTrueFalse()
    {
        QFETCH(int, row);
        QFETCH(QString, afterClick);
        // Rows count from 0 and Ids from 1, and the table is ordered by Id. Row 1 is therefore Id
        // 2, Kitchen, which is why the file is checked at row + 1.
        m_db->rooms.moveToRow(row);
        auto *box = m_win->get<TDBCheckBox>("LitBox");
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);
        // The field already holds the new value while the box still has the focus; a click does
        // not wait for the control to be left.
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Lit"))->asString(), afterClick);
        QCOMPARE(box->isChecked(), afterClick == QLatin1String("True"));
        m_db->rooms.post();
        QCOMPARE(m_db->storedRoom(row + 1, QStringLiteral("Lit")).toString(), afterClick);
    }

    void pendingTextEndsTheEditHoweverItIsWritten_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("ending");
        // Three controls times five endings give 15 data rows. The name is wrapped in QByteArray
        // to compare its text, since == on two char pointers compares addresses.
        for (const char *control : {"AreaEdit", "KindBox", "NoteMemo"})
            for (const char *ending : {"leave", "post", "next row", "message box, then post", "cancel"})
                QTest::addRow("%s, %s", control, ending) << control
                                                         << (QByteArray(control) == "AreaEdit"  ? "Area"
                                                             : QByteArray(control) == "KindBox" ? "Kind"
                                                                                                : "Note")
                                                         << ending;
    }
    void pendingTextEndsTheEditHoweverItIsWritten()
    {
        // handlers that derive values on Exit must run whoever writes the text
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, ending);
        auto *kind = m_win->get<TDBComboBox>("KindBox");
        kind->setEditableText(true);
        QWidget *w = m_win->window.findChild<QWidget *>(control);
        // An editable combo box takes its text in an inner line edit, so its keys go there; the
        // edit and the memo get theirs directly.
        QWidget *typeInto = w == kind ? kind->lineEdit() : w;
        if (auto *memo = qobject_cast<TDBMemo *>(w))
            typeInto = memo->viewport();
        // A text that fits all three fields: Area accepts it as a number and gives it back as
        // "42", so one expected string serves each control.
        const QString typed = QStringLiteral("42");
        QStringList seen;
        // Notes what the field holds whenever Exit arrives, so the list shows both how often the
        // signal came and whether the field had been written by then.
        auto record = [&] { seen << m_db->rooms.fieldByName(field)->asString(); };
        if (auto *e = qobject_cast<TDBEdit *>(w))
            connect(e, &TDBEdit::Exit, this, record);
        else if (auto *c = qobject_cast<TDBComboBox *>(w))
            connect(c, &TDBComboBox::Exit, this, record);
        else
            connect(qobject_cast<TDBMemo *>(w), &TDBMemo::Exit, this, record);

        w->setFocus(Qt::TabFocusReason);
        // Selecting first makes the typed text replace the old one; otherwise "42" would be added
        // to what is there, such as the 12.5 of AreaEdit.
        if (auto *e = qobject_cast<QLineEdit *>(typeInto))
            e->selectAll();
        else
            QTest::keySequence(w, QKeySequence::SelectAll);
        QTest::keyClicks(w == kind ? typeInto : w, typed);
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);

        if (ending == QLatin1String("leave")) {
            m_win->leave();
        } else if (ending == QLatin1String("post")) {
            m_db->rooms.post();
        } else if (ending == QLatin1String("next row")) {
            m_db->rooms.next();
        } else if (ending == QLatin1String("message box, then post")) {
            answerBoxes({Answer::Ok});
            msgbox::tell(&m_win->window, QStringLiteral("Busy"));
            QCOMPARE(boxesShown().size(), 1);
            QCOMPARE(seen, QStringList()); // the box took the focus: the edit goes on
            m_db->rooms.post();
        } else {
            QTest::keyClick(w == kind ? typeInto : w, Qt::Key_Escape);
            m_db->rooms.cancel();
        }
        // Text that was thrown away must not run the Exit handlers, or they would derive values
        // from an edit that never took place.
        if (ending == QLatin1String("cancel")) {
            QCOMPARE(seen, QStringList());
            return;
        }
        // Comparing with a list of one entry catches a missing Exit as well as a second one.
        QCOMPARE(seen, QStringList{typed});
        // After "leave" the table is still in its edit state, so this call has to post the row
        // before the file is read. The row is Id 1 in each case, even when "next row" has moved
        // the table on.
        m_db->rooms.checkBrowseMode();
        QCOMPARE(m_db->storedRoom(1, field).toString(), typed);
    }

    void checkBoxReadsTrueTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("afterClick");
        // Reading is more lenient than writing: several spelings count as true, "1" does not, and
        // a click stores plain "True" or "False" whatever was there. A stored "yes" becomes
        // "False", and "no" becomes "True".
        QTest::newRow("True") << "True" << true << "False";
        QTest::newRow("TRUE") << "TRUE" << true << "False";
        QTest::newRow("yes") << "yes" << true << "False";
        QTest::newRow("Y") << "Y" << true << "False";
        QTest::newRow("t") << "t" << true << "False";
        QTest::newRow("False") << "False" << false << "True";
        QTest::newRow("no") << "no" << false << "True";
        QTest::newRow("1") << "1" << false << "True";
        QTest::newRow("empty") << "" << false << "True";
    }
    void checkBoxReadsTrueTexts()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        QFETCH(QString, afterClick);
        // The text is written through another connection, so it reaches the field unchanged by the
        // check box; refresh() then loads it and first() makes sure that Id 1 is current.
        testsupport::queryRows(m_db->path, QStringLiteral("UPDATE Room SET Lit=? WHERE Id=1"), {stored});
        m_db->rooms.refresh();
        m_db->rooms.first();
        auto *box = m_win->get<TDBCheckBox>("LitBox");
        QCOMPARE(box->isChecked(), ticked);
        box->click();
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Lit"))->asString(), afterClick);
        QCOMPARE(box->isChecked(), !ticked);
        // The free function and the check box must agree on what counts as true.
        QVERIFY(ReadsAsTrue(stored) == ticked);
    }

    void wheelChangesOnlyAFocusedBox_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<bool>("focused");
        for (const char *name : {"KindBox", "LampBox", "CountBox"}) {
            QTest::addRow("%s, not focused", name) << name << false;
            QTest::addRow("%s, focused", name) << name << true;
        }
    }
    void wheelChangesOnlyAFocusedBox()
    {
        QFETCH(QString, boxName);
        QFETCH(bool, focused);
        auto *count = new QComboBox(&m_win->window);
        count->setObjectName(QStringLiteral("CountBox"));
        count->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        // Starts in the middle, so that the wheel has an item to move to in either direction.
        count->setCurrentIndex(1);
        // This plain combo box has to be given the behaviour explicitly; the two bound ones are
        // tested as they come.
        WheelOnlyWhenFocused(count);
        m_win->window.layout()->addWidget(count);
        count->show();
        // Row 1 would not do: its Kind is not in the list, and its lamp 2 is the last item, so a
        // step down could not move that box.
        m_db->rooms.next(); // Kind "Home", lamp 1: both boxes can move
        auto *box = m_win->get<QComboBox>(boxName.toLatin1());
        QVERIFY(box);
        m_win->leave();
        if (focused)
            box->setFocus(Qt::TabFocusReason);
        const int before = box->currentIndex();
        const QPoint at = box->rect().center();
        // An angle delta of -120 is one wheel notch downwards, which selects the next item.
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        // The wheel must not give the focus to a box that lacked it, or the next notch would
        // change the value.
        QCOMPARE(box->hasFocus(), focused);
        QCOMPARE(box->currentIndex() != before, focused);
        // A focused bound box starts an edit when it moves. CountBox belongs to no table, so there
        // the table stays in browse state even though the index changed.
        QCOMPARE(m_db->rooms.state(), focused && box != count ? TTable::dsEdit : TTable::dsBrowse);
    }

    void pickOnlyComboShowsOnlyItems()
    {
        auto *box = m_win->get<TDBComboBox>("KindBox");
        QVERIFY(!box->isEditable());
        QCOMPARE(box->currentIndex(), -1); // "Office" is not an item
        QCOMPARE(box->currentText(), QString());
        m_db->rooms.next();
        QCOMPARE(box->currentText(), QStringLiteral("Home"));
        m_db->rooms.prior();

        QString atChange;
        connect(box, &TDBComboBox::Change, this,
                [&] { atChange = m_db->rooms.fieldByName(QStringLiteral("Kind"))->asString(); });
        box->setFocus(Qt::TabFocusReason);
        // From index -1, where nothing is selected, Down goes to the first item, "Home".
        QTest::keyClick(box, Qt::Key_Down);
        // Taken inside the Change handler, so the field was already written when the signal was
        // sent.
        QCOMPARE(atChange, QStringLiteral("Home"));
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);
        m_db->rooms.post();
        QCOMPARE(m_db->storedRoom(1, QStringLiteral("Kind")).toString(), QStringLiteral("Home"));
    }

    void editableComboWritesTypedText()
    {
        auto *box = m_win->get<TDBComboBox>("KindBox");
        box->setEditableText(true);
        // The same value that a pick-only box leaves blank is shown once the text is editable,
        // because it no longer has to be one of the items.
        QCOMPARE(box->currentText(), QStringLiteral("Office"));
        QSignalSpy exits(box, &TDBComboBox::Exit);
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("Retail"));
        QCOMPARE(m_db->rooms.state(), TTable::dsEdit);
        m_win->leave();
        QCOMPARE(exits.count(), 1);
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("Kind"))->asString(), QStringLiteral("Retail"));
    }

    void lookupStoresTheKey()
    {
        auto *box = m_win->get<TDBLookupComboBox>("LampBox");
        QCOMPARE(box->count(), 2);
        // The box shows the Title of the lamp whose Id equals the room's LampId: Hall has 2, hence
        // "Spot".
        QCOMPARE(box->currentText(), QStringLiteral("Spot"));
        m_db->rooms.moveToRow(2); // no lamp
        QCOMPARE(box->currentIndex(), -1);
        m_db->rooms.first();

        QSignalSpy clicks(box, &TDBLookupComboBox::Click);
        box->setFocus(Qt::TabFocusReason);
        // Up moves from "Spot" to "Downlight", and the field receives that lamp's Id, 1, not its
        // title or its list position, 0.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(m_db->rooms.fieldByName(QStringLiteral("LampId"))->asInteger(), 1);
        m_db->rooms.post();
        QCOMPARE(m_db->storedRoom(1, QStringLiteral("LampId")).toInt(), 1);

        // the list follows its table's rows
        m_db->lamps.append();
        m_db->lamps.fieldByName(QStringLiteral("Title"))->setAsString(QStringLiteral("Floodlight"));
        m_db->lamps.post();
        // The new lamp has no Id set here; SQLite gives it the next one, 3, and the order by Id
        // puts it last, at index 2. The selection has to survive the change of the list.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(2), QStringLiteral("Floodlight"));
        QCOMPARE(box->currentText(), QStringLiteral("Downlight"));
    }

    void imageDecodesStoredPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        auto encoded = [](const char *format) {
            QImage img(8, 6, QImage::Format_RGB32);
            img.fill(Qt::red);
            QByteArray out;
            QBuffer buf(&out);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, format);
            return out;
        };
        QTest::newRow("png") << encoded("PNG");
        QTest::newRow("bmp") << encoded("BMP");
        QTest::newRow("jpeg") << encoded("JPG");
        // Written by hand, because QImage can save the other three formats but not SVG.
        QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='6'>"
                                           "<rect width='8' height='6' fill='red'/></svg>");
    }
    void imageDecodesStoredPictures()
    {
        QFETCH(QByteArray, bytes);
        m_db->rooms.edit();
        // Just the bytes are stored, with no format beside them, so the control has to recognise
        // the format from the data.
        m_db->rooms.fieldByName(QStringLiteral("Picture"))->setValue(bytes);
        m_db->rooms.post();

        QWidget host;
        auto *image = new TDBImage(&host);
        image->setDataSource(&m_db->dsRooms);
        image->setDataField(QStringLiteral("Picture"));
        QVERIFY(image->image().isNull()); // not decoded while hidden
        image->resize(40, 30);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(image->image().size(), QSize(8, 6));
        const QImage shot = image->grab().toImage();
        // The control is 40 by 30, so this is its centre, beyond the reach of an 8 by 6 picture
        // drawn unscaled at the top left. The limit is 240, not 255, because JPEG does not keep
        // colours exactly.
        QVERIFY(QColor(shot.pixel(20, 15)).red() > 240); // stretched over the control
        QSignalSpy dbl(image, &TDBImage::DblClick);
        QTest::mouseDClick(image, Qt::LeftButton);
        QCOMPARE(dbl.count(), 1);
        m_db->rooms.next();
        // Kitchen has no picture, and the one from the row before must not stay on show.
        QVERIFY(image->image().isNull());
    }

private:
    // Declared before m_win, so the window is also destroyed first when the members go by
    // themselves.
    std::unique_ptr<RoomFixture> m_db;
    std::unique_ptr<RoomWindow> m_win;
};

QTEST_MAIN(TestDBControls)
#include "tst_dbcontrols.moc"
