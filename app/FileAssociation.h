#pragma once

#include <QString>

/// Writes the association of a file type with this program for the current
/// user, replacing what was there. Linux: a shared-mime-info package, a
/// .desktop entry and the default-application line under the user's XDG data
/// and config folders. Windows: the current user's Software\Classes keys.
/// Files already holding the right content are left alone; the desktop's
/// MIME and application caches are refreshed when something changed (and
/// always with doUpdate, which also tells the shell on Windows). Raises
/// std::runtime_error naming the file that could not be written.
void RegisterFileType(const QString &cMyExt, const QString &cMyFileType, const QString &cMyDescription,
                      const QString &ExeName, int IcoIndex, bool DoUpdate);

/// The MIME type written for a file-type name ("Orbeck_Designer" gives
/// "application/x-orbeck-designer-project").
QString AssociationMimeType(const QString &fileType);

/// One Exec argument of a .desktop entry, quoted and escaped so that the
/// desktop passes it back unchanged.
QString DesktopExecArgument(const QString &arg);

/// The user's XDG folders, as the desktop reads them.
QString XdgDataHome();
QString XdgConfigHome();

/// The .desktop entry the package installs system-wide.
inline constexpr char kPackagedDesktopEntry[] = "example.orbeck.Designer.desktop";
/// True when exeName is the packaged program and its package's system-wide
/// MIME type and .desktop entry are installed beside it; RegisterFileType
/// then writes nothing for the user.
bool PackageRegistersFileType(const QString &exeName);
