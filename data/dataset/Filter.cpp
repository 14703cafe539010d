/*
 * Builds filter conditions as small trees of plain values, where conj() holds the parts, and
 * matches text against LIKE patterns.
 */
#include "data/dataset/Filter.h"

Filter Filter::equals(const QString &field, const QVariant &value)
{
    Filter f;
    f.m_kind = Equals;
    f.m_field = field;
    f.m_value = value;
    return f;
}

Filter Filter::like(const QString &field, const QString &pattern)
{
    Filter f;
    f.m_kind = Like;
    f.m_field = field;
    f.m_value = pattern;
    return f;
}

Filter Filter::conj(std::vector<Filter> parts)
{
    Filter f;
    f.m_kind = And;
    f.m_parts = std::move(parts);
    return f;
}

bool Filter::likeMatch(const QString &text, const QString &pattern)
{
    // Greedy match with one back-track point at the last %: linear in
    // practice and never exponential, whatever the pattern.
    const QChar *t = text.constData();
    const QChar *p = pattern.constData();
    const qsizetype tn = text.size(), pn = pattern.size();
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < tn) {
        if (pi < pn && p[pi] == u'%') {
            starP = pi++;
            starT = ti;
        } else if (pi < pn && (p[pi] == u'_' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            // Lets the last % take one more character and retries after it: "xaab" against "%ab"
            // fails at the second a, restarts there and matches.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so only % signs may remain: "ab" matches "ab%%" but not "ab_".
    while (pi < pn && p[pi] == u'%')
        ++pi;
    return pi == pn;
}
