/*
 * Builds the surroundings in which the LED-data page is tested: a small catalogue, a project file
 * and the real windows working on both. A session first copies the application folder and points
 * its settings at the catalogue; project() then writes a project file, and open() registers it as
 * a document and brings up the page. The helpers after that find and click tree nodes in the open
 * editor. The windows and DM1 are global and shared by successive sessions, so a session's end
 * hides the windows and closes the connections but does not destroy them.
 */
#include "tests/leddata/LedFixture.h"

#include "assets/OrbeckImages.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/Form.h"
#include "project/AddArticleUnit.h"
#include "project/ArticlePicUnit.h"
#include "project/LedDataPage.h"
#include "project/ProjectUnit.h"
#include "catalog/FullScreenDBUnit.h"
#include "app/MainUnit.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace leddata {

QByteArray gu10Picture()
{
    // Built once and then reused, so a test can compare a stored picture with this one byte for
    // byte.
    static const QByteArray bytes = [] {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return b;
    }();
    return bytes;
}

// The path must not already hold a Products table, as the CREATE statement would then fail.
void makeCatalog(const QString &path)
{
    sql::Database db(path);
    db.exec(QStringLiteral("CREATE TABLE Products (ID INTEGER PRIMARY KEY AUTOINCREMENT, Building TEXT, SKU TEXT, "
                           "Socket TEXT, Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL, "
                           "LumensCalc REAL, Color INTEGER);"));
    struct A { const char *building, *sku, *socket, *name; double power, lumens, calc; int color; };
    // The rows are picked for edge cases: "Home" and "home", a value naming two kinds, a missing
    // kind, an apostrophe, Cyrillic letters. IDs follow the order here, so OF-10-A (4) precedes
    // OF-10-B (8) although socket and power are equal. Changing a row changes the expected lists
    // of the filter tests.
    const A rows[] = {
        {"Home", "GU10-5W", "GU10", "Spot warm", 5, 400, 3000, 3000},
        {"home", "XGU10X", "GU10", "Spot cold", 7, 500, 1000, 6500},
        {"Home, Office", "E27-9W", "E27", "Bulb 9W", 9, 800, 500, 2700},
        {"Office", "OF-10-A", "T8", "Tube 18W", 18, 1600, 1600, 4000},
        {"Industry", "HB-100", "HB", "Highbay O'Neil", 100, 12000, 12000, 5000},
        {nullptr, "NB-1", "E14", "Orphan", 3, 250, 250, 2700},
        {"Office", "LED-К1", "E14", "Лампа Свеча", 4, 350, 350, 2700},
        {"Office", "OF-10-B", "T8", "Tube 18W", 18, 1600, 1600, 4000},
        {"Office", "OF-100", "T5", "Panel 10", 14, 1200, 1200, 4000},
        {"Industry", "IN-200", "HB", "Highbay 200", 200, 24000, 24000, 5000},
    };
    // Values are bound and not pasted into the SQL, so the apostrophe in "Highbay O'Neil" needs no
    // escaping.
    sql::Statement st(db, QStringLiteral("INSERT INTO Products (Building, SKU, Socket, Name, MoreInfo, Picture, "
                                         "PowerLED, Lumens, LumensCalc, Color) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    for (const A &a : rows) {
        const QString sku = QString::fromUtf8(a.sku);
        // SQLite accepts new values only on a statement that has been reset after its last run.
        st.reset();
        st.bindAll({a.building ? QVariant(QString::fromUtf8(a.building)) : QVariant(), sku,
                    QString::fromUtf8(a.socket), QString::fromUtf8(a.name), QStringLiteral("About ") + sku,
                    sku == QLatin1String("GU10-5W") ? QVariant(gu10Picture()) : QVariant(), a.power, a.lumens,
                    a.calc, a.color});
        st.run();
    }
}

LedSession::LedSession()
{
    // The windows outlive a session, so just the first session of the process creates them.
    static bool once = false;
    if (!once) {
        once = true;
        orbeckInitImages();
        testsupport::createWindowsOnce();
    }
    m_folder = std::make_unique<testsupport::AppFolderCopy>();
    m_catalog = m_folder->file(QStringLiteral("TestCatalog.db"));
    makeCatalog(m_catalog);
    sql::Database app(m_folder->file(QStringLiteral("Settings/ApplicationSettings.db")), sql::Database::ReadWrite);
    // There is no WHERE, so each settings row names the test catalogue.
    sql::Statement st(app, QStringLiteral("UPDATE AppSettings SET \"DataBase\" = ?"));
    st.bind(1, m_catalog);
    st.run();
}

LedSession::~LedSession()
{
    // leave without the exit question: the test has read what it needs
    for (QWidget *w : {static_cast<QWidget *>(FullScreenDBForm), static_cast<QWidget *>(AddArticleForm),
                       static_cast<QWidget *>(ArticlePicForm), static_cast<QWidget *>(ProjectForm),
                       static_cast<QWidget *>(MainForm)})
        if (w)
            w->hide();
    // This body runs before the members are destroyed, so the databases are closed before m_folder
    // goes. It needs DM1, so releaseDataModule() must come after the last session has ended.
    SetAsMainForm(nullptr);
    DM1->FDConnection2->close();
    DM1->FDConnection3->close();
    DM1->FDConnection1->close();
    QCoreApplication::processEvents();
}

QString LedSession::project(const QString &kind, const QString &script)
{
    m_project = m_folder->file(QStringLiteral("Led.orbeckprj"));
    // The name is the same for each call, so an earlier project is deleted and the tables are
    // created in an empty file.
    QFile::remove(m_project);
    sql::Database db(m_project);
    for (const QString &s : ProjectCreateStatements())
        db.exec(s);
    sql::Statement st(db, ProjectInfoInsert());
    st.bindAll({kind, QStringLiteral("Led.orbeckprj"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01"),
                QStringLiteral("Ann"), QString(), QString()});
    st.run();
    // The script runs last because it fills tables created above.
    if (!script.isEmpty())
        db.exec(script);
    return m_project;
}

void LedSession::open(const QString &projectPath)
{
    ProjectFileName = projectPath;
    const QString appDb = AppPath(QStringLiteral("Settings/ApplicationSettings.db"));
    // The inner block ends this connection before DM1 opens the same file; only the new row's ID
    // is carried out of it.
    qint64 doc = 0;
    {
        sql::Database db(appDb, sql::Database::ReadWrite);
        sql::Statement st(db, QStringLiteral("INSERT INTO Documents (DocumentName, DocumentPath, DocumentDateCreate, "
                                             "DocumentDateEdit, DocumentType) VALUES ('Led', ?, '2024-03-01', "
                                             "'2024-03-01', 'NewHome')"));
        st.bind(1, projectPath);
        st.run();
        doc = db.lastInsertId();
    }
    DM1->FDConnection1->close();
    DM1->FDConnection1->setDatabase(appDb);
    DM1->FDConnection1->open();
    DM1->FDTable1->open();
    // Makes the document just inserted the current row before the editor is shown.
    DM1->FDTable1->locate(QStringLiteral("DocumentID"), doc);
    SetAsMainForm(ProjectForm);
    // the offscreen screen is smaller than the editor's working size
    ProjectForm->setWindowState(Qt::WindowNoState);
    ProjectForm->resize(1400, 900);
    QCoreApplication::processEvents();
    auto *led = ProjectForm->findChild<QToolButton *>(QStringLiteral("ToolButton5"));
    // A failed check returns from this helper only; the calling test carries on.
    QVERIFY(led);
    led->click();
    QCoreApplication::processEvents();
}

QVariant LedSession::stored(const QString &sqlText) const { return testsupport::queryValue(m_project, sqlText); }

void releaseDataModule()
{
    // Belongs at the very end of a test program, since sessions and filter tests reach the
    // databases through DM1.
    delete DM1;
    QCoreApplication::processEvents();
}

TLedDataPage *page() { return ProjectForm ? ProjectForm->findChild<TLedDataPage *>() : nullptr; }

QTreeWidgetItem *node(int i)
{
    auto *tree = ProjectForm->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    // Walks the whole tree, children included, and compares the index kept in the item's data, not
    // its position. Gives null when no item has it.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == i)
            return *it;
    return nullptr;
}

void selectNode(int i)
{
    auto *tree = ProjectForm->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QTreeWidgetItem *n = node(i);
    QVERIFY(n);
    // The click goes to viewport coordinates, so the item must be scrolled into view first or its
    // centre could lie outside.
    tree->scrollToItem(n);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(n).center());
    QCOMPARE(tree->currentItem(), n);
}

QString livingRoomScript()
{
    // FloorID 1 relies on the floor being the first row of a fresh project. The sizes agree: 4 × 5
    // = 20 for the area, and 20 × 2.6 = 52 for the volume.
    return QStringLiteral(
        "INSERT INTO BuildingMaster (Floor, FloorActive) VALUES ('Floor 1', 'True');"
        "INSERT INTO BuildingSlave (FloorID, Room, RoomActive, X, Y, Z, AREA, VOL, Type_Room, Luxs, WallColor, "
        "WallColorK) VALUES (1, 'Living', 'True', 4, 5, 2.6, 20, 52, 'Living room', 300, 'Wall - Medium', 1.1);");
}

} // namespace leddata
