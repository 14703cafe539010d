#pragma once

// A folder whose disk is full, on one of two media: a real small tmpfs
// mounted for the case (where the test may mount one), or the system's
// write() answering ENOSPC for files below an ordinary folder (always).

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QTestData;

namespace fulldisk {

enum class Medium { Tmpfs, Injected };

/// The QTest rows of every medium: "tmpfs" (full), "injected, nothing left",
/// "injected, part of a file left" (a write is cut short, the next fails).
/// Columns: int medium, qint64 left. `prefix` names the rest of the case.
void addMediumRows(const QString &prefix, const std::function<void(QTestData &)> &rest = {});

class FullFolder {
public:
    FullFolder(Medium medium, qint64 left);
    ~FullFolder();
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    /// Empty when the folder is there; else why not (the case is skipped).
    QString unavailable() const { return m_unavailable; }
    QString path() const;
    QString file(const QString &name) const;
    /// From now on the disk has no more room than the case's `left`.
    void fill();
    /// Writes go through again (a tmpfs stays full).
    void release();
    /// The environment under which a program started from here finds the disk full.
    QProcessEnvironment environment() const;
    /// The files in the folder, the tmpfs filler left out.
    QStringList files() const;

private:
    Medium m_medium;
    qint64 m_left;
    QTemporaryDir m_dir;
    QString m_path;
    QString m_unavailable;
    bool m_mounted = false;
};

} // namespace fulldisk
