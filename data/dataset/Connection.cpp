/*
 * Opens a database file when it is first needed and tells the attached tables before it goes away.
 * Tables register through attach(), and db() opens a closed connection, so execSQL() and table
 * loads need no earlier open(). close() shuts the tables first, because their prepared statements
 * belong to the database being closed.
 */
#include "data/dataset/Connection.h"
#include "data/dataset/AppPaths.h"
#include "data/dataset/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TConnection::TConnection(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

TConnection::~TConnection()
{
    // Runs before m_db is destroyed, so the tables drop their statements while the database still
    // exists.
    for (TTable *t : std::as_const(m_tables))
        t->connectionDestroyed();
}

void TConnection::open()
{
    if (connected())
        return;
    if (m_path.isEmpty())
        throw EDatabaseError(QStringLiteral("Connection %1: no database file is set").arg(objectName()));
    if (!m_create && !QFileInfo::exists(m_path)) {
        // a store the per-user folder had no room for says so, naming the folder
        if (const QString why = StoreCopyProblem(m_path); !why.isEmpty())
            throw EDatabaseError(QCoreApplication::translate("Messages", "The file \"%1\" is missing: %2.")
                                     .arg(QDir::toNativeSeparators(m_path), why),
                                 14);
        throw EDatabaseError(QStringLiteral("unable to open database file"), 14,
                             QStringLiteral("The file \"%1\" does not exist").arg(m_path));
    }
    auto db = std::make_unique<sql::Database>();
    db->open(m_path, m_readOnly ? sql::Database::ReadOnly
                                : (m_create ? sql::Database::ReadWriteCreate : sql::Database::ReadWrite));
    // An open that throws never gets here, so connected() stays false and the next use tries
    // again.
    m_db = std::move(db);
}

void TConnection::close()
{
    // A copy, since handlers run by a closing table may attach or detach tables.
    const auto tables = m_tables;
    for (TTable *t : tables)
        t->closeForConnection();
    if (m_db)
        m_db->close();
    m_db.reset();
}

sql::Database &TConnection::db()
{
    if (!connected())
        open();
    return *m_db;
}

void TConnection::execSQL(const QString &sqlText) { db().exec(sqlText); }

void TConnection::attach(TTable *t)
{
    if (!m_tables.contains(t))
        m_tables.append(t);
}

void TConnection::detach(TTable *t) { m_tables.removeAll(t); }
