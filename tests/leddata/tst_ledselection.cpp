// Luminaire selection on the room page, the quantity dialog, the picture
// window and the full-screen catalogue browser, on the real windows.
#include "tests/leddata/LedFixture.h"
#include "tests/support/Boxes.h"

#include "catalog/FullScreenDBUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/Shape.h"
#include "project/AddArticleUnit.h"
#include "project/ArticlePicUnit.h"
#include "project/LedDataPage.h"
#include "project/ProjectUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

using namespace leddata;
using testsupport::Answer;
using testsupport::WindowWatch;

namespace {

// Searches the whole subtree of the widget and returns null when nothing matches. Most callers use
// the result unchecked, so the warning is what names the missing control if a test then crashes.
template <class T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("missing control %s", name);
    return c;
}
// Looks only below the LED-data page. The browser and the dialogs reuse names such as Edit1 and
// ComboBox1, so their controls have to be fetched with child() from their own window.
template <class T>
T *editor(const char *name) { return child<T>(page(), name); }

QAction *action(const char *name) { return editor<QAction>(name); }

/// Filters the room page's catalogue to one article by its number.
void showArticle(const QString &sku)
{
    // Setting the text triggers the filter, which leaves the article as the current record for the
    // commands that follow. A text that matched more than one article would make the count fail.
    editor<QLineEdit>("Edit1")->setText(sku);
    QCOMPARE(DM1->DataBase->recordCount(), 1);
}

/// Double-clicks the current article's panel of a catalogue grid.
void doubleClickCurrent(TDBCtrlGrid *grid)
{
    // The panel's position is the record's row less the first row in view. Row 4 with top row 0 is
    // slot 4, and the click lands 10 pixels below that panel's upper edge; a record scrolled out
    // of view fails the check.
    const int slot = DM1->DataBase->currentRow() - grid->topRow();
    QVERIFY(slot >= 0 && slot < grid->rowCount());
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(30, slot * grid->panelHeight() + 10));
}

// Reads the value stored in the project, not the one on the page, so it sees posted figures only.
// It relies on a single requirement row, which holds as long as one room has been selected.
double luxsSelect(const LedSession &s) { return s.stored(QStringLiteral("SELECT LuxsSelect FROM BuildingLEDmaster")).toDouble(); }
QString statusText() { return editor<QLabel>("Label45")->text(); }
QList<QVariantList> articleRows(const LedSession &s)
{
    // Ordering by ID gives the order in which the articles were added, and the tests address rows
    // by that position.
    return testsupport::queryRows(s.projectPath(), QStringLiteral("SELECT SKU, Quantity FROM BuildingLEDslave ORDER BY ID"));
}

/// A living room of 5940 lm / 300 lx, selected on the LED-data page.
void openLivingRoom(LedSession &s)
{
    // Selecting the room creates the requirement row that added articles are linked to, so this
    // has to run before an article is added.
    s.open(s.project(KindHome, livingRoomScript()));
    selectNode(2);
}

/// The overshoot warnings of this case so far, by their texts.
QStringList overshootWarnings()
{
    // Filtering by object name leaves out other boxes, such as the delete question; tests that
    // must rule those out compare the full list as well.
    QStringList texts;
    for (const msgbox::Shown &b : testsupport::boxesShown())
        if (b.objectName == QLatin1String("OvershootWarning"))
            texts << b.text;
    return texts;
}

} // namespace

