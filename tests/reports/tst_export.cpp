// Report export to PDF and CSV, judged by independent readers, and the
// export from the command line.

#include "reports/ReportCommand.h"
#include "reports/engine/CsvWriter.h"
#include "reports/engine/ExportActions.h"
#include "reports/engine/PreviewWindow.h"
#include "reports/engine/PreparedReport.h"
#include "tests/reports/FileDialogAnswer.h"
#include "tests/reports/tst_export_fixture.h"
#include "tests/reports/tst_export_pdf.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace exporttest;

namespace {

// Stands in the settings copy for the whole run: initTestCase() writes it and
// pdfWithoutWebAddress() puts it back. Its dots and question mark have a meaning in patterns, so
// pdf() escapes it before searching for it.
const QString kWeb = QStringLiteral("https://web.example/led?a=1&b=2");

// Taken before and after a program run and compared, to show that the file's bytes were left
// alone. A changed timestamp with the same bytes does not count as a change.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The items expected to carry the web address. pdf() counts them on each prepared page and wants
// exactly as many links to kWeb on that page of the file, so a renamed report object has to be
// renamed here too.
bool isArticleLink(const report::PreparedItem &it)
{
    return it.objectName == QLatin1String("frxDBDataset1SKU") || it.objectName == QLatin1String("Picture1");
}

/// Catches what the program hands to the desktop's viewer.
class OpenCatcher : public QObject {
    Q_OBJECT
public:
    // The handler holds for the whole process and is called by slot name, which is why the class
    // needs Q_OBJECT and open() has to be a slot. The destructor takes it away again, so that no
    // call reaches a dead object.
    OpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Exports the same sample projects in three ways: inside the process through run(), by starting
// the copied program, and through the preview window's menu. The results are compared with the
// prepared pages, with reference texts or with figures worked out from the project. The tests
// share the application folder copy and the temporary folder that initTestCase() fills, so a test
// that changes the settings must put them back. Qt Test calls each function once for every row of
// its _data() partner, and cleanup() after each row.
class TestExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pdf_data();
    void pdf();
    void pdfWithoutWebAddress();
    void csv_data();
    void csv();
    void commandLineFailures_data();
    void commandLineFailures();
    void commandLineWithoutDisplay();
    void previewExportMenu_data();
    void previewExportMenu();

private:
    QString projectPath(const QString &name) const { return m_dir.filePath(name + QStringLiteral(".orbeckprj")); }
    void setWeb(const QString &web);
    bool run(ReportKind kind, ReportCommand::Format format, const QString &project, const QString &target,
             report::PreparedReport *prepared = nullptr);

    // Made in initTestCase() and kept until the test object goes, because run(), setWeb() and the
    // started program all depend on this folder.
    std::unique_ptr<testsupport::AppFolderCopy> m_app;
    QTemporaryDir m_dir;
};

void TestExport::initTestCase()
{
    m_app = std::make_unique<testsupport::AppFolderCopy>();
    // Any non-empty value of the variable keeps the folder for a look at the exports, even "0";
    // unset or empty, it is deleted at the end.
    m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("ORBECK_KEEP_EXPORTS"));
    // The kind is also the project's file name, so a test row that says "NewHome" reaches this
    // file through projectPath().
    for (const char *kind : {"NewHome", "NewOffice", "NewIndustry"})
        WriteProject(MixedProject(QLatin1String(kind)), projectPath(QLatin1String(kind)));
    // The page counts and reference texts of the two "Long" rows in pdf_data() belong to this
    // size; another number here means new ones there.
    WriteProject(LongProject(25), projectPath(QStringLiteral("Long")));
    // the program itself runs from the copy, so the build folder stays as built
    QVERIFY(QFile::copy(QStringLiteral(ORBECK_APP_DIR "/Orbeck_Designer"), m_app->file(QStringLiteral("Orbeck_Designer"))));
    setWeb(kWeb);
    report::RegisterReportExporters();
}

// csv() changes the default locale of the whole process. Undoing it here rather than at the end of
// csv() also covers a row that fails, since a failed check returns at once.
void TestExport::cleanup() { QLocale::setDefault(QLocale::c()); }

// The statement has no WHERE, so every row of AppSettings gets the address. It touches only the
// copied application folder, and the next export picks the new value up within the same process.
void TestExport::setWeb(const QString &web)
{
    testsupport::queryRows(m_app->file(QStringLiteral("Settings/ApplicationSettings.db")),
                           QStringLiteral("UPDATE AppSettings SET WEB = ?"), {web});
}

