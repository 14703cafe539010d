// Row storage of the table objects: slots that keep their place, the sort
// order over them, a detail's rows by link value, and the lazy following of a
// master's moves.

#include "data/dataset/Connection.h"
#include "data/dataset/Table.h"
#include "data/sqlite/Sqlite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t kTextChunk = 1 << 19; // UTF-16 units a chunk of the text store holds
}

// Copies the text to the column's store and returns where it lies. The pointer outlives later
// calls, because a growing chunk list moves the owning pointers and not the characters. Nothing
// here takes back the room of a replaced text. An empty text takes no room and yields null, so the
// length in the cell has to be tested before the pointer is used.
const char16_t *TTable::storeText(int field, QStringView s)
{
    const size_t n = size_t(s.size());
    if (n == 0)
        return nullptr;
    TextStore &ts = m_texts[size_t(field)];
    if (n > ts.left) {
        // chunks grow with the column; a text longer than a chunk gets one of its own
        const size_t size = std::max(n, ts.next);
        ts.next = std::min(ts.next * 2, kTextChunk);
        ts.chunks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
        // With next at 524288 (1 << 19), a text of 600000 units fails both tests: it fills a chunk
        // of its own while pos and left stay on the current one, whose remaining room later texts
        // still take. Any other text makes the new chunk current and gives up the tail of the old
        // one.
        if (size > n || n <= kTextChunk) {
            ts.pos = ts.chunks.back().get();
            ts.left = size;
        } else {
            std::copy_n(s.utf16(), n, ts.chunks.back().get());
            return ts.chunks.back().get();
        }
    }
    char16_t *p = ts.pos;
    std::copy_n(s.utf16(), n, p);
    ts.pos += n;
    ts.left -= n;
    return p;
}

// Sets the tag even for an empty text, which keeps it apart from NULL: tag Text with length 0
// against tag Null. Texts of up to kInline units lie in the cell itself and never reach the store.
void TTable::setText(int field, Cell &c, QStringView s)
{
    c.tag = Cell::Text;
    c.len = quint32(s.size());
    if (c.len <= Cell::kInline)
        std::copy_n(s.utf16(), s.size(), c.v.in);
    else
        c.v.s = storeText(field, s);
}

// Stores by the type of the variant, not of the field, so a Bool true comes back from cellValue()
// as the integer 1. Types without a case of their own are kept as their text.
void TTable::setCell(int slot, int field, const QVariant &v)
{
    Cell &c = cellRef(slot, field);
    // Clearing first is what makes the early return below store NULL.
    c = Cell();
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        c.tag = Cell::Int;
        c.v.i = v.toLongLong();
        return;
    case QMetaType::Double:
        c.tag = Cell::Real;
        c.v.d = v.toDouble();
        return;
    case QMetaType::QByteArray:
        c.tag = Cell::Blob;
        // The cell holds an index into m_blobs, so the list may grow but its entries must keep
        // their positions.
        c.v.i = qint64(m_blobs.size());
        m_blobs.push_back(v.toByteArray());
        return;
    default: {
        setText(field, c, v.toString());
        return;
    }
    }
}

// Reads a column straight into the cell, without a QVariant for the common types. The cell must be
// NULL beforehand, as newSlot() leaves it, since a NULL column writes nothing.
void TTable::readCell(const sql::Statement &st, int col, int slot, int field)
{
    using C = sql::Statement::ColumnType;
    const C ct = st.type(col);
    if (ct == C::Null)
        return; // a new slot's cells are NULL
    const FieldType t = m_fields[size_t(field)]->dataType();
    Cell &c = cellRef(slot, field);
    if ((t == FieldType::Integer || t == FieldType::Float) && ct != C::Text && ct != C::Blob) {
        if (t == FieldType::Integer) {
            c.tag = Cell::Int;
            // A real value in an integer field is rounded half away from zero: 2.5 gives 3 and
            // -2.5 gives -3.
            c.v.i = ct == C::Integer ? st.int64(col) : qint64(std::llround(st.real(col)));
        } else {
            c.tag = Cell::Real;
            c.v.d = st.real(col);
        }
        return;
    }
    if (t == FieldType::String) {
        // The view points into SQLite's memory and lasts only until the statement moves on;
        // setText() copies it at once.
        setText(field, c, st.text16(col));
        return;
    }
    setCell(slot, field, readColumnOf(st, col, field));
}

