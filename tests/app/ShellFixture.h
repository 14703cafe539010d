#pragma once

#include "tests/support/Boxes.h"
#include "tests/support/GuiFixture.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace shelltest {

/// Writes a project file with the five tables and one Info row.
void writeProject(const QString &path, const QString &kind, const QString &name, const QString &info = QString(),
                  const QString &dateEdit = QStringLiteral("2020-01-01"));

/// Adds a row to the recent list in the application database file.
void addRecentRow(const QString &name, const QString &path, const QString &dateEdit,
                  const QString &kind = QStringLiteral("NewHome"));

/// The recent list's names as the file holds them, in the order of the list.
QStringList recentNames();
int recentCount();
/// Name, info, created, edited, type and icon of the rows with exactly this path.
QList<QVariantList> recentRowsFor(const QString &path);

/// The application database of the current application folder copy.
QString appDb();

/// Back to no window shown and every connection closed.
void resetWindows();

/// The start window as the main window, as after the start-up hand-over.
void showStartWindow();

/// Picks path in the file dialog with this objectName once it is up (or
/// cancels it when path is empty). Only that dialog is touched.
testsupport::WindowWatch pickInFileDialog(const QString &dialogName, const QString &path);

/// Leaves the editor as the user does: the exit question answered Yes, back
/// at the start window; the question is checked in the record.
void leaveEditor();

/// Lets every event already posted run, and what those post in turn: a
/// deferred step (a zero timer, a queued call) has run once this returns.
void settle();

/// Collects the addresses handed to the desktop for a URL scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString &scheme);
    ~UrlCatcher() override;
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }

private:
    QString m_scheme;
};

} // namespace shelltest
