// NUL and the other control characters in a report's texts (a name from a
// project, a catalogue or a saved report) leave the PDF and RTF files the
// same way they leave the CSV cells: the rest of the text stays.

#include "reports/engine/PdfWriter.h"
#include "reports/engine/RtfWriter.h"
#include "tests/reports/tst_export_pdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// Both writers are fed the same table of texts, each beside the form expected in the file.
// reportWith() puts a text into the title and into one item; the PDF is read back through
// pdftotext and pdfinfo, while the RTF bytes are searched directly. In both, controlsIn() then
// looks for control characters left anywhere in the output. NUL is joined in as a QChar, since a
// plain string literal would end at it.
void controlTable()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NUL") << QStringLiteral("Lamp") + QChar(0) + QStringLiteral("Nova") << "LampNova";
    QTest::newRow("C0 controls") << "Lamp\x01\x02\x1BNova" << "LampNova";
    QTest::newRow("CR") << "Lamp\rNova" << "LampNova";
    QTest::newRow("DEL") << "Lamp\x7FNova" << "LampNova";
    QTest::newRow("C1 controls") << QStringLiteral("Lamp") + QChar(0x85) + QChar(0x9B) + QStringLiteral("Nova") << "LampNova";
    QTest::newRow("Cyrillic stays") << QStringLiteral("Лампа") + QChar(0) + QStringLiteral("Нова") << "ЛампаНова";
}

PreparedReport reportWith(const QString &text)
{
    PreparedReport r;
    r.name = QStringLiteral("FRSimpleReport");
    r.title = QStringLiteral("Title ") + text;
    PreparedPage page;
    PreparedItem it;
    it.kind = ItemKind::Text;
    it.objectName = QStringLiteral("frxDBDataset1Name");
    it.rect = QRectF(100, 200, 400, 20);
    it.text = text;
    it.font = QFont(QStringLiteral("Arial"));
    it.font.setPointSizeF(10);
    page.items.push_back(it);
    r.pages.push_back(page);
    return r;
}

/// Control characters of a reader's output, other than the line and page ends.
QString controlsIn(const QString &s)
{
    // Lists each find by its code, 0x85 as "U+0085 ", so a failed comparison shows which character
    // got through. Tab and CR count as finds.
    QString out;
    for (const QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\n' && c != u'\f') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            out += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

} // namespace

class TestFaultsControlText : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void pdf_data() { controlTable(); }
    void pdf()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const QString path = m_dir.filePath(QStringLiteral("controls.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(PdfBytes(reportWith(text)));
        // Closing flushes the data; the external readers open the file by its path.
        f.close();
        const QString words = exporttest::ReaderOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
        QVERIFY2(words.contains(shown), qPrintable(words));
        QCOMPARE(controlsIn(words), QString());
        const QString info = exporttest::ReaderOutput(QStringLiteral("pdfinfo"), {path});
        // Stays empty when pdfinfo prints no title line, and the comparison then fails.
        QString title;
        for (const QString &line : info.split(u'\n'))
            if (line.startsWith(QLatin1String("Title:")))
                title = line.mid(6).trimmed();
        QCOMPARE(title, QStringLiteral("Title ") + shown);
        QCOMPARE(controlsIn(info), QString());
    }

    void rtf_data() { controlTable(); }
    void rtf()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const QByteArray rtf = RtfBytes(reportWith(text), PageBands{});
        QString written;
        for (const QChar c : shown)
            written += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1?").arg(short(c.unicode()));
        // the text line and the document title
        QCOMPARE(rtf.count(written.toLatin1()), 2);
        // CR is taken out first because controlsIn() would report the CR of a CR LF line end.
        QCOMPARE(controlsIn(QString::fromLatin1(rtf).remove(u'\r')), QString());
    }
};

// The report holds a QFont, which needs a GUI application.
QTEST_MAIN(TestFaultsControlText)
#include "tst_faults_controltext.moc"
