#pragma once

#include <QString>

// Process-wide values shared by the windows.

/// Full path of the project being created, opened or edited.
extern QString ProjectFileName;
/// "NewHome", "NewOffice", "NewIndustry" before the new-project dialog, or "OpenFile".
extern QString ProjectState;
/// The project is open in another window too: the editor shows it and stores nothing.
extern bool ProjectReadOnly;
/// The user data of the settings row, written into every new project.
extern QString UserName;
extern QString UserPhone;
extern QString UserMail;

/// Today as "yyyy-mm-dd", the form of every date the program writes.
QString TodayText();
/// The three project kinds, in the order every kind-dependent routine tests them.
inline const QString KindHome = QStringLiteral("NewHome");
inline const QString KindOffice = QStringLiteral("NewOffice");
inline const QString KindIndustry = QStringLiteral("NewIndustry");

/// A file path as the program stores and opens it: absolute (a relative path
/// is taken against the current folder), cleaned, with the platform's
/// separators, so that one file has one spelling.
QString FullPath(const QString &path);
/// Where file dialogs open: the folder of the last project (this run's, else
/// the newest in the recent list), or the user's documents folder.
QString DocumentFolder();
