// The Debian package: built from this build folder, unpacked into a temporary
// root and run from a read-only copy of it with a home of its own.
#include "tests/app/ShellFixture.h"
#include "tests/support/GuiFixture.h"

#include "app/FileAssociation.h"
#include "app/MainUnit.h"
#include "assets/OrbeckImages.h"
#include "data/Globals.h"
#include "project/CreateProjectUnit.h"
#include "data/dataset/AppPaths.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace testsupport;

namespace {
// Relative on purpose: the tests join it to m_root or m_ro, so one value names the application
// folder in both trees.
const QString kAppDir = QStringLiteral("usr/lib/orbeck-designer");

// The result of one tool run. A crash counts as -1, so a check for exit code 0 cannot pass on a
// program that died from a signal.
struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &args, const QString &dir = QString())
{
    QProcess p;
    // Standard error joins standard output, so a failed check prints the tool's own complaint, and
    // the searches for "error" and "E: " see both channels.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    if (!p.waitForFinished(240000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// Every file below root with its size and time: what "unchanged" means here
QStringList snapshot(const QString &root)
{
    // One line per entry: relative path, size and modification time in milliseconds. Folders are
    // listed too, so a file created and deleted again still shows through its parent folder's
    // time.
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // Folders get size 0 because their real size depends on the file system, not on their
        // content.
        out << QStringLiteral("%1 %2 %3")
                   .arg(QDir(root).relativeFilePath(fi.filePath()))
                   .arg(fi.isDir() ? 0 : fi.size())
                   .arg(fi.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so without sorting two lists of the same tree could differ.
    out.sort();
    return out;
}

// the recent-list date of a project, read without holding the file
QString recentDate(const QString &appDb, const QString &project)
{
    // openInProgram polls from the moment the program starts, before its store need exist. A
    // missing store therefore gives an empty date, the same answer as a project that is not in the
    // list.
    if (!QFileInfo::exists(appDb))
        return {};
    const auto rows = queryRows(appDb, QStringLiteral("SELECT DocumentDateEdit FROM Documents WHERE DocumentPath = ?"),
                                {project});
    return rows.isEmpty() ? QString() : rows.first().value(0).toString();
}
} // namespace

// The slots share what initTestCase builds: the package, the tree unpacked from it, the read-only
// copy and the home. The static checks read m_deb and m_root, while runsReadOnlyWithItsOwnUserData
// starts the program from m_ro and writes to m_home. If initTestCase fails or skips, Qt Test runs
// none of the tests.
class TestPackage : public QObject {
    Q_OBJECT
private:
    // Holds the package, both trees and the home, and deletes them with the test object.
    QTemporaryDir m_tmp;
    QString m_deb;
    QString m_root;   // as dpkg-deb unpacked it
    QString m_ro;     // a read-only copy of it
    QString m_home;   // the user's own home
    // A prefix for a command line, empty unless the test runs as root. Root is not held back by
    // permission bits, so in that case setpriv switches to nobody first.
    QStringList m_asUser; // runs a program as a user who owns nothing of the root

    QString home(const QString &rel) const { return m_home + u'/' + rel; }
    // The path the program picks when only HOME is set: with XDG_DATA_HOME absent, user data falls
    // under .local/share.
    QString userStore(const QString &name) const
    {
        return home(QStringLiteral(".local/share/Orbeck Designer/Settings/")) + name;
    }

    // starts the unpacked program on a project; returns once the recent list shows it opened
    void openInProgram(const QString &project, const QString &dateBefore)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(m_home);
        // env -i drops the tester's environment, so no XDG variable or Qt setting from outside can
        // send the program to other folders. What follows is the whole environment it gets, with
        // the offscreen platform in place of a display.
        QStringList args = m_asUser;
        args << QStringLiteral("env") << QStringLiteral("-i") << QStringLiteral("HOME=") + m_home
             << QStringLiteral("PATH=/usr/bin:/bin") << QStringLiteral("QT_QPA_PLATFORM=offscreen")
             << QStringLiteral("LANG=C.UTF-8") << QStringLiteral("XDG_RUNTIME_DIR=") + home(QStringLiteral(".run"))
             << m_ro + QStringLiteral("/usr/bin/orbeck-designer") << project;
        // The list is passed by reference, so the program sees it without the element taken off
        // here. As root that element is setpriv and the list begins with --reuid=nobody; otherwise
        // it is env and the list begins with -i.
        p.start(args.takeFirst(), args);
        QVERIFY(p.waitForStarted());
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QElapsedTimer t;
        t.start();
        QString date;
        // Polls every 200 ms for up to 60 seconds and gives up early if the program ends. The date
        // must be today's and differ from dateBefore, so an entry left by an earlier opening is
        // not taken for this one.
        while (t.elapsed() < 60000 && p.state() == QProcess::Running) {
            date = recentDate(userStore(QStringLiteral("ApplicationSettings.db")), project);
            if (date == today && date != dateBefore)
                break;
            QTest::qWait(200);
        }
        // Read before the kill, which would make the answer false every time. A program that quit
        // by itself fails the test and has its output shown.
        const bool running = p.state() == QProcess::Running;
        p.kill();
        // Waits until the process is gone, so it no longer holds the stores when the caller reads
        // or changes them.
        p.waitForFinished();
        QVERIFY2(running, qPrintable(QString::fromLocal8Bit(p.readAll())));
        QCOMPARE(date, today);
    }

    // the new-project dialog of this test program, on the unpacked
    // application folder and the per-user stores the unpacked program made
    void createInDialog(const QString &project)
    {
        // This runs inside the test process, not in the unpacked program. Both folders are
        // process-wide settings, so they are pointed at the package and the user's stores here and
        // put back at the end.
        SetAppFolder(m_ro + u'/' + kAppDir);
        SetDataFolder(home(QStringLiteral(".local/share/Orbeck Designer")));
        shelltest::showStartWindow();
        // The kind of project the dialog is to create. The run test later expects the same word as
        // ProjectType in the new file's Info table.
        ProjectState = QStringLiteral("NewOffice");
        MainForm->Panel1->hide();
        CreateProjectForm->show();
        QVERIFY(QTest::qWaitForWindowActive(CreateProjectForm));
        CreateProjectForm->Edit1->setText(project);
        CreateProjectForm->Button1->click();
        // The global file name shows that the click went through and took the path typed into
        // Edit1.
        QCOMPARE(ProjectFileName, project);
        shelltest::resetWindows();
        SetDataFolder(QString());
        SetAppFolder(QString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping here skips the whole class, since each test needs the package or the tree
        // unpacked from it.
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            QSKIP("dpkg-deb is missing: the Debian package cannot be built and unpacked here");
        QVERIFY(m_tmp.isValid());
        orbeckInitImages();
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
        // a user who owns nothing of the copy, so that read-only holds
        if (::geteuid() == 0)
            m_asUser = {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                        QStringLiteral("--clear-groups")};
        // QTemporaryDir makes its folder accessible to the owner alone. Without these bits nobody
        // could not pass through it to reach the read-only copy or the home.
        QFile::setPermissions(m_tmp.path(), QFile::permissions(m_tmp.path()) | QFileDevice::ExeOther |
                                                QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ReadGroup);

        const QString out = m_tmp.path() + QStringLiteral("/out");
        // CPack must run in the build folder to find its configuration; -B sends the package to
        // the temporary folder instead of leaving it among the build files.
        const Run pack = run(QStringLiteral(ORBECK_CPACK),
                             {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out},
                             QStringLiteral(ORBECK_BINARY_DIR));
        QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
        const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // More than one package would mean that the files are split up, and testing the first
        // would then cover just a part of them.
        QCOMPARE(debs.size(), 1);
        m_deb = out + u'/' + debs.first();

        m_root = m_tmp.path() + QStringLiteral("/root");
        // -x only extracts the files. It installs nothing, runs no maintainer scripts and needs no
        // root rights.
        const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_root});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));

        m_ro = m_tmp.path() + QStringLiteral("/ro");
        // -a keeps links and times, so the launcher stays a relative link inside the copy. The
        // target must not exist yet, or cp would put the tree below it as ro/root.
        QVERIFY(run(QStringLiteral("cp"), {QStringLiteral("-a"), m_root, m_ro}).exitCode == 0);
        QVERIFY(run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), m_ro}).exitCode == 0);
        m_home = m_tmp.path() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(m_home));
        // The home was made by root here, and nobody has to create files in it.
        if (!m_asUser.isEmpty())
            QVERIFY(run(QStringLiteral("chown"), {QStringLiteral("nobody:nogroup"), m_home}).exitCode == 0);
    }
    // Runs even when initTestCase was skipped; m_ro is then still empty and there is nothing to
    // unlock.
    void cleanupTestCase()
    {
        // the read-only copy must be writable again to be removed
        if (!m_ro.isEmpty())
            run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), m_ro});
    }

    void fileList_data()
    {
        QTest::addColumn<QString>("path");
        // The path is also the row name, so a missing file is reported by name. This list proves
        // that files are present; applicationFolderHoldsOnlyShippedFiles looks for the opposite,
        // files that do not belong.
        for (const char *p :
             {"usr/bin/orbeck-designer", "usr/lib/orbeck-designer/Orbeck_Designer",
              "usr/lib/orbeck-designer/Settings/ApplicationSettings.db", "usr/lib/orbeck-designer/Settings/Reports.db",
              "usr/lib/orbeck-designer/Settings/DataBase.db", "usr/lib/orbeck-designer/Settings/ENG/frxrcDesgn.xml",
              "usr/lib/orbeck-designer/Settings/ITA/frxrcInsp.xml", "usr/lib/orbeck-designer/Systems/Home.png",
              "usr/lib/orbeck-designer/Systems/IndustryBmp.bmp", "usr/lib/orbeck-designer/Catalog.pdf",
              "usr/lib/orbeck-designer/Orbeck_DesignerHelp_ENG.pdf", "usr/share/applications/example.orbeck.Designer.desktop",
              "usr/share/metainfo/example.orbeck.Designer.metainfo.xml", "usr/share/mime/packages/orbeck-designer.xml",
              "usr/share/icons/hicolor/scalable/apps/orbeck-designer.svg",
              "usr/share/icons/hicolor/16x16/apps/orbeck-designer.png",
              "usr/share/icons/hicolor/48x48/apps/orbeck-designer.png",
              "usr/share/icons/hicolor/256x256/apps/orbeck-designer.png",
              "usr/share/icons/hicolor/scalable/mimetypes/application-x-orbeck-designer-project.svg",
              "usr/share/icons/hicolor/48x48/mimetypes/application-x-orbeck-designer-project.png",
              "usr/share/man/man1/orbeck-designer.1.gz", "usr/share/doc/orbeck-designer/copyright",
              "usr/share/doc/orbeck-designer/changelog.gz"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void fileList()
    {
        QFETCH(QString, path);
        const QFileInfo fi(m_root + u'/' + path);
        // isFile follows links, so the row for usr/bin/orbeck-designer passes only if the launcher
        // leads to a real file.
        QVERIFY2(fi.isFile(), qPrintable(path));
        QVERIFY(fi.size() > 0);
    }

    void applicationFolderHoldsOnlyShippedFiles()
    {
        // the launcher is a relative link into the application folder
        const QFileInfo launcher(m_root + QStringLiteral("/usr/bin/orbeck-designer"));
        QVERIFY(launcher.isSymLink());
        // Both sides are fully resolved, so a temporary folder that is itself reached through a
        // link makes no difference.
        QCOMPARE(launcher.canonicalFilePath(), QFileInfo(m_root + u'/' + kAppDir + QStringLiteral("/Orbeck_Designer")).canonicalFilePath());
        QVERIFY(QFileInfo(launcher.symLinkTarget()).isExecutable());
        const QDir app(m_root + u'/' + kAppDir);
        QDirIterator it(app.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = app.relativeFilePath(it.next());
            // For example, Settings/ENG/frxrcDesgn.xml passes by its folder and Catalog.pdf by its
            // ending, while a stray CMakeCache.txt matches nothing and fails with its name.
            const bool shipped = rel == QLatin1String("Orbeck_Designer") || rel.startsWith(QLatin1String("Settings/")) ||
                                 rel.startsWith(QLatin1String("Systems/")) || rel.endsWith(QLatin1String(".pdf")) ||
                                 rel.startsWith(QLatin1String("Orbeck_Designer."));
            QVERIFY2(shipped, qPrintable(rel));
            // Leftovers inside Settings pass the rule above by their folder, so they are refused
            // by ending: -journal is SQLite's rollback file, .part a half-written copy.
            QVERIFY2(!rel.endsWith(QLatin1String("-journal")) && !rel.endsWith(QLatin1String(".part")), qPrintable(rel));
        }
    }

    void shipsStoresAsGenerated()
    {
        // not the build folder's copies, which carry whatever was done with them
        const QString shipped = m_root + u'/' + kAppDir + QStringLiteral("/Settings/ApplicationSettings.db");
        QCOMPARE(queryValue(shipped, QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt(), 0);
        QCOMPARE(queryValue(shipped, QStringLiteral("SELECT UserName FROM AppSettings")).toString(), QString());
    }

    void controlNamesDependencies()
    {
        const Run info = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Depends")});
        QCOMPARE(info.exitCode, 0);
        // A substring is enough, so version bounds and longer package names pass:
        // libqt6widgets6t64 satisfies libqt6widgets6.
        for (const char *dep : {"libqt6widgets6", "libqt6svg6", "libsqlite3-0", "fonts-wine", "fonts-liberation"})
            QVERIFY2(info.output.contains(QLatin1String(dep)), qPrintable(info.output));
    }

    void desktopFilesValidate()
    {
        const QString entry = m_root + QStringLiteral("/usr/share/applications/example.orbeck.Designer.desktop");
        const Run v = run(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(v.exitCode == 0 && !v.output.contains(QLatin1String("error")), qPrintable(v.output));
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The line breaks on both sides make this match a whole line, so a TryExec key or extra
        // arguments would not pass. %f hands over one file path.
        QVERIFY(text.contains(QStringLiteral("\nExec=orbeck-designer %f\n")));
        QVERIFY(text.contains(QStringLiteral("\nMimeType=") + AssociationMimeType(QStringLiteral("Orbeck_Designer")) + u';'));

        // Only a warning, because QSKIP would leave the function and drop the MIME checks below as
        // well.
        if (QStandardPaths::findExecutable(QStringLiteral("appstreamcli")).isEmpty()) {
            qWarning("appstreamcli is missing: the metainfo is not validated");
        } else {
            const Run a = run(QStringLiteral("appstreamcli"),
                              {QStringLiteral("validate"), QStringLiteral("--no-net"),
                               m_root + QStringLiteral("/usr/share/metainfo/example.orbeck.Designer.metainfo.xml")});
            QVERIFY2(a.exitCode == 0, qPrintable(a.output));
        }

        // the MIME package compiles and maps the project files to the type the program uses
        const QString mime = m_tmp.path() + QStringLiteral("/mime");
        // update-mime-database reads the packages folder below the path it is given and writes its
        // results beside it, so this private folder keeps the system's MIME database out of the
        // test.
        QVERIFY(QDir().mkpath(mime + QStringLiteral("/packages")));
        QVERIFY(QFile::copy(m_root + QStringLiteral("/usr/share/mime/packages/orbeck-designer.xml"),
                            mime + QStringLiteral("/packages/orbeck-designer.xml")));
        const Run m = run(QStringLiteral("update-mime-database"), {mime});
        QVERIFY2(m.exitCode == 0, qPrintable(m.output));
        QFile globs(mime + QStringLiteral("/globs2"));
        QVERIFY(globs.open(QIODevice::ReadOnly));
        // A globs2 line has the form weight:type:pattern, such as 50:type:*.orbeckprj, so the
        // search text starts after the weight.
        QVERIFY(globs.readAll().contains(AssociationMimeType(QStringLiteral("Orbeck_Designer")).toUtf8() + ":*.orbeckprj"));
    }

    void noLintianErrors()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
            QSKIP("lintian is missing: the package is not checked against Debian's rules");
        const Run l = run(QStringLiteral("lintian"), {m_deb});
        // Lintian starts error lines with "E: ". Warnings, marked "W: ", do not fail the test.
        QVERIFY2(!l.output.contains(QLatin1String("E: ")), qPrintable(l.output));
    }

    void runsReadOnlyWithItsOwnUserData()
    {
        // Taken before the first start and compared after the last, so it covers every run in this
        // test.
        const QStringList before = snapshot(m_ro);
        // help and version need no display
        for (const char *option : {"--version", "--help"}) {
            // Only HOME is passed on, with neither a display nor the offscreen platform, so an
            // option that tried to open a window would fail here.
            const QStringList command = m_asUser + QStringList{QStringLiteral("env"), QStringLiteral("-i"),
                                                               QStringLiteral("HOME=") + m_home,
                                                               m_ro + QStringLiteral("/usr/bin/orbeck-designer"),
                                                               QLatin1String(option)};
            const Run r = run(command.first(), command.mid(1));
            QVERIFY2(r.exitCode == 0, qPrintable(r.output));
            // Comparing with a QByteArray compares the text; two plain char pointers would compare
            // addresses.
            QVERIFY2(r.output.contains(option == QByteArray("--help") ? QStringLiteral("[project]")
                                                                       : QStringLiteral("Orbeck Designer 1.")),
                     qPrintable(r.output));
        }

        // a project in the user's home, opened from the command line
        const QString house = home(QStringLiteral("House.orbeckprj"));
        shelltest::writeProject(house, QStringLiteral("NewHome"), QStringLiteral("House"));
        if (!m_asUser.isEmpty())
            QVERIFY(run(QStringLiteral("chown"), {QStringLiteral("nobody:nogroup"), house}).exitCode == 0);
        openInProgram(house, QString());
        // A failed check inside a helper returns from the helper only, so the caller has to ask
        // and stop by itself.
        if (QTest::currentTestFailed())
            return;
        for (const QString &store : UserStores())
            QVERIFY2(QFileInfo::exists(home(QStringLiteral(".local/share/Orbeck Designer/")) + store), qPrintable(store));

        // a project made by the new-project dialog, then opened again by the unpacked program
        const QString office = home(QStringLiteral("Office.orbeckprj"));
        createInDialog(office);
        if (QTest::currentTestFailed())
            return;
        const QString appDb = userStore(QStringLiteral("ApplicationSettings.db"));
        QVERIFY(!recentDate(appDb, office).isEmpty());
        // The dialog has just listed the project, possibly with today's date. Setting the date
        // back lets openInProgram tell the next opening from this one: it waits for 2000-01-01 to
        // turn into today.
        queryRows(appDb, QStringLiteral("UPDATE Documents SET DocumentDateEdit = '2000-01-01' WHERE DocumentPath = ?"),
                  {office});
        // the user's catalogue stands for a downloaded one: a new start keeps it
        makeDatabase(userStore(QStringLiteral("DataBase.db")), QStringLiteral("CREATE TABLE Downloaded (x INTEGER);"));
        // The test process wrote the new project and changed the stores; as root it would leave
        // files that nobody cannot write.
        if (!m_asUser.isEmpty())
            QVERIFY(run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:nogroup"), m_home}).exitCode == 0);
        openInProgram(office, QStringLiteral("2000-01-01"));
        if (QTest::currentTestFailed())
            return;
        // The table serves as a marker: a catalogue copied again from the package would not
        // contain it, and the count would be 0.
        QCOMPARE(queryValue(userStore(QStringLiteral("DataBase.db")),
                            QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Downloaded'")).toInt(), 1);
        // Opening a listed project must renew its row, not add a second one.
        QCOMPARE(queryRows(appDb, QStringLiteral("SELECT DocumentID FROM Documents WHERE DocumentPath = ?"), {office})
                     .size(),
                 1);
        QCOMPARE(queryValue(office, QStringLiteral("SELECT ProjectType FROM Info")).toString(), QStringLiteral("NewOffice"));

        QCOMPARE(snapshot(m_ro), before);
        // installed, the package's own entry opens project files
        QVERIFY(!QFileInfo::exists(home(QStringLiteral(".local/share/applications"))));
        QVERIFY(!QFileInfo::exists(home(QStringLiteral(".local/share/mime"))));
    }
};

// The new-project dialog is made of widgets, so this test needs a full application object.
QTEST_MAIN(TestPackage)
#include "tst_package.moc"
