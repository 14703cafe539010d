// Start-up: the splash's tasks and hand-over, the file association, the
// language sets, the report engine's texts and the wait window.
#include "tests/app/ShellFixture.h"

#include "app/ActivityIndicator.h"
#include "app/FileAssociation.h"
#include "app/MainUnit.h"
#include "app/ReInit.h"
#include "app/ReportEngineTexts.h"
#include "app/SplashForm.h"
#include "app/WaitUnit.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "project/ProjectUnit.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <algorithm>

using namespace testsupport;
using namespace shelltest;

namespace {
// A file that cannot be opened gives the same empty array as an empty file. Callers compare the
// result with text they expect, so a missing file shows up as a failed comparison there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Makes missing parent folders first, since init() deletes the whole XDG tree. Opening with
// WriteOnly cuts off the old content. A failing QVERIFY here leaves only this helper; the calling
// test records the failure but runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
// Takes the first line that begins with the key and an equals sign, whatever group it stands in.
// For "Exec" and the line "Exec=other" it skips 4 + 1 characters and gives "other". A missing key
// gives an empty string, just as an empty value does.
QString desktopValue(const QByteArray &desktop, const QString &key)
{
    for (const QString &line : QString::fromUtf8(desktop).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return QString();
}

/// Records the order in which the program's windows are shown.
class ShowOrder : public QObject {
public:
    // Object names in the order of their Show events. Entry i belongs to entry i of mainAtShow, so
    // both lists must grow together.
    QStringList shown;
    // The program's main window at the moment each window was shown, which can't be read back once
    // the start-up has moved on.
    QList<QWidget *> mainAtShow;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Child widgets get Show events too, so isWindow() keeps buttons and labels out of the
        // list. The isWidgetType() test has to come before the cast, as the filter sees events for
        // objects that are not widgets.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            shown << o->objectName();
            mainAtShow << MainFormWidget();
        }
        // Returning true would swallow the event and change the behaviour being watched.
        return false;
    }
};
} // namespace

// Qt Test calls the slots in the order they are declared, with init() and cleanup() around each
// test and each data row. The windows are shared by the whole run, so what a test does to them or
// to the loaded language has to be undone in between.
class TestStartup : public QObject {
    Q_OBJECT
private:
    // A fresh copy of the program's folder for each test, so that tests can delete or damage
    // settings and language files in it.
    std::unique_ptr<AppFolderCopy> m_app;
    // Takes the place of the user's data and config folders for the whole run; init() empties it
    // between tests.
    QTemporaryDir m_xdg;

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        // Both variables are set before the windows exist and before anything registers the file
        // type, so associations are written below m_xdg and not into the real desktop settings of
        // whoever runs the tests.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("config"))));
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    void init()
    {
        // cleanup() has already reset the pointer, so no earlier copy is still alive while the new
        // one is built.
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
        // This removes the folder itself as well as its content; writeFile() and the registration
        // create what they need again. Each test therefore starts with no desktop entry, MIME
        // package or mimeapps.list.
        QDir(m_xdg.path()).removeRecursively();
    }
    void cleanup()
    {
        resetWindows();
        // The language set is unloaded before the forms are set up again, so that they take back
        // their English texts. In the other order a translated test would leave its texts to the
        // next one. The folder copy that holds the set goes last.
        UnloadResourceModule();
        ReinitializeForms();
        m_app.reset();
    }