// Exports inside the test process. The project is given by its bare name, "NewHome" and not a
// path, while the target is a full path. A caller that passes prepared gets the laid out pages
// back to compare the file with; on failure the reason goes to the log, as the caller sees only
// false.
bool TestExport::run(ReportKind kind, ReportCommand::Format format, const QString &project, const QString &target,
                     report::PreparedReport *prepared)
{
    ReportCommand c;
    c.kind = kind;
    c.format = format;
    c.project = projectPath(project);
    c.target = target;
    QString error;
    const bool ok = RunReportCommand(c, error, prepared);
    if (!ok)
        qWarning() << error;
    return ok;
}

// The three shorter detailed rows share one reference text, so home, office and industry projects
// must give the same words in the same order. The kind travels as an int and is cast back in
// pdf().
void TestExport::pdf_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("pages");
    QTest::newRow("simple, home") << int(ReportKind::Simple) << "NewHome" << "export_reference_simple.txt" << 1;
    QTest::newRow("detailed, home") << int(ReportKind::Detailed) << "NewHome" << "export_reference_detailed.txt" << 2;
    QTest::newRow("detailed, office") << int(ReportKind::Detailed) << "NewOffice" << "export_reference_detailed.txt" << 2;
    QTest::newRow("detailed, industry") << int(ReportKind::Detailed) << "NewIndustry" << "export_reference_detailed.txt"
                                        << 2;
    QTest::newRow("simple, three pages") << int(ReportKind::Simple) << "Long" << "export_reference_long_simple.txt" << 3;
    QTest::newRow("detailed, long list") << int(ReportKind::Detailed) << "Long" << "export_reference_long_detailed.txt"
                                         << 3;
}

// Holds the file against two things: the fixed reference text, and the prepared pages that run()
// hands back. The first catches wrong content, the second catches content that was prepared
// correctly but written in the wrong place or without its link.
void TestExport::pdf()
{
    QFETCH(int, kind);
    QFETCH(QString, project);
    QFETCH(QString, reference);
    QFETCH(int, pages);
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    report::PreparedReport prepared;
    QVERIFY(run(ReportKind(kind), ReportCommand::Format::Pdf, project, pdf, &prepared));
    QCOMPARE(int(prepared.pages.size()), pages);

    // the words in their order
    const QString mismatch = CompareWithReference(LayoutText(pdf), reference);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // every text object where the painter put it: 0.3 mm
    const QStringList misplaced = MisplacedWords(prepared, BoxedWords(pdf), 0.3 * report::kUnitsPerMm);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));

    // Starts at -1 so that a value never filled in cannot pass for a successful exit.
    int code = -1;
    const QString info = ReaderOutput(QStringLiteral("pdfinfo"), {pdf}, &code);
    QCOMPARE(code, 0);
    // The line break at the end of each pattern pins down the whole value: "Orbeck Designer 2"
    // would not match. The pattern itself serves as the failure message.
    for (const char *line : {"Author:\\s+Orbeck Designer\n", "Creator:\\s+Orbeck Designer\n",
                             "Producer:\\s+Orbeck Designer\n", "Encrypted:\\s+no\n"})
        QVERIFY2(info.contains(QRegularExpression(QLatin1String(line))), line);
    const QString subject = QStringLiteral("Orbeck Specification");
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+") + QRegularExpression::escape(subject) + u'\n')));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages))));

    // the web address on every article number and picture, page by page
    const QString urls = ReaderOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf});
    // The prepared pages count from 0 and pdfinfo counts from 1, hence p + 1 in the pattern below.
    for (int p = 0; p < pages; ++p) {
        int expected = 0;
        for (const report::PreparedItem &it : prepared.pages[size_t(p)].items)
            expected += isArticleLink(it) ? 1 : 0;
        // Matches one line of pdfinfo's list: page number, link type, address. The multiline
        // option lets ^ and $ work on each line, and the white space required after the number
        // keeps page 1 from also counting the links of page 11.
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+\\S+\\s+%2$")
                                          .arg(p + 1)
                                          .arg(QRegularExpression::escape(kWeb)),
                                      QRegularExpression::MultilineOption);
        int found = 0;
        for (auto it = line.globalMatch(urls); it.hasNext(); it.next())
            ++found;
        QCOMPARE(found, expected);
        // Without this, a page on which no article item was recognised would pass with 0 links
        // found and 0 expected.
        QVERIFY(expected > 0);
    }

    const QString check = ReaderOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    QVERIFY2(code == 0 && check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));

    // fonts embedded, text kept as text
    const QString fonts = ReaderOutput(QStringLiteral("pdffonts"), {pdf});
    // The first two lines of pdffonts are the column titles and the dashes below them.
    const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // An empty list would let the loop below pass without checking a single font.
    QVERIFY(!fontLines.isEmpty());
    // Read from the right end of the line, because the font type may itself contain spaces:
    // embedded, subset, unicode map, then the two numbers of the object. Only the first must be
    // "yes", so "yes no yes 5 0" is accepted and "no no yes 5 0" is not.
    for (const QString &l : fontLines)
        QVERIFY2(l.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))) &&
                     l.contains(QLatin1String("LiberationSans")),
                 qPrintable(l));
}

