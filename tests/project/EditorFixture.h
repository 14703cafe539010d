#pragma once

#include "tests/support/GuiFixture.h"

#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace testsupport {

/// A project file of the given kind, made by the program's own creating
/// statements and Info insert, optionally followed by a script.
QString createProjectFile(const QString &path, const QString &kind, const QString &script = {});

/// Opens a project in the editor the way the start window hands it over: the
/// application database open, the project's Documents row current, then the
/// editor made the main window.
void openInEditor(const QString &projectPath);

/// Leaves the editor through its exit question (answered Yes) if it is shown.
void leaveEditor();

/// A control of the editor window by its objectName (fails the test when missing).
template <class T>
T *editorChild(const char *name);

/// Releases the data module while the application is still whole: its table
/// objects' views must not be reset during the application's own teardown.
void shutDownWindows();

/// The ID of the project's Documents row in the application database copy.
QVariant documentRowId();

/// Per test: a fresh application folder, windows created once, the editor left at the end.
class EditorSession {
public:
    EditorSession();
    ~EditorSession();
    QString project(const QString &kind, const QString &script = {}, const QString &name = QStringLiteral("Test.orbeckprj"));
    QString appDb() const;
    const AppFolderCopy &folder() const { return *m_folder; }

private:
    std::unique_ptr<AppFolderCopy> m_folder;
};

} // namespace testsupport

#include "project/ProjectUnit.h"

#include <QtTest>

template <class T>
T *testsupport::editorChild(const char *name)
{
    T *w = ProjectForm ? ProjectForm->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!w)
        qWarning("editor control %s is missing", name);
    return w;
}
