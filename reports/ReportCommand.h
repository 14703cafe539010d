#pragma once

// The report export run from the command line: the same data walk and engine
// as the report dialog, without any window, into one file.

#include "reports/ReportData.h"

#include <QString>

namespace report {
struct PreparedReport;
}

struct ReportCommand {
    enum class Format { Pdf, Rtf, Csv };
    ReportKind kind = ReportKind::Simple;
    Format format = Format::Pdf;
    QString target;  ///< the file to write
    QString project; ///< the project file to read
};

/// Reads "--report simple|detailed" with exactly one of --pdf/--rtf/--csv and
/// one project; false with the reason in `error` when they do not make a command.
bool ParseReportCommand(const QString &report, const QString &pdf, const QString &rtf, const QString &csv,
                        const QStringList &positional, ReportCommand &command, QString &error);

/// Opens the project read-only, fills the report tables, prepares the report
/// and writes the file through a temporary file renamed into place; the
/// project and the program's own files are never the target. Nothing
/// is written to the recent list or the settings. False with one line in
/// `error` when it cannot; a failed run leaves no file behind. `prepared`, when
/// given, receives the pages that were written (PDF and RTF).
bool RunReportCommand(const ReportCommand &command, QString &error, report::PreparedReport *prepared = nullptr);
