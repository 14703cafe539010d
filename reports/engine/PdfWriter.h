#pragma once

// PDF export of prepared pages: the one page painter onto a QPdfWriter, then
// an incremental update appended to the finished file with the document
// information and the link areas of the pages.

#include "data/dataset/AtomicFile.h"
#include "reports/engine/PreparedReport.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace report {

/// Called after each exported page (pages done, pages in all).
using ExportProgress = std::function<void(int done, int total)>;

/// The document information every export carries.
inline constexpr const char *kExportAuthor = "Orbeck Designer";
inline constexpr const char *kExportSubject = "Orbeck Specification";
inline constexpr const char *kExportCreator = "Orbeck Designer";
inline constexpr const char *kExportProducer = "Orbeck Designer";

/// The whole report as a PDF document.
QByteArray PdfBytes(const PreparedReport &report, const ExportProgress &progress = {});

/// Writes the report as PDF to `path` through a temporary file renamed into
/// place; throws FileWriteError naming the file and the reason when it cannot.
void WritePdf(const PreparedReport &report, const QString &path, const ExportProgress &progress = {});

/// Every export is written whole or not at all.
using ::WriteFileAtomically;

} // namespace report
