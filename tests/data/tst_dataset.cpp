/*
 * Checks the table layer over SQLite: moving, sorting, editing, filtering, master and detail
 * links, event hooks, field conversion and failing opens. Each test gets a new database from one
 * schema and opens it through Project, which bundles a connection, five tables and three data
 * sources. link() chains floors, rooms, requirements and articles, so that a move in one table
 * narrows the next. Most tests act on the tables and then compare two views: what the table shows,
 * and what a separate query finds in the file.
 */
#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The filter tests pass whole Filter values through QTest columns, which need the type to be known
// to the meta-type system.
Q_DECLARE_METATYPE(Filter)

using testsupport::makeDatabase;
using testsupport::queryValue;

namespace {

// Many expected values rest on these rows. Ground has the rooms Hall and Office, First has Lab,
// and Roof has none. Office has no requirement. Three documents share the date 2024-01-10 to test
// ties, and their names mix Latin, Greek and Cyrillic. The doubled quote in the O'Brien path is
// SQL for a single one. Adding or changing a row here shifts counts and keys in many tests.
const char *const kSchema = R"(
CREATE TABLE Floors (ID_Floor INTEGER PRIMARY KEY AUTOINCREMENT, FloorName TEXT,
    FloorActive TEXT DEFAULT 'True', Level INTEGER DEFAULT 0, Code TEXT);
CREATE TABLE Rooms (ID_Room INTEGER PRIMARY KEY AUTOINCREMENT, Floor_ID INTEGER, RoomName TEXT,
    RoomActive TEXT DEFAULT 'True', X REAL DEFAULT 0, Y REAL DEFAULT 0, Z REAL DEFAULT 0,
    AREA REAL DEFAULT 0, Type_Room INTEGER, Luxs REAL DEFAULT 500, FloorCode TEXT);
CREATE TABLE Requirement (ID_Req INTEGER PRIMARY KEY AUTOINCREMENT, Room_ID INTEGER, ReqName TEXT);
CREATE TABLE Articles (ID_Article INTEGER PRIMARY KEY AUTOINCREMENT, Req_ID INTEGER, SKU TEXT, Picture BLOB);
CREATE TABLE Documents (ID INTEGER PRIMARY KEY AUTOINCREMENT, DocumentName TEXT, DocumentDateEdit TEXT,
    DocumentPath TEXT);
INSERT INTO Floors (ID_Floor, FloorName, Code) VALUES (1, 'Ground', 'G-01'), (2, 'First', '1-01'), (3, 'Roof', 'R');
INSERT INTO Rooms (ID_Room, Floor_ID, RoomName, Luxs, FloorCode) VALUES
    (1, 1, 'Hall', 300, 'G-01'), (2, 1, 'Office', 500, 'G-01'), (3, 2, 'Lab', 750, '1-01');
INSERT INTO Requirement (ID_Req, Room_ID, ReqName) VALUES (1, 1, 'Hall general'), (2, 1, 'Hall accent'),
    (3, 3, 'Lab bench');
INSERT INTO Articles (ID_Article, Req_ID, SKU, Picture) VALUES (1, 1, 'A1', x'0102'), (2, 1, 'A2', x'03'),
    (3, 2, 'A3', x'0405'), (4, 3, 'A4', x'06');
INSERT INTO Documents (ID, DocumentName, DocumentDateEdit, DocumentPath) VALUES
    (1, 'Office', '2023-05-01', '/home/u/Projects/Office.odp'),
    (2, 'Отчёт', '2024-01-10', '/home/u/Projects/Отчёт.odp'),
    (3, 'Σχέδιο', '2024-01-10', '/home/u/Projects/O''Brien.odp'),
    (4, 'Café', '2022-12-24', '/home/u/Projects/Café.odp'),
    (5, 'Annex', '2024-01-10', '/home/u/Projects/annex_100%.odp');
)";

/// One project file with the floors → rooms → requirement → articles chain.
/// The data sources are destroyed before the tables on purpose: a detail
/// must not reach back through a link that is gone.
struct Project {
    // Members are destroyed in reverse order of declaration. The connection stands first so that
    // it outlives the tables and data sources that refer to it.
    TConnection conn{QStringLiteral("Project")};
    TTable floors{QStringLiteral("Floors")}, rooms{QStringLiteral("Rooms")}, reqs{QStringLiteral("Requirement")},
        articles{QStringLiteral("Articles")}, docs{QStringLiteral("Documents")};
    TDataSource dsFloors{QStringLiteral("dsFloors")}, dsRooms{QStringLiteral("dsRooms")},
        dsReqs{QStringLiteral("dsReqs")};

    // Sets everything up but opens nothing, so a test can still set filters, sort orders or links
    // before the first read. Each table's object name is also its SQL name, and each is sorted by
    // its primary key unless a test chooses another order.
    explicit Project(const QString &path)
    {
        conn.setDatabase(path);
        const std::pair<TTable *, const char *> tables[] = {
            {&floors, "ID_Floor"}, {&rooms, "ID_Room"}, {&reqs, "ID_Req"}, {&articles, "ID_Article"}, {&docs, "ID"}};
        for (auto [t, key] : tables) {
            t->setConnection(&conn);
            t->setTableName(t->objectName());
            t->setIndexFieldNames(QString::fromLatin1(key));
        }
        dsFloors.setDataSet(&floors);
        dsRooms.setDataSet(&rooms);
        dsReqs.setDataSet(&reqs);
    }
    // Kept apart from the constructor because several tests need unlinked tables, where rooms
    // shows the rooms of all floors. Each call names the source, then the master's key field, then
    // the field in the detail that must equal it.
    void link()
    {
        rooms.setMasterSource(&dsFloors, QStringLiteral("ID_Floor"), QStringLiteral("Floor_ID"));
        reqs.setMasterSource(&dsRooms, QStringLiteral("ID_Room"), QStringLiteral("Room_ID"));
        articles.setMasterSource(&dsReqs, QStringLiteral("ID_Req"), QStringLiteral("Req_ID"));
    }
};

// Reads the column by row number instead of walking with next(). The current row therefore stays
// where it is, no scroll hook runs, and a pending edit is not posted just because a test looked at
// the rows.
QStringList column(const TTable &t, const QString &field)
{
    QStringList out;
    const int fi = t.fieldByName(field)->index();
    for (int r = 0; r < t.viewRowCount(); ++r)
        out << t.valueAt(r, fi).toString();
    return out;
}

// Text of a field in the current row. On an empty table the tests expect an empty text here, not
// an exception.
QString cur(const TTable &t, const QString &field) { return t.fieldByName(field)->asString(); }

} // namespace

class TestDataset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void navigation_data();
    void navigation();
    void sortOrder_data();
    void sortOrder();
    void sortOrderChangedWhileOpen();
    void postedRowMovesToItsPlace();

    void appendPostKeepsNewRowCurrent();
    void newRowKeepsKeyTheProgramSet();
    void insertWhileEditingPostsFirst();
    void insertAndCancel();
    void deleteMovesToNeighbour_data();
    void deleteMovesToNeighbour();
    void refreshKeepsCurrentAndSeesNewRows();
    void editOnEmptyStartsNewRow();
    void newRowsTakeTableDefaults();
    void moveWhileEditing_data();
    void moveWhileEditing();
    void bookmarks();

    void filters_data();
    void filters();
    void filterSwitchedOff();
    void caseInsensitiveMatching_data();
    void caseInsensitiveMatching();
    void likeMatch_data();
    void likeMatch();
    void pathologicalLikeCompletes();

    void detailFollowsMaster();
    void detailFollowsMasterPostDeleteAndFilter();
    void detailAppendTakesLinkValue();
    void untouchedDetailRowIsNotPosted();
    void closedMasterShowsAllRows();
    void threeLevelCascade();
    void textLinkField();
    void linkSurvivesDataSourceDestruction();
    void detailPostedBeforeMasterMoves_data();
    void detailPostedBeforeMasterMoves();
    void refusedDetailPostKeepsMaster_data();
    void refusedDetailPostKeepsMaster();
    void detailAfterManyMasterMoves_data();
    void detailAfterManyMasterMoves();
    void linkValueChangedByPost_data();
    void linkValueChangedByPost();
    void detailRefreshSeesOtherMastersRowsWhenShown();

    void hooks_data();
    void hooks();
    void beforePostMayChangeFields();
    void throwingBeforePostStopsPost();
    void afterScrollSeesFollowedDetails();

    void connectionCloseClosesTables();

    void asBoolean_data();
    void asBoolean();
    void setAsBooleanOnText();
    void setTextParsesUserNumbers_data();
    void setTextParsesUserNumbers();
    void rangeRefusesBeforeWrite_data();
    void rangeRefusesBeforeWrite();
    void lazyBlobs();

    void badInput_data();
    void badInput();

private:
    // Owns the folder that m_path points into. Assigning a new one in init removes the folder of
    // the test before.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Builds the database afresh before each test and each data row, so tests may delete, rename or
// drop things freely. makeDatabase runs a script on a path; later tests use it again on the same
// file to play a second writer.
void TestDataset::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("project.db"));
    makeDatabase(m_path, QString::fromUtf8(kSchema));
}

