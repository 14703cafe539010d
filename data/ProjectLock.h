#pragma once

#include <QString>

/// Marks a project file as open in one window of one program instance. The
/// mark is a lock the system holds on a small hidden file beside the project
/// (".<name>.lock") for as long as that file stays open: it goes with the
/// process, so a crash leaves no stale lock (a left-over file locks nothing).
/// SQLite's own locks on the project are untouched by it.
class ProjectLock {
public:
    enum class State {
        Held,      ///< this window holds the project
        Elsewhere, ///< another window or program instance holds it
        Unlocked,  ///< no lock file can be made (a read-only folder): nothing to guard
    };

    ProjectLock() = default;
    ~ProjectLock() { release(); }
    ProjectLock(const ProjectLock &) = delete;
    ProjectLock &operator=(const ProjectLock &) = delete;

    /// Takes the lock of `project`, letting go of any held before; Elsewhere
    /// leaves this object holding nothing.
    State acquire(const QString &project);
    /// Lets go of the lock and takes its file away.
    void release();
    bool held() const;
    /// The project whose lock is held, empty when none.
    const QString &project() const { return m_project; }

    /// The lock file of a project: beside the file the path leads to.
    static QString lockFileOf(const QString &project);
    /// True when another window or instance holds the lock of `project`
    /// (the lock of the editor's own project counts as its own).
    static bool heldElsewhere(const QString &project);

private:
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    QString m_project;
    QString m_lockFile;
};

/// The lock of the project open in the editor.
ProjectLock &EditorProjectLock();
