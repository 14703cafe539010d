// The settings window on its real controls and the real settings database.
#include "SettingsFixture.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBNavigator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace settingstest;

namespace {

QString appDb(const Session &s) { return s.file(QStringLiteral("Settings/ApplicationSettings.db")); }

// The column name goes into the SQL in double quotes because DataBase is also an SQL keyword. With
// no WHERE clause, the query relies on AppSettings holding a single row, which languageChoice
// checks.
QVariant stored(const Session &s, const char *column)
{
    return testsupport::queryValue(appDb(s), QStringLiteral("SELECT \"%1\" FROM AppSettings").arg(QLatin1String(column)));
}

// The assignments are pasted into the UPDATE as they stand, so callers quote their own text values
// and write "DataBase" in double quotes. Call this before showSettings(), so that the window opens
// on the changed row.
void setStored(const Session &s, const QString &assignments)
{
    testsupport::makeDatabase(appDb(s), QStringLiteral("UPDATE AppSettings SET %1;").arg(assignments));
}

// Selecting everything first makes the first typed key replace the old text instead of adding to
// it. Real key events are sent, rather than setText(), so the control sees the change as a user's
// edit. Focus stays in the field afterwards; a caller that needs the field left must move it.
void retype(TDBEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void clickDone() { QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); }

} // namespace

// Every case gets a Session of its own, made in init() and dropped in cleanup(), so rows and files
// changed by one case don't reach the next. The data module is released once, in
// cleanupTestCase(), which Qt Test runs after the last cleanup(). Window state can therefore carry
// over between two showings, and some cases test just that.
class TestSettingsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseDataModule(); }
    void init() { m_session = std::make_unique<Session>(); }
    void cleanup() { m_session.reset(); }

    void editsShowTheSettingsRow();
    void languageChoice_data();
    void languageChoice();
    void catalogPath_data();
    void catalogPath();
    void userDataReachesNextProjectUnsaved();
    void closingDiscardsEditsAndKeepsPage();
    void placementOverStartWindow_data();
    void placementOverStartWindow();
    void catalogDateLabel_data();
    void catalogDateLabel();

private:
    std::unique_ptr<Session> m_session;
};

void TestSettingsWindow::editsShowTheSettingsRow()
{
    // Each column gets a different value, so an edit bound to the wrong column shows up as a
    // mismatch in the table below.
    setStored(*m_session, QStringLiteral("UserName='Ana Ivanova', UserPhone='+359 2 123', UserMail='ana@example.org',"
                                         " \"DataBase\"='/data/cat.db', WEB='http://w.example/',"
                                         " SHOP='http://s.example/', DBDownload='http://d.example/DataBase.db', LangID=3"));
    showSettings();
    const struct { const char *edit; const char *text; } rows[] = {
        {"DBEdit1", "Ana Ivanova"}, {"DBEdit2", "+359 2 123"}, {"DBEdit3", "ana@example.org"},
        {"DBEdit4", "/data/cat.db"}, {"DBEdit5", "http://w.example/"}, {"DBEdit6", "http://s.example/"},
        {"DBEdit7", "http://d.example/DataBase.db"},
    };
    for (const auto &r : rows)
        QCOMPARE(control<TDBEdit>(r.edit)->text(), QString::fromUtf8(r.text));
    // The row stores only the number, LangID=3; the combo box has to look it up among the four
    // languages and show the name, Español.
    auto *lang = control<TDBLookupComboBox>("DBLookupComboBox1");
    QCOMPARE(lang->count(), 4);
    QCOMPARE(lang->currentText(), QStringLiteral("Español"));
    // Filling the controls must not count as an edit: the settings table is still only browsing
    // once the window is up.
    QCOMPARE(DM1->FDTable2->state(), TTable::dsBrowse);
}

