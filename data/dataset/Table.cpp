/*
 * Holds the rows of a table or query in memory and puts a cursor, an edit buffer, sorting,
 * filtering and master-detail links over them. Each row has a slot number; m_sorted lists the
 * slots in order, m_view the ones that pass the link and filter, and m_cur is a position in
 * m_view. Fields read and write through currentValue() and setCurrentValue(), and edits stay in
 * m_buffer until post() writes them to the database and then to the slot. A detail may leave its
 * view stale after a master move, so readers call ensureView() before they touch m_view.
 */
#include "data/dataset/Table.h"
#include "data/dataset/Connection.h"
#include "data/sqlite/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {

// Puts a value into one of four groups, so that values of different kinds still have a fixed
// order. Whatever is not null, a number or a byte array counts as text.
int typeRank(const QVariant &v)
{
    // NULL is an invalid variant here (QVariant::isNull is no cheaper and means the same in Qt 6)
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return 0;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
        return 1;
    case QMetaType::QByteArray:
        return 3;
    default:
        return 2;
    }
}

// SQLite's order: NULL, numbers, texts (binary), blobs.
int compareValues(const QVariant &a, const QVariant &b)
{
    const int ra = typeRank(a), rb = typeRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        // Two integers are compared as integers, because a double cannot tell neighbours apart
        // above 2^53: 9007199254740993 would equal 9007199254740992. A mixed pair has to go
        // through double.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        int c;
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            c = QString::compare(*static_cast<const QString *>(a.constData()),
                                 *static_cast<const QString *>(b.constData()), Qt::CaseSensitive);
        else
            c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

FieldType typeFromDecl(const QString &declIn)
{
    // The tests run in order and the first hit wins. "BIGINT" holds INT and gives Integer,
    // "DECIMAL(10,2)" reaches the second test and gives Float, and "VARCHAR(20)" or a column with
    // no declared type ends as String.
    const QString decl = declIn.toUpper();
    if (decl.contains(QLatin1String("INT")) || decl == QLatin1String("BOOLEAN"))
        return FieldType::Integer;
    if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) ||
        decl.contains(QLatin1String("DOUB")) || decl.contains(QLatin1String("NUM")) ||
        decl.contains(QLatin1String("DEC")))
        return FieldType::Float;
    if (decl.contains(QLatin1String("BLOB")))
        return FieldType::Blob;
    return FieldType::String;
}

QVariant readColumn(const sql::Statement &st, int col, FieldType t)
{
    using C = sql::Statement::ColumnType;
    // The declared type decides the variant's type, since SQLite lets a cell hold another kind
    // than its column declares. compareValues() and the field getters then mostly meet one type
    // per column, with null and unreadable text as the exceptions.
    const C ct = st.type(col);
    if (ct == C::Null)
        return QVariant();
    switch (t) {
    case FieldType::Integer:
        if (ct == C::Integer)
            return QVariant(qint64(st.int64(col)));
        // Rounds half away from zero, so a stored 2.5 reads as 3 and -2.5 as -3.
        if (ct == C::Real)
            return QVariant(qint64(std::llround(st.real(col))));
        break;
    case FieldType::Float:
        if (ct == C::Real)
            return QVariant(st.real(col));
        if (ct == C::Integer)
            return QVariant(double(st.int64(col)));
        break;
    case FieldType::String: return QVariant(st.text(col));
    case FieldType::Blob: return QVariant(st.blob(col));
    }
    // a text in a numeric column: a number when it reads as one, else kept as stored
    const QVariant v = st.value(col);
    bool ok = false;
    if (t == FieldType::Integer) {
        const qint64 i = v.toString().toLongLong(&ok);
        return ok ? QVariant(i) : v;
    }
    const double d = v.toString().toDouble(&ok);
    return ok ? QVariant(d) : v;
}

// Only the first letter counts: "True", "yes" and "t" are true, while "1" and "on" are false.
// TField::setAsBoolean() writes "True" or "False" into text fields, which this reads back.
bool isTrueText(const QString &s)
{
    if (s.isEmpty())
        return false;
    const QChar c = s.at(0).toUpper();
    return c == u'T' || c == u'Y';
}

} // namespace

// The same order over stored cells, texts compared where they are stored.
int TTable::compareCells(const Cell &a, const Cell &b, const std::vector<QByteArray> &blobs)
{
    using C = Cell;
    // Int and the remaining number tag share rank 1, so integers and reals sort together by value
    // instead of by tag.
    const auto rank = [](C::Tag t) { return t == C::Null ? 0 : t == C::Text ? 2 : t == C::Blob ? 3 : 1; };
    const int ra = rank(a.tag), rb = rank(b.tag);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        if (a.tag == C::Int && b.tag == C::Int)
            return a.v.i < b.v.i ? -1 : (a.v.i > b.v.i ? 1 : 0);
        const double x = a.tag == C::Int ? double(a.v.i) : a.v.d, y = b.tag == C::Int ? double(b.v.i) : b.v.d;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
        const int c = a.text().compare(b.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default: {
        // A blob cell holds no bytes itself: its integer is the position of the bytes in the blobs
        // list.
        const QByteArray &x = blobs[size_t(a.v.i)], &y = blobs[size_t(b.v.i)];
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

// ---------------------------------------------------------------- TField

TField::TField(TTable *table, int index, const QString &name, FieldType type)
    : m_table(table), m_index(index), m_name(name), m_type(type)
{
    if (type == FieldType::Integer || type == FieldType::Float)
        m_align = Qt::AlignRight | Qt::AlignVCenter;
}

QVariant TField::value() const { return m_table->currentValue(m_index); }
bool TField::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}
QString TField::asString() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return QString();
    // The separator here is a point whatever the locale, so the text suits storage and code.
    // displayTextOf() uses the user's separator instead.
    if (m_type == FieldType::Float)
        return FieldFormat::general(v.toDouble(), u'.');
    return v.toString();
}
double TField::asFloat() const
{
    const QVariant v = value();
    return v.isNull() ? 0.0 : v.toDouble();
}
qint64 TField::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}
bool TField::asBoolean() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return false;
    // The stored kind decides, not the field's type: a text "1" gives false through isTrueText(),
    // while a number 1 gives true.
    if (v.typeId() == QMetaType::QString)
        return isTrueText(v.toString());
    return v.toDouble() != 0.0;
}
QByteArray TField::asBytes() const { return value().toByteArray(); }

void TField::setRange(double minValue, double maxValue)
{
    m_hasRange = true;
    m_min = minValue;
    m_max = maxValue;
}

