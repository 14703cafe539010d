/*
 * Shared steps for tests that drive the application's real windows. Some helpers write or read
 * project files and the recent list directly with SQL, past the program's own data module; others
 * operate the start window, file dialogs and editor, or return the global windows, connections and
 * lock to a known state. Where a helper uses QVERIFY or QCOMPARE, a failure is recorded but leaves
 * only the helper, so the calling test carries on.
 */
#include "tests/app/ShellFixture.h"

#include "app/MainUnit.h"
#include "app/WaitUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/ProjectLock.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace shelltest {

void writeProject(const QString &path, const QString &kind, const QString &name, const QString &info,
                  const QString &dateEdit)
{
    sql::Database db(path);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement st(db, QStringLiteral("INSERT INTO Info (ProjectType, ProjectName, ProjectInfo, ProjectDateCreate, "
                                         "ProjectDateEdit, UserName) VALUES (?, ?, ?, '2019-05-05', ?, 'Tester')"));
    // A null info is stored as SQL NULL, whereas an empty but non-null string is stored as empty
    // text.
    st.bindAll({kind, name, info.isNull() ? QVariant() : QVariant(info), dateEdit});
    st.step();
}

QString appDb() { return AppPath(QStringLiteral("Settings/ApplicationSettings.db")); }

void addRecentRow(const QString &name, const QString &path, const QString &dateEdit, const QString &kind)
{
    sql::Database db(appDb(), sql::Database::ReadWrite);
    // The fixed info text, creation date and one-byte icon tell such a row apart from one the
    // program adds.
    sql::Statement st(db, QStringLiteral("INSERT INTO Documents (DocumentName, DocumentInfo, DocumentPath, "
                                         "DocumentDateCreate, DocumentDateEdit, DocumentType, DocumentIcon) "
                                         "VALUES (?, 'old info', ?, '2019-01-01', ?, ?, X'01')"));
    st.bindAll({name, path, dateEdit, kind});
    st.step();
}

QStringList recentNames()
{
    QStringList names;
    for (const QVariantList &r : testsupport::queryRows(
             appDb(), QStringLiteral("SELECT DocumentName FROM Documents ORDER BY DocumentDateEdit DESC, DocumentName")))
        names << r.value(0).toString();
    return names;
}

int recentCount()
{
    return testsupport::queryValue(appDb(), QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt();
}

QList<QVariantList> recentRowsFor(const QString &path)
{
    return testsupport::queryRows(appDb(),
                                  QStringLiteral("SELECT DocumentName, DocumentInfo, DocumentDateCreate, DocumentDateEdit, "
                                                 "DocumentType, DocumentIcon FROM Documents WHERE DocumentPath = ?"),
                                  {path});
}

void resetWindows()
{
    // Windows are hidden, not closed: hide() sends no close event, so no exit question can come
    // up. Pointers may still be null here.
    for (QWidget *w : {static_cast<QWidget *>(CreateProjectForm), static_cast<QWidget *>(ProjectForm),
                       static_cast<QWidget *>(WaitForm), static_cast<QWidget *>(MainForm)})
        if (w)
            w->hide();
    SetAsMainForm(nullptr);
    DM1->FDTable1->setFiltered(false);
    // Closed before the flags of FDConnection2 are reset, so that no open connection carries the
    // old ones.
    for (TConnection *c : {DM1->FDConnection1, DM1->FDConnection2, DM1->FDConnection3, DM1->FDConnection4})
        c->close();
    DM1->FDConnection2->setCreateIfMissing(false);
    // a hidden editor no longer holds its project for other windows and instances
    DM1->FDConnection2->setReadOnly(false);
    EditorProjectLock().release();
    ProjectReadOnly = false;
    testsupport::resetTerminateRequests();
}

void showStartWindow()
{
    SetAsMainForm(MainForm);
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
}

testsupport::WindowWatch pickInFileDialog(const QString &dialogName, const QString &path)
{
    // The handler runs after this function has returned, so it holds its own copy of path.
    return testsupport::whenShown<QFileDialog>(dialogName, [path](QFileDialog *dlg) {
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        // typed as a user would, then confirmed; the dialog's own check reads a
        // folder view that fills in the background, so it is not waited for
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dlg->reject();
            QFAIL("the file dialog has no file name field");
        }
        // The folder is set first because selectedFiles() resolves the typed name against it:
        // /tmp/a/My.orbeckprj becomes folder /tmp/a and name My.orbeckprj.
        dlg->setDirectory(QFileInfo(path).absolutePath());
        edit->setText(QFileInfo(path).fileName());
        const QString picked = dlg->selectedFiles().value(0);
        if (picked != path) {
            // Rejected before the comparison, which returns on failure and would leave the dialog
            // open.
            dlg->reject();
            QCOMPARE(picked, path);
        }
        // QFileDialog makes done() protected; through QDialog it is public, and the virtual call
        // still reaches the override.
        static_cast<QDialog *>(dlg)->done(QDialog::Accepted);
    });
}

void leaveEditor()
{
    const qsizetype before = testsupport::boxesShown().size();
    // Queued before close(), which does not return until the question has been answered.
    testsupport::answerBoxes({testsupport::Answer::Yes});
    ProjectForm->close();
    QTRY_COMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
    const QList<msgbox::Shown> shown = testsupport::boxesShown();
    // The record grows over the test, so the count is compared with the one taken at the start.
    QCOMPARE(shown.size(), before + 1);
    QCOMPARE(shown.constLast().objectName, QStringLiteral("ExitQuestion"));
    QCOMPARE(shown.constLast().answer, testsupport::Answer::Yes);
}

namespace {
void postRound(const std::shared_ptr<int> &left)
{
    QMetaObject::invokeMethod(
        qApp,
        [left] {
            // With a count of 3, the rounds leave 2, 1 and 0, and the last one posts nothing. The
            // shared counter outlives settle() even if its wait times out.
            if (--*left > 0)
                postRound(left);
        },
        Qt::QueuedConnection);
}
} // namespace

void settle()
{
    // each round runs behind everything posted before it
    auto left = std::make_shared<int>(3);
    postRound(left);
    QTRY_COMPARE(*left, 0);
}

UrlCatcher::UrlCatcher(const QString &scheme) : m_scheme(scheme)
{
    // The handler is called by slot name through the meta-object system, so open() must remain a
    // slot with that name.
    QDesktopServices::setUrlHandler(scheme, this, "open");
}

// Without this the desktop service would go on calling a destroyed object.
UrlCatcher::~UrlCatcher() { QDesktopServices::unsetUrlHandler(m_scheme); }

} // namespace shelltest
