#pragma once

#include "tests/support/GuiFixture.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <stdexcept>

class TSettingsForm;

namespace settingstest {

/// One test's world: a fresh application folder, the settings connection open
/// as the start window leaves it, and every message box answered with OK and
/// recorded. Closes the settings window at the end.
class Session {
public:
    Session();
    ~Session();
    QString file(const QString &relative) const { return m_folder.file(relative); }
    /// Texts of the message boxes shown so far.
    const QStringList &boxes() const { return *m_boxes; }

private:
    testsupport::AppFolderCopy m_folder;
    std::shared_ptr<QStringList> m_boxes = std::make_shared<QStringList>();
    std::unique_ptr<QTimer> m_watch;
};

/// A control of the settings window by objectName; throws when it is missing.
template <class T>
T *control(const char *name);

/// Shows the settings window as the start window's button does, without
/// blocking in a modal loop.
void showSettings();

/// Deletes the data module while the application still runs: the windows'
/// grids must not see its tables go during the application's own teardown.
void releaseDataModule();

} // namespace settingstest

#include "settings/SettingsUnit.h"

template <class T>
T *settingstest::control(const char *name)
{
    T *c = SettingsForm ? SettingsForm->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!c)
        throw std::runtime_error(std::string("no control ") + name);
    return c;
}
