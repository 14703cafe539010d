// A full disk never costs the user a file and never passes for success:
// every file the program writes - report exports, saved reports, the
// summary's CSV and PDF, the command line's files, the per-user stores - is
// written whole or not at all, the old file stays, and the message names
// the file and the system's reason. Each case runs on a real small tmpfs
// where one can be mounted, and always on a disk made full by write()
// answering ENOSPC.

#include "tests/faults/FullDisk.h"
#include "tests/faults/NoSpace.h"
#include "tests/project/EditorFixture.h"
#include "tests/reports/tst_export_fixture.h"
#include "tests/settings/HttpTestServer.h"
#include "tests/support/Boxes.h"

#include "data/CatalogCheck.h"
#include "data/Globals.h"
#include "data/dataset/AppPaths.h"
#include "data/dataset/AtomicFile.h"
#include "data/dataset/Connection.h"
#include "data/sqlite/Sqlite.h"
#include "project/ProjectSummaryUnit.h"
#include "reports/ReportCommand.h"
#include "reports/engine/ExportActions.h"
#include "reports/engine/PreviewWindow.h"
#include "reports/engine/ReportFile.h"
#include "settings/CatalogDownload.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace fulldisk;
using namespace testsupport;

namespace {

const QByteArray kEarlier = QByteArrayLiteral("earlier export, kept");
const QString kNoSpace = QStringLiteral("No space left on device");

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.errorString()));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

/// Three pages of text and a picture: several KB in any format.
report::PreparedReport sampleReport(int pages = 3)
{
    report::PreparedReport r;
    r.name = QStringLiteral("FRSimpleReport");
    r.title = QStringLiteral("Full disk");
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    for (int p = 0; p < pages; ++p) {
        report::PreparedPage page;
        for (int line = 0; line < 30; ++line) {
            report::PreparedItem it;
            it.objectName = QStringLiteral("Memo%1").arg(line);
            it.rect = QRectF(40, 60 + line * 24, 600, 20);
            it.text = QStringLiteral("Page %1, line %2: Panel 36 W, 3600 lm, 4000 K").arg(p + 1).arg(line + 1);
            it.font = QFont(QStringLiteral("Arial"));
            it.font.setPointSizeF(10);
            page.items.push_back(it);
        }
        report::PreparedItem pic;
        pic.kind = report::ItemKind::Picture;
        pic.objectName = QStringLiteral("Picture1");
        pic.rect = QRectF(40, 820, 96, 72);
        pic.image = picture;
        page.items.push_back(pic);
        r.pages.push_back(std::move(page));
    }
    return r;
}

struct ProgramRun {
    int exitCode = -1;
    QByteArray out, err;
};

ProgramRun runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QAction *exportAction(report::TPreviewWindow &window, const QString &name)
{
    for (QAction *a : window.exportMenu()->actions())
        if (a->objectName() == name)
            return a;
    return window.exportMenu()->findChild<QAction *>(name);
}

/// Picks `target` in the next save dialog of that name and accepts it.
void pickInDialog(const QString &objectName, const QString &target)
{
    whenShown<QFileDialog>(objectName, [target](QFileDialog *dialog) {
        dialog->setDirectory(QFileInfo(target).absolutePath());
        dialog->selectFile(QFileInfo(target).fileName());
        // past the dialog's own overwrite question: the program's, where it has one, comes next
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
}

/// The last box shown is the error naming the file and the system's reason.
void lastBoxNamesTheCause(const QString &objectName, const QString &target)
{
    const QList<msgbox::Shown> boxes = boxesShown();
    QVERIFY(!boxes.isEmpty());
    const msgbox::Shown &last = boxes.last();
    QCOMPARE(last.kind, msgbox::Kind::Error);
    QCOMPARE(last.objectName, objectName);
    QVERIFY2(last.text.contains(shown(target)) && last.text.contains(kNoSpace), qPrintable(last.text));
    QVERIFY2(!last.text.contains(QLatin1String("Unknown error")), qPrintable(last.text));
}

/// The rows of a case that runs once on every medium.
void mediumRows()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<qint64>("left");
    addMediumRows(QString());
}

} // namespace

