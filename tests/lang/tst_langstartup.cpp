// Start-up in each language: the set next to the program (or its two-letter
// fall-back) turns every window into the language before the start window is
// shown; without a set everything stays English while the report engine still
// reads the language's folder. A language saved in the settings window waits
// for the next start.
#include "tests/app/ShellFixture.h"
#include "tests/lang/LangSupport.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "app/ReInit.h"
#include "app/ReportEngineTexts.h"
#include "app/SplashForm.h"
#include "app/WaitUnit.h"
#include "assets/OrbeckImages.h"
#include "catalog/FullScreenDBUnit.h"
#include "data/DBUnit.h"
#include "data/Messages.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "project/AboutUnit.h"
#include "project/AddArticleUnit.h"
#include "project/ArticlePicUnit.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"
#include "reports/SelectReportUnit.h"
#include "settings/SettingsUnit.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace testsupport;
using namespace shelltest;
using namespace langtest;

namespace {
/// What every window shows at the moment the start window is shown.
class ShownAtStart : public QObject {
public:
    // Filled once, by the first Show event of MainForm. It keeps copies of the texts, so the
    // checks can run after start-up has gone on and changed or hidden windows.
    QList<Shown> texts;
    bool seen = false;
    // Installed on the application, the filter sees a Show event before MainForm handles it, so
    // the texts are read before the window appears. Returning false lets the event go on to its
    // receiver. The seen flag makes later shows of the same window count for nothing.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o == MainForm && !seen) {
            seen = true;
            for (QWidget *w : programWindows())
                texts << shownTexts(w);
        }
        return false;
    }
    // The list is built at each call from the global window pointers, so it names the windows that
    // exist at that moment. A window not listed here takes no part in the search for left-over
    // English or foreign texts.
    static QList<QWidget *> programWindows()
    {
        return {Splash, MainForm, SettingsForm, ProjectForm, CreateProjectForm, AddArticleForm,
                ArticlePicForm, AboutForm, SelectReportForm, WaitForm, FullScreenDBForm};
    }
};

QString setFile(const QString &suffix) { return AppPath(QStringLiteral("Orbeck_Designer.") + suffix); }

// Writes the language straight into the settings table. It has to run before startUp, because the
// language is settled during the start-up tasks. The statement has no WHERE, so it holds for
// whatever row the table has. The connection is local and ends with the function.
void setLangCode(qint64 code)
{
    sql::Database db(appDb());
    db.exec(QStringLiteral("UPDATE AppSettings SET LangCode = %1").arg(code));
}

