#pragma once

// RTF export of prepared pages: every object a page-relative shape at its
// place (text boxes, rectangles, lines, PNG pictures), the page header and
// footer as the document's header and footer with the page number as a field,
// links as fields with a character style.

#include "reports/engine/PdfWriter.h"
#include "reports/engine/PreparedReport.h"

#include <QByteArray>
#include <QString>

namespace report {

/// Heights of the page header and footer bands, page units; the items in
/// those strips of a page go to the RTF header and footer.
struct PageBands {
    double header = 0, footer = 0, margin = 10.0 * kUnitsPerMm;
};

/// The bands of the layout the report was prepared from (none when the layout is unknown).
PageBands PageBandsOf(const PreparedReport &report);

QByteArray RtfBytes(const PreparedReport &report, const PageBands &bands, const ExportProgress &progress = {});

/// Writes the report as RTF through a temporary file renamed into place;
/// throws std::runtime_error naming the file when it cannot.
void WriteRtf(const PreparedReport &report, const QString &path, const ExportProgress &progress = {});

} // namespace report