// Turns any incoming value into the type the field stores, or throws EConvertError for text that
// is no number. Null stays null, and blank text in a numeric field becomes null too, so clearing
// an edit box clears the cell. setValue(), locate() and the link value of a new detail row all
// pass through here.
QVariant TField::convert(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (m_type) {
    case FieldType::Integer:
        if (v.typeId() == QMetaType::Double)
            return QVariant(qint64(std::llround(v.toDouble())));
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            const qint64 i = s.toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(s, m_name));
            return QVariant(i);
        }
        return QVariant(v.toLongLong());
    case FieldType::Float:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            double d = 0;
            // Accepts the locale's separator or a point: where the separator is a comma, both
            // "1,5" and "1.5" give 1.5.
            if (!FieldFormat::parse(s, &d, FieldFormat::decimalPoint()))
                throw EConvertError(
                    QStringLiteral("'%1' is not a valid floating point value for field '%2'").arg(s, m_name));
            return QVariant(d);
        }
        return QVariant(v.toDouble());
    case FieldType::String: {
        QString s = v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                    : v.typeId() == QMetaType::Double ? FieldFormat::general(v.toDouble(), u'.')
                                                      : v.toString();
        // Longer text is cut without an error; a size of 0 means no limit.
        if (m_size > 0 && s.size() > m_size)
            s.truncate(m_size);
        return QVariant(s);
    }
    case FieldType::Blob: return QVariant(v.toByteArray());
    }
    return v;
}

void TField::setValue(const QVariant &v)
{
    // Conversion comes before the range test, so the limits apply to the value that would be
    // stored. With a range of 0 to 10, the number 10.4 in an Integer field becomes 10 and passes.
    // Null skips the test, and a refused value throws before the edit buffer changes.
    const QVariant c = convert(v);
    if (m_hasRange && c.isValid() && !c.isNull()) {
        const double d = c.toDouble();
        if (d < m_min || d > m_max)
            throw EDatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                     .arg(FieldFormat::general(d), m_name, FieldFormat::general(m_min),
                                          FieldFormat::general(m_max)));
    }
    m_table->setCurrentValue(m_index, c);
}

void TField::setAsBoolean(bool b)
{
    if (m_type == FieldType::String)
        setValue(b ? QStringLiteral("True") : QStringLiteral("False"));
    else
        setValue(qint64(b ? 1 : 0));
}

QString TField::displayTextOf(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (m_type) {
    case FieldType::Float:
    case FieldType::Integer:
        // Text that readColumn() could not read as a number is shown as stored; passing it through
        // a mask would turn it into 0.
        if (v.typeId() == QMetaType::QString)
            return v.toString();
        if (!m_display.isEmpty())
            return m_display.format(v.toDouble());
        return m_type == FieldType::Float ? FieldFormat::general(v.toDouble()) : QString::number(v.toLongLong());
    case FieldType::String: return v.toString();
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    }
    return QString();
}

QString TField::displayText() const { return displayTextOf(value()); }

QString TField::editText() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return QString();
    if ((m_type == FieldType::Float || m_type == FieldType::Integer) && v.typeId() != QMetaType::QString) {
        if (!m_edit.isEmpty())
            return m_edit.format(v.toDouble());
        return m_type == FieldType::Float ? FieldFormat::general(v.toDouble()) : QString::number(v.toLongLong());
    }
    return v.toString();
}

void TField::setText(const QString &text) { setValue(QVariant(text)); }

// ---------------------------------------------------------------- TTable

TTable::TTable(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

TTable::~TTable()
{
    // Master and detail point at each other without owning each other, so both ends are cut here.
    // A detail that kept its m_linkedMaster would touch a destroyed table the next time
    // linkToMaster() ran.
    if (m_conn)
        m_conn->detach(this);
    // the data source may be gone already: unlink through the table itself
    if (m_linkedMaster)
        m_linkedMaster->m_details.removeAll(this);
    for (TTable *d : std::as_const(m_details))
        d->m_linkedMaster = nullptr;
}

void TTable::setConnection(TConnection *c)
{
    if (m_conn)
        m_conn->detach(this);
    m_conn = c;
    if (m_conn)
        m_conn->attach(this);
}

void TTable::setIndexFieldNames(const QString &order)
{
    m_orderText = order;
    m_order.clear();
    // Reads names separated by semicolons, each with an optional direction after a colon.
    // "Socket;PowerLED:DESC" gives Socket ascending and PowerLED descending; any direction that
    // does not start with D counts as ascending, and empty parts are skipped.
    for (const QString &partIn : order.split(u';', Qt::SkipEmptyParts)) {
        OrderPart p;
        QString part = partIn.trimmed();
        const int colon = int(part.indexOf(u':'));
        if (colon >= 0) {
            p.desc = part.mid(colon + 1).trimmed().toUpper().startsWith(u'D');
            part = part.left(colon).trimmed();
        }
        p.name = part;
        m_order.append(p);
    }
    if (!active())
        return;
    checkBrowseMode();
    ensureView();
    // The key is taken before the sort, because m_cur is only a position and would point at
    // another row afterwards.
    const Bookmark b = bookmark();
    // A name that matches no column gets -1, which compareSlots() passes over, so it does not
    // affect the order.
    for (auto &p : m_order)
        p.index = m_fieldIndex.value(p.name.toLower(), -1);
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](int x, int y) { return compareSlots(x, y) < 0; });
    m_linkIndexValid = false;
    rebuildView(false);
    if (const int i = b ? viewIndexOf(*b) : -1; i >= 0)
        m_cur = i;
    m_bof = m_eof = m_view.isEmpty();
    emitData();
    emitCurrent();
}

void TTable::setMasterSource(TDataSource *master, const QString &masterField, const QString &detailField)
{
    // Drops the hook on the previous source first; otherwise its destruction later would clear the
    // new master. The field names are only stored here, and loadRows() turns the detail field's
    // name into an index.
    disconnect(m_masterGone);
    m_master = master;
    m_masterFieldName = masterField;
    m_detailFieldName = detailField;
    if (m_master)
        m_masterGone = connect(m_master, &QObject::destroyed, this, [this] {
            m_master = nullptr;
            linkToMaster();
        });
    linkToMaster();
}

void TTable::linkToMaster()
{
    // A data source can be given another table at any time, so the link is worked out from its
    // present dataSet(). open() calls this again for the same reason. When nothing has changed it
    // returns at once, which keeps the table from being listed twice in the master's m_details.
    TTable *m = m_master ? m_master->dataSet() : nullptr;
    if (m == m_linkedMaster)
        return;
    if (m_linkedMaster)
        m_linkedMaster->m_details.removeAll(this);
    m_linkedMaster = m;
    if (m && !m->m_details.contains(this))
        m->m_details.append(this);
}

void TTable::setFieldDisplayFormat(const QString &f, const QString &m)
{
    // Settings are kept by field name, apart from the field objects, so they can be given before
    // the table is opened. They also outlast the fields that loadRows() throws away when the
    // columns change; applyFieldSettings() puts them on the new ones.
    m_settings[f].display = m;
    if (TField *x = findField(f))
        x->setDisplayFormat(m);
}
void TTable::setFieldEditFormat(const QString &f, const QString &m)
{
    m_settings[f].edit = m;
    if (TField *x = findField(f))
        x->setEditFormat(m);
}
void TTable::setFieldRange(const QString &f, double lo, double hi)
{
    auto &s = m_settings[f];
    s.range = true;
    s.lo = lo;
    s.hi = hi;
    if (TField *x = findField(f))
        x->setRange(lo, hi);
}
void TTable::setFieldAlignment(const QString &f, Qt::Alignment a)
{
    m_settings[f].align = a;
    if (TField *x = findField(f))
        x->setAlignment(a);
}
void TTable::setFieldSize(const QString &f, int size, int width)
{
    m_settings[f].size = size;
    m_settings[f].width = width;
    if (TField *x = findField(f)) {
        x->setSize(size);
        x->setDisplayWidth(width);
    }
}

