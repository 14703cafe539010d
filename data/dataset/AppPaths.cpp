#include "data/dataset/AppPaths.h"
#include "data/dataset/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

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

// why a store is missing from the per-user folder, by its path: a folder that
// could not take the copy is named when the store is opened
QHash<QString, QString> &copyProblems()
{
    static QHash<QString, QString> problems;
    return problems;
}

QString copyProblem(const QString &folder, const QString &file, const QString &reason, bool full)
{
    const QString where = QDir::toNativeSeparators(folder);
    if (full)
        return QCoreApplication::translate("AppPaths", "the folder \"%1\" is full: \"%2\" could not be copied there (%3)")
            .arg(where, file, reason);
    return QCoreApplication::translate("AppPaths", "\"%2\" could not be copied into the folder \"%1\": %3")
        .arg(where, file, reason);
}

// The stores hold the user's name, phone and e-mail: only the user reads them.
void keepPrivate(const QString &path, bool folder)
{
    using std::filesystem::perms;
    std::error_code ec;
    std::filesystem::permissions(std::filesystem::path(path.toStdU16String()),
                                 folder ? perms::owner_all : perms::owner_read | perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

// Copies each missing store from the shipped one; what the user has stays.
void seedStores(const QString &base)
{
    for (const QString &rel : UserStores()) {
        const QString target = joined(base, rel);
        if (QFileInfo::exists(target)) {
            keepPrivate(target, false);
            copyProblems().remove(target);
            continue;
        }
        const QString shipped = AppPath(rel);
        if (!QFileInfo(shipped).isFile())
            continue;
        const QString folder = QFileInfo(target).path();
        const QString name = QFileInfo(target).fileName();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), ec);
        if (ec) {
            copyProblems()[target] = copyProblem(folder, name, QString::fromLocal8Bit(ec.message().c_str()),
                                                 ec == std::errc::no_space_on_device);
            continue;
        }
        // the folders the program made for them, up to the per-user data folder
        for (QString f = folder; f.startsWith(base) && f.size() >= base.size(); f = QFileInfo(f).path()) {
            keepPrivate(f, true);
            if (f == base)
                break;
        }
        // whole or not at all: a copy cut short by a full disk or a crash
        // never looks like a store (earlier copies were made beside it as ".part")
        QFile::remove(target + QStringLiteral(".part"));
        try {
            QFile in(shipped);
            if (!in.open(QIODevice::ReadOnly)) {
                copyProblems()[target] = copyProblem(folder, name, in.errorString(), false);
                continue;
            }
            AtomicFile out(target);
            out.start();
            for (QByteArray chunk = in.read(1 << 20); !chunk.isEmpty(); chunk = in.read(1 << 20))
                out.write(chunk);
            if (in.error() != QFileDevice::NoError) {
                copyProblems()[target] = copyProblem(folder, name, in.errorString(), false);
                continue;
            }
            out.commit();
            keepPrivate(target, false);
            copyProblems().remove(target);
        } catch (const FileWriteError &e) {
            copyProblems()[target] = copyProblem(folder, name, e.reason(), e.diskFull());
        }
    }
}
} // namespace

QString AppFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void IgnoreRelativeXdgFolders()
{
    // otherwise the settings and the recent list would follow the current folder
    for (const char *single : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString v = qEnvironmentVariable(single);
        if (!v.isEmpty() && !QDir::isAbsolutePath(v))
            qunsetenv(single);
    }
    for (const char *list : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        if (!qEnvironmentVariableIsSet(list))
            continue;
        const QStringList all = qEnvironmentVariable(list).split(QDir::listSeparator(), Qt::SkipEmptyParts);
        QStringList kept;
        for (const QString &d : all)
            if (QDir::isAbsolutePath(d))
                kept << d;
        if (kept.size() == all.size())
            continue;
        if (kept.isEmpty())
            qunsetenv(list);
        else
            qputenv(list, kept.join(QDir::listSeparator()).toLocal8Bit());
    }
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

QString StoreCopyProblem(const QString &path)
{
    if (copyProblems().isEmpty())
        return QString();
    return copyProblems().value(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}
