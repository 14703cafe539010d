/*
 * Builds a project database inside a copied application folder and opens the data module on it, so
 * that report layouts run against known rows. The constructor creates the project file with its
 * Info row, then opens the connections and tables of the global DM1. The fill functions append
 * rows through those tables, and makeReport binds the same datasets to a loaded layout. A report
 * made here therefore has to be used while its ReportData is alive.
 */
#include "tests/reports/tst_reportengine_data.h"

#include "data/DBUnit.h"
#include "data/ProjectSchema.h"
#include "data/sqlite/Sqlite.h"
#include "reports/engine/Report.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace reporttest {

// The extern declarations in the header give these constants external linkage; without them, const
// would keep the names local to this file.
const char *const kProjectName = "Villa Rosa.orbeckprj";
const char *const kProjectInfo = "Two floors near the sea";
const char *const kDateCreate = "2026-12-01";
const char *const kDateEdit = "2026-12-20";
const char *const kUserName = "Ann Lee";
const char *const kUserPhone = "+359 2 123 456";
const char *const kUserMail = "ann@example.com";

QByteArray picturePng(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // At the default 96 by 96 this is a 48 pixel red square starting at 24, 24 on white.
    p.fillRect(QRect(w / 4, h / 4, w / 2, h / 2), QColor(200, 40, 40));
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

ReportData::ReportData() : m_folder(std::make_unique<testsupport::AppFolderCopy>())
{
    // The pointer is not kept here; the module is reached through the global DM1, which the
    // destructor deletes.
    new TDM1(nullptr);
    const QString project = m_folder->file(QStringLiteral("Report.orbeckprj"));
    {
        // The enclosing block destroys the statements and then this object before FDConnection2
        // opens the same file.
        sql::Database db(project);
        for (const QString &s : ProjectCreateStatements())
            db.exec(s);
        sql::Statement st(db, ProjectInfoInsert());
        st.bindAll({QStringLiteral("NewHome"), QString::fromUtf8(kProjectName), QString::fromUtf8(kDateCreate),
                    QString::fromUtf8(kDateEdit), QString::fromUtf8(kUserName), QString::fromUtf8(kUserPhone),
                    QString::fromUtf8(kUserMail)});
        st.run();
        sql::Statement info(db, QStringLiteral("UPDATE Info SET ProjectInfo = ?"));
        info.bindAll({QString::fromUtf8(kProjectInfo)});
        info.run();
    }
    DM1->FDConnection2->setDatabase(project);
    DM1->FDConnection2->open();
    DM1->ProjectINFO->open();
    DM1->FDConnection4->setDatabase(m_folder->file(QStringLiteral("Settings/Reports.db")));
    DM1->FDConnection4->open();
    for (TTable *t : {DM1->SimpleReport, DM1->Detailed1Report, DM1->Detailed2Report, DM1->Detailed3Report})
        t->open();
}

ReportData::~ReportData()
{
    // m_folder is destroyed only after this body has run, so the connections are closed before the
    // folder copy is released.
    DM1->FDConnection4->close();
    DM1->FDConnection2->close();
    delete DM1;
}

static void setArticle(TTable *t, const Article &a)
{
    t->fieldByName(QStringLiteral("SKU"))->setValue(a.sku);
    t->fieldByName(QStringLiteral("Name"))->setValue(a.name);
    t->fieldByName(QStringLiteral("Socket"))->setValue(a.socket);
    t->fieldByName(QStringLiteral("PowerLED"))->setValue(a.power);
    t->fieldByName(QStringLiteral("Lumens"))->setValue(a.lumens);
    t->fieldByName(QStringLiteral("Color"))->setValue(a.color);
    t->fieldByName(QStringLiteral("Quantiity"))->setValue(a.quantity);
    t->fieldByName(QStringLiteral("MoreInfo"))->setValue(a.moreInfo);
    // An empty picture is stored as a null value, not as a blob of zero bytes.
    t->fieldByName(QStringLiteral("Picture"))->setValue(a.picture.isEmpty() ? QVariant() : QVariant(a.picture));
}

void ReportData::fillSimple(const QVector<Article> &rows)
{
    TTable *t = DM1->SimpleReport;
    for (const Article &a : rows) {
        t->append();
        setArticle(t, a);
        t->post();
    }
    // The query is reopened so that it runs again over the rows just posted; a second call would
    // find it still open from the first.
    DM1->SimpleReportQuery->close();
    DM1->SimpleReportQuery->open();
}

void ReportData::fillDetailed(const QVector<Floor> &floors)
{
    TTable *f = DM1->Detailed1Report, *r = DM1->Detailed2Report, *a = DM1->Detailed3Report;
    for (const Floor &fl : floors) {
        f->append();
        f->fieldByName(QStringLiteral("Floor"))->setValue(fl.name);
        f->fieldByName(QStringLiteral("FloorInfo"))->setValue(fl.info);
        // Each parent row is posted before its children are appended, so the linked tables have a
        // current master row: floor, then room, then that room's articles.
        f->post();
        for (const Room &rm : fl.rooms) {
            r->append();
            r->fieldByName(QStringLiteral("Room"))->setValue(rm.name);
            r->fieldByName(QStringLiteral("RoomInfo"))->setValue(rm.info);
            r->fieldByName(QStringLiteral("Area"))->setValue(rm.area);
            r->fieldByName(QStringLiteral("Vol"))->setValue(rm.vol);
            r->fieldByName(QStringLiteral("Luxes"))->setValue(rm.lux);
            r->fieldByName(QStringLiteral("LuxesSelect"))->setValue(rm.luxSelect);
            r->post();
            for (const Article &ar : rm.articles) {
                a->append();
                setArticle(a, ar);
                a->post();
            }
        }
    }
    // Appending left the floor table on the last floor; going back puts it on the first one.
    f->first();
}

std::unique_ptr<report::Report> ReportData::makeReport(const QString &layoutName)
{
    auto r = std::make_unique<report::Report>();
    r->load(layoutName);
    r->setDataSet(QStringLiteral("frxDBDataset1"), DM1->SimpleReportQuery);
    r->setDataSet(QStringLiteral("frxDBDataset2"), DM1->ProjectINFO);
    r->setDataSet(QStringLiteral("DM1.Detailed1Report"), DM1->Detailed1Report);
    r->setDataSet(QStringLiteral("DM1.Detailed2Report"), DM1->Detailed2Report);
    r->setDataSet(QStringLiteral("DM1.Detailed3Report"), DM1->Detailed3Report);
    return r;
}

} // namespace reporttest
