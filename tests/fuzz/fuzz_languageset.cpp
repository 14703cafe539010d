// The interface's language sets: bytes written as the set of a language next
// to the program and loaded the way the language menu does. A set that does
// not load leaves the built-in texts; one that loads is looked up and removed.
#include "app/ReInit.h"
#include "data/dataset/AppPaths.h"

#include <QCoreApplication>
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
    if (!folder->isValid())
        return 1;
    SetAppFolder(folder->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    // the set is mapped while installed: write the next one only after removal
    UnloadResourceModule();
    const QString path = LanguageModuleCandidates(1026).constFirst();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    f.close();
    if (LoadNewResourceModule(1026) == 0) {
        if (!LoadedResourceModule().isEmpty())
            std::abort();
        return 0;
    }
    if (LoadedResourceModule() != path)
        std::abort();
    // texts as the windows ask for them: plain, with a comment, with a count
    for (const char *context : {"TMainForm", "QObject", "QPlatformTheme", ""}) {
        (void)QCoreApplication::translate(context, "Open");
        (void)QCoreApplication::translate(context, "Cancel", "button");
        (void)QCoreApplication::translate(context, "%n pieces", nullptr, 5);
    }
    UnloadResourceModule();
    return 0;
}
