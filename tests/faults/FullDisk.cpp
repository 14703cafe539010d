/*
 * Gives tests a folder that runs out of space, either on a small tmpfs filled to the last block or
 * through injected write failures. A case takes its medium and remaining bytes from
 * addMediumRows(), builds a FullFolder, skips if unavailable() has text, prepares its files and
 * then calls fill(). Programs it starts need environment() to meet the same condition. The
 * destructor ends the injection and unmounts.
 */
#include "tests/faults/FullDisk.h"
#include "tests/faults/NoSpace.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fulldisk {

namespace {
const char *kFiller = "filler";

// Mounts made by this program stay its own and go with it, even when a case
// is killed half-way; done before any thread exists, as the system requires.
[[gnu::constructor]] void ownMountNamespace()
{
    // A new namespace can still share mount events with its parent; making the whole tree private
    // stops that. If unshare is refused, the program carries on without it.
    if (::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}
} // namespace

void addMediumRows(const QString &prefix, const std::function<void(QTestData &)> &rest)
{
    struct Row {
        const char *name;
        Medium medium;
        qint64 left;
    };
    for (const Row &r : {Row{"tmpfs", Medium::Tmpfs, 0}, Row{"injected, nothing left", Medium::Injected, 0},
                         Row{"injected, part of a file left", Medium::Injected, 100}}) {
        const QString name = prefix.isEmpty() ? QLatin1String(r.name) : prefix + QStringLiteral(", ") + QLatin1String(r.name);
        // Medium and bytes left are the first two columns, so the test must declare them in that
        // order; rest may append the others. An empty rest must not be called, as std::function
        // would throw.
        QTestData &row = QTest::newRow(qPrintable(name)) << int(r.medium) << r.left;
        if (rest)
            rest(row);
    }
}

FullFolder::FullFolder(Medium medium, qint64 left) : m_medium(medium), m_left(left)
{
    m_path = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/disk");
    QDir().mkpath(m_path);
    // A failed mount is not an error: the reason is kept for the skip message, and m_mounted stays
    // false so that nothing is unmounted later.
    if (medium == Medium::Tmpfs) {
        // 300 KB: room for an old file, not for the shipped catalogue
        if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=300k") != 0)
            m_unavailable = QStringLiteral("no tmpfs can be mounted here (%1); the injected full disk covers the case")
                                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
    }
}

FullFolder::~FullFolder()
{
    // The body runs before m_dir is destroyed, so the mount is gone when the temporary folder is
    // removed. MNT_DETACH works even while files there are open.
    release();
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

QString FullFolder::path() const { return m_path; }

QString FullFolder::file(const QString &name) const { return m_path + u'/' + name; }

void FullFolder::fill()
{
    if (m_medium == Medium::Injected) {
        orbeck_nospace_arm(QFile::encodeName(m_path).constData(), m_left);
        return;
    }
    // a filler takes every block that is left
    const int fd = ::open(QFile::encodeName(file(QLatin1String(kFiller))).constData(), O_WRONLY | O_CREAT, 0644);
    // QVERIFY and QCOMPARE return only from fill(), so the calling test runs on after a failure
    // here.
    QVERIFY(fd >= 0);
    static const QByteArray block(4096, 'x');
    // A short write near the end still counts as progress; the loop ends when a write stores
    // nothing.
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    QCOMPARE(error, ENOSPC);
}

void FullFolder::release() { orbeck_nospace_disarm(); }

QProcessEnvironment FullFolder::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A tmpfs needs no variables, because a child process shares the mount namespace.
    if (m_medium == Medium::Injected) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORBECK_NOSPACE_MODULE));
        env.insert(QStringLiteral("ORBECK_NOSPACE_FOLDER"), m_path);
        env.insert(QStringLiteral("ORBECK_NOSPACE_LEFT"), QString::number(m_left));
        // under the address sanitizer the preloaded module comes before its runtime
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        // Options already set are kept: "detect_leaks=0" becomes
        // "detect_leaks=0:verify_asan_link_order=0".
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
    }
    return env;
}

QStringList FullFolder::files() const
{
    // Hidden files are listed too, so a leftover whose name starts with a dot is noticed.
    QStringList names = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QLatin1String(kFiller));
    return names;
}

} // namespace fulldisk
