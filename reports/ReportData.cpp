/*
 * Copies the active parts of the open project into a scratch SQLite database and binds the result
 * to a report layout. PrepareReportData sets the order: open the database, empty it, walk floors,
 * rooms and articles, and for the simple report open the query that sums them. All steps work on
 * the shared table objects of DM1 and depend on their current rows, so moving one table changes
 * what its detail tables show. Small scope objects hold the transactions and keep attached views
 * quiet, and they undo this on errors too.
 */
#include "reports/ReportData.h"

#include "data/DBUnit.h"
#include "data/dataset/AppPaths.h"
#include "reports/engine/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>

namespace {

TField *field(TTable *t, const char *name) { return t->fieldByName(QString::fromLatin1(name)); }

// Null and empty text count alike, so the copy helpers treat both as "no value".
bool isEmptyValue(const TField *f) { return f->isNull() || f->asString().isEmpty(); }

void copyText(TTable *dst, const char *to, TTable *src, const char *from)
{
    field(dst, to)->setAsString(field(src, from)->asString());
}

// empty (or no source row at all) becomes 0
void copyNumberOrZero(TTable *dst, const char *to, TTable *src, const char *from)
{
    // The table is tested before the field: a room without a needs row has no current record to
    // read, and its report columns get 0.
    const TField *f = src->isEmpty() ? nullptr : field(src, from);
    field(dst, to)->setAsFloat(!f || isEmptyValue(f) ? 0.0 : f->asFloat());
}

// through the text form; an empty source leaves the column empty
void copyThroughText(TTable *dst, const char *to, TTable *src, const char *from)
{
    const TField *f = field(src, from);
    if (!isEmptyValue(f))
        field(dst, to)->setAsString(f->asString());
}

// The target must already be in append mode; the caller posts the row. An empty number is skipped
// instead of being written as an empty text.
void copyArticle(TTable *dst, TTable *src, ReportPictures pictures)
{
    copyText(dst, "SKU", src, "SKU");
    copyText(dst, "Name", src, "Name");
    copyText(dst, "Socket", src, "Socket");
    copyThroughText(dst, "PowerLED", src, "PowerLED");
    copyThroughText(dst, "Lumens", src, "Lumens");
    copyThroughText(dst, "Color", src, "Color");
    // The report table and the project table spell this column differently, and each string has to
    // match its own table.
    copyThroughText(dst, "Quantiity", src, "Quantity");
    copyText(dst, "MoreInfo", src, "MoreInfo");
    // Everything below this line deals with the picture only, so columns for all outputs belong
    // above it.
    if (pictures == ReportPictures::Omitted)
        return;
    const QByteArray picture = field(src, "Picture")->asBytes();
    if (!picture.isEmpty())
        field(dst, "Picture")->setValue(picture);
}

bool isActive(TTable *t, const char *flag) { return IsActiveText(field(t, flag)->asString()); }

QList<TTable *> reportTables()
{
    return {DM1->SimpleReport, DM1->Detailed1Report, DM1->Detailed2Report, DM1->Detailed3Report};
}

/// One transaction on the report database for a run of posts, so that
/// thousands of rows do not wait for as many disk flushes. The table objects
/// already hold what they posted, so an error commits what was written (as
/// separate posts would have left it); if even that fails, the tables are
/// read again so that they show what the file holds.
class ReportWriteBatch {
public:
    // The report connection must be open before this object is made, since it keeps a reference to
    // the connection's database.
    ReportWriteBatch() : m_db(DM1->FDConnection4->db()) { m_db.exec(QStringLiteral("BEGIN")); }
    ~ReportWriteBatch()
    {
        // Set by commit() even when that failed, because commit() has then done its own recovery.
        if (m_done)
            return;
        // a row whose post failed is dropped, so the next Preview does not post it again
        try {
            for (TTable *t : reportTables())
                if (t->editing())
                    t->cancel();
            m_db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            recover();
        }
    }
    ReportWriteBatch(const ReportWriteBatch &) = delete;
    ReportWriteBatch &operator=(const ReportWriteBatch &) = delete;

