#include "data/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// the file the path leads to, links resolved, so that every spelling of one
// project finds one lock file
QString resolved(const QString &project)
{
    const QFileInfo fi(project);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}
} // namespace

QString ProjectLock::lockFileOf(const QString &project)
{
    const QFileInfo fi(resolved(project));
    return fi.dir().filePath(u'.' + fi.fileName() + QStringLiteral(".lock"));
}

ProjectLock &EditorProjectLock()
{
    static ProjectLock lock;
    return lock;
}

#ifdef Q_OS_WIN

// An unshared handle: a second opener gets a sharing violation; the system
// closes the handle with the process and deletes the file with it.
namespace {
HANDLE openLockFile(const QString &path, DWORD &error)
{
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                           GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    return h;
}
} // namespace

ProjectLock::State ProjectLock::acquire(const QString &project)
{
    release();
    const QString path = lockFileOf(project);
    DWORD error = 0;
    HANDLE h = openLockFile(path, error);
    if (h == INVALID_HANDLE_VALUE)
        return error == ERROR_SHARING_VIOLATION ? State::Elsewhere : State::Unlocked;
    m_handle = h;
    m_project = resolved(project);
    m_lockFile = path;
    return State::Held;
}

void ProjectLock::release()
{
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    m_project.clear();
    m_lockFile.clear();
}

bool ProjectLock::held() const { return m_handle != nullptr; }

bool ProjectLock::heldElsewhere(const QString &project)
{
    const QString path = lockFileOf(project);
    if (EditorProjectLock().held() && EditorProjectLock().m_lockFile == path)
        return false;
    DWORD error = 0;
    HANDLE h = openLockFile(path, error);
    if (h == INVALID_HANDLE_VALUE)
        return error == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
}

#else

namespace {
enum class Outcome { Locked, Busy, Moved, NoLocks };

Outcome lockOpenFile(int fd, const QByteArray &name)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Outcome::Busy : Outcome::NoLocks;
    // the holder before us takes its file away as it lets go: a lock on the
    // file it removed guards nothing, so the name must still lead to ours
    struct stat mine {}, named {};
    if (::fstat(fd, &mine) != 0 || ::stat(name.constData(), &named) != 0 || mine.st_dev != named.st_dev ||
        mine.st_ino != named.st_ino)
        return Outcome::Moved;
    return Outcome::Locked;
}
} // namespace

ProjectLock::State ProjectLock::acquire(const QString &project)
{
    release();
    const QString path = lockFileOf(project);
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        // another user's lock file in a shared folder: a lock needs no write access
        if (fd < 0)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return State::Unlocked;
        switch (lockOpenFile(fd, name)) {
        case Outcome::Locked:
            m_fd = fd;
            m_project = resolved(project);
            m_lockFile = path;
            return State::Held;
        case Outcome::Busy: ::close(fd); return State::Elsewhere;
        case Outcome::NoLocks: ::close(fd); return State::Unlocked; // a file system without locks
        case Outcome::Moved: ::close(fd); break; // open the name again
        }
    }
    return State::Elsewhere;
}

void ProjectLock::release()
{
    if (m_fd >= 0) {
        // removed while still locked, so no other opener can lock the old file unseen
        ::unlink(QFile::encodeName(m_lockFile).constData());
        ::close(m_fd);
    }
    m_fd = -1;
    m_project.clear();
    m_lockFile.clear();
}

bool ProjectLock::held() const { return m_fd >= 0; }

bool ProjectLock::heldElsewhere(const QString &project)
{
    const QString path = lockFileOf(project);
    if (EditorProjectLock().held() && EditorProjectLock().m_lockFile == path)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // a lock this probe took goes with the descriptor
    return taken;
}

#endif
