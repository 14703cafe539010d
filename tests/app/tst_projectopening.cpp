// Opening a project from the start window, past the wait window: what the
// user can do meanwhile, what every failure leaves behind, the paths stored,
// and the wait cursor over the database work.
#include "tests/app/ShellFixture.h"

#include "app/MainUnit.h"
#include "app/WaitUnit.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/ErrorReport.h"
#include "project/ProjectUnit.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>

#include <functional>

using namespace testsupport;
using namespace shelltest;

namespace {

/// Runs fn once, at the first events processed while the wait window shows.
class DuringWait : public QObject {
public:
    // Watches the global WaitForm, so an instance has to exist before the opening starts and stay
    // alive until it has ended.
    explicit DuringWait(std::function<void()> fn) : m_fn(std::move(fn)) { WaitForm->installEventFilter(this); }
    ~DuringWait() override
    {
        // The wait window may already be gone when the watcher is destroyed.
        if (WaitForm)
            WaitForm->removeEventFilter(this);
    }
    bool ran = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Only the first Show counts. A later opening in the same test shows the window again
        // without running fn, which lets errorAfterTheWait retry without locking the file a second
        // time.
        if (e->type() == QEvent::Show && !ran) {
            ran = true;
            // The zero timer lets the window finish showing, so fn runs when the wait next
            // processes events. With this as its context, the call is dropped if the watcher is
            // destroyed first.
            QTimer::singleShot(0, this, [this] { m_fn(); });
        }
        // Events are only observed; the wait window still receives them.
        return false;
    }

private:
    std::function<void()> m_fn;
};

/// Answers the next error (message box or database error dialog); the flag
/// says whether the wait window was still up while it showed.
std::shared_ptr<bool> answerNextError()
{
    // Shared, because the reply runs after this function has returned. It stays false until then,
    // so callers must also check that a box was shown.
    auto waitShown = std::make_shared<bool>(false);
    answerBoxes({Reply(Answer::Ok, [waitShown](QDialog *) { *waitShown = WaitForm->isVisible(); })});
    return waitShown;
}

/// Every statement SQLite runs in this process, with its file and the
/// pointer shape at that moment (-1: no wait cursor set).
struct Traced {
    // The path of the connection's main database, empty when that has no file. A statement on an
    // attached database is recorded under this path too.
    QString file;
    QString sql;
    int cursor;
};
// Global, because the callback that fills it is a plain function registered without a context
// pointer.
QList<Traced> g_traced;
// The trace stays installed on its connections for the whole run, and this flag limits recording
// to the stretch a test wants to measure.
bool g_tracing = false;

// For a statement event SQLite passes the prepared statement and then its SQL text. The cursor is
// read here, as the statement starts, because it may have changed by the time the test looks.
int traceStatement(unsigned, void *, void *stmt, void *text)
{
    if (!g_tracing)
        return 0;
    sqlite3 *db = sqlite3_db_handle(static_cast<sqlite3_stmt *>(stmt));
    const char *name = sqlite3_db_filename(db, "main");
    const QCursor *c = QGuiApplication::overrideCursor();
    g_traced.append({QString::fromUtf8(name ? name : ""), QString::fromUtf8(static_cast<const char *>(text)),
                     c ? int(c->shape()) : -1});
    return 0;
}

