// The start-up with a broken settings file: it names the file and ends with a
// non-zero exit, or it starts normally; it never hangs at the splash, and a
// refused file is left as it was.
#include "tests/app/ShellFixture.h"
#include "tests/robustness/BrokenStores.h"
#include "tests/robustness/MalformedFiles.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "app/ReInit.h"
#include "app/SplashForm.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/Form.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace testsupport;
using namespace shelltest;

// The rows do not say whether a file is refused or taken. The test breaks the settings, runs the
// start-up and then reads the number of termination requests, which decides the set of checks the
// row has to meet.
class TestBrokenSettings : public QObject {
    Q_OBJECT
private:
    // One copy of the application folder per row, so no break reaches the next one.
    std::unique_ptr<AppFolderCopy> m_app;
    QTemporaryDir m_xdg;

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        // Set before the windows are made, so that whatever asks for the user's data or
        // configuration folder gets the temporary one and not that of the person running the
        // tests.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("config"))));
        // The windows are made once and shared by the rows, which is why init() and cleanup() both
        // reset them.
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
        // Cleared for each row, since the test takes any request it finds as a refusal of its own
        // file.
        resetTerminateRequests();
    }
    void cleanup()
    {
        resetWindows();
        UnloadResourceModule();
        ReinitializeForms();
        // Dropped last, after the windows and the resource module have been reset, so the folder
        // is still there while they finish.
        m_app.reset();
    }

    void brokenSettingsEndOrStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("arg");
        addGeneralBreaks(QStringLiteral("AppSettings"),
                         {QStringLiteral("UserName"), QStringLiteral("DataBase"), QStringLiteral("LangID"),
                          QStringLiteral("LangCode"), QStringLiteral("DBDownload")});
        QTest::newRow("table Documents missing") << "drop-table" << "Documents";
        QTest::newRow("table AppLanguange missing") << "drop-table" << "AppLanguange";
        // Pairs of row name and script, applied to a sound file: SQLite can still read it, but its
        // content or schema is unusual. The row with LangCode as text rebuilds the table by way of
        // S2, because SQLite cannot alter a column's declared type; SELECT * copies by position,
        // so the new column order matters.
        const char *scripts[][2] = {
            {"no settings row", "DELETE FROM AppSettings;"},
            {"language code NULL", "UPDATE AppSettings SET LangCode = NULL;"},
            {"language code text", "UPDATE AppSettings SET LangCode = 'English';"},
            {"language code a blob", "UPDATE AppSettings SET LangCode = x'00ff10';"},
            {"language code 2^63-1", "UPDATE AppSettings SET LangCode = 9223372036854775807;"},
            {"language code -2^63", "UPDATE AppSettings SET LangCode = -9223372036854775808;"},
            {"language code inf", "UPDATE AppSettings SET LangCode = 9e999;"},
            {"language code 1.5", "UPDATE AppSettings SET LangCode = 1.5;"},
            {"every setting NULL", "UPDATE AppSettings SET UserName = NULL, UserPhone = NULL, UserMail = NULL, "
                                   "\"DataBase\" = NULL, WEB = NULL, SHOP = NULL, LangID = NULL, LangCode = NULL, "
                                   "DBDownload = NULL;"},
            {"1 MB user name", "UPDATE AppSettings SET UserName = printf('%.1000000c', 'u');"},
            {"language code declared as text",
             "CREATE TABLE S2 AS SELECT * FROM AppSettings; DROP TABLE AppSettings; "
             "CREATE TABLE AppSettings (ID INTEGER PRIMARY KEY, UserName TEXT, UserPhone TEXT, UserMail TEXT, "
             "\"DataBase\" TEXT, WEB TEXT, SHOP TEXT, LangID TEXT, LangCode TEXT, DBDownload TEXT); "
             "INSERT INTO AppSettings SELECT * FROM S2; DROP TABLE S2;"},
            {"AppSettings a view", "ALTER TABLE AppSettings RENAME TO S2; "
                                   "CREATE VIEW AppSettings AS SELECT * FROM S2;"},
            {"broken recent list rows", "INSERT INTO Documents (DocumentName, DocumentPath, DocumentIcon) "
                                        "VALUES (NULL, x'ff', 'not a picture'), (x'00', NULL, x'00');"},
        };
        for (const auto &s : scripts)
            QTest::newRow(s[0]) << "sql" << QString::fromUtf8(s[1]);
        // The kind "lock" is handled by the test itself and not by breakStore. With a rollback
        // journal, EXCLUSIVE keeps readers out as well, while IMMEDIATE stops only other writers.
        QTest::newRow("locked by another program") << "lock" << "EXCLUSIVE";
        QTest::newRow("being written by another program") << "lock" << "IMMEDIATE";
    }
    void brokenSettingsEndOrStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, arg);
        const QString settings = appDb();
        // Declared outside the branch so that the connection and its open transaction last through
        // the whole start-up. The name 'held' is never committed.
        std::unique_ptr<sql::Database> holder;
        if (kind == QLatin1String("lock")) {
            holder = std::make_unique<sql::Database>(settings, sql::Database::ReadWrite);
            holder->exec(QStringLiteral("BEGIN %1; UPDATE AppSettings SET UserName = 'held';").arg(arg));
        } else {
            malformed::breakStore(settings, kind, arg);
        }
        // Taken after the break: a refused file must keep its broken bytes, not get its sound ones
        // back.
        const QByteArray before = malformed::readFile(settings);

        SetAsMainForm(Splash);
        // a refused file ends the start-up with one box; one that is taken may
        // still earn some: the record says which
        answerEveryBox();
        // The timer's step is called directly, so the test need not wait for the splash. Boxes may
        // come up inside this call, so their answers are arranged before it.
        Splash->Timer1Timer();
        QCoreApplication::processEvents(); // what the hand-over left for the event loop
        QVERIFY(!Splash->isVisible());
        const QStringList seen = boxTexts();

        // A refusal must be complete: one request, a non-zero exit code, one box naming the file,
        // no main window and no open connection.
        if (terminateRequests() > 0) {
            QCOMPARE(terminateRequests(), 1);
            QVERIFY(TerminationExitCode() != 0);
            QCOMPARE(seen.size(), 1);
            QCOMPARE(boxesShown().first().objectName, QStringLiteral("StartUpError"));
            QVERIFY2(seen.first().contains(QDir::toNativeSeparators(settings)), qPrintable(seen.first()));
            QVERIFY(!MainForm->isVisible());
            QVERIFY(!DM1->FDConnection1->connected());
            QCOMPARE(malformed::readFile(settings), before);
        } else {
            // The splash held the role of main form before the call, so this shows that the
            // hand-over took place. The bytes are not compared here, as a start-up that goes on
            // may write its settings.
            QCOMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
            for (const QString &text : seen)
                QVERIFY2(text.contains(QDir::toNativeSeparators(settings)), qPrintable(text));
        }
        // Checked for both outcomes: a folder in the file's place must not be replaced, and no
        // other break may end as a folder.
        QCOMPARE(QFileInfo(settings).isDir(), kind == QLatin1String("folder"));
    }
};

QTEST_MAIN(TestBrokenSettings)
#include "tst_brokensettings.moc"
