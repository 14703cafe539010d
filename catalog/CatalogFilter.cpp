#include "catalog/CatalogFilter.h"

#include "data/DBUnit.h"

#include <vector>

void ApplyCatalogFilter(const QString &kindText, const QString &skuText, const QString &nameText)
{
    TTable *db = DM1 ? DM1->DataBase : nullptr;
    if (!db || !db->active())
        return;
    // The texts are patterns of their own: % and _ typed by the user act as
    // wildcards, a quote is just a character (the filter never becomes SQL).
    std::vector<Filter> parts;
    parts.push_back(Filter::like(QStringLiteral("Building"),
                                 kindText == QLatin1String("All") ? QStringLiteral("%") : kindText));
    if (!skuText.isEmpty())
        parts.push_back(Filter::like(QStringLiteral("SKU"), u'%' + skuText + u'%'));
    if (!nameText.isEmpty())
        parts.push_back(Filter::like(QStringLiteral("Name"), u'%' + nameText + u'%'));
    // one view rebuild per change: the new filter replaces the old one in place
    db->setFilter(Filter::conj(std::move(parts)));
    db->setFiltered(true);
}
