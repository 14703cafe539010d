/*
 * Checks a command line before a command without a window acts on it. OptionValueProblem finds
 * options whose value is absent; OverwriteProblem refuses an output path that is one of the files
 * listed by ProtectedFiles. Files are compared by identity on disk rather than by spelling, so
 * links and relative paths are recognised. Both checks return a translated message, or an empty
 * string when nothing stands in the way.
 */
#include "data/CommandLine.h"

#include "data/ProjectLock.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

QString trText(const char *text) { return QCoreApplication::translate("CommandLine", text); }

// For messages only; comparisons use the path as given.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

/// The catalogue the settings name, read without changing the settings file.
QString configuredCatalogue(const QString &settingsStore)
{
    // With no settings file there is no catalogue to protect, and the database is not opened at
    // all.
    if (!QFileInfo(settingsStore).isFile())
        return QString();
    try {
        sql::Database db(settingsStore, sql::Database::ReadOnly);
        // The row with the lowest ID is the one TDM1::SettingsText reads too, since its table is
        // sorted by ID and moved to the first row.
        sql::Statement st(db, QStringLiteral("SELECT DataBase FROM AppSettings ORDER BY ID LIMIT 1"));
        return st.step() ? st.text(0) : QString();
    } catch (const EDatabaseError &) {
        return QString(); // a damaged store names no catalogue
    }
}

/// One file through every link and spelling: the same device and file number
/// (hard links too), else the same resolved path.
bool sameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    struct stat sa {}, sb {};
    // stat follows symbolic links, and it fails for a path that does not exist. An output file yet
    // to be created therefore equals no protected file.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
    const QString ca = QFileInfo(a).canonicalFilePath();
    // The canonical path is empty for a missing file; without the first test two missing files
    // would count as the same.
    return !ca.isEmpty() && ca.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

} // namespace

QString OptionValueProblem(const QStringList &arguments, const QStringList &valueOptions)
{
    // Starts at 1 because argument 0 is the program. An option written as "--pdf=out.pdf" is
    // passed over: what follows the dashes is "pdf=out.pdf", which is not in valueOptions.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--"))
            break;
        if (!a.startsWith(QLatin1String("--")) || !valueOptions.contains(a.mid(2)))
            continue;
        if (i + 1 >= arguments.size())
            return trText(QT_TRANSLATE_NOOP("CommandLine", "%1 needs a value.")).arg(a);
        const QString &next = arguments.at(i + 1);
        // A single "-" is accepted as a value, while "-x" and "--report" are taken for options.
        if (next.startsWith(u'-') && next != QLatin1String("-"))
            return trText(QT_TRANSLATE_NOOP("CommandLine", "%1 needs a value, not the option \"%2\" (a file name that starts with \"-\" is given as "
                      "%1=FILE)."))
                .arg(a, next);
        ++i; // the value is not an option of its own
    }
    return QString();
}

// The inputs come first in the list and the stores after them. Entries need not exist, as sameFile
// ignores those that do not.
QStringList ProtectedFiles(const QStringList &inputs)
{
    QStringList stores;
    for (const QString &rel : UserStores()) {
        stores << QDir::cleanPath(DataFolder() + u'/' + rel);
        stores << AppPath(rel); // the shipped copy in a per-user layout
    }
    // Relies on the settings database being the first entry of UserStores(), so that list must not
    // be empty or reordered.
    const QString catalogue = configuredCatalogue(QDir::cleanPath(DataFolder() + u'/' + UserStores().constFirst()));
    // An empty setting or the word "none" is not a path and must not enter the list.
    if (!catalogue.isEmpty() && catalogue != QLatin1String("none"))
        stores << catalogue;
    // the summary's settings (maintenance factor, tariff...)
    stores << QSettings(QStringLiteral("Orbeck"), QStringLiteral("Orbeck Designer")).fileName();

    QStringList files;
    for (const QString &f : inputs + stores) {
        files << f;
        // Adds three names to each file: "a.db" also protects "a.db-journal", "a.db-wal" and
        // "a.db-shm". Overwriting one of these could damage the database it belongs to.
        for (const char *extra : {"-journal", "-wal", "-shm"})
            files << f + QLatin1String(extra);
    }
    // Only the inputs are projects, so lock files are derived from them and not from the stores.
    for (const QString &project : inputs)
        files << ProjectLock::lockFileOf(project);
    // applicationFilePath() needs an application object, so the program's own path is left out
    // when there is none.
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationFilePath();
    return files;
}

QString OverwriteProblem(const QString &target, const QStringList &inputs)
{
    const QStringList files = ProtectedFiles(inputs);
    for (const QString &f : files) {
        if (!sameFile(target, f))
            continue;
        // Picks the message. A target equal to an input is called the project file; a journal or
        // lock of that input matches no input itself and falls through to the second message.
        for (const QString &input : inputs)
            if (sameFile(target, input))
                return trText(QT_TRANSLATE_NOOP("CommandLine", "Cannot write \"%1\": it is the project file the command reads. Choose another file to "
                          "write."))
                    .arg(shown(target));
        return trText(QT_TRANSLATE_NOOP("CommandLine", "Cannot write \"%1\": it is the program's own file \"%2\". Choose another file to write."))
            .arg(shown(target), shown(QFileInfo(f).absoluteFilePath()));
    }
    return QString();
}
