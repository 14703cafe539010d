// Where the writable stores live: in place in a writable application folder,
// else a per-user copy seeded from the shipped files that is never replaced.
#include "tests/support/TestSupport.h"

#include "app/FileAssociation.h"
#include "data/dataset/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace testsupport;

namespace {
// A file that cannot be opened reads as empty.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the missing parent folders as well, so a test can name a deep path in an empty folder.
// Existing content is replaced.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}
} // namespace

// Each test gets a new application folder and a new user folder, so stores seeded or changed by
// one cannot affect the next.
class TestUserData : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppFolderCopy> m_app;
    std::unique_ptr<QTemporaryDir> m_user;
    QString user(const QString &rel) const { return m_user->path() + u'/' + rel; }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row; assigning the new
    // objects deletes the previous ones.
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        m_user = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The data folder is a process-wide setting and would otherwise carry over into the next
        // test.
        SetDataFolder(QString());
        m_app.reset();
    }

    // the XDG rule: a base folder that is not absolute is ignored, so the
    // settings and the recent list never follow the folder the program starts in
    void relativeXdgFoldersAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        // The value expected afterwards. From rel/share:/usr/share only /usr/share remains; a:b
        // has no absolute entry, so the variable must be gone altogether.
        QTest::addColumn<QByteArray>("kept"); // empty: unset
        QTest::newRow("relative data home") << QByteArray("XDG_DATA_HOME") << QByteArray("share") << QByteArray();
        QTest::newRow("dot config home") << QByteArray("XDG_CONFIG_HOME") << QByteArray("./config") << QByteArray();
        QTest::newRow("absolute data home") << QByteArray("XDG_DATA_HOME") << QByteArray("/srv/data")
                                            << QByteArray("/srv/data");
        QTest::newRow("data dirs, one relative") << QByteArray("XDG_DATA_DIRS") << QByteArray("rel/share:/usr/share")
                                                 << QByteArray("/usr/share");
        QTest::newRow("config dirs, all relative") << QByteArray("XDG_CONFIG_DIRS") << QByteArray("a:b")
                                                   << QByteArray();
    }
    void relativeXdgFoldersAreIgnored()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, kept);
        const QByteArray before = qgetenv(variable.constData());
        // qgetenv gives the same empty result for an unset variable and for one set to nothing, so
        // this flag decides how to restore it.
        const bool wasSet = qEnvironmentVariableIsSet(variable.constData());
        qputenv(variable.constData(), value);
        IgnoreRelativeXdgFolders();
        // Checks for unset, not just empty: a row with nothing to keep expects the variable to be
        // removed.
        QCOMPARE(qEnvironmentVariableIsSet(variable.constData()), !kept.isEmpty());
        QCOMPARE(qgetenv(variable.constData()), kept);
        // Shows the effect through Qt itself: once the variable is gone, the data location falls
        // back to the folder below the home.
        if (variable == "XDG_DATA_HOME" && kept.isEmpty())
            QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                     QDir::homePath() + QStringLiteral("/.local/share"));
        // Later tests depend on the original value; systemFoldersCountAsReadOnly builds its
        // expected path from XDG_DATA_HOME.
        if (wasSet)
            qputenv(variable.constData(), before);
        else
            qunsetenv(variable.constData());
    }

    void writableFolderKeepsStoresInPlace()
    {
        // No data folder has been set and the copy is writable, so the user path of a store is the
        // shipped file itself.
        QVERIFY(!UsesPerUserData());
        QCOMPARE(DataFolder(), AppFolder());
        for (const QString &rel : UserStores())
            QCOMPARE(UserPath(rel), m_app->file(rel));
    }

    void perUserStoresAreSeededWritable()
    {
        // the shipped files as a package installs them: nobody may write them
        for (const QString &rel : UserStores())
            QVERIFY(QFile::setPermissions(m_app->file(rel), QFileDevice::ReadOwner | QFileDevice::ReadOther));
        // Stands for a seeding that was interrupted. It is put there before the data folder is
        // set, so it already lies in the way when the stores are copied, and it must be gone
        // afterwards.
        writeFile(user(QStringLiteral("Settings/Reports.db.part")), "cut short");
        SetDataFolder(m_user->path());
        QVERIFY(UsesPerUserData());

        // Paths written with a backslash have to lead to the same file as those with a slash.
        QCOMPARE(UserPath(QStringLiteral("Settings\\ApplicationSettings.db")),
                 user(QStringLiteral("Settings/ApplicationSettings.db")));
        using std::filesystem::perms;
        // Returns the full mode bits for an exact comparison. Qt's permissions also carry flags
        // for the current user, which would get in the way.
        auto mode = [](const QString &p) {
            return std::filesystem::status(std::filesystem::path(p.toStdString())).permissions() & perms::mask;
        };
        for (const QString &rel : UserStores()) {
            // The content must match but the mode must not: the sources were made read-only above,
            // and a copy that kept their bits would fail the next check.
            QCOMPARE(bytes(user(rel)), bytes(m_app->file(rel)));
            // they hold the user's name, phone and e-mail: 0600 in a 0700 folder
            QVERIFY2(mode(user(rel)) == (perms::owner_read | perms::owner_write), qPrintable(rel));
            QVERIFY2(mode(QFileInfo(user(rel)).path()) == perms::owner_all, qPrintable(rel));
        }
        QVERIFY(!QFileInfo::exists(user(QStringLiteral("Settings/Reports.db.part"))));
        // the stores open and take writes
        makeDatabase(user(QStringLiteral("Settings/Reports.db")), QStringLiteral("CREATE TABLE Probe (x INTEGER);"));
        // read-only shipped files are still read from the application folder
        QCOMPARE(AppPath(QStringLiteral("Settings/ENG/frxrcDesgn.xml")),
                 m_app->file(QStringLiteral("Settings/ENG/frxrcDesgn.xml")));
        // Only the stores are copied; files that are just read stay in the application folder.
        QVERIFY(!QFileInfo::exists(user(QStringLiteral("Settings/ENG"))));
    }

    void usersCatalogueIsNeverReplaced()
    {
        SetDataFolder(m_user->path());
        const QString mine = user(QStringLiteral("Settings/DataBase.db"));
        // The user's file has to be in place before the stores are first asked for, so that
        // seeding meets an existing catalogue.
        writeFile(mine, "the user's downloaded catalogue");
        // a later package ships a newer catalogue
        const QString shipped = m_app->file(QStringLiteral("Settings/DataBase.db"));
        QFile f(shipped);
        // Setting the time needs an open file, and ReadWrite opens it without emptying it. Thirty
        // days ahead makes the shipped catalogue clearly newer than the user's, so a rule based on
        // file times would replace it and fail the test.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(30), QFileDevice::FileModificationTime));
        f.close();

        QCOMPARE(UserPath(QStringLiteral("Settings/DataBase.db")), mine);
        QCOMPARE(bytes(mine), QByteArray("the user's downloaded catalogue"));
        // the missing stores beside it are still seeded
        QVERIFY(QFileInfo::exists(user(QStringLiteral("Settings/ApplicationSettings.db"))));
    }

    void systemFoldersCountAsReadOnly()
    {
        // Nothing has to be installed there, since the test only compares paths.
        SetAppFolder(QStringLiteral("/usr/lib/orbeck-designer"));
        QVERIFY(UsesPerUserData());
        // Counts on XDG_DATA_HOME being set for the test run. cleanPath removes a doubled slash if
        // the variable ends in one.
        QCOMPARE(DataFolder(), QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Orbeck Designer")));
        QCOMPARE(AppPath(QStringLiteral("Systems/Home.png")), QStringLiteral("/usr/lib/orbeck-designer/Systems/Home.png"));
    }

    void packagedProgramWritesNoUserAssociation_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<bool>("withMime");
        QTest::addColumn<bool>("packaged");
        // The first row has all three signs of an installed package: the program folder, the
        // desktop entry and the MIME file. Each row after it takes one away and must no longer
        // count as packaged.
        QTest::newRow("installed") << "lib/orbeck-designer" << true << true << true;
        QTest::newRow("no desktop entry") << "lib/orbeck-designer" << false << true << false;
        QTest::newRow("no MIME type") << "lib/orbeck-designer" << true << false << false;
        QTest::newRow("build folder") << "build" << true << true << false;
    }
    void packagedProgramWritesNoUserAssociation()
    {
        QFETCH(QString, programFolder);
        QFETCH(bool, withEntry);
        QFETCH(bool, withMime);
        QFETCH(bool, packaged);
        const QString root = m_user->path() + QStringLiteral("/usr");
        const QString exe = root + u'/' + programFolder + QStringLiteral("/Orbeck_Designer");
        writeFile(exe, "program");
        if (withEntry)
            writeFile(root + QStringLiteral("/share/applications/") + QLatin1String(kPackagedDesktopEntry), "[Desktop Entry]\n");
        if (withMime)
            writeFile(root + QStringLiteral("/share/mime/packages/orbeck-designer.xml"), "<mime-info/>\n");
        QCOMPARE(PackageRegistersFileType(exe), packaged);

        const QString userEntry = XdgDataHome() + QStringLiteral("/applications/Orbeck_Designer.desktop");
        // An earlier row may have registered the type and left this file, which would spoil the
        // check below.
        QFile::remove(userEntry);
        RegisterFileType(QStringLiteral(".orbeckprj"), QStringLiteral("Orbeck_Designer"),
                         QStringLiteral("Orbeck Designer project file"), exe, 0, false);
        // The user's own entry is written exactly when the package does not already provide the
        // association.
        QCOMPARE(QFileInfo::exists(userEntry), !packaged);
    }
};

// Only paths, files and settings are tested here, so a core application without a display is
// enough.
QTEST_GUILESS_MAIN(TestUserData)
#include "tst_userdata.moc"
