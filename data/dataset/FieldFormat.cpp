/*
 * Splits a number mask once into prefix, digit pattern and suffix, then formats values from the
 * counts it kept. The constructor fills those counts, format() rounds and trims by them, and an
 * empty mask goes to general(). parse() turns typed text back into a number and leaves *out
 * untouched on failure.
 */
#include "data/dataset/FieldFormat.h"

#include <QLocale>

#include <cmath>

FieldFormat::FieldFormat(const QString &mask) : m_mask(mask)
{
    auto isPat = [](QChar c) { return c == u'0' || c == u'#' || c == u'.'; };
    int b = 0;
    while (b < mask.size() && !isPat(mask[b]))
        ++b;
    // Only the first unbroken run of pattern characters counts: "0.00 m" gives no prefix, one
    // integer zero, two fraction zeros and the suffix " m".
    int e = b;
    while (e < mask.size() && isPat(mask[e]))
        ++e;
    m_prefix = mask.left(b);
    m_suffix = mask.mid(e);
    const QString pat = mask.mid(b, e - b);
    const int dot = pat.indexOf(u'.');
    const QString ip = dot < 0 ? pat : pat.left(dot);
    const QString fp = dot < 0 ? QString() : pat.mid(dot + 1);
    m_intZeros = int(ip.count(u'0'));
    m_fracZeros = int(fp.count(u'0'));
    m_fracHashes = int(fp.count(u'#'));
}

QChar FieldFormat::decimalPoint()
{
    const QString dp = QLocale().decimalPoint();
    return dp.isEmpty() ? QChar(u'.') : dp.at(0);
}

QString FieldFormat::format(double v) const { return format(v, decimalPoint()); }

QString FieldFormat::format(double v, QChar dp) const
{
    if (m_mask.isEmpty())
        return general(v, dp);
    const int decimals = m_fracZeros + m_fracHashes;
    // round half away from zero at the last shown decimal
    const double scale = std::pow(10.0, decimals);
    // The small relative nudge lifts products that binary storage left just below a half: 1.005 *
    // 100 is 100.49999999999999 and would round to 100, but with the nudge the result is 1.01.
    double r = std::round(std::fabs(v) * scale + 1e-9 * std::fabs(v) * scale) / scale;
    const bool negative = v < 0 && r != 0.0;
    QString digits = QString::number(r, 'f', decimals);
    QString ip = digits, fp;
    const int dot = int(digits.indexOf(u'.'));
    if (dot >= 0) {
        ip = digits.left(dot);
        fp = digits.mid(dot + 1);
    }
    while (fp.size() > m_fracZeros && fp.endsWith(u'0'))
        fp.chop(1);
    // With "#.##", 0.5 shows as ".5" and 0 leaves only the prefix and suffix.
    if (ip == QLatin1String("0") && m_intZeros == 0)
        ip.clear();
    while (ip.size() < m_intZeros)
        ip.prepend(u'0');
    QString out = ip;
    if (!fp.isEmpty())
        out += dp + fp;
    if (negative && !out.isEmpty())
        out.prepend(u'-');
    return m_prefix + out + m_suffix;
}

QString FieldFormat::general(double v) { return general(v, decimalPoint()); }

QString FieldFormat::general(double v, QChar dp)
{
    QString s = QString::number(v, 'g', 15);
    if (dp != u'.')
        s.replace(u'.', dp);
    return s;
}

bool FieldFormat::parse(const QString &text, double *out, QChar dp)
{
    QString t = text.trimmed();
    if (dp != u'.')
        t.replace(dp, u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && out)
        *out = v;
    return ok;
}
