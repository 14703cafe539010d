#pragma once

// The preview's export filters: PDF, RTF and the CSV bill of materials, each
// with its file dialog, the overwrite question and a progress window.

#include "reports/engine/PreparedReport.h"

#include <QString>

class QWidget;

namespace report {

enum class ExportFormat { Pdf, Rtf, Csv };

/// Registers the three filters with the preview (once; later calls do nothing);
/// PDF comes first, so it is the quick export.
void RegisterReportExporters();

/// One export to `path`: the overwrite question when the file exists, the
/// progress window, the file written atomically; a PDF is opened in the
/// system's viewer when done. Failures are shown in an error box. True when written.
bool ExportReportTo(QWidget *window, const PreparedReport &report, ExportFormat format, const QString &path);

/// Asks for the file with a save dialog (`ExportDialog`), then exports.
void ExportReport(QWidget *window, const PreparedReport &report, ExportFormat format);

} // namespace report
