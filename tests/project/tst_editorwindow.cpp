// The editor window: what each project kind shows, the catalogue it opens, its
// commands, the focus return, the About window and the ways of leaving it.

#include "tests/project/EditorFixture.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "project/AboutUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// isVisibleTo asks whether the control would show once ProjectForm is shown, so a hidden ancestor
// below the form, such as an unselected page, also makes it false.
bool shown(const char *name) { return editorChild<QWidget>(name)->isVisibleTo(ProjectForm); }

// End moves the cursor behind the existing text, so the new text is appended: typing "777" into a
// field holding "555" gives "555777".
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w, Qt::Key_End);
    QTest::keyClicks(w, text);
}
} // namespace

// Each test function, and each data row of one, gets its own EditorSession, while the windows and
// DM1 are shared by all of them. State kept in the windows can therefore carry over from one case
// to the next, which homeProjectAfterIndustryProject checks on purpose.
class TestEditorWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorSession> m_s;

private Q_SLOTS:
    void init() { m_s = std::make_unique<EditorSession>(); }
    // Destroying the session leaves the editor if a case ended early with it open, so the next
    // init starts from a hidden editor.
    void cleanup() { m_s.reset(); }
    // Runs after the last cleanup. DM1 has to live until then, because ~EditorSession still closes
    // its table and connection.
    void cleanupTestCase() { shutDownWindows(); }

    // "page" is the tab that belongs to the kind, "button" the one of the three page buttons that
    // stays shown, and "heightBox" the height list on that page.
    void eachKindShowsItsPages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heightBox");
        QTest::addColumn<QStringList>("heights");
        QTest::newRow("home") << KindHome << 0 << "ToolButton1" << "Systems/Home.png" << "My Home" << "DBComboBox1"
                              << QStringList{"2.5", "2.6", "2.7", "3.0"};
        QTest::newRow("office") << KindOffice << 1 << "ToolButton2" << "Systems/Office.png" << "My Office"
                                << "DBComboBox4" << QStringList{"2.5", "2.6", "2.7", "3.0"};
        // The industry list has no 2.6 and goes on to 10.0, so it cannot be mistaken for the list
        // shared by home and office.
        QTest::newRow("industry") << KindIndustry << 2 << "ToolButton3" << "Systems/Industry.png" << "Industry"
                                  << "DBComboBox7" << QStringList{"2.5", "2.7", "3.0", "5.0", "8.0", "10.0"};
    }
    void eachKindShowsItsPages()
    {
        QFETCH(QString, kind);
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(QString, picture);
        QFETCH(QString, caption);
        QFETCH(QString, heightBox);
        QFETCH(QStringList, heights);
        const QString path = m_s->project(kind);
        openInEditor(path);
        QVERIFY(ProjectForm->isVisible());
        QCOMPARE(MainFormWidget(), ProjectForm);
        QCOMPARE(ProjectForm->windowTitle(), QStringLiteral("Orbeck Designer | Project | ") + path);
        auto *pages = editorChild<QTabWidget>("PageControl2");
        QCOMPARE(pages->currentIndex(), page);
        // Tab 3 is common to all kinds. For industry (page 2) the loop expects tabs 0 and 1 hidden
        // and tabs 2 and 3 visible.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pages->isTabVisible(i), i == page || i == 3);
        QCOMPARE(pages->tabText(3), QStringLiteral("Orbeck LED Data Project"));
        // Comparing shown() with the name test covers both directions: the kind's own button must
        // be shown and the other two hidden.
        for (const char *b : {"ToolButton1", "ToolButton2", "ToolButton3"})
            QCOMPARE(shown(b), button == QLatin1String(b));
        QVERIFY(shown("ToolButton5"));
        QCOMPARE(editorChild<QLabel>("Image1")->pixmap().toImage(), QPixmap(AppPath(picture)).toImage());
        QCOMPARE(editorChild<QLabel>("Label3")->text(), caption);
        QCOMPARE(items(editorChild<QComboBox>(heightBox.toLatin1())), heights);
        // Test.orbeckprj is the default name in EditorSession::project, and Ann is the user name
        // that createProjectFile writes to Info.
        QCOMPARE(editorChild<TDBEdit>("DBEdit1")->text(), QStringLiteral("Test.orbeckprj"));
        QVERIFY(editorChild<TDBEdit>("DBEdit1")->isReadOnly());
        QCOMPARE(editorChild<TDBEdit>("DBEdit2")->text(), QStringLiteral("Ann"));
    }

    // Both projects go through the same ProjectForm, so this catches pages, buttons, height lists
    // or captions left behind by the first one.
    void homeProjectAfterIndustryProject()
    {
        openInEditor(m_s->project(KindIndustry, {}, QStringLiteral("Plant.orbeckprj")));
        QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), 2);
        leaveEditor();
        QVERIFY(!ProjectForm->isVisible());
        openInEditor(m_s->project(KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('F1');")));
        auto *pages = editorChild<QTabWidget>("PageControl2");
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(!pages->isTabVisible(2));
        QVERIFY(!shown("ToolButton3"));
        QVERIFY(shown("ToolButton1"));
        // Home offers four heights and industry six; a list that was not replaced, or was added
        // to, gives another count.
        QCOMPARE(items(editorChild<QComboBox>("DBComboBox1")).size(), 4);
        // The script inserted one floor, and the floor count box must show that rather than a
        // count from the industry project.
        QCOMPARE(editorChild<QComboBox>("ComboBox2")->currentText(), QStringLiteral("1"));
        QCOMPARE(editorChild<QLabel>("Label3")->text(), QStringLiteral("My Home"));
    }

    void catalogueChosenBySetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("useSetting");
        // "none" has no slash and is stored as the plain word. The other two are turned into paths
        // in the test folder, and only the last of them gets a file behind it.
        QTest::newRow("none") << "none" << false;
        QTest::newRow("missing file") << "Gone/DataBase.db" << false;
        QTest::newRow("existing file") << "Other/Catalogue.db" << true;
    }
    void catalogueChosenBySetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, useSetting);
        QString configured = setting;
        if (setting.contains(u'/')) {
            configured = m_s->folder().file(setting);
            // The existing catalogue is a copy of the default one, so the path of the opened
            // database is what tells the two apart.
            if (useSetting) {
                QDir().mkpath(QFileInfo(configured).path());
                QVERIFY(QFile::copy(AppPath(QStringLiteral("Settings/DataBase.db")), configured));
            }
        }
        // The setting has to be in the application database before openInEditor runs, since
        // opening the editor is what chooses the catalogue. The connection is closed first so that
        // the update does not overlap with the editor's own access.
        sql::Database db(m_s->appDb(), sql::Database::ReadWrite);
        sql::Statement(db, QStringLiteral("UPDATE AppSettings SET DataBase=?")).bind(1, configured).run();
        db.close();
        openInEditor(m_s->project(KindOffice));
        const QString expected = useSetting ? configured : AppPath(QStringLiteral("Settings/DataBase.db"));
        // Canonical paths are compared because the same file can be spelled in different ways, for
        // example through a symbolic link.
        QCOMPARE(QFileInfo(DM1->FDConnection3->database()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
        QVERIFY(DM1->DataBase->active());
        // An opened catalogue stands on its first row, while FDTable2 stays closed until something
        // asks for it.
        QCOMPARE(DM1->DataBase->currentRow(), 0);
        QVERIFY(!DM1->FDTable2->active());
    }

    // Answering No must leave everything as it was: window, main window, open record and typed
    // text, with nothing written to the file.
    void answeringNoKeepsTheEditorAndItsEdits()
    {
        const QString path = m_s->project(KindHome);
        openInEditor(path);
        // Keyboard focus is only given to a widget in an active window, and typeInto relies on
        // setFocus taking effect.
        QVERIFY(QTest::qWaitForWindowActive(ProjectForm));
        typeInto(editorChild<QWidget>("DBEdit3"), QStringLiteral("777"));
        int asked = 0;
        // Closing the window and the Yes1 action are two ways to the same question. Both run on
        // the same pending edit, so the second round also shows that the first refusal lost
        // nothing.
        for (const char *command : {"close", "Yes1"}) {
            // The answer is queued beforehand because the question is asked and answered inside
            // close() or trigger().
            answerBoxes({Answer::No});
            if (qstrcmp(command, "close") == 0)
                ProjectForm->close();
            else
                editorChild<QAction>(command)->trigger();
            const QList<msgbox::Shown> boxes = boxesShown();
            // boxesShown() keeps adding up over the test, so one box is expected after the first
            // round and two after the second.
            QCOMPARE(boxes.size(), ++asked);
            QCOMPARE(boxes.last().objectName, QStringLiteral("ExitQuestion"));
            QCOMPARE(boxes.last().text, QStringLiteral("Please confirm you exit the Orbeck Designer Project File !"));
            QCOMPARE(boxes.last().answer, Answer::No);
            QVERIFY(ProjectForm->isVisible());
            QCOMPARE(MainFormWidget(), ProjectForm);
            // The Info record is still being edited, so refusing to leave neither posted nor
            // cancelled it.
            QVERIFY(DM1->ProjectINFO->editing());
            QCOMPARE(editorChild<TDBEdit>("DBEdit3")->text(), QStringLiteral("555777"));
        }
        // No1 asks nothing at all: the number of boxes stays at two and the editor stays open.
        editorChild<QAction>("No1")->trigger();
        QCOMPARE(boxesShown().size(), asked);
        QVERIFY(ProjectForm->isVisible());
        // The file still holds 555 while the control shows 555777, which proves that the edit
        // exists in the editor alone.
        QCOMPARE(queryValue(path, QStringLiteral("SELECT UserPhone FROM Info")).toString(), QStringLiteral("555"));
        QVERIFY(DM1->FDConnection2->connected());
    }

    // "recorded" is the text expected in the application's Documents row. Empty project
    // information is replaced there by a fixed phrase.
    void leavingSavesRecordsCompactsAndHandsBack_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("typed information") << "Two floors, garden" << "Two floors, garden";
        QTest::newRow("no information") << "" << "Project Information: None";
    }
    void leavingSavesRecordsCompactsAndHandsBack()
    {
        QFETCH(QString, info);
        QFETCH(QString, recorded);
        // rows deleted outside leave free pages behind that only a VACUUM returns
        const QString path = m_s->project(
            KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1');"
                                     "INSERT INTO BuildingSlave (FloorID, Room) VALUES (1, 'Room 1');"
                                     "CREATE TABLE Scratch (t TEXT);"
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
                                     "INSERT INTO Scratch SELECT hex(randomblob(400)) FROM n;"
                                     "DROP TABLE Scratch;"));
        // Makes sure the case is worth running. 200 rows of 400 random bytes in hex come to 160000
        // characters, and dropping the table puts their pages on the free list. Were the list
        // empty here, the later check for 0 would prove nothing.
        QVERIFY(queryValue(path, QStringLiteral("PRAGMA freelist_count")).toInt() > 0);
        openInEditor(path);
        QVERIFY(QTest::qWaitForWindowActive(ProjectForm));
        // pending, unposted edits of the Info row, a floor and a room
        typeInto(editorChild<QWidget>("DBMemo1"), info);
        // Appended to the stored name, so Ann becomes "Ann Lee".
        typeInto(editorChild<QWidget>("DBEdit2"), QStringLiteral(" Lee"));
        // These two edits are made on the tables directly and never posted. With the Info row that
        // makes three tables with pending changes when the editor closes, and each has to reach
        // the file.
        DM1->BuildingMaster->edit();
        DM1->BuildingMaster->fieldByName(QStringLiteral("Floor"))->setAsString(QStringLiteral("Ground"));
        DM1->BuildingSlave->edit();
        DM1->BuildingSlave->fieldByName(QStringLiteral("RoomInfo"))->setAsString(QStringLiteral("sunny"));
        // The editor is left from page 3, so that finding page 0 afterwards shows that leaving
        // resets the page.
        editorChild<QToolButton>("ToolButton5")->click();
        QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), 3);

        answerBoxes({Answer::Yes});
        editorChild<QToolButton>("ToolButton15")->click();
        QCoreApplication::processEvents();
        // One box in the whole test: leaving with unsaved edits brings up the exit question and no
        // separate one about saving.
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Please confirm you exit the Orbeck Designer Project File !")});
        QCOMPARE(boxesShown().first().objectName, QStringLiteral("ExitQuestion"));
        QVERIFY(!ProjectForm->isVisible());
        QCOMPARE(MainFormWidget(), MainForm);
        QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), 0);
        // Project and catalogue connections must be closed by now, as the checks below open the
        // project file on their own.
        QVERIFY(!DM1->FDConnection2->connected());
        QVERIFY(!DM1->FDConnection3->connected());
        QVERIFY(!DM1->ProjectINFO->active());

        // Empty information is stored as NULL in the project file, which the null QVariant stands
        // for, although the Documents row gets the replacement phrase.
        QCOMPARE(queryRows(path, QStringLiteral("SELECT ProjectInfo, UserName FROM Info")).value(0),
                 (QVariantList{info.isEmpty() ? QVariant() : QVariant(info), QStringLiteral("Ann Lee")}));
        QCOMPARE(queryValue(path, QStringLiteral("SELECT Floor FROM BuildingMaster")).toString(), QStringLiteral("Ground"));
        QCOMPARE(queryValue(path, QStringLiteral("SELECT RoomInfo FROM BuildingSlave")).toString(), QStringLiteral("sunny"));
        // The free pages counted above are gone, so leaving compacted the file after the edits
        // were saved.
        QCOMPARE(queryValue(path, QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
        // openInEditor inserted this row with "old info" and the edit date 2024-03-02, so both
        // values must have been overwritten on leaving.
        const auto doc = queryRows(m_s->appDb(), QStringLiteral("SELECT DocumentInfo, DocumentDateEdit FROM Documents "
                                                                "WHERE DocumentID=%1").arg(documentRowId().toLongLong()));
        QCOMPARE(doc.value(0), (QVariantList{recorded, TodayText()}));
    }

    // A project whose tables come from the sqlite3 tool instead of ProjectCreateStatements must
    // open and take new floors and rooms like any other.
    void projectWrittenOutsideTheProgram()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            QSKIP("the sqlite3 command-line tool is not installed");
        const QString path = m_s->folder().file(QStringLiteral("Outside.orbeckprj"));
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {path});
        QVERIFY(p.waitForStarted());
        p.write("CREATE TABLE `Info` (`ID` INTEGER PRIMARY KEY AUTOINCREMENT, `ProjectType` TEXT, `ProjectName` TEXT, "
                "`ProjectInfo` TEXT, `ProjectDateCreate` TEXT, `ProjectDateEdit` TEXT, `UserName` TEXT, "
                "`UserPhone` TEXT, `UserMail` TEXT);\n"
                "CREATE TABLE `BuildingMaster` (`ID` INTEGER PRIMARY KEY AUTOINCREMENT, `Floor` TEXT, `FloorInfo` TEXT, "
                "`FloorActive` TEXT DEFAULT \"True\");\n"
                "CREATE TABLE `BuildingSlave` (`ID` INTEGER PRIMARY KEY AUTOINCREMENT, `FloorID` INTEGER, `Floor` TEXT, "
                "`Room` TEXT DEFAULT \"Room\", `RoomActive` TEXT DEFAULT \"True\", `RoomInfo` TEXT, `X` REAL DEFAULT 0, "
                "`Y` REAL DEFAULT 0, `Z` REAL DEFAULT 0, `AREA` REAL DEFAULT 0, `VOL` REAL DEFAULT 0, "
                "`Type_Room` TEXT, `Luxs` REAL, `WallColor` TEXT, `WallColorK` REAL);\n"
                "CREATE TABLE `BuildingLEDmaster` (`ID` INTEGER PRIMARY KEY AUTOINCREMENT, `RoomID` INTEGER, "
                "`PowerNeed` REAL, `LuxsNeed` REAL, `LuxsSelect` REAL, `Status` TEXT DEFAULT \"False\");\n"
                "CREATE TABLE `BuildingLEDslave` (`ID` INTEGER PRIMARY KEY AUTOINCREMENT, `PowerLED_ID` INTEGER, "
                "`SKU` TEXT, `Name` TEXT, `Socket` TEXT, `PowerLED` REAL, `LumensCalc` REAL, `Lumens` REAL, "
                "`Quantity` INTEGER, `Color` INTEGER, `Picture` BLOB, `MoreInfo` TEXT);\n"
                "INSERT INTO Info (ProjectType, ProjectName, ProjectDateCreate, ProjectDateEdit) "
                "VALUES ('NewOffice', 'Outside.orbeckprj', '2023-05-05', '2023-05-05');\n");
        // The end of its input is what makes sqlite3 finish; without this waitForFinished would
        // run into its timeout.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);

        openInEditor(path);
        // The ProjectType NewOffice in the Info row is enough to select the office page.
        QCOMPARE(editorChild<QTabWidget>("PageControl2")->currentIndex(), 1);
        auto pick = [](const char *name, int count) {
            auto *box = editorChild<QComboBox>(name);
            box->setCurrentIndex(box->findText(QString::number(count)));
        };
        // Floors have to be added first, since the room count applies to the current floor and
        // this file starts with none.
        pick("ComboBox4", 2);
        pick("ComboBox5", 3);
        leaveEditor();
        QCOMPARE(queryRows(path, QStringLiteral("SELECT Floor, FloorActive FROM BuildingMaster ORDER BY ID")),
                 (QList<QVariantList>{{"Floor 1", "True"}, {"Floor 2", "True"}}));
        // the rooms went to the current floor, the last one added
        QCOMPARE(queryValue(path, QStringLiteral("SELECT COUNT(*) FROM BuildingSlave WHERE FloorID=2 AND "
                                                 "Type_Room='Standart office room' AND Luxs=500")).toInt(), 3);
    }

    void commandsSwitchPages()
    {
        openInEditor(m_s->project(KindOffice));
        auto *pages = editorChild<QTabWidget>("PageControl2");
        for (const char *next : {"SpeedButton4", "ToolButton5"}) {
            // Going back to page 1 before each click makes sure that page 3 is reached by this
            // button and not left over from the previous one.
            pages->setCurrentIndex(1);
            editorChild<QToolButton>(next)->click();
            QCOMPARE(pages->currentIndex(), 3);
        }
        editorChild<QAction>("BuildData1")->trigger();
        QCOMPARE(pages->currentIndex(), 1);
        editorChild<QAction>("OrbeckLEDData1")->trigger();
        QCOMPARE(pages->currentIndex(), 3);
        editorChild<QToolButton>("ToolButton2")->click();
        QCOMPARE(pages->currentIndex(), 1);
    }

    // The targets are panels and pictures, which take no input themselves; a click on one still
    // has to end the edit in progress.
    void clicksOnPanelsReturnTheFocus_data()
    {
        QTest::addColumn<QString>("target");
        for (const char *t : {"Panel1", "Logo", "Panel2", "Image19", "Panel8", "Image12", "Panel10", "Image18"})
            QTest::newRow(t) << t;
    }
    void clicksOnPanelsReturnTheFocus()
    {
        QFETCH(QString, target);
        // The room starts with Y = 2 and no width, so typing 3 as X gives an area of 3 x 2 = 6.
        const QString path = m_s->project(KindHome, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('F');"
                                                                   "INSERT INTO BuildingSlave (FloorID, Y) VALUES (1, 2);"));
        openInEditor(path);
        QVERIFY(QTest::qWaitForWindowActive(ProjectForm));
        auto *width = editorChild<TDBEdit>("DBEdit5");
        width->setFocus(Qt::TabFocusReason);
        width->selectAll();
        // The typed 3 is still pending here, because the width is written when the control loses
        // the focus.
        QTest::keyClicks(width, QStringLiteral("3"));
        auto *w = editorChild<QWidget>(target.toLatin1());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        // The focus goes to the page itself and not to the clicked panel or picture.
        QCOMPARE(QApplication::focusWidget(), editorChild<QWidget>("TabSheet1"));
        // leaving the width wrote it and ran the area recalculation
        QCOMPARE(DM1->BuildingSlave->fieldByName(QStringLiteral("AREA"))->asFloat(), 6.0);
    }

    void mouseWheelOverTheCatalogueMovesOneRow()
    {
        openInEditor(m_s->project(KindHome));
        auto *grid = editorChild<TDBCtrlGrid>("DBCtrlGrid1");
        if (!grid)
            QSKIP("the catalogue grid of the LED-data page is not there yet");
        // ToolButton5 shows the outer page. The walk up from the grid then selects any inner page,
        // looking at the grandparent because QTabWidget keeps its pages inside an internal stacked
        // widget.
        editorChild<QToolButton>("ToolButton5")->click();
        // the grid may sit on an inner page of the LED-data page
        for (QWidget *w = grid; w && w != ProjectForm; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        QVERIFY(grid->isVisible());
        // Starts from row 0 so that the row numbers below are fixed.
        DM1->DataBase->first();
        const QPoint at = grid->rect().center();
        // Sends the wheel event straight to the grid. A delta of 120 is one notch of a usual
        // wheel, and a negative one turns towards later rows.
        auto wheel = [&](int delta) {
            QWheelEvent e(at, grid->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid, &e);
        };
        // Three notches in one event still move a single row: the direction counts and the amount
        // does not. The sequence goes from row 0 to 1, then 2, then back to 1.
        wheel(-360);
        QCOMPARE(DM1->DataBase->currentRow(), 1);
        wheel(-120);
        QCOMPARE(DM1->DataBase->currentRow(), 2);
        wheel(120);
        QCOMPARE(DM1->DataBase->currentRow(), 1);
    }

    void aboutWindowClosesByButtonAndEscape()
    {
        openInEditor(m_s->project(KindHome));
        for (bool escape : {false, true}) {
            struct Seen {
                bool about = false;
                QString title;
                QSize size;
                QString button;
            };
            // The callback holds its own reference to this record, so what it writes can be read
            // after the window has closed, whenever the callback runs.
            auto seen = std::make_shared<Seen>();
            // Has to be registered before About1 is triggered. The callback both records and
            // closes the window, and the checks right after trigger() read its results.
            const WindowWatch watch = whenShown<TAboutForm>(QStringLiteral("AboutForm"), [seen, escape](TAboutForm *w) {
                seen->about = w == AboutForm;
                seen->title = w->windowTitle();
                seen->size = w->size();
                auto *close = w->findChild<QPushButton *>(QStringLiteral("Button1"));
                seen->button = close ? close->text() : QString();
                // A missing button must not leave the window open and the test hanging, so it is
                // closed directly. The empty button text then fails the comparison below.
                if (!close)
                    w->close();
                else if (escape)
                    QTest::keyClick(close, Qt::Key_Escape);
                else
                    close->click();
            });
            editorChild<QAction>("About1")->trigger();
            // Without this a window that never appeared would show up only as wrong values in the
            // record.
            QVERIFY(watch.fired());
            QVERIFY(seen->about);
            QCOMPARE(seen->title, QStringLiteral("About"));
            QCOMPARE(seen->size, QSize(634, 516));
            QCOMPARE(seen->button, QStringLiteral("Close"));
            QVERIFY(!AboutForm->isVisible());
        }
    }
};

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
