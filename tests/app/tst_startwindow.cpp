// The start window: the recent list, the three opening paths and their
// hand-over to the editor, the shortcut deletions, the buttons and the exit.
#include "tests/app/ShellFixture.h"

#include "app/MainUnit.h"
#include "app/WaitUnit.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/dataset/AppPaths.h"
#include "data/widgets/DBGrid.h"
#include "project/ProjectUnit.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace testsupport;
using namespace shelltest;

// Registers the message-box answer as a meta type because the _data slots store it in QTest
// columns and QFETCH reads it back by that type.
Q_DECLARE_METATYPE(msgbox::Answer)

class TestStartWindow : public QObject {
    Q_OBJECT
private:
    // Owned copy of the application folder, made in init and dropped in cleanup. The helper file()
    // dereferences it, so a path can be built only inside a running test, not in a _data slot.
    // This is why the data rows hold names or relative paths and the test bodies resolve them.
    std::unique_ptr<AppFolderCopy> m_app;
    QString file(const QString &rel) const { return m_app->file(rel); }
    // Gives the ISO day, the text form in which the tests expect the edit dates of both the list
    // and the project file.
    QString today() const { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    QVariant cell(const QString &sql) const { return queryValue(appDb(), sql); }

private Q_SLOTS:
    // The windows are built once and shared by all the tests below, so anything a test leaves in
    // them would reach the next one. That is why init and cleanup both reset them. The
    // command-line project is set empty so that showing the start window begins with the list and
    // not with a project.
    void initTestCase()
    {
        orbeckInitImages();
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    // Gives each data row its own folder copy, so list rows, projects and settings written by one
    // case cannot be seen by the next. The copy is made before the windows are reset.
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
    }
    // Reverses the order of init: the windows are reset while their folder still exists, and only
    // then is the copy released.
    void cleanup()
    {
        resetWindows();
        m_app.reset();
    }

    void listOrderAndVisibility_data()
    {
        QTest::addColumn<QStringList>("rows"); // name|date
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty list hidden") << QStringList{} << QStringList{};
        // Bravo and Delta share 2024-03-01, so the name decides and Bravo comes first although it
        // was added last. Alpha (2024-01-01) and Zulu (2023-12-31) follow by falling date, which
        // shows that the date outranks the name.
        QTest::newRow("date first, then name")
            << QStringList{"Alpha|2024-01-01", "Delta|2024-03-01", "Bravo|2024-03-01", "Zulu|2023-12-31"}
            << QStringList{"Bravo", "Delta", "Alpha", "Zulu"};
    }
    void listOrderAndVisibility()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        // Each row text is cut at the bar: "Alpha|2024-01-01" gives the name "Alpha", a path of
        // that name in the folder copy and the date. No file is created there, so the list has to
        // show entries without looking for their files.
        for (const QString &r : rows)
            addRecentRow(r.section(u'|', 0, 0), file(r.section(u'|', 0, 0)), r.section(u'|', 1, 1));
        showStartWindow();
        QCOMPARE(MainForm->DBCtrlGrid1->isVisible(), !shown.isEmpty());
        QStringList names;
        TTable *t = DM1->FDTable1;
        // Walks the table itself, so the names come in the order the list is sorted, not the order
        // of insertion. The walk ends past the last row, hence the first() afterwards.
        for (t->first(); !t->eof(); t->next())
            names << t->fieldByName(QStringLiteral("DocumentName"))->asString();
        QCOMPARE(names, shown);
        t->first();
        QCOMPARE(MainForm->Panel1->isVisible(), true);
    }

