// The check a file passes before the editor opens it: a crash's journal is
// rolled back, and each refusal says which file and why.
#include "tests/app/ShellFixture.h"

#include "app/MainUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/dataset/Connection.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/Form.h"
#include "project/ProjectUnit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace testsupport;
using namespace shelltest;

namespace {

// A folder or an unreadable file gives an empty array, so in those cases the before and after
// comparison is between two empty arrays.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Without an offset the file is truncated and replaced. With one, ReadWrite keeps the existing
// bytes and overwrites from that position, which is how a single page is damaged in place.
void writeBytes(const QString &path, const QByteArray &bytes, qint64 at = -1)
{
    QFile f(path);
    QVERIFY(f.open(at < 0 ? QIODevice::WriteOnly : QIODevice::ReadWrite));
    if (at >= 0)
        f.seek(at);
    f.write(bytes);
}

/// A project with enough pages that a small cache spills them before commit.
void writePaddedProject(const QString &path)
{
    writeProject(path, KindHome, QStringLiteral("Plans"));
    // The 200 blobs of 1000 random bytes make about 200,000 bytes, far more than the two-page
    // cache used in leaveHotJournal can hold.
    makeDatabase(path, QStringLiteral("CREATE TABLE Pad (b BLOB);"
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                      "INSERT INTO Pad SELECT randomblob(1000) FROM n;"));
}

/// The file and journal as a crash in the middle of a write leaves them:
/// pages already changed in the file, the old ones in the journal.
void leaveHotJournal(const QString &path)
{
    // The transaction runs on a work copy, and its file and journal are copied to path while it is
    // still open. SQLite finds a journal by its name, the database path plus "-journal", and
    // treats it as hot only when no connection holds a write lock on the database. The pair at
    // path has no such owner, just as after a crash.
    const QString work = path + QStringLiteral(".work");
    QVERIFY(QFile::copy(path, work));
    {
        sql::Database db(work, sql::Database::ReadWrite);
        // With two pages of cache, updating every Pad row forces changed pages into the file
        // before any commit, and SQLite saves the old pages in the journal first.
        db.exec(QStringLiteral("PRAGMA cache_size = 2; BEGIN;"
                               "UPDATE Info SET ProjectName = 'half written'; UPDATE Pad SET b = zeroblob(1000);"));
        QVERIFY(QFile::exists(work + QStringLiteral("-journal")));
        // QFile::copy does not overwrite, so the sound file has to go first.
        QFile::remove(path);
        QVERIFY(QFile::copy(work, path));
        QVERIFY(QFile::copy(work + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
        // Ends the transaction only after both copies are taken, since rolling back earlier would
        // restore the pages and retire the journal.
        db.exec(QStringLiteral("ROLLBACK;"));
    }
    QFile::remove(work);
}

} // namespace

class TestOpenChecks : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AppFolderCopy> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
    }
    void cleanup()
    {
        resetWindows();
        m_app.reset();
    }

