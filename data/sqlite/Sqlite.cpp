/*
 * Wraps the SQLite C interface in objects that own their handles and turn failed calls into
 * EDatabaseError. A Database has to be open before a Statement is prepared on it, and has to
 * outlive that statement, which keeps a reference for reporting errors. A statement is bound
 * (parameters count from 1), stepped row by row, read by column (counted from 0) and reset before
 * it is bound again. Errors met on an open connection pass through one translation, which names
 * the file when it is locked or damaged. A Transaction ties BEGIN and its end to a scope.
 */
#include "data/sqlite/Sqlite.h"

#include <sqlite3.h>

#include <exception>

EDatabaseError::EDatabaseError(const QString &message, int code, const QString &details)
    : std::runtime_error(message.toStdString()), m_message(message), m_details(details), m_code(code)
{
}

namespace sql {

namespace {
// The program is the only user of its files: a lock is held by another program,
// and waiting long for it only freezes the window before the same error.
constexpr int BusyWaitMs = 250;

QString lockedText(const QString &path, const QString &engineMessage)
{
    // Both places are filled in a single pass, so a "%2" inside the path stays as it is.
    return QStringLiteral("The file \"%1\" is locked: another program holds it. Close the file there and try "
                          "again (%2).")
        .arg(path, engineMessage);
}

// a damaged page is met when it is read, long after the open: the message names the file
QString damagedText(const QString &path, const QString &engineMessage)
{
    return QStringLiteral("The file \"%1\" is damaged (%2).").arg(path, engineMessage);
}

QString engineText(int extended, const QString &path, const QString &engineMessage)
{
    // The low byte of an extended code is the primary one: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    switch (extended & 0xff) {
    case SQLITE_BUSY: return lockedText(path, engineMessage);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return damagedText(path, engineMessage);
    default: return engineMessage;
    }
}
} // namespace

Database::~Database() { close(); }

// Closes the former connection first, and m_db is set only on success, so a failed open leaves the
// object closed.
void Database::open(const QString &path, OpenMode mode)
{
    close();
    // one thread uses a connection: the program has no thread of its own
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    // Without the CREATE flag a missing file is an error and no empty database appears in its
    // place.
    case ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3 *db = nullptr;
    const QByteArray utf8 = path.toUtf8();
    int rc = sqlite3_open_v2(utf8.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It carries the message, so it is
        // read before the handle is closed; without one the text comes from the code alone.
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        int ext = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw EDatabaseError(msg, ext, QStringLiteral("Cannot open database \"%1\"").arg(path));
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 1);
    // These settings belong to the connection and not to the file, so each open makes them again.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // a double-quoted name that matches no column must be an error, not a text;
    // schemas keep their double-quoted defaults ("True", "Room")
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_busy_timeout(m_db, BusyWaitMs);
}

void Database::close()
{
    if (m_db) {
        // The v2 form lets a connection with unfinalized statements linger until the last of them
        // is finalized, so a Statement destroyed after this call still has a valid handle.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Always throws; step() relies on that, having no return after its call. Call it directly after
// the failure, because SQLite keeps only the state of the latest call on the connection.
void Database::raise(int rc, const QString &context) const
{
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    msg = engineText(ext, m_path, msg);
    QString details = QStringLiteral("SQLite error %1").arg(ext);
    if (!context.isEmpty())
        details += QStringLiteral("\n") + context;
    throw EDatabaseError(msg, ext, details);
}

// Runs every statement in the text and stops at the first that fails. Outside a transaction, the
// ones before it keep their effect.
void Database::exec(const QString &sql)
{
    if (!m_db)
        throw EDatabaseError(QStringLiteral("Database is not open"));
    char *err = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        // The message was allocated by SQLite and is freed here, after its copy is taken.
        sqlite3_free(err);
        msg = engineText(sqlite3_extended_errcode(m_db), m_path, msg);
        // The SQL is put in last, so a "%1" within it is not taken for a place to fill.
        throw EDatabaseError(msg, sqlite3_extended_errcode(m_db),
                             QStringLiteral("SQLite error %1\n%2").arg(sqlite3_extended_errcode(m_db)).arg(sql));
    }
}

qint64 Database::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
int Database::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
QString Database::errorMessage() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(); }