    // The settings are written behind the window's back and the global UserName is cleared, so the
    // values compared later must have been read when the window was shown. The Cyrillic name also
    // checks that the text survives the way from the database.
    void showReadsSettingsAndDate()
    {
        queryValue(appDb(), QStringLiteral("UPDATE AppSettings SET UserName='Ана', UserPhone='555', UserMail='a@b.c'"));
        UserName.clear();
        showStartWindow();
        QCOMPARE(UserName, QStringLiteral("Ана"));
        QCOMPARE(UserPhone, QStringLiteral("555"));
        QCOMPARE(UserMail, QStringLiteral("a@b.c"));
        // The five trailing spaces are part of the expected label text, and the date follows the
        // short format of the default locale.
        QCOMPARE(MainForm->StatusPanel2->text(),
                 QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + QStringLiteral("     "));
        QCOMPARE(MainForm->StatusPanel1->text(), QStringLiteral("Select and start work..."));
        // Reading the settings must not leave their table open; webAndShop makes the same check
        // after a button click.
        QVERIFY(!DM1->FDTable2->active());
    }

    void resizeKeepsCentrePanelCentred_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("minimum") << QSize(1000, 590);
        // Odd sizes bring integer division into play. For a background 1043 wide, (1043 - 640) / 2
        // is 201 and not 201.5, so the panel would stand at 201 + 290 = 491.
        QTest::newRow("odd large") << QSize(1333, 911);
    }
    void resizeKeepsCentrePanelCentred()
    {
        QFETCH(QSize, size);
        showStartWindow();
        // A maximised window may not take a given size, so the state is set back to normal first.
        // The new size can arrive later through the window system, which is why it is awaited
        // before any position is read.
        MainForm->setWindowState(Qt::WindowNoState);
        MainForm->resize(size);
        QTRY_COMPARE(MainForm->size(), size);
        const QWidget *bg = MainForm->BackgroundImage;
        QCOMPARE(bg->x(), 290);
        QCOMPARE(MainForm->Panel1->pos(),
                 QPoint((bg->width() - 640) / 2 + 290, (bg->height() - 480) / 2));
        // A list row takes 80 pixels: a height of 560 gives 7 rows. The lower limit of 1 covers a
        // list lower than one row, where the division would give 0.
        QCOMPARE(MainForm->DBCtrlGrid1->rowCount(), qMax(1, MainForm->DBCtrlGrid1->height() / 80));
        QCOMPARE(MainForm->Panel2->width(), 290);
    }

    void deleteShortcuts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("one, yes, last entry") << "one" << Answer::Yes << 1 << QStringList{};
        QTest::newRow("one, no") << "one" << Answer::No << 1 << QStringList{"P0"};
        // With two rows P0 is on top and current, so it is the one removed and P1 stays. The
        // one-row case above ends with an empty list, which must then be hidden.
        QTest::newRow("one, yes, current row goes") << "one" << Answer::Yes << 2 << QStringList{"P1"};
        QTest::newRow("all, yes") << "all" << Answer::Yes << 3 << QStringList{};
        QTest::newRow("all, no") << "all" << Answer::No << 3 << QStringList{"P0", "P1", "P2"};
    }
    void deleteShortcuts()
    {
        QFETCH(QString, command);
        QFETCH(Answer, answer);
        QFETCH(int, rows);
        QFETCH(QStringList, left);
        // The months fall as i grows: P0 gets 2024-09-01, P1 2024-08-01 and P2 2024-07-01. The
        // list shows the newest first, so P0 is the current row when the command runs. Real
        // project files are written so that their survival can be checked at the end.
        for (int i = 0; i < rows; ++i) {
            const QString path = file(QStringLiteral("P%1.orbeckprj").arg(i));
            writeProject(path, KindHome, QStringLiteral("P%1").arg(i));
            addRecentRow(QStringLiteral("P%1").arg(i), path, QStringLiteral("2024-0%1-01").arg(9 - i));
        }
        showStartWindow();
        // The answer has to be queued before the action is triggered, because the question is
        // asked and answered inside trigger(). The checks below rely on it being finished when
        // that call returns.
        answerBoxes({answer});
        if (command == QLatin1String("one"))
            MainForm->Deleteshortcut1->trigger();
        else
            MainForm->DeleteAllshortcuts1->trigger();
        QCOMPARE(boxTexts(), QStringList{command == QLatin1String("one") ? Messages::ConfirmRemoveShortcut()
                                                                          : Messages::ConfirmDeleteAllShortcuts()});
        QCOMPARE(boxesShown()[0].kind, msgbox::Kind::Ask);
        QCOMPARE(recentNames(), left);
        QCOMPARE(MainForm->DBCtrlGrid1->isVisible(), !left.isEmpty());
        for (int i = 0; i < rows; ++i) // shortcuts only: the projects stay
            QVERIFY(QFile::exists(file(QStringLiteral("P%1.orbeckprj").arg(i))));
    }

    void missingFileQuestion_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("yes removes the row") << Answer::Yes << 0;
        QTest::newRow("no keeps it") << Answer::No << 1;
    }
    void missingFileQuestion()
    {
        QFETCH(Answer, answer);
        QFETCH(int, rowsLeft);
        // The row points to a file that was never written, so opening it must lead to the question
        // instead of the editor.
        addRecentRow(QStringLiteral("Gone"), file(QStringLiteral("gone.orbeckprj")), QStringLiteral("2024-01-01"));
        showStartWindow();
        answerBoxes({answer});
        MainForm->SpeedButton1->click();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Selected file missing.\nConfirm Remove Shortcut !")});
        QCOMPARE(boxesShown()[0].kind, msgbox::Kind::Ask);
        QCOMPARE(recentCount(), rowsLeft);
        // Opening an SQLite database can create the file when it is missing. This check makes sure
        // that the attempt left no empty project behind, whichever answer was given.
        QVERIFY(!QFile::exists(file(QStringLiteral("gone.orbeckprj"))));
        QCOMPARE(MainFormWidget(), MainForm);
        QVERIFY(!ProjectForm->isVisible());
        // the list is not read again: it stays visible, empty
        QVERIFY(MainForm->DBCtrlGrid1->isVisible());
    }

    // With no current row the open button must end quietly: no question, no new list entry, no
    // wait window and no change of main window.
    void openRecentOnEmptyListDoesNothing()
    {
        showStartWindow();
        QVERIFY(!MainForm->DBCtrlGrid1->isVisible());
        MainForm->SpeedButton1->click();
        QVERIFY(boxesShown().isEmpty());
        QCOMPARE(recentCount(), 0);
        QCOMPARE(MainFormWidget(), MainForm);
        QVERIFY(!WaitForm->isVisible());
    }

    void openFromRecentListAndBack()
    {
        const QString newer = file(QStringLiteral("Newer.orbeckprj"));
        const QString older = file(QStringLiteral("Older.orbeckprj"));
        writeProject(newer, KindOffice, QStringLiteral("Newer"));
        writeProject(older, KindHome, QStringLiteral("Older"));
        addRecentRow(QStringLiteral("Newer"), newer, QStringLiteral("2024-05-01"));
        addRecentRow(QStringLiteral("Older"), older, QStringLiteral("2024-01-01"));
        // The second round starts from what the first one left, so it also checks that the editor
        // and the start window can be handed over more than once in one run.
        for (int round = 0; round < 2; ++round) {
            showStartWindow();
            // "Older": second at first, on top once opened today
            QTest::mouseDClick(MainForm->DBCtrlGrid1, Qt::LeftButton, {},
                               QPoint(60, (1 - round) * MainForm->DBCtrlGrid1->height() / MainForm->DBCtrlGrid1->rowCount() + 20));
            // The hand-over is awaited because it may not be complete when the click returns. The
            // checks after it need the editor to be the main window already.
            QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
            QVERIFY(ProjectForm->isVisible());
            QVERIFY(!MainForm->isVisible());
            QVERIFY(!WaitForm->isVisible());
            QCOMPARE(ProjectFileName, older);
            QCOMPARE(ProjectState, QStringLiteral("OpenFile"));
            QCOMPARE(queryValue(older, QStringLiteral("SELECT ProjectDateEdit FROM Info")).toString(), today());
            QCOMPARE(cell(QStringLiteral("SELECT DocumentDateEdit FROM Documents WHERE DocumentName='Older'"))
                         .toString(),
                     today());
            // The reordering and the current row are checked apart: "Older" must lead the list,
            // and the table must still stand on it after the move.
            QCOMPARE(recentNames().value(0), QStringLiteral("Older"));
            QCOMPARE(DM1->FDTable1->fieldByName(QStringLiteral("DocumentName"))->asString(), QStringLiteral("Older"));

            // leaving the editor hands back without ending the program
            leaveEditor();
            QVERIFY(MainForm->isVisible());
            QVERIFY(!ProjectForm->isVisible());
            // Queued events are run before the counter is read, since a request to end the program
            // would be queued and could otherwise be missed.
            settle();
            QCOMPARE(terminateRequests(), 0);
        }
        QCOMPARE(recentCount(), 2);
    }

    void openByDialogOrCommandLine_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("listed");  // path already in the list, relative
        QTest::addColumn<QString>("opened");  // path opened, relative
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("updated");    // the listed row was updated
        QTest::newRow("dialog, new entry") << "dialog" << "" << "a/New.orbeckprj" << 1 << false;
        QTest::newRow("dialog, same path updated") << "dialog" << "a/Same.orbeckprj" << "a/Same.orbeckprj" << 1 << true;
        // An apostrophe in folder and file name would end an SQL text literal early if the path
        // were pasted into a statement. Finding and updating the one listed row shows that it is
        // matched as a plain value.
        QTest::newRow("dialog, apostrophe path") << "dialog" << "O'Brien's/It's.orbeckprj" << "O'Brien's/It's.orbeckprj"
                                                  << 1 << true;
        // Paths are compared with regard to letter case, so CASE and case are two entries and the
        // list grows to 2 instead of updating the first.
        QTest::newRow("dialog, other letter case") << "dialog" << "a/CASE.orbeckprj" << "a/case.orbeckprj" << 2 << false;
        QTest::newRow("command line, new entry") << "cmd" << "" << "b/Cmd.orbeckprj" << 1 << false;
        QTest::newRow("command line, same path") << "cmd" << "b/Cmd's.orbeckprj" << "b/Cmd's.orbeckprj" << 1 << true;
    }
    void openByDialogOrCommandLine()
    {
        QFETCH(QString, via);
        QFETCH(QString, listed);
        QFETCH(QString, opened);
        QFETCH(int, rows);
        QFETCH(bool, updated);
        const QString path = file(opened);
        // The relative paths name subfolders, which must exist before the project database can be
        // written there.
        QDir().mkpath(QFileInfo(path).path());
        writeProject(path, KindIndustry, QStringLiteral("Name in Info"), QStringLiteral("about it"));
        // The listed row starts with a name, date and type that differ from those in the project.
        // After opening, each column therefore shows whether it was refreshed from the project or
        // kept from the row.
        if (!listed.isEmpty())
            addRecentRow(QStringLiteral("Old name"), file(listed), QStringLiteral("2021-01-01"),
                         QStringLiteral("NewHome"));
        showStartWindow();
        if (via == QLatin1String("dialog")) {
            // The watch is set up before the click, because the file dialog runs inside click().
            // fired() then proves that the dialog was really shown and the path did not come in
            // some other way.
            const WindowWatch picked = pickInFileDialog(QStringLiteral("OpenDialog1"), path);
            MainForm->SpeedButton4->click();
            QVERIFY(picked.fired());
        } else {
            MainForm->OpenProject(path);
        }
        QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        QVERIFY(!MainForm->isVisible());
        QCOMPARE(ProjectFileName, path);
        QCOMPARE(ProjectState, QStringLiteral("OpenFile"));
        QCOMPARE(DM1->FDConnection2->database(), path);
        // the editor works on the project's own row
        QCOMPARE(DM1->FDTable1->fieldByName(QStringLiteral("DocumentPath"))->asString(), path);

        QCOMPARE(recentCount(), rows);
        const auto row = recentRowsFor(path);
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toString(), QStringLiteral("Name in Info"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("about it"));
        QCOMPARE(row[0][2].toString(), QStringLiteral("2019-05-05"));
        QCOMPARE(row[0][3].toString(), today());
        if (updated) { // type and icon stay as they were
            QCOMPARE(row[0][4].toString(), QStringLiteral("NewHome"));
            QCOMPARE(row[0][5].toByteArray(), QByteArray("\x01"));
        } else {
            QCOMPARE(row[0][4].toString(), KindIndustry);
            // A new entry takes its icon from the bitmap of its system type in the folder copy, so
            // the stored bytes must equal that file exactly.
            QFile icon(file(QStringLiteral("Systems/IndustryBmp.bmp")));
            QVERIFY(icon.open(QIODevice::ReadOnly));
            QCOMPARE(row[0][5].toByteArray(), icon.readAll());
        }
        // the dialog marks the project edited today; the command line leaves its date alone
        QCOMPARE(queryValue(path, QStringLiteral("SELECT ProjectDateEdit FROM Info")).toString(),
                 via == QLatin1String("dialog") ? today() : QStringLiteral("2020-01-01"));
    }

    void notAProjectFile_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("kind");
        QTest::newRow("command line, missing file") << "cmd" << "missing";
        QTest::newRow("command line, empty file") << "cmd" << "empty";
        QTest::newRow("command line, text file") << "cmd" << "text";
        QTest::newRow("dialog, text file") << "dialog" << "text";
        QTest::newRow("dialog, database without Info") << "dialog" << "noinfo";
        QTest::newRow("command line, Info without rows") << "cmd" << "norows";
    }
    void notAProjectFile()
    {
        QFETCH(QString, via);
        QFETCH(QString, kind);
        // The blank and the quotes in the name check that the path passes unharmed through the
        // database layer and into the message.
        const QString path = file(QStringLiteral("Plans 'x'.orbeckprj"));
        QByteArray before;
        if (kind == QLatin1String("empty") || kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kind == QLatin1String("text") ? "just some notes\n" : "");
        } else if (kind == QLatin1String("noinfo")) {
            makeDatabase(path, QStringLiteral("CREATE TABLE Other (A TEXT);"));
        } else if (kind != QLatin1String("missing")) {
            // A valid project is written first and its Info rows are then deleted, so the tables
            // are all present and only the content is missing.
            writeProject(path, KindHome, QStringLiteral("P"));
            makeDatabase(path, QStringLiteral("DELETE FROM Info;"));
        }
        // Keeps the bytes from before the attempt, so that a file which is not a project can be
        // shown to be untouched. For the missing file the variable stays null and the comparison
        // below is skipped.
        if (QFile::exists(path)) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }
        // One unrelated entry is listed so that the count of 1 at the end rules out both an entry
        // added for the bad file and a loss of the existing one.
        addRecentRow(QStringLiteral("Other"), file(QStringLiteral("other.orbeckprj")), QStringLiteral("2024-01-01"));
        showStartWindow();

        answerBoxes({Answer::Ok});
        if (via == QLatin1String("dialog")) {
            const WindowWatch picked = pickInFileDialog(QStringLiteral("OpenDialog1"), path);
            MainForm->SpeedButton4->click();
            QVERIFY(picked.fired());
        } else {
            MainForm->OpenProject(path);
        }
        QTRY_COMPARE(boxesShown().size(), 1);
        const QString seen = boxesShown()[0].text;
        QVERIFY2(seen.contains(QDir::toNativeSeparators(path)), qPrintable(seen));
        QVERIFY(!WaitForm->isVisible());
        QCOMPARE(MainFormWidget(), MainForm);
        QVERIFY(MainForm->isVisible());
        QVERIFY(!ProjectForm->isVisible());
        QCOMPARE(recentCount(), 1);
        QCOMPARE(QFile::exists(path), kind != QLatin1String("missing"));
        if (!before.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        // Looking a path up may filter the recent list. A filter left on after the failure would
        // hide the other entries, so it must be off again.
        QVERIFY(!DM1->FDTable1->filtered());
    }

    void wheelOverListOnly_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("row");
        QTest::newRow("towards the user: next") << "list" << -120 << 2;
        QTest::newRow("away from the user: prior") << "list" << 120 << 0;
        QTest::newRow("centre panel: no move") << "panel" << -120 << 1;
    }
    void wheelOverListOnly()
    {
        QFETCH(QString, over);
        QFETCH(int, delta);
        QFETCH(int, row);
        // The dates fall from May to March, which keeps R0, R1, R2 in that order. The next() below
        // puts the current row at 1, so a step either way stays inside the list and can be told
        // from no step.
        for (int i = 0; i < 3; ++i)
            addRecentRow(QStringLiteral("R%1").arg(i), file(QStringLiteral("R%1").arg(i)),
                         QStringLiteral("2024-0%1-01").arg(5 - i));
        showStartWindow();
        DM1->FDTable1->next();
        QWidget *target = over == QLatin1String("list") ? static_cast<QWidget *>(MainForm->DBCtrlGrid1)
                                                        : static_cast<QWidget *>(MainForm->Panel1);
        const QPointF local(20, 20);
        // The event is built by hand and sent straight to the target, with the turn in the angle
        // delta, where 120 units are one notch of a usual wheel. The pixel delta stays empty.
        QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        QCOMPARE(DM1->FDTable1->currentRow(), row);
    }

    void webAndShop_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web") << "SpeedButton5" << QUrl(QStringLiteral("https://www.orbeck.example/"));
        QTest::newRow("e-shop") << "SpeedButton6" << QUrl(QStringLiteral("https://shop.orbeck.example/"));
    }
    void webAndShop()
    {
        QFETCH(QString, button);
        QFETCH(QUrl, url);
        // The catcher must exist before the click, so that the address ends up in its list instead
        // of being opened in a browser.
        UrlCatcher catcher(QStringLiteral("https"));
        showStartWindow();
        // The button is looked up by object name, so the names in the data rows must match those
        // set on the window.
        MainForm->findChild<QToolButton *>(button)->click();
        QCOMPARE(catcher.urls, QList<QUrl>{url});
        QVERIFY(!DM1->FDTable2->active());
    }

    void exitAndClose_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Exit, yes") << "exit-yes" << true;
        QTest::newRow("Exit, no") << "exit-no" << false;
        QTest::newRow("window close button, no question") << "close" << true;
    }
    void exitAndClose()
    {
        QFETCH(QString, way);
        QFETCH(bool, ends);
        const QString reports = file(QStringLiteral("Settings/Reports.db"));
        // A row is put into the report table so that its fate can be read at the end: leaving the
        // program empties the table, answering No keeps the row.
        queryValue(reports, QStringLiteral("INSERT INTO SimpleReport (SKU) VALUES ('X1')"));
        showStartWindow();
        if (way == QLatin1String("close")) {
            QVERIFY(MainForm->close());
            QVERIFY(boxesShown().isEmpty());
        } else {
            // The expected place is worked out before the click, while the window is certainly
            // still visible. The question belongs at a fixed offset of 130 and 400 from the centre
            // panel, in screen coordinates.
            const QPoint expectedAt = MainForm->mapToGlobal(MainForm->Panel1->pos() + QPoint(130, 400));
            // The position is held by a shared pointer that the callback copies, so it stays valid
            // however long the queued reply lives.
            auto boxAt = std::make_shared<QPoint>();
            answerBoxes({Reply(way == QLatin1String("exit-yes") ? Answer::Yes : Answer::No,
                               [boxAt](QDialog *box) { *boxAt = box->pos(); })});
            MainForm->SpeedButton8->click();
            QCOMPARE(boxTexts(), QStringList{QStringLiteral("Please confirm you exit the application !")});
            QCOMPARE(*boxAt, expectedAt);
        }
        // the program's end is a queued request
        settle();
        QCOMPARE(terminateRequests() > 0, ends);
        QCOMPARE(MainForm->isVisible(), !ends);
        QCOMPARE(DM1->FDConnection1->connected(), !ends);
        QCOMPARE(queryValue(reports, QStringLiteral("SELECT COUNT(*) FROM SimpleReport")).toInt(), ends ? 0 : 1);
    }
};

// The windows need a full application object, which this macro creates before it runs the slots.
QTEST_MAIN(TestStartWindow)
#include "tst_startwindow.moc"