    void fileIsChecked_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("says"); // empty: the file opens
        QTest::newRow("sound project") << "none" << "";
        QTest::newRow("hot journal left by a crash") << "hot journal" << "";
        QTest::newRow("garbage journal beside a sound file") << "garbage journal" << "";
        QTest::newRow("zeroed journal beside a sound file") << "zero journal" << "";
        QTest::newRow("empty journal beside a sound file") << "empty journal" << "";
        QTest::newRow("corrupted page") << "corrupt page" << "is damaged";
        QTest::newRow("foreign database") << "foreign" << "is not an Orbeck Designer project file";
        QTest::newRow("web page") << "html" << "is not an Orbeck Designer project file";
        QTest::newRow("folder") << "folder" << "is not an Orbeck Designer project file";
        QTest::newRow("path over the engine's limit") << "long path" << "is too long to open";
        QTest::newRow("journal name over the file system's limit") << "long name" << "could not be saved";
        QTest::newRow("held by another program") << "locked" << "database is locked";
        QTest::newRow("no read permission") << "no access" << "cannot be read";
    }
    // Builds one file, applies one fault and calls ProjectFileProblem once. An accepted file must
    // then match the bytes from before the fault, and a refused one the bytes from just after it.
    void fileIsChecked()
    {
        QFETCH(QString, fault);
        QFETCH(QString, says);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Plans.orbeckprj"));
        if (fault == QLatin1String("foreign"))
            makeDatabase(path, QStringLiteral("CREATE TABLE Notes (t TEXT); INSERT INTO Notes VALUES ('x');"));
        else if (fault == QLatin1String("html"))
            writeBytes(path, "<!DOCTYPE html><html><body>Not found</body></html>");
        else if (fault == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
            writePaddedProject(path);
        // Taken before the fault is applied, so the hot journal case must come back to exactly
        // these bytes.
        const QByteArray sound = bytesOf(path);

        std::unique_ptr<sql::Database> holder;
        if (fault == QLatin1String("hot journal")) {
            leaveHotJournal(path);
            // Proves that half-written pages reached the file. Otherwise the case would pass
            // without any rollback.
            QVERIFY(bytesOf(path) != sound);
        } else if (fault == QLatin1String("garbage journal")) {
            // The fixed formula gives the same bytes on every run: 11, 48, 85 and so on. The first
            // byte is not zero, which sets this journal apart from the zeroed one below.
            QByteArray junk(4096, '\0');
            for (int i = 0; i < junk.size(); ++i)
                junk[i] = char(i * 37 + 11);
            writeBytes(path + QStringLiteral("-journal"), junk);
        } else if (fault == QLatin1String("zero journal")) {
            // SQLite's persistent journal mode zeroes the header to mark a finished transaction,
            // so such a journal holds nothing to roll back.
            writeBytes(path + QStringLiteral("-journal"), QByteArray(4096, '\0'));
        } else if (fault == QLatin1String("empty journal")) {
            writeBytes(path + QStringLiteral("-journal"), QByteArray());
        } else if (fault == QLatin1String("corrupt page")) {
            // A whole page in the middle is overwritten, leaving the file header on the first page
            // intact, so the file still looks like a database. With 4096-byte pages and 60 of
            // them, the write starts at 30 * 4096 = 122880.
            const qint64 pageSize = queryValue(path, QStringLiteral("PRAGMA page_size")).toLongLong();
            const qint64 pages = queryValue(path, QStringLiteral("PRAGMA page_count")).toLongLong();
            writeBytes(path, QByteArray(int(pageSize), '\xff'), pageSize * (pages / 2));
        } else if (fault == QLatin1String("long path")) {
            QString folder = dir.path();
            // The length is measured in encoded bytes, as the file system and the engine see it.
            // Each pass adds 29, so the folder ends between 560 and 588 bytes, beyond SQLite's
            // usual Unix limit of 512, while each single name stays short enough to create.
            while (QFile::encodeName(folder).size() < 560)
                folder += QStringLiteral("/a_folder_name_of_some_length");
            QVERIFY(QDir().mkpath(folder));
            const QString moved = folder + QStringLiteral("/Plans.orbeckprj");
            QVERIFY(QFile::rename(path, moved));
            path = moved;
        } else if (fault == QLatin1String("long name")) {
            // The 240 letters and the 10-character extension make a name of 250, within the usual
            // limit of 255. Adding "-journal" makes 258, so the project file can exist but its
            // journal cannot be created.
            const QString moved = dir.filePath(QString(250 - 10, QLatin1Char('n')) + QStringLiteral(".orbeckprj"));
            QVERIFY(QFile::rename(path, moved));
            path = moved;
        } else if (fault == QLatin1String("locked")) {
            // The second connection keeps its exclusive transaction open until holder is reset
            // after the check.
            holder = std::make_unique<sql::Database>(path, sql::Database::ReadWrite);
            holder->exec(QStringLiteral("BEGIN EXCLUSIVE;"));
        } else if (fault == QLatin1String("no access")) {
            // The super-user can read the file whatever its permissions, so the refusal would
            // never come.
            if (::geteuid() == 0)
                QSKIP("file permissions do not bind the super-user");
            QFile::setPermissions(path, QFileDevice::Permissions());
        }
        const QByteArray before = bytesOf(path);

        const QString problem = ProjectFileProblem(path);
        // The lock is needed only during the check and is released before the file is queried or
        // compared.
        holder.reset();
        if (says.isEmpty()) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // the editor finds the project as it was before the failed write
            QCOMPARE(bytesOf(path), sound);
            // In the hot journal case the half-done transaction had set this name to 'half
            // written', so reading 'Plans' shows the rollback through SQL as well.
            QCOMPARE(queryValue(path, QStringLiteral("SELECT ProjectName FROM Info")).toString(), QStringLiteral("Plans"));
            return;
        }
        QVERIFY2(problem.contains(says), qPrintable(problem));
        QVERIFY2(problem.contains(QDir::toNativeSeparators(path)), qPrintable(problem));
        // a refused file is left as it was
        QCOMPARE(bytesOf(path), before);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Each table is tried by both routes, giving six cases.
    void missingTableGivesOneError_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("pastTheCheck"); // the editor itself meets the file
        for (const char *t : {"BuildingLEDmaster", "BuildingLEDslave", "BuildingSlave"}) {
            QTest::addRow("%s missing, from the start window", t) << QString::fromLatin1(t) << false;
            QTest::addRow("%s missing, in the editor", t) << QString::fromLatin1(t) << true;
        }
    }
    // One route goes through MainForm->OpenProject. The other sets the project globals and makes
    // ProjectForm the main form directly, so the editor itself has to report the missing table and
    // hand back to the start window.
    void missingTableGivesOneError()
    {
        QFETCH(QString, table);
        QFETCH(bool, pastTheCheck);
        const QString path = m_app->file(QStringLiteral("Plans.orbeckprj"));
        writeProject(path, KindHome, QStringLiteral("Plans"));
        makeDatabase(path, QStringLiteral("DROP TABLE %1;").arg(table));
        showStartWindow();
        // one answer: a second error fails the case
        answerBoxes({Answer::Ok});
        if (pastTheCheck) {
            ProjectFileName = path;
            ProjectState = QStringLiteral("OpenFile");
            MainForm->hide();
            // The zero timer starts the work from the event loop, inside the waiting checks below,
            // rather than in the middle of this function.
            QTimer::singleShot(0, [] { SetAsMainForm(ProjectForm); });
        } else {
            QTimer::singleShot(0, [path] { MainForm->OpenProject(path); });
        }
        QTRY_VERIFY(!boxesShown().isEmpty());
        // back at the start window, the file released, and nothing more to say
        QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
        // Lets deferred work finish before the boxes are counted, so a late second error is not
        // missed.
        settle();
        const QStringList shown = boxTexts();
        QVERIFY2(shown.size() == 1, qPrintable(shown.join(QStringLiteral(" | "))));
        QVERIFY2(shown.constFirst().contains(table), qPrintable(shown.constFirst()));
        QVERIFY2(shown.constFirst().contains(QDir::toNativeSeparators(path)), qPrintable(shown.constFirst()));
        QVERIFY(MainForm->isVisible());
        QVERIFY(!ProjectForm->isVisible());
        // A connection or dataset left open would keep hold of the refused project.
        QVERIFY(!DM1->FDConnection2->connected());
        QVERIFY(!DM1->ProjectINFO->active());
    }
};

QTEST_MAIN(TestOpenChecks)
#include "tst_openchecks.moc"
