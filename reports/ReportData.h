#pragma once

// Copying the open project into the report working database, through the data
// module's table objects. The report dialog runs these steps; a command
// without windows can run the same ones.

#include <QString>

#include <functional>

enum class ReportKind { Simple, Detailed };
/// Whether the article pictures are copied: outputs that print none (the
/// bill of materials) leave them out of the walk.
enum class ReportPictures { Copied, Omitted };

/// Called after each change of the copy's progress (position, maximum).
using ReportProgress = std::function<void(int position, int maximum)>;

/// A floor or room counts as active when its text begins with T or Y, in either case.
bool IsActiveText(const QString &text);

/// The report database among the writable stores (the program folder while it is writable).
QString ReportDatabasePath();

/// Sets the report connection to Settings/Reports.db, opens it and the four
/// report tables. A missing file or table raises EDatabaseError naming the
/// file; the file is not created and the connection is left closed.
void OpenReportDatabase();

/// Empties the four report tables through the table objects: the simple rows
/// last first, then each floor's rooms (each room's articles first), then the
/// floor. Written in one transaction.
void EmptyReportTables();

/// Walks the active floors, rooms and chosen articles of the open project and
/// writes the rows the report kind needs, in one transaction. The maximum is
/// the number of floor rows; each active floor adds 1. Ends on the first
/// floor and room. What was posted before an error stays written.
void FillReportTables(ReportKind kind, const ReportProgress &progress = {},
                      ReportPictures pictures = ReportPictures::Copied);

/// Open, empty and fill; for the simple report the grouped query is opened too.
void PrepareReportData(ReportKind kind, const ReportProgress &progress = {},
                       ReportPictures pictures = ReportPictures::Copied);

/// Closes the grouped query, the four tables and the report connection.
void CloseReportDatabase();

namespace report {
class Report;
}

/// Loads the layout of kind and binds its data sets to the data module's
/// report tables and the project's Info row.
void LoadReportLayout(report::Report &rep, ReportKind kind);
