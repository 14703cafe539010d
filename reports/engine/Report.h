#pragma once

// A report: a layout loaded from its data file, named data sets over the data
// module's table objects, and the pages prepared from them.

#include "reports/engine/PreparedReport.h"

#include <QString>

#include <functional>
#include <memory>

class TTable;

namespace report {

struct LayoutObject; // defined by the layout model (Layout.h)
struct Layout;

class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    /// Loads a layout by name ("FRSimpleReport", "FRDetailedReport").
    /// Throws std::runtime_error with a readable text when it cannot.
    void load(const QString &layoutName);

    /// Binds a data set name of the layout ("frxDBDataset1", "DM1.Detailed2Report")
    /// to a table object. Master-detail nesting follows the tables' own links.
    void setDataSet(const QString &name, TTable *table);

    /// Called before each object is printed; may change its link (the hyperlink rule).
    std::function<void(LayoutObject &)> onBeforePrint;

    /// Builds all pages from the layout and the current data, discarding earlier ones.
    void prepare();

    const PreparedReport &prepared() const;

    /// The loaded layout (empty before load()).
    Layout &layout();
    /// The first object of that name in the loaded layout, or nullptr.
    LayoutObject *findObject(const QString &name);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

/// The hyperlink rule of both layouts, as a before-print hook: the article
/// number (`frxDBDataset1SKU`) and the article picture (`Picture1`) link to
/// the address webAddress() gives; an empty address leaves them without a link.
/// Every other object, the logo among them, keeps its own link.
std::function<void(LayoutObject &)> HyperlinkRule(std::function<QString()> webAddress);

/// The same rule reading `AppSettings.WEB` through the data module.
std::function<void(LayoutObject &)> SettingsHyperlinkRule();

} // namespace report
