#pragma once

#include "data/dataset/FieldFormat.h"
#include "data/dataset/Filter.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TConnection;
class TTable;
class TDataSource;
namespace sql {
class Statement;
}

enum class FieldType { Integer, Float, String, Blob };
/// How a LIKE pattern is matched: most catalogue patterns are %text% or a whole text.
enum class LikeShape { General, Whole, Contains, Prefix, Suffix, Any };

/// One column of a table object, read and written on its current row.
class TField {
public:
    TField(TTable *table, int index, const QString &name, FieldType type);

    const QString &fieldName() const { return m_name; }
    int index() const { return m_index; }
    FieldType dataType() const { return m_type; }
    TTable *dataSet() const { return m_table; }

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    /// "True"/"Yes" texts and non-zero numbers read as true.
    bool asBoolean() const;
    QByteArray asBytes() const;

    /// Writes into the edit buffer; the table must be editing or inserting.
    /// Values outside the field's range are refused with EDatabaseError.
    void setValue(const QVariant &v);
    void setAsString(const QString &s) { setValue(s); }
    void setAsFloat(double d) { setValue(d); }
    void setAsInteger(qint64 i) { setValue(i); }
    /// Text columns store "True"/"False".
    void setAsBoolean(bool b);
    void clear() { setValue(QVariant()); }

    /// Shown text (display mask, or general format for numbers).
    QString displayText() const;
    QString displayTextOf(const QVariant &v) const;
    /// Text offered for editing (edit mask).
    QString editText() const;
    /// Parses a typed text in the user's number format and writes it;
    /// raises EConvertError for a text that is not a number.
    void setText(const QString &text);

    void setDisplayFormat(const QString &m) { m_display = FieldFormat(m); }
    void setEditFormat(const QString &m) { m_edit = FieldFormat(m); }
    const FieldFormat &displayFormat() const { return m_display; }
    const FieldFormat &editFormat() const { return m_edit; }
    void setRange(double minValue, double maxValue);
    bool hasRange() const { return m_hasRange; }
    void setAlignment(Qt::Alignment a) { m_align = a; }
    Qt::Alignment alignment() const { return m_align; }
    void setSize(int size) { m_size = size; }
    int size() const { return m_size; }
    void setDisplayWidth(int w) { m_displayWidth = w; }
    int displayWidth() const { return m_displayWidth; }
    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool readOnly() const { return m_readOnly; }

    QVariant convert(const QVariant &v) const;

private:
    TTable *m_table;
    int m_index;
    QString m_name;
    FieldType m_type;
    FieldFormat m_display, m_edit;
    bool m_hasRange = false;
    double m_min = 0, m_max = 0;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignVCenter;
    int m_size = 32767;
    int m_displayWidth = 0;
    bool m_readOnly = false;
};

/// A conversion error of a typed text (not a storage error).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &msg) : std::runtime_error(msg.toStdString()), m_msg(msg) {}
    const QString &message() const { return m_msg; }

private:
    QString m_msg;
};

/// A table object: one table of its connection as an ordered list of rows with
/// one current row, filtered, optionally the detail of a master data source.
/// Rows are held in memory; large blob columns can be read on demand.
class TTable : public QObject {
    Q_OBJECT
public:
    enum State { dsInactive, dsBrowse, dsEdit, dsInsert };
    using Handler = std::function<void(TTable *)>;
    using Bookmark = std::optional<qint64>;

    explicit TTable(const QString &name, QObject *parent = nullptr);
    ~TTable() override;

    // configuration
    void setConnection(TConnection *c);
    TConnection *connection() const { return m_conn; }
    void setTableName(const QString &t) { m_tableName = t; }
    const QString &tableName() const { return m_tableName; }
    /// "A;B:D": fields in order, ":D" descending. The key breaks ties.
    void setIndexFieldNames(const QString &order);
    const QString &indexFieldNames() const { return m_orderText; }
    void setMasterSource(TDataSource *master, const QString &masterField, const QString &detailField);
    TDataSource *masterSource() const { return m_master; }
    void setCaseInsensitive(bool ci) { m_caseInsensitive = ci; }
    bool caseInsensitive() const { return m_caseInsensitive; }
    /// Blob columns read only when a row's value is asked for.
    void setLazyFields(const QStringList &fields) { m_lazyNames = fields; }
    /// Columns that must exist; opening fails with the engine's message otherwise.
    void setRequiredFields(const QStringList &fields) { m_required = fields; }
    /// A read-only result of a statement instead of a table.
    void setSQL(const QString &sqlText) { m_sql = sqlText; }
    const QString &sql() const { return m_sql; }
    void setReadOnly(bool ro) { m_readOnlyTable = ro; }
    /// Also true on a read-only connection.
    bool readOnly() const;

    // field formats survive close/open: they are kept by field name
    void setFieldDisplayFormat(const QString &field, const QString &mask);
    void setFieldEditFormat(const QString &field, const QString &mask);
    void setFieldRange(const QString &field, double minValue, double maxValue);
    void setFieldAlignment(const QString &field, Qt::Alignment a);
    void setFieldSize(const QString &field, int size, int displayWidth = 0);