#define FULL_FOLDER(name)                                                                                              \
    QFETCH(int, medium);                                                                                               \
    QFETCH(qint64, left);                                                                                              \
    FullFolder name(Medium(medium), left);                                                                             \
    if (!name.unavailable().isEmpty())                                                                                 \
        QSKIP(qPrintable(name.unavailable()));

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void writerKeepsTheOldFile_data();
    void writerKeepsTheOldFile();
    void streamedWriteStaysFailed_data();
    void streamedWriteStaysFailed();
    void commandLine_data();
    void commandLine();
    void previewExport_data();
    void previewExport();
    void previewSave_data();
    void previewSave();
    void summaryExports_data();
    void summaryExports();
    void perUserFolderFull_data();
    void perUserFolderFull();
    void catalogueDownload_data();
    void catalogueDownload();

private:
    std::unique_ptr<AppFolderCopy> m_app;
    QTemporaryDir m_work;
    QString m_project;
};

void TestFullDisk::initTestCase()
{
    m_app = std::make_unique<AppFolderCopy>();
    // the program runs from the copy, so the build folder stays as built
    QVERIFY(QFile::copy(QStringLiteral(ORBECK_APP_DIR "/Orbeck_Designer"), m_app->file(QStringLiteral("Orbeck_Designer"))));
    m_project = m_work.filePath(QStringLiteral("Home.orbeckprj"));
    exporttest::WriteProject(exporttest::MixedProject(QStringLiteral("NewHome")), m_project);
    report::RegisterReportExporters();
}

void TestFullDisk::init()
{
    // a case with the editor's own application folder leaves none behind
    SetAppFolder(m_app->path());
}

void TestFullDisk::cleanup()
{
    orbeck_nospace_disarm();
    SetDataFolder(QString());
}

void TestFullDisk::cleanupTestCase() { shutDownWindows(); }

void TestFullDisk::writerKeepsTheOldFile_data()
{ mediumRows(); }

void TestFullDisk::writerKeepsTheOldFile()
{
    FULL_FOLDER(full);
    const QString target = full.file(QStringLiteral("table.csv"));
    writeBytes(target, kEarlier);
    full.fill();
    try {
        WriteFileAtomically(target, QByteArray(64 * 1024, 'n'));
        QFAIL("a write onto a full disk passed for success");
    } catch (const FileWriteError &e) {
        QCOMPARE(e.reason(), kNoSpace);
        QVERIFY(e.diskFull());
        QCOMPARE(e.path(), shown(target));
        QVERIFY2(e.message().contains(shown(target)), qPrintable(e.message()));
    }
    QCOMPARE(bytesOf(target), kEarlier);
    // no temporary file left beside it
    QCOMPARE(full.files(), QStringList{QStringLiteral("table.csv")});
    // room again: the same call replaces the file
    full.release();
    if (Medium(medium) == Medium::Injected) {
        WriteFileAtomically(target, QByteArrayLiteral("new"));
        QCOMPARE(bytesOf(target), QByteArrayLiteral("new"));
    }
}

void TestFullDisk::streamedWriteStaysFailed_data()
{ mediumRows(); }

void TestFullDisk::streamedWriteStaysFailed()
{
    // a streaming writer (QPdfWriter) does not read write()'s answer: a
    // failure in the middle must stay, and later writes must not fill the gap
    FULL_FOLDER(full);
    const QString target = full.file(QStringLiteral("stream.pdf"));
    writeBytes(target, kEarlier);
    full.fill();
    AtomicFile file(target);
    file.start();
    for (int i = 0; i < 200; ++i)
        file.write(QByteArray(512, char('a' + i % 26)));
    QCOMPARE(file.failure(), kNoSpace);
    full.release();
    QCOMPARE(file.write("late"), qint64(-1));
    QVERIFY_THROWS_EXCEPTION(FileWriteError, file.commit());
    QCOMPARE(bytesOf(target), kEarlier);
    QCOMPARE(full.files(), QStringList{QStringLiteral("stream.pdf")});
}

void TestFullDisk::commandLine_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QStringList>("args");
    const QString t = QStringLiteral("@target"), p = QStringLiteral("@project");
    const QList<std::pair<QString, QStringList>> commands{
        {QStringLiteral("report csv"), {"--report", "simple", "--csv", t, p}},
        {QStringLiteral("report pdf"), {"--report", "detailed", "--pdf", t, p}},
        {QStringLiteral("report rtf"), {"--report", "simple", "--rtf", t, p}},
        {QStringLiteral("summary csv"), {"--summary", t, p}}};
    for (const auto &[name, args] : commands)
        addMediumRows(name, [args](QTestData &row) { row << args; });
}

