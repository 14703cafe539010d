#pragma once

#include <QStringList>

/// The creating statements of a project file, one per table, in the order the
/// tables are created: Info, BuildingMaster, BuildingSlave, BuildingLEDmaster,
/// BuildingLEDslave. Stored files rely on this exact form.
const QStringList &ProjectCreateStatements();

/// Inserts the one Info row; values are bound in this order: ProjectType,
/// ProjectName, ProjectDateCreate, ProjectDateEdit, UserName, UserPhone, UserMail.
const QString &ProjectInfoInsert();
