/*
 * Builds a small database in a temporary folder and opens both of its tables through one
 * connection, each behind a data source that controls can bind to. Checks read the file through a
 * second database object, so an edit still held in the table does not show up in them.
 */
#include "tests/widgets/RoomFixture.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTest>

RoomFixture::RoomFixture()
{
    path = dir.filePath(QStringLiteral("rooms.db"));
    testsupport::makeDatabase(path, QStringLiteral(
        "CREATE TABLE Room (Id INTEGER PRIMARY KEY, Name TEXT, Area REAL, Lit TEXT, Kind TEXT,"
        "  LampId INTEGER, Note TEXT, Picture BLOB);"
        "INSERT INTO Room (Id, Name, Area, Lit, Kind, LampId) VALUES"
        "  (1, 'Hall', 12.5, 'True', 'Office', 2), (2, 'Kitchen', 8, 'False', 'Home', 1),"
        "  (3, 'Store', 30.25, 'False', 'Industry', NULL), (4, 'Lab', 16, 'True', 'Office', 1),"
        "  (5, 'Attic', 22, 'False', 'Home', 2);"
        "CREATE TABLE Lamp (Id INTEGER PRIMARY KEY, Title TEXT);"
        "INSERT INTO Lamp VALUES (1, 'Downlight'), (2, 'Spot');"));
    conn.setDatabase(path);
    rooms.setConnection(&conn);
    rooms.setTableName(QStringLiteral("Room"));
    rooms.setIndexFieldNames(QStringLiteral("Id"));
    lamps.setConnection(&conn);
    lamps.setTableName(QStringLiteral("Lamp"));
    lamps.setIndexFieldNames(QStringLiteral("Id"));
    dsRooms.setDataSet(&rooms);
    dsLamps.setDataSet(&lamps);
    rooms.open();
    lamps.open();
}

QVariant RoomFixture::stored(const QString &sqlText) const { return testsupport::queryValue(path, sqlText); }

QVariant RoomFixture::storedRoom(int id, const QString &column) const
{
    // SQL cannot bind a column name as a parameter, so it is put into the text: (1, "Name") gives
    // SELECT Name FROM Room WHERE Id=1.
    return stored(QStringLiteral("SELECT %1 FROM Room WHERE Id=%2").arg(column).arg(id));
}

bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    // False when the window has not become active within Qt's default timeout.
    return QTest::qWaitForWindowActive(w);
}
