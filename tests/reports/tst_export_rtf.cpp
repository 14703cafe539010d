// RTF export: the file itself, and the same report as LibreOffice lays it
// out (converted headless to PDF with a profile of its own, read by poppler).

#include "reports/ReportCommand.h"
#include "reports/engine/PreparedReport.h"
#include "tests/reports/tst_export_fixture.h"
#include "tests/reports/tst_export_pdf.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QtTest>

using namespace exporttest;

namespace {

// The query part contains an ampersand and equals signs, so the link checks also cover characters
// that could be altered on the way through RTF and PDF.
const QString kWeb = QStringLiteral("https://web.example/led?a=1&b=2");

// One export with the pages it was made from. The tests take their expected counts and positions
// from prepared, so these follow the fixture when it changes.
struct Exported {
    QString name;
    report::PreparedReport prepared;
    QByteArray rtf;
};

// Counts occurrences that do not overlap, as the search resumes behind each hit.
int count(const QByteArray &in, const QByteArray &what)
{
    int n = 0;
    for (qsizetype at = in.indexOf(what); at >= 0; at = in.indexOf(what, at + what.size()))
        ++n;
    return n;
}

// With withImage set, items whose image is null are passed over, such as the picture of an article
// that has none.
int itemsOn(const report::PreparedPage &page, const char *name, bool withImage = false)
{
    int n = 0;
    for (const report::PreparedItem &it : page.items)
        if (it.objectName == QLatin1String(name) && (!withImage || !it.image.isNull()))
            ++n;
    return n;
}

} // namespace

// Both reports are exported once in initTestCase and then just read: rtfFile inspects the bytes,
// laidOutByLibreOffice converts the files still lying in m_dir. The order of m_exports matters,
// because the data rows address it by index.
class TestExportRtf : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rtfFile_data();
    void rtfFile();
    void laidOutByLibreOffice();

private:
    std::unique_ptr<testsupport::AppFolderCopy> m_app;
    QTemporaryDir m_dir;
    QVector<Exported> m_exports;
};

void TestExportRtf::initTestCase()
{
    // The application folder is copied first, so that the changed web address goes into the copy's
    // settings. It must be stored before the first export, as the tests count links to exactly
    // this address.
    m_app = std::make_unique<testsupport::AppFolderCopy>();
    testsupport::queryRows(m_app->file(QStringLiteral("Settings/ApplicationSettings.db")),
                           QStringLiteral("UPDATE AppSettings SET WEB = ?"), {kWeb});
    struct Case {
        const char *name;
        Project project;
        ReportKind kind;
    };
    // Detailed comes first and long second, matching indexes 0 and 1 in rtfFile_data.
    for (const Case &c : {Case{"detailed", MixedProject(QStringLiteral("NewHome")), ReportKind::Detailed},
                          Case{"long", LongProject(25), ReportKind::Simple}}) {
        const QString project = m_dir.filePath(QLatin1String(c.name) + QStringLiteral(".orbeckprj"));
        WriteProject(c.project, project);
        ReportCommand command;
        command.kind = c.kind;
        command.format = ReportCommand::Format::Rtf;
        command.project = project;
        command.target = m_dir.filePath(QLatin1String(c.name) + QStringLiteral(".rtf"));
        Exported e;
        e.name = QLatin1String(c.name);
        QString error;
        // The third argument receives the prepared pages of this same run, which the later checks
        // compare the file with.
        QVERIFY2(RunReportCommand(command, error, &e.prepared), qPrintable(error));
        QFile f(command.target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        e.rtf = f.readAll();
        m_exports << e;
    }
}

void TestExportRtf::rtfFile_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("detailed") << 0;
    QTest::newRow("simple, three pages") << 1;
}