void TestSettingsWindow::languageChoice_data()
{
    QTest::addColumn<QString>("saveWith"); // navigator that saves, "" closes unsaved
    // A default QString is empty, which the test reads as "close without saving".
    QTest::newRow("closed with Done, not saved") << QString();
    QTest::newRow("saved on the local page") << QStringLiteral("DBNavigator1");
    QTest::newRow("saved on the network page") << QStringLiteral("DBNavigator2");
}

// Picks another language and closes the window, with or without a save by one of the two
// navigators. The notice has to appear at the choice itself, before any save. What reached the
// database is read only after the window has closed its tables.
void TestSettingsWindow::languageChoice()
{
    QFETCH(QString, saveWith);
    showSettings();
    auto *lang = control<TDBLookupComboBox>("DBLookupComboBox1");
    auto *notice = control<QLabel>("LangLabel");
    // isHidden() tells whether the label itself was hidden, whatever tab page is in front;
    // isVisible() would also be false when only its page is covered.
    QVERIFY(notice->isHidden());

    lang->setFocus();
    QTest::keyClick(lang, Qt::Key_End);
    QCOMPARE(lang->currentText(), QStringLiteral("Italiano"));
    QVERIFY(!notice->isHidden());

    if (!saveWith.isEmpty()) {
        auto *nav = control<TDBNavigator>(qPrintable(saveWith));
        // The button has to be on the page in front to take the click. This works because the
        // navigator's parent is the tab page itself; a navigator nested deeper would hand
        // setCurrentWidget() a widget that is no page.
        control<QTabWidget>("PageControl1")->setCurrentWidget(nav->parentWidget());
        QTest::mouseClick(nav->button(TDBNavigator::nbPost), Qt::LeftButton);
        // the language list is not left filtered by the save
        QVERIFY(!DM1->FDTable3->filtered());
        QCOMPARE(DM1->FDTable3->recordCount(), 4);
        QCOMPARE(lang->count(), 4);
        QCOMPARE(lang->currentText(), QStringLiteral("Italiano"));
    }
    clickDone();
    QVERIFY(!SettingsForm->isVisible());
    QVERIFY(!DM1->FDTable2->active());
    QVERIFY(!DM1->FDTable3->active());

    // Unsaved, the row keeps LangID 1 with LangCode 2057. Saved, it holds 4 with 1040: the user
    // picks one entry, but both columns must change together.
    const auto row = testsupport::queryRows(appDb(*m_session), QStringLiteral("SELECT LangID, LangCode FROM AppSettings"));
    QCOMPARE(row.size(), 1);
    if (saveWith.isEmpty())
        QCOMPARE(row.first(), (QVariantList{1, 2057}));
    else
        QCOMPARE(row.first(), (QVariantList{4, 1040}));
}

void TestSettingsWindow::catalogPath_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected"); // "%1": the application folder
    QTest::newRow("X") << "X" << "none";
    QTest::newRow("X over a typed path") << "type then X" << "none";
    QTest::newRow("Find Data Base") << "find" << "%1/Settings/Chosen.db";
    QTest::newRow("Find Data Base cancelled") << "find cancelled" << "/old/catalog.db";
    // the chosen file is read whole once, here: one that is no catalogue is refused, naming it
    QTest::newRow("Find a file that is no catalogue") << "find empty" << "/old/catalog.db";
}