void TTable::applyFieldSettings(TField *f)
{
    auto it = m_settings.constFind(f->fieldName());
    if (it == m_settings.constEnd())
        return;
    // Empty masks and sizes of 0 mean "not set" and leave the field's own default in place.
    if (!it->display.isEmpty())
        f->setDisplayFormat(it->display);
    if (!it->edit.isEmpty())
        f->setEditFormat(it->edit);
    if (it->range)
        f->setRange(it->lo, it->hi);
    if (it->align)
        f->setAlignment(*it->align);
    if (it->size > 0)
        f->setSize(it->size);
    if (it->width > 0)
        f->setDisplayWidth(it->width);
}

void TTable::checkActive() const
{
    if (m_state == dsInactive)
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

bool TTable::readOnly() const { return m_readOnlyTable || !m_sql.isEmpty() || (m_conn && m_conn->readOnly()); }

void TTable::checkWritable() const
{
    // A table that is refused only because its connection is read-only gets a message naming the
    // file, with SQLite's own error code. Queries and tables marked read-only themselves fall
    // through to the general message.
    if (m_sql.isEmpty() && !m_readOnlyTable && m_conn && m_conn->readOnly())
        throw EDatabaseError(QCoreApplication::translate("Messages", "\"%1\" is open read-only: the change is not stored.")
                                 .arg(QDir::toNativeSeparators(m_conn->database())),
                             SQLITE_READONLY);
    if (readOnly())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
}

sql::Statement &TTable::cached(const QString &text)
{
    auto it = m_stmtCache.find(text);
    if (it == m_stmtCache.end()) {
        // The whole cache is emptied once it holds more than 32 texts, instead of tracking which
        // one is oldest. The returned reference points into the cache, so finish with it before
        // asking for another statement.
        if (m_stmtCache.size() > 32)
            m_stmtCache.clear();
        it = m_stmtCache.emplace(text, std::make_unique<sql::Statement>(m_conn->db(), text)).first;
    }
    it->second->reset();
    return *it->second;
}

void TTable::loadRows(bool reuseSchema)
{
    // Fills the slots and m_sorted from the database, by one of two ways. With reuseSchema and a
    // table already loaded, only the rows are read again. Otherwise the columns are worked out
    // first, the field objects checked, the SELECT texts built and the old statements dropped.
    // Callers must rebuild or clear m_view afterwards, because its slot numbers refer to the old
    // rows.
    if (!m_conn)
        throw EDatabaseError(QStringLiteral("%1: no connection").arg(objectName()));
    sql::Database &db = m_conn->db();
    if (reuseSchema && m_sql.isEmpty() && !m_fields.empty() && !m_selectText.isEmpty()) {
        // a refresh re-reads the rows of a table whose columns are known;
        // a small table re-read often (a room's articles) sorts faster here than in SQLite
        const bool sortHere = m_keys.size() < 5000 && !m_unsortedText.isEmpty();
        // Has to follow the sortHere test, which uses the number of slots from the previous load
        // as its estimate of the table's size.
        clearRows();
        readRows(cached(sortHere ? m_unsortedText : m_selectText));
        const auto less = [this](int x, int y) { return compareSlots(x, y) < 0; };
        // Rows arrive by rowid, so the sort is skipped when that is already the wanted order.
        // compareSlots() ends on the key, so no two rows tie and an unstable sort gives a
        // repeatable result.
        if (sortHere && !std::is_sorted(m_sorted.begin(), m_sorted.end(), less))
            std::sort(m_sorted.begin(), m_sorted.end(), less);
        return;
    }

    struct Col { QString name; FieldType type; };
    QVector<Col> cols;
    QString select;
    if (!m_sql.isEmpty()) {
        sql::Statement probe(db, m_sql);
        for (int i = 0; i < probe.columnCount(); ++i)
            cols.append({probe.columnName(i), typeFromDecl(probe.columnDeclType(i))});
        // A computed column has no declared type, so the first row's value picks it: COUNT(*)
        // becomes Integer this way. With no rows, or a null in that first row, the column stays
        // String.
        if (probe.step()) {
            for (int i = 0; i < cols.size(); ++i) {
                if (!probe.columnDeclType(i).isEmpty() || probe.isNull(i))
                    continue;
                switch (probe.value(i).typeId()) {
                case QMetaType::LongLong: cols[i].type = FieldType::Integer; break;
                case QMetaType::Double: cols[i].type = FieldType::Float; break;
                case QMetaType::QByteArray: cols[i].type = FieldType::Blob; break;
                default: cols[i].type = FieldType::String; break;
                }
            }
        }
        select = m_sql;
    } else {
        const QString table = sql::quoteIdent(m_tableName);
        {
            // fails with the engine's own message for a missing table or a file that is no database
            sql::Statement probe(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
        }
        sql::Statement info(db, QStringLiteral("PRAGMA table_info(%1)").arg(table));
        m_keyName.clear();
        while (info.step()) {
            cols.append({info.text(1), typeFromDecl(info.text(2))});
            // In table_info, column 1 is the name, column 2 the declared type and column 5 the
            // place in the primary key, counted from 1 with 0 for none. A key of several columns
            // therefore gives only its first one as m_keyName.
            if (info.int64(5) == 1 && m_keyName.isEmpty())
                m_keyName = info.text(1);
        }
        if (!m_required.isEmpty()) {
            QStringList q;
            // qualified: a bare "Name" that matches no column would be read as a string literal
            for (const QString &r : std::as_const(m_required))
                q << table + u'.' + sql::quoteIdent(r);
            sql::Statement probe(db, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(q.join(u','), table));
        }
    }

    // keep field objects when the structure is unchanged
    bool same = int(m_fields.size()) == cols.size();
    for (int i = 0; same && i < cols.size(); ++i)
        same = m_fields[size_t(i)]->fieldName() == cols[i].name && m_fields[size_t(i)]->dataType() == cols[i].type;
    if (!same) {
        m_fields.clear();
        m_fieldIndex.clear();
        m_exactIndex.clear();
        for (int i = 0; i < cols.size(); ++i) {
            auto f = std::make_unique<TField>(this, i, cols[i].name, cols[i].type);
            applyFieldSettings(f.get());
            m_fieldIndex.insert(cols[i].name.toLower(), i);
            m_exactIndex.insert(cols[i].name, i);
            m_fields.push_back(std::move(f));
        }
    }
    // Lazy columns are left out of the row SELECT and fetched by lazyValue() when asked for.
    // Queries have none, because their rows carry no rowid to fetch by, and a lazy name without a
    // column is ignored.
    m_lazy = QVector<bool>(cols.size(), false);
    if (m_sql.isEmpty())
        for (const QString &l : std::as_const(m_lazyNames))
            if (auto it = m_fieldIndex.constFind(l.toLower()); it != m_fieldIndex.constEnd())
                m_lazy[*it] = true;
    m_keyIndex = m_keyName.isEmpty() ? -1 : m_fieldIndex.value(m_keyName.toLower(), -1);
    // quoted once: every post names its table and columns
    m_quotedTable = sql::quoteIdent(m_tableName);
    m_quotedFields.clear();
    for (const auto &f : m_fields)
        m_quotedFields << sql::quoteIdent(f->fieldName());
    // Must be set before clearRows(), which sizes the column stores by it.
    m_ncols = m_fields.size();
    clearRows();
    for (auto &p : m_order)
        p.index = m_fieldIndex.value(p.name.toLower(), -1);
    m_detailFieldIndex = m_detailFieldName.isEmpty() ? -1 : m_fieldIndex.value(m_detailFieldName.toLower(), -1);

    clearRows();
    // These statements and texts name the former columns, so they go before new ones are built.
    // readRows() below then prepares its SELECT afresh.
    m_lazyStmt.reset();
    m_stmtCache.clear();
    m_selectText.clear();
    m_unsortedText.clear();
    m_groupText.clear();

    if (!m_sql.isEmpty()) {
        sql::Statement st(db, select);
        qint64 n = 0;
        while (st.step()) {
            Row r;
            // A query's rows get a running number, 1, 2, 3, as key. It holds for this load only:
            // after a refresh, the same key means the same position in the result, not necessarily
            // the same record.
            r.key = ++n;
            r.values.resize(cols.size());
            for (int i = 0; i < cols.size(); ++i)
                r.values[i] = readColumn(st, i, cols[i].type);
            m_sorted.append(addSlot(r));
        }
        return;
    }

    QStringList names{QStringLiteral("rowid")};
    // m_selectMap leads from a place in the SELECT to a field index. With four fields of which
    // field 2 is lazy, it holds 0, 1, 3. The rowid comes first in the SELECT, so readRows() finds
    // the key in column 0 and entry j in column j + 1.
    m_selectMap.clear();
    for (int i = 0; i < cols.size(); ++i) {
        if (m_lazy[i])
            continue;
        names << sql::quoteIdent(cols[i].name);
        m_selectMap << i;
    }
    // SQLite's sorter: an in-memory sort of a large catalogue is slower, its
    // rows being scattered on the heap. Its order is the one compareSlots gives.
    QStringList order;
    for (const auto &p : std::as_const(m_order))
        if (p.index >= 0)
            order << sql::quoteIdent(p.name) + (p.desc ? QStringLiteral(" DESC") : QString());
    order << QStringLiteral("rowid");
    m_selectText = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(names.join(u','), sql::quoteIdent(m_tableName), order.join(u','));
    m_unsortedText = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(names.join(u','), sql::quoteIdent(m_tableName));
    // Reads the rows of one link value. It stays empty without a usable detail field, and
    // refresh() then reads the whole table instead.
    if (m_detailFieldIndex >= 0 && !m_lazy[m_detailFieldIndex])
        m_groupText = QStringLiteral("SELECT %1 FROM %2 WHERE %3=? ORDER BY rowid")
                          .arg(names.join(u','), sql::quoteIdent(m_tableName),
                               sql::quoteIdent(m_fields[size_t(m_detailFieldIndex)]->fieldName()));
    readRows(cached(m_selectText));
}

void TTable::readRows(sql::Statement &st)
{
    while (st.step()) {
        const int slot = newSlot(st.int64(0));
        for (int j = 0; j < m_selectMap.size(); ++j)
            readCell(st, j + 1, slot, m_selectMap[j]);
        m_sorted.append(slot);
    }
    st.reset();
}

QVariant TTable::readColumnOf(const sql::Statement &st, int col, int fieldIndex) const
{
    return readColumn(st, col, m_fields[size_t(fieldIndex)]->dataType());
}

void TTable::clearRows()
{
    // Keys, live marks, columns, texts, blobs and free slots all describe the same slots, so they
    // are emptied together, along with the order, the link index and the lazy values. m_view is
    // left alone and still holds old slot numbers until the caller rebuilds or clears it.
    m_keys.clear();
    m_live.clear();
    m_columns.assign(m_ncols, {});
    m_texts.clear();
    m_texts.resize(m_ncols);
    m_blobs.clear();
    m_freeSlots.clear();
    m_sorted.clear();
    m_linkIndex.clear();
    m_linkIndexValid = false;
    m_groupsStale = false;
    m_lazyCache.clear();
    m_lazyOrder.clear();
}

int TTable::viewIndexOf(qint64 key) const
{
    // A plain scan of the view; a row hidden by the filter or the link gives -1 even though it is
    // in memory.
    for (int i = 0; i < m_view.size(); ++i)
        if (m_keys[size_t(m_view[i])] == key)
            return i;
    return -1;
}

int TTable::compareSlots(int a, int b) const
{
    for (const auto &p : m_order) {
        if (p.index < 0)
            continue;
        const int c = compareCells(cell(a, p.index), cell(b, p.index), m_blobs);
        if (c != 0)
            return p.desc ? -c : c;
    }
    // The key settles ties, always ascending even after a descending column, just as the trailing
    // rowid does in the SELECT's ORDER BY.
    const qint64 x = m_keys[size_t(a)], y = m_keys[size_t(b)];
    return x < y ? -1 : (x > y ? 1 : 0);
}


QVariant TTable::masterValue() const
{
    TTable *m = m_master ? m_master->dataSet() : nullptr;
    if (!m || !m->active())
        return QVariant();
    // The value comes through currentValue(), so while the master is being edited or inserted it
    // is the one in the edit buffer, not the stored one.
    TField *f = m->findField(m_masterFieldName);
    return f ? f->value() : QVariant();
}

void TTable::rebuildView(bool keepCurrent)
{
    // Builds m_view from m_sorted in two steps, first the rows of the master's value and then the
    // filter, and sets the cursor anew. The current key is saved before the view is cleared, since
    // positions shift. Without keepCurrent, or when that row is gone, the first row becomes
    // current, or -1 in an empty view.
    std::optional<qint64> curKey;
    if (keepCurrent && m_cur >= 0 && m_cur < m_view.size())
        curKey = m_keys[size_t(m_view[m_cur])];
    m_view.clear();
    // The link applies only while the master is open. Under a closed master a detail shows its
    // whole table, whereas an open master with a null value gives no rows at all.
    const bool useMaster = m_master && m_master->dataSet() && m_master->dataSet()->active() && m_detailFieldIndex >= 0;
    const QVariant mv = useMaster ? masterValue() : QVariant();
    const bool mvNull = !mv.isValid() || mv.isNull();
    const bool useFilter = m_filtered && !m_filter.isEmpty();
    // a detail looks only at the rows of its master's value
    static const QVector<int> none;
    const QVector<int> *rows = &m_sorted;
    if (useMaster) {
        rows = &none;
        if (!mvNull) {
            const QString key = linkKey(mv);
            if (!m_linkIndexValid)
                buildLinkIndex();
            if (const auto it = m_linkIndex.constFind(key); it != m_linkIndex.constEnd())
                rows = &*it;
        }
    } else if (m_groupsStale) {
        // loadRows() refills m_sorted in place, so the rows pointer stays valid, and clearRows()
        // inside it resets m_groupsStale.
        loadRows(true); // every row is shown: read them all again, once
    }
    const Cond compiled = useFilter ? compile(m_filter) : Cond();
    if (compiled.kind == Filter::And && !compiled.parts.empty()) {
        // narrowed part by part: each pass reads one column in memory order
        m_view.reserve(int(rows->size()));
        for (int i : *rows)
            if (matches(compiled.parts[0], i))
                m_view.append(i);
        for (size_t p = 1; p < compiled.parts.size(); ++p)
            m_view.removeIf([&](int i) { return !matches(compiled.parts[p], i); });
    } else if (useFilter) {
        m_view.reserve(int(rows->size()));
        for (int i : *rows)
            if (matches(compiled, i))
                m_view.append(i);
    } else {
        m_view = *rows;
    }
    m_cur = m_view.isEmpty() ? -1 : 0;
    if (const int i = curKey ? viewIndexOf(*curKey) : -1; i >= 0)
        m_cur = i;
    m_bof = m_cur <= 0;
    m_eof = m_view.isEmpty();
}

void TTable::emitData()
{
    // While controls are held, a change only leaves a mark, so many changes end as one signal
    // instead of one each.
    if (controlsHeld()) {
        m_pendingData = true;
        return;
    }
    Q_EMIT dataChanged();
}

void TTable::emitCurrent()
{
    if (controlsHeld()) {
        m_pendingCurrent = true;
        return;
    }
    Q_EMIT currentChanged();
}

void TTable::enableControls()
{
    // Calls nest: only the one that brings the count to 0 flushes, and a surplus call does
    // nothing.
    if (m_disabled > 0 && --m_disabled == 0)
        flushHeld();
}

void TTable::notifyDetails(bool force)
{
    // Works on a copy, because handlers run by a detail may link or unlink tables and change
    // m_details during the loop.
    const auto details = m_details;
    for (TTable *d : details)
        d->masterChanged(force);
}

void TTable::masterChanged(bool force)
{
    // Reacts to a move or change in the master in one of two ways. Without an AfterScroll handler
    // the view is only marked stale and the work waits for the next read. With a handler the rows
    // must be right when it runs, so the view is rebuilt now. An unchanged master value stops
    // either way early unless force is set.
    if (!active())
        return;
    // Ends a pending edit before the rows change: post when something was set, cancel when not.
    if (editing())
        checkBrowseMode();
    if (!AfterScroll) {
        // nothing needs the new rows yet: they are found when the detail is next read
        const TTable *m = m_master ? m_master->dataSet() : nullptr;
        // With a stale master the comparison is skipped, because reading its value would call
        // ensureView() on the master and give up the delay.
        if (!m_viewStale && !force && !(m && m->m_viewStale)) {
            const bool masterActive = m && m->active();
            if (masterActive == m_masterWasActive && (masterActive ? masterValue() : QVariant()) == m_lastMasterValue)
                return;
        }
        const bool wasStale = m_viewStale;
        m_viewStale = true;
        // A forced change must not be lost while waiting, so it is kept until the rows are next
        // rebuilt.
        m_staleForce = m_staleForce || force;
        notifyDetails(false);
        // Signals go out only when the view first turns stale. Further master moves before the
        // next read add nothing for the listeners to learn.
        if (!wasStale) {
            emitData();
            emitCurrent();
        }
        return;
    }
    force = force || m_staleForce;
    m_viewStale = m_staleForce = false;
    const bool masterActive = m_master && m_master->dataSet() && m_master->dataSet()->active();
    const QVariant mv = masterActive ? masterValue() : QVariant();
    if (!force && masterActive == m_masterWasActive && mv == m_lastMasterValue)
        return;
    // Value and activity are recorded before the rebuild, so a later call with the same master
    // state returns early. The table's own details are told before AfterScroll fires.
    m_masterWasActive = masterActive;
    m_lastMasterValue = mv;
    rebuildView(false);
    notifyDetails(false);
    fire(AfterScroll);
    emitData();
    emitCurrent();
}

void TTable::afterMove(bool fireScroll)
{
    // Details hear of the move before the handler and the signal, so code that runs there finds
    // them already following the new row.
    notifyDetails(false);
    if (fireScroll)
        fire(AfterScroll);
    emitCurrent();
}

void TTable::open()
{
    if (active())
        return;
    // Links, loads the rows and only then turns active, so a load that throws leaves the table
    // closed. The master's value is recorded before the view is built, and the details are forced
    // to rebuild since this table has just become available to them.
    linkToMaster();
    loadRows();
    m_state = dsBrowse;
    m_filtered = m_filtered; // kept across close/open
    m_masterWasActive = m_master && m_master->dataSet() && m_master->dataSet()->active();
    m_lastMasterValue = m_masterWasActive ? masterValue() : QVariant();
    m_viewStale = m_staleForce = false;
    rebuildView(false);
    m_bof = true;
    notifyDetails(true);
    Q_EMIT stateChanged();
    emitData();
    fire(AfterOpen);
    fire(AfterScroll);
    emitCurrent();
}

void TTable::close()
{
    if (!active())
        return;
    // Pending edits in the details are posted, but the table's own edit buffer is dropped below.
    // Post first if it must be kept.
    postDetails();
    m_state = dsInactive;
    m_buffer = Row();
    clearRows();
    m_view.clear();
    m_viewStale = m_staleForce = false;
    // Statements must be gone before the connection closes its database, because SQLite does not
    // fully close one that still has prepared statements.
    m_lazyStmt.reset();
    m_stmtCache.clear();
    m_selectText.clear();
    m_unsortedText.clear();
    m_groupText.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    notifyDetails(true);
    Q_EMIT stateChanged();
    emitData();
    emitCurrent();
    fire(AfterClose);
}

void TTable::closeForConnection() { close(); }

bool TTable::isEmpty() const
{
    ensureView();
    return m_view.isEmpty();
}
int TTable::recordCount() const
{
    ensureView();
    return int(m_view.size());
}
int TTable::currentRow() const
{
    ensureView();
    // A new row is not in m_view yet, so its place is reported from m_insertPos.
    return m_state == dsInsert ? m_insertPos : m_cur;
}

void TTable::first()
{
    checkActive();
    ensureView();
    checkBrowseMode();
    const int old = m_cur;
    m_cur = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    afterMove(old != m_cur || true);
}

void TTable::last()
{
    checkActive();
    ensureView();
    checkBrowseMode();
    m_cur = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.isEmpty();
    afterMove(true);
}

void TTable::next()
{
    checkActive();
    ensureView();
    checkBrowseMode();
    // m_eof is set only by a step that finds no further row, not by reaching the last one, so a
    // loop that runs until eof still handles the last row. prior() does the same with m_bof.
    if (m_cur < int(m_view.size()) - 1) {
        ++m_cur;
        m_bof = m_eof = false;
        afterMove(true);
    } else {
        m_eof = true;
        if (!m_view.isEmpty())
            m_bof = false;
    }
}

void TTable::prior()
{
    checkActive();
    ensureView();
    checkBrowseMode();
    if (m_cur > 0) {
        --m_cur;
        m_bof = m_eof = false;
        afterMove(true);
    } else {
        m_bof = true;
        if (!m_view.isEmpty())
            m_eof = false;
    }
}

int TTable::viewSlot(int viewRow) const
{
    ensureView();
    int r = viewRow;
    // During an insert the unsaved row takes one place on screen, and the rows after it move down
    // by one. With m_insertPos 2, row 1 is m_view[1], row 2 gives -1 and row 3 is m_view[2].
    if (m_state == dsInsert) {
        if (viewRow == m_insertPos)
            return -1;
        if (viewRow > m_insertPos)
            --r;
    }
    if (r < 0 || r >= m_view.size())
        return -1;
    return m_view[r];
}

void TTable::moveToRow(int row)
{
    checkActive();
    ensureView();
    if (m_state == dsInsert && row == m_insertPos)
        return;
    const int target = viewSlot(row);
    if (target < 0)
        return;
    // The target is remembered by key, because checkBrowseMode() may post, which re-sorts the view
    // and shifts positions.
    const qint64 key = m_keys[size_t(target)];
    // Choosing the row already under edit keeps the edit going instead of posting it.
    if (m_state == dsEdit && m_cur >= 0 && m_keys[size_t(m_view[m_cur])] == key)
        return;
    checkBrowseMode();
    // The post may have moved the target or taken it out of the view; in the second case the
    // cursor stays where the post left it.
    const int i = viewIndexOf(key);
    if (i < 0 || i == m_cur)
        return;
    m_cur = i;
    m_bof = m_eof = false;
    afterMove(true);
}

bool TTable::locate(const QString &field, const QVariant &value)
{
    // Searches only the rows in the view, from the top, and stops at the first equal one. The
    // comparison is exact, with case counting in texts. Without a match the function returns false
    // and the cursor does not move, but a pending edit has already been posted or dropped.
    checkActive();
    ensureView();
    checkBrowseMode();
    const int fi = m_fieldIndex.value(field.toLower(), -1);
    if (fi < 0)
        return false;
    for (int i = 0; i < m_view.size(); ++i)
        if (compareValues(m_fields[size_t(fi)]->convert(value), cellValue(m_view[i], fi)) == 0) {
            m_cur = i;
            m_bof = m_eof = false;
            afterMove(true);
            return true;
        }
    return false;
}

void TTable::append() { startInsert(false); }

void TTable::insert() { startInsert(true); }

void TTable::startInsert(bool atCurrent)
{
    checkActive();
    ensureView();
    checkWritable();
    checkBrowseMode();
    // Lets cancel() go back to the row that was current before the insert.
    m_savedCur = m_cur;
    m_buffer = Row();
    m_buffer.values.resize(int(m_fields.size()));
    m_modified = QVector<bool>(int(m_fields.size()), false);
    m_touched = false;
    // insert() puts the new row before the current one, append() after the last. This is only its
    // place on screen until post() sorts it in.
    m_insertPos = atCurrent ? qMax(0, m_cur) : int(m_view.size());
    m_state = dsInsert;
    if (m_master && m_detailFieldIndex >= 0 && m_master->dataSet() && m_master->dataSet()->active()) {
        // The link value is marked modified, so the INSERT will include it, but m_touched stays
        // false. If nothing else is set, checkBrowseMode() therefore cancels the row instead of
        // storing one that holds only its link.
        m_buffer.values[m_detailFieldIndex] = m_fields[size_t(m_detailFieldIndex)]->convert(masterValue());
        m_modified[m_detailFieldIndex] = true;
    }
    m_bof = false;
    m_eof = true;
    Q_EMIT stateChanged();
    notifyDetails(false);
    emitData();
    fire(AfterInsert);
    fire(AfterScroll); // the new row is the current one
    emitCurrent();
}

void TTable::edit()
{
    checkActive();
    ensureView();
    if (editing())
        return;
    checkWritable();
    // With no row to edit, an insert starts instead, so callers must be ready for dsInsert after
    // edit().
    if (m_view.isEmpty()) {
        append();
        return;
    }
    const int slot = m_view[m_cur];
    m_buffer.key = m_keys[size_t(slot)];
    m_buffer.values.resize(int(m_fields.size()));
    // Lazy columns are left empty in the buffer, so starting an edit reads no pictures. Until one
    // is modified, its value comes from lazyValue().
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_buffer.values[i] = m_lazy.value(i) ? QVariant() : cellValue(slot, i);
    m_modified = QVector<bool>(int(m_fields.size()), false);
    m_touched = false;
    m_state = dsEdit;
    Q_EMIT stateChanged();
    fire(AfterEdit);
}

void TTable::updateRecord()
{
    // Each editor hands over text it has not yet stored. The list is copied because a flush may
    // add or remove editors.
    const auto editors = m_editors;
    for (const auto &e : editors)
        e.second();
}

void TTable::addEditor(QObject *owner, std::function<void()> flush)
{
    // One flush per owner: registering again replaces the earlier one. The hook on destroyed keeps
    // the list from calling into an owner that is gone.
    removeEditor(owner);
    m_editors.append({owner, std::move(flush)});
    connect(owner, &QObject::destroyed, this, [this, owner] { removeEditor(owner); });
}

void TTable::removeEditor(QObject *owner)
{
    // Runs backwards, so a removal does not shift entries still to be checked.
    for (int i = int(m_editors.size()) - 1; i >= 0; --i)
        if (m_editors[i].first == owner)
            m_editors.removeAt(i);
}

void TTable::postDetails()
{
    // the deepest detail first, each while its own master still stands on its row
    const auto details = m_details;
    for (TTable *d : details)
        if (d && d->active())
            d->checkBrowseMode();
}

void TTable::checkBrowseMode()
{
    // Leaves the table in browse mode by posting or cancelling, and is called before moves,
    // sorting, filtering and refresh. Details go first, while this row is still current.
    postDetails();
    if (!editing())
        return;
    updateRecord();
    // Tested again, because a flushed editor may itself have posted or cancelled.
    if (!editing())
        return;
    if (m_touched)
        post();
    else
        cancel();
}

void TTable::post()
{
    // Writes the modified fields to the database first, then brings the slot, the order, the link
    // index and the view into line. If the INSERT or UPDATE throws, the state and the buffer are
    // untouched, so the user can correct the value and post again.
    checkActive();
    ensureView();
    if (!editing())
        return;
    updateRecord();
    if (!editing())
        return;
    fire(BeforePost);
    // A BeforePost handler may still change fields, which is why columns are gathered only below.
    // It may also end the edit, and then nothing is left to write.
    if (!editing())
        return;
    sql::Database &db = m_conn->db();
    const QString &table = m_quotedTable;
    QStringList cols;
    QVariantList params;
    // Only modified fields are written. The key column takes part only in an INSERT, and only when
    // it holds a value; otherwise it is left to the database.
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_modified.value(i) &&
            (i != m_keyIndex || (m_state == dsInsert && !m_buffer.values[i].isNull()))) {
            cols << m_quotedFields[i];
            params << m_buffer.values[i];
        }

    if (m_state == dsInsert) {
        // SQL has no INSERT with an empty column list, so a row with nothing set needs this form.
        if (cols.isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql::Statement &st = cached(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, cols.join(u','), marks.join(u',')));
            st.bindAll(params);
            st.run();
        }
        // Must be read before anything else inserts on this connection, since SQLite keeps only
        // the latest rowid.
        const qint64 key = db.lastInsertId();
        // read back the row: the table's defaults fill what was not set
        Row r;
        r.key = key;
        r.values.resize(int(m_fields.size()));
        QStringList names;
        QVector<int> map;
        for (int i = 0; i < int(m_fields.size()); ++i)
            if (!m_lazy.value(i)) {
                names << m_quotedFields[i];
                map << i;
            }
        if (!names.isEmpty()) {
            sql::Statement &st = cached(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(names.join(u','), table));
            st.bind(1, key);
            if (st.step())
                for (int j = 0; j < map.size(); ++j)
                    r.values[map[j]] = readColumn(st, j, m_fields[size_t(map[j])]->dataType());
            st.reset();
        }
        // SQLite may give a deleted row's rowid to a new one, so values cached under that key
        // could belong to the old row.
        m_lazyCache.remove(key);
        const int slot = addSlot(r);
        placeSorted(slot);
        indexAdd(slot);
        m_state = dsBrowse;
        m_buffer = Row();
        rebuildView(false);
        // The new row may be hidden by the filter or belong to another master. Then the cursor
        // returns to its earlier place, kept inside the view: a saved 7 with 5 rows left becomes
        // 4.
        m_cur = m_view.isEmpty() ? -1 : qBound(0, m_savedCur < 0 ? 0 : m_savedCur, int(m_view.size()) - 1);
        if (const int i = viewIndexOf(key); i >= 0)
            m_cur = i;
    } else {
        const qint64 key = m_buffer.key;
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString &c : std::as_const(cols))
                sets << c + QStringLiteral("=?");
            sql::Statement &st = cached(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(table, sets.join(u',')));
            st.bindAll(params);
            // The key follows the SET values: with two modified columns they take marks 1 and 2,
            // and the key takes 3.
            st.bind(int(params.size()) + 1, key);
            st.run();
        }
        // The edited row is usually the current one, which spares the search by key.
        const int slot = m_cur >= 0 && m_cur < m_view.size() && m_keys[size_t(m_view[m_cur])] == key
                             ? m_view[m_cur]
                             : slotOfKey(key);
        if (slot >= 0) {
            // out of its old place (and link value), into its new one
            unplaceSorted(slot);
            indexRemove(slot);
            for (int i = 0; i < int(m_fields.size()); ++i)
                if (m_modified.value(i)) {
                    // A lazy value has no cell to update, so its cached copy is dropped and the
                    // next read fetches the new one.
                    if (m_lazy.value(i))
                        m_lazyCache.remove(key);
                    else
                        setCell(slot, i, m_buffer.values[i]);
                }
            placeSorted(slot);
            indexAdd(slot);
        }
        m_state = dsBrowse;
        m_buffer = Row();
        rebuildView(false);
        // When the edit has taken the row out of the view, the first row stays current, as set by
        // rebuildView().
        if (const int i = viewIndexOf(key); i >= 0)
            m_cur = i;
    }
    m_bof = m_eof = m_view.isEmpty();
    Q_EMIT stateChanged();
    notifyDetails(false);
    emitData();
    emitCurrent();
    fire(AfterPost);
}

