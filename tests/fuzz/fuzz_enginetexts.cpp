// The report engine's language files: bytes read as one of them. A file that
// is not well-formed changes nothing; one that is gives its texts.
#include "app/ReportEngineTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    folder = new QTemporaryDir;
    QFile earlier(QDir(folder->path()).filePath(QStringLiteral("frxrcClass.xml")));
    if (!folder->isValid() || !earlier.open(QIODevice::WriteOnly))
        return 1;
    earlier.write("<?xml version=\"1.0\"?><Resources><StrRes Name=\"kept\" Text=\"earlier\"/></Resources>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QString path = QDir(folder->path()).filePath(QStringLiteral("frxrcDesgn.xml"));
    ReportEngineTexts &store = ReportEngineTexts::instance();
    store.clear();
    if (!store.loadFile(QDir(folder->path()).filePath(QStringLiteral("frxrcClass.xml"))))
        std::abort();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    f.close();
    const bool loaded = store.loadFile(path);
    if (loaded != (store.loadedFiles().size() == 2))
        std::abort();
    // a broken file leaves the texts of the earlier one in place
    if (!loaded && store.text(QStringLiteral("kept")) != QStringLiteral("earlier"))
        std::abort();
    return 0;
}