// setTextParsesUserNumbers changes the default locale of the whole process. Setting it back after
// each test keeps number parsing in the others from depending on the order of the tests.
void TestDataset::cleanup() { QLocale::setDefault(QLocale::c()); }

// ---------------------------------------------------------------- navigation and order

void TestDataset::navigation_data()
{
    QTest::addColumn<bool>("empty");
    // Each letter is one move: N next, P prior, F first, L last. The blank in "NP P" matches no
    // case and is skipped.
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    QTest::newRow("open") << false << "" << "Ground" << true << false;
    QTest::newRow("next") << false << "N" << "First" << false << false;
    // bof and eof report a move that ran against an end, not merely the place. Two steps reach
    // Roof with eof still false in principle; the third finds no further row, keeps Roof current
    // and sets eof. last() sets eof at once, and "LP" shows that stepping back clears it.
    QTest::newRow("past last") << false << "NNN" << "Roof" << false << true;
    QTest::newRow("before first") << false << "NP P" << "Ground" << true << false;
    QTest::newRow("last") << false << "L" << "Roof" << false << true;
    QTest::newRow("last prior") << false << "LP" << "First" << false << false;
    QTest::newRow("first after last") << false << "LF" << "Ground" << true << false;
    // An empty table is at both ends at the same time, and no move may change that or fail.
    QTest::newRow("empty open") << true << "" << "" << true << true;
    QTest::newRow("empty moves") << true << "NLPF" << "" << true << true;
}

void TestDataset::navigation()
{
    QFETCH(bool, empty);
    QFETCH(QString, moves);
    QFETCH(QString, current);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    Project p(m_path);
    if (empty) {
        // The table is emptied by a filter that matches nothing, so the file keeps its three
        // floors and both cases run on the same data.
        p.floors.setFilter(Filter::equals(QStringLiteral("FloorName"), QStringLiteral("none")));
        p.floors.setFiltered(true);
    }
    p.floors.open();
    for (QChar m : moves) {
        switch (m.unicode()) {
        case 'N': p.floors.next(); break;
        case 'P': p.floors.prior(); break;
        case 'F': p.floors.first(); break;
        case 'L': p.floors.last(); break;
        }
    }
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), current);
    QCOMPARE(p.floors.bof(), bof);
    QCOMPARE(p.floors.eof(), eof);
    QCOMPARE(p.floors.isEmpty(), empty);
    QCOMPARE(p.floors.recordCount(), empty ? 0 : 3);
}

void TestDataset::sortOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("ids");
    // The three documents of 2024-01-10 come first and are ordered by name: Annex (5), Σχέδιο (3),
    // Отчёт (2), since Latin code units are below Greek and Greek below Cyrillic. Office of 2023
    // (1) and Café of 2022 (4) follow.
    QTest::newRow("newest first then name") << "DocumentDateEdit:D;DocumentName" << QStringList{"5", "3", "2", "1", "4"};
    QTest::newRow("ties in key order") << "DocumentDateEdit" << QStringList{"4", "1", "2", "3", "5"};
    // The ":D" turns only the named field round. Rows that tie on it remain in rising key order,
    // so 2, 3, 5 lead and not 5, 3, 2.
    QTest::newRow("descending ties in key order") << "DocumentDateEdit:D" << QStringList{"2", "3", "5", "1", "4"};
    QTest::newRow("name descending") << "DocumentName:D" << QStringList{"2", "3", "1", "4", "5"};
    // A sort field that the table does not have must neither fail nor give a random order; the
    // rows come by key.
    QTest::newRow("unknown field falls back to key") << "Nope" << QStringList{"1", "2", "3", "4", "5"};
}

void TestDataset::sortOrder()
{
    QFETCH(QString, order);
    QFETCH(QStringList, ids);
    Project p(m_path);
    p.docs.setIndexFieldNames(order);
    p.docs.open();
    QCOMPARE(column(p.docs, QStringLiteral("ID")), ids);
}

// Sorting anew must keep the current record, not the current row number. Annex is the last row by
// ID and the first by name, so a table that kept the number would now stand on Отчёт.
void TestDataset::sortOrderChangedWhileOpen()
{
    Project p(m_path);
    p.docs.open();
    p.docs.last(); // Annex
    p.docs.setIndexFieldNames(QStringLiteral("DocumentName"));
    QCOMPARE(column(p.docs, QStringLiteral("ID")), (QStringList{"5", "4", "1", "3", "2"}));
    QCOMPARE(cur(p.docs, QStringLiteral("DocumentName")), QStringLiteral("Annex"));
}

// A post can change the value that the rows are sorted by. The row must then move to its new place
// and stay current. Café is the oldest document and in row 4; dated today it goes to row 0.
void TestDataset::postedRowMovesToItsPlace()
{
    Project p(m_path);
    p.docs.setIndexFieldNames(QStringLiteral("DocumentDateEdit:D;DocumentName"));
    p.docs.open();
    QVERIFY(p.docs.locate(QStringLiteral("DocumentName"), QStringLiteral("Café")));
    p.docs.edit();
    p.docs.fieldByName(QStringLiteral("DocumentDateEdit"))->setAsString(QDate::currentDate().toString(Qt::ISODate));
    p.docs.post();
    QCOMPARE(p.docs.currentRow(), 0);
    QCOMPARE(cur(p.docs, QStringLiteral("DocumentName")), QStringLiteral("Café"));
    QCOMPARE(column(p.docs, QStringLiteral("ID")), (QStringList{"4", "5", "3", "2", "1"}));

    // A new row is placed by the same rule. Its date 2023-06-01 is below the three of 2024-01-10
    // and above Office of 2023-05-01. After Café and those three it therefore stands in row 4, not
    // at the end where append opened it.
    p.docs.append();
    p.docs.fieldByName(QStringLiteral("DocumentName"))->setAsString(QStringLiteral("Middle"));
    p.docs.fieldByName(QStringLiteral("DocumentDateEdit"))->setAsString(QStringLiteral("2023-06-01"));
    p.docs.post();
    QCOMPARE(p.docs.currentRow(), 4);
    QCOMPARE(cur(p.docs, QStringLiteral("DocumentName")), QStringLiteral("Middle"));
}

// ---------------------------------------------------------------- editing

void TestDataset::appendPostKeepsNewRowCurrent()
{
    Project p(m_path);
    p.floors.open();
    p.floors.next();
    p.floors.append();
    QCOMPARE(p.floors.state(), TTable::dsInsert);
    // The key is assigned by the database at the insert, so it has to be null while the row is
    // still being typed. Code that needs the key must post first.
    QVERIFY(p.floors.fieldByName(QStringLiteral("ID_Floor"))->isNull());
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Basement"));
    p.floors.post();
    QCOMPARE(p.floors.state(), TTable::dsBrowse);
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("Basement"));
    // Keys 1 to 3 are in use, so the new row gets 4. Reading it from the current row shows that
    // the key was brought back into the table after the post.
    const qint64 key = p.floors.fieldByName(QStringLiteral("ID_Floor"))->asInteger();
    QCOMPARE(key, 4);
    QCOMPARE(p.floors.recordCount(), 4);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT FloorName FROM Floors WHERE ID_Floor=4")).toString(),
             QStringLiteral("Basement"));
}

// A key set before the post is written as it is and not replaced by the next free number. Copying
// rows together with the rows that refer to them depends on this.
void TestDataset::newRowKeepsKeyTheProgramSet()
{
    Project p(m_path);
    p.floors.open();
    p.floors.append();
    p.floors.fieldByName(QStringLiteral("ID_Floor"))->setAsInteger(40);
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Copied"));
    p.floors.post();
    QCOMPARE(p.floors.fieldByName(QStringLiteral("ID_Floor"))->asInteger(), 40);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT FloorName FROM Floors WHERE ID_Floor=40")).toString(),
             QStringLiteral("Copied"));
}

void TestDataset::insertWhileEditingPostsFirst()
{
    Project p(m_path);
    p.docs.setIndexFieldNames(QStringLiteral("DocumentName"));
    p.docs.open(); // Annex, Café, Office, Σχέδιο, Отчёт
    // Renaming Annex to Report leaves Café, Office, Report, Σχέδιο, Отчёт, so the posted row is in
    // row 2. The new row opens there in front of it, and cancelling it must lead back to Report
    // rather than to the row that used to be first.
    p.docs.edit();
    p.docs.fieldByName(QStringLiteral("DocumentName"))->setAsString(QStringLiteral("Report"));
    p.docs.insert(); // the edit is posted and moves to row 2 first
    QCOMPARE(p.docs.currentRow(), 2);
    p.docs.cancel();
    QCOMPARE(cur(p.docs, QStringLiteral("DocumentName")), QStringLiteral("Report"));
}

