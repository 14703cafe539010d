// The product catalogue is checked when the editor opens it: a catalogue that
// cannot serve is refused with its fault and its place named, one whose
// articles cannot be trusted opens with a warning that says why, and a
// sound one opens without a word. The file is never changed by the check.
#include "tests/leddata/LedFixture.h"
#include "tests/robustness/BrokenStores.h"
#include "tests/robustness/MalformedFiles.h"
#include "tests/support/Boxes.h"

#include "data/CatalogCheck.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "project/ProjectUnit.h"
#include "settings/CatalogDownload.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace leddata;

namespace {

// What a variant must lead to. Opens means no message at all; Doubt means silence when a project
// is opened and one warning when the file is chosen; Refused means an error box on opening and an
// EDatabaseError on choosing.
enum Outcome { Opens, Doubt, Refused };

/// Changes the session's catalogue (path) into the variant; returns the
/// file the editor will be told about.
using Variant = QString (*)(const QString &path);

// Runs the script and hands the path back, so a variant can be a single return statement. The
// connection is local and ends before the caller reads or cuts the file. After a QFile::remove the
// same call builds a new database.
QString sqlOn(const QString &path, const char *script)
{
    sql::Database db(path);
    db.exec(QString::fromUtf8(script));
    return path;
}

// Adds 400 articles with names of 200 characters, at least 80,000 bytes, so the file has pages
// enough to lose half of them or to have page 5 damaged.
QString bigCatalogue(const QString &path)
{
    sqlOn(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO Products (Building, SKU, Socket, Name, PowerLED, Lumens, LumensCalc, Color) "
                "SELECT 'Home', 'S' || i, 'E27', printf('%.200c', 'x'), 5, 400, 400, 2700 FROM n;");
    return path;
}

} // namespace

// Lets QTest carry the function pointer in a data column. The macro has to stand outside any
// namespace, and the variants must be lambdas without captures, since only those convert to a
// plain function pointer.
Q_DECLARE_METATYPE(Variant)

