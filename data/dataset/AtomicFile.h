#pragma once

// Every file the program writes goes through here, so that a full disk, a
// removed medium or a refused rename never leaves a cut-off file in place of
// the user's old one, and never passes for success.

#include <QIODevice>
#include <QString>

#include <memory>
#include <stdexcept>

class QFileDevice;
class QSaveFile;

/// A file that could not be written. The text names the file and the
/// system's reason ("No space left on device").
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString &path, const QString &reason, bool diskFull = false);
    /// The file as the user named it, in native separators.
    QString path() const { return m_path; }
    /// The system's reason alone.
    QString reason() const { return m_reason; }
    /// "Cannot write "<path>": <reason>"
    QString message() const;
    /// The file system had no room left (or the user's quota was used up).
    bool diskFull() const { return m_diskFull; }

private:
    QString m_path;
    QString m_reason;
    bool m_diskFull = false;
};

/// Writes a file whole or not at all. The bytes go to a temporary file beside
/// the target, every write checked; commit() forces them onto the disk and
/// renames the temporary file over the target. A failure at any step - one
/// write of many, the sync, the rename - makes commit() throw FileWriteError,
/// removes the temporary file and leaves the old file as it was. Destroyed
/// without commit(), the target is not touched.
///
/// A QIODevice, so that writers which stream (QPdfWriter) write into it; they
/// seldom read write()'s result, so the first failure is kept and stays
/// failed until commit() reports it.
class AtomicFile : public QIODevice {
public:
    explicit AtomicFile(const QString &path, QObject *parent = nullptr);
    ~AtomicFile() override;
    Q_DISABLE_COPY(AtomicFile)

    /// Creates the temporary file and opens the device for writing; throws
    /// FileWriteError when the folder does not take it.
    void start();
    /// The last step: sync, rename; throws FileWriteError with the first
    /// failure since start().
    void commit();
    /// The first failure so far, empty while every write went through.
    QString failure() const { return m_failure; }
    QString target() const { return m_path; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void fail(const QString &reason, bool diskFull = false);
    [[noreturn]] void throwFailure();

    QString m_path;
    QString m_failure;
    bool m_diskFull = false;
    std::unique_ptr<QSaveFile> m_file;
};

/// Writes `bytes` as the whole new content of `path` through an AtomicFile;
/// throws FileWriteError.
void WriteFileAtomically(const QString &path, const QByteArray &bytes);

/// Writes all of `bytes` to an open file, again after a write the system cut
/// short; empty when done, else the system's reason.
QString WriteWhole(QFileDevice &file, const QByteArray &bytes);
/// Forces what was written to `file` onto its disk (a full disk may say so
/// only here); empty when done, else the system's reason.
QString SyncToDisk(QFileDevice &file);