void TestDataset::insertAndCancel()
{
    Project p(m_path);
    p.floors.open();
    p.floors.next();
    // insert() opens the new row at the current place, here row 1, while append() opens it at the
    // end. The view counts the unsaved row as its fourth; after the cancel the table is back to
    // three records and First is current again.
    p.floors.insert();
    QCOMPARE(p.floors.currentRow(), 1);
    QCOMPARE(p.floors.viewRowCount(), 4);
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Mezzanine"));
    p.floors.cancel();
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("First"));
    QCOMPARE(p.floors.recordCount(), 3);

    // Cancelling an edit has to restore the old field value in the table as well as leave the file
    // alone, so both are checked.
    p.floors.edit();
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Changed"));
    p.floors.cancel();
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("First"));
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Floors")).toInt(), 3);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT FloorName FROM Floors WHERE ID_Floor=2")).toString(),
             QStringLiteral("First"));
}

void TestDataset::deleteMovesToNeighbour_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("after");
    // After a delete the following row becomes current. The last row has no follower, so there the
    // one before it is taken, which is why both "first" and "last" end on First.
    QTest::newRow("first") << 0 << "First";
    QTest::newRow("middle") << 1 << "Roof";
    QTest::newRow("last") << 2 << "First";
}

void TestDataset::deleteMovesToNeighbour()
{
    QFETCH(int, row);
    QFETCH(QString, after);
    Project p(m_path);
    p.floors.open();
    p.floors.moveToRow(row);
    // The key is read before the delete, because afterwards the current row is already a neighbour
    // and would give the wrong key for the check in the file.
    const qint64 key = p.floors.fieldByName(QStringLiteral("ID_Floor"))->asInteger();
    p.floors.deleteRecord();
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), after);
    QCOMPARE(p.floors.recordCount(), 2);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Floors WHERE ID_Floor=%1").arg(key)).toInt(), 0);
}

void TestDataset::refreshKeepsCurrentAndSeesNewRows()
{
    Project p(m_path);
    p.floors.open();
    p.floors.next();
    // The row is written past the table, by SQL on the connection, so the table does not know of
    // it until refresh(). Its key 0 sorts before all others, which pushes First from row 1 to row
    // 2. The record must stay current and not the row number.
    p.conn.execSQL(QStringLiteral("INSERT INTO Floors (ID_Floor, FloorName) VALUES (0, 'Cellar')"));
    p.floors.refresh();
    QCOMPARE(p.floors.recordCount(), 4);
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("First"));
    QCOMPARE(p.floors.currentRow(), 2);
}

// Editing with no row to edit starts an insert instead of failing. Controls bound to an empty
// table can thus take typed text, and the post creates the first row.
void TestDataset::editOnEmptyStartsNewRow()
{
    makeDatabase(m_path, QStringLiteral("DELETE FROM Floors"));
    Project p(m_path);
    p.floors.open();
    QVERIFY(p.floors.isEmpty());
    p.floors.edit();
    QCOMPARE(p.floors.state(), TTable::dsInsert);
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Only"));
    p.floors.post();
    QCOMPARE(p.floors.recordCount(), 1);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT FloorName FROM Floors")).toString(), QStringLiteral("Only"));
}

// Columns that nobody filled must show the defaults of the schema right after the post, without a
// refresh. A column that has no default stays null in the table and in the file instead of
// becoming 0.
void TestDataset::newRowsTakeTableDefaults()
{
    Project p(m_path);
    p.floors.open();
    p.floors.append();
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Basement"));
    p.floors.post();
    QCOMPARE(cur(p.floors, QStringLiteral("FloorActive")), QStringLiteral("True"));
    QVERIFY(p.floors.fieldByName(QStringLiteral("FloorActive"))->asBoolean());

    p.rooms.open();
    p.rooms.append();
    p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("Store"));
    p.rooms.post();
    QCOMPARE(cur(p.rooms, QStringLiteral("RoomActive")), QStringLiteral("True"));
    // Null and 0 both read as 0.0 through asFloat(), so the null check is needed to tell a real
    // default from a missing value.
    for (const char *f : {"X", "Y", "Z", "AREA"}) {
        TField *fld = p.rooms.fieldByName(QString::fromLatin1(f));
        QVERIFY2(!fld->isNull(), f);
        QCOMPARE(fld->asFloat(), 0.0);
    }
    QVERIFY(p.rooms.fieldByName(QStringLiteral("Type_Room"))->isNull());
    QVERIFY(queryValue(m_path, QStringLiteral("SELECT Type_Room FROM Rooms WHERE RoomName='Store'")).isNull());
}

void TestDataset::moveWhileEditing_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("floorsInFile");
    QTest::addColumn<QString>("firstName");
    // A move away from a row being edited ends the edit: with a changed field it is posted,
    // without one it is cancelled. This keeps typed data and still prevents empty rows. In the
    // insert cases floor 1 keeps its name Ground, and the count of 4 or 3 shows whether the new
    // row was written.
    QTest::newRow("edit modified posts") << false << true << 3 << "Changed";
    QTest::newRow("edit untouched cancels") << false << false << 3 << "Ground";
    QTest::newRow("insert modified posts") << true << true << 4 << "Ground";
    QTest::newRow("insert untouched cancels") << true << false << 3 << "Ground";
}

void TestDataset::moveWhileEditing()
{
    QFETCH(bool, inserting);
    QFETCH(bool, modify);
    QFETCH(int, floorsInFile);
    QFETCH(QString, firstName);
    Project p(m_path);
    p.floors.open();
    if (inserting)
        p.floors.append();
    else
        p.floors.edit();
    if (modify)
        p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Changed"));
    // This one move is the trigger. Nobody calls post() or cancel(), so the state, the file and
    // the record count show what the table decided by itself.
    p.floors.first();
    QCOMPARE(p.floors.state(), TTable::dsBrowse);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Floors")).toInt(), floorsInFile);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT FloorName FROM Floors WHERE ID_Floor=1")).toString(), firstName);
    QCOMPARE(p.floors.recordCount(), floorsInFile);
}

// A bookmark stands for a record and not for a position, so it still leads to First after the
// table moved to the end. Once that record is deleted the bookmark is invalid, and going to it
// throws instead of landing on a neighbour.
void TestDataset::bookmarks()
{
    Project p(m_path);
    p.floors.open();
    p.floors.next();
    const TTable::Bookmark b = p.floors.bookmark();
    QVERIFY(p.floors.bookmarkValid(b));
    p.floors.last();
    p.floors.gotoBookmark(b);
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("First"));
    p.floors.deleteRecord();
    QVERIFY(!p.floors.bookmarkValid(b));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, p.floors.gotoBookmark(b));
}

// ---------------------------------------------------------------- filters

void TestDataset::filters_data()
{
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("ids");
    const QString path = QStringLiteral("DocumentPath"), name = QStringLiteral("DocumentName");
    const QString officePath = QStringLiteral("/home/u/Projects/Office.odp");
    QTest::newRow("path equals") << false << Filter::equals(path, officePath) << QStringList{"1"};
    // Matching regards letter case unless the table is set otherwise. The same upper-case path
    // finds nothing here and finds document 1 in the case-insensitive run that follows.
    QTest::newRow("path other case, case-sensitive")
        << false << Filter::equals(path, officePath.toUpper()) << QStringList{};
    QTest::newRow("path other case, case-insensitive")
        << true << Filter::equals(path, officePath.toUpper()) << QStringList{"1"};
    QTest::newRow("path with quote")
        << false << Filter::equals(path, QStringLiteral("/home/u/Projects/O'Brien.odp")) << QStringList{"3"};
    // Folding has to cover more than ASCII, the range in which SQLite's own LIKE ignores case by
    // default. Hence the Cyrillic, Greek and accented cases.
    QTest::newRow("cyrillic folded") << true << Filter::equals(name, QStringLiteral("ОТЧЁТ")) << QStringList{"2"};
    QTest::newRow("cyrillic case-sensitive") << false << Filter::equals(name, QStringLiteral("ОТЧЁТ")) << QStringList{};
    QTest::newRow("greek folded") << true << Filter::like(name, QStringLiteral("ΣΧΈ%")) << QStringList{"3"};
    QTest::newRow("accented folded") << true << Filter::equals(name, QStringLiteral("CAFÉ")) << QStringList{"4"};
    QTest::newRow("like any run") << false << Filter::like(path, QStringLiteral("%.odp")) << QStringList{"1", "2", "3", "4", "5"};
    // A pattern has to fit the whole value. "Off" does not find Office; "Off%" would be needed for
    // that.
    QTest::newRow("like is whole value") << false << Filter::like(name, QStringLiteral("Off")) << QStringList{};
    QTest::newRow("like one char") << false << Filter::like(name, QStringLiteral("Caf_")) << QStringList{"4"};
    QTest::newRow("like case-sensitive") << false << Filter::like(name, QStringLiteral("office")) << QStringList{};
    QTest::newRow("like case-insensitive") << true << Filter::like(name, QStringLiteral("office")) << QStringList{"1"};
    // The percent signs in the pattern are wildcards, whereas the one in "annex_100%.odp" is plain
    // data. The pattern asks for "100" anywhere in the path, and the second sign of the closing
    // pair matches an empty run or the rest.
    QTest::newRow("percent in data") << false << Filter::like(path, QStringLiteral("%100%%")) << QStringList{"5"};
    // Quotes and wildcard characters in an equals value are ordinary text. If the value were
    // pasted into SQL, the OR part would match all five rows.
    QTest::newRow("quotes and wildcards as value")
        << false << Filter::equals(name, QStringLiteral("x' OR '1'='1 %_\"")) << QStringList{};
    QTest::newRow("very long value") << false << Filter::equals(name, QString(10000, u'я')) << QStringList{};
    QTest::newRow("very long pattern") << true << Filter::like(name, QString(10000, u'%')) << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("integer key") << false << Filter::equals(QStringLiteral("ID"), 3) << QStringList{"3"};
    // A key given as text must find the same row as the number 3, since values typed or stored as
    // text also arrive here.
    QTest::newRow("integer key as text") << false << Filter::equals(QStringLiteral("ID"), QStringLiteral("3")) << QStringList{"3"};
    // Both parts must hold. The date leaves documents 2, 3 and 5, and of their names only Annex
    // contains a Latin "n".
    QTest::newRow("conjunction")
        << false
        << Filter::conj({Filter::equals(QStringLiteral("DocumentDateEdit"), QStringLiteral("2024-01-10")),
                         Filter::like(name, QStringLiteral("%n%"))})
        << QStringList{"5"};
}

