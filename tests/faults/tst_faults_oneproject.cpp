// One project, one window: a project open in another instance of the program
// (a real second process of the built program) is opened here read-only or
// not at all, and the read-only window writes nothing; the other instance's
// crash (kill -9) frees the project, and SQLite's own locks on the file work
// as before. A new project never replaces one open elsewhere.
#include "tests/app/ShellFixture.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/ProjectLock.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/Form.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"

#include "assets/OrbeckImages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

using namespace testsupport;
using namespace shelltest;

class TestFaultsOneProject : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFolderCopy> m_app;
    QTemporaryDir m_otherApp; // the other instance's own application folder
    QTemporaryDir m_projects; // where both instances find the project

    QString info(const QString &project, const char *field) const
    {
        return queryValue(project, QStringLiteral("SELECT %1 FROM Info").arg(QLatin1String(field))).toString();
    }
    int floors(const QString &project) const
    {
        return queryValue(project, QStringLiteral("SELECT COUNT(*) FROM BuildingMaster")).toInt();
    }
    QString sharedProject() const
    {
        const QString project = QDir::toNativeSeparators(m_projects.filePath(QStringLiteral("-Shared.orbeckprj")));
        QFile::remove(project);
        writeProject(project, KindHome, QStringLiteral("Shared"));
        sql::Database db(project, sql::Database::ReadWrite);
        db.exec(QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Ground'), ('First');"
                               "INSERT INTO BuildingSlave (FloorID, Room, RoomActive, X, Y, Z, AREA, VOL, Type_Room, "
                               "Luxs, WallColor, WallColorK) VALUES (1, 'Living', 'True', 4, 5, 2.6, 20, 52, "
                               "'Living room', 300, 'Wall - Medium', 1.1);"));
        return project;
    }
    /// The built program, started on the project as the shell starts it, until its editor holds it;
    /// the project's name starts with "-", so only "--" makes it a file name.
    void startOtherInstance(QProcess &other, const QString &project)
    {
        other.setProgram(QDir(m_otherApp.path()).filePath(QStringLiteral("Orbeck_Designer")));
        other.setArguments({QStringLiteral("--"), project});
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        other.start();
        QVERIFY2(other.waitForStarted(10000), qPrintable(other.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(ProjectLock::heldElsewhere(project) || other.state() == QProcess::NotRunning, 30000);
        QVERIFY2(other.state() == QProcess::Running, "the other instance ended before it opened the project");
    }
    void openFromRecentList(const QString &project)
    {
        showStartWindow();
        QVERIFY(DM1->FDTable1->locate(QStringLiteral("DocumentPath"), project));
        MainForm->SpeedButton1->click();
    }
    /// Picks a room in the LED data page's tree, as a click does; selecting a
    /// room stores its requirement in a writable project.
    void selectRoomOnLedPage()
    {
        // the offscreen screen is smaller than the editor's working size
        ProjectForm->setWindowState(Qt::WindowNoState);
        ProjectForm->resize(1400, 900);
        auto *next = ProjectForm->findChild<QToolButton *>(QStringLiteral("ToolButton5"));
        QVERIFY(next);
        next->click();
        auto *tree = ProjectForm->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        QVERIFY(tree);
        QTreeWidgetItem *room = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0).startsWith(QLatin1String("Living /")))
                room = *it;
        QVERIFY(room);
        tree->scrollToItem(room);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(room).center());
        QCOMPARE(tree->currentItem(), room);
    }
    void leaveEditor()
    {
        answerBoxes({Answer::Yes});
        ProjectForm->close();
        QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
    }

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
        copyAppFolder(m_otherApp.path());
        QVERIFY(QFile::copy(QStringLiteral(ORBECK_APP_DIR "/Orbeck_Designer"),
                            QDir(m_otherApp.path()).filePath(QStringLiteral("Orbeck_Designer"))));
    }
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
        ProjectFileName.clear();
    }
    void cleanup()
    {
        if (ProjectForm->isVisible())
            leaveEditor();
        resetWindows();
        EditorProjectLock().release();
        m_app.reset();
    }

    void projectOpenInAnotherInstance_data()
    {
        QTest::addColumn<bool>("readOnly"); // the answer to "open it read-only?"
        QTest::newRow("opened read-only") << true;
        QTest::newRow("not opened") << false;
    }
    void projectOpenInAnotherInstance()
    {
        QFETCH(bool, readOnly);
        const QString project = sharedProject();
        addRecentRow(QStringLiteral("-Shared.orbeckprj"), project, QStringLiteral("2030-01-01"));
        QProcess other;
        startOtherInstance(other, project);
        if (QTest::currentTestFailed())
            return;

        // the window lock is beside the file: SQLite's own locks on it work as before
        {
            sql::Database writer(project, sql::Database::ReadWrite);
            writer.exec(QStringLiteral("BEGIN IMMEDIATE;"));
            sql::Database second(project, sql::Database::ReadWrite);
            try {
                second.exec(QStringLiteral("BEGIN IMMEDIATE;"));
                QFAIL("two write transactions on one project");
            } catch (const EDatabaseError &e) {
                QCOMPARE(e.code() & 0xff, SQLITE_BUSY);
            }
            writer.exec(QStringLiteral("ROLLBACK;"));
        }

        answerBoxes({Reply(readOnly ? Answer::Yes : Answer::No)});
        openFromRecentList(project);
        const QList<msgbox::Shown> boxes = boxesShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().objectName, QStringLiteral("ProjectInUse"));
        QVERIFY2(boxes.front().text.contains(u'"' + project + u'"') &&
                     boxes.front().text.contains(QLatin1String("open in another window")),
                 qPrintable(boxes.front().text));
        if (readOnly) {
            QTRY_VERIFY(ProjectForm->isVisible());
            QVERIFY2(ProjectForm->windowTitle().endsWith(QLatin1String("(read-only)")),
                     qPrintable(ProjectForm->windowTitle()));
            // neither the table objects nor SQLite itself take a write
            QVERIFY(DM1->BuildingMaster->readOnly());
            try {
                DM1->BuildingMaster->append();
                QFAIL("a row appended to a project open read-only");
            } catch (const EDatabaseError &e) {
                QVERIFY2(e.message().contains(QLatin1String("read-only")), qPrintable(e.message()));
            }
            try {
                DM1->FDConnection2->db().exec(QStringLiteral("UPDATE Info SET ProjectName = 'mine';"));
                QFAIL("SQLite wrote to a project open read-only");
            } catch (const EDatabaseError &e) {
                QCOMPARE(e.code() & 0xff, SQLITE_READONLY);
            }
            // the room is shown with its figures, nothing is stored and no box comes
            selectRoomOnLedPage();
            QCOMPARE(boxesShown().size(), 1);
            QCOMPARE(queryValue(project, QStringLiteral("SELECT COUNT(*) FROM BuildingLEDmaster")).toInt(), 0);
            leaveEditor();
        } else {
            QCOMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
            QVERIFY(!ProjectForm->isVisible());
            QVERIFY(!DM1->FDConnection2->connected());
        }
        QVERIFY(!EditorProjectLock().held());
        QVERIFY(!DM1->FDConnection2->readOnly());
        // opened from the recent list, a writable open would date the project
        QCOMPARE(info(project, "ProjectDateEdit"), QStringLiteral("2020-01-01"));
        QCOMPARE(info(project, "ProjectName"), QStringLiteral("Shared"));
        QCOMPARE(floors(project), 2);

        // the other instance dies without a word: its lock goes with it
        other.kill();
        QVERIFY(other.waitForFinished(10000));
        QVERIFY(QFile::exists(ProjectLock::lockFileOf(project))); // left behind, and it locks nothing
        QVERIFY(!ProjectLock::heldElsewhere(project));
        openFromRecentList(project);
        QTRY_VERIFY(ProjectForm->isVisible());
        const QList<msgbox::Shown> all = boxesShown();
        QCOMPARE(std::count_if(all.cbegin(), all.cend(),
                               [](const msgbox::Shown &b) { return b.objectName == QLatin1String("ProjectInUse"); }),
                 1); // the one above; none this time
        QVERIFY(!ProjectForm->windowTitle().contains(QLatin1String("read-only")));
        QVERIFY(!DM1->FDConnection2->readOnly());
        QCOMPARE(info(project, "ProjectDateEdit"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // while this window holds it, it is open elsewhere for any other window
        QVERIFY(EditorProjectLock().held());
        ProjectLock probe;
        QCOMPARE(probe.acquire(project), ProjectLock::State::Elsewhere);
        leaveEditor();
        // a clean close leaves no lock file
        QVERIFY(!QFile::exists(ProjectLock::lockFileOf(project)));
        QCOMPARE(probe.acquire(project), ProjectLock::State::Held);
    }

    void lockFollowsTheFileNotItsSpelling_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<bool>("held");
        QTest::newRow("as opened") << "Shared.orbeckprj" << true;
        QTest::newRow("through ..") << "sub/../Shared.orbeckprj" << true;
        QTest::newRow("through a link") << "Link.orbeckprj" << true;
        QTest::newRow("through a linked folder") << "linked/Shared.orbeckprj" << true;
        QTest::newRow("another project beside it") << "Other.orbeckprj" << false;
    }
    void lockFollowsTheFileNotItsSpelling()
    {
        QFETCH(QString, spelling);
        QFETCH(bool, held);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("Shared.orbeckprj"));
        writeProject(project, KindOffice, QStringLiteral("Shared"));
        writeProject(dir.filePath(QStringLiteral("Other.orbeckprj")), KindOffice, QStringLiteral("Other"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(project, dir.filePath(QStringLiteral("Link.orbeckprj"))));
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("linked"))));
        ProjectLock window; // another window of the program
        QCOMPARE(window.acquire(project), ProjectLock::State::Held);
        const QString path = dir.filePath(spelling);
        QCOMPARE(ProjectLock::heldElsewhere(path), held);
        ProjectLock mine;
        QCOMPARE(mine.acquire(path), held ? ProjectLock::State::Elsewhere : ProjectLock::State::Held);
        QVERIFY(mine.held() != held);
    }

    void newProjectOverOneOpenElsewhere()
    {
        const QString project = sharedProject();
        const QByteArray before = [&] {
            QFile f(project);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ProjectLock window; // the project is open in another window
        QCOMPARE(window.acquire(project), ProjectLock::State::Held);
        showStartWindow();
        ProjectState = KindOffice;
        MainForm->Panel1->hide();
        CreateProjectForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(CreateProjectForm));
        CreateProjectForm->Edit1->setText(project);
        answerBoxes({Answer::Ok});
        CreateProjectForm->Button1->click();
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown().front().objectName, QStringLiteral("ProjectInUse"));
        QVERIFY2(boxesShown().front().text.contains(u'"' + project + u'"'), qPrintable(boxesShown().front().text));
        QFile f(project);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(CreateProjectForm->ProgressBar1->value(), 0);
        QVERIFY(!ProjectForm->isVisible());
        QVERIFY(!EditorProjectLock().held());

        // once the other window lets go, the usual question and a new file
        window.release();
        answerBoxes({Answer::Yes});
        CreateProjectForm->Button1->click();
        QTRY_VERIFY(ProjectForm->isVisible());
        QCOMPARE(boxesShown().size(), 2);
        QCOMPARE(boxesShown().at(1).objectName, QStringLiteral("OverwriteQuestion"));
        QCOMPARE(floors(project), 0);
        QCOMPARE(ProjectLock::heldElsewhere(project), false); // this window's own
        QVERIFY(EditorProjectLock().held());
    }
};

QTEST_MAIN(TestFaultsOneProject)
#include "tst_faults_oneproject.moc"
