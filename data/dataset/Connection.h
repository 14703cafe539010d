#pragma once

#include "data/sqlite/Sqlite.h"

#include <QObject>
#include <QString>

#include <memory>

class TTable;

/// A database connection whose path is set just before opening. A closed
/// connection opens itself again at its next use.
class TConnection : public QObject {
    Q_OBJECT
public:
    explicit TConnection(const QString &name, QObject *parent = nullptr);
    ~TConnection() override;

    void setDatabase(const QString &path) { m_path = path; }
    const QString &database() const { return m_path; }
    /// When false, opening a path with no file fails instead of creating one.
    void setCreateIfMissing(bool create) { m_create = create; }
    bool createIfMissing() const { return m_create; }
    /// Opened read-only: SQLite refuses every write, and the table objects of
    /// the connection take no edits (a project open in another window).
    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool readOnly() const { return m_readOnly; }

    void open();
    /// Closes every table object of this connection first.
    void close();
    bool connected() const { return m_db && m_db->isOpen(); }

    /// The open database; opens the connection when it is closed.
    sql::Database &db();
    /// Runs a script (one or more statements without parameters).
    void execSQL(const QString &sqlText);

    void attach(TTable *t);
    void detach(TTable *t);

private:
    QString m_path;
    bool m_create = true;
    bool m_readOnly = false;
    std::unique_ptr<sql::Database> m_db;
    QList<TTable *> m_tables;
};
