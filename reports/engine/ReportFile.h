#pragma once

// The file format of saved prepared reports: the prepared pages with their
// pictures, so that a report can be opened again without its data.

#include "reports/engine/PreparedReport.h"

#include <QString>

#include <stdexcept>

namespace report {

/// A file that cannot be written, or read back as a prepared report.
class ReportFileError : public std::runtime_error {
public:
    explicit ReportFileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

/// The suffix of saved prepared reports, without the dot.
QString ReportFileSuffix();

/// Writes the report atomically: an existing file is replaced only once the
/// whole new one is written.
void SaveReportFile(const PreparedReport &report, const QString &path);

/// Reads a saved report. A foreign, damaged or unreadable file raises
/// ReportFileError with a readable text.
PreparedReport LoadReportFile(const QString &path);

} // namespace report
