// Links that cannot run anything: a report (saved, so from anyone) or the
// WEB setting may carry any address, and only http, https and mailto ones
// are followed by the preview or written as links into PDF (/URI) and RTF
// (HYPERLINK); anything else stays text and the preview refuses it with a
// message.

#include "data/Links.h"
#include "reports/ReportCommand.h"
#include "reports/engine/PdfWriter.h"
#include "reports/engine/PreviewPages.h"
#include "reports/engine/PreviewWindow.h"
#include "reports/engine/ReportFile.h"
#include "reports/engine/RtfWriter.h"
#include "tests/faults/UrlCatcher.h"
#include "tests/reports/tst_export_fixture.h"
#include "tests/reports/tst_export_pdf.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;
using namespace testsupport;

namespace {

/// The link the layouts themselves carry (to the maker's site).
const QString kLayoutLink = QStringLiteral("https://www.orbeck.example/");

/// The link-scheme table: an address and the link it makes (empty: none).
void linkTable()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    QTest::newRow("https") << "https://orbeck.example/led?a=1&b=2" << "https://orbeck.example/led?a=1&b=2";
    QTest::newRow("http, scheme in capitals") << "HTTP://orbeck.example/x" << "http://orbeck.example/x";
    QTest::newRow("mailto") << "mailto:sales@orbeck.example" << "mailto:sales@orbeck.example";
    QTest::newRow("no scheme: a web address") << "www.orbeck.example" << "http://www.orbeck.example";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("javascript, mixed case, blanks") << "  JavaScript:alert(document.cookie)" << "";
    QTest::newRow("vbscript") << "vbscript:msgbox(1)" << "";
    QTest::newRow("file URL of a program") << "file:///usr/bin/xterm" << "";
    QTest::newRow("local path of a program") << "/usr/bin/xterm" << "";
    QTest::newRow("smb desktop entry") << "smb://server.example/share/x.desktop" << "";
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << "";
    QTest::newRow("ftp") << "ftp://orbeck.example/catalog.pdf" << "";
    QTest::newRow("http without a host") << "http:///etc/passwd" << "";
    QTest::newRow("mailto without an address") << "mailto:" << "";
}

/// One page: a linked text (the article number) and a linked picture, as the
/// layouts' hyperlink rule makes them, and a linked picture box without a
/// picture.
PreparedReport linkedReport(const QString &address)
{
    PreparedReport r;
    r.name = QStringLiteral("FRSimpleReport");
    r.title = QStringLiteral("Links");
    PreparedPage page;
    PreparedItem sku;
    sku.kind = ItemKind::Text;
    sku.objectName = QStringLiteral("frxDBDataset1SKU");
    sku.rect = QRectF(150, 200, 200, 20);
    sku.text = QStringLiteral("ART-4711");
    sku.font = QFont(QStringLiteral("Arial"));
    sku.font.setPointSizeF(10);
    sku.link = address;
    sku.handCursor = true;
    page.items.push_back(sku);
    PreparedItem pic;
    pic.kind = ItemKind::Picture;
    pic.objectName = QStringLiteral("Picture1");
    pic.rect = QRectF(80, 200, 60, 50);
    pic.image = QImage(30, 25, QImage::Format_RGB32);
    pic.image.fill(QColor(10, 120, 200));
    pic.link = address;
    page.items.push_back(pic);
    PreparedItem empty = pic;
    empty.rect = QRectF(80, 300, 60, 50);
    empty.image = QImage();
    page.items.push_back(empty);
    r.pages.push_back(page);
    return r;
}

/// The addresses pdfinfo finds in link annotations.
QStringList pdfUrls(const QString &pdf)
{
    int code = -1;
    const QString out = exporttest::ReaderOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf}, &code);
    if (code != 0)
        qWarning("pdfinfo -url failed: %s", qPrintable(out));
    QStringList urls;
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+Annotation\\s+(\\S.*)$"));
    for (const QString &line : out.split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line.trimmed());
        if (m.hasMatch())
            urls << m.captured(1).trimmed();
    }
    return urls;
}

struct Preview {
    TPreviewWindow w;
    explicit Preview(const PreparedReport &r) : w(r)
    {
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    void clickArticleNumber()
    {
        auto *view = w.findChild<TPreviewPages *>();
        QVERIFY(view);
        const QPoint at = view->toWidget(0, w.report().pages[0].items[0].rect.center()).toPoint();
        QTest::mouseMove(view, at - QPoint(0, 150)); // off the link first: each case moves onto it
        QTest::mouseMove(view, at);
        QTRY_COMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
    }
};

} // namespace

