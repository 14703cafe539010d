#pragma once

#include "tests/support/GuiFixture.h"

#include <QString>
#include <QVariant>

#include <memory>

class QTreeWidgetItem;
class TLedDataPage;

namespace leddata {

/// A small catalogue for the filter rules and the worked examples. Visible
/// order under "All" (socket, power, ID; NB-1 has no kind): LED-К1, E27-9W,
/// GU10-5W (LumensCalc 3000, with a picture), XGU10X (1000), HB-100,
/// IN-200, OF-100, OF-10-A, OF-10-B.
void makeCatalog(const QString &path);
/// The picture bytes stored with GU10-5W.
QByteArray gu10Picture();

/// Per test: a fresh application folder whose settings name the small
/// catalogue, the windows created once, the project closed at the end.
class LedSession {
public:
    LedSession();
    ~LedSession();
    /// A project file of the kind, made with the program's creating statements, then script.
    QString project(const QString &kind, const QString &script);
    /// Opens the project in the editor as the start window hands it over and
    /// shows the LED-data page.
    void open(const QString &projectPath);
    QString catalog() const { return m_catalog; }
    QString projectPath() const { return m_project; }
    /// First column of the first row of a query on the project file.
    QVariant stored(const QString &sqlText) const;

private:
    std::unique_ptr<testsupport::AppFolderCopy> m_folder;
    QString m_catalog, m_project;
};

/// Destroys the data module while the application still runs. Left to the
/// application's own end, it goes after the style, and the grids bound to
/// its tables crash re-laying out their headers.
void releaseDataModule();

TLedDataPage *page();
/// The tree node whose absolute index is i.
QTreeWidgetItem *node(int i);
/// Selects the node with absolute index i, as a click does.
void selectNode(int i);

/// A living room of 20 m², 2.60 m high, medium walls (1.1), norm 300 lx.
QString livingRoomScript();

} // namespace leddata
