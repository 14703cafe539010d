// A process killed at any moment while it posts edits leaves a sound project
// that holds every post it reported done. The program's own build of this
// test, started with "--post-loop", is the process that is killed.
#include "tests/support/TestSupport.h"

#include "data/ProjectSchema.h"
#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "data/sqlite/Sqlite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

const char *const kLoopArg = "--post-loop";

/// The killed side: appends floors and edits one counter row through the
/// table objects, reopening the project now and then, and writes "A n" or
/// "E n" once each post has returned.
int postLoop(const QString &path, qint64 first)
{
    TConnection conn(QStringLiteral("KillNine"));
    conn.setDatabase(path);
    conn.setCreateIfMissing(false);
    TTable floors(QStringLiteral("Floors"));
    floors.setConnection(&conn);
    floors.setTableName(QStringLiteral("BuildingMaster"));
    floors.setIndexFieldNames(QStringLiteral("ID"));
    for (qint64 n = first;; ++n) {
        if (!floors.active())
            floors.open();
        if (n % 3 == 0) {
            if (!floors.locate(QStringLiteral("Floor"), QStringLiteral("Counter")))
                return 2;
            floors.edit();
            floors.fieldByName(QStringLiteral("FloorInfo"))->setAsInteger(n);
            floors.post();
            std::printf("E %lld\n", static_cast<long long>(n));
        } else {
            floors.append();
            floors.fieldByName(QStringLiteral("Floor"))->setAsString(QStringLiteral("Post %1").arg(n));
            floors.fieldByName(QStringLiteral("FloorInfo"))->setAsString(QString(200 + int(n % 50) * 40, u'x'));
            floors.post();
            std::printf("A %lld\n", static_cast<long long>(n));
        }
        std::fflush(stdout);
        if (n % 11 == 0)
            conn.close();
    }
}

} // namespace

class TestKillNine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWhilePostingLeavesEveryReportedPost()
    {
#ifndef Q_OS_UNIX
        QSKIP("SIGKILL is a POSIX signal");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Killed.orbeckprj"));
        {
            sql::Database db(path);
            for (const QString &s : ProjectCreateStatements())
                db.exec(s);
            db.exec(QStringLiteral("INSERT INTO BuildingMaster (Floor, FloorInfo) VALUES ('Counter', 0);"));
        }
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QSet<QString> appended;
        qint64 lastEdit = 0, next = 1;
        int acknowledged = 0, journals = 0;
        for (int run = 0; run < 50; ++run) {
            QProcess child;
            child.setProgram(QCoreApplication::applicationFilePath());
            child.setArguments({QString::fromLatin1(kLoopArg), path, QString::number(next)});
            child.start();
            QVERIFY2(child.waitForStarted(30000), qPrintable(child.errorString()));
            QByteArray out;
            if (run % 2 == 0) {
                // a moment within the process's start, opening and posting
                const int delay = int(random.bounded(20, 400));
                QVERIFY2(!child.waitForFinished(delay), qPrintable(QString::fromUtf8(child.readAllStandardError())));
            } else {
                // a moment within the posting, however slow the start was: after
                // a few reported posts, during the next ones
                const int posts = int(random.bounded(3, 12));
                while (out.count('\n') < posts) {
                    QVERIFY2(child.state() == QProcess::Running,
                             qPrintable(QString::fromUtf8(child.readAllStandardError())));
                    child.waitForReadyRead(1000);
                    out += child.readAllStandardOutput();
                }
                QVERIFY(!child.waitForFinished(int(random.bounded(0, 30))));
            }
            child.kill(); // SIGKILL on POSIX
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            // only whole lines are acknowledgements
            out += child.readAllStandardOutput();
            const QList<QByteArray> lines = out.left(out.lastIndexOf('\n') + 1).split('\n');
            for (const QByteArray &line : lines) {
                if (line.isEmpty())
                    continue;
                const qint64 n = line.mid(2).toLongLong();
                if (line.startsWith("E "))
                    lastEdit = n;
                else
                    appended.insert(QStringLiteral("Post %1").arg(n));
                next = qMax(next, n + 1);
                ++acknowledged;
            }
            next += 100; // a post done but not reported must not collide with the next run's

            journals += QFileInfo::exists(path + QStringLiteral("-journal")) ? 1 : 0;
            // read-write, so a journal left behind is rolled back first
            sql::Database db(path, sql::Database::ReadWrite);
            sql::Statement check(db, QStringLiteral("PRAGMA integrity_check"));
            QVERIFY(check.step());
            QCOMPARE(check.text(0), QStringLiteral("ok"));
            QVERIFY(!check.step());
            sql::Statement floors(db, QStringLiteral("SELECT Floor FROM BuildingMaster WHERE Floor LIKE 'Post %'"));
            QSet<QString> stored;
            while (floors.step())
                stored.insert(floors.text(0));
            for (const QString &f : std::as_const(appended))
                QVERIFY2(stored.contains(f), qPrintable(QStringLiteral("run %1: %2 lost").arg(run).arg(f)));
            sql::Statement counter(db, QStringLiteral("SELECT FloorInfo FROM BuildingMaster WHERE Floor = 'Counter'"));
            QVERIFY(counter.step());
            QVERIFY2(counter.int64(0) >= lastEdit,
                     qPrintable(QStringLiteral("run %1: counter %2, reported %3").arg(run).arg(counter.int64(0)).arg(lastEdit)));
            QVERIFY(!counter.step());
        }
        qInfo("%d posts reported, %d journals left behind", acknowledged, journals);
        QVERIFY2(acknowledged > 50, qPrintable(QString::number(acknowledged))); // the kills hit a process at work
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], kLoopArg) == 0) {
        QCoreApplication app(argc, argv);
        try {
            return postLoop(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    QCoreApplication app(argc, argv);
    TestKillNine t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_killnine.moc"