class TestFaultsLinks : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<AppFolderCopy> m_app;

    /// A click on the linked article number in a preview of `report`: the
    /// link reaches the desktop, or a message refuses it and nothing does.
    void expectClick(Preview &preview, const QString &address, const QString &link);

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_app = std::make_unique<AppFolderCopy>();
        exporttest::WriteProject(exporttest::MixedProject(QStringLiteral("NewHome")), m_dir.filePath(QStringLiteral("Home.orbeckprj")));
    }

    void rule_data() { linkTable(); }
    void rule()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        QCOMPARE(FollowableLink(address).toString(QUrl::FullyEncoded), link);
    }

    void previewClick_data() { linkTable(); }
    void previewClick()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        Preview preview(linkedReport(address));
        expectClick(preview, address, link);
    }

    // the same from a saved report, which may come from anyone
    void previewClickInOpenedReport_data() { linkTable(); }
    void previewClickInOpenedReport()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        const QString path = m_dir.filePath(QStringLiteral("sent.") + ReportFileSuffix());
        SaveReportFile(linkedReport(address), path);
        Preview preview(linkedReport(QStringLiteral("https://harmless.example/")));
        QVERIFY(preview.w.openReport(path));
        QCOMPARE(preview.w.report().pages[0].items[0].link, address);
        expectClick(preview, address, link);
    }

    void pdfAnnotations_data() { linkTable(); }
    void pdfAnnotations()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        const QString pdf = m_dir.filePath(QStringLiteral("links.pdf"));
        const QByteArray bytes = PdfBytes(linkedReport(address));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // a text link and a picture link each (the box without a picture
        // paints nothing, its link area stays)
        const QStringList urls = pdfUrls(pdf);
        QCOMPARE(urls, link.isEmpty() ? QStringList() : (QStringList{link, link, link}));
        if (link.isEmpty())
            QVERIFY(!bytes.contains("/URI"));
        // the text is there either way
        QVERIFY(exporttest::LayoutText(pdf).contains(QStringLiteral("ART-4711")));
    }

    void rtfFields_data() { linkTable(); }
    void rtfFields()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        const QByteArray rtf = RtfBytes(linkedReport(address), PageBands{});
        const QByteArray field = "{\\field{\\*\\fldinst HYPERLINK \"" + link.toLatin1() + "\"}";
        QCOMPARE(rtf.count(field), link.isEmpty() ? 0 : 3);
        QCOMPARE(rtf.count("HYPERLINK"), link.isEmpty() ? 0 : 3);
        QVERIFY(rtf.contains("ART-4711"));
        QVERIFY(rtf.contains("\\pngblip"));
        // the picture without a link has no zero-width link run
        QCOMPARE(rtf.count("\\u8203?"), link.isEmpty() ? 0 : 2);
    }

    // the WEB setting is the link of every article number and picture
    void webSettingInExports_data()
    {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("link");
        QTest::newRow("https") << "https://web.example/led" << "https://web.example/led";
        QTest::newRow("file:///etc/passwd") << "file:///etc/passwd" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("local program") << "/usr/bin/xterm" << "";
    }
    void webSettingInExports()
    {
        QFETCH(QString, web);
        QFETCH(QString, link);
        queryRows(m_app->file(QStringLiteral("Settings/ApplicationSettings.db")),
                  QStringLiteral("UPDATE AppSettings SET WEB = ?"), {web});
        for (const auto format : {ReportCommand::Format::Pdf, ReportCommand::Format::Rtf}) {
            ReportCommand c;
            c.kind = ReportKind::Simple;
            c.format = format;
            c.project = m_dir.filePath(QStringLiteral("Home.orbeckprj"));
            c.target = m_dir.filePath(format == ReportCommand::Format::Pdf ? QStringLiteral("web.pdf")
                                                                           : QStringLiteral("web.rtf"));
            QFile::remove(c.target);
            QString error;
            QVERIFY2(RunReportCommand(c, error), qPrintable(error));
            // besides the layout's own link to the maker's site
            if (format == ReportCommand::Format::Pdf) {
                const QStringList urls = pdfUrls(c.target);
                QCOMPARE(urls.count(kLayoutLink), 1);
                QCOMPARE(urls.size() > 1, !link.isEmpty());
                QCOMPARE(urls.count(link), link.isEmpty() ? 0 : urls.size() - 1);
            } else {
                QFile f(c.target);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QByteArray rtf = f.readAll();
                QCOMPARE(rtf.count("HYPERLINK \"" + kLayoutLink.toLatin1() + '"'), 1);
                QCOMPARE(rtf.count("HYPERLINK") > 1, !link.isEmpty());
                if (!link.isEmpty())
                    QCOMPARE(rtf.count("HYPERLINK \"" + link.toLatin1() + '"'), rtf.count("HYPERLINK") - 1);
            }
        }
    }
};

void TestFaultsLinks::expectClick(Preview &preview, const QString &address, const QString &link)
{
    UrlCatcher catcher;
    if (link.isEmpty())
        answerBoxes({Answer::Ok});
    preview.clickArticleNumber();
    if (!link.isEmpty()) {
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(link)});
        QVERIFY(boxesShown().isEmpty());
        return;
    }
    QCOMPARE(catcher.urls, QList<QUrl>{});
    const QList<msgbox::Shown> shown = boxesShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].objectName, QStringLiteral("LinkRefused"));
    QCOMPARE(shown[0].kind, msgbox::Kind::Warn);
    QVERIFY2(shown[0].text.contains(address.trimmed()), qPrintable(shown[0].text));
}

QTEST_MAIN(TestFaultsLinks)
#include "tst_faults_links.moc"
