#pragma once

#include "reports/engine/PreparedReport.h"

class QWidget;

namespace report {

/// Opens the modal preview window (maximised, 100 % zoom) on prepared pages
/// and returns when the user closes it.
void ShowPreparedReport(const PreparedReport &report, QWidget *parent);

} // namespace report
