// The report preview speaks the interface language: each text it shows is
// looked up in the report engine's language files, which hold every key it
// uses in all four languages. The report dialog is translated with the other
// windows, while the report's own texts and the dialog's messages stay English.
#include "tests/lang/LangSupport.h"
#include "tests/project/EditorFixture.h"
#include "tests/support/Boxes.h"

#include "app/MainUnit.h"
#include "app/ReInit.h"
#include "app/ReportEngineTexts.h"
#include "app/SplashForm.h"
#include "data/Globals.h"
#include "reports/ReportData.h"
#include "reports/SelectReportUnit.h"
#include "reports/engine/ExportActions.h"
#include "reports/engine/PreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <memory>

using namespace testsupport;
using namespace langtest;

namespace
{

/// The texts of one language folder of the report engine, all four files.
QHash<QString, QString> engineTexts(const QString &folder)
{
    // A key that stands in more than one file keeps the text read last, because insert replaces an
    // earlier entry.
    QHash<QString, QString> texts;
    for (const QString &name : ReportLanguageFiles()) {
        QFile f(QStringLiteral(ORBECK_APP_DIR "/Settings/%1/").arg(folder) + name);
        // A file that can't be opened is passed over without a message here. Its keys are then
        // absent from the result, and everyKeyInEveryLanguage reports those in use as lacking.
        if (!f.open(QIODevice::ReadOnly)) continue;
        QXmlStreamReader xml(&f);
        // atEnd is also true after a parse error, so a malformed file ends the loop and leaves the
        // texts read up to that point.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("StrRes"))
                texts.insert(xml.attributes().value(QLatin1String("Name")).toString(),
                             xml.attributes().value(QLatin1String("Text")).toString());
    }
    return texts;
}

/// The keys of the preview's and the export's texts named in the report
/// engine's sources ("prvPrint", "expDone", ...).
QSet<QString> keysInSources()
{
    // Matches a whole quoted word that begins with prv or exp and a capital letter: "prvPrint" is
    // taken, "export" is not, as its fourth letter is small. The quotes lie outside the group, so
    // captured(1) is the bare key.
    static const QRegularExpression key(QStringLiteral("\"((?:prv|exp)[A-Z][A-Za-z0-9]*)\""));
    QSet<QString> keys;
    // Walks the reports folder with its subfolders, so a new source file there is covered without
    // a change here. A key used in several files counts once, because the result is a set.
    QDirIterator it(QStringLiteral(ORBECK_SOURCE_DIR "/reports"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        auto m = key.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext())
            keys << m.next().captured(1);
    }
    return keys;
}

// The smallest report the preview can be tried on: one page, one text item and one outline entry.
// It has the item's text but no article data behind it, which exportInBulgarian relies on to make
// the CSV export fail.
report::PreparedReport onePage()
{
    report::PreparedItem title;
    title.kind = report::ItemKind::Text;
    title.objectName = QStringLiteral("Memo11");
    title.rect = QRectF(0, 100, 700, 22);
    title.text = QStringLiteral("Specification of Orbeck articles");
    report::PreparedReport r;
    r.name = QStringLiteral("FRSimpleReport");
    r.pages.emplace_back();
    r.pages.back().items.push_back(title);
    r.outline.push_back({QStringLiteral("Floor 1"), 0, 0, 0});
    return r;
}

/// Every text a preview window shows in its commands, bars and lists.
struct PreviewTexts {
    QString title;
    // Two maps with the same keys: the text and the tip of a command are found under one object
    // name.
    QHash<QString, QString> actions, tips; // by objectName
    QStringList others;                    // labels, check box, zoom list, outline title
    // notFound stays empty when the search brought up no box of that name, so a test can tell a
    // missing message from a wrong one.
    QString pageCount, notFound;
    QStringList pageTexts; // the report's own texts
};

// Collects the texts of a shown preview. It also acts on the window: it fills the search field and
// runs a search that must fail, since that message exists in no other way. The other texts are
// copied before that, so the search can't alter them.
PreviewTexts read(report::TPreviewWindow *pv)
{
    PreviewTexts t;
    t.title = pv->windowTitle();
    // Separators have nothing to read, and actions without a name would all fall on the same empty
    // key.
    for (QAction *a : pv->findChildren<QAction *>())
        if (!a->isSeparator() && !a->objectName().isEmpty()) {
            t.actions.insert(a->objectName(), a->text());
            t.tips.insert(a->objectName(), a->toolTip());
        }
    // The export command is a tool button and not an action, so the loop above doesn't find it.
    // Under its own name in the same maps it can be checked like the other commands.
    auto *exportButton = pv->findChild<QToolButton *>(QStringLiteral("ExportButton"));
    t.actions.insert(exportButton->objectName(), exportButton->text());
    t.tips.insert(exportButton->objectName(), exportButton->toolTip());
    for (QLabel *l : pv->findChild<QWidget *>(QStringLiteral("FindBar"))->findChildren<QLabel *>())
        t.others << l->text();
    t.others << pv->findChild<QCheckBox *>(QStringLiteral("FindCase"))->text();
    t.others << pv->findChild<QTreeWidget *>(QStringLiteral("OutlineTree"))->headerItem()->text(0);
    auto *zoom = pv->findChild<QComboBox *>(QStringLiteral("ZoomBox"));
    // Entries that end in a percent sign, such as 100%, read the same in every language and are
    // left out; what remains are the entries made of words.
    for (int i = 0; i < zoom->count(); ++i)
        if (!zoom->itemText(i).endsWith(u'%')) t.others << zoom->itemText(i);
    t.pageCount = pv->findChild<QLabel *>(QStringLiteral("PageCountLabel"))->text();
    for (const report::PreparedPage &p : pv->report().pages)
        for (const report::PreparedItem &it : p.items)
            if (it.kind == report::ItemKind::Text) t.pageTexts << it.text;
    // a text that is nowhere in the report: the message says so
    pv->findChild<QLineEdit *>(QStringLiteral("FindEdit"))->setText(QStringLiteral("zzz-not-there"));
    alsoAnswerBoxes({Answer::Ok});
    pv->findChild<QAction *>(QStringLiteral("FindNextAction"))->trigger();
    // The list may hold boxes from earlier in the test, so the message is picked by its object
    // name and not by its position.
    for (const msgbox::Shown &box : boxesShown())
        if (box.objectName == QLatin1String("NotFoundMessage")) t.notFound = box.text;
    return t;
}

// Takes the path of the database because the settings here belong to the editor session. It must
// run after the session is made and before startUp, which settles the language.
void setLangCode(const QString &appDb, qint64 code)
{
    makeDatabase(appDb, QStringLiteral("UPDATE AppSettings SET LangCode = %1;").arg(code));
}

/// The splash's start-up tasks, as its timer runs them.
void startUp()
{
    // The splash begins as main form, so the comparison at the end shows that the tasks have
    // passed that role on to MainForm.
    SetAsMainForm(Splash);
    Splash->Timer1Timer();
    QCOMPARE(MainFormWidget(), static_cast<QWidget *>(MainForm));
}

} // namespace