Statement::Statement(Database &db, const QString &sql) : m_db(db)
{
    if (!db.handle())
        throw EDatabaseError(QStringLiteral("Database is not open"));
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement of the text is prepared; the rest is ignored, as no tail pointer is
    // passed. On an error m_stmt stays null, so throwing from the constructor leaks nothing.
    int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        db.raise(rc, sql);
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// An invalid or null variant is bound as NULL, and types without a case of their own as UTF-8
// text.
Statement &Statement::bind(int index, const QVariant &value)
{
    int rc;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, as the local bytes are gone before
            // the statement is stepped. An empty array still has a non-null pointer and so becomes
            // an empty blob, not NULL.
            rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        m_db.raise(rc);
    return *this;
}

Statement &Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

bool Statement::step()
{
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.raise(rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
}

// Steps to the end and discards any rows, for statements run for their effect.
void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // The result is ignored because it only repeats the error of the last step, which step() has
    // already thrown.
    sqlite3_reset(m_stmt);
    // sqlite3_reset() keeps the bound values; clearing them makes a parameter left out next time
    // NULL and not the previous value.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }
QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
QString Statement::columnDeclType(int i) const
{
    // Null for a column that is an expression, such as count(*), which has no declared type.
    const char *t = sqlite3_column_decltype(m_stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

// Goes by the type stored in the current row, so one column can give different types from row to
// row.
QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT: return QVariant(text(i));
    case SQLITE_BLOB: return QVariant(blob(i));
    default: return QVariant();
    }
}

Statement::ColumnType Statement::type(int i) const
{
    // The cast below is right only while the enum has SQLite's own numbers.
    static_assert(SQLITE_INTEGER == Integer && SQLITE_FLOAT == Real && SQLITE_TEXT == Text && SQLITE_BLOB == Blob &&
                  SQLITE_NULL == Null);
    return ColumnType(sqlite3_column_type(m_stmt, i));
}

bool Statement::isNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }
qint64 Statement::int64(int i) const { return sqlite3_column_int64(m_stmt, i); }
double Statement::real(int i) const { return sqlite3_column_double(m_stmt, i); }
QString Statement::text(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    // The length is asked after the text, as sqlite3_column_text() may convert the value and
    // change its size in bytes.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i)) : QString();
}
// The view is not a copy: it ends with the next step or reset, or when the column is read in
// another encoding.
QStringView Statement::text16(int i) const
{
    const auto *p = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, i));
    return p ? QStringView(p, sqlite3_column_bytes16(m_stmt, i) / 2) : QStringView();
}
QByteArray Statement::blob(int i) const
{
    const void *p = sqlite3_column_blob(m_stmt, i);
    int n = sqlite3_column_bytes(m_stmt, i);
    // SQLite returns a null pointer for an empty blob too, so only isNull() or type() tells it
    // from NULL.
    return p ? QByteArray(static_cast<const char *>(p), n) : QByteArray();
}

Transaction::Transaction(Database &db) : m_db(db), m_uncaught(std::uncaught_exceptions())
{
    m_db.exec(QStringLiteral("BEGIN"));
}

// Leaving the scope normally commits; leaving it through an exception rolls back. An error in
// either is swallowed, so a caller that must know whether the commit worked calls commit().
Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        // Compared with the count at construction and not with zero: a transaction begun in a
        // destructor while an exception unwinds starts at 1, still finds 1 at its normal end, and
        // commits.
        if (std::uncaught_exceptions() > m_uncaught)
            m_db.exec(QStringLiteral("ROLLBACK"));
        else
            m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // a destructor must not throw; a failed commit leaves SQLite rolling back
    }
}

void Transaction::commit()
{
    m_done = true;
    m_db.exec(QStringLiteral("COMMIT"));
}

// Doubles inner quotes so that any name stays one identifier: a"b becomes "a""b".
QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace sql
