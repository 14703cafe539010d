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

/// What a saved report may hold. The engine's own reports stay far inside
/// (A4 pages of a few hundred items, pictures of at most 6 pixels a unit of
/// their box); a file beyond any of these is refused as damaged, so that a
/// file from elsewhere costs memory and time in proportion to its size.
namespace limits {
inline constexpr quint32 kPages = 1000000;
inline constexpr quint32 kItemsPerPage = 10000;
inline constexpr quint32 kOutlineEntries = 1000000;
inline constexpr int kOutlineLevel = 16;
/// Sides of a page, page units: from 1 mm to 2 m, past the largest sheet (A0).
inline constexpr double kPageSideMin = 1.0 * kUnitsPerMm;
inline constexpr double kPageSideMax = 2000.0 * kUnitsPerMm;
/// A picture has at most the pixels that print at this resolution on its box.
inline constexpr double kPictureDpi = 600.0;
/// The decoded pixels of a report's different pictures together (a picture
/// repeated on many pages is decoded once): 256 MB at four bytes a pixel.
inline constexpr qint64 kReportPixels = qint64(64) << 20;
} // namespace limits

/// The suffix of saved prepared reports, without the dot.
QString ReportFileSuffix();

/// Writes the report atomically: an existing file is replaced only once the
/// whole new one is written.
void SaveReportFile(const PreparedReport &report, const QString &path);

/// Reads a saved report. A foreign, damaged or unreadable file raises
/// ReportFileError with a readable text.
PreparedReport LoadReportFile(const QString &path);

} // namespace report