void TestExportRtf::rtfFile()
{
    QFETCH(int, index);
    const Exported &e = m_exports.at(index);
    const QByteArray &rtf = e.rtf;
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.contains("{\\*\\generator Orbeck Designer;}"));
    QVERIFY(rtf.contains("{\\author Orbeck Designer}"));
    // groups balanced outside the picture data
    int depth = 0;
    // A backslash makes the loop skip the next character, so the escaped braces \{ and \} do not
    // count as groups. Depth may not drop below zero on the way, which catches a closing brace
    // that comes too early even if the totals agree.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        QVERIFY(depth >= 0);
    }
    QCOMPARE(depth, 0);

    // header and footer once, with the page number as a field
    const qsizetype header = rtf.indexOf("{\\header "), footer = rtf.indexOf("{\\footer ");
    QVERIFY(header > 0 && footer > header);
    // The slice ends where the footer starts, so the project file name has to be in the header
    // itself and cannot be matched in the body.
    const QByteArray head = rtf.mid(header, footer - header);
    QVERIFY(head.contains("\\shpfhdr1") && head.contains("Project file name"));
    // The field must lie within 20000 bytes of the footer's start, and the count that follows
    // proves there is no second one elsewhere.
    QVERIFY(rtf.mid(footer, 20000).contains("{\\field{\\*\\fldinst PAGE}"));
    QCOMPARE(count(rtf, "{\\field{\\*\\fldinst PAGE}"), 1);

    // one PNG per article picture and icon, one link per article number and picture
    int pictures = 0, links = 0, pages = int(e.prepared.pages.size());
    for (const report::PreparedPage &p : e.prepared.pages)
        for (const report::PreparedItem &it : p.items) {
            // The prepared report repeats the header on its pages, but RTF stores it once.
            // Picture2 therefore counts on the first page and is left out on later ones, which are
            // recognised by comparing addresses; this works because the loop runs over references.
            const bool inHeader = &p != &e.prepared.pages.front() && it.objectName == QLatin1String("Picture2");
            pictures += it.kind == report::ItemKind::Picture && !it.image.isNull() && !inHeader ? 1 : 0;
            // Picture1 counts even when its image is null, unlike in the line above: an article
            // without picture adds no PNG but still has its link.
            links += it.objectName == QLatin1String("frxDBDataset1SKU") || it.objectName == QLatin1String("Picture1");
        }
    QCOMPARE(count(rtf, "\\pngblip"), pictures);
    QCOMPARE(count(rtf, "HYPERLINK \"" + QUrl(kWeb).toEncoded() + '"'), links);
    QVERIFY(rtf.contains("{\\*\\cs15\\ul"));
    // The first page needs no break, so three pages carry two.
    QCOMPARE(count(rtf, "\\pagebb"), pages - 1);
}

void TestExportRtf::laidOutByLibreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed (libreoffice-writer-nogui): the RTF layout is not checked");
    // A separate profile directory keeps the user's own LibreOffice settings out of the layout and
    // avoids clashing with an instance already running. The option expects a URL, hence
    // fromLocalFile.
    QTemporaryDir profile, out;
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                     QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out.path()};
    // All files go into one call, so the program starts once and its log serves each of the later
    // checks.
    for (const Exported &e : m_exports)
        args << m_dir.filePath(e.name + QStringLiteral(".rtf"));
    int code = -1;
    const QString log = ReaderOutput(soffice, args, &code);
    QVERIFY2(code == 0, qPrintable(log));

    for (const Exported &e : m_exports) {
        const QString pdf = QDir(out.path()).filePath(e.name + QStringLiteral(".pdf"));
        // The exit code covers the run as a whole, so the result is looked for file by file.
        QVERIFY2(QFile::exists(pdf), qPrintable(log));
        // every text object within 1 mm, header and footer objects on every page
        const QStringList misplaced = MisplacedWords(e.prepared, BoxedWords(pdf), 1.0 * report::kUnitsPerMm);
        // The message lists all misplaced words at once, with the page and object each belongs to.
        QVERIFY2(misplaced.isEmpty(), qPrintable(e.name + QLatin1Char('\n') + misplaced.join(QLatin1Char('\n'))));
        const int pages = int(e.prepared.pages.size());
        // The list covers the whole document and is fetched once; the pattern below picks a page
        // by the number in the first column.
        const QString images = ReaderOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // Pages are read one at a time, so a header or footer missing on a single page cannot be
        // hidden by the others. Page 2 must show its own number between hyphens, as in "- 2 -".
        for (int p = 1; p <= pages; ++p) {
            const QString text = ReaderOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p),
                                                                            QStringLiteral("-l"), QString::number(p),
                                                                            QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY2(text.contains(QLatin1String("Project file name")) && text.contains(QLatin1String("Phone:")) &&
                         text.contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(p))),
                     qPrintable(QStringLiteral("%1 page %2").arg(e.name).arg(p)));
            // one picture per article that has one (the fixture's pictures are 120 x 90)
            const QRegularExpression picture(QStringLiteral("^\\s*%1\\s+\\d+\\s+image\\s+120\\s+90\\s").arg(p),
                                             QRegularExpression::MultilineOption);
            int found = 0;
            for (auto it = picture.globalMatch(images); it.hasNext(); it.next())
                ++found;
            // An article without picture is not expected here, so the mixed project's B-200 adds
            // nothing to its page.
            QCOMPARE(found, itemsOn(e.prepared.pages[size_t(p - 1)], "Picture1", true));
        }
        // article numbers stay links
        const QString urls = ReaderOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf});
        int skus = 0;
        for (const report::PreparedPage &page : e.prepared.pages)
            skus += itemsOn(page, "frxDBDataset1SKU");
        // At least one link per article number is required; there may be more, because the article
        // pictures link to the same address.
        QVERIFY2(urls.count(kWeb) >= skus, qPrintable(urls));
    }
}

QTEST_MAIN(TestExportRtf)
#include "tst_export_rtf.moc"
