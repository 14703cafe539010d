#pragma once

#include <QString>
#include <QStringList>

/// The application folder: where the running program and its shipped files
/// live. Tests point it at a copy of the built folder.
/// The XDG rule, for the whole process and the programs it starts: a base
/// folder variable that is not an absolute path is ignored (unset), and
/// relative entries of the search lists are dropped. Called first thing in
/// main(), before anything reads a standard location or the settings.
void IgnoreRelativeXdgFolders();

QString AppFolder();
void SetAppFolder(const QString &folder);
/// AppFolder() joined with a relative path written with either slash.
QString AppPath(const QString &relative);

/// Where the writable stores live: the application folder while the program
/// may write there (a build folder), else the user's own folder
/// "<XDG data>/Orbeck Designer" (an installed, read-only application folder).
/// Installed system folders (/usr, /opt) count as read-only even for root.
QString DataFolder();
/// Forces the per-user layout with the given folder (tests); empty restores
/// the automatic choice.
void SetDataFolder(const QString &folder);
/// True when DataFolder() is not the application folder.
bool UsesPerUserData();
/// A writable store ("Settings/ApplicationSettings.db", "Settings/Reports.db",
/// "Settings/DataBase.db") in DataFolder(). In the per-user layout the missing
/// stores are first copied from the shipped ones; a store the user already has
/// (a downloaded catalogue) is never replaced by a shipped one.
QString UserPath(const QString &relative);
/// Why the store at `path` is missing when the per-user folder could not take
/// its copy, as a clause naming the folder ("the folder "…" is full: …");
/// empty when no copy failed.
QString StoreCopyProblem(const QString &path);
/// The writable stores, relative to DataFolder().
const QStringList &UserStores();