class TestPreviewLanguage : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase()
    {
        useTahoma();
        // as the program does at start-up: the Export menu lists its filters
        report::RegisterReportExporters();
    }
    void cleanup()
    {
        // The set is unloaded before the forms are re-read, which brings them back to English. The
        // engine's texts are held in one shared instance, so they are cleared as well; otherwise
        // the next test would start with this one's language.
        UnloadResourceModule();
        ReinitializeForms();
        ReportEngineTexts::instance().clear();
    }
    void cleanupTestCase() { shutDownWindows(); }

    // Keys named in the sources and keys a shown preview asks for, each in
    // every language with a text of its own.
    void everyKeyInEveryLanguage_data()
    {
        QTest::addColumn<QString>("folder");
        // ENG is a row too: it can't be compared with itself, but it must have a text for each
        // key.
        for (const char *folder : {"ENG", "BGR", "ESP", "ITA"})
            QTest::newRow(folder) << QString::fromLatin1(folder);
    }
    void everyKeyInEveryLanguage()
    {
        QFETCH(QString, folder);
        // The preview below runs without a loaded language folder, so what it asks for doesn't
        // depend on the row. The folder comes in afterwards, as texts read straight from its
        // files.
        ReportEngineTexts::instance().clear();
        {
            // The inner block closes the preview before the keys are judged. read() also sets off
            // the failed search, so the key of that message is among those asked for.
            report::TPreviewWindow pv(onePage());
            pv.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pv));
            QVERIFY(!read(&pv).notFound.isEmpty());
        }
        // Two sources complete each other: the scan finds keys of texts that no window shows in
        // this test, such as export errors, and the engine's record finds keys that were asked for
        // at run time, however the source writes them.
        QSet<QString> keys = keysInSources();
        // Guards the scan itself: with a wrong path or pattern the set would be empty, and an
        // empty set lacks nothing.
        QVERIFY(keys.contains(QStringLiteral("prvPrint")) && keys.contains(QStringLiteral("prvNotFound")));
        const QSet<QString> asked = ReportEngineTexts::instance().askedKeys();
        QVERIFY(asked.contains(QStringLiteral("prvPageNo")));
        keys += asked;
        const QHash<QString, QString> texts = engineTexts(folder);
        const QHash<QString, QString> english = engineTexts(QStringLiteral("ENG"));
        QStringList lacking;
        // A key is lacking when its text is missing or blank. In the other languages it is also
        // lacking when the text equals the English one and has three small letters in a row:
        // "Print" unchanged is reported, while "PDF" or "%d" may well be the same in both.
        for (const QString &k : std::as_const(keys))
            if (texts.value(k).trimmed().isEmpty())
                lacking << k;
            else if (folder != QLatin1String("ENG") && texts.value(k) == english.value(k) &&
                     texts.value(k).contains(QRegularExpression(QStringLiteral("[a-z]{3}"))))
                lacking << k + QStringLiteral(" (English)");
        // The order of a QSet can change from run to run; sorting keeps the message the same.
        lacking.sort();
        QVERIFY2(lacking.isEmpty(), qPrintable(folder + QStringLiteral(" lacks ") + lacking.join(u' ')));
    }

    // LangCode 1026, 1034, 1040: the preview opened from the editor shows the
    // language folder's texts in every command, tip, bar and message; the
    // dialog that opened it is translated too; the page keeps the layout's texts.
    void previewInTheLanguage_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("lang");
        for (const Language &l : languages())
            QTest::newRow(qPrintable(l.suffix)) << l.langCode << l.code;
    }
    void previewInTheLanguage()
    {
        QFETCH(qint64, code);
        QFETCH(QString, lang);
        // The session supplies the databases and the project. The language is written into its
        // settings first, then start-up reads it, and the editor is opened last, with its texts
        // already translated.
        EditorSession session;
        setLangCode(session.appDb(), code);
        startUp();
        openInEditor(session.project(KindHome));
        QVERIFY(QTest::qWaitForWindowExposed(ProjectForm));

        // Holds copies of texts and no pointers to widgets, because it is read after the preview
        // has been closed.
        struct Seen {
            PreviewTexts preview;
            QList<Shown> dialog;
            QString dialogTitle, previewButton;
        };
        auto shared = std::make_shared<Seen>();
        // The watch is set before the command is triggered. Its handler runs while the preview is
        // open, and the shared block carries the results back to the test.
        const WindowWatch shown =
            whenShown<report::TPreviewWindow>(QStringLiteral("PreviewWindow"), [shared](report::TPreviewWindow *pv) {
                shared->preview = read(pv);
                // The dialog is read at this moment because it has just opened the preview and is
                // in the state the user sees.
                shared->dialog = shownTexts(SelectReportForm);
                shared->dialogTitle = SelectReportForm->windowTitle();
                shared->previewButton = SelectReportForm->BitBtn1->text();
                // Closing is put off until the handler has returned, so the window isn't closed
                // from within it. With pv as context, the timer is dropped if the window goes
                // first.
                QTimer::singleShot(0, pv, &QWidget::close);
            });
        editorChild<QAction>("PrintPreviw1")->trigger();
        QVERIFY(shown.fired());
        const PreviewTexts &seen = shared->preview;
        const QList<Shown> &dialog = shared->dialog;
        const QString &dialogTitle = shared->dialogTitle, &previewButton = shared->previewButton;

        // The expected texts come straight from the folder's files and not from the engine, so a
        // wrong folder or a failed load shows up as a difference.
        const QHash<QString, QString> shownLang = engineTexts(LanguageSuffix(code));
        const QHash<QString, QString> en = engineTexts(QStringLiteral("ENG"));
        QCOMPARE(seen.title, shownLang.value(QStringLiteral("prvCaption")));
        // Pairs each command's object name with its key in the language files. The last three
        // actions carry the key itself as their name.
        const struct {
            const char *object, *key;
        } commands[] = {
            {"PrintAction", "prvPrint"},
            {"OpenAction", "prvOpen"},
            {"SaveAction", "prvSave"},
            {"ExportButton", "prvExport"},
            {"QuickExportAction", "prvQuickExport"},
            {"ZoomOutAction", "prvZoomOut"},
            {"ZoomInAction", "prvZoomIn"},
            {"ZoomWidthAction", "prvZoomWidth"},
            {"ZoomWholeAction", "prvZoomWhole"},
            {"FindAction", "prvFind"},
            {"FindNextAction", "prvFindNext"},
            {"FindPriorAction", "prvFindPrior"},
            {"OutlineAction", "prvOutline"},
            {"PageSetupAction", "prvPageSetup"},
            {"FirstAction", "prvFirst"},
            {"PriorAction", "prvPrior"},
            {"NextAction", "prvNext"},
            {"LastAction", "prvLast"},
            {"CloseAction", "prvClose"},
            {"prvExportPdf", "prvExportPdf"},
            {"prvExportRtf", "prvExportRtf"},
            {"prvExportCsv", "prvExportCsv"},
        };
        for (const auto &c : commands) {
            const QString object = QLatin1String(c.object);
            // Checked first, because value() gives an empty text for an unknown name, which would
            // match a key that is missing from the files as well.
            QVERIFY2(seen.actions.contains(object), c.object);
            QCOMPARE(seen.actions.value(object), shownLang.value(QLatin1String(c.key)));
            // the tip is the command's text, with its shortcut when it has one
            QVERIFY2(seen.tips.value(object).startsWith(shownLang.value(QLatin1String(c.key))),
                     qPrintable(seen.tips.value(object)));
        }
        // no command, tip or list entry anywhere in the window left in English
        QSet<QString> english;
        // Only texts that the language really changes are collected. One that is the same in both
        // languages would otherwise be reported as left in English.
        for (auto it = en.cbegin(); it != en.cend(); ++it)
            if (shownLang.value(it.key()) != it.value()) english << it.value();
        QStringList left;
        // The second test cuts off a shortcut: a tip "Print (Ctrl+P)" becomes "Print" and is
        // found, although the whole tip is no text of the engine.
        for (const QString &t : seen.actions.values() + seen.tips.values() + seen.others)
            if (english.contains(t) || english.contains(t.section(QStringLiteral(" ("), 0, 0))) left << t;
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'|')));
        // These texts have no command of their own in the check: the search bar's label and check
        // box, the outline's heading and the two zoom entries made of words. The last three use
        // the same keys as the commands of that name.
        for (const char *key :
             {"prvFindText", "prvCaseSensitive", "prvOutline", "prvZoomWidth", "prvZoomWhole"})
            QVERIFY2(seen.others.contains(shownLang.value(QLatin1String(key))), key);
        // an empty project gives one page: "page 1 of 1"
        QCOMPARE(seen.pageCount, QString(shownLang.value(QStringLiteral("prvPageNo")))
                                     .replace(QLatin1String("%d"), QLatin1String("1")));
        // The search message comes from a box and not from the window, so the checks above don't
        // reach it.
        QCOMPARE(seen.notFound, shownLang.value(QStringLiteral("prvNotFound")));
        // the report's own texts are the layout's
        QVERIFY2(seen.pageTexts.contains(QStringLiteral("Specification of Orbeck articles")),
                 qPrintable(seen.pageTexts.join(u'|')));
        // A short text has to match a whole item, since contains() on a string list compares
        // entire entries.
        QVERIFY(seen.pageTexts.contains(QStringLiteral("Nom")));

        // the dialog, re-read with the other windows at start-up
        const Table table(readTs(tsPath(lang)));
        QCOMPARE(dialogTitle,
                 table.translation(QStringLiteral("TSelectReportForm"), QStringLiteral("Reports")));
        QCOMPARE(previewButton,
                 table.translation(QStringLiteral("TSelectReportForm"), QStringLiteral("Preview")));
        // The same search as for the preview, but against the window set's table, because the
        // dialog is translated from there and not from the engine's files.
        QStringList dialogEnglish;
        for (const Shown &s : std::as_const(dialog))
            if (table.changed().contains(s.text)) dialogEnglish << s.where + QStringLiteral(": ") + s.text;
        QVERIFY2(dialogEnglish.isEmpty(), qPrintable(dialogEnglish.join(u'\n')));
    }

    // The export's file dialog, overwrite question and error in Bulgarian.
    void exportInBulgarian()
    {
        // Loads the Bulgarian files by hand instead of running start-up, so the engine speaks
        // Bulgarian while no window set is needed. Clearing first rules out texts of another
        // language, and each file must load.
        ReportEngineTexts::instance().clear();
        for (const QString &name : ReportLanguageFiles())
            QVERIFY(ReportEngineTexts::instance().loadFile(QStringLiteral(ORBECK_APP_DIR "/Settings/BGR/") +
                                                           name));
        const QHash<QString, QString> bg = engineTexts(QStringLiteral("BGR"));
        report::TPreviewWindow pv(onePage());
        pv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pv));

        // Filled while the file dialog is open and read after it has closed.
        auto titleAndFilter = std::make_shared<QStringList>();
        const WindowWatch fileDialog =
            whenShown<QFileDialog>(QStringLiteral("ExportDialog"), [titleAndFilter](QFileDialog *d) {
                *titleAndFilter << d->windowTitle() << d->nameFilters().value(0);
                // Closing without a choice counts as cancelling, so no export takes place and the
                // test goes on.
                QTimer::singleShot(0, d, &QWidget::close);
            });
        pv.findChild<QAction *>(QStringLiteral("prvExportRtf"))->trigger();
        QVERIFY(fileDialog.fired());
        // The title is the command's own text. The filter joins the format's name from the
        // language file with a pattern that is the same in every language.
        QCOMPARE(*titleAndFilter,
                 (QStringList{bg.value(QStringLiteral("prvExportRtf")),
                              bg.value(QStringLiteral("expRtf")) + QStringLiteral(" (*.rtf)")}));

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("old.pdf"));
        // An empty file is enough: the question depends on the target being there, not on its
        // content. It is closed before the export looks at it.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // Answering No must stop the export, and ExportReportTo has to report that by returning
        // false.
        answerBoxes({Answer::No});
        QVERIFY(!report::ExportReportTo(&pv, pv.report(), report::ExportFormat::Pdf, target));
        QCOMPARE(boxesShown().size(), 1);
        QCOMPARE(boxesShown()[0].objectName, QStringLiteral("OverwriteQuestion"));
        // The pattern has a %1 for the path, and the box shows the path with the platform's
        // separators.
        QCOMPARE(boxesShown()[0].text, bg.value(QStringLiteral("expOverwrite")).arg(QDir::toNativeSeparators(target)));

        // the bill of materials without report data: the box leads with the language's text
        answerBoxes({Answer::Ok});
        QVERIFY(!report::ExportReportTo(&pv, pv.report(), report::ExportFormat::Csv,
                                        dir.filePath(QStringLiteral("b.csv"))));
        // The list of boxes goes on growing within the test, so the error is the second entry. No
        // overwrite question comes before it, as b.csv doesn't exist in the new folder.
        QCOMPARE(boxesShown().size(), 2);
        QCOMPARE(boxesShown()[1].objectName, QStringLiteral("ExportError"));
        const QString error = boxesShown()[1].text;
        // This pattern marks the path with %s instead of %1, hence replace() and not arg(). Just
        // the beginning is compared; the box may add the reason after it.
        QVERIFY2(error.startsWith(QString(bg.value(QStringLiteral("expFailed")))
                                      .replace(QLatin1String("%s"), QDir::toNativeSeparators(dir.filePath(
                                                                        QStringLiteral("b.csv"))))),
                 qPrintable(error));
    }

    // What the dialog's code writes stays English in every language.
    void dialogMessageStaysEnglish()
    {
        EditorSession session;
        setLangCode(session.appDb(), 1026);
        startUp();
        openInEditor(session.project(KindHome));
        QVERIFY(QTest::qWaitForWindowExposed(ProjectForm));
        // The file is removed after the editor is open and before the command runs, so start-up is
        // undisturbed and the report dialog is the one to meet the missing database.
        QVERIFY(QFile::remove(ReportDatabasePath()));
        answerBoxes({Answer::Ok});
        editorChild<QAction>("PrintPreviw1")->trigger();
        const QList<msgbox::Shown> boxes = boxesShown();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].objectName, QStringLiteral("DBErrorDialog"));
        const QString message = boxes[0].text;
        QVERIFY2(message.startsWith(QLatin1String("The report database")), qPrintable(message));
        // The Bulgarian title proves that the set is in use, so the English message above is not
        // simply the result of a language that failed to load.
        QCOMPARE(SelectReportForm->windowTitle(),
                 Table(readTs(tsPath(QStringLiteral("bg"))))
                     .translation(QStringLiteral("TSelectReportForm"), QStringLiteral("Reports")));
        // The dialog is closed here, so that cleanup doesn't re-read the forms while it is still
        // open.
        SelectReportForm->close();
    }
};

QTEST_MAIN(TestPreviewLanguage)
#include "tst_previewlang.moc"