QVariant TTable::cellValue(int slot, int field) const
{
    const Cell &c = cell(slot, field);
    switch (c.tag) {
    case Cell::Null: return QVariant();
    case Cell::Int: return QVariant(qint64(c.v.i));
    case Cell::Real: return QVariant(c.v.d);
    case Cell::Text: return QVariant(c.len ? c.text().toString() : QString());
    case Cell::Blob: return QVariant(m_blobs[size_t(c.v.i)]);
    }
    return QVariant();
}

// Hands out the slot freed last, or else lengthens m_keys, m_live and every column by one, so that
// one slot number fits them all. The caller still has to enter the slot in the sort order and the
// link index.
int TTable::newSlot(qint64 key)
{
    int s;
    if (!m_freeSlots.empty()) {
        s = m_freeSlots.back();
        m_freeSlots.pop_back();
        // A reused slot still holds the old row's cells; readCell() would leave them standing
        // under NULL columns.
        for (auto &col : m_columns)
            col[size_t(s)] = Cell();
    } else {
        s = int(m_keys.size());
        m_keys.push_back(0);
        m_live.push_back(0);
        for (auto &col : m_columns)
            col.emplace_back();
    }
    m_keys[size_t(s)] = key;
    m_live[size_t(s)] = 1;
    return s;
}

int TTable::addSlot(const Row &r)
{
    const int s = newSlot(r.key);
    for (int f = 0; f < int(m_ncols) && f < r.values.size(); ++f)
        setCell(s, f, r.values[f]);
    return s;
}

// The caller takes the slot out of m_sorted and the link index. Freeing a slot twice would list it
// twice, and newSlot() would then give it to two rows.
void TTable::freeSlot(int slot)
{
    m_live[size_t(slot)] = 0;
    m_freeSlots.push_back(slot);
}

int TTable::slotOfKey(qint64 key) const
{
    // A freed slot keeps its old key until it is reused, hence the test of m_live.
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_live[i] && m_keys[i] == key)
            return int(i);
    return -1;
}

// Finds the first row not ordered before the slot. The slot's cells must still hold the values it
// was sorted by, and with equal rows or an absent slot the position may belong to another row.
int TTable::sortedPos(int slot) const
{
    const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), slot,
                                     [&](int a, int b) { return compareSlots(a, b) < 0; });
    return int(it - m_sorted.begin());
}

void TTable::placeSorted(int slot)
{
    // The upper bound puts a new row after those that compare equal to it.
    const auto it = std::upper_bound(m_sorted.begin(), m_sorted.end(), slot,
                                     [&](int a, int b) { return compareSlots(a, b) < 0; });
    m_sorted.insert(it, slot);
}

void TTable::unplaceSorted(int slot)
{
    const int pos = sortedPos(slot);
    if (pos < m_sorted.size() && m_sorted[pos] == slot)
        m_sorted.remove(pos);
    else
        m_sorted.removeOne(slot); // rows the database ordered otherwise than compareSlots would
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
        // Whole doubles take the integer form, so 5 and 5.0 both give "5" while 2.5 keeps its
        // fraction. Below 9.0e15 a double still holds every whole number exactly.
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
    // Walking the sorted rows leaves each group in sort order without a sort of its own. NULL
    // links are left out: their key would equal that of an empty text.
    for (int slot : std::as_const(m_sorted))
        if (cell(slot, m_detailFieldIndex).tag != Cell::Null)
            m_linkIndex[linkKey(cellValue(slot, m_detailFieldIndex))].append(slot);
}

// Without a valid index there is nothing to do, as buildLinkIndex() later takes the row from
// m_sorted.
void TTable::indexAdd(int slot)
{
    if (!m_linkIndexValid || cell(slot, m_detailFieldIndex).tag == Cell::Null)
        return;
    QVector<int> &g = m_linkIndex[linkKey(cellValue(slot, m_detailFieldIndex))];
    const auto it = std::upper_bound(g.begin(), g.end(), slot, [&](int a, int b) { return compareSlots(a, b) < 0; });
    g.insert(it, slot);
}

// Call this before the link field changes: the group is found by the value the cell holds now.
void TTable::indexRemove(int slot)
{
    if (!m_linkIndexValid || cell(slot, m_detailFieldIndex).tag == Cell::Null)
        return;
    const auto it = m_linkIndex.find(linkKey(cellValue(slot, m_detailFieldIndex)));
    if (it == m_linkIndex.end())
        return;
    it->removeOne(slot);
    if (it->isEmpty())
        m_linkIndex.erase(it);
}