void TestExport::pdfWithoutWebAddress()
{
    setWeb(QString());
    const QString pdf = m_dir.filePath(QStringLiteral("noweb.pdf"));
    report::PreparedReport prepared;
    // The result is kept and checked only after the address is back. A failing QVERIFY here would
    // return at once and leave the shared settings without an address for the tests that follow.
    const bool ok = run(ReportKind::Detailed, ReportCommand::Format::Pdf, QStringLiteral("NewHome"), pdf, &prepared);
    setWeb(kWeb);
    QVERIFY(ok);
    const QString urls = ReaderOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf});
    // only the logo keeps its own address
    const QStringList lines = urls.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    // With the article links gone, one logo link for each page is all that may remain; the title
    // line of the list was dropped above.
    QCOMPARE(lines.size(), int(prepared.pages.size()));
    for (const QString &l : lines)
        QVERIFY2(!l.contains(QLatin1String("web.example")) && l.contains(QLatin1String("orbeck.example")), qPrintable(l));
}

void TestExport::csv_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("locale");
    QTest::newRow("simple, point") << int(ReportKind::Simple) << "C";
    QTest::newRow("simple, comma") << int(ReportKind::Simple) << "de_DE";
    QTest::newRow("detailed, point") << int(ReportKind::Detailed) << "C";
    QTest::newRow("detailed, comma") << int(ReportKind::Detailed) << "bg_BG";
}