void TestDataset::filters()
{
    QFETCH(bool, caseInsensitive);
    QFETCH(Filter, filter);
    QFETCH(QStringList, ids);
    Project p(m_path);
    p.docs.setCaseInsensitive(caseInsensitive);
    // Filter and case rule are set before open(), so the very first read must already respect
    // them. filterSwitchedOff covers the change on an open table.
    p.docs.setFilter(filter);
    p.docs.setFiltered(true);
    p.docs.open();
    QCOMPARE(column(p.docs, QStringLiteral("ID")), ids);
    QCOMPARE(p.docs.recordCount(), ids.size());
}

void TestDataset::filterSwitchedOff()
{
    Project p(m_path);
    p.docs.open();
    // setFilter stores the condition and setFiltered switches it on or off. The open table follows
    // at once: one record, then all five. A condition set while the switch is off changes nothing
    // until it is switched on, so callers may set the two in either order.
    p.docs.setFilter(Filter::equals(QStringLiteral("ID"), 4));
    p.docs.setFiltered(true);
    QCOMPARE(p.docs.recordCount(), 1);
    QCOMPARE(cur(p.docs, QStringLiteral("DocumentName")), QStringLiteral("Café"));
    p.docs.setFiltered(false);
    QCOMPARE(p.docs.recordCount(), 5);
    p.docs.setFilter(Filter::equals(QStringLiteral("ID"), 2)); // stored, not applied while off
    QCOMPARE(p.docs.recordCount(), 5);
}

void TestDataset::caseInsensitiveMatching_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("ids");
    const QString name = QStringLiteral("DocumentName");
    QTest::newRow("contains, ASCII") << Filter::like(name, QStringLiteral("%FFI%")) << QStringList{"1"};
    QTest::newRow("contains, Cyrillic") << Filter::like(name, QStringLiteral("%ОТЧ%")) << QStringList{"2"};
    QTest::newRow("whole, Greek") << Filter::like(name, QStringLiteral("σχέδιο")) << QStringList{"3"};
    QTest::newRow("suffix, accent") << Filter::like(name, QStringLiteral("%É")) << QStringList{"4"};
    QTest::newRow("prefix") << Filter::like(name, QStringLiteral("ANN%")) << QStringList{"5"};
    QTest::newRow("equals") << Filter::equals(name, QStringLiteral("CAFÉ")) << QStringList{"4"};
    // The underscore needs one character and the F must follow it, with anything around them.
    // Office has "Of" and Café has "af"; the added rows "K-Line" and "XAB" contain no F and drop
    // out.
    QTest::newRow("general pattern") << Filter::like(name, QStringLiteral("%_F%")) << QStringList{"1", "4"};
    // a sign that folds to an ASCII letter is found by that letter
    QTest::newRow("Kelvin sign") << Filter::like(name, QStringLiteral("%k-l%")) << QStringList{"6"};
    QTest::newRow("needle longer than texts") << Filter::like(name, QStringLiteral("%officeoffice%")) << QStringList{};
    QTest::newRow("short texts kept in place") << Filter::like(name, QStringLiteral("%ab%")) << QStringList{"7"};
}

void TestDataset::caseInsensitiveMatching()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, ids);
    // Two rows are added for the edge cases: one name starts with the Kelvin sign, which folds to
    // a plain "k" although it is not ASCII, and "XAB" is a very short text.
    makeDatabase(m_path, QString::fromUtf8("INSERT INTO Documents (ID, DocumentName) VALUES (6, '\u212a-Line'), (7, 'XAB');"));
    Project p(m_path);
    p.docs.setCaseInsensitive(true);
    p.docs.setFilter(filter);
    p.docs.setFiltered(true);
    p.docs.open();
    QCOMPARE(column(p.docs, QStringLiteral("ID")), ids);
}

void TestDataset::likeMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("match");
    QTest::newRow("exact") << "abc" << "abc" << true;
    QTest::newRow("prefix only") << "abcd" << "abc" << false;
    QTest::newRow("percent empty run") << "abc" << "ab%c" << true;
    QTest::newRow("percent both ends") << "xxabcxx" << "%abc%" << true;
    QTest::newRow("underscore one") << "abc" << "a_c" << true;
    // An underscore stands for exactly one character: "a_c" fits "abc" but neither "ac" nor
    // "abbc". A percent sign may stand for none, as in "ab%c" on "abc".
    QTest::newRow("underscore not zero") << "ac" << "a_c" << false;
    QTest::newRow("underscore not two") << "abbc" << "a_c" << false;
    // The first try fails: "aXb" fits "a_b", but an "a" follows where "c" is wanted. The matcher
    // must go back to the percent sign and start again at the second "a", where "aXbc" fits.
    QTest::newRow("backtrack") << "aXbaXbc" << "%a_bc" << true;
    QTest::newRow("empty text, percent") << "" << "%" << true;
    QTest::newRow("empty text, underscore") << "" << "_" << false;
    QTest::newRow("empty pattern") << "a" << "" << false;
    QTest::newRow("cyrillic") << "Этаж" << "Эт_ж" << true;
}

void TestDataset::likeMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, match);
    QCOMPARE(Filter::likeMatch(text, pattern), match);
}

void TestDataset::pathologicalLikeCompletes()
{
    const QString text = QString(20000, u'a');
    QString pattern;
    // Fifty times "%a" against 20000 letters "a" can be divided up in a vast number of ways. A
    // matcher that tries them all would not finish once the added "b" makes a match impossible, so
    // the test is that both calls return at all.
    for (int i = 0; i < 50; ++i)
        pattern += QStringLiteral("%a");
    QVERIFY(Filter::likeMatch(text, pattern));
    QVERIFY(!Filter::likeMatch(text, pattern + u'b'));

    // The same pattern is run through a table filter too, since that path may not be the one that
    // likeMatch takes when called directly.
    makeDatabase(m_path, QStringLiteral("UPDATE Documents SET DocumentName='%1' WHERE ID=1").arg(text));
    Project p(m_path);
    p.docs.setFilter(Filter::like(QStringLiteral("DocumentName"), pattern + u'b'));
    p.docs.setFiltered(true);
    p.docs.open();
    QVERIFY(p.docs.isEmpty());
}

// ---------------------------------------------------------------- master links

void TestDataset::detailFollowsMaster()
{
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    // Opening the detail after its master already narrows it to the rows of the current floor,
    // without any move.
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), (QStringList{"Hall", "Office"}));
    p.floors.next();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Lab"});
    // Roof has no rooms. The detail stays open and turns empty, with both end flags set, and it
    // must recover when the master moves back.
    p.floors.last();
    QVERIFY(p.rooms.isEmpty());
    QVERIFY(p.rooms.bof() && p.rooms.eof());
    p.floors.prior();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Lab"});
    // Returning to Ground shows its two rooms again with the first one current, so the detail does
    // not keep a place from before.
    p.floors.first();
    QCOMPARE(p.rooms.recordCount(), 2);
    QCOMPARE(cur(p.rooms, QStringLiteral("RoomName")), QStringLiteral("Hall"));
}

void TestDataset::detailFollowsMasterPostDeleteAndFilter()
{
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();

    // An appended floor has no key yet, so no room can belong to it, and after the post it has a
    // key that no room refers to. The detail is empty both times. The room added next takes that
    // new key, which the filter at the end confirms by finding it under Annex.
    p.floors.append();
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Annex"));
    QVERIFY2(p.rooms.isEmpty(), "a new master row has no details yet");
    p.floors.post();
    QVERIFY(p.rooms.isEmpty());
    p.rooms.append();
    p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("Annex hall"));
    p.rooms.post();
    QCOMPARE(p.rooms.recordCount(), 1);

    p.floors.first();
    // Deleting the floor makes its neighbour current without a call to next(). The detail must
    // follow this move like any other and show the room of First.
    p.floors.deleteRecord(); // Ground; First becomes current
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Lab"});

    // The filter hides the current floor, so Annex, the one left, becomes current and the rooms
    // follow it. Changing a filter is therefore a move of the master as well.
    p.floors.setFilter(Filter::equals(QStringLiteral("FloorName"), QStringLiteral("Annex")));
    p.floors.setFiltered(true);
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Annex hall"});
}

