#pragma once

#include <QStringList>

/// The creating statements of a project file, one per table, in the order the
/// tables are created: Info, BuildingMaster, BuildingSlave, BuildingLEDmaster,
/// BuildingLEDslave. Stored files rely on this exact form.
const QStringList &ProjectCreateStatements();

/// The indexes on the link columns (rooms by floor, requirement by room,
/// articles by requirement), so a room's rows are read without scanning the
/// file. Other readers of the format are not affected by them.
const QStringList &ProjectIndexStatements();

namespace sql {
class Database;
}
/// Adds the link indexes a writable project lacks. A file that cannot be
/// written (read-only, locked by another writer) keeps working without them.
void AddProjectIndexes(sql::Database &db);

/// Inserts the one Info row; values are bound in this order: ProjectType,
/// ProjectName, ProjectDateCreate, ProjectDateEdit, UserName, UserPhone, UserMail.
const QString &ProjectInfoInsert();