void TestExport::csv()
{
    QFETCH(int, kind);
    QFETCH(QString, locale);
    // Has to come before run(), as the export takes its decimal sign and its separator from the
    // default locale.
    QLocale::setDefault(QLocale(locale));
    // Every locale but "C" counts as one with a decimal comma and a semicolon between fields. A
    // new row with a locale such as en_US would need a different test here.
    const bool comma = locale != QLatin1String("C");
    const QString csv = m_dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(run(ReportKind(kind), ReportCommand::Format::Csv, QStringLiteral("NewHome"), csv));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The byte order mark must come first. Reading it here does not disturb the Python reader,
    // which opens the file itself and drops the mark through utf-8-sig.
    QVERIFY(f.read(3) == QByteArrayLiteral("\xEF\xBB\xBF"));

    // read back by Python's csv module
    const QString reader = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n");
    int code = -1;
    // With -c, Python sees the arguments after the script as sys.argv[1], the file, and
    // sys.argv[2], the separator.
    const QString out = ReaderOutput(QStringLiteral("python3"),
                                     {QStringLiteral("-c"), reader, csv, comma ? QStringLiteral(";") : QStringLiteral(",")},
                                     &code);
    QCOMPARE(code, 0);
    const QJsonArray rows = QJsonDocument::fromJson(out.toUtf8()).array();
    // The csv module gives back text only, so figures are converted here. For a comma locale
    // "12,50" becomes 12.5, while "12.50" and a grouped "1.234,5" give -1. Text that is no number
    // gives 0.
    const auto num = [comma](const QJsonValue &v) {
        QString s = v.toString();
        if (comma) {
            if (s.contains(u'.'))
                return -1.0; // a point where a comma belongs
            s.replace(u',', u'.');
        }
        return s.toDouble();
    };
    // Built afresh instead of read from the exported file's project, so the expected rows do not
    // depend on the code that loads projects.
    const Project project = MixedProject(QStringLiteral("NewHome"));
    if (ReportKind(kind) == ReportKind::Simple) {
        const QVector<Article> want = SimpleRows(project);
        // Row 0 holds the column titles, which is why article i is found in row i + 1.
        QCOMPARE(rows.size(), want.size() + 1);
        QCOMPARE(rows.at(0).toArray().at(3).toString(), QStringLiteral("Power (W)"));
        for (qsizetype i = 0; i < want.size(); ++i) {
            const QJsonArray r = rows.at(i + 1).toArray();
            const Article &a = want[i];
            QCOMPARE(r.size(), 9);
            QCOMPARE(r.at(0).toString(), a.sku);
            QCOMPARE(r.at(1).toString(), a.name);
            QCOMPARE(num(r.at(3)), a.power);
            QCOMPARE(num(r.at(4)), a.lumens);
            QCOMPARE(num(r.at(5)), double(a.color));
            QCOMPARE(num(r.at(6)), double(a.quantity));
            // The last two columns are totals for the line: 7.5 W with a quantity of 4 must read
            // 30. They are worked out from the article, not from the columns already read.
            QCOMPARE(num(r.at(7)), a.power * a.quantity);
            QCOMPARE(num(r.at(8)), a.lumens * a.quantity);
        }
    } else {
        // One string for each article, in project order, so a single list comparison covers the
        // values, the order and the number of rows. An active room on an inactive floor is left
        // out as well. Both sides format their numbers alike, so "12.50" in the file and 12.5 in
        // the project agree.
        QStringList want;
        for (const Floor &fl : project.floors)
            for (const Room &rm : fl.rooms)
                for (const Article &a : rm.articles)
                    if (fl.active && rm.active)
                        want << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                    .arg(fl.name, rm.name)
                                    .arg(rm.area)
                                    .arg(rm.lux)
                                    .arg(rm.luxSelect)
                                    .arg(a.sku, a.name)
                                    .arg(a.power * a.quantity);
        QStringList got;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QJsonArray r = rows.at(i).toArray();
            QCOMPARE(r.size(), 14);
            // Looks at the raw text, since num() would take "20" just as readily as "20,00".
            QVERIFY2(r.at(2).toString().contains(comma ? u',' : u'.'), "the room figures with two decimals");
            got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(r.at(0).toString(), r.at(1).toString())
                       .arg(num(r.at(2)))
                       .arg(num(r.at(3)))
                       .arg(num(r.at(4)))
                       .arg(r.at(5).toString(), r.at(6).toString())
                       .arg(num(r.at(12)));
        }
        QCOMPARE(got, want);
        // The superscript two also shows that characters outside ASCII survive the way through the
        // file.
        QCOMPARE(rows.at(0).toArray().at(2).toString(), QStringLiteral("Area (m²)"));
    }
}

// Words starting with @ stand for paths that are not known yet, because each row gets its own
// temporary folder; commandLineFailures() fills them in. The message needs to be only a part of
// the line the program prints.
void TestExport::commandLineFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString target = QStringLiteral("@target");
    const QString home = QStringLiteral("@home");
    QTest::newRow("unknown report") << QStringList{"--report", "weekly", "--pdf", target, home} << "Unknown report";
    QTest::newRow("two targets") << QStringList{"--report", "simple", "--pdf", target, "--csv", target, home}
                                 << "exactly one of";
    QTest::newRow("no target") << QStringList{"--report", "simple", home} << "exactly one of";
    QTest::newRow("no project") << QStringList{"--report", "simple", "--pdf", target} << "needs the project";
    QTest::newRow("unknown option") << QStringList{"--report", "simple", "--pdf", target, "--colour", home}
                                    << "Unknown option";
    QTest::newRow("missing project") << QStringList{"--report", "detailed", "--pdf", target, "@missing"}
                                     << "does not exist";
    QTest::newRow("foreign file") << QStringList{"--report", "detailed", "--rtf", target, "@foreign"}
                                  << "is not an Orbeck Designer project file";
    QTest::newRow("foreign database") << QStringList{"--report", "simple", "--csv", target, "@foreigndb"}
                                      << "is not an Orbeck Designer project file";
    QTest::newRow("no such folder") << QStringList{"--report", "simple", "--pdf", "@nofolder", home}
                                    << "does not exist";
    QTest::newRow("target is a folder") << QStringList{"--report", "simple", "--pdf", "@folder", home}
                                        << "is a folder";
    QTest::newRow("read-only folder") << QStringList{"--report", "simple", "--pdf", "@readonly", home}
                                      << "Cannot write";
}