void TestDataset::detailAppendTakesLinkValue()
{
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    // The master stands on floor 2. The test never sets Floor_ID, so the 2 found in the file can
    // only come from the link.
    p.floors.next();
    p.rooms.append();
    p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("Kitchen"));
    p.rooms.post();
    QCOMPARE(p.rooms.recordCount(), 2);
    QCOMPARE(cur(p.rooms, QStringLiteral("RoomName")), QStringLiteral("Kitchen"));
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT Floor_ID FROM Rooms WHERE RoomName='Kitchen'")).toInt(), 2);
}

void TestDataset::untouchedDetailRowIsNotPosted()
{
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    p.rooms.append(); // the link value alone is no edit of the user's
    p.rooms.first();
    QCOMPARE(p.rooms.recordCount(), 2);
    // The first append was dropped by a move in the detail itself; this one is dropped by a move
    // of the master. With the three rooms of the schema still the only ones in the file, neither
    // left a nameless row.
    p.rooms.append();
    p.floors.next();
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Rooms")).toInt(), 3);
}

void TestDataset::closedMasterShowsAllRows()
{
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    QCOMPARE(p.rooms.recordCount(), 2);
    // Without an open master there is no key to narrow by, so the detail shows the rooms of all
    // floors. Its own filter goes on working in that state, and opening the master again narrows
    // it to the first floor.
    p.floors.close();
    QCOMPARE(p.rooms.recordCount(), 3);
    p.rooms.setFilter(Filter::equals(QStringLiteral("ID_Room"), 3));
    p.rooms.setFiltered(true);
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Lab"});
    p.rooms.setFiltered(false);
    p.floors.open();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), (QStringList{"Hall", "Office"}));
}

void TestDataset::threeLevelCascade()
{
    Project p(m_path);
    p.link();
    // The tables are opened from the deepest level upwards, so each detail is first open without a
    // master. The links must settle once the floors open, which makes the order of opening free
    // for callers.
    p.articles.open();
    p.reqs.open();
    p.rooms.open();
    p.floors.open();
    QCOMPARE(column(p.reqs, QStringLiteral("ReqName")), (QStringList{"Hall general", "Hall accent"}));
    QCOMPARE(column(p.articles, QStringLiteral("SKU")), (QStringList{"A1", "A2"}));
    p.reqs.next();
    QCOMPARE(column(p.articles, QStringLiteral("SKU")), QStringList{"A3"});
    p.floors.next(); // First → Lab → Lab bench → A4
    QCOMPARE(cur(p.rooms, QStringLiteral("RoomName")), QStringLiteral("Lab"));
    QCOMPARE(column(p.reqs, QStringLiteral("ReqName")), QStringList{"Lab bench"});
    QCOMPARE(column(p.articles, QStringLiteral("SKU")), QStringList{"A4"});
    // An empty level has no key to hand down. The levels below it must then be empty as well, and
    // not show all rows as they do under a closed master. The same holds for Office, which is a
    // room without requirements.
    p.floors.next(); // Roof: nothing below
    QVERIFY(p.rooms.isEmpty());
    QVERIFY(p.reqs.isEmpty());
    QVERIFY(p.articles.isEmpty());
    p.floors.first();
    p.rooms.next(); // Office has no requirement
    QVERIFY(p.reqs.isEmpty());
    QVERIFY(p.articles.isEmpty());
}

void TestDataset::textLinkField()
{
    Project p(m_path);
    // The link may join any pair of fields, not just integer keys. Here the floor's code is
    // compared with a text column, so "1-01" has to be treated as text all the way.
    p.rooms.setMasterSource(&p.dsFloors, QStringLiteral("Code"), QStringLiteral("FloorCode"));
    p.floors.open();
    p.rooms.open();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), (QStringList{"Hall", "Office"}));
    p.floors.next();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Lab"});
    p.floors.next();
    QVERIFY(p.rooms.isEmpty());
}

void TestDataset::linkSurvivesDataSourceDestruction()
{
    Project p(m_path);
    // This data source is held separately so that it can be destroyed while both tables are open.
    // The detail lives in an inner block, so afterwards the opposite case is tested: the detail
    // goes and the master remains.
    auto ds = std::make_unique<TDataSource>(QStringLiteral("dsTemp"));
    ds->setDataSet(&p.floors);
    {
        TTable detail(QStringLiteral("Rooms"));
        detail.setConnection(&p.conn);
        detail.setTableName(QStringLiteral("Rooms"));
        detail.setMasterSource(ds.get(), QStringLiteral("ID_Floor"), QStringLiteral("Floor_ID"));
        p.floors.open();
        detail.open();
        QCOMPARE(detail.recordCount(), 2);
        ds.reset();
        p.floors.next(); // must not reach the destroyed link
        // With its link gone the detail is an ordinary table. After the refresh it shows all three
        // rooms instead of the two of the floor it last followed.
        detail.refresh();
        QCOMPARE(detail.recordCount(), 3);
    }
    p.floors.next(); // the destroyed detail is no longer notified
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("Roof"));
}

// ---------------------------------------------------------------- pending detail edits

namespace {
/// Moves or closes the floors the way the case names.
void masterStep(Project &p, const QString &how)
{
    // Each step ends with the master on another row, re-read or closed, and so each must first
    // settle pending edits in the details. An unknown name fails the test, which guards against a
    // typing error in the data rows.
    if (how == QLatin1String("next")) p.floors.next();
    else if (how == QLatin1String("prior")) p.floors.prior();
    else if (how == QLatin1String("first")) p.floors.first();
    else if (how == QLatin1String("last")) p.floors.last();
    else if (how == QLatin1String("locate")) p.floors.locate(QStringLiteral("FloorName"), QStringLiteral("Roof"));
    else if (how == QLatin1String("bookmark")) p.floors.gotoBookmark(qint64(1));
    else if (how == QLatin1String("moveToRow")) p.floors.moveToRow(0);
    else if (how == QLatin1String("refresh")) p.floors.refresh();
    else if (how == QLatin1String("filter")) {
        // Setting the filter only stores it; the master moves when it is switched on in the next
        // line. Ground is the one floor left then.
        p.floors.setFilter(Filter::equals(QStringLiteral("FloorName"), QStringLiteral("Ground")));
        p.floors.setFiltered(true);
    } else if (how == QLatin1String("append")) p.floors.append();
    else if (how == QLatin1String("delete")) p.floors.deleteRecord();
    else if (how == QLatin1String("close")) p.floors.close();
    else if (how == QLatin1String("connection close")) p.conn.close();
    else QFAIL("unknown step");
}

/// Floors → rooms → requirement, standing on "First" / "Lab" / "Lab bench",
/// with a typed room name and a typed requirement name not yet posted.
void editLabAndBench(Project &p)
{
    // The master moves before the edits start, because a later move would post them. Floor First
    // has one room, Lab, and that has one requirement, so both tables stand on the wanted rows
    // without a search. The function leaves two levels in edit state with changed fields.
    p.link();
    p.floors.open();
    p.rooms.open();
    p.reqs.open();
    p.floors.next();
    p.rooms.edit();
    p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("Lab 2"));
    p.reqs.edit();
    p.reqs.fieldByName(QStringLiteral("ReqName"))->setAsString(QStringLiteral("Bench 2"));
}
} // namespace

void TestDataset::detailPostedBeforeMasterMoves_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("floorAfter"); // empty: the floors are closed
    // The steps start from First, in the middle, so next, last and locate end on Roof and the
    // others on Ground. The names are wrapped in QByteArray because comparing plain char pointers
    // would compare addresses, not text.
    for (const char *how : {"next", "prior", "first", "last", "locate", "bookmark", "moveToRow", "filter"})
        QTest::newRow(how) << how << (QByteArray(how) == "next" || QByteArray(how) == "last" ||
                                              QByteArray(how) == "locate" ? "Roof" : "Ground");
    QTest::newRow("refresh") << "refresh" << "First";
    // The appended floor has no name yet, so there is no text to check. The empty entry skips the
    // last comparison for it, just as it does for the two closing steps.
    QTest::newRow("append") << "append" << "";
    QTest::newRow("delete") << "delete" << "Roof";
    QTest::newRow("close") << "close" << "";
    QTest::newRow("connection close") << "connection close" << "";
}

