// Projects with very long notes and names: each control loads such a text once
// per change, and opening and closing the project never cuts it.
#include "tests/app/ShellFixture.h"

#include "app/MainUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/Form.h"
#include "project/ProjectUnit.h"

#include <QPlainTextEdit>
#include <QTest>

#include <map>

using namespace testsupport;
using namespace shelltest;

namespace {

// The last repeat may run past size by up to word.size() characters, which the reserve covers. For
// size 1048576, "note " stops at 209716 repeats, or 1048580 characters, while "project " fits
// exactly. The space keeps the loop finite even for an empty word.
QString longText(const QString &word, int size)
{
    QString t;
    t.reserve(size + word.size() + 1);
    while (t.size() < size)
        t += word + u' ';
    return t;
}

} // namespace

class TestLongTexts : public QObject {
    Q_OBJECT
private:
    // Replaced before each case and dropped after it, so no case sees another's files.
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

    void longTextsLoadOnceAndStayWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("100,000 characters") << 100000;
        QTest::newRow("1 MB") << (1 << 20);
    }
    void longTextsLoadOnceAndStayWhole()
    {
        QFETCH(int, size);
        const QString path = m_app->file(QStringLiteral("Long.orbeckprj"));
        const QString projectInfo = longText(QStringLiteral("project"), size);
        const QString roomInfo = longText(QStringLiteral("note"), size) + QStringLiteral("\nend of notes");
        const QString roomName = longText(QStringLiteral("room"), size);
        writeProject(path, KindHome, QStringLiteral("Long"), projectInfo);
        makeDatabase(path, QStringLiteral("INSERT INTO BuildingMaster (Floor) VALUES ('Floor 1');"));
        {
            // This scope closes the connection before the editor opens the same file.
            sql::Database db(path, sql::Database::ReadWrite);
            // The texts go in as bound values, so their length never becomes part of the SQL.
            // FloorID 1 points to the floor row inserted just above.
            sql::Statement st(db, QStringLiteral("INSERT INTO BuildingSlave (FloorID, Room, RoomInfo) VALUES (1, ?, ?)"));
            st.bindAll({roomName, roomInfo}).run();
        }
        // every load of a memo's text, counted per memo
        std::map<QString, int> loads;
        QList<QMetaObject::Connection> watching;
        // The counts are keyed by object name, and the connections are kept so that counting can
        // stop before the editor is closed.
        for (TDBMemo *memo : ProjectForm->findChildren<TDBMemo *>())
            watching << connect(memo, &QPlainTextEdit::textChanged, memo,
                                [&loads, memo] { ++loads[memo->objectName()]; });
        showStartWindow();
        guardedCall([&] { MainForm->OpenProject(path); });
        QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        // Painting the whole form brings out any load that waits for the first paint, so it is
        // counted too.
        ProjectForm->grab();
        // a deferred reload would run here
        settle();
        ProjectForm->grab();
        for (const auto &c : std::as_const(watching))
            disconnect(c);

        // A memo whose text was cut below size is skipped by the loop, so the count is what
        // catches it. A smaller cut, such as the lost end line of the notes, fails the comparison
        // instead. Two are needed: the project information and the room notes.
        int memosWithLongText = 0;
        for (TDBMemo *memo : ProjectForm->findChildren<TDBMemo *>()) {
            const QString shown = memo->toPlainText();
            if (shown.size() < size)
                continue;
            ++memosWithLongText;
            QVERIFY(shown == projectInfo || shown == roomInfo);
            QVERIFY2(loads[memo->objectName()] <= 1,
                     qPrintable(QStringLiteral("%1 loaded %2 times").arg(memo->objectName()).arg(loads[memo->objectName()])));
        }
        QVERIFY(memosWithLongText >= 2);

        leaveEditor();
        MainForm->grab();
        // The join has no condition, so one result row also proves that neither table gained a
        // second row.
        const QList<QVariantList> stored =
            queryRows(path, QStringLiteral("SELECT i.ProjectInfo, s.RoomInfo, s.Room FROM Info i, BuildingSlave s"));
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored[0][0].toString() == projectInfo);
        QVERIFY(stored[0][1].toString() == roomInfo);
        QVERIFY(stored[0][2].toString() == roomName);
        // A missing row gives an empty string, which startsWith alone would accept, hence the
        // isEmpty test.
        const QString recent = recentRowsFor(path).value(0).value(1).toString();
        // the recent list keeps as much of the information as its column takes
        QVERIFY(!recent.isEmpty() && projectInfo.startsWith(recent));
    }
};

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
