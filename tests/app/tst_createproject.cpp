// The new-project dialog: kinds, the path checks, the overwrite question, the
// file it builds, the recent-list row and the hand-over to the editor.
#include "tests/app/ShellFixture.h"

#include "app/MainUnit.h"
#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/ProjectSchema.h"
#include "data/widgets/ErrorReport.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace testsupport;
using namespace shelltest;

// Lets the enum be used as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(msgbox::Answer)

class TestCreateProject : public QObject {
    Q_OBJECT
private:
    // Set in init() and dropped in cleanup(), so file() may be called only while a test runs.
    std::unique_ptr<AppFolderCopy> m_app;
    QString file(const QString &rel) const { return m_app->file(rel); }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
    TCreateProjectForm *dlg() const { return CreateProjectForm; }

    /// The dialog as the start window leaves it, shown without its modal loop.
    void openDialog(const QString &kind)
    {
        showStartWindow();
        // The kind reaches the dialog through this global, so it is set before the dialog is
        // shown.
        ProjectState = kind;
        MainForm->Panel1->hide();
        dlg()->show();
        // A failure here leaves only this helper; the test goes on and fails at its own checks.
        QVERIFY(QTest::qWaitForWindowActive(dlg()));
    }
    QByteArray bytes(const QString &path) const
    {
        // A file that cannot be opened reads as empty bytes.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    void init()
    {
        // Every test works on a fresh copy of the application folder, which is why the recent list
        // can be expected to start empty.
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
    }
    void cleanup()
    {
        // The connections must be closed before the folder copy holding their files goes away.
        resetWindows();
        m_app.reset();
    }

    void buttonsOpenTheDialogPlacedOverTheBackground_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label5");
        QTest::addColumn<QString>("label2");
        QTest::newRow("home") << "SBHome" << "NewHome" << "New Home"
                              << "From here you will create a new design for lighting your home";
        QTest::newRow("office") << "SBOffice" << "NewOffice" << "New Office"
                                << "From here you will create a new design for lighting your office";
        // The heading for this kind is "Industry" alone, without the "New" the other two have.
        QTest::newRow("industry") << "SBIndustry" << "NewIndustry" << "Industry"
                                  << "From here you will create a new design for industry";
    }
    void buttonsOpenTheDialogPlacedOverTheBackground()
    {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, label5);
        QFETCH(QString, label2);
        showStartWindow();
        // The defaults differ from what is expected, such as -1 for a bar that should be 0, so
        // values that were never read cannot pass as right ones.
        struct Seen {
            bool panelHidden = false, hasPicture = false, focused = false;
            QPoint at, expected;
            QString label5, label2, path;
            int bar = -1;
        };
        // Shared between the test and the handler, so the storage lives as long as either needs
        // it.
        auto seen = std::make_shared<Seen>();
        // read everything first and close the dialog whatever it shows, so a
        // wrong value fails the test instead of leaving the dialog open
        const WindowWatch shown = whenShown<TCreateProjectForm>(
            QStringLiteral("CreateProjectForm"), [seen](TCreateProjectForm *d) {
                seen->panelHidden = !MainForm->Panel1->isVisible();
                seen->at = d->pos();
                // With the main window at (100, 50) and a picture of 1000 by 520, the dialog
                // belongs at x = 100 + 200 + 290 = 590 and y = 50 + 100 = 150.
                seen->expected = QPoint(MainForm->x() + (MainForm->BackgroundImage->width() - 600) / 2 + 290,
                                        MainForm->y() + (MainForm->BackgroundImage->height() - 320) / 2);
                seen->label5 = d->Label5->text();
                seen->label2 = d->Label2->text();
                seen->hasPicture = !d->Image1->pixmap().isNull();
                seen->bar = d->ProgressBar1->value();
                seen->path = d->Edit1->text();
                // Focus arrives with later events, so it is polled for up to two seconds and not
                // read once.
                seen->focused = QTest::qWaitFor([d] { return QApplication::focusWidget() == d->Edit1; }, 2000);
                // Escape in the path field closes the dialog
                QTest::keyClick(d->Edit1, Qt::Key_Escape);
            });
        // The click returns only when the dialog has closed, so the watch that closes it has to be
        // in place beforehand.
        MainForm->findChild<QToolButton *>(button)->click();
        QVERIFY(shown.fired());
        QCOMPARE(seen->label5, label5);
        QCOMPARE(seen->label2, label2);
        QVERIFY(seen->hasPicture);
        QCOMPARE(seen->bar, 0);
        QVERIFY(seen->path.isEmpty());
        QVERIFY(seen->focused);
        QCOMPARE(ProjectState, kind);
        QVERIFY(seen->panelHidden);
        QCOMPARE(seen->at, seen->expected);
        QVERIFY(!dlg()->isVisible());
        QVERIFY(MainForm->Panel1->isVisible());
        QCOMPARE(MainFormWidget(), MainForm);
        // Leaving with Escape adds nothing to the recent list.
        QCOMPARE(recentCount(), 0);
    }

    void createsTheProjectAndHandsOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("relative"); // typed as a name in the current folder
        QTest::newRow("home, with extension") << "NewHome" << "My Home.orbeckprj" << "HomeBmp.bmp" << false;
        // A typed name is taken as it is. Only the browse button adds the extension, as
        // browseGivesDefaultNameWithExtension checks.
        QTest::newRow("office, no extension: as typed") << "NewOffice" << "offices" << "OfficeBmp.bmp" << false;
        // The apostrophe would end a string literal if the name were pasted into SQL text, so this
        // row covers the binding of values.
        QTest::newRow("industry, apostrophe") << "NewIndustry" << "Hall's.orbeckprj" << "IndustryBmp.bmp" << false;
        QTest::newRow("home, relative name stored full") << "NewHome" << "Near.orbeckprj" << "HomeBmp.bmp" << true;
        // The stored path must be resolved: sub/../Up.orbeckprj in the application folder becomes
        // Up.orbeckprj directly in that folder, although no sub folder is created here.
        QTest::newRow("office, relative with dot-dot") << "NewOffice" << "sub/../Up.orbeckprj" << "OfficeBmp.bmp"
                                                        << true;
    }
    void createsTheProjectAndHandsOver()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, icon);
        QFETCH(bool, relative);
        // Seeds the user data that the new project has to take over; the same three values are
        // expected in its Info row below.
        queryValue(appDb(), QStringLiteral("UPDATE AppSettings SET UserName='Ivo', UserPhone='123', UserMail='i@o'"));
        openDialog(kind);
        // The expected form of the path for typed and relative names alike: full, cleaned of
        // dot-dot and with native separators.
        const QString path = QDir::toNativeSeparators(QDir::cleanPath(file(typed)));
        const QString was = QDir::currentPath();
        if (relative)
            QDir::setCurrent(m_app->path());
        dlg()->Edit1->setText(relative ? typed : path);
        dlg()->Button1->click();
        // The current folder belongs to the whole process. It is restored before the first check,
        // because a failing check returns at once and would leave it changed for later tests.
        QDir::setCurrent(was);
        const QString name = QFileInfo(path).fileName();

        QCOMPARE(ProjectFileName, path);
        QCOMPARE(dlg()->ProgressBar1->value(), 100);
        QVERIFY(!dlg()->isVisible());
        QVERIFY(!MainForm->isVisible());
        // A child of a hidden window is never visible, so isVisible() would say nothing here;
        // isHidden() tells whether the panel itself was hidden.
        QVERIFY(!MainForm->Panel1->isHidden()); // shown again for the next return
        QCOMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        QVERIFY(ProjectForm->isVisible());

        // the schema exactly as the creating statements write it
        QStringList sqlTexts;
        // Ordering by rowid gives the order of creation, and SQLite's own sqlite_ tables are left
        // out. SQLite keeps each statement without its closing semicolon, so one is added back
        // before comparing.
        for (const QVariantList &r : queryRows(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' "
                                                                   "AND name NOT LIKE 'sqlite_%' ORDER BY rowid")))
            sqlTexts << r.value(0).toString() + u';';
        QCOMPARE(sqlTexts, ProjectCreateStatements());

        const auto info = queryRows(path, QStringLiteral("SELECT ProjectType, ProjectName, ProjectInfo, "
                                                        "ProjectDateCreate, ProjectDateEdit, UserName, UserPhone, "
                                                        "UserMail FROM Info"));
        QCOMPARE(info.size(), 1);
        QCOMPARE(info[0][0].toString(), kind);
        QCOMPARE(info[0][1].toString(), name);
        // No project info is NULL in the project file, while the recent list holds empty text for
        // it, as checked further down.
        QVERIFY(info[0][2].isNull());
        QCOMPARE(info[0][3].toString(), today());
        QCOMPARE(info[0][4].toString(), today());
        QCOMPARE((QStringList{info[0][5].toString(), info[0][6].toString(), info[0][7].toString()}),
                 (QStringList{"Ivo", "123", "i@o"}));
        // The remaining four tables must exist but start without rows.
        for (const char *t : {"BuildingMaster", "BuildingSlave", "BuildingLEDmaster", "BuildingLEDslave"})
            QCOMPARE(queryValue(path, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(), 0);

        const auto docs = recentRowsFor(path);
        // The lookup is by exact path, so one row also proves that a relative name was stored in
        // its full form.
        QCOMPARE(docs.size(), 1);
        QCOMPARE(docs[0][0].toString(), name);
        QCOMPARE(docs[0][1].toString(), QString()); // the empty text, not NULL
        QVERIFY(!docs[0][1].isNull());
        QCOMPARE(docs[0][2].toString(), today());
        QCOMPARE(docs[0][3].toString(), today());
        QCOMPARE(docs[0][4].toString(), kind);
        // The row carries the picture itself as a blob, so it must match the bytes of the kind's
        // file under Systems.
        QCOMPARE(docs[0][5].toByteArray(), bytes(file(QStringLiteral("Systems/") + icon)));
        // The program's own table has to stand on the new row, not merely contain it.
        QCOMPARE(DM1->FDTable1->fieldByName(QStringLiteral("DocumentPath"))->asString(), path);
    }

    void browseGivesDefaultNameWithExtension()
    {
        openDialog(KindHome);
        auto title = std::make_shared<QString>();
        // Set up before the click, which blocks until the file dialog is closed.
        const WindowWatch picked =
            whenShown<QFileDialog>(QStringLiteral("SaveDialog1"), [title, folder = m_app->path()](QFileDialog *fd) {
                *title = fd->windowTitle();
                fd->setDirectory(folder);
                // Typed without an extension on purpose; the dialog has to supply .orbeckprj.
                fd->selectFile(QStringLiteral("MyProject"));
                static_cast<QDialog *>(fd)->done(QDialog::Accepted);
            });
        dlg()->BitBtn1->click();
        QVERIFY(picked.fired());
        QCOMPARE(*title, QStringLiteral("Create Orbeck Project"));
        const QString chosen = QDir::toNativeSeparators(file(QStringLiteral("MyProject.orbeckprj")));
        QCOMPARE(dlg()->Edit1->text(), chosen);
        // After a choice the focus moves to the create button, so Enter can follow directly.
        QCOMPARE(dlg()->focusWidget(), static_cast<QWidget *>(dlg()->Button1));
        dlg()->Button1->click();
        QCOMPARE(queryValue(chosen, QStringLiteral("SELECT ProjectName FROM Info")).toString(),
                 QStringLiteral("MyProject.orbeckprj"));
    }

    void emptyPathIsRefused()
    {
        openDialog(KindOffice);
        answerBoxes({Answer::Ok});
        dlg()->Button1->click();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Please enter valid file name of project !")});
        // The bar has already moved to 25 when the empty name is noticed, and it stays there. The
        // other refusals tested below put it back to 0.
        QCOMPARE(dlg()->ProgressBar1->value(), 25);
        QVERIFY(dlg()->isVisible());
        QCOMPARE(recentCount(), 0);
        // The dialog is still open after the refusal; Button2 leaves it and brings the start
        // window's panel back.
        dlg()->Button2->click();
        QVERIFY(!dlg()->isVisible());
        QVERIFY(MainForm->Panel1->isVisible());
    }

    void existingFile_data()
    {
        QTest::addColumn<QString>("existing"); // "file" or "folder"
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("message");
        QTest::newRow("overwrite yes") << "file" << Answer::Yes << true << "";
        QTest::newRow("overwrite no") << "file" << Answer::No << false << "";
        // A folder with the project's name also counts as existing, but it cannot be removed like
        // a file, so a Yes leads to the error message.
        QTest::newRow("cannot be deleted") << "folder" << Answer::Yes << false << "Problem arose when creating project !";
    }
    void existingFile()
    {
        QFETCH(QString, existing);
        QFETCH(Answer, answer);
        QFETCH(bool, created);
        QFETCH(QString, message);
        const QString path = file(QStringLiteral("Old.orbeckprj"));
        if (existing == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old content");
        } else {
            // The inner folder keeps the outer one from being empty, and its survival is checked
            // at the end.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        }
        // A row for the same path is there from the start, so creating gives two rows and refusing
        // leaves one.
        addRecentRow(QStringLiteral("Old.orbeckprj"), path, QStringLiteral("2022-02-02"));
        openDialog(KindHome);
        dlg()->Edit1->setText(path);
        auto icon = std::make_shared<QMessageBox::Icon>(QMessageBox::NoIcon);
        // The icon is read while the question is on screen, since the box is gone once the click
        // returns.
        answerBoxes({Reply(answer, [icon](QDialog *box) {
            if (auto *mb = qobject_cast<QMessageBox *>(box))
                *icon = mb->icon();
        })});
        // A second box appears only when an error is expected, so only then is a second answer
        // queued.
        if (!message.isEmpty())
            alsoAnswerBoxes({Answer::Ok});
        dlg()->Button1->click();
        const QList<msgbox::Shown> shown = boxesShown();
        QCOMPARE(shown.size(), message.isEmpty() ? 1 : 2);
        QCOMPARE(shown[0].objectName, QStringLiteral("OverwriteQuestion"));
        QCOMPARE(shown[0].text, QStringLiteral("Project file already exists. Do you want to overwrite ?"));
        QCOMPARE(*icon, QMessageBox::Warning);
        if (!message.isEmpty())
            QCOMPARE(shown[1].text, message);
        if (created) {
            QCOMPARE(queryValue(path, QStringLiteral("SELECT COUNT(*) FROM Info")).toInt(), 1);
            // the old row stays, a second one with the same path is added
            QCOMPARE(recentRowsFor(path).size(), 2);
            QCOMPARE(MainFormWidget(), static_cast<QWidget *>(ProjectForm));
        } else {
            QCOMPARE(dlg()->ProgressBar1->value(), 0);
            QVERIFY(dlg()->isVisible());
            QCOMPARE(recentCount(), 1);
            // A refusal must leave what was there before untouched, be it a file's content or a
            // folder.
            if (existing == QLatin1String("file"))
                QCOMPARE(bytes(path), QByteArray("old content"));
            else
                QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
        }
    }

    void storageFailureLeavesNoFile_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("folder missing") << "nofolder";
        // SQLite names its rollback journal after the database, here P.orbeckprj-journal. A
        // non-empty folder of that name stops the journal from being created, so the failure comes
        // while the tables are being written.
        QTest::newRow("journal cannot be written") << "journal";
    }
    void storageFailureLeavesNoFile()
    {
        QFETCH(QString, blocker);
        QString path = file(QStringLiteral("P.orbeckprj"));
        if (blocker == QLatin1String("nofolder"))
            path = file(QStringLiteral("no such folder/P.orbeckprj"));
        else // the engine cannot make its journal: the first table fails after the file exists
            QVERIFY(QDir().mkpath(path + QStringLiteral("-journal/x")));
        openDialog(KindIndustry);
        dlg()->Edit1->setText(path);
        answerBoxes({Answer::Ok});
        dlg()->Button1->click();
        const QList<msgbox::Shown> shown = boxesShown();
        // Exactly one box: the storage error is not followed by a general message about creating
        // the project.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, msgbox::Kind::DatabaseError);
        QCOMPARE(shown[0].objectName, QStringLiteral("DBErrorDialog"));
        // In the journal case the file had already been created, so this checks that the
        // half-built project is removed again.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(dlg()->ProgressBar1->value(), 0);
        QVERIFY(dlg()->isVisible());
        QCOMPARE(recentCount(), 0);
        QCOMPARE(MainFormWidget(), MainForm);
        // The permission to create a file must be withdrawn after a failure too, or the next open
        // on this connection would still carry it.
        QVERIFY(!DM1->FDConnection2->createIfMissing());
    }
};

QTEST_MAIN(TestCreateProject)
#include "tst_createproject.moc"
