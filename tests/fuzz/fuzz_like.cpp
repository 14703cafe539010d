// The LIKE matcher of the catalogue filter against a plain dynamic-programming
// matcher: input is "text\0pattern" in UTF-8.
#include "data/dataset/Filter.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool reference(const QString &t, const QString &p)
{
    const qsizetype n = t.size(), m = p.size();
    // row[j]: the text read so far matches the first j pattern characters
    std::vector<char> row(size_t(m + 1), 0), next(size_t(m + 1), 0);
    row[0] = 1;
    for (qsizetype j = 1; j <= m; ++j)
        row[size_t(j)] = row[size_t(j - 1)] && p[j - 1] == u'%';
    for (qsizetype i = 1; i <= n; ++i) {
        next[0] = 0;
        for (qsizetype j = 1; j <= m; ++j) {
            const QChar c = p[j - 1];
            if (c == u'%')
                next[size_t(j)] = next[size_t(j - 1)] || row[size_t(j)];
            else
                next[size_t(j)] = row[size_t(j - 1)] && (c == u'_' || c == t[i - 1]);
        }
        row.swap(next);
    }
    return row[size_t(m)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t split = 0;
    while (split < size && bytes[split] != 0)
        ++split;
    const QString text = QString::fromUtf8(bytes, qsizetype(split));
    const QString pattern = split < size ? QString::fromUtf8(bytes + split + 1, qsizetype(size - split - 1)) : text;
    if (Filter::likeMatch(text, pattern) != reference(text, pattern))
        std::abort();
    // a text always matches itself once its wildcards are its own characters
    if (!text.contains(u'%') && !text.contains(u'_') && !Filter::likeMatch(text, text))
        std::abort();
    return 0;
}
