#include "reports/engine/Report.h"

#include <stdexcept>

namespace report {

struct Report::Impl {
    PreparedReport prepared;
};

Report::Report() : d(std::make_unique<Impl>()) {}
Report::~Report() = default;

void Report::load(const QString &layoutName)
{
    d->prepared = PreparedReport();
    d->prepared.name = layoutName;
}

void Report::setDataSet(const QString &, TTable *) {}

void Report::prepare()
{
    d->prepared.pages.clear();
    d->prepared.outline.clear();
    d->prepared.pages.emplace_back();
}

const PreparedReport &Report::prepared() const { return d->prepared; }

} // namespace report