class TestCatalogOpen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { releaseDataModule(); }

    void catalogueCheckedWhenOpened_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("cause"); // a pattern the message must match
        QTest::newRow("sound catalogue") << Variant([](const QString &p) { return p; }) << int(Opens) << QString();
        QTest::newRow("1 MB article name") << Variant([](const QString &p) {
            return sqlOn(p, "UPDATE Products SET Name = printf('%.1000000c', 'n') WHERE SKU = 'E27-9W';");
        }) << int(Opens) << QString();
        // SQLite stores an infinity as a real number, so these figures pass, unlike the NULL and
        // text rows further down.
        QTest::newRow("infinite figures are numbers") << Variant([](const QString &p) {
            return sqlOn(p, "UPDATE Products SET LumensCalc = 9e999, PowerLED = -9e999 WHERE SKU = 'E27-9W';");
        }) << int(Opens) << QString();
        // An SQLite file is a whole number of pages, so even one missing byte leaves the last page
        // short.
        QTest::newRow("truncated by one byte") << Variant([](const QString &p) {
            malformed::truncate(p, -1);
            return p;
        }) << int(Refused) << "incomplete";
        QTest::newRow("truncated to half") << Variant([](const QString &p) {
            bigCatalogue(p);
            malformed::truncate(p, malformed::readFile(p).size() / 2);
            return p;
        }) << int(Refused) << "incomplete";
        // 100 bytes is exactly the SQLite header. The file can still be recognised as a database,
        // so the expected cause is "incomplete" and not "not an SQLite database".
        QTest::newRow("only the header left") << Variant([](const QString &p) {
            malformed::truncate(p, 100);
            return p;
        }) << int(Refused) << "incomplete";
        // SQLite itself takes a file of zero bytes as a new, empty database, so the refusal cannot
        // be left to its own error.
        QTest::newRow("empty file") << Variant([](const QString &p) {
            malformed::writeFile(p, {});
            return p;
        }) << int(Refused) << "not an SQLite database";
        QTest::newRow("random bytes") << Variant([](const QString &p) {
            malformed::writeFile(p, malformed::randomBytes(8192, 7));
            return p;
        }) << int(Refused) << "not an SQLite database";
        QTest::newRow("HTML page") << Variant([](const QString &p) {
            malformed::writeFile(p, malformed::htmlPage());
            return p;
        }) << int(Refused) << "not an SQLite database";
        // Header and size stay right, so the length gives nothing away and the fault shows only
        // when the damaged page is read.
        QTest::newRow("damaged page, whole size") << Variant([](const QString &p) {
            bigCatalogue(p);
            malformed::damagePage(p, 5, 11);
            return p;
        }) << int(Refused) << "damaged|malformed";
        // A sound database without the Products table: being readable by SQLite is not enough to
        // serve as a catalogue.
        QTest::newRow("foreign SQLite file") << Variant([](const QString &p) {
            QFile::remove(p);
            return sqlOn(p, "CREATE TABLE Customers (ID INTEGER PRIMARY KEY, Name TEXT);");
        }) << int(Refused) << "no such table: Products";
        QTest::newRow("missing column") << Variant([](const QString &p) {
            return sqlOn(p, "ALTER TABLE Products DROP COLUMN LumensCalc;");
        }) << int(Refused) << "no such column";
        // Returns the default path and not p, because that is the file the editor ends up with and
        // the one its message has to name.
        QTest::newRow("folder in place of the default catalogue") << Variant([](const QString &p) {
            // a setting that names no file falls back to the default one
            QFile::remove(p);
            const QString def = UserPath(QStringLiteral("Settings/DataBase.db"));
            QFile::remove(def);
            QDir().mkpath(def);
            return def;
        }) << int(Refused) << "folder";
        QTest::newRow("no articles") << Variant([](const QString &p) { return sqlOn(p, "DELETE FROM Products;"); })
                                     << int(Doubt) << "holds no articles";
        // The two SKUs give the count of 2. The pattern leaves the ID open but requires the
        // message to say what the first bad row holds; the brackets are escaped because the cause
        // is a regular expression.
        QTest::newRow("NULL figures") << Variant([](const QString &p) {
            return sqlOn(p, "UPDATE Products SET LumensCalc = NULL WHERE SKU IN ('E27-9W', 'HB-100');");
        }) << int(Doubt) << "2 articles have no number in LumensCalc \\(the first: ID \\d+ holds null\\)";
        QTest::newRow("text in a figure") << Variant([](const QString &p) {
            return sqlOn(p, "UPDATE Products SET PowerLED = 'bright' WHERE SKU = 'E27-9W';");
        }) << int(Doubt) << "1 articles have no number in PowerLED .*holds text";
        // The table is built anew, since a declared type cannot be altered in place. The value
        // '400 lm' is no number either, but the message has to give the declaration as the cause.
        QTest::newRow("figure declared as text") << Variant([](const QString &p) {
            QFile::remove(p);
            return sqlOn(p, "CREATE TABLE Products (ID INTEGER PRIMARY KEY, Building TEXT, SKU TEXT, Socket TEXT, "
                            "Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL, LumensCalc TEXT, "
                            "Color INTEGER); INSERT INTO Products (SKU, PowerLED, Lumens, LumensCalc, Color) "
                            "VALUES ('T', 5, 400, '400 lm', 2700);");
        }) << int(Doubt) << "column LumensCalc is declared \"TEXT\"";
    }
    void catalogueCheckedWhenOpened()
    {
        QFETCH(Variant, variant);
        QFETCH(int, outcome);
        QFETCH(QString, cause);
        LedSession s;
        const QString project = s.project(KindHome, livingRoomScript());
        // The variant runs before the project is opened, and the reference bytes are read after
        // it, so the later comparisons are with the changed file.
        const QString file = variant(s.catalog());
        const QByteArray before = malformed::readFile(file);
        // opening a project reads the catalogue's header and list, never the whole file:
        // doubts about its figures are told when the catalogue is chosen
        if (outcome == Refused)
            testsupport::answerBoxes({testsupport::Answer::Ok});
        s.open(project);

        const QList<msgbox::Shown> boxes = testsupport::boxesShown();
        // Opens and Doubt are alike at this stage: the catalogue is active and nothing has been
        // said yet.
        if (outcome != Refused) {
            QVERIFY2(boxes.isEmpty(), qPrintable(testsupport::boxTexts().join(u'\n')));
            QVERIFY(DM1->DataBase->active());
        } else {
            QCOMPARE(boxes.size(), 1);
            const QString first = boxes.first().text;
            QVERIFY2(first.contains(u'"' + QDir::toNativeSeparators(file) + u'"'), qPrintable(first));
            QVERIFY2(first.contains(QRegularExpression(cause)), qPrintable(first));
            // SQLite's general text for a failed read would not tell the user what is wrong with
            // the file.
            QVERIFY2(!first.contains(QLatin1String("disk I/O error")), qPrintable(first));
            QCOMPARE(boxes.first().objectName, QStringLiteral("DBErrorDialog"));
            QVERIFY(!DM1->DataBase->active());
        }
        QCOMPARE(malformed::readFile(file), before);
        // A write-ahead log left beside the file would be a trace of the check that comparing the
        // file's bytes cannot show.
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));

        // chosen in the settings, the file is read whole: a fault refuses it, doubts warn once
        if (outcome == Doubt)
            testsupport::alsoAnswerBoxes({testsupport::Answer::Ok});
        // The list of boxes grows through the whole test. A refused file already has one from the
        // opening, so the second check is judged only by what comes after this count.
        const qsizetype shownBefore = testsupport::boxesShown().size();
        // Stays empty unless the check throws, so an empty text later stands for "not refused".
        QString refused;
        try {
            CheckChosenCatalog(file, CatalogFileProblem, nullptr);
        } catch (const EDatabaseError &e) {
            refused = e.message();
        }
        const QList<msgbox::Shown> told = testsupport::boxesShown().mid(shownBefore);
        // A refusal speaks through the exception and a doubt through a box. value(0) gives an
        // empty entry when no box came, so a missing warning ends in a failed comparison and not
        // in an access outside the list.
        const QString said = outcome == Refused ? refused : told.value(0).text;
        if (outcome == Opens) {
            QVERIFY2(refused.isEmpty() && told.isEmpty(), qPrintable(refused));
        } else {
            // A refused file must add no box here, as the exception already carries the message.
            QCOMPARE(told.size(), outcome == Doubt ? 1 : 0);
            QVERIFY2(said.contains(u'"' + QDir::toNativeSeparators(file) + u'"'), qPrintable(said));
            QVERIFY2(said.contains(QRegularExpression(cause)), qPrintable(said));
        }
        // Compared a second time because choosing the file reads all of it, which opening the
        // project does not.
        QCOMPARE(malformed::readFile(file), before);
    }

    // Generated breaks: each is refused naming the file, or opens; never changed.
    void brokenCatalogueRefusedOrOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("arg");
        addGeneralBreaks(QStringLiteral("Products"),
                         {QStringLiteral("Building"), QStringLiteral("SKU"), QStringLiteral("Socket"),
                          QStringLiteral("Name"), QStringLiteral("MoreInfo"), QStringLiteral("Picture"),
                          QStringLiteral("PowerLED"), QStringLiteral("Lumens"), QStringLiteral("Color")});
        // Scripts that leave a readable SQLite file with odd values or, in the last one, a view
        // where the table was. The rows state no outcome; the test accepts a refusal or an opening
        // as long as the two are consistent.
        const char *scripts[][2] = {
            {"every figure NULL", "UPDATE Products SET PowerLED = NULL, Lumens = NULL, LumensCalc = NULL, Color = NULL;"},
            {"every text NULL", "UPDATE Products SET Building = NULL, SKU = NULL, Socket = NULL, Name = NULL;"},
            {"figures are blobs", "UPDATE Products SET PowerLED = x'0102', Lumens = x'';"},
            {"colour is text", "UPDATE Products SET Color = 'warm white';"},
            {"power 2^63-1", "UPDATE Products SET PowerLED = 9223372036854775807;"},
            {"lumens -inf", "UPDATE Products SET Lumens = -9e999, LumensCalc = -9e999;"},
            {"picture not a picture", "UPDATE Products SET Picture = 'garbage';"},
            {"names are blobs", "UPDATE Products SET Name = x'00ff00', Socket = x'ff';"},
            {"Products a view", "ALTER TABLE Products RENAME TO P2; CREATE VIEW Products AS SELECT * FROM P2;"},
        };
        for (const auto &s : scripts)
            QTest::newRow(s[0]) << "sql" << QString::fromUtf8(s[1]);
        QTest::newRow("locked by another program") << "lock" << "EXCLUSIVE";
        QTest::newRow("being written by another program") << "lock" << "IMMEDIATE";
    }
    void brokenCatalogueRefusedOrOpened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, arg);
        LedSession s;
        const QString project = s.project(KindHome, livingRoomScript());
        const QString file = s.catalog();
        // Must outlive the branch: the uncommitted update keeps the file locked while the project
        // is opened.
        std::unique_ptr<sql::Database> holder;
        if (kind == QLatin1String("lock")) {
            holder = std::make_unique<sql::Database>(file, sql::Database::ReadWrite);
            holder->exec(QStringLiteral("BEGIN %1; UPDATE Products SET Name = 'held';").arg(arg));
        } else {
            malformed::breakStore(file, kind, arg);
        }
        const QByteArray before = malformed::readFile(file);
        // which breaks are refused and which only doubted is the check's to say
        testsupport::answerEveryBox();
        s.open(project);
        const QList<msgbox::Shown> boxes = testsupport::boxesShown();
        QVERIFY2(boxes.size() <= 1, qPrintable(testsupport::boxTexts().join(u'\n')));
        if (!boxes.isEmpty()) {
            const QString first = boxes.first().text;
            QVERIFY2(first.contains(u'"' + QDir::toNativeSeparators(file) + u'"'), qPrintable(first));
            QVERIFY2(!first.contains(QLatin1String("disk I/O error")), qPrintable(first));
            // The kind of box and the state of the catalogue must agree: after a DatabaseError box
            // it is closed, after any other kind it is open.
            QCOMPARE(DM1->DataBase->active(), boxes.first().kind != msgbox::Kind::DatabaseError);
        } else {
            QVERIFY(DM1->DataBase->active());
        }
        // Closing the connection rolls back the update that was never committed, so the comparison
        // below is made with the lock gone and must still find the earlier bytes.
        holder.reset();
        QCOMPARE(malformed::readFile(file), before);
    }
};

QTEST_MAIN(TestCatalogOpen)
#include "tst_catalogopen.moc"