    void splashWindowContract()
    {
        QVERIFY(Splash->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(Splash->size(), QSize(640, 480));
        QCOMPARE(Splash->windowTitle(), QStringLiteral("Orbeck Designer"));
        QCOMPARE(Splash->ProgressBar1->geometry(), QRect(284, 408, 321, 17));
        QCOMPARE(Splash->ProgressBar1->value(), 100);
        // The picture leaves an even border of 3 pixels: 3 + 634 + 3 = 640 across and 3 + 474 + 3
        // = 480 down, the size checked above.
        QCOMPARE(Splash->Image1->geometry(), QRect(3, 3, 634, 474));
        QVERIFY(Splash->Timer1->isSingleShot());
        // One second in milliseconds. The hand-over test waits for this timer for real, well
        // within its limit of 10 seconds.
        QCOMPARE(Splash->Timer1->interval(), 1000);
    }

    // Runs last among the splash tests: the splash hands over once per run.
    void startUpHandsOverBeforeTheCommandLineProjectOpens()
    {
        const QString project = m_app->file(QStringLiteral("From the shell.orbeckprj"));
        writeProject(project, KindOffice, QStringLiteral("From the shell.orbeckprj"));
        // The path has to be set before the splash starts, because the hand-over is what acts on
        // it.
        MainForm->setCommandLineProject(project);
        ShowOrder order;
        // A filter on the application object sees the events of all widgets. It is installed
        // before the splash is shown, otherwise the first entry would be missing.
        qApp->installEventFilter(&order);
        QElapsedTimer clock;
        clock.start();
        SetAsMainForm(Splash);
        QCOMPARE(MainFormWidget(), static_cast<QWidget *>(Splash));
        // The macro keeps the event loop running while it waits, which is what lets the splash
        // timer fire. The editor is the last window of the chain, so once it is visible the order
        // can be judged.
        QTRY_VERIFY_WITH_TIMEOUT(ProjectForm->isVisible(), 10000);
        qApp->removeEventFilter(&order);

        // splash, then the start window as main, then the wait window and the editor
        const int atMain = order.shown.indexOf(QStringLiteral("MainForm"));
        const int atEditor = order.shown.indexOf(QStringLiteral("ProjectForm"));
        QCOMPARE(order.shown.value(0), QStringLiteral("Splash"));
        // indexOf() gives -1 for a window that was never shown, so this proves both that the start
        // window appeared and that something came before it. The comparisons with atMain below
        // cover a missing wait window or editor in the same way.
        QVERIFY(atMain > 0);
        // The start window must already be the main window when it appears, not become so
        // afterwards.
        QCOMPARE(order.mainAtShow.value(atMain), static_cast<QWidget *>(MainForm));
        QVERIFY(order.shown.indexOf(QStringLiteral("WaitForm")) > atMain);
        QVERIFY(atEditor > atMain);
        QVERIFY(!Splash->isVisible());
        QCOMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        QCOMPARE(ProjectFileName, project);

        // the start-up's own effects: association, report texts, settings connection
        QVERIFY(QFile::exists(m_xdg.filePath(QStringLiteral("data/applications/Orbeck_Designer.desktop"))));
        QCOMPARE(ReportEngineTexts::instance().loadedFiles().value(0),
                 AppPath(QStringLiteral("Settings/ENG/frxrcDesgn.xml")));
        QCOMPARE(queryValue(project, QStringLiteral("SELECT ProjectDateEdit FROM Info")).toString(),
                 QStringLiteral("2020-01-01"));
        // Opening the project must leave exactly one entry in the recent list, neither none nor a
        // duplicate.
        QCOMPARE(recentRowsFor(project).size(), 1);

        // the command line is acted on once only
        leaveEditor();
        // Lets pending events run. If the start window opened the command-line project again on
        // its return, the editor would be visible by the next check.
        settle();
        QVERIFY(!ProjectForm->isVisible());
        QCOMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
        QCOMPARE(terminateRequests(), 0);
    }

    // After the hand-over above: each case runs the start-up tasks directly.
    void failedStartUpEndsTheProgram_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("settings file missing") << "missing";
        QTest::newRow("settings file not a database") << "garbage";
        QTest::newRow("settings table missing") << "notable";
        QTest::newRow("settings file empty") << "empty";
        QTest::newRow("settings file cut short") << "truncated";
        QTest::newRow("a folder in the settings file's place") << "folder";
        QTest::newRow("language column missing") << "nocolumn";
        QTest::newRow("settings file locked by another program") << "locked";
    }
    // Each row puts a different damaged settings file in place and runs the start-up task. The
    // outcome has to be the same for all: one error box, a hidden splash, one request to terminate
    // with a non-zero code, and no start window.
    void failedStartUpEndsTheProgram()
    {
        QFETCH(QString, fault);
        const QString settings = appDb();
        // The shipped bytes are read before the file is removed, because several faults are made
        // from them: half of them for "truncated", all of them for "nocolumn" and "locked".
        const QByteArray shipped = [&] {
            QFile f(settings);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Removing the file is already the whole fault for "missing". It also clears the path so
        // that "folder" can create a directory under the same name.
        QVERIFY(QFile::remove(settings));
        // Declared at function level so that the locking connection stays open until the test
        // returns, past the start-up call below.
        std::unique_ptr<sql::Database> holder;
        if (fault == QLatin1String("empty"))
            writeFile(settings, QByteArray());
        else if (fault == QLatin1String("truncated"))
            writeFile(settings, shipped.left(shipped.size() / 2));
        else if (fault == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(settings));
        else if (fault == QLatin1String("nocolumn") || fault == QLatin1String("locked"))
            writeFile(settings, shipped);
        // The complete shipped file was written back just above, so only the one column is lacking
        // and the rest of the database is in order.
        if (fault == QLatin1String("nocolumn"))
            makeDatabase(settings, QStringLiteral("ALTER TABLE AppSettings DROP COLUMN LangCode;"));
        if (fault == QLatin1String("locked")) {
            holder = std::make_unique<sql::Database>(settings, sql::Database::ReadWrite);
            // The transaction is deliberately left open: the lock has to be held while the program
            // tries to read the settings.
            holder->exec(QStringLiteral("BEGIN EXCLUSIVE;"));
        }
        // An SQLite file begins with a fixed header text, so a run of 'x' is not recognised as a
        // database, unlike the empty file, which SQLite accepts as a database without tables.
        if (fault == QLatin1String("garbage"))
            writeFile(settings, QByteArray(4096, 'x'));
        else if (fault == QLatin1String("notable"))
            makeDatabase(settings, QStringLiteral("CREATE TABLE Other (A TEXT);"));
        SetAsMainForm(Splash);
        // Starts as true so that the check below fails if the callback never runs. The callback
        // shares ownership of the flag, so the flag outlives this function if need be.
        auto splashShownAtError = std::make_shared<bool>(true);
        // The answer is queued before the start-up runs, since the error box waits for a reply
        // inside Timer1Timer(). The callback looks at the splash while the box is open.
        answerBoxes({Reply(Answer::Ok, [splashShownAtError](QDialog *) { *splashShownAtError = Splash->isVisible(); })});
        // Called directly, so the test does not wait for the one-second interval.
        Splash->Timer1Timer();
        const QList<msgbox::Shown> shown = boxesShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].objectName, QStringLiteral("StartUpError"));
        QVERIFY2(shown[0].text.contains(QDir::toNativeSeparators(settings)), qPrintable(shown[0].text));
        QVERIFY(!*splashShownAtError);
        QVERIFY(!Splash->isVisible());
        QCOMPARE(terminateRequests(), 1);
        QVERIFY(TerminationExitCode() != 0);
        QVERIFY(MainFormWidget() != static_cast<QWidget *>(MainForm));
        QVERIFY(!MainForm->isVisible());
        QVERIFY(!DM1->FDConnection1->connected());
        // the program never makes this file itself
        QCOMPARE(QFile::exists(settings), fault != QLatin1String("missing"));
    }

    void reportTexts_data()
    {
        // An empty folder means that nothing should load for the code. An empty printText means
        // that the exact wording is not checked, only that there is some text.
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("printText");
        QTest::newRow("English") << qint64(2057) << "ENG" << "Print";
        QTest::newRow("Bulgarian") << qint64(1026) << "BGR" << "Печат";
        QTest::newRow("Spanish") << qint64(1034) << "ESP" << "";
        QTest::newRow("Italian") << qint64(1040) << "ITA" << "";
        QTest::newRow("unknown code: nothing") << qint64(1031) << "" << "";
    }
    void reportTexts()
    {
        QFETCH(qint64, code);
        QFETCH(QString, folder);
        QFETCH(QString, printText);
        LoadReportLanguage(code);
        const ReportEngineTexts &store = ReportEngineTexts::instance();
        QStringList expected;
        if (!folder.isEmpty())
            for (const char *f : {"frxrcDesgn.xml", "frxrcClass.xml", "frxrcExports.xml", "frxrcInsp.xml"})
                expected << AppPath(QStringLiteral("Settings/%1/%2").arg(folder, QLatin1String(f)));
        // Compares order as well as content: code 1026 must give the four files below Settings/BGR
        // with frxrcDesgn.xml first. The store is one shared instance, so an equal list also shows
        // that files of an earlier language are no longer counted.
        QCOMPARE(store.loadedFiles(), expected);
        if (!printText.isEmpty())
            QCOMPARE(store.text(QStringLiteral("prvPrint")), printText);
        // With no files loaded, the caller's default must come back instead of a text kept from
        // the language before.
        if (folder.isEmpty())
            QCOMPARE(store.text(QStringLiteral("prvPrint"), QStringLiteral("fallback")), QStringLiteral("fallback"));
        else
            QVERIFY(!store.text(QStringLiteral("prvPrint")).isEmpty());
    }

    void reportTextsSurviveBadFiles()
    {
        // a missing folder for a known language, then a broken file among good ones
        QDir(m_app->file(QStringLiteral("Settings/ITA"))).removeRecursively();
        LoadReportLanguage(1040);
        QVERIFY(ReportEngineTexts::instance().loadedFiles().isEmpty());

        // The file breaks off after one complete entry for prvPrint. That entry must not be used
        // either, or the text checked below would be "broken".
        writeFile(m_app->file(QStringLiteral("Settings/BGR/frxrcClass.xml")),
                  "<Resources><StrRes Name=\"prvPrint\" Text=\"broken\"/><StrRes");
        LoadReportLanguage(1026);
        const ReportEngineTexts &store = ReportEngineTexts::instance();
        // Four files belong to a language and one is broken, so three remain: a bad file is left
        // out without stopping the others.
        QCOMPARE(store.loadedFiles().size(), 3);
        QVERIFY(!store.loadedFiles().contains(AppPath(QStringLiteral("Settings/BGR/frxrcClass.xml"))));
        QCOMPARE(store.text(QStringLiteral("prvPrint")), QStringLiteral("Печат"));
    }

    void languageSets_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("suffix"); // of the file made; empty: none
        QTest::addColumn<bool>("loaded");
        QTest::newRow("three-letter set") << qint64(1026) << "BGR" << true;
        QTest::newRow("two-letter fallback") << qint64(1026) << "BG" << true;
        QTest::newRow("no set for the code") << qint64(1026) << "" << false;
        QTest::newRow("set of another language") << qint64(1034) << "BGR" << false;
        QTest::newRow("unknown code") << qint64(1031) << "BGR" << false;
        // The exclamation mark is a signal to the test, not part of the file name: it writes plain
        // text to a file ending in "ITA" instead of a compiled set.
        QTest::newRow("not a translation file") << qint64(1040) << "ITA!" << false;
    }
    void languageSets()
    {
        QFETCH(qint64, code);
        QFETCH(QString, suffix);
        QFETCH(bool, loaded);
        const QString lrelease = QStringLiteral("/usr/lib/qt6/bin/lrelease");
        if (!QFile::exists(lrelease))
            QSKIP("lrelease is not installed");
        // only the set this case makes is next to the program
        for (const char *shipped : {"BGR", "ESP", "ITA"})
            QFile::remove(m_app->file(QStringLiteral("Orbeck_Designer.") + QLatin1String(shipped)));
        // The source of the set is written here and compiled by lrelease, so the test knows
        // exactly which texts have a translation. One entry each serves the start window, the wait
        // window and the messages.
        const QString ts = m_app->file(QStringLiteral("set.ts"));
        writeFile(ts, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"bg\">\n"
                      "<context><name>TMainForm</name><message><source>Open Project</source>"
                      "<translation>Отвори проект</translation></message></context>\n"
                      "<context><name>TWaitForm</name><message><source>Wait application works...</source>"
                      "<translation>Моля, изчакайте...</translation></message></context>\n"
                      "<context><name>Messages</name><message><source>Confirm Remove Shortcut !</source>"
                      "<translation>Потвърдете премахването !</translation></message></context>\n</TS>\n");
        // Has to come before the test for a non-empty suffix, otherwise "ITA!" would be compiled
        // into a valid set.
        if (suffix.endsWith(u'!')) {
            writeFile(m_app->file(QStringLiteral("Orbeck_Designer.") + suffix.chopped(1)), "not a set");
        } else if (!suffix.isEmpty()) {
            QProcess p;
            p.start(lrelease, {ts, QStringLiteral("-qm"), m_app->file(QStringLiteral("Orbeck_Designer.") + suffix)});
            // This is also false when the tool could not be started, so the exit code is read only
            // after a real run.
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
        }
        const quintptr handle = LoadNewResourceModule(code);
        QCOMPARE(handle != 0, loaded);
        // Loading alone does not change forms that already exist; they have to be set up again.
        // Without a set they still hold the English texts that cleanup() restored.
        if (handle)
            ReinitializeForms();
        QCOMPARE(MainForm->SpeedButton4->text(), loaded ? QStringLiteral("Отвори проект") : QStringLiteral("Open Project"));
        QCOMPARE(WaitForm->Label1->text(),
                 loaded ? QStringLiteral("Моля, изчакайте...") : QStringLiteral("Wait application works..."));
        QCOMPARE(Messages::ConfirmRemoveShortcut(),
                 loaded ? QStringLiteral("Потвърдете премахването !") : QStringLiteral("Confirm Remove Shortcut !"));
        if (loaded) {
            // Shows which file was chosen: in the fallback row the path must end in "BG", although
            // the three-letter name is looked for as well.
            QCOMPARE(LoadedResourceModule(), m_app->file(QStringLiteral("Orbeck_Designer.") + suffix));
            // texts without a translation stay English
            QCOMPARE(MainForm->SpeedButton8->text(), QStringLiteral("Exit"));
        }
    }

    void associationFiles()
    {
        const QString data = m_xdg.filePath(QStringLiteral("data"));
        const QString config = m_xdg.filePath(QStringLiteral("config"));
        // An existing list with entries of other programs around the one to be replaced. Only the
        // default for the project type may change.
        writeFile(config + QStringLiteral("/mimeapps.list"),
                  "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                  "image/png=viewer.desktop;\napplication/x-orbeck-designer-project=someone-else.desktop;\n"
                  "\n[Removed Associations]\ntext/html=browser.desktop;\n");
        const QString exe = QStringLiteral("/opt/Orbeck Designer/bin/Orbeck_Designer");
        // Registers twice and spoils the desktop entry after each time. The call after the loop
        // must then repair it, and repeating must not pile up entries in mimeapps.list.
        for (int start = 0; start < 2; ++start) {
            RegisterFileType(QStringLiteral(".orbeckprj"), QStringLiteral("Orbeck_Designer"),
                             QStringLiteral("Orbeck Designer project file"), exe, 0, false);
            // what the user changed in between is written over at the next start
            writeFile(data + QStringLiteral("/applications/Orbeck_Designer.desktop"), "[Desktop Entry]\nExec=other\n");
        }
        RegisterFileType(QStringLiteral(".orbeckprj"), QStringLiteral("Orbeck_Designer"),
                         QStringLiteral("Orbeck Designer project file"), exe, 0, false);

        QXmlStreamReader xml(readAll(data + QStringLiteral("/mime/packages/Orbeck_Designer.xml")));
        QString type, comment, glob;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("mime-type"))
                type = xml.attributes().value(QLatin1String("type")).toString();
            else if (xml.name() == QLatin1String("comment"))
                comment = xml.readElementText();
            else if (xml.name() == QLatin1String("glob"))
                glob = xml.attributes().value(QLatin1String("pattern")).toString();
        }
        // A parse error also ends the loop above, so it has to be asked for separately before the
        // collected values mean anything.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(type, QStringLiteral("application/x-orbeck-designer-project"));
        QCOMPARE(comment, QStringLiteral("Orbeck Designer project file"));
        QCOMPARE(glob, QStringLiteral("*.orbeckprj"));

        const QByteArray desktop = readAll(data + QStringLiteral("/applications/Orbeck_Designer.desktop"));
        QVERIFY(desktop.startsWith("[Desktop Entry]\n"));
        QCOMPARE(desktopValue(desktop, QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(desktopValue(desktop, QStringLiteral("Name")), QStringLiteral("Orbeck Designer"));
        // The path contains a space and is therefore quoted; %f stays outside the quotes, where
        // the desktop replaces it with the file to open.
        QCOMPARE(desktopValue(desktop, QStringLiteral("Exec")),
                 QStringLiteral("\"/opt/Orbeck Designer/bin/Orbeck_Designer\" %f"));
        QCOMPARE(desktopValue(desktop, QStringLiteral("MimeType")),
                 QStringLiteral("application/x-orbeck-designer-project;"));
        QCOMPARE(desktopValue(desktop, QStringLiteral("Terminal")), QStringLiteral("false"));
        QVERIFY(!desktopValue(desktop, QStringLiteral("Icon")).isEmpty());

        // Comparing the whole text shows that the other groups, their order and the blank lines
        // are kept, and that three registrations leave a single line for the type.
        QCOMPARE(QString::fromUtf8(readAll(config + QStringLiteral("/mimeapps.list"))),
                 QStringLiteral("[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                                "image/png=viewer.desktop;\n"
                                "application/x-orbeck-designer-project=Orbeck_Designer.desktop;\n"
                                "\n[Removed Associations]\ntext/html=browser.desktop;\n"));
        // changed files reach the desktop's cache without a notification
        if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QVERIFY(QFile::exists(data + QStringLiteral("/mime/mime.cache")));
    }

    void associationReachesTheDesktop()
    {
        const QString data = m_xdg.filePath(QStringLiteral("data"));
        const QString mimeCache = data + QStringLiteral("/mime/mime.cache");
        const QString appsCache = data + QStringLiteral("/applications/mimeinfo.cache");
        const QString desktopFile = data + QStringLiteral("/applications/Orbeck_Designer.desktop");
        // The arguments are the same each time, so a second call has nothing new to write unless a
        // file was changed in between.
        const auto associate = [] {
            RegisterFileType(QStringLiteral(".orbeckprj"), QStringLiteral("Orbeck_Designer"),
                             QStringLiteral("Orbeck Designer project file"), QStringLiteral("/x/Orbeck_Designer"), 0,
                             false);
        };
        const bool mimeTool = !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty();
        const bool appsTool = !QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty();
        if (!mimeTool && !appsTool)
            QSKIP("neither update-mime-database nor update-desktop-database is installed");
        associate();
        // Each cache must exist exactly when its tool is installed, so the test holds on systems
        // with only one of them.
        QCOMPARE(QFile::exists(mimeCache), mimeTool);
        QCOMPARE(QFile::exists(appsCache), appsTool);
        if (appsTool)
            QVERIFY(readAll(appsCache).contains("application/x-orbeck-designer-project=Orbeck_Designer.desktop;"));

        // an unchanged association rewrites nothing and runs no tool
        const auto stamp = [](const QString &f) { return QFileInfo(f).lastModified(); };
        const QDateTime desktopAt = stamp(desktopFile), mimeAt = stamp(mimeCache), appsAt = stamp(appsCache);
        // a file written from now on gets a later time than these
        const QDateTime latest = std::max({desktopAt, mimeAt, appsAt});
        const QString probe = m_xdg.filePath(QStringLiteral("clock probe"));
        // File times have a limited resolution, so a rewrite straight after the first registration
        // could carry the same time and go unnoticed. The probe is rewritten until its time is
        // later than all three stamps; from then on any rewrite is visible.
        QTRY_VERIFY((writeFile(probe, "x"), stamp(probe) > latest));
        associate();
        QCOMPARE(stamp(desktopFile), desktopAt);
        QCOMPARE(stamp(mimeCache), mimeAt);
        QCOMPARE(stamp(appsCache), appsAt);

        // a changed entry is written back and the caches refreshed
        writeFile(desktopFile, "[Desktop Entry]\nExec=other\n");
        associate();
        QCOMPARE(desktopValue(readAll(desktopFile), QStringLiteral("Exec")), QStringLiteral("\"/x/Orbeck_Designer\" %f"));
        if (appsTool)
            QVERIFY(stamp(appsCache) > appsAt);

        // what a file manager asks: the type of a project file
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        // The checks above have already run at this point; only the question to the file manager's
        // tool is left out.
        if (gio.isEmpty() || !mimeTool)
            QSKIP("gio or update-mime-database is not installed");
        const QString project = m_app->file(QStringLiteral("Seen by the desktop.orbeckprj"));
        writeProject(project, KindHome, QStringLiteral("P"));
        QProcess p;
        // The child process inherits the XDG variables set in initTestCase(), so gio looks up the
        // type in the temporary MIME database.
        p.start(gio, {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), project});
        QVERIFY(p.waitForFinished(30000));
        const QByteArray out = p.readAllStandardOutput();
        QVERIFY2(out.contains("standard::content-type: application/x-orbeck-designer-project"), out.constData());
    }

    void associationWithoutListAndWithUpdate()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QSKIP("update-mime-database is not installed");
        const QString data = m_xdg.filePath(QStringLiteral("data"));
        RegisterFileType(QStringLiteral(".orbeckprj"), QStringLiteral("Orbeck_Designer"),
                         QStringLiteral("Orbeck Designer project file"), QStringLiteral("/x/Orbeck_Designer"), 0, true);
        // init() left no mimeapps.list, so the file has to be created with just the group heading
        // and the one entry.
        QCOMPARE(QString::fromUtf8(readAll(m_xdg.filePath(QStringLiteral("config/mimeapps.list")))),
                 QStringLiteral("[Default Applications]\n"
                                "application/x-orbeck-designer-project=Orbeck_Designer.desktop;\n"));
        // the desktop's own tool took the package: the glob maps to our type
        const QString globs = QString::fromUtf8(readAll(data + QStringLiteral("/mime/globs2")));
        // Lines in globs2 start with a weight before the type and the pattern; the search leaves
        // that number open.
        QVERIFY2(globs.contains(QStringLiteral("application/x-orbeck-designer-project:*.orbeckprj")), qPrintable(globs));
    }

    void execArgumentQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "/usr/bin/od" << "\"/usr/bin/od\"";
        QTest::newRow("space") << "/a b/od" << "\"/a b/od\"";
        // Two layers of escaping apply: quoting puts a backslash before the quote, and the desktop
        // file's string format then doubles that backslash. The result is two backslashes followed
        // by the quote.
        QTest::newRow("double quote") << "/a\"b/od" << "\"/a\\\\\"b/od\"";
        QTest::newRow("dollar and backtick") << "/$x`y/od" << "\"/\\\\$x\\\\`y/od\"";
        // Quoting turns one backslash into two, and the string format doubles those to four.
        QTest::newRow("backslash") << "/a\\b/od" << "\"/a\\\\\\\\b/od\"";
        // A single percent sign would begin a field code such as %f, so a literal one is written
        // twice.
        QTest::newRow("percent") << "/100%/od" << "\"/100%%/od\"";
    }
    void execArgumentQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, written);
        QCOMPARE(DesktopExecArgument(path), written);
    }

    void waitWindow()
    {
        QVERIFY(WaitForm->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(WaitForm->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(WaitForm->size(), QSize(244, 61));
        QCOMPARE(WaitForm->windowTitle(), QStringLiteral("Wait"));
        QCOMPARE(WaitForm->Label1->pos(), QPoint(77, 24));
        TActivityIndicator *dots = WaitForm->ActivityIndicator1;
        QCOMPARE(dots->pos(), QPoint(8, 8));
        QCOMPARE(dots->size(), QSize(48, 48));
        // The indicator must stand still while the window is hidden; the checks below follow it
        // through show, a refused close and hide.
        QVERIFY(!dots->animate());

        showStartWindow();
        WaitForm->show();
        QVERIFY(dots->animate());
        const QPoint off = WaitForm->frameGeometry().center() - MainForm->frameGeometry().center();
        // Adds the horizontal and vertical distance between the two centres: an offset of 2 and 1
        // gives 3 and still passes, which leaves room for rounding and window frames.
        QVERIFY2(off.manhattanLength() <= 3, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        const int first = dots->frameIndex();
        // Being marked as animated is not enough: the frame has to move on within half a second
        // while the event loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(dots->frameIndex() != first, 500);
        // the user cannot close it
        QVERIFY(!WaitForm->close());
        QVERIFY(WaitForm->isVisible());
        QVERIFY(dots->animate());
        WaitForm->hide();
        QVERIFY(!dots->animate());
    }
};

// Supplies main() with the application object that the windows need. The class is declared in a
// .cpp file, so the generated .moc file has to be included after it.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
