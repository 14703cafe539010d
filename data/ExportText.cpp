/*
 * Prepares texts for files in two separate steps. Cell texts are first cleaned of control
 * characters and, for CSV, guarded against being read as formulas; the finished fields are then
 * quoted and joined into a record. The joining step neither cleans nor guards, so callers do that
 * first.
 */
#include "data/ExportText.h"

namespace exporttext {

namespace {

bool dropped(char16_t c) { return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F); }

bool startsLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

} // namespace

QString CleanText(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && !dropped(text[first].unicode()))
        ++first;
    // The scan above found no character to drop. Otherwise the part before first is known to be
    // good and is taken over whole.
    if (first == text.size())
        return text; // the common case: nothing to drop, no copy
    QString out = text.left(first);
    out.reserve(text.size());
    for (qsizetype i = first; i < text.size(); ++i)
        if (!dropped(text[i].unicode()))
            out += text[i];
    return out;
}

QString CsvText(const QString &text)
{
    // Cleaning has to come first, or a control character in front would hide the sign: U+0001
    // followed by =1+1 becomes =1+1 here and then '=1+1.
    const QString clean = CleanText(text);
    return startsLikeFormula(clean) ? u'\'' + clean : clean;
}

QString CsvRecord(const QStringList &fields, QChar separator)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields) {
        const bool quote = f.contains(separator) || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r');
        // Inner quotes are doubled before the outer pair goes on, so a"b is written as "a""b". The
        // replace works on a copy because it edits in place.
        out << (quote ? u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : f);
    }
    return out.join(separator);
}

} // namespace exporttext
