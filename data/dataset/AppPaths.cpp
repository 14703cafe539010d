#include "data/dataset/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString &dataOverride()
{
    static QString folder;
    return folder;
}

QString joined(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return QDir::cleanPath(folder + u'/' + rel);
}

bool appFolderWritable()
{
    const QString app = AppFolder();
#ifdef Q_OS_UNIX
    // files a package manager owns are not the program's to change
    if (app.startsWith(QLatin1String("/usr/")) || app.startsWith(QLatin1String("/opt/")))
        return false;
#endif
    // SQLite writes its journal beside the store, so the folder must take files
    const QFileInfo settings(app + QStringLiteral("/Settings"));
    return settings.isDir() ? settings.isWritable() : QFileInfo(app).isWritable();
}

// Copies each missing store from the shipped one; what the user has stays.
void seedStores(const QString &base)
{
    for (const QString &rel : UserStores()) {
        const QString target = joined(base, rel);
        if (QFileInfo::exists(target))
            continue;
        const QString shipped = AppPath(rel);
        if (!QFileInfo(shipped).isFile())
            continue;
        QDir().mkpath(QFileInfo(target).path());
        // a copy cut short by a crash must not look like a store
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        if (!QFile::copy(shipped, part))
            continue;
        // shipped files are read-only; the user's copy must take writes
        QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!QFile::rename(part, target))
            QFile::remove(part);
    }
}
} // namespace

QString AppFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void SetAppFolder(const QString &folder) { overrideFolder() = QDir::cleanPath(folder); }

QString AppPath(const QString &relative) { return joined(AppFolder(), relative); }

bool UsesPerUserData() { return !dataOverride().isEmpty() || !appFolderWritable(); }

QString DataFolder()
{
    if (!dataOverride().isEmpty())
        return dataOverride();
    if (appFolderWritable())
        return AppFolder();
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Orbeck Designer"));
}

void SetDataFolder(const QString &folder) { dataOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder); }

const QStringList &UserStores()
{
    static const QStringList stores{QStringLiteral("Settings/ApplicationSettings.db"),
                                    QStringLiteral("Settings/Reports.db"), QStringLiteral("Settings/DataBase.db")};
    return stores;
}

QString UserPath(const QString &relative)
{
    const QString base = DataFolder();
    if (base != AppFolder())
        seedStores(base);
    return joined(base, relative);
}