void TTable::cancel()
{
    if (!editing())
        return;
    const bool wasInsert = m_state == dsInsert;
    m_state = dsBrowse;
    m_buffer = Row();
    if (wasInsert) {
        // Goes back to the row that was current before the insert, kept inside the view.
        // Cancelling an edit needs no move, because the cursor never left its row.
        m_cur = m_view.isEmpty() ? -1 : qBound(0, m_savedCur < 0 ? 0 : m_savedCur, int(m_view.size()) - 1);
        m_bof = m_cur <= 0;
        m_eof = m_view.isEmpty();
    }
    Q_EMIT stateChanged();
    notifyDetails(false);
    emitData();
    emitCurrent();
    fire(AfterCancel);
    if (wasInsert)
        fire(AfterScroll);
}

void TTable::deleteRecord()
{
    checkActive();
    ensureView();
    checkWritable();
    postDetails();
    // An unsaved row exists only in the buffer, so deleting it is just a cancel and the database
    // is not touched.
    if (m_state == dsInsert) {
        cancel();
        return;
    }
    if (m_state == dsEdit)
        cancel();
    if (m_view.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    // Fires before any change, so a handler that throws stops the deletion.
    fire(BeforeDelete);
    const int slot = m_view[m_cur];
    const qint64 key = m_keys[size_t(slot)];
    sql::Statement &st = cached(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(sql::quoteIdent(m_tableName)));
    st.bind(1, key);
    st.run();
    const int pos = m_cur;
    // The slot leaves the order and the link index before it is freed, so neither still lists a
    // freed slot.
    unplaceSorted(slot);
    indexRemove(slot);
    freeSlot(slot);
    m_lazyCache.remove(key);
    rebuildView(false);
    // The position stays, so the row after the deleted one becomes current. After deleting the
    // last of 5 rows, position 4 becomes 3.
    m_cur = m_view.isEmpty() ? -1 : qMin(pos, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.isEmpty();
    notifyDetails(false);
    emitData();
    emitCurrent();
    fire(AfterDelete);
    fire(AfterScroll); // a neighbour became current
}

void TTable::refresh()
{
    checkActive();
    ensureView();
    checkBrowseMode();
    std::optional<qint64> key;
    if (m_cur >= 0 && m_cur < m_view.size())
        key = m_keys[size_t(m_view[m_cur])];
    const int pos = m_cur;
    // a detail reads only its master's rows; the whole table is read again
    // only when it is next shown whole
    const bool linked = m_master && m_master->dataSet() && m_master->dataSet()->active() && m_detailFieldIndex >= 0;
    const QVariant mv = linked ? masterValue() : QVariant();
    if (linked && !mv.isNull() && mv.isValid() && !m_groupText.isEmpty()) {
        const QString k = linkKey(mv);
        reloadGroup(mv, k);
        // The rows of other masters were not read again and may be out of date. The mark makes
        // rebuildView() reload the table once it is shown without a link.
        m_groupsStale = true;
    } else {
        loadRows(true);
    }
    rebuildView(false);
    // Goes back to the same row by key. If it is no longer in the view, the old position is used,
    // kept within the rows that remain.
    const int found = key ? viewIndexOf(*key) : -1;
    if (found >= 0)
        m_cur = found;
    if (found < 0 && !m_view.isEmpty())
        m_cur = qBound(0, pos, int(m_view.size()) - 1);
    m_bof = m_cur <= 0;
    m_eof = m_view.isEmpty();
    notifyDetails(false);
    emitData();
    emitCurrent();
    fire(AfterRefresh);
}

void TTable::setFilter(const Filter &f)
{
    m_filter = f;
    // With filtering off the condition is only stored, and setFiltered(true) applies it later.
    if (m_filtered && active()) {
        checkBrowseMode();
        ensureView();
        rebuildView(false);
        notifyDetails(false);
        fire(AfterScroll);
        emitData();
        emitCurrent();
    }
}

void TTable::setFiltered(bool on)
{
    // Pending edits are settled even when the flag turns out to be unchanged.
    if (active()) {
        checkBrowseMode();
        ensureView();
    }
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (active()) {
        rebuildView(false);
        notifyDetails(false);
        fire(AfterScroll);
        emitData();
        emitCurrent();
    }
}

TTable::Bookmark TTable::bookmark() const
{
    ensureView();
    // A bookmark is a row key, not a position, so it survives sorting and filtering. A closed or
    // empty table gives none.
    if (!active() || m_cur < 0 || m_cur >= m_view.size())
        return std::nullopt;
    return m_keys[size_t(m_view[m_cur])];
}

bool TTable::bookmarkValid(const Bookmark &b) const
{
    ensureView();
    if (!b)
        return false;
    for (int i : m_view)
        if (m_keys[size_t(i)] == *b)
            return true;
    return false;
}

void TTable::gotoBookmark(const Bookmark &b)
{
    checkActive();
    ensureView();
    checkBrowseMode();
    // An empty bookmark is accepted and moves nothing, but one whose row is not in the view
    // throws.
    if (!b)
        return;
    if (const int i = viewIndexOf(*b); i >= 0) {
        m_cur = i;
        m_bof = m_eof = false;
        afterMove(true);
        return;
    }
    throw EDatabaseError(QStringLiteral("%1: Record not found").arg(objectName()));
}

TField *TTable::findField(const QString &name) const
{
    // views ask by the name as written, many times a second: no case folding then
    if (auto exact = m_exactIndex.constFind(name); exact != m_exactIndex.constEnd())
        return m_fields[size_t(*exact)].get();
    auto it = m_fieldIndex.constFind(name.toLower());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

TField *TTable::fieldByName(const QString &name) const
{
    TField *f = findField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

int TTable::viewRowCount() const
{
    ensureView();
    // Counts the unsaved row too, unlike recordCount(), so a grid has a line to show it in.
    return int(m_view.size()) + (m_state == dsInsert ? 1 : 0);
}

bool TTable::isInsertRow(int viewRow) const
{
    ensureView();
    return m_state == dsInsert && viewRow == m_insertPos;
}

QVariant TTable::lazyValue(qint64 key, int fieldIndex) const
{
    // Fetches all lazy columns of a row with one SELECT and caches them together, so a second lazy
    // column of that row costs no further read. A key without a row is cached as nulls.
    auto it = m_lazyCache.find(key);
    if (it == m_lazyCache.end()) {
        QVector<QVariant> vals(int(m_fields.size()));
        if (m_conn && m_conn->connected()) {
            // one prepared statement per open table: a panel reads several pictures at a time
            if (!m_lazyStmt) {
                QStringList names;
                m_lazyMap.clear();
                for (int i = 0; i < m_lazy.size(); ++i)
                    if (m_lazy[i]) {
                        names << sql::quoteIdent(m_fields[size_t(i)]->fieldName());
                        m_lazyMap << i;
                    }
                m_lazyStmt = std::make_unique<sql::Statement>(
                    m_conn->db(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                                      .arg(names.join(u','), sql::quoteIdent(m_tableName)));
            }
            sql::Statement &st = *m_lazyStmt;
            st.reset();
            st.bind(1, key);
            if (st.step())
                for (int j = 0; j < m_lazyMap.size(); ++j)
                    vals[m_lazyMap[j]] = readColumn(st, j, m_fields[size_t(m_lazyMap[j])]->dataType());
            st.reset();
        }
        // Keeps at most 64 rows and drops the one loaded first. Reading a cached row does not
        // renew its place.
        if (m_lazyOrder.size() >= 64)
            m_lazyCache.remove(m_lazyOrder.takeFirst());
        m_lazyOrder.append(key);
        it = m_lazyCache.insert(key, vals);
    }
    return (*it)[fieldIndex];
}

QVariant TTable::valueAt(int viewRow, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QVariant();
    ensureView();
    const bool lazy = m_lazy.value(fieldIndex);
    if (isInsertRow(viewRow))
        return lazy && !m_modified.value(fieldIndex) ? QVariant() : m_buffer.values[fieldIndex];
    const int slot = viewSlot(viewRow);
    if (slot < 0)
        return QVariant();
    // The row under edit shows its buffer, so a grid follows the typing before the post. An
    // unmodified lazy column is still read from the database, because edit() left it empty in the
    // buffer.
    if (m_state == dsEdit && m_cur >= 0 && m_cur < m_view.size() && slot == m_view[m_cur]) {
        if (!lazy || m_modified.value(fieldIndex))
            return m_buffer.values[fieldIndex];
        return lazyValue(m_buffer.key, fieldIndex);
    }
    if (lazy)
        return lazyValue(m_keys[size_t(slot)], fieldIndex);
    return cellValue(slot, fieldIndex);
}

QVariant TTable::currentValue(int fieldIndex) const
{
    // A closed table or an unknown index gives null, so field getters return empty values instead
    // of failing.
    if (!active() || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QVariant();
    ensureView();
    if (editing()) {
        if (m_lazy.value(fieldIndex) && !m_modified.value(fieldIndex))
            return m_state == dsInsert ? QVariant() : lazyValue(m_buffer.key, fieldIndex);
        return m_buffer.values[fieldIndex];
    }
    if (m_cur < 0 || m_cur >= m_view.size())
        return QVariant();
    const int slot = m_view[m_cur];
    if (m_lazy.value(fieldIndex))
        return lazyValue(m_keys[size_t(slot)], fieldIndex);
    return cellValue(slot, fieldIndex);
}

void TTable::setCurrentValue(int fieldIndex, const QVariant &v)
{
    checkActive();
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // Nothing reaches the database here. m_modified picks the columns post() will write, and
    // m_touched makes checkBrowseMode() post the row instead of cancelling it.
    m_buffer.values[fieldIndex] = v;
    m_modified[fieldIndex] = true;
    m_touched = true;
    Q_EMIT fieldChanged(fieldIndex);
}

// ---------------------------------------------------------------- TQuery

void TQuery::execSQL()
{
    // Runs the query's own text as a script and keeps no rows; it works without opening the
    // dataset.
    if (!connection())
        throw EDatabaseError(QStringLiteral("%1: no connection").arg(objectName()));
    connection()->db().exec(sql());
}

void TQuery::execSQL(const QString &statement, const QVariantList &params)
{
    if (!connection())
        throw EDatabaseError(QStringLiteral("%1: no connection").arg(objectName()));
    // A local statement, outside the cache, so it is released when the function returns or throws.
    sql::Statement st(connection()->db(), statement);
    st.bindAll(params);
    st.run();
}

void TTable::connectionDestroyed()
{
    // Called from the connection's destructor, so the statements go while their database still
    // exists. Clearing m_conn keeps this table's destructor from detaching from a destroyed
    // object. No signals or events are sent, unlike close().
    m_lazyStmt.reset();
    m_stmtCache.clear();
    m_conn = nullptr;
    m_state = dsInactive;
}
