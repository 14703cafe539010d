#pragma once

#include "tests/support/GuiFixture.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>

class TSettingsForm;

namespace settingstest {

/// One test's world: a fresh application folder and the settings connection
/// open as the start window leaves it. Closes the settings window at the end.
/// A case answers the boxes it expects (tests/support/Boxes.h).
class Session {
public:
    Session();
    ~Session();
    QString file(const QString &relative) const { return m_folder.file(relative); }
    /// Texts of this case's message boxes so far.
    QStringList boxes() const;

private:
    testsupport::AppFolderCopy m_folder;
};

/// Answers the error boxes of the next n failed downloads with OK.
void expectDownloadErrors(int n = 1);
/// The boxes of this case are n download error boxes, answered. The end of a
/// transfer and its report are one step: once the download is idle, the record
/// is complete.
bool downloadErrors(int n);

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
