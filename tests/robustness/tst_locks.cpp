// A project file locked by another program: the interactive write fails soon,
// names the file and says another program holds it, and changes nothing;
// the editor shows that text when a room's requirement cannot be stored.
#include "tests/leddata/LedFixture.h"
#include "tests/support/Boxes.h"

#include "data/Globals.h"
#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "data/sqlite/Sqlite.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

class TestLocks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { leddata::releaseDataModule(); }

    void editorNamesTheLockedProject()
    {
        leddata::LedSession s;
        const QString path = s.project(KindHome, leddata::livingRoomScript());
        s.open(path);
        {
            sql::Database other(path, sql::Database::ReadWrite);
            other.exec(QStringLiteral("BEGIN IMMEDIATE;"));
            // selecting the room stores its requirement: a write
            testsupport::answerBoxes({testsupport::Answer::Ok});
            leddata::selectNode(2);
            other.exec(QStringLiteral("ROLLBACK;"));
        }
        const QList<msgbox::Shown> boxes = testsupport::boxesShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().objectName, QStringLiteral("DBErrorDialog"));
        const QString first = boxes.first().text;
        QVERIFY2(first.contains(u'"' + path + u'"') && first.contains(QLatin1String("another program")),
                 qPrintable(first));
        QCOMPARE(s.stored(QStringLiteral("SELECT COUNT(*) FROM BuildingLEDmaster")).toInt(), 0);

        // with the file free again the next selection is stored, without a word
        leddata::selectNode(1);
        leddata::selectNode(2);
        QCOMPARE(s.stored(QStringLiteral("SELECT COUNT(*) FROM BuildingLEDmaster")).toInt(), 1);
        QVERIFY2(testsupport::boxesShown().size() == 1, qPrintable(testsupport::boxTexts().join(u'\n')));
    }

    void writeWhileAnotherProgramHoldsTheFile_data()
    {
        QTest::addColumn<QString>("held"); // what the other program runs and keeps open
        QTest::newRow("write transaction") << "BEGIN IMMEDIATE; INSERT INTO Notes (Text) VALUES ('theirs');";
        QTest::newRow("exclusive lock") << "BEGIN EXCLUSIVE;";
        QTest::newRow("open read transaction") << "BEGIN; SELECT COUNT(*) FROM Notes;";
    }
    void writeWhileAnotherProgramHoldsTheFile()
    {
        QFETCH(QString, held);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Locked project.orbeckprj"));
        testsupport::makeDatabase(path, QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Text TEXT);"
                                                       "INSERT INTO Notes (Text) VALUES ('mine');"));
        TConnection conn(QStringLiteral("FDConnection2"));
        conn.setDatabase(path);
        TTable notes(QStringLiteral("Notes"));
        notes.setConnection(&conn);
        notes.setTableName(QStringLiteral("Notes"));
        notes.open();

        {
            sql::Database other(path, sql::Database::ReadWrite);
            if (held.contains(QLatin1String("SELECT"))) {
                // a reader in the middle of its statement keeps its shared lock
                other.exec(QStringLiteral("BEGIN;"));
                sql::Statement reading(other, QStringLiteral("SELECT Text FROM Notes"));
                QVERIFY(reading.step());
                checkRefused(notes, path);
            } else {
                other.exec(held);
                checkRefused(notes, path);
            }
            other.exec(QStringLiteral("ROLLBACK;"));
        }
        QCOMPARE(testsupport::queryValue(path, QStringLiteral("SELECT group_concat(Text) FROM Notes")).toString(),
                 QStringLiteral("mine"));

        // once the other program lets go, the same row is written
        notes.post();
        QCOMPARE(testsupport::queryValue(path, QStringLiteral("SELECT group_concat(Text) FROM Notes")).toString(),
                 QStringLiteral("mine,ours"));
    }

private:
    static void checkRefused(TTable &notes, const QString &path)
    {
        notes.append();
        notes.fieldByName(QStringLiteral("Text"))->setAsString(QStringLiteral("ours"));
        try {
            notes.post();
            QFAIL("the post went through a held lock");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.code() & 0xff, 5);
            QVERIFY2(e.message().contains(u'"' + path + u'"') && e.message().contains(QLatin1String("another program")),
                     qPrintable(e.message()));
        }
        QVERIFY(notes.editing());
    }
};

QTEST_MAIN(TestLocks)
#include "tst_locks.moc"
