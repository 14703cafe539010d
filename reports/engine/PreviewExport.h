#pragma once

// The export filters the preview offers in its Export menu and runs on quick
// export. An exporter registers itself once at start-up; every preview opened
// afterwards lists it.

#include "reports/engine/PreparedReport.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace report {

struct ExportFilter {
    QString textKey;      ///< key of its menu text in the engine's language files ("prvExportPdf")
    QString fallbackText; ///< the text when no language file has the key
    QIcon icon;
    /// Runs the export of the shown pages; parent is the preview window.
    std::function<void(const PreparedReport &, QWidget *parent)> run;
};

/// Adds a filter at the end of the Export menu; the first one is quick export's.
void RegisterExportFilter(ExportFilter filter);
const std::vector<ExportFilter> &ExportFilters();
/// Forgets every filter (tests).
void ClearExportFilters();

} // namespace report
