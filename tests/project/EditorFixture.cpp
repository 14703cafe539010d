/*
 * Builds SQLite project files and runs the one shared editor window through a test. openInEditor
 * adds a Documents row for the project, makes it current in DM1 and shows ProjectForm; leaveEditor
 * closes that window by answering its exit question. An EditorSession must be constructed before
 * openInEditor, because its constructor creates the windows.
 */
#include "tests/project/EditorFixture.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/Form.h"

#include <QApplication>
#include <QFileInfo>

namespace testsupport {

namespace {
// ID of the Documents row inserted by the latest openInEditor, 0 before the first; a later open
// replaces it.
qint64 g_documentId = 0;
}

QString createProjectFile(const QString &path, const QString &kind, const QString &script)
{
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement st(db, ProjectInfoInsert());
    st.bindAll({kind, QFileInfo(path).fileName(), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-02"),
                QStringLiteral("Ann"), QStringLiteral("555"), QStringLiteral("ann@example.org")});
    st.run();
    if (!script.isEmpty())
        db.exec(script);
    return path;
}

void openInEditor(const QString &projectPath)
{
    ProjectFileName = projectPath;
    DM1->FDConnection1->close();
    DM1->FDConnection1->setDatabase(AppPath(QStringLiteral("Settings/ApplicationSettings.db")));
    DM1->FDConnection1->open();
    {
        // The insert runs on its own connection inside this block, so statement and connection are
        // gone before FDTable1 is reopened.
        sql::Database db(AppPath(QStringLiteral("Settings/ApplicationSettings.db")), sql::Database::ReadWrite);
        sql::Statement st(db, QStringLiteral("INSERT INTO Documents (DocumentName, DocumentInfo, DocumentPath, "
                                             "DocumentDateCreate, DocumentDateEdit, DocumentType) "
                                             "VALUES (?, ?, ?, '2024-03-01', '2024-03-02', ?)"));
        st.bindAll({QFileInfo(projectPath).fileName(), QStringLiteral("old info"), projectPath,
                    QStringLiteral("NewHome")});
        st.run();
        g_documentId = db.lastInsertId();
    }
    // Reopening comes after the insert so that locate can find the new row.
    DM1->FDTable1->close();
    DM1->FDTable1->open();
    DM1->FDTable1->locate(QStringLiteral("DocumentID"), g_documentId);
    SetAsMainForm(ProjectForm);
    QCoreApplication::processEvents();
}

void shutDownWindows()
{
    leaveEditor();
    delete DM1;
}

QVariant documentRowId() { return g_documentId; }

void leaveEditor()
{
    // With no visible editor no question appears, and a queued Yes would be left over for a later
    // box. This also lets ~EditorSession call it after a test has already left.
    if (!ProjectForm || !ProjectForm->isVisible())
        return;
    // the exit question is the next box: whatever a case left queued is not for it
    answerBoxes({Answer::Yes});
    ProjectForm->close();
    QCoreApplication::processEvents();
}

EditorSession::EditorSession()
{
    static bool once = false;
    if (!once) {
        once = true;
        orbeckInitImages();
        createWindowsOnce();
    }
    m_folder = std::make_unique<AppFolderCopy>();
}

EditorSession::~EditorSession()
{
    leaveEditor();
    if (MainForm)
        MainForm->hide();
    // Members are destroyed after this body, so table and connection are closed while m_folder
    // still exists.
    DM1->FDTable1->close();
    DM1->FDConnection1->close();
}

QString EditorSession::project(const QString &kind, const QString &script, const QString &name)
{
    return createProjectFile(m_folder->file(name), kind, script);
}

QString EditorSession::appDb() const { return m_folder->file(QStringLiteral("Settings/ApplicationSettings.db")); }

} // namespace testsupport