// Changes the catalogue path by the X button or the file dialog, then checks it three times: in
// the edit, in the database before the save (still the old path) and in the database after it. The
// refused file ends early, after its message box has been checked.
void TestSettingsWindow::catalogPath()
{
    QFETCH(QString, action);
    QFETCH(QString, expected);
    // Only the "find" row has the placeholder, and arg() on a string without one would print a
    // warning. The folder path is taken with its last character, the separator, cut off, so that
    // "%1/Settings/Chosen.db" doesn't get a double slash.
    if (expected.contains(QLatin1String("%1")))
        expected = expected.arg(m_session->file(QString()).chopped(1));
    setStored(*m_session, QStringLiteral("\"DataBase\"='/old/catalog.db'"));
    QFile chosen(m_session->file(QStringLiteral("Settings/Chosen.db")));
    // Opening for writing and closing at once leaves a file of zero bytes, which is no database.
    // The answer to the refusal's message box is queued now, before the click that brings the box
    // up.
    if (action == QLatin1String("find empty")) {
        QVERIFY(chosen.open(QIODevice::WriteOnly));
        chosen.close();
        testsupport::answerBoxes({testsupport::Answer::Ok});
    } else {
        QVERIFY(QFile::copy(m_session->file(QStringLiteral("Settings/DataBase.db")), chosen.fileName()));
    }
    showSettings();
    auto *path = control<TDBEdit>("DBEdit4");

    if (action.startsWith(QLatin1String("type")))
        retype(path, QStringLiteral("/typed/other.db"));
    if (action.endsWith(QLatin1String("X"))) {
        QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
    } else {
        struct Seen {
            QString title;
            QStringList filters;
        };
        // The record is shared because the dialog handler runs later, from the watch's timer,
        // while the test reads the title and filters after the click.
        const auto seen = std::make_shared<Seen>();
        // True for "find" and for "find empty": the empty file is accepted in the dialog and
        // refused only afterwards.
        const bool accept = action.startsWith(QLatin1String("find")) && action != QLatin1String("find cancelled");
        const QString pick = QFileInfo(chosen).absoluteFilePath();
        // The watch has to be set before the click. The dialog runs inside the click, so nothing
        // after mouseClick() is reached until the handler has closed it; that is also why fired()
        // can be checked straight away.
        const testsupport::WindowWatch dialog =
            testsupport::whenShown<QFileDialog>(QStringLiteral("OpenDialog1"), [seen, accept, pick](QFileDialog *dlg) {
                seen->title = dlg->windowTitle();
                seen->filters = dlg->nameFilters();
                if (!accept) {
                    dlg->reject();
                    return;
                }
                // the folder opened, the name typed as the user would (a selection made before the
                // dialog has read its folder is lost), then accepted without the dialog's own
                // look-up of the name, which races the folder listing
                const QFileInfo file(pick);
                dlg->setDirectory(file.absolutePath());
                if (auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file.fileName());
                // QFileDialog declares done() protected, so it is called through QDialog, where it
                // is public. The call is virtual and still runs QFileDialog's own version.
                static_cast<QDialog *>(dlg)->done(QDialog::Accepted);
            });
        QTest::mouseClick(control<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(dialog.fired());
        QCOMPARE(seen->title, QStringLiteral("Open Data Base File"));
        QCOMPARE(seen->filters, (QStringList{QStringLiteral("Designer Data Base (*.db)"), QStringLiteral("All files (*)")}));
    }
    QCOMPARE(path->text(), expected);
    if (action == QLatin1String("find empty")) {
        const QList<msgbox::Shown> boxes = testsupport::boxesShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, msgbox::Kind::DatabaseError);
        // The message shows the path with the platform's separators, so the expected name is
        // converted before the search.
        QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(chosen.fileName())), qPrintable(boxes[0].text));
        QVERIFY2(boxes[0].text.contains(QStringLiteral("not an SQLite database")), qPrintable(boxes[0].text));
        return;
    }
    // nothing is stored before the save
    QCOMPARE(stored(*m_session, "DataBase").toString(), QStringLiteral("/old/catalog.db"));

    QTest::mouseClick(control<TDBNavigator>("DBNavigator1")->button(TDBNavigator::nbPost), Qt::LeftButton);
    QCOMPARE(stored(*m_session, "DataBase").toString(), expected);
}

