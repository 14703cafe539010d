#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

/// The one error type of the storage layer: carries the engine's own message
/// and its extended result code.
class EDatabaseError : public std::runtime_error {
public:
    EDatabaseError(const QString &message, int code = 0, const QString &details = {});
    const QString &message() const { return m_message; }
    const QString &details() const { return m_details; }
    int code() const { return m_code; }

private:
    QString m_message;
    QString m_details;
    int m_code;
};

namespace sql {

class Statement;

/// RAII SQLite connection. Opened with extended result codes, defensive mode
/// and trusted_schema=OFF: project and catalogue files come from outside.
class Database {
public:
    enum OpenMode { ReadWriteCreate, ReadWrite, ReadOnly };

    Database() = default;
    explicit Database(const QString &path, OpenMode mode = ReadWriteCreate) { open(path, mode); }
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void open(const QString &path, OpenMode mode = ReadWriteCreate);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }

    /// Runs one or more statements without parameters.
    void exec(const QString &sql);
    qint64 lastInsertId() const;
    int changes() const;
    QString errorMessage() const;
    sqlite3 *handle() const { return m_db; }

    /// Raises EDatabaseError with the engine's message for result code rc.
    [[noreturn]] void raise(int rc, const QString &context = {}) const;

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

/// A prepared statement; values are bound, never spliced into the text.
class Statement {
public:
    Statement(Database &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    /// Binds by 1-based position. Null QVariant binds NULL; QByteArray binds a blob.
    Statement &bind(int index, const QVariant &value);
    Statement &bindAll(const QVariantList &values);
    /// Steps once; true while a row is available.
    bool step();
    /// Steps to completion (for statements without result rows).
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QString columnDeclType(int i) const;
    QVariant value(int i) const;
    bool isNull(int i) const;
    /// The storage class of column i: Integer, Real, Text, Blob or Null.
    enum ColumnType { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
    ColumnType type(int i) const;
    qint64 int64(int i) const;
    double real(int i) const;
    QString text(int i) const;
    /// The text of column i as UTF-16, valid until the next step or reset.
    QStringView text16(int i) const;
    QByteArray blob(int i) const;

private:
    Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

/// Begins at construction, commits at commit() or scope end, rolls back when an
/// exception leaves the scope.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
    int m_uncaught;
};

/// Quotes an identifier for SQL text (table and column names come from code, not input).
QString quoteIdent(const QString &name);

} // namespace sql