void TestFullDisk::commandLine()
{
    FULL_FOLDER(full);
    QFETCH(QStringList, args);
    const QString target = full.file(QStringLiteral("out.file"));
    writeBytes(target, kEarlier);
    for (QString &a : args)
        a = a == QLatin1String("@target") ? target : a == QLatin1String("@project") ? m_project : a;
    full.fill();
    const ProgramRun r = runProgram(m_app->file(QStringLiteral("Orbeck_Designer")), args, full.environment());
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromLocal8Bit(r.err).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.front().contains(shown(target)) && lines.front().contains(kNoSpace), r.err.constData());
    QCOMPARE(bytesOf(target), kEarlier);
    QCOMPARE(full.files(), QStringList{QStringLiteral("out.file")});
}

void TestFullDisk::previewExport_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("action");
    for (const char *action : {"prvExportPdf", "prvExportRtf"})
        addMediumRows(QLatin1String(action), [action](QTestData &row) { row << QString::fromLatin1(action); });
}

void TestFullDisk::previewExport()
{
    FULL_FOLDER(full);
    QFETCH(QString, action);
    const QString target = full.file(QStringLiteral("export.out"));
    writeBytes(target, kEarlier);
    report::TPreviewWindow window(sampleReport());
    window.show();
    full.fill();
    pickInDialog(QStringLiteral("ExportDialog"), target);
    // the file is there: replace it, then the error
    answerBoxes({Reply(Answer::Yes), Reply(Answer::Ok)});
    QAction *a = exportAction(window, action);
    QVERIFY(a);
    a->trigger();
    QCOMPARE(boxesShown().size(), 2);
    QCOMPARE(boxesShown().first().objectName, QStringLiteral("OverwriteQuestion"));
    lastBoxNamesTheCause(QStringLiteral("ExportError"), target);
    QCOMPARE(bytesOf(target), kEarlier);
    QCOMPARE(full.files(), QStringList{QStringLiteral("export.out")});
}

void TestFullDisk::previewSave_data()
{ mediumRows(); }

void TestFullDisk::previewSave()
{
    FULL_FOLDER(full);
    const QString target = full.file(QStringLiteral("saved.orbeckrep"));
    {
        // the earlier save of a one-page report: small enough for the tmpfs
        report::TPreviewWindow earlier(sampleReport(1));
        QVERIFY(earlier.saveReport(target));
    }
    const QByteArray before = bytesOf(target);
    report::TPreviewWindow window(sampleReport(3));
    window.show();
    full.fill();
    pickInDialog(QStringLiteral("SaveDialog"), target);
    answerBoxes({Reply(Answer::Ok)});
    QAction *save = window.findChild<QAction *>(QStringLiteral("SaveAction"));
    QVERIFY(save);
    save->trigger();
    QCOMPARE(boxesShown().size(), 1);
    lastBoxNamesTheCause(QStringLiteral("SaveError"), target);
    QCOMPARE(bytesOf(target), before);
    // the earlier report still opens
    QCOMPARE(report::LoadReportFile(target).pages.size(), size_t(1));
    QCOMPARE(full.files(), QStringList{QStringLiteral("saved.orbeckrep")});
}

void TestFullDisk::summaryExports_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    addMediumRows(QStringLiteral("CSV"), [](QTestData &row) { row << QStringLiteral("ExportCsvButton") << QStringLiteral("summary.csv"); });
    addMediumRows(QStringLiteral("PDF"), [](QTestData &row) { row << QStringLiteral("PdfButton") << QStringLiteral("summary.pdf"); });
}