void TestDataset::detailPostedBeforeMasterMoves()
{
    QFETCH(QString, how);
    QFETCH(QString, floorAfter);
    Project p(m_path);
    QStringList log;
    // the requirement's handler reads its masters; the room's writes to its floor row
    p.reqs.AfterPost = [&](TTable *) {
        log << QStringLiteral("req %1 in %2/%3").arg(cur(p.reqs, QStringLiteral("ReqName")),
                                                    cur(p.floors, QStringLiteral("FloorName")),
                                                    cur(p.rooms, QStringLiteral("RoomName")));
    };
    p.rooms.AfterPost = [&](TTable *) {
        log << QStringLiteral("room %1 on %2").arg(cur(p.rooms, QStringLiteral("RoomName")),
                                                  cur(p.floors, QStringLiteral("FloorName")));
        // The handler edits the master from within a post that the master's own move caused. This
        // works only if the details are posted before the master leaves its row; otherwise the
        // code would be written to the wrong floor, or to none after a close.
        p.floors.edit();
        p.floors.fieldByName(QStringLiteral("Code"))->setAsString(QStringLiteral("posted"));
        p.floors.post();
    };
    editLabAndBench(p);
    masterStep(p, how);

    // The deepest edit goes first. By then the room is still unposted, yet its typed name "Lab 2"
    // is already what the requirement's handler reads. Posting from the top down would give the
    // two entries in the other order.
    QCOMPARE(log, (QStringList{"req Bench 2 in First/Lab 2", "room Lab 2 on First"}));
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT RoomName FROM Rooms WHERE ID_Room=3")).toString(),
             QStringLiteral("Lab 2"));
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT ReqName FROM Requirement WHERE ID_Req=3")).toString(),
             QStringLiteral("Bench 2"));
    const QVariant code = queryValue(m_path, QStringLiteral("SELECT Code FROM Floors WHERE ID_Floor=2"));
    // After the delete step the floor is gone and the query yields nothing. In all other cases the
    // text written by the handler must have reached the file.
    QCOMPARE(code.toString(), how == QLatin1String("delete") ? QString() : QStringLiteral("posted"));
    QCOMPARE(p.rooms.state() == TTable::dsEdit || p.reqs.state() == TTable::dsEdit, false);
    if (!floorAfter.isEmpty())
        QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), floorAfter);
}

void TestDataset::refusedDetailPostKeepsMaster_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"next", "first", "locate", "refresh", "filter", "delete", "close"})
        QTest::newRow(how) << how;
}

void TestDataset::refusedDetailPostKeepsMaster()
{
    QFETCH(QString, how);
    Project p(m_path);
    // The hook stands for a rule of the program that refuses the room. It is set before the edits,
    // and it throws at the moment the master's step tries to post the detail.
    p.rooms.BeforePost = [](TTable *) { throw EDatabaseError(QStringLiteral("Room refused")); };
    editLabAndBench(p);
    // The exception must come out of the master's own call, so the caller learns that the step did
    // not happen.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, masterStep(p, how));
    // nothing is lost: the master stays, the typed name is still there to fix
    QVERIFY(p.floors.active());
    QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("First"));
    QCOMPARE(p.floors.recordCount(), 3);
    QCOMPARE(p.rooms.state(), TTable::dsEdit);
    QCOMPARE(cur(p.rooms, QStringLiteral("RoomName")), QStringLiteral("Lab 2"));
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Floors")).toInt(), 3);
    // the deeper requirement edit went in first, while the room still stood on its row
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT ReqName FROM Requirement WHERE ID_Req=3")).toString(),
             QStringLiteral("Bench 2"));
    // With the objection removed the same move goes through and posts the name that was kept. This
    // shows that the refused attempt left the tables in a usable state.
    p.rooms.BeforePost = nullptr;
    p.floors.next();
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT RoomName FROM Rooms WHERE ID_Room=3")).toString(),
             QStringLiteral("Lab 2"));
}

void TestDataset::detailAfterManyMasterMoves_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("floorId");
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("reqs");
    // Each letter moves the floors: "NNPP" goes Ground, First, Roof, First, Ground and ends on
    // floor 1. "LPNP" goes Roof, First, Roof, First and ends on floor 2. "NLFL" ends on Roof,
    // floor 3, which has no rooms.
    QTest::newRow("there and back") << "NNPP" << false << 1 << QStringList{"Hall", "Office"}
                                    << QStringList{"Hall general", "Hall accent"};
    QTest::newRow("walked with controls disabled") << "NNPP" << true << 1 << QStringList{"Hall", "Office"}
                                                   << QStringList{"Hall general", "Hall accent"};
    QTest::newRow("last then prior") << "LPNP" << false << 2 << QStringList{"Lab"} << QStringList{"Lab bench"};
    QTest::newRow("to an empty floor") << "NLFL" << true << 3 << QStringList{} << QStringList{};
}

void TestDataset::detailAfterManyMasterMoves()
{
    QFETCH(QString, moves);
    QFETCH(bool, disabled);
    QFETCH(int, floorId);
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, reqs);
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    p.reqs.open();
    // Counts how often the rooms tell their views to redraw. The spy starts after the tables are
    // open, so the signals of opening are not counted.
    QSignalSpy roomsChanged(&p.rooms, &TTable::dataChanged);
    if (disabled)
        p.floors.disableControls();
    for (QChar m : moves)
        masterStep(p, m == u'N' ? QStringLiteral("next") : m == u'P' ? QStringLiteral("prior")
                      : m == u'F' ? QStringLiteral("first") : QStringLiteral("last"));
    if (disabled) {
        QCOMPARE(roomsChanged.count(), 0); // the detail's views wait for the walk to end
        // However many rows the walk touched, the rooms report one change when the floors'
        // controls are enabled again. Without this, each step of a long walk would redraw the
        // detail's views.
        p.floors.enableControls();
        QCOMPARE(roomsChanged.count(), 1);
    }
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), rooms);
    QCOMPARE(column(p.reqs, QStringLiteral("ReqName")), reqs);

    // edited and posted where the master now stands
    p.rooms.last();
    // Editing after the walk shows that the detail is bound to the final floor and not to one it
    // passed. On Roof there is no room, so "Edited" becomes a new row and "Added" a second one.
    p.rooms.edit();
    p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("Edited"));
    p.rooms.post();
    p.rooms.append();
    p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("Added"));
    p.rooms.post();
    QStringList expected = rooms;
    if (expected.isEmpty())
        expected << QStringLiteral("Edited"); // an edit on no row starts one
    else
        expected.last() = QStringLiteral("Edited");
    expected << QStringLiteral("Added");
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), expected);
    // The rows are also read by floor from the file, to catch a row that looks right in the view
    // but was written with the key of another floor.
    const auto inFile = testsupport::queryRows(
        m_path, QStringLiteral("SELECT RoomName FROM Rooms WHERE Floor_ID=? ORDER BY ID_Room"), {floorId});
    QStringList fileNames;
    for (const auto &r : inFile)
        fileNames << r.value(0).toString();
    QCOMPARE(fileNames, expected);
    // Three rooms exist at the start. Normally one is renamed and one added, which makes 4; on the
    // empty floor both are new, which makes 5.
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Rooms")).toInt(), rooms.isEmpty() ? 5 : 4);
}

void TestDataset::linkValueChangedByPost_data()
{
    QTest::addColumn<bool>("added");    // a new row instead of Hall
    QTest::addColumn<QVariant>("floor"); // the link value the post writes
    QTest::addColumn<QStringList>("ground");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("roof");
    // Hall has ID 1 and Lab ID 3, so after the change Hall stands before Lab on First. A moved row
    // is placed by the sort order and not simply added at the end.
    QTest::newRow("to First") << false << QVariant(2) << QStringList{"Office"} << QStringList{"Hall", "Lab"}
                              << QStringList{};
    QTest::newRow("to Roof") << false << QVariant(3) << QStringList{"Office"} << QStringList{"Lab"}
                             << QStringList{"Hall"};
    // A room whose link value is null belongs to no floor. It is in none of the three lists and
    // shows up again only when the master is closed.
    QTest::newRow("to no floor") << false << QVariant() << QStringList{"Office"} << QStringList{"Lab"}
                                 << QStringList{};
    QTest::newRow("same floor") << false << QVariant(1) << QStringList{"Hall", "Office"} << QStringList{"Lab"}
                                << QStringList{};
    QTest::newRow("new row to Roof") << true << QVariant(3) << QStringList{"Hall", "Office"} << QStringList{"Lab"}
                                     << QStringList{"New"};
}

void TestDataset::linkValueChangedByPost()
{
    QFETCH(bool, added);
    QFETCH(QVariant, floor);
    QFETCH(QStringList, ground);
    QFETCH(QStringList, first);
    QFETCH(QStringList, roof);
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    p.floors.last(); // the floors' rows are visited before the post, so each has its rows listed
    p.floors.first();
    if (added) {
        p.rooms.append();
        p.rooms.fieldByName(QStringLiteral("RoomName"))->setAsString(QStringLiteral("New"));
    } else {
        p.rooms.edit();
    }
    // The link field is set by hand. For the new row this replaces the value that the append took
    // from the current floor, so the row is written to Roof while the master stands on Ground.
    p.rooms.fieldByName(QStringLiteral("Floor_ID"))->setValue(floor);
    p.rooms.post();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), ground);
    // The other floors are visited again after the post. Each list must reflect the change, both
    // the one that lost the room and the one that gained it, with no refresh in between.
    p.floors.next();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), first);
    p.floors.next();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), roof);
    p.floors.first();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), ground);
    p.floors.close(); // every row, the one without a floor too
    // A closed master shows all rooms, which proves that the room without a floor was not lost:
    // three as before, or four with the new one.
    QCOMPARE(p.rooms.recordCount(), added ? 4 : 3);
}

