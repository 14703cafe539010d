// The number masks of the field formats: input is 8 bytes of a double, then
// the mask in UTF-8. Formatting never fails or runs away, and a value in the
// general format reads back as the same number.
#include "data/dataset/FieldFormat.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8 || size > 8 + 256)
        return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    const QString mask = QString::fromUtf8(reinterpret_cast<const char *>(data) + 8, qsizetype(size - 8));
    const FieldFormat f(mask);
    for (const QChar point : {QChar(u'.'), QChar(u',')}) {
        const QString out = f.format(v, point);
        // at most every digit of a double and the mask's own characters
        if (out.size() > mask.size() + 400)
            std::abort();
    }
    // 15 significant digits of the very largest reals round past the largest
    // real and read back as an overflow; such figures are not lighting data
    if (std::isfinite(v) && std::fabs(v) <= 1e300) {
        const QString g = FieldFormat::general(v, u'.');
        double back = 0;
        if (!FieldFormat::parse(g, &back, u'.'))
            std::abort();
        if (std::fabs(back - v) > 1e-13 * std::fabs(v))
            std::abort();
    }
    return 0;
}