void TestFullDisk::summaryExports()
{
    FULL_FOLDER(full);
    QFETCH(QString, button);
    QFETCH(QString, file);
    EditorSession session;
    // the editor is left through its exit question however the case ends
    const struct LeaveEditor {
        ~LeaveEditor()
        {
            orbeck_nospace_disarm();
            if (!ProjectForm || !ProjectForm->isVisible())
                return;
            if (auto *summary = ProjectForm->findChild<QWidget *>(QStringLiteral("ProjectSummaryForm")))
                summary->hide();
            answerBoxes({Reply(Answer::Yes)});
            ProjectForm->close();
        }
    } leave;
    const QString project = session.project(
        KindOffice, QStringLiteral("INSERT INTO BuildingMaster (ID, Floor, FloorActive) VALUES (1, 'Ground', 'True');"
                                   "INSERT INTO BuildingSlave (FloorID, Room, RoomActive, Type_Room, X, Y, Z, AREA, Luxs, WallColorK)"
                                   " VALUES (1, 'Office A', 'True', 'Standart office room', 5, 4, 3, 20, 500, 1.1);"));
    openInEditor(project);
    QVERIFY(ProjectForm->isVisible());
    auto *summaryAction = editorChild<QAction>("ProjectSummary1");
    QVERIFY(summaryAction);
    summaryAction->trigger();
    auto *summary = ProjectForm->findChild<TProjectSummaryForm *>(QStringLiteral("ProjectSummaryForm"));
    QVERIFY(summary && summary->isVisible());

    const QString target = full.file(file);
    writeBytes(target, kEarlier);
    full.fill();
    pickInDialog(QStringLiteral("ExportDialog"), target);
    answerBoxes({Reply(Answer::Yes), Reply(Answer::Ok)});
    auto *b = summary->findChild<QPushButton *>(button);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(boxesShown().size(), 2);
    QCOMPARE(boxesShown().first().objectName, QStringLiteral("OverwriteQuestion"));
    lastBoxNamesTheCause(QStringLiteral("ExportError"), target);
    QCOMPARE(bytesOf(target), kEarlier);
    QCOMPARE(full.files(), QStringList{file});
}

void TestFullDisk::perUserFolderFull_data()
{
    QTest::addColumn<int>("medium");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("store");
    for (const char *store : {"catalogue", "report database", "settings"})
        addMediumRows(QLatin1String(store), [store](QTestData &row) { row << QString::fromLatin1(store); });
}

void TestFullDisk::perUserFolderFull()
{
    // an installed program copies its stores into the user's folder at the
    // first start; a full disk there is named, not "does not exist"
    FULL_FOLDER(full);
    QFETCH(QString, store);
    full.fill();
    SetDataFolder(full.path());
    const QString rel = store == QLatin1String("catalogue")         ? QStringLiteral("Settings/DataBase.db")
                        : store == QLatin1String("report database") ? QStringLiteral("Settings/Reports.db")
                                                                    : QStringLiteral("Settings/ApplicationSettings.db");
    const QString path = UserPath(rel);
    QVERIFY(!QFileInfo::exists(path));
    // nothing cut short is left to pass for a store
    QCOMPARE(QDir(full.file(QStringLiteral("Settings"))).entryList(QDir::Files | QDir::Hidden), QStringList());

    QString message;
    if (store == QLatin1String("catalogue")) {
        try {
            CheckCatalogAtOpen(path, nullptr, nullptr);
        } catch (const EDatabaseError &e) {
            message = e.message();
        }
    } else if (store == QLatin1String("report database")) {
        ReportCommand command;
        command.format = ReportCommand::Format::Csv;
        command.project = m_project;
        command.target = m_work.filePath(QStringLiteral("never.csv"));
        QVERIFY(!RunReportCommand(command, message));
        QVERIFY(!QFileInfo::exists(command.target));
    } else {
        TConnection settings(QStringLiteral("Probe"));
        settings.setCreateIfMissing(false);
        settings.setDatabase(path);
        try {
            settings.open();
        } catch (const EDatabaseError &e) {
            message = e.message();
        }
    }
    QVERIFY2(message.contains(QLatin1String("is full")) && message.contains(shown(full.file(QStringLiteral("Settings")))) &&
                 message.contains(kNoSpace) && message.contains(QFileInfo(rel).fileName()),
             qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("does not exist")), qPrintable(message));
}

void TestFullDisk::catalogueDownload_data()
{ mediumRows(); }

void TestFullDisk::catalogueDownload()
{
    // the download is written beside the catalogue and renamed over it only
    // once it is whole: a full disk ends it with the folder and the reason
    FULL_FOLDER(full);
    const QString target = full.file(QStringLiteral("DataBase.db"));
    writeBytes(target, kEarlier);
    HttpTestServer server;
    HttpTestServer::Answer answer;
    answer.body = QByteArray(64 * 1024, 'c');
    server.setAnswer(answer);
    full.fill();
    TCatalogDownload download;
    QSignalSpy done(&download, &TCatalogDownload::finished);
    QVERIFY(download.start(server.url(), target));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 20000);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    const QString error = done.at(0).at(1).toString();
    QVERIFY2(error.contains(shown(full.path())) && error.contains(kNoSpace), qPrintable(error));
    QCOMPARE(bytesOf(target), kEarlier);
    QCOMPARE(full.files(), QStringList{QStringLiteral("DataBase.db")});
}

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
