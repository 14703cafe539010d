/*
 * Keeps the filters in one function-local static list, created on first use, so registering works
 * even during another file's static initialisation.
 */
#include "reports/engine/PreviewExport.h"

namespace report {

namespace {
std::vector<ExportFilter> &filters()
{
    static std::vector<ExportFilter> list;
    return list;
}
} // namespace

void RegisterExportFilter(ExportFilter filter) { filters().push_back(std::move(filter)); }

const std::vector<ExportFilter> &ExportFilters() { return filters(); }

void ClearExportFilters() { filters().clear(); }

} // namespace report