    // life cycle
    void open();
    void close();
    bool active() const { return m_state != dsInactive; }
    State state() const { return m_state; }
    bool editing() const { return m_state == dsEdit || m_state == dsInsert; }

    // navigation
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { ensureView(); return m_bof; }
    bool eof() const { ensureView(); return m_eof; }
    bool isEmpty() const;
    int recordCount() const;
    /// Index of the current row in the view, -1 when there is none.
    int currentRow() const;
    void moveToRow(int row);
    bool locate(const QString &field, const QVariant &value);

    // editing
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void refresh();
    /// Posts a pending edit (the details' ones first), as any move does.
    void checkBrowseMode();

    // filter
    void setFilter(const Filter &f);
    const Filter &filter() const { return m_filter; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // bookmarks (the row key)
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &b) const;
    void gotoBookmark(const Bookmark &b);

    // fields
    TField *fieldByName(const QString &name) const;
    TField *findField(const QString &name) const;
    int fieldCount() const { return int(m_fields.size()); }
    TField *field(int i) const { return m_fields[size_t(i)].get(); }
    QString keyField() const { return m_keyName; }

    // views
    /// Rows a view shows: the committed rows plus a row being inserted.
    int viewRowCount() const;
    QVariant valueAt(int viewRow, int fieldIndex) const;
    bool isInsertRow(int viewRow) const;
    /// Suppresses view notifications while a routine walks the rows.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }
    /// Controls that hold typed text write it into their field before a post.
    void addEditor(QObject *owner, std::function<void()> flush);
    void removeEditor(QObject *owner);
    void updateRecord();

    // event hooks (one handler each; they may raise)
    Handler BeforePost, AfterPost, AfterOpen, AfterClose, AfterInsert, AfterEdit, AfterCancel, BeforeDelete,
        AfterDelete, AfterRefresh, AfterScroll;

    // internal, for the connection and the value access of fields
    void closeForConnection();
    void connectionDestroyed();
    QVariant currentValue(int fieldIndex) const;
    void setCurrentValue(int fieldIndex, const QVariant &v);

Q_SIGNALS:
    /// Rows or their values changed (open, close, post, delete, refresh, filter, master move).
    void dataChanged();
    /// The current row moved.
    void currentChanged();
    void stateChanged();
    /// A field of the edit buffer changed (-1: all of them).
    void fieldChanged(int fieldIndex);

private:
    /// A row handed in or out (the edit buffer, a row read back after a post).
    struct Row {
        qint64 key = 0;
        QVector<QVariant> values;
    };
    /// One stored value: 16 bytes; a text of up to 4 units sits in the cell,
    /// a longer one in the table's text store.
    struct Cell {
        enum Tag : quint8 { Null, Int, Real, Text, Blob };
        static constexpr quint32 kInline = 4;
        union {
            qint64 i;
            double d;
            const char16_t *s;
            char16_t in[kInline];
        } v{0};
        quint32 len = 0;
        Tag tag = Null;
        QStringView text() const { return QStringView(len <= kInline ? v.in : v.s, qsizetype(len)); }
    };
    friend class TField;

    void loadRows(bool reuseSchema = false);
    void readRows(sql::Statement &st);
    // rows live in slots that keep their place; m_sorted holds them in sort order
    void clearRows();
    int addSlot(const Row &r);
    int newSlot(qint64 key);
    const Cell &cell(int slot, int field) const { return m_columns[size_t(field)][size_t(slot)]; }
    Cell &cellRef(int slot, int field) { return m_columns[size_t(field)][size_t(slot)]; }
    void setText(int field, Cell &c, QStringView s);
    void setCell(int slot, int field, const QVariant &v);
    void readCell(const sql::Statement &st, int col, int slot, int field);
    QVariant cellValue(int slot, int field) const;
    const char16_t *storeText(int field, QStringView s);
    int compareSlots(int a, int b) const;
    static int compareCells(const Cell &a, const Cell &b, const std::vector<QByteArray> &blobs);
    void freeSlot(int slot);
    int sortedPos(int slot) const;
    void placeSorted(int slot);
    void unplaceSorted(int slot);
    // a detail's rows by link value, each list in sort order
    static QString linkKey(const QVariant &v);
    void buildLinkIndex();
    void indexAdd(int slot);
    void indexRemove(int slot);
    /// Reads the rows of one link value again (a detail's refresh).
    void reloadGroup(const QVariant &mv, const QString &key);
    int slotOfKey(qint64 key) const;
    QVariant readColumnOf(const sql::Statement &st, int col, int fieldIndex) const;
    // a detail follows its master's moves when it is next read
    void ensureView() const { if (m_viewStale) const_cast<TTable *>(this)->refreshStaleView(); }
    void refreshStaleView();
    bool controlsHeld() const;
    void flushHeld();
    /// A statement prepared once per open table and reused.
    sql::Statement &cached(const QString &text);
    void rebuildView(bool keepCurrent);
    // a filter with its fields resolved, so a scan of many rows does no look-ups
    struct Cond {
        Filter::Kind kind = Filter::None;
        int field = -1;
        bool numeric = false;
        double number = 0;
        QString text;
        bool folded = false; // the table ignores case: text is folded
        // LIKE patterns without _ and with % only at the ends need no general matcher
        LikeShape shape = LikeShape::General;
        QString needle;
        std::vector<Cond> parts;
    };
    Cond compile(const Filter &f) const;
    bool matches(const Cond &c, int slot) const;

