// Filters of the table objects: conditions compiled against the fields and
// matched over the stored cells, texts compared where they are stored.

#include "data/dataset/Table.h"

#include <QChar>

namespace {
using Shape = LikeShape;

// Case-insensitive tests fold each UTF-16 unit as it is compared (plain
// ASCII on a fast path), so a filter needs no folded copy of the texts: the
// first filter costs what the later ones do.
inline char16_t foldUnit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    if (QChar::isSurrogate(c))
        return c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

QString foldUnits(QStringView s)
{
    QString r(s.size(), Qt::Uninitialized);
    char16_t *q = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        q[i] = foldUnit(s.utf16()[i]);
    return r;
}

// t compared with the already folded n over len units
inline bool foldedEq(const char16_t *t, const char16_t *n, qsizetype len)
{
    for (qsizetype i = 0; i < len; ++i)
        if (foldUnit(t[i]) != n[i])
            return false;
    return true;
}

bool ciMatch(QStringView text, QStringView needle, Shape shape)
{
    const qsizetype tn = text.size(), nn = needle.size();
    const char16_t *t = text.utf16(), *n = needle.utf16();
    switch (shape) {
    case Shape::Whole: return tn == nn && foldedEq(t, n, nn);
    case Shape::Prefix: return tn >= nn && foldedEq(t, n, nn);
    case Shape::Suffix: return tn >= nn && foldedEq(t + (tn - nn), n, nn);
    case Shape::Contains: {
        if (nn == 0)
            return true;
        const char16_t first = n[0];
        const qsizetype last = tn - nn;
        // an ASCII letter is found by its two forms; k and s also have a
        // non-ASCII form that folds to them (KELVIN SIGN, LONG S)
        if (first < 0x80 && first != u'k' && first != u's') {
            const char16_t other = (first >= u'a' && first <= u'z') ? char16_t(first - 32) : first;
            for (qsizetype i = 0; i <= last; ++i)
                if ((t[i] == first || t[i] == other) && foldedEq(t + i + 1, n + 1, nn - 1))
                    return true;
            return false;
        }
        for (qsizetype i = 0; i <= last; ++i)
            if (foldUnit(t[i]) == first && foldedEq(t + i + 1, n + 1, nn - 1))
                return true;
        return false;
    }
    case Shape::Any: return true;
    case Shape::General: break;
    }
    return false;
}

Shape likeShape(const QString &pattern, QString &needle)
{
    if (pattern.contains(u'_'))
        return Shape::General;
    qsizetype b = 0, e = pattern.size();
    while (b < e && pattern[b] == u'%')
        ++b;
    while (e > b && pattern[e - 1] == u'%')
        --e;
    needle = pattern.mid(b, e - b);
    if (needle.contains(u'%'))
        return Shape::General;
    const bool lead = b > 0, trail = e < pattern.size();
    if (needle.isEmpty())
        return (lead || trail) ? Shape::Any : Shape::Whole;
    return lead && trail ? Shape::Contains : lead ? Shape::Suffix : trail ? Shape::Prefix : Shape::Whole;
}

} // namespace

TTable::Cond TTable::compile(const Filter &f) const
{
    Cond c;
    c.kind = f.kind();
    if (f.kind() == Filter::And) {
        for (const Filter &p : f.parts())
            c.parts.push_back(compile(p));
        return c;
    }
    if (f.kind() == Filter::None)
        return c;
    c.field = m_fieldIndex.value(f.field().toLower(), -1);
    if (c.field < 0)
        return c;
    const FieldType t = m_fields[size_t(c.field)]->dataType();
    if (f.kind() == Filter::Equals && (t == FieldType::Integer || t == FieldType::Float)) {
        bool ok = false;
        c.number = f.value().toDouble(&ok);
        c.numeric = ok;
    }
    c.text = f.value().toString();
    if (m_caseInsensitive) {
        c.text = foldUnits(c.text);
        c.folded = true;
    }
    if (f.kind() == Filter::Like)
        c.shape = likeShape(c.text, c.needle);
    return c;
}

bool TTable::matches(const Cond &c, int slot) const
{
    switch (c.kind) {
    case Filter::None: return true;
    case Filter::And:
        for (const Cond &p : c.parts)
            if (!matches(p, slot))
                return false;
        return true;
    case Filter::Equals:
    case Filter::Like: {
        if (c.field < 0)
            return false;
        const Cell &v = cell(slot, c.field);
        if (v.tag == Cell::Null)
            return false;
        if (c.kind == Filter::Equals && c.numeric && (v.tag == Cell::Int || v.tag == Cell::Real))
            return (v.tag == Cell::Int ? double(v.v.i) : v.v.d) == c.number;
        // texts are compared where they are stored; other values as their text
        QString own;
        QStringView text;
        if (v.tag == Cell::Text) {
            text = v.text();
        } else {
            own = cellValue(slot, c.field).toString();
            text = own;
        }
        if (c.kind == Filter::Equals)
            return c.folded ? ciMatch(text, c.text, Shape::Whole) : text == c.text;
        if (c.shape == Shape::General)
            return Filter::likeMatch(c.folded ? foldUnits(text) : text.toString(), c.text);
        if (c.folded)
            return ciMatch(text, c.needle, c.shape);
        switch (c.shape) {
        case Shape::Whole: return text == c.needle;
        case Shape::Contains: return text.contains(c.needle);
        case Shape::Prefix: return text.startsWith(c.needle);
        case Shape::Suffix: return text.endsWith(c.needle);
        case Shape::Any: return true;
        case Shape::General: break;
        }
        return false;
    }
    }
    return false;
}