void TestDataset::detailRefreshSeesOtherMastersRowsWhenShown()
{
    Project p(m_path);
    p.link();
    p.floors.open();
    p.rooms.open();
    // First is visited once before the other writer acts, so its rooms may already be known to the
    // detail. The test then checks that outdated rows are not shown after a refresh.
    p.floors.next();
    p.floors.first();
    // another writer changes rows of both floors
    testsupport::makeDatabase(m_path, QStringLiteral(
        "INSERT INTO Rooms (ID_Room, Floor_ID, RoomName) VALUES (4, 2, 'Store');"
        "DELETE FROM Rooms WHERE ID_Room=2; UPDATE Rooms SET RoomName='Lab X' WHERE ID_Room=3;"));
    p.rooms.refresh(); // reads the rows of its floor
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Hall"});
    p.floors.next();
    // A refresh reads for the floor that is current at that time, so it is called again after the
    // move. Then the renamed Lab and the new Store, keys 3 and 4, appear.
    p.rooms.refresh();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), (QStringList{"Lab X", "Store"}));
    p.floors.first();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Hall"});
    // The writer gives Hall a new name and a new floor in one go. Ground has lost Office already,
    // so its list is empty after this refresh.
    testsupport::makeDatabase(m_path, QStringLiteral("UPDATE Rooms SET RoomName='Roof hall', Floor_ID=3 WHERE ID_Room=1;"));
    p.rooms.refresh(); // a row that left the floor leaves the view
    QVERIFY(p.rooms.isEmpty());
    p.floors.close(); // shown whole: read whole again
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), (QStringList{"Roof hall", "Lab X", "Store"}));
    p.floors.open();
    // The move to Roof needs no refresh: reading all rows on the close has already brought in the
    // room that was moved there.
    p.floors.last();
    QCOMPARE(column(p.rooms, QStringLiteral("RoomName")), QStringList{"Roof hall"});
}

// ---------------------------------------------------------------- hooks

void TestDataset::hooks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("fired");
    QTest::newRow("open") << "open" << QStringList{"open", "scroll"};
    QTest::newRow("next") << "next" << QStringList{"scroll"};
    // A move that finds no further row does not count as a scroll. The "last" step clears the log
    // itself, so what remains is what next() fired, which is nothing.
    QTest::newRow("next at end") << "last next" << QStringList{};
    QTest::newRow("append") << "append" << QStringList{"insert", "scroll"};
    QTest::newRow("post new") << "append post" << QStringList{"insert", "scroll", "beforePost", "afterPost"};
    // Cancelling a new row makes another row current again, which is a second scroll. Posting an
    // edit in place leaves the current row alone, so it fires none.
    QTest::newRow("cancel new") << "append cancel" << QStringList{"insert", "scroll", "scroll"};
    QTest::newRow("post edit") << "edit post" << QStringList{"beforePost", "afterPost"};
    QTest::newRow("delete") << "delete" << QStringList{"delete", "scroll"};
    QTest::newRow("refresh") << "refresh" << QStringList{"refresh"};
}

void TestDataset::hooks()
{
    QFETCH(QString, action);
    QFETCH(QStringList, fired);
    Project p(m_path);
    QStringList log;
    // Makes one handler per hook. The name is captured by value because it must outlive the call,
    // and the log by reference because all handlers write to the same list.
    auto logger = [&log](const char *name) { return [&log, name](TTable *) { log << QString::fromLatin1(name); }; };
    p.floors.AfterOpen = logger("open");
    p.floors.AfterScroll = logger("scroll");
    p.floors.AfterInsert = logger("insert");
    p.floors.BeforePost = logger("beforePost");
    p.floors.AfterPost = logger("afterPost");
    p.floors.AfterDelete = logger("delete");
    p.floors.AfterRefresh = logger("refresh");
    // Opening fires hooks of its own. Except where opening is the action under test, the table is
    // opened first and the log cleared.
    if (action != QLatin1String("open")) {
        p.floors.open();
        log.clear();
    }
    for (const QString &step : action.split(u' ')) {
        if (step == QLatin1String("open")) p.floors.open();
        else if (step == QLatin1String("next")) p.floors.next();
        else if (step == QLatin1String("last")) { p.floors.last(); log.clear(); }
        else if (step == QLatin1String("append")) p.floors.append();
        else if (step == QLatin1String("edit")) p.floors.edit();
        else if (step == QLatin1String("cancel")) p.floors.cancel();
        else if (step == QLatin1String("delete")) p.floors.deleteRecord();
        else if (step == QLatin1String("refresh")) p.floors.refresh();
        else if (step == QLatin1String("post")) {
            // A field is changed before each post, so the post has something to write in both the
            // edit and the append case.
            p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("New"));
            p.floors.post();
        }
    }
    QCOMPARE(log, fired);
}

void TestDataset::beforePostMayChangeFields()
{
    Project p(m_path);
    // The hook runs after the user's last input and before the row is written, so it may tidy or
    // complete the fields. Both the trimmed name and the level of 7, which nobody typed, have to
    // arrive in the file.
    p.floors.BeforePost = [](TTable *t) {
        TField *f = t->fieldByName(QStringLiteral("FloorName"));
        f->setAsString(f->asString().trimmed());
        t->fieldByName(QStringLiteral("Level"))->setAsInteger(7);
    };
    p.floors.open();
    p.floors.edit();
    p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("  Ground  "));
    p.floors.post();
    const auto row = testsupport::queryRows(m_path, QStringLiteral("SELECT FloorName, Level FROM Floors WHERE ID_Floor=1"));
    QCOMPARE(row.value(0), (QVariantList{QStringLiteral("Ground"), qint64(7)}));
}

void TestDataset::throwingBeforePostStopsPost()
{
    Project p(m_path);
    p.floors.BeforePost = [](TTable *) { throw EDatabaseError(QStringLiteral("Name required")); };
    p.floors.open();
    // Runs once for an edit and once for a new row. A refused post keeps the table in editing with
    // the typed text, so the user can correct it. The cancel at the end of the round is needed to
    // leave that state before the next one.
    for (bool inserting : {false, true}) {
        if (inserting)
            p.floors.append();
        else
            p.floors.edit();
        p.floors.fieldByName(QStringLiteral("FloorName"))->setAsString(QStringLiteral("Refused"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, p.floors.post());
        QVERIFY(p.floors.editing());
        QCOMPARE(cur(p.floors, QStringLiteral("FloorName")), QStringLiteral("Refused"));
        p.floors.cancel();
    }
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Floors WHERE FloorName='Refused'")).toInt(), 0);
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Floors")).toInt(), 3);
}

void TestDataset::afterScrollSeesFollowedDetails()
{
    Project p(m_path);
    p.link();
    QList<int> seen;
    // Records the number of rooms at each scroll of the floors. The values 2, 1, 0 match Ground,
    // First and Roof, so the details have already followed when the hook runs. A hook called too
    // early would see the count of the floor before.
    p.floors.AfterScroll = [&](TTable *) { seen << (p.rooms.active() ? p.rooms.recordCount() : -1); };
    // The rooms are opened first so that the scroll fired by opening the floors already finds an
    // active detail; otherwise the first entry would be -1.
    p.rooms.open();
    p.floors.open();
    p.floors.next();
    p.floors.next();
    QCOMPARE(seen, (QList<int>{2, 1, 0}));
}

// ---------------------------------------------------------------- connection

void TestDataset::connectionCloseClosesTables()
{
    Project p(m_path);
    p.floors.open();
    p.rooms.open();
    // Closing the connection closes the tables that use it. Opening one of them again connects by
    // itself, so callers need not reopen the connection first.
    p.conn.close();
    QVERIFY(!p.conn.connected());
    QVERIFY(!p.floors.active());
    QVERIFY(!p.rooms.active());
    p.floors.open();
    QVERIFY(p.conn.connected());
    QCOMPARE(p.floors.recordCount(), 3);
}

// ---------------------------------------------------------------- field values

void TestDataset::asBoolean_data()
{
    QTest::addColumn<QString>("decl");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    // Text counts as true for True, Yes and the short y, and "true" shows that case is ignored.
    // Empty text and null are false instead of an error. Integers go by 1 and 0, and the declared
    // type BOOLEAN with text inside behaves like text.
    QTest::newRow("True") << "TEXT" << "'True'" << true;
    QTest::newRow("true lower") << "TEXT" << "'true'" << true;
    QTest::newRow("Yes") << "TEXT" << "'Yes'" << true;
    QTest::newRow("y") << "TEXT" << "'y'" << true;
    QTest::newRow("False") << "TEXT" << "'False'" << false;
    QTest::newRow("No") << "TEXT" << "'No'" << false;
    QTest::newRow("empty") << "TEXT" << "''" << false;
    QTest::newRow("null") << "TEXT" << "NULL" << false;
    QTest::newRow("boolean column text") << "BOOLEAN" << "'True'" << true;
    QTest::newRow("integer one") << "INTEGER" << "1" << true;
    QTest::newRow("integer zero") << "INTEGER" << "0" << false;
}

void TestDataset::asBoolean()
{
    QFETCH(QString, decl);
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    // The column type and the stored literal are put straight into the script, which is why the
    // data rows carry their own SQL quotes.
    makeDatabase(m_path, QStringLiteral("CREATE TABLE B (ID INTEGER PRIMARY KEY, Flag %1); INSERT INTO B (Flag) VALUES (%2);")
                             .arg(decl, stored));
    TConnection conn(QStringLiteral("c"));
    conn.setDatabase(m_path);
    TTable t(QStringLiteral("B"));
    t.setConnection(&conn);
    t.setTableName(QStringLiteral("B"));
    t.open();
    QCOMPARE(t.fieldByName(QStringLiteral("Flag"))->asBoolean(), expected);
    // The filter is stricter than asBoolean(): it compares the stored text with "True", letter for
    // letter. "true" and "Yes" read as true and are still not found.
    t.setFilter(Filter::equals(QStringLiteral("Flag"), QStringLiteral("True")));
    t.setFiltered(true);
    QCOMPARE(!t.isEmpty(), stored == QLatin1String("'True'"));
}

void TestDataset::setAsBooleanOnText()
{
    Project p(m_path);
    p.floors.open();
    TField *f = p.floors.fieldByName(QStringLiteral("FloorActive"));
    // The default value is True, so False is written first; that way both rounds change the field.
    // The text in the file must be the words True and False, since filters and other readers
    // compare that text.
    for (bool b : {false, true}) {
        p.floors.edit();
        f->setAsBoolean(b);
        p.floors.post();
        const QString text = b ? QStringLiteral("True") : QStringLiteral("False");
        QCOMPARE(f->asString(), text);
        QCOMPARE(f->asBoolean(), b);
        QCOMPARE(queryValue(m_path, QStringLiteral("SELECT FloorActive FROM Floors WHERE ID_Floor=1")).toString(), text);
    }
}

void TestDataset::setTextParsesUserNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected"); // invalid: EConvertError
    QTest::newRow("float point") << "C" << "AREA" << "12.5" << QVariant(12.5);
    QTest::newRow("float comma locale") << "de_DE" << "AREA" << "12,5" << QVariant(12.5);
    QTest::newRow("integer") << "C" << "Type_Room" << "3" << QVariant(qint64(3));
    // An empty input clears the field. The text "null" in the expected column is just a marker for
    // this, told apart from the numbers by its type; an invalid value marks input that must be
    // refused.
    QTest::newRow("empty clears") << "C" << "AREA" << "" << QVariant(QStringLiteral("null"));
    QTest::newRow("float letters") << "C" << "AREA" << "abc" << QVariant();
    QTest::newRow("integer letters") << "C" << "Type_Room" << "abc" << QVariant();
}