// Typed user data is handed to the globals when the window closes, though it is never saved, and
// the next project takes it from there. The row in the database must keep its old values
// meanwhile.
void TestSettingsWindow::userDataReachesNextProjectUnsaved()
{
    setStored(*m_session, QStringLiteral("UserName='Stored Name', UserPhone='111', UserMail='old@example.org'"));
    // Emptied first, so that values found later can only come from this showing, not from an
    // earlier case.
    UserName = UserPhone = UserMail = QString();
    showSettings();
    retype(control<TDBEdit>("DBEdit1"), QStringLiteral("Ivan Petrov"));
    retype(control<TDBEdit>("DBEdit2"), QStringLiteral("222"));
    // Moving the focus leaves the phone field after its last key and enters the mail field without
    // typing, so one field of the three reaches the globals as it was stored.
    control<TDBEdit>("DBEdit3")->setFocus(); // mail shown unchanged
    clickDone();

    QCOMPARE(UserName, QStringLiteral("Ivan Petrov"));
    QCOMPARE(UserPhone, QStringLiteral("222"));
    QCOMPARE(UserMail, QStringLiteral("old@example.org"));
    const auto row = testsupport::queryRows(appDb(*m_session),
                                            QStringLiteral("SELECT UserName, UserPhone, UserMail FROM AppSettings"));
    QCOMPARE(row.first(), (QVariantList{QStringLiteral("Stored Name"), QStringLiteral("111"), QStringLiteral("old@example.org")}));

    // the next project made with the new-project dialog carries the shown values
    const QString project = m_session->file(QStringLiteral("Next.orbeckprj"));
    ProjectState = KindHome;
    CreateProjectForm->show();
    auto *name = CreateProjectForm->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *create = CreateProjectForm->findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(name && create);
    name->setText(project);
    QTest::mouseClick(create, Qt::LeftButton);
    // the dialog hands over to the editor: step back out of it
    if (ProjectForm)
        ProjectForm->hide();
    CreateProjectForm->hide();
    DM1->FDConnection2->close();
    DM1->FDConnection3->close();
    const auto info = testsupport::queryRows(project, QStringLiteral("SELECT UserName, UserPhone, UserMail FROM Info"));
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.first(), (QVariantList{QStringLiteral("Ivan Petrov"), QStringLiteral("222"), QStringLiteral("old@example.org")}));
}

// Closes by the window's own close() instead of Done, in the middle of an edit. The second showing
// must start on the stored value but on the page left open.
void TestSettingsWindow::closingDiscardsEditsAndKeepsPage()
{
    showSettings();
    auto *pages = control<QTabWidget>("PageControl1");
    pages->setCurrentWidget(control<QWidget>("TabSheet2"));
    const QString web = control<TDBEdit>("DBEdit5")->text();
    retype(control<TDBEdit>("DBEdit5"), QStringLiteral("http://typed.example/"));
    // Makes sure the typing really began an edit; otherwise the discard checked below would prove
    // nothing.
    QVERIFY(DM1->FDTable2->editing());
    QVERIFY(SettingsForm->close());
    QVERIFY(!DM1->FDTable2->active());
    QCOMPARE(stored(*m_session, "WEB").toString(), web);

    showSettings();
    // The pointer taken at the first showing is used again, so the form must outlive its closing.
    QCOMPARE(pages->currentWidget(), control<QWidget>("TabSheet2"));
    QCOMPARE(control<TDBEdit>("DBEdit5")->text(), web);
    QCOMPARE(DM1->FDTable2->state(), TTable::dsBrowse);
}

// The expected points fit x = left + (width - 990) / 2 + 290 and y = top + (picture height - 500)
// / 2 + 30. First row: 100 + 55 + 290 = 445 and 50 + 60 + 30 = 140. A missing picture counts as
// height 0, so the last row gives 300 - 250 + 30 = 80.
void TestSettingsWindow::placementOverStartWindow_data()
{
    QTest::addColumn<QRect>("startWindow"); // outer edges, as the placement reads them
    QTest::addColumn<int>("pictureHeight"); // -1: no BackgroundImage
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("wider and taller start window") << QRect(100, 50, 1100, 700) << 620 << QPoint(445, 140);
    // the divisions truncate toward zero: (1005 - 990) / 2 is 7, (499 - 500) / 2 is 0
    QTest::newRow("odd width, picture just below 500") << QRect(0, 0, 1005, 600) << 499 << QPoint(297, 30);
    QTest::newRow("no background picture") << QRect(10, 300, 1010, 600) << -1 << QPoint(310, 80);
}

