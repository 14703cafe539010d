#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>


namespace testsupport {

/// A fresh copy of the built application folder in a temporary folder, made
/// the program's AppFolder() for the test's lifetime.
class AppFolderCopy {
public:
    AppFolderCopy();
    ~AppFolderCopy();
    QString path() const;
    QString file(const QString &relative) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

/// Copies the shipped files of the build folder (Settings/, Systems/, documents
/// and language sets, not the executables) into dest.
void copyAppFolder(const QString &dest);

/// Creates an SQLite file with the given script.
void makeDatabase(const QString &path, const QString &script);
/// Runs one query on a file and returns the first column of the first row.
QVariant queryValue(const QString &path, const QString &sql);
QList<QVariantList> queryRows(const QString &path, const QString &sql, const QVariantList &params = {});

} // namespace testsupport
