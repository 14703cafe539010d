/*
 * Supplies the SQL text that lays out a project database and adds the link indexes to an open one.
 * The text functions build their strings on the first call and return references to the same
 * static objects afterwards. Only AddProjectIndexes runs anything, taking its statements from
 * ProjectIndexStatements; the tables must exist by then, since each index names one.
 */
#include "data/ProjectSchema.h"

#include "data/sqlite/Sqlite.h"

const QStringList &ProjectCreateStatements()
{
    // SQLite stores the text of a CREATE TABLE in the file, so changed tabs or line breaks would
    // show up in new projects. FloorID, RoomID and PowerLED_ID have no foreign key clause: SQLite
    // neither checks them nor deletes child rows with their parent. The flags are the texts "True"
    // and "False", not numbers.
    static const QStringList statements{
        QStringLiteral("CREATE TABLE `Info` (\n"
                       "\t`ID`\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "\t`ProjectType`\tTEXT,\n"
                       "\t`ProjectName`\tTEXT,\n"
                       "\t`ProjectInfo`\tTEXT,\n"
                       "\t`ProjectDateCreate`\tTEXT,\n"
                       "\t`ProjectDateEdit`\tTEXT,\n"
                       "\t`UserName`\tTEXT,\n"
                       "\t`UserPhone`\tTEXT,\n"
                       "\t`UserMail`\tTEXT\n"
                       ");"),
        QStringLiteral("CREATE TABLE `BuildingMaster` (\n"
                       "\t`ID`\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "\t`Floor`\tTEXT,\n"
                       "\t`FloorInfo`\tTEXT,\n"
                       "\t`FloorActive`\tTEXT DEFAULT \"True\"\n"
                       ");"),
        QStringLiteral("CREATE TABLE `BuildingSlave` (\n"
                       "\t`ID`\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "\t`FloorID`\tINTEGER,\n"
                       "\t`Floor`\tTEXT,\n"
                       "\t`Room`\tTEXT DEFAULT \"Room\",\n"
                       "\t`RoomActive`\tTEXT DEFAULT \"True\",\n"
                       "\t`RoomInfo`\tTEXT,\n"
                       "\t`X`\tREAL DEFAULT 0,\n"
                       "\t`Y`\tREAL DEFAULT 0,\n"
                       "\t`Z`\tREAL DEFAULT 0,\n"
                       "\t`AREA`\tREAL DEFAULT 0,\n"
                       "\t`VOL`\tREAL DEFAULT 0,\n"
                       "\t`Type_Room`\tTEXT,\n"
                       "\t`Luxs`\tREAL,\n"
                       "\t`WallColor`\tTEXT,\n"
                       "\t`WallColorK`\tREAL\n"
                       ");"),
        QStringLiteral("CREATE TABLE `BuildingLEDmaster` (\n"
                       "\t`ID`\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "\t`RoomID`\tINTEGER,\n"
                       "\t`PowerNeed`\tREAL,\n"
                       "\t`LuxsNeed`\tREAL,\n"
                       "\t`LuxsSelect`\tREAL,\n"
                       "\t`Status`\tTEXT DEFAULT \"False\"\n"
                       ");"),
        QStringLiteral("CREATE TABLE `BuildingLEDslave` (\n"
                       "\t`ID`\tINTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "\t`PowerLED_ID`\tINTEGER,\n"
                       "\t`SKU`\tTEXT,\n"
                       "\t`Name`\tTEXT,\n"
                       "\t`Socket`\tTEXT,\n"
                       "\t`PowerLED`\tREAL,\n"
                       "\t`LumensCalc`\tREAL,\n"
                       "\t`Lumens`\tREAL,\n"
                       "\t`Quantity`\tINTEGER,\n"
                       "\t`Color`\tINTEGER,\n"
                       "\t`Picture`\tBLOB,\n"
                       "\t`MoreInfo`\tTEXT\n"
                       ");"),
    };
    return statements;
}

const QStringList &ProjectIndexStatements()
{
    // These names are repeated in the count query of AddProjectIndexes. A fourth index added only
    // here would leave that count at 3 against a size of 4, so every call would go on to write.
    static const QStringList statements{
        QStringLiteral("CREATE INDEX IF NOT EXISTS `BuildingSlave_FloorID` ON `BuildingSlave` (`FloorID`);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS `BuildingLEDmaster_RoomID` ON `BuildingLEDmaster` (`RoomID`);"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS `BuildingLEDslave_PowerLED_ID` ON `BuildingLEDslave` (`PowerLED_ID`);"),
    };
    return statements;
}

void AddProjectIndexes(sql::Database &db)
{
    {
        // nothing to write once they are there: no write lock is taken at open
        sql::Statement have(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                               "('BuildingSlave_FloorID', 'BuildingLEDmaster_RoomID', "
                                               "'BuildingLEDslave_PowerLED_ID')"));
        // With one index of three present, 1 differs from 3 and all the statements run; IF NOT
        // EXISTS passes over the one already there.
        if (have.step() && have.int64(0) == ProjectIndexStatements().size())
            return;
    }
    try {
        // IMMEDIATE asks for the write lock at once, so a file locked by another writer fails
        // here, before any index is made.
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString &s : ProjectIndexStatements())
            db.exec(s);
        db.exec(QStringLiteral("COMMIT"));
    } catch (const EDatabaseError &) {
        // Undoes indexes already created when a later one or the COMMIT fails. If BEGIN itself
        // failed, no transaction is open and ROLLBACK throws too, hence the inner catch.
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (const EDatabaseError &) {
        }
    }
}

const QString &ProjectInfoInsert()
{
    // Seven columns match seven placeholders. ID is numbered by SQLite, and ProjectInfo is left
    // out, so it starts as NULL.
    static const QString s = QStringLiteral(
        "INSERT INTO `Info` (`ProjectType`, `ProjectName`, `ProjectDateCreate`, `ProjectDateEdit`, "
        "`UserName`, `UserPhone`, `UserMail`) VALUES (?, ?, ?, ?, ?, ?, ?);");
    return s;
}