// Most tests open the same living room, add catalogue articles and compare the stored sum of
// luxes. An article counts with its LumensCalc x 300 / 5940: GU10-5W with 3000 gives 151.52 lx and
// XGU10X gives 50.505 lx. Boxes are modal, so an answer has to be queued before the step that
// brings one up.
class TestLedSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { leddata::releaseDataModule(); }
    void layoutOfTheRoomPage()
    {
        LedSession s;
        openLivingRoom(s);
        // DBGrid3 lists the articles already chosen for the room, while DBCtrlGrid1 further down
        // shows the catalogue they come from.
        auto *grid = editor<TDBGrid>("DBGrid3");
        const QStringList fields{"SKU", "Name", "Socket", "PowerLED", "Lumens", "Color", "Quantity"};
        QCOMPARE(grid->columnCountVisible(), fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            QCOMPARE(grid->column(i).fieldName, fields[i]);
            // Only the quantity in column 6 can be edited; the other columns show values copied
            // from the catalogue.
            QCOMPARE(grid->column(i).readOnly, i != 6);
        }
        QCOMPARE(grid->column(3).title, QStringLiteral("Power"));
        QCOMPARE(grid->column(6).pickList.size(), 9);
        // The -1 marks the name column, which has no fixed width but takes the grid's width less
        // 400 and is checked separately below.
        const QList<int> widths{40, -1, 35, 60, 60, 35, 55};
        for (int i = 0; i < widths.size(); ++i)
            if (widths[i] > 0)
                QCOMPARE(grid->columnWidth(i), widths[i]);
        QCOMPARE(grid->columnWidth(1), grid->width() - 400);
        QCOMPARE(editor<QWidget>("Panel15")->width(), editor<QWidget>("Panel12")->width() - 230);
        auto *cat = editor<TDBCtrlGrid>("DBCtrlGrid1");
        // Panels are counted by whole multiples of 73 pixels, and even a very low grid keeps one
        // row.
        QCOMPARE(cat->rowCount(), qMax(1, cat->height() / 73));
        QCOMPARE(child<QWidget>(cat->panel(), "Panel14")->width(), cat->width() - 520);
        QCOMPARE(editor<QComboBox>("ComboBox1")->currentText(), QStringLiteral("All"));
        QCOMPARE(DM1->DataBase->recordCount(), 9);
    }

    void workedExampleWithDoubleClickAndMenu()
    {
        LedSession s;
        openLivingRoom(s);
        // Queued early for the warning that the third article causes. The check for no boxes
        // further down proves that the first two articles did not use it up.
        testsupport::answerBoxes({Answer::Ok});
        auto *cat = editor<TDBCtrlGrid>("DBCtrlGrid1");
        showArticle(QStringLiteral("GU10-5W"));
        doubleClickCurrent(cat);
        doubleClickCurrent(cat);
        // Adding the same article twice makes two rows of quantity 1 rather than one row of 2.
        QCOMPARE(articleRows(s), (QList<QVariantList>{{"GU10-5W", 1}, {"GU10-5W", 1}}));
        // Two articles of 3000 give 6000 x 300 / 5940 = 303.03 lx, which reaches the norm of 300
        // and turns the status to OK.
        QCOMPARE(QString::number(luxsSelect(s), 'f', 2), QStringLiteral("303.03"));
        QCOMPARE(statusText(), QStringLiteral("OK"));
        QCOMPARE(editor<TShape>("Shape1")->brushColor(), QColor(0, 128, 0));
        QCOMPARE(s.stored(QStringLiteral("SELECT Status FROM BuildingLEDmaster")).toString(), QStringLiteral("True"));
        // The warning is shown from the event loop and not inside the command, so pending events
        // have to run before its absence means anything.
        QCoreApplication::processEvents();
        QCOMPARE(testsupport::boxTexts(), QStringList());

        // the nine fields are copies of the catalogue article, linked to the room's requirement
        const auto copy = testsupport::queryRows(
            s.projectPath(), QStringLiteral("SELECT SKU, Name, Socket, PowerLED, LumensCalc, Lumens, Color, MoreInfo, "
                                            "Picture, PowerLED_ID = (SELECT ID FROM BuildingLEDmaster) "
                                            "FROM BuildingLEDslave LIMIT 1"));
        // LumensCalc 3000 and Lumens 400 differ on purpose here: the lux sum uses the first, and
        // 400 would give only 20.2 lx a piece. The final 1 is the result of the SQL comparison,
        // meaning that the link is right.
        QCOMPARE(copy[0], (QVariantList{"GU10-5W", "Spot warm", "GU10", 5.0, 3000.0, 400.0, 3000, "About GU10-5W",
                                        gu10Picture(), 1}));

        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger(); // answered by the OK queued above
        QTRY_COMPARE(testsupport::boxTexts().size(), 1);
        // 7000 x 300 / 5940 = 353.54 lx, which is 17.85 % above 300.
        QCOMPARE(overshootWarnings(),
                 QStringList{QStringLiteral("The luxes of selected items are 17.85% higher than recomended")});
        QCOMPARE(QString::number(luxsSelect(s), 'f', 2), QStringLiteral("353.54"));
        QCOMPARE(statusText(), QStringLiteral("OK"));
        QCOMPARE(articleRows(s).size(), 3);

        // the nine quantity items add their own quantity, each further over the norm
        showArticle(QStringLiteral("LED-К1"));
        // These items add 2 to 9 pieces in this order; quantity 1 is covered by N11 above.
        const char *items[] = {"N21", "N31", "N41", "N5pieces1", "N6pieces1", "N7pieces1", "N8pieces1", "N91"};
        int warned = 1;
        for (const char *item : items) {
            // One answer per round, queued before the trigger. Waiting for the count to rise keeps
            // a late warning from being mistaken for that of the next item.
            testsupport::answerBoxes({Answer::Ok});
            action(item)->trigger();
            ++warned;
            QTRY_COMPARE(overshootWarnings().size(), warned);
        }
        // With no other kind of box shown, the full list is as long as the list of warnings.
        QCOMPARE(testsupport::boxesShown().size(), warned);
        const auto rows = articleRows(s);
        QCOMPARE(rows.size(), 11);
        // Three rows were there before, so quantity q sits at index q + 1: 2 at index 3, and 9 at
        // index 10.
        for (int q = 2; q <= 9; ++q)
            QCOMPARE(rows[q + 1][1].toInt(), q);
    }

    void quantityChangeAndDelete()
    {
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger();
        const double one = luxsSelect(s);
        QCOMPARE(QString::number(one, 'f', 3), QStringLiteral("50.505"));

        auto *grid = editor<TDBGrid>("DBGrid3");
        auto *nav = editor<TDBNavigator>("DBNavigator5");
        // Writing through the model leaves the row in edit; the sum is checked only after the
        // navigator's post has saved it.
        QVERIFY(grid->model()->setData(grid->model()->index(0, 6), QStringLiteral("3"), Qt::EditRole));
        nav->btnClick(TDBNavigator::nbPost);
        QCOMPARE(s.stored(QStringLiteral("SELECT Quantity FROM BuildingLEDslave")).toInt(), 3);
        QVERIFY(qAbs(luxsSelect(s) - 3 * one) < 1e-9);

        // 3 x 50.505 and 151.52 make 303.03 lx, enough for OK but too little for a warning, so no
        // answer is queued.
        showArticle(QStringLiteral("GU10-5W"));
        action("N11")->trigger();
        QCOMPARE(statusText(), QStringLiteral("OK"));

        // two deletions after the Yes/No question; the last leaves 0 and "NO"
        for (int left : {1, 0}) {
            // The question opens inside btnClick, so its answer has to be waiting. The boxes add
            // up over the test: one after the first deletion, two after the second.
            testsupport::answerBoxes({Answer::Yes});
            nav->btnClick(TDBNavigator::nbDelete);
            const QList<msgbox::Shown> boxes = testsupport::boxesShown();
            QCOMPARE(boxes.size(), 2 - left);
            QCOMPARE(boxes.last().objectName, QStringLiteral("DeleteRecordQuestion"));
            QCOMPARE(boxes.last().answer, Answer::Yes);
            QCOMPARE(articleRows(s).size(), left);
        }
        QCOMPARE(luxsSelect(s), 0.0);
        // With the last article gone the sum falls to a real 0 that is both stored and displayed,
        // not to an empty value.
        QCOMPARE(editor<TDBEdit>("DBEdit10")->text(), QStringLiteral("0.00 lx"));
        QCOMPARE(statusText(), QStringLiteral("NO"));
        QCOMPARE(s.stored(QStringLiteral("SELECT Status FROM BuildingLEDmaster")).toString(), QStringLiteral("False"));
    }

    void quantityDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("added"); // -1: nothing
        QTest::addColumn<bool>("error");
        QTest::newRow("12 and Ok") << "12" << "ok" << 12 << false;
        QTest::newRow("12 and Enter") << "12" << "enter" << 12 << false;
        QTest::newRow("0 is accepted") << "0" << "ok" << 0 << false;
        // The minus key is refused and the 5 gets through, so the quantity is 5 and no error is
        // shown.
        QTest::newRow("a minus sign cannot be typed") << "-5" << "ok" << 5 << false;
        QTest::newRow("Cancel") << "12" << "cancel" << -1 << false;
        QTest::newRow("Escape") << "12" << "escape" << -1 << false;
        QTest::newRow("empty") << "" << "ok" << -1 << true;
        // 2147483648 is one more than the largest signed 32-bit integer, so the text is all digits
        // and still refused.
        QTest::newRow("beyond 32 bits") << "2147483648" << "ok" << -1 << true;
    }
    void quantityDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(int, added);
        QFETCH(bool, error);
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("LED-К1"));
        // Filled in by the callback and checked after the dialog has closed, since a failing
        // QVERIFY inside the callback would leave only the callback and not the test.
        struct Seen {
            bool active = false, focused = false, empty = false, stayedOpen = false;
        };
        auto seen = std::make_shared<Seen>();
        // The error box opens while the callback is still clicking in the dialog, so its answer
        // has to be queued before the dialog is opened.
        if (error)
            testsupport::answerBoxes({Answer::Ok});
        // The watch has to be set up before the action is triggered, because the modal dialog
        // keeps trigger() from returning until the callback has closed it.
        const WindowWatch dialog = testsupport::whenShown<TAddArticleForm>(
            QStringLiteral("AddArticleForm"), [seen, typed, how, error](TAddArticleForm *w) {
                // Focus can be checked only once the window is active; before that
                // QApplication::focusWidget() need not be the dialog's edit.
                seen->active = QTest::qWaitForWindowActive(w);
                auto *edit = child<QLineEdit>(w, "Edit1");
                auto *cancel = child<QPushButton>(w, "Button2");
                // Without these controls the callback could not finish the dialog, so it closes
                // the window rather than leave trigger() blocked.
                if (!edit || !cancel) {
                    w->close();
                    return;
                }
                seen->focused = QApplication::focusWidget() == edit;
                seen->empty = edit->text().isEmpty();
                QTest::keyClicks(edit, typed);
                if (how == QLatin1String("ok"))
                    child<QPushButton>(w, "Button1")->click();
                else if (how == QLatin1String("enter"))
                    QTest::keyClick(edit, Qt::Key_Return);
                else if (how == QLatin1String("cancel"))
                    cancel->click();
                else
                    QTest::keyClick(edit, Qt::Key_Escape);
                // a refused quantity has been told by now; the dialog waits for a new try
                seen->stayedOpen = w->isVisible();
                if (w->isVisible())
                    cancel->click(); // never leave the test waiting
            });
        // Returns only after the dialog has been closed, so the checks below see the final state.
        action("Addmorearticles1")->trigger();
        QVERIFY(dialog.fired());
        QVERIFY(!AddArticleForm->isVisible());
        QVERIFY(seen->active);
        QVERIFY(seen->focused);
        QVERIFY(seen->empty);
        const auto rows = articleRows(s);
        // A negative value expects no row at all, which is different from 0: that adds a row with
        // quantity 0.
        if (added < 0) {
            QVERIFY(rows.isEmpty());
        } else {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0][1].toInt(), added);
        }
        const QList<msgbox::Shown> boxes = testsupport::boxesShown();
        QCOMPARE(boxes.size(), error ? 1 : 0);
        if (error) {
            QCOMPARE(boxes.first().kind, msgbox::Kind::Error);
            QVERIFY(!boxes.first().text.isEmpty());
        }
        // The dialog must stay open after a refused quantity and only then. The cancel click in
        // the callback ends it, so the refused text adds nothing.
        QCOMPARE(seen->stayedOpen, error);
    }

    void typedQuantityInTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved");
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("16") << "16" << 16;
        QTest::newRow("a minus sign cannot be typed") << "-5" << 5;
        QTest::newRow("letters cannot be typed") << "x7" << 7;
    }
    void typedQuantityInTheList()
    {
        QFETCH(QString, typed);
        QFETCH(int, saved);
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("LED-К1")); // 17.68 lx a piece: no overshoot up to 18
        action("N11")->trigger();
        // The sum for one piece serves as the unit, so the final check needs no figure of its own:
        // 16 pieces must give 16 times this value.
        const double one = luxsSelect(s);
        auto *grid = editor<TDBGrid>("DBGrid3");
        grid->setFocus();
        const QModelIndex qty = grid->model()->index(0, 6);
        grid->setCurrentIndex(qty);
        // The first character goes to the grid and opens the box, the rest goes to the box's line
        // edit. For "-5" and "x7" the first key opens the box without entering a character.
        QTest::keyClick(grid, typed.at(0).toLatin1()); // any key opens the cell's box
        auto *box = qobject_cast<QComboBox *>(grid->indexWidget(qty));
        QVERIFY(box);
        QVERIFY(box->isEditable());
        QCOMPARE(box->count(), 9);
        QCOMPARE(box->itemText(0), QStringLiteral("1"));
        QCOMPARE(box->itemText(8), QStringLiteral("9"));
        QTest::keyClicks(box->lineEdit(), typed.mid(1));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        // The box may be removed a moment after Return, so the test waits until the cell has no
        // widget before it posts.
        QTRY_VERIFY(!grid->indexWidget(qty));
        editor<TDBNavigator>("DBNavigator5")->btnClick(TDBNavigator::nbPost);
        QCOMPARE(s.stored(QStringLiteral("SELECT Quantity FROM BuildingLEDslave")).toInt(), saved);
        QVERIFY(qAbs(luxsSelect(s) - saved * one) < 1e-9);
    }

    void tabMovesBetweenCells()
    {
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger();
        action("N11")->trigger();
        auto *grid = editor<TDBGrid>("DBGrid3");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
        // Shift+Tab arrives in Qt as Key_Backtab with the Shift modifier, so both are sent.
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 0));

        // from the quantity being typed, Tab ends the edit and leaves the row, which posts it
        const double one = luxsSelect(s);
        grid->setCurrentIndex(grid->model()->index(0, 6));
        QTest::keyClick(grid, '4');
        auto *box = qobject_cast<QComboBox *>(grid->indexWidget(grid->model()->index(0, 6)));
        QVERIFY(box && box->lineEdit());
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        // Column 6 is the last one, so Tab goes on to the first cell of the next row, and the way
        // back ends in the quantity cell again.
        QTRY_COMPARE(grid->currentIndex(), grid->model()->index(1, 0));
        QCOMPARE(articleRows(s), (QList<QVariantList>{{"XGU10X", 4}, {"XGU10X", 1}}));
        QVERIFY(qAbs(luxsSelect(s) - 5 * one / 2) < 1e-9);
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex(), grid->model()->index(0, 6));
    }

    // The quantity can be pending in two places: already in the row but not posted, or still in
    // the open cell box. Closing the editor has to save it from either.
    void closingPostsThePendingQuantity_data()
    {
        QTest::addColumn<bool>("cellOpen");
        QTest::newRow("written to the row") << false;
        QTest::newRow("typed in the open cell") << true;
    }
    void closingPostsThePendingQuantity()
    {
        // the article is posted while its room's requirement row is current,
        // so the stored figures are those of the saved quantity
        QFETCH(bool, cellOpen);
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger();
        const double one = luxsSelect(s);
        auto *grid = editor<TDBGrid>("DBGrid3");
        const QModelIndex qty = grid->model()->index(0, 6);
        if (cellOpen) {
            grid->setFocus();
            grid->setCurrentIndex(qty);
            QTest::keyClick(grid, '3');
            // Confirms that the cell is still being edited; otherwise this case would only repeat
            // the other one.
            QVERIFY(grid->indexWidget(qty));
        } else {
            QVERIFY(grid->model()->setData(qty, QStringLiteral("3"), Qt::EditRole));
        }
        // Only the exit question is expected. Three pieces come to 151.52 lx, below the norm, so
        // there is no warning and the status stays "False".
        testsupport::answerBoxes({Answer::Yes});
        ProjectForm->close();
        QVERIFY(!ProjectForm->isVisible());
        QCOMPARE(testsupport::boxesShown().size(), 1);
        QCOMPARE(testsupport::boxesShown().first().objectName, QStringLiteral("ExitQuestion"));
        QCOMPARE(s.stored(QStringLiteral("SELECT Quantity FROM BuildingLEDslave")).toInt(), 3);
        QVERIFY2(qAbs(luxsSelect(s) - 3 * one) < 1e-9, qPrintable(QString::number(luxsSelect(s))));
        QCOMPARE(s.stored(QStringLiteral("SELECT Status FROM BuildingLEDmaster")).toString(), QStringLiteral("False"));
    }

    void articleValuesFitTheirColumns()
    {
        // the windows are laid out for Tahoma 8 pt, as the program sets it at start
        struct FontGuard {
            QFont before = QApplication::font();
            ~FontGuard() { QApplication::setFont(before); }
        } restore;
        // The font file is loaded only when the system has no Tahoma, because the width checks
        // below depend on that font's metrics.
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
        // The session has to open after setFont, so that the page is laid out with the font being
        // measured.
        LedSession s;
        openLivingRoom(s);
        for (const char *sku : {"OF-10-A", "E27-9W", "GU10-5W"}) {
            showArticle(QString::fromLatin1(sku));
            action("N11")->trigger(); // 257 lx in all: no overshoot warning

        }
        auto *grid = editor<TDBGrid>("DBGrid3");
        QAbstractItemModel *m = grid->model();
        QCOMPARE(grid->cellPadding(), 2);
        const QList<int> widths{40, -1, 35, 60, 60, 35, 55};
        for (int col = 0; col < widths.size(); ++col) {
            if (widths[col] > 0)
                QCOMPARE(grid->columnWidth(col), widths[col]);
            for (int row = 0; row < m->rowCount(); ++row) {
                const QString text = m->data(m->index(row, col)).toString();
                // Article number and name in columns 0 and 1 may be cut short; from the socket on,
                // a cut value would hide part of a figure.
                if (col >= 2) // figures and sockets fit whole
                    QVERIFY2(grid->textFits(row, col), qPrintable(text));
                // what does not fit is offered whole
                const QVariant tip = m->data(m->index(row, col), Qt::ToolTipRole);
                // A tooltip has to exist exactly when the text is cut: a missing one hides data,
                // and a needless one fails as well.
                QCOMPARE(tip.isValid(), !grid->textFits(row, col));
                if (tip.isValid())
                    QCOMPARE(tip.toString(), text);
            }
            const QVariant titleTip = m->headerData(col, Qt::Horizontal, Qt::ToolTipRole);
            // Row -1 asks textFits about the column title, which follows the same rule.
            QCOMPARE(titleTip.isValid(), !grid->textFits(-1, col));
        }
        // Rows follow the order in which the articles were added, so row 1 is E27-9W and row 0 is
        // OF-10-A.
        QCOMPARE(m->data(m->index(1, 2)).toString(), QStringLiteral("E27"));
        QCOMPARE(m->data(m->index(0, 4)).toString(), QStringLiteral("1600.00 lm"));
        QCOMPARE(m->data(m->index(0, 5)).toString(), QStringLiteral("4000 k"));
    }

    void overshootWarningUsesTheUsersSeparator()
    {
        struct LocaleGuard {
            QLocale before;
            ~LocaleGuard() { QLocale::setDefault(before); }
        } restore;
        // The guard above must already hold the old locale. Set before the session opens, the new
        // one applies both to the warning and to the lux field.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("GU10-5W"));
        // Two pieces in one row give the same 303.03 lx as two separate rows, so no box comes
        // until XGU10X is added.
        action("N21")->trigger();
        QCOMPARE(testsupport::boxTexts(), QStringList());
        testsupport::answerBoxes({Answer::Ok});
        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger();
        QTRY_COMPARE(testsupport::boxTexts(),
                     QStringList{QStringLiteral("The luxes of selected items are 17,85% higher than recomended")});
        QCOMPARE(overshootWarnings().size(), 1);
        QCOMPARE(editor<TDBEdit>("DBEdit10")->text(), QStringLiteral("353,54 lx"));
    }

    void nothingAddedWithoutAnArticle()
    {
        LedSession s;
        openLivingRoom(s);
        editor<QLineEdit>("Edit1")->setText(QStringLiteral("no such article"));
        QCOMPARE(DM1->DataBase->recordCount(), 0);
        auto *menu = editor<QMenu>("PopupMenu1");
        // Separators have no enabled state worth checking, so they are skipped here and below.
        for (QAction *a : menu->actions())
            QVERIFY(a->isSeparator() || !a->isEnabled());
        // the quantity dialog is modal: had it come, it would have been answered inside the call
        const WindowWatch dialog = testsupport::whenShown<TAddArticleForm>(QStringLiteral("AddArticleForm"),
                                                                           [](TAddArticleForm *w) { w->close(); });
        // The handlers are called directly because the menu actions are disabled: each of them has
        // to cope with an empty catalogue by itself.
        page()->Addmorearticles1Click();
        page()->DBCtrlGrid1DblClick();
        page()->AddArticles(4);
        QVERIFY(!dialog.fired());
        QVERIFY(!AddArticleForm->isVisible());
        QCOMPARE(testsupport::boxTexts(), QStringList());
        QCOMPARE(s.stored(QStringLiteral("SELECT COUNT(*) FROM BuildingLEDslave")).toInt(), 0);
        // an article in sight makes the commands available again
        editor<QLineEdit>("Edit1")->clear();
        for (QAction *a : menu->actions())
            QVERIFY(a->isSeparator() || a->isEnabled());
    }

    void searchInDataBase()
    {
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger();
        auto *kind = editor<QComboBox>("ComboBox1");
        editor<QLineEdit>("Edit1")->clear();
        // Leaves a filter that the search must replace; if the kind stayed on Industry, it could
        // hide the article being looked for.
        kind->setCurrentIndex(3); // Industry
        QCOMPARE(DM1->DataBase->recordCount(), 2);
        // In the second round the boxes already hold the right texts, so setting them changes
        // nothing and sends no signal; the search has to apply the filter itself.
        for (int round = 0; round < 2; ++round) {
            action("SearchinDataBase1")->trigger();
            QCOMPARE(kind->currentText(), QStringLiteral("All"));
            QCOMPARE(editor<QLineEdit>("Edit1")->text(), QStringLiteral("XGU10X"));
            QCOMPARE(editor<QLineEdit>("Edit2")->text(), QStringLiteral("Spot cold"));
            QCOMPARE(DM1->DataBase->recordCount(), 1);
            QCOMPARE(DM1->DataBase->fieldByName(QStringLiteral("SKU"))->asString(), QStringLiteral("XGU10X"));
            // the boxes already hold the texts: the search filters again all the same
            DM1->DataBase->setFilter(Filter::equals(QStringLiteral("ID"), -1));
            QCOMPARE(DM1->DataBase->recordCount(), 0);
        }
    }

    void resizingClearsTheFilter()
    {
        LedSession s;
        openLivingRoom(s);
        // Kind and text work together, and the text is matched without regard to case: "gu" leaves
        // two of the nine articles.
        editor<QComboBox>("ComboBox1")->setCurrentIndex(1);
        editor<QLineEdit>("Edit1")->setText(QStringLiteral("gu"));
        QCOMPARE(DM1->DataBase->recordCount(), 2);
        // The window leaves a possible maximised state first, so that the new size takes effect.
        ProjectForm->showNormal();
        ProjectForm->resize(ProjectForm->width() + 40, ProjectForm->height() + 40);
        // The resize may be handled a little later, so the test waits for the full catalogue
        // before it looks at the boxes.
        QTRY_COMPARE(DM1->DataBase->recordCount(), 9);
        QVERIFY(editor<QLineEdit>("Edit1")->text().isEmpty());
        QCOMPARE(editor<QComboBox>("ComboBox1")->currentIndex(), 0);
    }

    void pictureWindowFollowsTheRow()
    {
        LedSession s;
        openLivingRoom(s);
        showArticle(QStringLiteral("XGU10X"));
        action("N11")->trigger();
        showArticle(QStringLiteral("GU10-5W"));
        action("N11")->trigger();
        action("ViewPicture1")->trigger();
        QVERIFY(ArticlePicForm->isVisible());
        // The window must not be modal: the user goes on moving through the list while it is open,
        // as the test does with locate().
        QVERIFY(!ArticlePicForm->isModal());
        auto *image = child<TDBImage>(ArticlePicForm, "DBImage1");
        DM1->BuildingLEDslave->locate(QStringLiteral("SKU"), QStringLiteral("GU10-5W"));
        QTRY_COMPARE(image->image().size(), QSize(8, 8));
        DM1->BuildingLEDslave->locate(QStringLiteral("SKU"), QStringLiteral("XGU10X"));
        // An article without a picture has to clear the image, or the previous article's picture
        // would stay beside the wrong row.
        QTRY_VERIFY(image->image().isNull());
        // Escape is sent to the widget with the focus, so the picture window has to be active
        // before the key is pressed.
        ArticlePicForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ArticlePicForm));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!ArticlePicForm->isVisible());
        action("ViewPicture1")->trigger();
        child<QPushButton>(ArticlePicForm, "Button1")->click();
        QVERIFY(!ArticlePicForm->isVisible());
    }

    void fullScreenBrowser()
    {
        LedSession s;
        openLivingRoom(s);
        editor<QComboBox>("ComboBox1")->setCurrentIndex(2); // Office
        editor<QLineEdit>("Edit1")->setText(QStringLiteral("10"));
        QCOMPARE(DM1->DataBase->recordCount(), 3);

        // Shared with the callback and set only on its last line, so it stays false when a check
        // in there returns early.
        auto checked = std::make_shared<bool>(false);
        const WindowWatch browser = testsupport::whenShown<TFullScreenDBForm>(
            QStringLiteral("FullScreenDBForm"), [checked](TFullScreenDBForm *w) {
          // The checks run in a lambda of their own because a failing QCOMPARE returns from the
          // enclosing function. This way the code after it still runs and closes the window.
          [&] {
            QCOMPARE(w, FullScreenDBForm);
            QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentText(), QStringLiteral("Office"));
            QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QStringLiteral("10"));
            QCOMPARE(DM1->DataBase->recordCount(), 3);
            auto *grid = child<TDBCtrlGrid>(w, "DBCtrlGrid1");

            // one article per wheel event, whatever the delta
            auto wheel = [grid](int delta) {
                const QPoint local = grid->rect().center();
                QWheelEvent e(local, grid->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
                QApplication::sendEvent(grid, &e);
            };
            // Starts at row 0 of the three filtered articles. One notch down, six notches down and
            // three notches up lead to rows 1, 2 and 1, one step each.
            DM1->DataBase->first();
            wheel(-120);
            QCOMPARE(DM1->DataBase->currentRow(), 1);
            wheel(-720);
            QCOMPARE(DM1->DataBase->currentRow(), 2);
            wheel(360);
            QCOMPARE(DM1->DataBase->currentRow(), 1);

            // resizing sets the rows from the height and keeps the filter
            w->resize(984, 900);
            QTRY_COMPARE(grid->rowCount(), grid->height() / 73);
            // Unlike the room page, which drops its filter when resized, the browser still shows
            // the three articles.
            QCOMPARE(DM1->DataBase->recordCount(), 3);

            child<QPushButton>(w, "BitBtn1")->click();
            QVERIFY(child<QLineEdit>(w, "Edit1")->text().isEmpty());
            QCOMPARE(child<QComboBox>(w, "ComboBox1")->currentIndex(), 0);
            QCOMPARE(DM1->DataBase->recordCount(), 9);
            DM1->DataBase->first();
            // The double-click aims at slot 4, the fifth panel, which exists only if at least five
            // panels fit.
            QVERIFY(grid->rowCount() >= 5);
            QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(30, 4 * grid->panelHeight() + 10));
            *checked = true;
          }();
            if (w->isVisible())
                w->close(); // a failed check must not leave the test waiting
        });
        // The browser is modal, so click() returns only after the callback has run and the window
        // has closed.
        editor<QPushButton>("BitBtn2")->click();
        QVERIFY(browser.fired());
        QVERIFY(*checked);
        QVERIFY(!FullScreenDBForm->isVisible());

        // the catalogue is left as the browser left it; the room page's boxes are unchanged
        QCOMPARE(DM1->DataBase->recordCount(), 9);
        // Page and browser share one catalogue table. The row that was double-clicked is therefore
        // current on the page too, and the cleared filter stays cleared although the page's boxes
        // still read Office and 10.
        QCOMPARE(DM1->DataBase->currentRow(), 4);
        QCOMPARE(DM1->DataBase->fieldByName(QStringLiteral("SKU"))->asString(), QStringLiteral("HB-100"));
        QCOMPARE(editor<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Office"));
        QCOMPARE(editor<QLineEdit>("Edit1")->text(), QStringLiteral("10"));
        // 12000 x 300 / 5940 is about 606 lx, twice the norm of 300.
        testsupport::answerBoxes({Answer::Ok}); // 12000 lm overshoot the norm
        doubleClickCurrent(editor<TDBCtrlGrid>("DBCtrlGrid1"));
        QCOMPARE(articleRows(s), (QList<QVariantList>{{"HB-100", 1}}));
        QTRY_COMPARE(overshootWarnings().size(), 1);
        QCOMPARE(testsupport::boxesShown().size(), 1);

        // a second opening takes over the new kind, the texts being the same
        editor<QComboBox>("ComboBox1")->setCurrentIndex(1);
        auto kindSeen = std::make_shared<QString>();
        const WindowWatch again = testsupport::whenShown<TFullScreenDBForm>(
            QStringLiteral("FullScreenDBForm"), [kindSeen](TFullScreenDBForm *w) {
                *kindSeen = child<QComboBox>(w, "ComboBox1")->currentText();
                // This BitBtn2 belongs to the browser and closes it; the page's button of the same
                // name is the one that opens it.
                child<QPushButton>(w, "BitBtn2")->click();
            });
        editor<QPushButton>("BitBtn2")->click();
        QVERIFY(again.fired());
        QCOMPARE(*kindSeen, QStringLiteral("Home"));
        QCOMPARE(DM1->DataBase->recordCount(), 2);
    }
};

QTEST_MAIN(TestLedSelection)
#include "tst_ledselection.moc"