void TestExport::commandLineFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("report.out"));
    // an earlier export stays as it was when a run fails
    {
        // The block closes the file, so its bytes are on disk before the program starts.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    QFile foreign(work.filePath(QStringLiteral("notes.orbeckprj")));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("just some notes\n");
    foreign.close();
    // A real database with the right file ending but without the program's tables, whereas
    // notes.orbeckprj is no database at all.
    testsupport::makeDatabase(work.filePath(QStringLiteral("other.orbeckprj")),
                              QStringLiteral("CREATE TABLE Notes (ID INTEGER);"));
    QDir(work.path()).mkdir(QStringLiteral("ro"));
    QFile::setPermissions(work.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Asked after the permissions were taken away: a folder that is still writable means the user
    // is not bound by them. Only the read-only row is skipped then.
    const bool root = QFileInfo(work.filePath(QStringLiteral("ro"))).isWritable();
    if (args.contains(QStringLiteral("@readonly")) && root)
        QSKIP("running as root: a read-only folder still takes files");
    const QMap<QString, QString> places{{QStringLiteral("@target"), target},
                                        {QStringLiteral("@home"), projectPath(QStringLiteral("NewHome"))},
                                        {QStringLiteral("@missing"), work.filePath(QStringLiteral("gone.orbeckprj"))},
                                        {QStringLiteral("@foreign"), foreign.fileName()},
                                        {QStringLiteral("@foreigndb"), work.filePath(QStringLiteral("other.orbeckprj"))},
                                        {QStringLiteral("@nofolder"), work.filePath(QStringLiteral("none/report.pdf"))},
                                        {QStringLiteral("@folder"), work.path()},
                                        {QStringLiteral("@readonly"), work.filePath(QStringLiteral("ro/report.pdf"))}};
    // A word without an entry is its own default, so options such as "--pdf" pass through
    // unchanged.
    for (QString &a : args)
        a = places.value(a, a);
    const QString settings = m_app->file(QStringLiteral("Settings/ApplicationSettings.db"));
    const QByteArray settingsBefore = fileHash(settings);

    const Run r = RunProgram(m_app->file(QStringLiteral("Orbeck_Designer")), args);
    QVERIFY2(r.exitCode > 0, r.err.constData());
    const QStringList lines = QString::fromLocal8Bit(r.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one line: the message may not be joined by usage text or by warnings from the
    // libraries.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.front().contains(message), r.err.constData());
    QVERIFY(r.out.isEmpty());
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier export"));
    // no temporary file left beside it
    const QStringList left = QDir(work.path()).entryList(QDir::Files);
    // The names come sorted, so the expected list is in alphabetical order. The folder "ro" is
    // missing from it because only files are asked for.
    QCOMPARE(left, (QStringList{"notes.orbeckprj", "other.orbeckprj", "report.out"}));
    QCOMPARE(fileHash(settings), settingsBefore);
    QFile::setPermissions(work.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner);
}

void TestExport::commandLineWithoutDisplay()
{
    // nothing to show, so no display and no platform named
    const QStringList noDisplay{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM")};
    const QString settings = m_app->file(QStringLiteral("Settings/ApplicationSettings.db"));
    const QString project = projectPath(QStringLiteral("NewOffice"));
    const QByteArray settingsBefore = fileHash(settings), projectBefore = fileHash(project);
    struct Case {
        const char *report, *option, *file, *starts;
    };
    // The text of the CSV case is split in two on purpose: F is a hexadecimal digit, so
    // "\xBFFloor" would be read as one overlong escape.
    for (const Case &c : {Case{"simple", "--pdf", "r.pdf", "%PDF-"}, Case{"detailed", "--rtf", "r.rtf", "{\\rtf1"},
                          Case{"detailed", "--csv", "r.csv", "\xEF\xBB\xBF" "Floor"}}) {
        const QString target = m_dir.filePath(QLatin1String(c.file));
        // Whatever is found at this path afterwards was written by the run below.
        QFile::remove(target);
        const Run r = RunProgram(m_app->file(QStringLiteral("Orbeck_Designer")),
                                 {QStringLiteral("--report"), QLatin1String(c.report), QLatin1String(c.option), target,
                                  project},
                                 noDisplay);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY2(r.err.isEmpty() && r.out.isEmpty(), r.err.constData());
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY2(bytes.startsWith(c.starts), c.file);
        // The end mark may be followed by a line break, which trimmed() takes off. Together with
        // the start this shows that the file was written to its end.
        if (QByteArray(c.option) == "--pdf")
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    }
    // the scratch rows are gone again, as at the end of the program
    for (const char *table : {"SimpleReport", "Detailed1Report", "Detailed2Report", "Detailed3Report"})
        QCOMPARE(testsupport::queryValue(m_app->file(QStringLiteral("Settings/Reports.db")),
                                         QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
                     .toInt(),
                 0);
    // neither the recent list, the settings nor the project were written
    QCOMPARE(fileHash(settings), settingsBefore);
    QCOMPARE(fileHash(project), projectBefore);
}

// An empty answer has two meanings, told apart by the written column: with true the file is new
// and no box appears, with false the export is refused with an error box. Only the PDF rows expect
// the result to be opened.
void TestExport::previewExportMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer"); // to the overwrite question; empty: the file is new
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("opened");
    QTest::newRow("PDF, new file") << "prvExportPdf" << "" << true << true;
    QTest::newRow("PDF, replaced") << "prvExportPdf" << "Yes" << true << true;
    QTest::newRow("PDF, kept") << "prvExportPdf" << "No" << false << false;
    QTest::newRow("RTF, replaced") << "prvExportRtf" << "Yes" << true << false;
    QTest::newRow("CSV without report data") << "prvExportCsv" << "" << false << false;
}

void TestExport::previewExportMenu()
{
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QFETCH(bool, opened);
    report::PreparedReport prepared;
    // Run for its prepared pages alone; the RTF file is not looked at. The window gets nothing but
    // these pages, which is why its CSV export has no report data to write.
    QVERIFY(run(ReportKind::Simple, ReportCommand::Format::Rtf, QStringLiteral("NewHome"),
                m_dir.filePath(QStringLiteral("menu.rtf")), &prepared));
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("export.out"));
    if (!answer.isEmpty()) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    report::TPreviewWindow window(prepared);
    window.show();
    // Catcher, box answers and dialog watch must all be in place before trigger(), because the
    // file dialog and the boxes come up during that call.
    OpenCatcher catcher;
    if (!answer.isEmpty())
        testsupport::answerBoxes({answer == QLatin1String("Yes") ? testsupport::Answer::Yes : testsupport::Answer::No});
    else if (!written)
        testsupport::answerBoxes({testsupport::Answer::Ok});
    const testsupport::WindowWatch fileDialog = testsupport::whenShown<QFileDialog>(
        QStringLiteral("ExportDialog"), [target](QFileDialog *dialog) { reporttest::acceptFile(dialog, target); });
    // An action can sit in a menu without being its child, and findChild() does not see it then;
    // the loop goes through the menu's own list instead.
    QAction *a = window.exportMenu()->findChild<QAction *>(action);
    if (!a)
        for (QAction *each : window.exportMenu()->actions())
            if (each->objectName() == action)
                a = each;
    QVERIFY(a);
    a->trigger();
    // Shows that the export got as far as asking for a file. Otherwise the rows that expect
    // nothing to be written would also pass if the action did nothing.
    QVERIFY(fileDialog.fired());
    QFile f(target);
    if (written) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith(action.contains(QLatin1String("Pdf")) ? "%PDF-" : "{\\rtf1"));
    } else if (!answer.isEmpty()) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier export"));
    } else {
        QVERIFY(!f.exists());
    }
    // a new file is written without a word; an existing one only after the question
    const QList<msgbox::Shown> boxes = testsupport::boxesShown();
    if (answer.isEmpty() && written) {
        QVERIFY2(boxes.isEmpty(), qPrintable(testsupport::boxTexts().join(u'\n')));
    } else {
        // Here an empty answer can only be the refused CSV export, so the one box is the error; in
        // the other rows it is the question about the existing file.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].objectName,
                 answer.isEmpty() ? QStringLiteral("ExportError") : QStringLiteral("OverwriteQuestion"));
        const char *says = answer.isEmpty() ? "report data" : "already exists";
        QVERIFY2(boxes[0].text.contains(QLatin1String(says)), qPrintable(boxes[0].text));
    }
    // Compares the whole list, so opening the file twice fails just like opening the wrong one.
    QCOMPARE(catcher.opened, opened ? QList<QUrl>{QUrl::fromLocalFile(target)} : QList<QUrl>{});
}

// Sets up the application object that the preview window and the file dialog need. The moc file is
// included below because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
