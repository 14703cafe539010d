#pragma once

#include <QString>

/// Filters the shared catalogue table by kind ("All" lists every article that
/// has a kind), article-number and name texts (contained, any letter case).
/// Does nothing while the catalogue is closed.
void ApplyCatalogFilter(const QString &kindText, const QString &skuText, const QString &nameText);