void TestDataset::setTextParsesUserNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    // The number is read by the rules of the default locale, so "12,5" is 12.5 under German
    // settings. It is set before the field is used, and cleanup puts it back.
    QLocale::setDefault(QLocale(locale));
    Project p(m_path);
    p.rooms.open();
    p.rooms.edit();
    TField *f = p.rooms.fieldByName(field);
    const QVariant before = f->value();
    // Text that is not a number throws, and the old value must still be in the field, so a typing
    // error does not wipe out the entry.
    if (!expected.isValid()) {
        QVERIFY_THROWS_EXCEPTION(EConvertError, f->setText(text));
        QCOMPARE(f->value(), before);
        return;
    }
    f->setText(text);
    p.rooms.post();
    if (expected.typeId() == QMetaType::QString)
        QVERIFY(f->isNull());
    else
        QCOMPARE(f->value(), expected);
}

void TestDataset::rangeRefusesBeforeWrite_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("below") << QVariant(-1.0) << false;
    QTest::newRow("above") << QVariant(5000.5) << false;
    // The limit applies to the number behind the value and not to its type, so text cannot slip
    // past it. Both bounds belong to the permitted range: 0 and 5000 are accepted, 5000.5 is not.
    QTest::newRow("above as text") << QVariant(QStringLiteral("5000.5")) << false;
    QTest::newRow("upper bound") << QVariant(5000.0) << true;
    QTest::newRow("lower bound") << QVariant(0) << true;
}

void TestDataset::rangeRefusesBeforeWrite()
{
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    Project p(m_path);
    p.rooms.setFieldRange(QStringLiteral("Luxs"), 0, 5000);
    p.rooms.open();
    TField *f = p.rooms.fieldByName(QStringLiteral("Luxs"));
    p.rooms.edit();
    if (accepted) {
        f->setValue(value);
        p.rooms.post();
        QCOMPARE(f->asFloat(), value.toDouble());
        return;
    }
    // The value is refused when it is set, not at the post. The field keeps the 300 of Hall, the
    // edit goes on, and the following post writes the old value without complaint.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, f->setValue(value));
    QCOMPARE(f->asFloat(), 300.0);
    p.rooms.post();
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT Luxs FROM Rooms WHERE ID_Room=1")).toDouble(), 300.0);
}

void TestDataset::lazyBlobs()
{
    Project p(m_path);
    // A lazy column is left out when the rows are read and fetched when it is asked for, which
    // keeps large pictures out of memory while a list is shown.
    p.articles.setLazyFields({QStringLiteral("Picture")});
    p.articles.open();
    // changed in the file after open: a lazy column shows what the file holds now
    makeDatabase(m_path, QStringLiteral("UPDATE Articles SET Picture=x'AABB' WHERE ID_Article=2"));
    const QList<QByteArray> expected{QByteArray("\x01\x02"), QByteArray("\xAA\xBB"), QByteArray("\x04\x05"),
                                     QByteArray("\x06")};
    TField *pic = p.articles.fieldByName(QStringLiteral("Picture"));
    for (const QByteArray &bytes : expected) {
        QCOMPARE(pic->asBytes(), bytes);
        p.articles.next();
    }
    // The table now stands at its end, and the picture of row 0 is asked for by row number. The
    // fetch must use the key of that row and not of the current one.
    QCOMPARE(p.articles.valueAt(0, pic->index()).toByteArray(), expected[0]);

    p.articles.first();
    p.articles.edit();
    // After a post the field must return the new bytes and not what was fetched for this row
    // during the walk above.
    pic->setValue(QByteArray("\x07\x08\x09"));
    p.articles.post();
    QCOMPARE(pic->asBytes(), QByteArray("\x07\x08\x09"));
    QCOMPARE(queryValue(m_path, QStringLiteral("SELECT Picture FROM Articles WHERE ID_Article=1")).toByteArray(),
             QByteArray("\x07\x08\x09"));
}

// ---------------------------------------------------------------- bad input

void TestDataset::badInput_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // The expected texts are parts of SQLite's own messages. Each failure has to reach the caller
    // as an EDatabaseError that still names the cause.
    QTest::newRow("missing file") << "missing" << "unable to open database file";
    QTest::newRow("not a database") << "text" << "file is not a database";
    QTest::newRow("missing table") << "noTable" << "no such table";
    QTest::newRow("missing column") << "noColumn" << "no such column";
}

void TestDataset::badInput()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QString path = m_path;
    QByteArray bytes;
    if (kind == QLatin1String("missing")) {
        path = m_dir->filePath(QStringLiteral("nowhere.db"));
    } else if (kind == QLatin1String("text")) {
        path = m_dir->filePath(QStringLiteral("notes.db"));
        // The text is repeated to about 1400 bytes, so the file is longer than the 100-byte header
        // of an SQLite database and is refused for its content rather than its length.
        bytes = QByteArray("These are notes about the lighting of the hall, not a database at all.\n").repeated(20);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    } else if (kind == QLatin1String("noTable")) {
        makeDatabase(path, QStringLiteral("DROP TABLE Rooms"));
    }
    TConnection conn(QStringLiteral("c"));
    conn.setDatabase(path);
    // By default a missing database might be created on open. With this off, a wrong path is an
    // error, and the check further down makes sure that no file appeared.
    conn.setCreateIfMissing(false);
    TTable rooms(QStringLiteral("Rooms"));
    rooms.setConnection(&conn);
    rooms.setTableName(QStringLiteral("Rooms"));
    // Required columns are checked as part of open(). "Height" is not in the table, so the open
    // itself must fail instead of a later access to the field.
    rooms.setRequiredFields({QStringLiteral("RoomName"), kind == QLatin1String("noColumn") ? QStringLiteral("Height")
                                                                                            : QStringLiteral("AREA")});
    // The exception is caught by hand because its message has to be examined, which the macro used
    // elsewhere does not allow. QFAIL leaves the function if the open succeeds against
    // expectation.
    try {
        rooms.open();
        QFAIL("opened");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QVERIFY(!rooms.active());
    if (kind == QLatin1String("missing"))
        QVERIFY(!QFile::exists(path));
    if (kind == QLatin1String("text")) {
        // The connection is closed first so that nothing of it is pending on the file. The bytes
        // must then be the same as those written above: a file that is no database may not be
        // altered by the attempt.
        conn.close();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
    // The failed open must not have touched the table either; its three rooms are still there.
    if (kind == QLatin1String("noColumn"))
        QCOMPARE(queryValue(m_path, QStringLiteral("SELECT count(*) FROM Rooms")).toInt(), 3);
}

QTEST_MAIN(TestDataset)
#include "tst_dataset.moc"
