// Row storage of the table objects: slots that keep their place, the sort
// order over them, a detail's rows by link value, and the lazy following of a
// master's moves.

#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "data/sqlite/Sqlite.h"

#include <algorithm>
#include <cmath>

int TTable::addSlot(Row &&r)
{
    r.live = true;
    if (!m_freeSlots.empty()) {
        const int s = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_rows[size_t(s)] = std::move(r);
        return s;
    }
    m_rows.push_back(std::move(r));
    return int(m_rows.size()) - 1;
}

void TTable::freeSlot(int slot)
{
    Row &r = m_rows[size_t(slot)];
    r.values = QVector<QVariant>();
    r.live = false;
    m_freeSlots.push_back(slot);
}

int TTable::slotOfKey(qint64 key) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].live && m_rows[i].key == key)
            return int(i);
    return -1;
}

int TTable::sortedPos(int slot) const
{
    const Row &r = m_rows[size_t(slot)];
    const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), slot,
                                     [&](int a, int) { return compareRows(m_rows[size_t(a)], r) < 0; });
    return int(it - m_sorted.begin());
}

void TTable::placeSorted(int slot)
{
    const Row &r = m_rows[size_t(slot)];
    const auto it = std::upper_bound(m_sorted.begin(), m_sorted.end(), slot,
                                     [&](int, int b) { return compareRows(r, m_rows[size_t(b)]) < 0; });
    m_sorted.insert(it, slot);
}

void TTable::unplaceSorted(int slot)
{
    const int pos = sortedPos(slot);
    if (pos < m_sorted.size() && m_sorted[pos] == slot)
        m_sorted.remove(pos);
    else
        m_sorted.removeOne(slot); // rows the database ordered otherwise than compareRows would
}

QString TTable::linkKey(const QVariant &v)
{
    // the link test of SQLite's =: numbers by value, anything else as text
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return QString();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool: return QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return v.toString();
    }
    default: return v.toString();
    }
}

void TTable::buildLinkIndex()
{
    m_linkIndex.clear();
    m_linkIndexValid = m_detailFieldIndex >= 0;
    if (!m_linkIndexValid)
        return;
    for (int slot : std::as_const(m_sorted)) {
        const QVariant &v = m_rows[size_t(slot)].values[m_detailFieldIndex];
        if (v.isValid() && !v.isNull())
            m_linkIndex[linkKey(v)].append(slot);
    }
}

void TTable::indexAdd(int slot)
{
    if (!m_linkIndexValid)
        return;
    const Row &r = m_rows[size_t(slot)];
    const QVariant &v = r.values[m_detailFieldIndex];
    if (!v.isValid() || v.isNull())
        return;
    QVector<int> &g = m_linkIndex[linkKey(v)];
    const auto it = std::upper_bound(g.begin(), g.end(), slot,
                                     [&](int, int b) { return compareRows(r, m_rows[size_t(b)]) < 0; });
    g.insert(it, slot);
}

void TTable::indexRemove(int slot)
{
    if (!m_linkIndexValid)
        return;
    const QVariant &v = m_rows[size_t(slot)].values[m_detailFieldIndex];
    if (!v.isValid() || v.isNull())
        return;
    const auto it = m_linkIndex.find(linkKey(v));
    if (it == m_linkIndex.end())
        return;
    it->removeOne(slot);
    if (it->isEmpty())
        m_linkIndex.erase(it);
}

void TTable::reloadGroup(const QVariant &mv, const QString &key)
{
    if (!m_linkIndexValid)
        buildLinkIndex();
    // the rows held for this value go; those the database has now come in
    if (const auto it = m_linkIndex.find(key); it != m_linkIndex.end()) {
        for (int slot : std::as_const(*it))
            freeSlot(slot);
        m_linkIndex.erase(it);
        m_sorted.removeIf([this](int s) { return !m_rows[size_t(s)].live; });
    }
    m_lazyCache.clear();
    m_lazyOrder.clear();

    sql::Statement &st = cached(m_groupText);
    st.bind(1, mv);
    const int n = int(m_fields.size());
    QVector<int> fresh;
    while (st.step()) {
        Row r;
        r.key = st.int64(0);
        r.values.resize(n);
        for (int j = 0; j < m_selectMap.size(); ++j)
            r.values[m_selectMap[j]] = readColumnOf(st, j + 1, m_selectMap[j]);
        // a row SQLite's = matched that the link test would not show stays out
        if (linkKey(r.values[m_detailFieldIndex]) != key)
            continue;
        fresh.append(addSlot(std::move(r)));
    }
    st.reset();
    const auto less = [this](int a, int b) { return compareRows(m_rows[size_t(a)], m_rows[size_t(b)]) < 0; };
    std::sort(fresh.begin(), fresh.end(), less);
    if (fresh.size() * 32 < m_sorted.size()) {
        // a room's few rows: a binary search each beats a merge over the whole table
        for (int slot : std::as_const(fresh))
            placeSorted(slot);
    } else {
        const qsizetype mid = m_sorted.size();
        m_sorted.append(fresh);
        std::inplace_merge(m_sorted.begin(), m_sorted.begin() + mid, m_sorted.end(), less);
    }
    if (!fresh.isEmpty())
        m_linkIndex.insert(key, fresh);
}

// ---------------------------------------------------------------- following the master

void TTable::refreshStaleView()
{
    m_viewStale = false;
    const bool force = m_staleForce;
    m_staleForce = false;
    if (!active())
        return;
    const bool masterActive = m_master && m_master->dataSet() && m_master->dataSet()->active();
    const QVariant mv = masterActive ? masterValue() : QVariant();
    if (!force && masterActive == m_masterWasActive && mv == m_lastMasterValue)
        return;
    m_masterWasActive = masterActive;
    m_lastMasterValue = mv;
    rebuildView(false);
}

void TTable::markStale()
{
    m_viewStale = true;
}

bool TTable::controlsHeld() const
{
    // a detail's views wait while its master walks its rows with controls disabled
    for (const TTable *t = this; t; t = t->m_linkedMaster.data())
        if (t->m_disabled > 0)
            return true;
    return false;
}

void TTable::flushHeld()
{
    if (!controlsHeld()) {
        if (m_pendingData) {
            m_pendingData = false;
            Q_EMIT dataChanged();
        }
        if (m_pendingCurrent) {
            m_pendingCurrent = false;
            Q_EMIT currentChanged();
        }
    }
    const auto details = m_details;
    for (TTable *d : details)
        if (d)
            d->flushHeld();
}
