#pragma once

// Readers of exported files for the export tests: poppler's pdftotext,
// pdfinfo, pdfimages and pdffonts, and qpdf.

#include "reports/engine/PreparedReport.h"

#include <QString>
#include <QVector>

namespace exporttest {

struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; ///< points from the page's top left
};
using PageWords = QVector<Word>;

/// pdftotext -bbox, page by page.
QVector<PageWords> BoxedWords(const QString &pdf);

/// pdftotext -layout with the runs of blanks in each line folded to one and
/// empty lines left out, so that only the words and their order count.
QString LayoutText(const QString &pdf);

/// Text items whose first word is not found within `tolerance` page units of
/// where the painter puts it, as "page N object: word" lines. `pointsPerUnit`
/// maps the prepared pages onto the PDF (0.75 for 1/96 in).
QStringList MisplacedWords(const report::PreparedReport &report, const QVector<PageWords> &pages, double tolerance,
                           double pointsPerUnit = 0.75);

/// The output of a reader, with its exit code.
QString ReaderOutput(const QString &program, const QStringList &args, int *exitCode = nullptr);

/// Compares `actual` with a reference file of tests/reports; with
/// ORBECK_UPDATE_REFERENCES=1 in the environment it writes the file instead.
/// Empty when they match, else the first differing line.
QString CompareWithReference(const QString &actual, const QString &referenceName);

} // namespace exporttest