// Reads one master value's rows again and merges them into the slots, the sort order and the
// index. Rows met in the result are struck from held, so what is left there at the end has gone
// from the database.
void TTable::reloadGroup(const QVariant &mv, const QString &key)
{
    if (!m_linkIndexValid)
        buildLinkIndex();
    // the rows held for this value, by key: a row read again keeps its slot
    // (and its place, unless a sort value changed)
    QHash<qint64, int> held;
    if (const auto it = m_linkIndex.constFind(key); it != m_linkIndex.constEnd())
        for (int slot : *it)
            held.insert(m_keys[size_t(slot)], slot);
    m_lazyCache.clear();
    m_lazyOrder.clear();

    sql::Statement &st = cached(m_groupText);
    st.bind(1, mv);
    const int n = int(m_fields.size());
    QVector<int> group, fresh;
    Row r;
    r.values.resize(n);
    while (st.step()) {
        r.key = st.int64(0);
        // Column 0 of the query is the key, so the fields of m_selectMap start at column 1.
        for (int j = 0; j < m_selectMap.size(); ++j)
            r.values[m_selectMap[j]] = readColumnOf(st, j + 1, m_selectMap[j]);
        // a row SQLite's = matched that the link test would not show stays out
        if (linkKey(r.values[m_detailFieldIndex]) != key)
            continue;
        const auto h = held.find(r.key);
        if (h == held.end()) {
            fresh.append(addSlot(r));
            continue;
        }
        const int slot = *h;
        held.erase(h);
        bool moved = false;
        for (const auto &p : std::as_const(m_order))
            moved = moved || (p.index >= 0 && cellValue(slot, p.index) != r.values[p.index]);
        // The row leaves the order before its cells change, because the binary search compares the
        // stored values.
        if (moved)
            unplaceSorted(slot);
        for (int f : std::as_const(m_selectMap))
            if (cellValue(slot, f) != r.values[f])
                setCell(slot, f, r.values[f]);
        if (moved)
            placeSorted(slot);
        group.append(slot);
    }
    st.reset();
    // rows gone from the database
    if (!held.isEmpty()) {
        for (int slot : std::as_const(held))
            freeSlot(slot);
        // One pass drops all freed slots. No slot may be handed out between the freeing and this
        // line: newSlot() would mark it live again and its old place would stay.
        m_sorted.removeIf([this](int s) { return !m_live[size_t(s)]; });
    }
    const auto less = [this](int a, int b) { return compareSlots(a, b) < 0; };
    std::sort(fresh.begin(), fresh.end(), less);
    // With 100 sorted rows, 3 new ones (96) are placed singly and 4 (128) are merged.
    if (fresh.size() * 32 < m_sorted.size()) {
        // a room's few rows: a binary search each beats a merge over the whole table
        for (int slot : std::as_const(fresh))
            placeSorted(slot);
    } else {
        // An index and not an iterator, as append() may move the list.
        const qsizetype mid = m_sorted.size();
        m_sorted.append(fresh);
        std::inplace_merge(m_sorted.begin(), m_sorted.begin() + mid, m_sorted.end(), less);
    }
    group.append(fresh);
    std::sort(group.begin(), group.end(), less);
    if (group.isEmpty())
        m_linkIndex.remove(key);
    else
        m_linkIndex.insert(key, group);
}

// ---------------------------------------------------------------- following the master

void TTable::refreshStaleView()
{
    // Both flags are cleared before the rebuild, so this method does not wipe out a request that
    // arrives while it runs.
    m_viewStale = false;
    const bool force = m_staleForce;
    m_staleForce = false;
    if (!active())
        return;
    const bool masterActive = m_master && m_master->dataSet() && m_master->dataSet()->active();
    const QVariant mv = masterActive ? masterValue() : QVariant();
    // The active state is compared as well as the value, because an inactive master also stands
    // for an invalid value.
    if (!force && masterActive == m_masterWasActive && mv == m_lastMasterValue)
        return;
    m_masterWasActive = masterActive;
    m_lastMasterValue = mv;
    rebuildView(false);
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
            // Cleared before the signal, so a receiver that calls back into flushHeld() does not
            // cause a second one.
            m_pendingData = false;
            Q_EMIT dataChanged();
        }
        if (m_pendingCurrent) {
            m_pendingCurrent = false;
            Q_EMIT currentChanged();
        }
    }
    // The loop runs over a copy, as receivers of the signals may change the list of details. Each
    // detail tests for itself whether it is still held.
    const auto details = m_details;
    for (TTable *d : details)
        if (d)
            d->flushHeld();
}
