#pragma once

#include <QString>

/// The application folder: where the running program and its shipped files
/// live. Tests point it at a copy of the built folder.
QString AppFolder();
void SetAppFolder(const QString &folder);
/// AppFolder() joined with a relative path written with either slash.
QString AppPath(const QString &relative);
