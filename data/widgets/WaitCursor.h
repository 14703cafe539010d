#pragma once

#include <QCursor>
#include <QGuiApplication>

/// The data module's wait cursor: the pointer shows busy while database work
/// that the user can feel runs (opening a project or the catalogue, VACUUM).
/// Nests; restored however the scope ends.
class WaitCursor {
public:
    WaitCursor()
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    const bool m_set = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
};