// SQLite calls this for each connection opened once it is registered. Any result other than
// SQLITE_OK would make that opening fail.
int traceEveryConnection(sqlite3 *db, const char **, const void *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

class TestProjectOpening : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppFolderCopy> m_app;
    std::unique_ptr<sql::Database> m_lock;
    QString file(const QString &rel) const { return m_app->file(rel); }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    // Gives an empty string when no row has this name, so a comparison with a date then fails
    // instead of passing unnoticed.
    QString dateEdit(const QString &name) const
    {
        return queryRows(appDb(), QStringLiteral("SELECT DocumentDateEdit FROM Documents WHERE DocumentName = ?"), {name})
            .value(0)
            .value(0)
            .toString();
    }
    // The member keeps the exclusive transaction open after this returns, until a test or cleanup
    // resets it.
    void lock(const QString &path)
    {
        m_lock = std::make_unique<sql::Database>(path, sql::Database::ReadWrite);
        m_lock->exec(QStringLiteral("BEGIN EXCLUSIVE;"));
    }
    /// Starts the opening the way the user does; returns when the handler has ended.
    void open(const QString &via, const QString &path)
    {
        if (via == QLatin1String("dialog")) {
            // The picker is set up before the click, because the dialog opens and closes within
            // the click.
            const WindowWatch picked = pickInFileDialog(QStringLiteral("OpenDialog1"), path);
            MainForm->SpeedButton4->click();
            QVERIFY(picked.fired());
        } else if (via == QLatin1String("recent")) {
            // The path is not used here: this button opens whichever row of the recent list is
            // current, so the test must have that row in place.
            MainForm->SpeedButton1->click();
        } else {
            // as the start window's timer runs it
            guardedCall([&] { MainForm->OpenProject(path); });
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
        // The function has the signature of an extension entry point, while the registration takes
        // a plain function pointer, hence the cast. Connections opened earlier are not traced.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceEveryConnection));
    }
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
        // The read-only case changes this shared connection, so it is set back both before and
        // after every case.
        DM1->FDConnection2->setReadOnly(false);
        ProjectFileName.clear();
    }
    void cleanup()
    {
        // Recording stops and the lock is released before the windows are reset, so the reset is
        // neither traced nor held up by a locked file.
        g_tracing = false;
        g_traced.clear();
        m_lock.reset();
        resetWindows();
        DM1->FDConnection2->setReadOnly(false);
        m_app.reset();
    }

    void inputDuringTheWait_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("input");
        QTest::newRow("recent list, click on another row") << "recent" << "click row";
        QTest::newRow("recent list, second Open Recent Project") << "recent" << "open recent";
        QTest::newRow("recent list, Open Project") << "recent" << "open dialog";
        QTest::newRow("recent list, the list moves underneath") << "recent" << "move";
        QTest::newRow("dialog, Open Recent Project on another row") << "dialog" << "open recent";
        QTest::newRow("command line, second Open Recent Project") << "cmd" << "open recent";
    }
    // Starts one opening and, from inside the wait, tries to disturb it by input or by moving the
    // list. The chosen project must still open, and only its own row may be updated.
    void inputDuringTheWait()
    {
        QFETCH(QString, via);
        QFETCH(QString, input);
        const QString chosen = file(QStringLiteral("Chosen.orbeckprj"));
        const QString other = file(QStringLiteral("Other.orbeckprj"));
        writeProject(chosen, KindHome, QStringLiteral("Chosen"));
        writeProject(other, KindOffice, QStringLiteral("Other"));
        // The chosen project has the later date and comes first, which the check after
        // showStartWindow confirms. The old date on the other row shows later whether the wrong
        // row was written.
        addRecentRow(QStringLiteral("Chosen"), chosen, QStringLiteral("2024-05-01"));
        addRecentRow(QStringLiteral("Other"), other, QStringLiteral("2024-01-01"));
        showStartWindow();
        QCOMPARE(DM1->FDTable1->fieldByName(QStringLiteral("DocumentName"))->asString(), QStringLiteral("Chosen"));
        // from the dialog or the command line, another row may be current
        if (via != QLatin1String("recent"))
            DM1->FDTable1->next();

        bool enabledDuringWait = true;
        WindowWatch dialogDuringWait;
        DuringWait meanwhile([&] {
            // Read during the wait and checked at the end. The window has to be disabled here and
            // enabled again once the editor has been left.
            enabledDuringWait = MainForm->isEnabled();
            TDBCtrlGrid *list = MainForm->DBCtrlGrid1;
            const int rowHeight = list->height() / list->rowCount();
            if (input == QLatin1String("click row")) {
                // The point lies 20 pixels into the second row, the other project. With rows 100
                // pixels high, y is 120.
                QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(60, rowHeight + 20));
            } else if (input == QLatin1String("open recent")) {
                // Tries both a real mouse event and a direct click() call. Qt ignores both on a
                // button whose window is disabled.
                QTest::mouseClick(MainForm->SpeedButton1, Qt::LeftButton);
                MainForm->SpeedButton1->click();
            } else if (input == QLatin1String("open dialog")) {
                // a dialog opened now would be up before the clicks return
                dialogDuringWait = pickInFileDialog(QStringLiteral("OpenDialog1"), QString());
                QTest::mouseClick(MainForm->SpeedButton4, Qt::LeftButton);
                MainForm->SpeedButton4->click();
            } else {
                // Moves the dataset directly, which a disabled window cannot prevent, so the
                // opening must return to the chosen row before it writes.
                DM1->FDTable1->next();
            }
        });
        open(via, chosen);
        QVERIFY(meanwhile.ran);
        QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        // Gives any opening or box queued by the extra input time to appear before the state is
        // checked.
        settle();
        QCOMPARE(ProjectFileName, chosen);
        QCOMPARE(DM1->FDConnection2->database(), chosen);
        QVERIFY(ProjectForm->windowTitle().endsWith(chosen));
        // the editor updates the row that is current: the chosen project's
        QCOMPARE(DM1->FDTable1->fieldByName(QStringLiteral("DocumentPath"))->asString(), chosen);
        QCOMPARE(dateEdit(QStringLiteral("Chosen")), today());
        QCOMPARE(dateEdit(QStringLiteral("Other")), QStringLiteral("2024-01-01"));
        QCOMPARE(recentCount(), 2);
        QVERIFY(!WaitForm->isVisible());
        QVERIFY(!dialogDuringWait.fired());
        QVERIFY(boxesShown().isEmpty());
        QVERIFY(!enabledDuringWait);
        leaveEditor();
        QVERIFY(MainForm->isEnabled());
    }

    void errorAfterTheWait_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("says");
        // False means that the opening fails before the wait window is shown, so the watcher never
        // runs.
        QTest::addColumn<bool>("afterWait");
        QTest::newRow("recent list, locked during the wait") << "recent" << "lock in wait" << "database is locked" << true;
        QTest::newRow("dialog, locked during the wait") << "dialog" << "lock in wait" << "database is locked" << true;
        QTest::newRow("command line, locked before") << "cmd" << "lock before" << "database is locked" << false;
        QTest::newRow("recent list, read-only medium") << "recent" << "read-only" << "read-only" << true;
        QTest::newRow("dialog, read-only medium") << "dialog" << "read-only" << "read-only" << true;
        QTest::newRow("dialog, no Info.ProjectType") << "dialog" << "no type" << "ProjectType" << true;
        QTest::newRow("command line, no Info.ProjectType") << "cmd" << "no type" << "ProjectType" << true;
        QTest::newRow("dialog, recent list without DocumentInfo") << "dialog" << "no column" << "DocumentInfo" << true;
        QTest::newRow("command line, recent list without DocumentInfo") << "cmd" << "no column" << "DocumentInfo"
                                                                         << true;
    }
    // Makes one opening fail and then checks what it leaves behind: one error naming the file, no
    // pending edit or filter, the project closed and the start window usable. Where the fault can
    // be lifted, the same route must then succeed.
    void errorAfterTheWait()
    {
        QFETCH(QString, via);
        QFETCH(QString, fault);
        QFETCH(QString, says);
        QFETCH(bool, afterWait);
        const QString path = file(QStringLiteral("Plans.orbeckprj"));
        writeProject(path, KindHome, QStringLiteral("Plans"));
        addRecentRow(QStringLiteral("Plans"), path, QStringLiteral("2024-01-01"));
        if (fault == QLatin1String("no type"))
            makeDatabase(path, QStringLiteral("ALTER TABLE Info DROP COLUMN ProjectType;"));
        if (fault == QLatin1String("no column"))
            makeDatabase(appDb(), QStringLiteral("ALTER TABLE Documents DROP COLUMN DocumentInfo;"));
        // Read after the column changes and before any lock, so it is the state that a refused
        // opening must leave.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        showStartWindow();
        if (fault == QLatin1String("lock before"))
            lock(path);
        if (fault == QLatin1String("read-only"))
            DM1->FDConnection2->setReadOnly(true);
        // Installed for every fault, because its ran flag also tells whether the wait window
        // appeared.
        DuringWait meanwhile([&] {
            if (fault == QLatin1String("lock in wait"))
                lock(path);
        });

        const std::shared_ptr<bool> waitShown = answerNextError();
        open(via, path);
        QTRY_COMPARE(boxesShown().size(), 1);
        const QString error = boxesShown()[0].text;
        QCOMPARE(meanwhile.ran, afterWait);
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        // A locked or read-only project is still a project, so the message must give the real
        // cause.
        QVERIFY2(!error.contains(QStringLiteral("not an Orbeck Designer project")), qPrintable(error));
        // The wait window has to be gone before the error appears.
        QVERIFY(!*waitShown);
        QVERIFY(!WaitForm->isVisible());
        // nothing left half-done: no pending edit, the file released
        QVERIFY(!DM1->ProjectINFO->editing());
        QVERIFY(!DM1->FDTable1->editing());
        QVERIFY(!DM1->FDTable1->filtered());
        QVERIFY(!DM1->FDConnection2->connected());
        QCOMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
        QVERIFY(MainForm->isVisible());
        QVERIFY(MainForm->isEnabled());
        QVERIFY(!ProjectForm->isVisible());
        QCOMPARE(recentCount(), 1);
        if (fault != QLatin1String("no column"))
            QCOMPARE(dateEdit(QStringLiteral("Plans")), QStringLiteral("2024-01-01"));
        // The lock goes first, so that the file can be read and then opened again below.
        m_lock.reset();
        // The prefix covers both "lock in wait" and "lock before".
        if (fault.startsWith(QLatin1String("lock")) || fault == QLatin1String("read-only")) {
            // the engine refused every write: the file is as it was
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            // once the file is free, the same command opens it
            DM1->FDConnection2->setReadOnly(false);
            open(via, path);
            QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
            QCOMPARE(ProjectFileName, path);
            leaveEditor();
        }
    }

    void moreThanOneInfoRowOpens_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("recent list") << "recent";
        QTest::newRow("dialog") << "dialog";
        QTest::newRow("command line") << "cmd";
    }
    // The two Info rows differ in type, name and date, so the checks can tell which one was used.
    // The first must be the one, and the second must keep its date.
    void moreThanOneInfoRowOpens()
    {
        QFETCH(QString, via);
        const QString path = file(QStringLiteral("Twice.orbeckprj"));
        writeProject(path, KindOffice, QStringLiteral("First"));
        makeDatabase(path, QStringLiteral("INSERT INTO Info (ProjectType, ProjectName, ProjectDateEdit) "
                                          "VALUES ('NewHome', 'Second', '2018-08-08');"));
        addRecentRow(QStringLiteral("Twice"), path, QStringLiteral("2024-01-01"));
        showStartWindow();
        open(via, path);
        QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        QCOMPARE(ProjectFileName, path);
        QCOMPARE(recentCount(), 1);
        const auto info = queryRows(path, QStringLiteral("SELECT ProjectName, ProjectDateEdit FROM Info ORDER BY ID"));
        // Opening from the command line leaves the edit date as it was, while the other two routes
        // set it to today.
        QCOMPARE(info.value(0).value(1).toString(),
                 via == QLatin1String("cmd") ? QStringLiteral("2020-01-01") : today());
        QCOMPARE(info.value(1).value(1).toString(), QStringLiteral("2018-08-08"));
        // The row added for the recent list is named "Twice", so finding "First" shows that the
        // name was taken from the first Info row.
        if (via != QLatin1String("recent"))
            QCOMPARE(recentRowsFor(path).value(0).value(0).toString(), QStringLiteral("First"));
        leaveEditor();
    }

    void relativePathsStoredFull_data()
    {
        QTest::addColumn<QStringList>("spellings"); // each opened in turn, from the folder "work"
        QTest::newRow("bare name") << QStringList{"Rel.orbeckprj"};
        QTest::newRow("dot and dot-dot, then bare") << QStringList{"./sub/../Rel.orbeckprj", "Rel.orbeckprj"};
        QTest::newRow("doubled separators, then full") << QStringList{"sub//..//Rel.orbeckprj", "@full"};
    }
    // Opens the same file under each spelling and expects the full path in the global, the
    // connection and the recent list. "./sub/../Rel.orbeckprj" has to end as the work folder plus
    // "/Rel.orbeckprj", or the list would gain a second row for one file.
    void relativePathsStoredFull()
    {
        QFETCH(QStringList, spellings);
        const QString folder = file(QStringLiteral("work"));
        // The folder "sub" has to exist because two of the spellings pass through it.
        QDir().mkpath(folder + QStringLiteral("/sub"));
        const QString full = QDir::toNativeSeparators(folder + QStringLiteral("/Rel.orbeckprj"));
        writeProject(full, KindHome, QStringLiteral("Rel"));
        const QString was = QDir::currentPath();
        // The current folder belongs to the whole process, so the old one is kept and set back
        // after the loop.
        QVERIFY(QDir::setCurrent(folder));
        showStartWindow();
        for (const QString &s : spellings) {
            open(QStringLiteral("cmd"), s == QLatin1String("@full") ? full : s);
            QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
            QCOMPARE(ProjectFileName, full);
            QCOMPARE(DM1->FDConnection2->database(), full);
            QCOMPARE(DM1->FDTable1->fieldByName(QStringLiteral("DocumentPath"))->asString(), full);
            leaveEditor();
        }
        QDir::setCurrent(was);
        // one file, one row
        QCOMPARE(recentCount(), 1);
        QCOMPARE(recentRowsFor(full).size(), 1);
    }

    // Only the folders are created, not the project files. The dialog must start in the folder of
    // the row with the later date, here "b".
    void fileDialogOpensWhereProjectsAre()
    {
        const QString older = file(QStringLiteral("a/Older.orbeckprj"));
        const QString newer = file(QStringLiteral("b/Newer.orbeckprj"));
        QDir().mkpath(file(QStringLiteral("a")));
        QDir().mkpath(file(QStringLiteral("b")));
        addRecentRow(QStringLiteral("Older"), older, QStringLiteral("2024-01-01"));
        addRecentRow(QStringLiteral("Newer"), newer, QStringLiteral("2024-02-01"));
        showStartWindow();
        auto folder = std::make_shared<QString>();
        const WindowWatch shown = whenShown<QFileDialog>(QStringLiteral("OpenDialog1"), [folder](QFileDialog *dlg) {
            *folder = dlg->directory().absolutePath();
            // Rejecting the dialog ends it, so that the click below can return without opening
            // anything.
            dlg->reject();
        });
        MainForm->SpeedButton4->click();
        QVERIFY(shown.fired());
        QCOMPARE(*folder, file(QStringLiteral("b")));
        QVERIFY(*folder != AppFolder());
    }

    void waitCursorOverDatabaseWork_data()
    {
        QTest::addColumn<QString>("work");
        // The database whose statements are judged, which need not be the project being opened:
        // the catalogue case opens the project but watches Settings/DataBase.db.
        QTest::addColumn<QString>("file");  // relative to the application folder copy
        QTest::addColumn<QString>("sql");   // statements of interest: text they contain
        QTest::newRow("opening from the recent list") << "recent" << "Felt.orbeckprj" << "";
        QTest::newRow("opening from the dialog") << "dialog" << "Felt.orbeckprj" << "";
        QTest::newRow("opening from the command line") << "cmd" << "Felt.orbeckprj" << "";
        QTest::newRow("the catalogue opening with the editor") << "recent" << "Settings/DataBase.db" << "";
        QTest::newRow("VACUUM when the editor closes") << "leave editor" << "Felt.orbeckprj" << "VACUUM";
        QTest::newRow("VACUUM when the start window closes") << "close start" << "Settings/ApplicationSettings.db"
                                                             << "VACUUM";
    }
    void waitCursorOverDatabaseWork()
    {
        QFETCH(QString, work);
        QFETCH(QString, file);
        QFETCH(QString, sql);
        const QString project = this->file(QStringLiteral("Felt.orbeckprj"));
        writeProject(project, KindHome, QStringLiteral("Felt"));
        addRecentRow(QStringLiteral("Felt"), project, QStringLiteral("2024-01-01"));
        showStartWindow();
        // The project is opened before tracing starts, so only the statements run while the editor
        // closes are recorded.
        if (work == QLatin1String("leave editor")) {
            open(QStringLiteral("recent"), project);
            QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
            // Queued before the close, which would otherwise wait for an answer to its question.
            answerBoxes({Answer::Yes});
            g_tracing = true;
            ProjectForm->close();
        } else if (work == QLatin1String("close start")) {
            g_tracing = true;
            MainForm->close();
        } else {
            g_tracing = true;
            open(work, project);
            QVERIFY(ProjectForm->isVisible());
        }
        // Recording ends as soon as the work returns, so nothing run later is judged.
        g_tracing = false;
        // Both sides are made canonical, so a symbolic link or another spelling of the folder does
        // not hide a match.
        const QString watched = QFileInfo(this->file(file)).canonicalFilePath();
        int seen = 0;
        for (const Traced &t : std::as_const(g_traced)) {
            if (QFileInfo(t.file).canonicalFilePath() != watched || !t.sql.contains(sql))
                continue;
            // the check before the wait reads one count and stays quick
            if (t.sql.startsWith(QLatin1String("SELECT COUNT(*) FROM `Info`")))
                continue;
            ++seen;
            QVERIFY2(t.cursor == int(Qt::WaitCursor), qPrintable(t.sql));
        }
        // Without a matching statement the loop would check nothing and the case would pass for no
        // reason.
        QVERIFY(seen > 0);
        // Each wait cursor that was set has to be taken off again, or the pointer would stay busy
        // after the work.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestProjectOpening)
#include "tst_projectopening.moc"
