/*
 * Reads exported PDFs through external programs and reports how they differ from what was
 * expected. BoxedWords extracts words with their positions, and MisplacedWords checks these
 * against the lines computed from the prepared report, converting points to page units on the way.
 * LayoutText reduces a PDF to normalised lines suited to CompareWithReference. The comparing
 * functions return descriptions of the differences, so an empty result means a match and a test
 * can print the rest as its failure message.
 */
#include "tests/reports/tst_export_pdf.h"

#include "reports/engine/TextLayout.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace exporttest {

// Error output is appended after standard output, whatever order they were printed in. A crash is
// reported as -1.
QString ReaderOutput(const QString &program, const QStringList &args, int *exitCode)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// The ampersand is replaced last: "&amp;lt;" must become "&lt;", whereas replacing it first would
// turn it into "<".
static QString unescapeHtml(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&#39;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

QVector<PageWords> BoxedWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                        "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QVector<PageWords> pages;
    const QStringList parts = html.split(QStringLiteral("<page "));
    // The piece before the first "<page " is the document head, so counting starts at 1. A page
    // without words still adds an empty entry, which keeps indexes in step with the prepared
    // pages.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        PageWords words;
        for (auto it = word.globalMatch(parts[i]); it.hasNext();) {
            const auto m = it.next();
            words.push_back({unescapeHtml(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        pages.push_back(words);
    }
    return pages;
}

QString LayoutText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    QStringList lines;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Form feeds mark page ends and would otherwise stick to the first word of the next page.
        line = line.replace(QLatin1Char('\f'), QString()).replace(blanks, QStringLiteral(" ")).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A differing page count is reported, and the pages both sides have are still compared.
QStringList MisplacedWords(const report::PreparedReport &report, const QVector<PageWords> &pages, double tolerance,
                           double pointsPerUnit)
{
    QStringList out;
    if (pages.size() != qsizetype(report.pages.size()))
        out << QStringLiteral("%1 pages read, %2 prepared").arg(pages.size()).arg(report.pages.size());
    for (qsizetype p = 0; p < qMin(pages.size(), qsizetype(report.pages.size())); ++p) {
        for (const report::PreparedItem &item : report.pages[size_t(p)].items) {
            if (item.kind != report::ItemKind::Text || item.text.trimmed().isEmpty())
                continue;
            const QFontMetricsF fm(report::UnitFont(item.font));
            for (const report::PlacedLine &line : report::PlaceLines(item)) {
                const QString first = line.text.trimmed().section(QLatin1Char(' '), 0, 0);
                if (first.isEmpty())
                    continue;
                // The reader gives the top left corner of a word, so the expected point is moved
                // from the line's baseline: right by the width of anything before the first word,
                // and up by the ascent.
                const double x = line.baseline.x() + fm.horizontalAdvance(line.text.left(line.text.indexOf(first)));
                const double y = line.baseline.y() - fm.ascent();
                bool found = false;
                // Positions are compared in page units: at 0.75 points per unit, an xMin of 72
                // becomes 96. A word may occur several times on a page, and one occurrence within
                // tolerance on both axes is enough.
                for (const Word &w : pages[p])
                    if (w.text == first && std::abs(w.xMin / pointsPerUnit - x) <= tolerance &&
                        std::abs(w.yMin / pointsPerUnit - y) <= tolerance)
                        found = true;
                if (!found)
                    out << QStringLiteral("page %1 %2: \"%3\" at %4, %5").arg(p + 1).arg(item.objectName, first).arg(x).arg(y);
                // Blank lines were skipped above without reaching this point, so the line checked
                // is the first that has text.
                break; // the first line places the object
            }
        }
    }
    return out;
}

QString CompareWithReference(const QString &actual, const QString &referenceName)
{
    const QString path = QStringLiteral(ORBECK_SOURCE_DIR "/tests/reports/") + referenceName;
    // An update run overwrites the reference and reports a match, so it checks nothing.
    if (qEnvironmentVariableIntValue("ORBECK_UPDATE_REFERENCES") == 1) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(actual.toUtf8());
        return QString();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no reference file ") + path;
    const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    // Runs to the longer of the two; value() gives an empty string past the end, so a surplus line
    // shows up as a difference from nothing.
    for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i)
        if (want.value(i) != got.value(i))
            return QStringLiteral("line %1: expected \"%2\", got \"%3\"").arg(i + 1).arg(want.value(i), got.value(i));
    return QString();
}

} // namespace exporttest
