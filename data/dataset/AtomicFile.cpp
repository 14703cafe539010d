#include "data/dataset/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

QString trText(const char *text) { return QCoreApplication::translate("AtomicFile", text); }

QString shownPath(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

// the system's answer when a device reports a failure without one
QString reasonOf(const QFileDevice &file)
{
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
        return file.errorString();
    return trText(QT_TRANSLATE_NOOP("AtomicFile", "the file system took no more bytes"));
}

bool noRoom(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

// Qt tells a full disk apart from other failures of a write, and by its text
// when the file cannot even be created
bool noRoom(const QFileDevice &file)
{
    return file.error() == QFileDevice::ResourceError || file.errorString() == qt_error_string(ENOSPC)
#ifdef EDQUOT
           || file.errorString() == qt_error_string(EDQUOT)
#endif
        ;
}

// the bytes written so far onto the medium: a full disk may only say so here
int syncToDisk(int handle)
{
#ifdef Q_OS_WIN
    return ::_commit(handle) == 0 ? 0 : errno;
#else
    int rc;
    do
        rc = ::fsync(handle);
    while (rc != 0 && errno == EINTR);
    // a pipe or a terminal as the target cannot sync and needs not
    return rc == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
#endif
}

} // namespace

FileWriteError::FileWriteError(const QString &path, const QString &reason, bool diskFull)
    : std::runtime_error(trText(QT_TRANSLATE_NOOP("AtomicFile", "Cannot write \"%1\": %2")).arg(path, reason).toStdString()), m_path(path),
      m_reason(reason), m_diskFull(diskFull)
{
}

QString FileWriteError::message() const { return QString::fromStdString(what()); }

AtomicFile::AtomicFile(const QString &path, QObject *parent) : QIODevice(parent), m_path(path) {}

AtomicFile::~AtomicFile()
{
    // an uncommitted file leaves the target as it was
    if (m_file)
        m_file->cancelWriting();
}

void AtomicFile::start()
{
    m_failure.clear();
    m_diskFull = false;
    m_file = std::make_unique<QSaveFile>(m_path);
    // unbuffered, so that every write reaches the system here and its
    // failure is seen, not lost in a flush at the end
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(reasonOf(*m_file), noRoom(*m_file));
        throwFailure();
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 AtomicFile::readData(char *, qint64) { return -1; }

qint64 AtomicFile::writeData(const char *data, qint64 size)
{
    if (!m_failure.isEmpty() || !m_file)
        return -1;
    if (const QString why = WriteWhole(*m_file, QByteArray::fromRawData(data, size)); !why.isEmpty()) {
        fail(why, noRoom(*m_file));
        return -1;
    }
    return size;
}

void AtomicFile::fail(const QString &reason, bool diskFull)
{
    if (m_failure.isEmpty()) {
        m_failure = reason;
        m_diskFull = diskFull;
    }
    setErrorString(reason);
}

void AtomicFile::throwFailure()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset(); // removes the temporary file
    QIODevice::close();
    throw FileWriteError(shownPath(m_path), m_failure, m_diskFull);
}

void AtomicFile::commit()
{
    if (!m_file) {
        fail(trText(QT_TRANSLATE_NOOP("AtomicFile", "the file was not opened")));
        throwFailure();
    }
    if (!m_failure.isEmpty())
        throwFailure();
    if (const int error = syncToDisk(m_file->handle()); error != 0) {
        fail(qt_error_string(error), noRoom(error));
        throwFailure();
    }
    if (!m_file->commit()) {
        fail(reasonOf(*m_file), noRoom(*m_file));
        throwFailure();
    }
    m_file.reset();
    QIODevice::close();
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    file.start();
    file.write(bytes);
    file.commit();
}

QString WriteWhole(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    // a nearly full disk takes part of a write; the rest then fails with the reason
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return reasonOf(file);
        done += n;
    }
    return QString();
}

QString SyncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return reasonOf(file);
    const int error = syncToDisk(file.handle());
    return error == 0 ? QString() : qt_error_string(error);
}
