// Malformed and unusual project files handed to the editor: each opens or is
// refused without a crash, the window stays usable, and no warning shows a
// figure that is not a number.
#include "tests/leddata/LedFixture.h"
#include "tests/robustness/MalformedFiles.h"
#include "tests/support/Boxes.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/sqlite/Sqlite.h"
#include "app/MainUnit.h"
#include "project/ProjectUnit.h"

#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

using namespace leddata;

namespace {

/// A sound home project: one room with its requirement and two articles.
QString soundScript()
{
    return livingRoomScript() +
           QStringLiteral("INSERT INTO BuildingLEDmaster (RoomID) VALUES (1);"
                          "INSERT INTO BuildingLEDslave (PowerLED_ID, SKU, Name, LumensCalc, Quantity) VALUES "
                          "(1, 'A', 'Lamp A', 3000, 1), (1, 'B', 'Lamp B', 1000, 3);");
}

struct Variant {
    const char *name;
    QString script;   // run on the sound project first
    qint64 truncate;  // > 0: keep this many bytes; < 0: drop this many; 0: keep all
    int garbage;      // > 0: replace the file by this many random bytes (seeded)
};

} // namespace

class TestMalformedProjects : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { releaseDataModule(); }

    void malformedProjectOpensOrIsRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("truncate");
        QTest::addColumn<int>("garbage");
        QTest::addColumn<bool>("html");
        QTest::addColumn<qint64>("smashAt"); // >= 0: 64 seeded random bytes written at this offset
        auto row = [](const QString &name, const QString &script, qint64 cut = 0, int garbage = 0, bool html = false,
                      qint64 smashAt = -1) {
            QTest::newRow(qPrintable(name)) << script << cut << garbage << html << smashAt;
        };
        for (qint64 cut : {1, 16, 99, 100, 1024, 4095, 4096, 8192, -1, -4096})
            row(QStringLiteral("truncated at %1").arg(cut), QString(), cut);
        // the sound project has seven pages of 4096 bytes
        for (qint64 cut = 1500; cut < 28000; cut += 2000)
            row(QStringLiteral("truncated inside at %1").arg(cut), QString(), cut);
        for (qint64 at = 0; at < 28600; at += 1100)
            row(QStringLiteral("bytes smashed at %1").arg(at), QString(), 0, 0, false, at);
        for (int size : {1, 512, 4096, 65536})
            row(QStringLiteral("%1 random bytes").arg(size), QString(), 0, size);
        row(QStringLiteral("HTML page"), QString(), 0, 0, true);
        row(QStringLiteral("foreign SQLite file"),
            QStringLiteral("DROP TABLE BuildingLEDslave; DROP TABLE BuildingLEDmaster; DROP TABLE BuildingSlave;"
                           "DROP TABLE BuildingMaster; DROP TABLE Info; CREATE TABLE Customers (ID INTEGER);"));
        for (const char *t : {"Info", "BuildingMaster", "BuildingSlave", "BuildingLEDmaster", "BuildingLEDslave"})
            row(QStringLiteral("without %1").arg(QLatin1String(t)), QStringLiteral("DROP TABLE %1;").arg(QLatin1String(t)));
        for (const char *c : {"BuildingSlave.AREA", "BuildingSlave.Luxs", "BuildingSlave.Type_Room",
                              "BuildingLEDslave.LumensCalc", "BuildingLEDslave.Quantity", "BuildingLEDmaster.Status",
                              "Info.ProjectType"}) {
            const QStringList tc = QString::fromLatin1(c).split(u'.');
            row(QStringLiteral("without column %1").arg(QLatin1String(c)),
                QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;").arg(tc[0], tc[1]));
        }
        row(QStringLiteral("texts in figures"),
            QStringLiteral("UPDATE BuildingSlave SET AREA = 'big', Z = x'00ff', Luxs = 'bright', WallColorK = 'k';"
                           "UPDATE BuildingLEDslave SET LumensCalc = 'many', Quantity = 'two';"));
        row(QStringLiteral("NULLs everywhere"),
            QStringLiteral("UPDATE BuildingSlave SET Room = NULL, AREA = NULL, Z = NULL, Luxs = NULL, Type_Room = NULL,"
                           " RoomActive = NULL; UPDATE BuildingLEDslave SET LumensCalc = NULL, Quantity = NULL;"
                           " UPDATE Info SET ProjectType = NULL;"));
        for (const char *v : {"9e999", "-9e999", "1e308", "-1e308", "9223372036854775807", "-9223372036854775808"}) {
            row(QStringLiteral("room figures %1").arg(QLatin1String(v)),
                QStringLiteral("UPDATE BuildingSlave SET AREA = %1, Z = %1, Luxs = %1, WallColorK = %1;").arg(QLatin1String(v)));
            row(QStringLiteral("article figures %1").arg(QLatin1String(v)),
                QStringLiteral("UPDATE BuildingLEDslave SET LumensCalc = %1, Quantity = %1;").arg(QLatin1String(v)));
        }
        row(QStringLiteral("huge room ID"), QStringLiteral("UPDATE BuildingSlave SET ID = 9223372036854775807;"
                                                           "UPDATE BuildingLEDmaster SET RoomID = 9223372036854775807;"));
        row(QStringLiteral("unknown project kind"), QStringLiteral("UPDATE Info SET ProjectType = 'NewCastle';"));
    }
    void malformedProjectOpensOrIsRefused()
    {
        QFETCH(QString, script);
        QFETCH(qint64, truncate);
        QFETCH(int, garbage);
        QFETCH(bool, html);
        QFETCH(qint64, smashAt);
        LedSession s;
        const QString path = s.project(KindHome, soundScript());
        if (!script.isEmpty()) {
            sql::Database db(path, sql::Database::ReadWrite);
            db.exec(script);
        }
        if (truncate != 0) {
            QVERIFY(truncate < QFileInfo(path).size());
            malformed::truncate(path, truncate);
        }
        if (garbage > 0)
            malformed::writeFile(path, malformed::randomBytes(garbage, quint32(garbage)));
        if (html)
            malformed::writeFile(path, malformed::htmlPage());
        if (smashAt >= 0) {
            QByteArray bytes = malformed::readFile(path);
            QVERIFY(smashAt + 64 <= bytes.size());
            bytes.replace(smashAt, 64, malformed::randomBytes(64, quint32(smashAt)));
            malformed::writeFile(path, bytes);
        }

        // how many boxes a damaged file earns is the editor's to say
        testsupport::answerEveryBox();
        s.open(path);
        // the room node, when there is one, runs the recalculation
        auto *tree = ProjectForm->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        if (tree && node(2))
            tree->setCurrentItem(node(2));
        // an editor that gave up on the project hands back from the event loop
        QTRY_VERIFY(!ProjectForm->isVisible() || DM1->FDConnection2->connected());
        // either the editor shows the project, or it said why it cannot,
        // naming the file, and handed back to the start window (what the
        // fixture then clicks on the hidden editor may add boxes of its own)
        const QStringList texts = testsupport::boxTexts();
        if (!ProjectForm->isVisible()) {
            QVERIFY(MainForm->isVisible());
            QVERIFY(!texts.isEmpty());
            QVERIFY2(texts.first().contains(QFileInfo(path).fileName()), qPrintable(texts.first()));
        }
        for (const QString &t : texts)
            QVERIFY2(!t.contains(QLatin1String("inf%")) && !t.contains(QLatin1String("nan%")), qPrintable(t));
        if (script.contains(QLatin1String("UPDATE")) && smashAt < 0) {
            const auto rows = testsupport::queryRows(path, QStringLiteral("SELECT typeof(LuxsSelect), LuxsSelect "
                                                                          "FROM BuildingLEDmaster"));
            for (const auto &r : rows)
                if (r[0].toString() == QLatin1String("real"))
                    QVERIFY2(std::isfinite(r[1].toDouble()), qPrintable(r[1].toString()));
        }
    }
};

QTEST_MAIN(TestMalformedProjects)
#include "tst_malformedprojects.moc"
