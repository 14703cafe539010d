/*
 * Holds the values the windows share and turns paths into the forms the program uses. The folder
 * lookup reads the shared project name first and asks the recent list in the application database
 * only when that name is empty.
 */
#include "data/Globals.h"

#include "data/DBUnit.h"
#include "data/sqlite/Sqlite.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProjectFileName;
QString ProjectState;
bool ProjectReadOnly = false;
QString UserName;
QString UserPhone;
QString UserMail;

QString TodayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QString FullPath(const QString &path)
{
    // An empty path stays empty instead of being resolved against the current folder.
    if (path.isEmpty())
        return path;
    // With /home/u as the current folder, a/../b becomes /home/u/b.
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

QString DocumentFolder()
{
    QString last = ProjectFileName;
    if (last.isEmpty() && DM1 && DM1->FDConnection1->connected()) {
        try {
            // Dates written as yyyy-MM-dd sort as text in calendar order, so the newest comes
            // first; the name settles ties.
            sql::Statement st(DM1->FDConnection1->db(),
                              QStringLiteral("SELECT DocumentPath FROM Documents "
                                             "ORDER BY DocumentDateEdit DESC, DocumentName LIMIT 1"));
            if (st.step())
                last = st.value(0).toString();
        } catch (const EDatabaseError &) {
            // a list that cannot be read names no folder
        }
    }
    const QFileInfo fi(last);
    // Only the folder has to exist, the project file itself may be gone. Without the empty test,
    // an empty name would stand for the current folder.
    if (!last.isEmpty() && fi.absoluteDir().exists())
        return fi.absolutePath();
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !docs.isEmpty() && QDir(docs).exists() ? docs : QDir::homePath();
}
