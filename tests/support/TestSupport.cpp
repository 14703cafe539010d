/*
 * Gives tests files of their own to work on: a copied application folder that becomes the
 * program's AppFolder(), and SQLite helpers whose database object lives just for one call.
 */
#include "tests/support/TestSupport.h"

#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

namespace testsupport {

void copyAppFolder(const QString &dest)
{
    const QDir src(QStringLiteral(ORBECK_APP_DIR));
    const QStringList top{QStringLiteral("Settings"), QStringLiteral("Systems")};
    for (const QString &sub : top) {
        QDirIterator it(src.filePath(sub), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString rel = src.relativeFilePath(f);
            // QFile::copy creates no folders, so the parent has to exist before the copy.
            QDir().mkpath(QFileInfo(dest + u'/' + rel).path());
            // A file already in dest is kept, since QFile::copy does not overwrite.
            QFile::copy(f, dest + u'/' + rel);
        }
    }
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files)) {
        const QString n = fi.fileName();
        if (n.endsWith(QLatin1String(".pdf")) || n.startsWith(QLatin1String("Orbeck_Designer.")))
            QFile::copy(fi.filePath(), dest + u'/' + n);
    }
}

AppFolderCopy::AppFolderCopy() : m_dir(std::make_unique<QTemporaryDir>())
{
    copyAppFolder(m_dir->path());
    SetAppFolder(m_dir->path());
}

// The body runs before m_dir is destroyed, so AppFolder() stops naming the copy before
// QTemporaryDir deletes it.
AppFolderCopy::~AppFolderCopy() { SetAppFolder(QString()); }

QString AppFolderCopy::path() const { return m_dir->path(); }
QString AppFolderCopy::file(const QString &relative) const { return m_dir->path() + u'/' + relative; }

void makeDatabase(const QString &path, const QString &script)
{
    sql::Database db(path);
    db.exec(script);
}

QVariant queryValue(const QString &path, const QString &sqlText)
{
    sql::Database db(path, sql::Database::ReadWrite);
    sql::Statement st(db, sqlText);
    // A statement without a result row, such as the DELETE and UPDATE some tests pass, runs in
    // this step() and gives an invalid QVariant.
    return st.step() ? st.value(0) : QVariant();
}

QList<QVariantList> queryRows(const QString &path, const QString &sqlText, const QVariantList &params)
{
    sql::Database db(path, sql::Database::ReadWrite);
    sql::Statement st(db, sqlText);
    st.bindAll(params);
    QList<QVariantList> rows;
    while (st.step()) {
        QVariantList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.value(i);
        rows << r;
    }
    return rows;
}

} // namespace testsupport