    /// Position of the row with this key in the view, -1 when it is not shown.
    int viewIndexOf(qint64 key) const;
    QVariant lazyValue(qint64 key, int fieldIndex) const;
    /// The slot a view row shows; -1 for none (and for the row being inserted).
    int viewSlot(int viewRow) const;
    void setCurrent(int row);
    void linkToMaster();
    void startInsert(bool atCurrent);
    void afterMove(bool fireScroll = true);
    void notifyDetails(bool force);
    /// Posts the pending edits of every detail before this table moves or closes.
    void postDetails();
    void masterChanged(bool force);
    QVariant masterValue() const;
    void checkActive() const;
    void checkWritable() const;
    void fire(const Handler &h) { if (h) h(this); }
    void emitData();
    void emitCurrent();
    void applyFieldSettings(TField *f);

    TConnection *m_conn = nullptr;
    QString m_tableName, m_orderText, m_sql, m_keyName;
    struct OrderPart { QString name; int index = -1; bool desc = false; };
    QVector<OrderPart> m_order;
    TDataSource *m_master = nullptr;
    QPointer<TTable> m_linkedMaster; // the table whose details list holds this one
    QMetaObject::Connection m_masterGone;
    QString m_masterFieldName, m_detailFieldName;
    int m_detailFieldIndex = -1;
    QVariant m_lastMasterValue;
    bool m_masterWasActive = false;
    bool m_caseInsensitive = false;
    bool m_readOnlyTable = false;
    QStringList m_lazyNames, m_required;
    QVector<bool> m_lazy;
    int m_keyIndex = -1;

    std::vector<std::unique_ptr<TField>> m_fields;
    QString m_quotedTable;
    QStringList m_quotedFields;
    QHash<QString, int> m_fieldIndex; // by lower-case name
    QHash<QString, int> m_exactIndex;
    // rows in slots that keep their place: key, whether in use, and a cell in
    // each column (a column's cells side by side, so a filter scans them in order)
    std::vector<qint64> m_keys;
    std::vector<quint8> m_live;
    std::vector<std::vector<Cell>> m_columns;
    size_t m_ncols = 0;
    // a column's texts side by side: a filter reads them in memory order
    struct TextStore {
        std::vector<std::unique_ptr<char16_t[]>> chunks;
        char16_t *pos = nullptr;
        size_t left = 0, next = 256;
    };
    std::vector<TextStore> m_texts;
    std::vector<QByteArray> m_blobs;
    std::vector<int> m_freeSlots;
    QVector<int> m_sorted;
    QHash<QString, QVector<int>> m_linkIndex;
    bool m_linkIndexValid = false;
    bool m_viewStale = false, m_staleForce = false;
    // after a detail's refresh, the whole table is read again when shown whole
    bool m_groupsStale = false;
    QVector<int> m_view;
    int m_cur = -1;
    bool m_bof = true, m_eof = true;
    State m_state = dsInactive;
    Row m_buffer;
    QVector<bool> m_modified;
    bool m_touched = false; // a field was written since edit/append (the link value does not count)
    int m_insertPos = -1;
    int m_savedCur = -1;
    Filter m_filter;
    bool m_filtered = false;
    int m_disabled = 0;
    bool m_pendingData = false, m_pendingCurrent = false;
    QList<QPair<QObject *, std::function<void()>>> m_editors;
    QList<TTable *> m_details;
    mutable QHash<qint64, QVector<QVariant>> m_lazyCache;
    mutable QList<qint64> m_lazyOrder;
    mutable std::unique_ptr<sql::Statement> m_lazyStmt;
    std::map<QString, std::unique_ptr<sql::Statement>> m_stmtCache;
    QString m_selectText, m_unsortedText, m_groupText;
    QVector<int> m_selectMap;
    mutable QVector<int> m_lazyMap;
    struct Settings { QString display, edit; bool range = false; double lo = 0, hi = 0;
                      std::optional<Qt::Alignment> align; int size = 0, width = 0; };
    QHash<QString, Settings> m_settings;
};

/// The named link through which controls show and edit a table object.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(const QString &name, QObject *parent = nullptr) : QObject(parent) { setObjectName(name); }
    void setDataSet(TTable *t) { m_table = t; }
    TTable *dataSet() const { return m_table; }

private:
    QPointer<TTable> m_table;
};

/// A statement object: runs its text, or opens it as a read-only result.
class TQuery : public TTable {
    Q_OBJECT
public:
    explicit TQuery(const QString &name, QObject *parent = nullptr) : TTable(name, parent) {}
    void setSQLText(const QString &s) { setSQL(s); }
    /// Runs the text as a script on the connection.
    void execSQL();
    /// Runs one statement with bound parameters.
    void execSQL(const QString &statement, const QVariantList &params);
};