    void commit()
    {
        // Set before the COMMIT: if that throws, the destructor must not try to commit a second
        // time.
        m_done = true;
        try {
            m_db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            recover();
            throw;
        }
    }

private:
    // Also runs from the destructor, possibly while another exception is under way, so nothing may
    // escape.
    void recover() noexcept
    {
        try {
            // SQLite rolls back by itself after some errors, such as a full disk. Autocommit is
            // then on again, and a further ROLLBACK would fail and skip the refresh below.
            if (m_db.handle() && !sqlite3_get_autocommit(m_db.handle()))
                m_db.exec(QStringLiteral("ROLLBACK"));
            for (TTable *t : reportTables())
                if (t->active()) {
                    // An unfinished edit is dropped first, then the rows are read again to match
                    // the file.
                    t->cancel();
                    t->refresh();
                }
        } catch (...) {
        }
    }
    sql::Database &m_db;
    bool m_done = false;
};

/// One read transaction on the project for the walk: the article pictures,
/// read one by one, then share one lock of the file instead of one each.
class ProjectReadBatch {
public:
    ProjectReadBatch() : m_db(DM1->FDConnection2->db())
    {
        // SQLite refuses a BEGIN inside a transaction, so an open one is simply used, and m_began
        // stays false to leave its end to whoever began it.
        if (sqlite3_get_autocommit(m_db.handle())) {
            m_db.exec(QStringLiteral("BEGIN"));
            m_began = true;
        }
    }
    ~ProjectReadBatch()
    {
        if (!m_began || sqlite3_get_autocommit(m_db.handle()))
            return;
        try {
            m_db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            // A failed COMMIT can leave the transaction open; the ROLLBACK ends it so that the
            // project file does not stay locked.
            try {
                m_db.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
        }
    }
    ProjectReadBatch(const ProjectReadBatch &) = delete;
    ProjectReadBatch &operator=(const ProjectReadBatch &) = delete;

private:
    sql::Database &m_db;
    bool m_began = false;
};

/// Keeps the views of a walked table quiet until the walk ends.
class QuietControls {
public:
    // Each disableControls is paired with an enableControls in the destructor, which also runs
    // when the walk throws.
    explicit QuietControls(std::initializer_list<TTable *> tables) : m_tables(tables)
    {
        for (TTable *t : m_tables)
            t->disableControls();
    }
    ~QuietControls()
    {
        for (TTable *t : m_tables)
            t->enableControls();
    }
    QuietControls(const QuietControls &) = delete;
    QuietControls &operator=(const QuietControls &) = delete;

private:
    QList<TTable *> m_tables;
};

// Copies the rows that articles shows at the moment, so the caller must have placed its master
// tables first. If copying fails between append and post, ReportWriteBatch cancels the half-filled
// row.
void appendArticles(TTable *target, TTable *articles, ReportPictures pictures)
{
    articles->first();
    while (!articles->eof() && !articles->isEmpty()) {
        target->append();
        copyArticle(target, articles, pictures);
        target->post();
        articles->next();
    }
}

/// The article whose pieces, summed as the simple report's query sums them
/// (whole numbers per article number), leave the range of a 64-bit count.
QString articleBeyondCount()
{
    // Sorting puts equal article numbers next to each other, so one running sum is enough. Rows
    // whose quantity is not stored as an integer are passed over.
    sql::Statement st(DM1->FDConnection4->db(),
                      QStringLiteral("SELECT SKU, Name, Quantiity FROM SimpleReport "
                                     "WHERE typeof(Quantiity) = 'integer' ORDER BY SKU"));
    QString sku, name;
    qint64 sum = 0;
    bool first = true;
    while (st.step()) {
        const QString rowSku = st.text(0);
        // The flag is needed because an empty number in the first row equals the initial empty
        // sku, and its name would not be taken.
        if (first || rowSku != sku) {
            sku = rowSku;
            name = st.text(1);
            sum = 0;
            first = false;
        }
        const qint64 v = st.int64(2);
        constexpr qint64 top = std::numeric_limits<qint64>::max(), bottom = std::numeric_limits<qint64>::min();
        // Tested before adding, as signed overflow is undefined in C++. With sum
        // 9223372036854775800 and v 10, top - v is 9223372036854775797, which is below sum, so the
        // article is reported. The second half does the same for negative quantities.
        if ((v > 0 && sum > top - v) || (v < 0 && sum < bottom - v))
            return QCoreApplication::translate("Messages", "The pieces of article \"%1\" (%2) add up to more than "
                                                           "can be counted. Check the quantity of this article in "
                                                           "the rooms of the project.")
                .arg(name.left(60), sku.left(60));
        sum += v;
    }
    return QString();
}

/// The simple report's rows: one per article number with its pieces summed.
void openArticleTotals()
{
    TTable *q = DM1->SimpleReportQuery;
    // Closed first so that open() runs the query on the newly written rows.
    q->close();
    try {
        q->open();
    } catch (const EDatabaseError &e) {
        // SQLite only says "integer overflow": name the article instead
        const QString article = articleBeyondCount();
        // No article is to blame, so the original error goes on unchanged.
        if (article.isEmpty())
            throw;
        // The code is kept and SQLite's own text moves into the details.
        throw EDatabaseError(article, e.code(), e.message());
    }
}

} // namespace

bool IsActiveText(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Only the first character counts: "True" and "yes" are active, while "1" and " True" with a
    // leading space are not.
    const QChar c = text.at(0).toUpper();
    return c == u'T' || c == u'Y';
}

QString ReportDatabasePath() { return UserPath(QStringLiteral("Settings/Reports.db")); }

void OpenReportDatabase()
{
    const QString path = ReportDatabasePath();
    TConnection *c = DM1->FDConnection4;
    // a missing file is an error of the installation: it is not created here
    if (!QFileInfo::exists(path)) {
        // Also drops a connection left open from an earlier run, so nothing goes on using a file
        // that is gone.
        c->close();
        const QString why = StoreCopyProblem(path);
        throw EDatabaseError(why.isEmpty() ? QStringLiteral("The report database \"%1\" does not exist.").arg(path)
                                           : QCoreApplication::translate("Messages",
                                                                         "The report database \"%1\" is missing: %2.")
                                                 .arg(QDir::toNativeSeparators(path), why),
                             14);
    }
    // The path changes only on a closed connection; one already open on this file is kept.
    if (c->connected() && c->database() != path)
        c->close();
    c->setDatabase(path);
    try {
        c->open();
        // a scratch store, emptied at every walk: no flush to the disk per commit
        c->db().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        for (TTable *t : reportTables())
            t->open();
    } catch (const EDatabaseError &e) {
        // If one table fails to open, the whole connection is closed, so callers never meet a
        // half-open set.
        c->close();
        throw EDatabaseError(QStringLiteral("%1 (report database \"%2\")").arg(e.message(), path), e.code(),
                             e.details());
    }
}

void EmptyReportTables()
{
    TTable *simple = DM1->SimpleReport, *floors = DM1->Detailed1Report, *rooms = DM1->Detailed2Report,
           *articles = DM1->Detailed3Report;
    QuietControls quiet{simple, floors, rooms, articles};
    ReportWriteBatch batch;
    for (TTable *t : reportTables())
        t->last();
    while (!simple->isEmpty()) {
        simple->last();
        simple->deleteRecord();
    }
    while (!floors->isEmpty()) {
        // Placing floors on its last row decides which rooms the inner loop sees, and each room
        // likewise its articles. A floor with 2 rooms of 3 articles each takes 6 article
        // deletions, 2 room deletions and then its own, so no child row is left without its
        // parent.
        floors->last();
        while (!rooms->isEmpty()) {
            rooms->last();
            while (!articles->isEmpty()) {
                articles->last();
                articles->deleteRecord();
            }
            rooms->deleteRecord();
        }
        floors->deleteRecord();
    }
    // Committing here lets a failure reach the caller; the destructor would swallow it.
    batch.commit();
}

void FillReportTables(ReportKind kind, const ReportProgress &progress, ReportPictures pictures)
{
    TTable *floors = DM1->BuildingMaster, *rooms = DM1->BuildingSlave, *needs = DM1->BuildingLEDmaster,
           *chosen = DM1->BuildingLEDslave;
    TTable *simple = DM1->SimpleReport, *rFloors = DM1->Detailed1Report, *rRooms = DM1->Detailed2Report,
           *rArticles = DM1->Detailed3Report;
    // Declared before the two batches and so destroyed after them: the views wake up only when
    // both transactions have ended.
    QuietControls quiet{floors, rooms, needs, chosen, simple, rFloors, rRooms, rArticles};
    const ProjectReadBatch reading;
    ReportWriteBatch batch;

    floors->first();
    rooms->first();
    // Inactive floors are counted too: with 5 floors of which 3 are active, progress ends at 3 of
    // 5.
    const int maximum = floors->recordCount();
    int position = 0;
    if (progress)
        progress(position, maximum);
    while (!floors->eof() && !floors->isEmpty()) {
        if (isActive(floors, "FloorActive")) {
            ++position;
            if (progress)
                progress(position, maximum);
            rooms->first();
            if (kind == ReportKind::Detailed) {
                // The floor row is posted before its rooms because this code writes no floor key
                // into them: the link rests on the table objects and their current row.
                rFloors->append();
                copyText(rFloors, "Floor", floors, "Floor");
                copyText(rFloors, "FloorInfo", floors, "FloorInfo");
                rFloors->post();
            }
            while (!rooms->eof() && !rooms->isEmpty()) {
                if (isActive(rooms, "RoomActive")) {
                    // Only the first needs row of a room is used: it supplies the lux values and
                    // stays current while its chosen articles are copied.
                    needs->first();
                    if (kind == ReportKind::Simple) {
                        // The simple report keeps no floor or room, so an article used in two
                        // rooms gives two rows here, which the grouped query later sums.
                        appendArticles(simple, chosen, pictures);
                    } else {
                        rRooms->append();
                        copyText(rRooms, "Room", rooms, "Room");
                        copyText(rRooms, "RoomInfo", rooms, "RoomInfo");
                        copyNumberOrZero(rRooms, "Area", rooms, "AREA");
                        copyNumberOrZero(rRooms, "Vol", rooms, "VOL");
                        copyNumberOrZero(rRooms, "Luxes", needs, "LuxsNeed");
                        copyNumberOrZero(rRooms, "LuxesSelect", needs, "LuxsSelect");
                        rRooms->post();
                        appendArticles(rArticles, chosen, pictures);
                    }
                }
                rooms->next();
            }
        }
        floors->next();
    }
    floors->first();
    rooms->first();
    batch.commit();
}

// The order is fixed: emptying needs open tables, and filling without emptying would add to the
// rows of the last run. The query opens last so that it sees the finished rows.
void PrepareReportData(ReportKind kind, const ReportProgress &progress, ReportPictures pictures)
{
    OpenReportDatabase();
    EmptyReportTables();
    FillReportTables(kind, progress, pictures);
    if (kind == ReportKind::Simple)
        openArticleTotals();
}

// The tables and the query are closed before the connection they read from.
void CloseReportDatabase()
{
    DM1->SimpleReport->close();
    DM1->SimpleReportQuery->close();
    DM1->Detailed1Report->close();
    DM1->Detailed2Report->close();
    DM1->Detailed3Report->close();
    DM1->FDConnection4->close();
}

// The names given to setDataSet are those the layouts look up, so they must change together with
// them. The simple layout gets the grouped query, not the raw table, and thus one line per
// article. The bound tables must stay open until the report is prepared.
void LoadReportLayout(report::Report &rep, ReportKind kind)
{
    if (kind == ReportKind::Simple) {
        rep.load(QStringLiteral("FRSimpleReport"));
        rep.setDataSet(QStringLiteral("frxDBDataset1"), DM1->SimpleReportQuery);
    } else {
        rep.load(QStringLiteral("FRDetailedReport"));
        rep.setDataSet(QStringLiteral("DM1.Detailed1Report"), DM1->Detailed1Report);
        rep.setDataSet(QStringLiteral("DM1.Detailed2Report"), DM1->Detailed2Report);
        rep.setDataSet(QStringLiteral("DM1.Detailed3Report"), DM1->Detailed3Report);
    }
    rep.setDataSet(QStringLiteral("frxDBDataset2"), DM1->ProjectINFO);
}