void TestSettingsWindow::placementOverStartWindow()
{
    QFETCH(QRect, startWindow);
    QFETCH(int, pictureHeight);
    QFETCH(QPoint, expected);
    // the start window's own picture, if it has one yet, steps aside for the test's
    QWidget *own = MainForm->findChild<QWidget *>(QStringLiteral("BackgroundImage"));
    // Placement finds the picture by object name, so renaming the real one leaves the test's as
    // the only match, or no match at all when the height is -1.
    if (own)
        own->setObjectName(QStringLiteral("BackgroundImage_aside"));
    std::unique_ptr<QWidget> picture;
    if (pictureHeight >= 0) {
        picture = std::make_unique<QWidget>(MainForm);
        picture->setObjectName(QStringLiteral("BackgroundImage"));
        picture->setGeometry(290, 0, 700, pictureHeight);
    }
    const QRect before = MainForm->geometry();
    MainForm->setGeometry(startWindow);
    // the platform's window frame: make the outer edges those of the row
    const QSize frame = MainForm->frameGeometry().size() - MainForm->size();
    MainForm->resize(startWindow.size() - frame);
    MainForm->move(startWindow.topLeft());
    QCOMPARE(MainForm->frameGeometry(), startWindow);

    showSettings();
    // The position is copied out now and compared last: a failing QCOMPARE returns at once, which
    // would skip putting the start window's geometry and picture name back.
    const QPoint at = SettingsForm->frameGeometry().topLeft();
    MainForm->setGeometry(before);
    picture.reset();
    if (own)
        own->setObjectName(QStringLiteral("BackgroundImage"));
    QCOMPARE(at, expected);
}

// With the file present, a new showing hides the old notice; without it, the notice stays as it
// was, shown or hidden.
void TestSettingsWindow::catalogDateLabel_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("noticeShown"); // the restart notice from an earlier showing
    QTest::addColumn<bool>("noticeAfter");
    QTest::newRow("file, notice shown before") << true << true << false;
    QTest::newRow("no file, notice shown before") << false << true << true;
    QTest::newRow("no file, notice hidden") << false << false << false;
}

void TestSettingsWindow::catalogDateLabel()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, noticeShown);
    QFETCH(bool, noticeAfter);
    const QString catalogue = m_session->file(QStringLiteral("Settings/DataBase.db"));
    const QDate date(2021, 3, 4);
    {
        // The label's date comes from the file's modification time, which can be set only on an
        // open file. ReadWrite keeps the contents, and the block closes the file before the window
        // opens.
        QFile f(catalogue);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(date, QTime(10, 0)), QFileDevice::FileModificationTime));
    }
    // This first showing only prepares the notice; the checks are made on the second. The file is
    // removed between the two, while the window is closed.
    showSettings();
    if (noticeShown) {
        QTest::keyClick(control<TDBLookupComboBox>("DBLookupComboBox1"), Qt::Key_End);
        QVERIFY(!control<QLabel>("LangLabel")->isHidden());
    }
    clickDone();
    if (!fileExists)
        QVERIFY(QFile::remove(catalogue));

    showSettings();
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet1"));
    // The expected date is formatted with the default locale, so the case holds whatever the
    // machine's regional settings are.
    QCOMPARE(control<QLabel>("Label18")->text(),
             fileExists ? QStringLiteral("DataBase last downloaded: ") + QLocale().toString(date, QLocale::ShortFormat)
                        : QStringLiteral("DataBase file not found !"));
    QCOMPARE(!control<QLabel>("LangLabel")->isHidden(), noticeAfter);
}

// The test class is declared in a .cpp file, so its moc output has to be included here for its
// slots to be found.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