// Finds a child by type and object name. A missing control gives a text such as "<no
// SpeedButton4>", so the comparison fails with the name of the control instead of the test reading
// through a null pointer.
template <class T>
QString textOf(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    return w ? w->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

class TestLangStartup : public QObject {
    Q_OBJECT
private:
    // The tests delete sets, overwrite them and change the settings, so init makes a new copy for
    // each test and each data row, and cleanup lets go of it.
    std::unique_ptr<AppFolderCopy> m_app;
    // Holds the user's data and configuration folders for the whole run. As a member it outlives
    // every test; its folder is removed when the test object is destroyed.
    QTemporaryDir m_xdg;

    /// The splash's start-up tasks, as its timer runs them.
    void startUp(ShownAtStart &shown)
    {
        // The filter must be in place before the timer's tasks run, as MainForm is first shown
        // within them. It is taken off again before returning because the object belongs to the
        // caller and lives on its stack.
        qApp->installEventFilter(&shown);
        // Starting with the splash as main form gives the last check its meaning: the tasks
        // themselves must have handed that role to MainForm.
        SetAsMainForm(Splash);
        Splash->Timer1Timer();
        qApp->removeEventFilter(&shown);
        QVERIFY(shown.seen);
        QCOMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
    }

private Q_SLOTS:
    void initTestCase()
    {
        orbeckInitImages();
        useTahoma();
        // Both variables are set before the windows are created, so that a standard path looked up
        // from then on leads into the temporary folder and not into the user's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.filePath(QStringLiteral("config"))));
        createWindowsOnce();
        MainForm->setCommandLineProject(QString());
    }
    void init()
    {
        m_app = std::make_unique<AppFolderCopy>();
        resetWindows();
    }
    void cleanup()
    {
        // The order matters: the set is unloaded first, so that ReinitializeForms gives the
        // windows their built-in English again for the next test. The folder goes last, since the
        // loaded set is a file inside it.
        resetWindows();
        UnloadResourceModule();
        ReinitializeForms();
        m_app.reset();
    }
    void languageAtStart_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("lang");     // .ts of the set shipped
        QTest::addColumn<QString>("fileAs");   // the set's suffix next to the program; empty: none
        QTest::addColumn<QString>("folder");   // of the report engine's texts
        // Three rows for each language differ in the file name alone. For the suffix BGR they put
        // the set down as BGR, as BG, or not at all, while the report engine's folder stays BGR in
        // all three.
        for (const Language &l : languages()) {
            const QByteArray s = l.suffix.toLatin1();
            QTest::newRow(s + " set") << l.langCode << l.code << l.suffix << l.suffix;
            QTest::newRow(s + " two-letter fall-back") << l.langCode << l.code << l.suffix.left(2) << l.suffix;
            QTest::newRow(s + " without a set") << l.langCode << l.code << QString() << l.suffix;
        }
        // English has no .ts and no set, so this row takes the same branch as the rows without a
        // set, but expects the engine's ENG folder.
        QTest::newRow("English") << qint64(2057) << QString() << QString() << QStringLiteral("ENG");
    }
    void languageAtStart()
    {
        QFETCH(qint64, code);
        QFETCH(QString, lang);
        QFETCH(QString, fileAs);
        QFETCH(QString, folder);
        // The name follows from the language code and not from fileAs, because the shipped set has
        // its three-letter name in the fresh folder. The content has to be read here, before the
        // loop below deletes the file.
        const QString shipped = lang.isEmpty() ? QString() : setFile(LanguageSuffix(code));
        QByteArray set;
        if (!shipped.isEmpty()) {
            QFile f(shipped);
            QVERIFY(f.open(QIODevice::ReadOnly));
            set = f.readAll();
        }
        // Removes the sets of all the languages, so that the file written next is the one set
        // there is. With the three-letter set still present, the fall-back row would prove
        // nothing.
        for (const Language &l : languages())
            QFile::remove(setFile(l.suffix));
        // The set goes back under the name the row asks for. Leaving the block closes the file, so
        // its content is on disk before start-up looks for it.
        if (!fileAs.isEmpty()) {
            QFile f(setFile(fileAs));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(set);
        }
        setLangCode(code);

        ShownAtStart shown;
        startUp(shown);
        // A floor for the number of texts: with an empty or nearly empty list, the searches below
        // would find nothing wrong and pass.
        QVERIFY(shown.texts.size() > 150);

        // Decided by fileAs and not by lang: a row without a set still names its language but must
        // end up in English.
        const bool translated = !fileAs.isEmpty();
        if (translated) {
            // no text that the set translates is left in English, in any window
            const Table table(readTs(tsPath(lang)));
            QStringList english;
            // Here changed() serves as the set of English texts that must be gone. Every hit is
            // gathered with its place, so one failure lists them all.
            for (const Shown &s : std::as_const(shown.texts))
                if (table.changed().contains(s.text))
                    english << s.where + QStringLiteral(": ") + s.text;
            QVERIFY2(english.isEmpty(), qPrintable(english.join(u'\n')));
            // Proves which file was used: in the fall-back row for BGR this must be
            // Orbeck_Designer.BG.
            QCOMPARE(LoadedResourceModule(), setFile(fileAs));
            // one text of each window, seen by name
            const struct { QWidget *window; const char *control, *context, *source; } samples[] = {
                {MainForm, "SpeedButton4", "TMainForm", "Open Project"},
                {ProjectForm, "ToolButton15", "TProjectForm", "Exit"},
                {ProjectForm, "SpeedButton3", "TProjectForm", "Go Back"},
                {SettingsForm, "BitBtn2", "TSettingsForm", "Download"},
                {CreateProjectForm, "Button1", "TCreateProjectForm", "Create"},
                {AddArticleForm, "Button2", "TAddArticleForm", "Cancel"},
                {ArticlePicForm, "Button1", "TArticlePicForm", "Close"},
                {AboutForm, "Button1", "TAboutForm", "Close"},
                {SelectReportForm, "RadioButton2", "TSelectReportForm", "Detailed report with information about items"},
            };
            for (const auto &s : samples)
                QCOMPARE(textOf<QAbstractButton>(s.window, s.control),
                         table.translation(QLatin1String(s.context), QLatin1String(s.source)));
            // texts made with a number, grid titles, tabs and menus
            const auto tr = [&](const char *ctx, const char *src) { return table.translation(QLatin1String(ctx), QLatin1String(src)); };
            // The table holds the pattern with its %1, so the 5 is put into the translated
            // pattern, just as the program must do it. The singular is a source text of its own
            // and needs no number.
            QCOMPARE(ProjectForm->findChild<QAction *>(QStringLiteral("N5pieces1"))->text(), tr("TProjectForm", "%1 pieces").arg(5));
            QCOMPARE(ProjectForm->findChild<QAction *>(QStringLiteral("N11"))->text(), tr("TProjectForm", "1 piece"));
            auto *grid = ProjectForm->findChild<TDBGrid *>(QStringLiteral("DBGrid3"));
            // Sections count from 0, so 3 is the fourth column; the same holds for the tab index 3
            // below.
            QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), tr("TProjectForm", "Power"));
            QCOMPARE(ProjectForm->findChild<QMenu *>(QStringLiteral("File1"))->title(), tr("TProjectForm", "File"));
            QCOMPARE(ProjectForm->findChild<QTabWidget *>(QStringLiteral("PageControl2"))->tabText(3),
                     tr("TProjectForm", "Orbeck LED Data Project"));
            QCOMPARE(WaitForm->Label1->text(), table.translation(QStringLiteral("TWaitForm"), QStringLiteral("Wait application works...")));
            QCOMPARE(FullScreenDBForm->windowTitle(),
                     table.translation(QStringLiteral("TFullScreenDBForm"), QStringLiteral("DataBase - full screen")));
            QCOMPARE(Messages::SelectRoom(), table.translation(QStringLiteral("Messages"), QStringLiteral("Please Select Room...")));
            // The name starts with one backslash, as in \Orbeck_DesignerHelp_BGR.pdf. The check
            // after this branch cuts it off with mid(1) before joining the name to the program
            // folder.
            QCOMPARE(Messages::HelpFileName(), QStringLiteral("\\Orbeck_DesignerHelp_%1.pdf").arg(folder));
        } else {
            QCOMPARE(LoadedResourceModule(), QString());
            QStringList foreign;
            // Looks through the translations of every language and not just the row's own, so a
            // text from a wrong set is caught as well.
            for (const Language &l : languages()) {
                const Table table(readTs(tsPath(l.code)));
                for (const Shown &s : std::as_const(shown.texts))
                    if (table.translated().contains(s.text))
                        foreign << s.where + QStringLiteral(": ") + s.text;
            }
            QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(u'\n')));
            QCOMPARE(MainForm->SpeedButton4->text(), QStringLiteral("Open Project"));
            // Without a set the help file stays the English one even when the saved code is
            // another language. The engine's folder, checked at the end, still follows the code.
            QCOMPARE(Messages::HelpFileName(), QStringLiteral("\\Orbeck_DesignerHelp_ENG.pdf"));
        }
        // the help document the help command opens is there in the language
        QVERIFY(QFile::exists(AppFolder() + u'/' + Messages::HelpFileName().mid(1)));
        // The first file loaded tells the folder. value(0) gives an empty text when nothing was
        // loaded, so that case fails the comparison instead of reading past the list.
        QCOMPARE(ReportEngineTexts::instance().loadedFiles().value(0),
                 AppPath(QStringLiteral("Settings/%1/frxrcDesgn.xml").arg(folder)));
    }

    // The start window's question in the language, with the box's buttons too.
    void messageBoxInLanguage()
    {
        setLangCode(1026);
        ShownAtStart shown;
        startUp(shown);
        const Table table(readTs(tsPath(QStringLiteral("bg"))));
        // Shared with the reply handler, which fills it while the box is open; the texts are still
        // there once the box is gone.
        auto buttons = std::make_shared<QStringList>();
        answerBoxes({Reply(Answer::No, [buttons](QDialog *box) {
            for (QAbstractButton *b : qobject_cast<QMessageBox *>(box)->buttons())
                *buttons << b->text();
        })});
        // The reply is queued before the click, because the question comes up while the click is
        // being handled.
        MainForm->SpeedButton2->click();
        const QList<msgbox::Shown> boxes = boxesShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].objectName, QStringLiteral("QuestionBox"));
        QCOMPARE(boxes[0].text,
                 table.translation(QStringLiteral("Messages"), QStringLiteral("Confirm Remove Shortcut !")));
        // Both lists are sorted, so the order in which the box returns its buttons has no
        // influence.
        buttons->sort();
        // These two come from Qt's own context and not from the program's, so the set has to carry
        // Qt's button texts too. The & of the shortcut is part of the text compared.
        QStringList expected{table.translation(QStringLiteral("QPlatformTheme"), QStringLiteral("&Yes")),
                             table.translation(QStringLiteral("QPlatformTheme"), QStringLiteral("&No"))};
        expected.sort();
        QCOMPARE(*buttons, expected);
    }

    void damagedSetIsRefused()
    {
        // a set Qt accepts but whose tables point outside the file: looking a
        // text up in it used to read past its end
        const QString set = AppFolder() + QStringLiteral("/Orbeck_Designer.BGR");
        // QFile::copy does not overwrite, so the copy would fail while the shipped set is still
        // there.
        QFile::remove(set);
        QVERIFY(QFile::copy(QStringLiteral(ORBECK_SOURCE_DIR "/tests/fuzz/corpus/languageset/damaged_message"), set));
        // Zero means that no set was loaded. The look-up after it must then return its source
        // text, which shows that no part of the damaged set is in use.
        QCOMPARE(LoadNewResourceModule(1026), quintptr(0));
        QCOMPARE(QCoreApplication::translate("Messages", "Please Select Room..."), QStringLiteral("Please Select Room..."));
    }

    void savedLanguageWaitsForTheNextStart()
    {
        setLangCode(1026);
        ShownAtStart shown;
        startUp(shown);
        // Both texts are taken in Bulgarian before the settings window is opened, to be compared
        // after another language has been saved.
        const QString bulgarian = MainForm->SpeedButton4->text();
        const QString settingsTitle = SettingsForm->windowTitle();
        auto noteShown = std::make_shared<bool>(false);
        // Runs while the settings window is open. It picks the last language in the list, posts
        // the record with the navigator, notes whether the hint is showing, and closes the window.
        // The result goes out through noteShown, since the label has to be read before closing.
        const auto chooseItalian = [noteShown](TSettingsForm *form) {
            auto *lang = form->findChild<TDBLookupComboBox *>(QStringLiteral("DBLookupComboBox1"));
            lang->setFocus();
            QTest::keyClick(lang, Qt::Key_End); // Italiano
            auto *nav = form->findChild<TDBNavigator *>(QStringLiteral("DBNavigator1"));
            // The navigator's parent is the page it sits on. That page must be in front, as the
            // simulated click needs a button that is shown.
            form->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentWidget(nav->parentWidget());
            QTest::mouseClick(nav->button(TDBNavigator::nbPost), Qt::LeftButton);
            *noteShown = !form->findChild<QLabel *>(QStringLiteral("LangLabel"))->isHidden();
            form->close();
        };
        // The watch must exist before the click that opens the window, or the handler would miss
        // it.
        const WindowWatch settings = whenShown<TSettingsForm>(QStringLiteral("SettingsForm"), chooseItalian);
        MainForm->SpeedButton7->click();
        QVERIFY(settings.fired());
        QVERIFY(*noteShown);
        QVERIFY(!SettingsForm->isVisible());
        QVERIFY2(boxesShown().isEmpty(), qPrintable(boxTexts().join(u'|')));
        // The new code is already in the database, while the checks below find the windows and the
        // loaded set still Bulgarian: saving changes the next start and not the running program.
        QCOMPARE(queryValue(appDb(), QStringLiteral("SELECT LangCode FROM AppSettings")).toLongLong(), 1040);
        QCOMPARE(MainForm->SpeedButton4->text(), bulgarian);
        QCOMPARE(SettingsForm->windowTitle(), settingsTitle);
        QCOMPARE(LoadedResourceModule(), setFile(QStringLiteral("BGR")));
    }
};

QTEST_MAIN(TestLangStartup)
#include "tst_langstartup.moc"
