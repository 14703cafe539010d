// A disk that is full for one folder: write() to a file below it takes what
// room is left and then fails with ENOSPC, as the system does. Linked into
// the test program it stands for the system's own write(); built as a module
// it is preloaded into the program run from the command line, armed from
// ORBECK_NOSPACE_FOLDER and ORBECK_NOSPACE_LEFT.

#include "tests/faults/NoSpace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

char g_folder[4096];
std::atomic<size_t> g_folderLength{0};
std::atomic<long long> g_left{0};

using WriteFn = ssize_t (*)(int, const void *, size_t);

WriteFn systemWrite()
{
    static const auto fn = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    return fn;
}

bool belowFolder(int fd)
{
    const size_t length = g_folderLength.load();
    if (length == 0)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = ::readlink(link, path, sizeof path);
    return n > ssize_t(length) && std::memcmp(path, g_folder, length) == 0 && path[length] == '/';
}

[[gnu::constructor]] void armFromEnvironment()
{
    const char *folder = std::getenv("ORBECK_NOSPACE_FOLDER");
    const char *left = std::getenv("ORBECK_NOSPACE_LEFT");
    if (folder && *folder)
        orbeck_nospace_arm(folder, left ? std::atoll(left) : 0);
}

} // namespace

extern "C" {

void orbeck_nospace_arm(const char *folder, long long bytesLeft)
{
    g_folderLength = 0;
    if (!folder)
        return;
    size_t length = std::strlen(folder);
    while (length > 1 && folder[length - 1] == '/')
        --length;
    if (length >= sizeof g_folder)
        return;
    std::memcpy(g_folder, folder, length);
    g_left = bytesLeft;
    g_folderLength = length;
}

void orbeck_nospace_disarm() { g_folderLength = 0; }

ssize_t write(int fd, const void *data, size_t size)
{
    if (size == 0 || !belowFolder(fd))
        return systemWrite()(fd, data, size);
    const long long left = g_left.load();
    if (left <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t n = systemWrite()(fd, data, size < size_t(left) ? size : size_t(left));
    if (n > 0)
        g_left -= n;
    return n;
}

} // extern "C"
