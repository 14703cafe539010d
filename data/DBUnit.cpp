/*
 * Sets up the shared data module: four connections (application settings, project, catalogue,
 * report) with their tables, sources and queries, linked by master and detail keys. The
 * constructor configures all of this without opening a table, and installs hooks that run when
 * rows are posted, deleted, refreshed or scrolled. Through them the floor and room counts reach
 * the editor's boxes, and a changed luminaire list makes BuildingLEDslaveAfterPost recompute what
 * the room reaches against its norm. The hooks also write to the database, so a change to the
 * order of edit, post and cursor moves affects stored data. Editor widgets are looked up by object
 * name through m_editor, and nothing is shown when that is null.
 */
#include "data/DBUnit.h"

#include "data/Globals.h"
#include "data/Messages.h"
#include "data/widgets/MessageBox.h"
#include "data/widgets/Shape.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

// Set by the TDM1 constructor and cleared by its destructor; code that may run outside that time
// has to test it for null.
TDM1 *DM1 = nullptr;

namespace {
// A figure of the recalculation: finite and within the range in which a real
// still counts whole lumens and pieces exactly; beyond it a product has overflowed.
bool usableFigure(double x) { return std::isfinite(x) && std::fabs(x) <= 9007199254740992.0; }
// Six significant digits, so 1234567 becomes "1.23457e+06". The text also forms part of the key in
// reportBadFigures, so two figures that agree in these digits count as the same report.
QString figureText(double x) { return QString::number(x, 'g', 6); }
// a name shown in a message: a stored text may be of any length
QString shortText(const QString &s) { return s.size() > 60 ? s.left(57) + QStringLiteral("...") : s; }
} // namespace

// Built once on the first call and returned by reference, so callers share one list. The
// constructor gives it to the catalogue table as its required fields.
const QStringList &CatalogColumns()
{
    static const QStringList cols{
        QStringLiteral("ID"),       QStringLiteral("Building"), QStringLiteral("SKU"),
        QStringLiteral("Socket"),   QStringLiteral("Name"),     QStringLiteral("MoreInfo"),
        QStringLiteral("Picture"),  QStringLiteral("PowerLED"), QStringLiteral("Lumens"),
        QStringLiteral("LumensCalc"), QStringLiteral("Color")};
    return cols;
}

namespace {
// The owner deletes the table. It is only configured here and stays closed until someone opens it;
// order takes several fields separated by semicolons.
TTable *makeTable(QObject *owner, const char *name, TConnection *c, const char *table, const char *order)
{
    auto *t = new TTable(QString::fromLatin1(name), owner);
    t->setConnection(c);
    t->setTableName(QString::fromLatin1(table));
    t->setIndexFieldNames(QString::fromLatin1(order));
    return t;
}
// The source only refers to the table, so the table has to be made first.
TDataSource *makeSource(QObject *owner, const char *name, TTable *t)
{
    auto *ds = new TDataSource(QString::fromLatin1(name), owner);
    ds->setDataSet(t);
    return ds;
}
TQuery *makeQuery(QObject *owner, const char *name, TConnection *c, const QString &text)
{
    auto *q = new TQuery(QString::fromLatin1(name), owner);
    q->setConnection(c);
    q->setSQL(text);
    return q;
}
} // namespace

// The order inside each group matters: tables first, then their sources, then the master links
// that use those sources. All objects are children of the module and are deleted with it.
TDM1::TDM1(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM1"));
    // Registered before the members are built, so DM1 is not null during the rest of the
    // constructor although its members are not all set yet.
    DM1 = this;
    const auto center = Qt::AlignHCenter | Qt::AlignVCenter;

    // application database: shipped, never created by the program
    FDConnection1 = new TConnection(QStringLiteral("FDConnection1"), this);
    FDConnection1->setCreateIfMissing(false);
    FDTable1 = makeTable(this, "FDTable1", FDConnection1, "Documents", "DocumentDateEdit:D;DocumentName");
    FDTable2 = makeTable(this, "FDTable2", FDConnection1, "AppSettings", "ID");
    // The fourth argument is the table's name in the database, so its spelling has to match the
    // file and not a dictionary.
    FDTable3 = makeTable(this, "FDTable3", FDConnection1, "AppLanguange", "ID");
    DataSource1 = makeSource(this, "DataSource1", FDTable1);
    DataSource2 = makeSource(this, "DataSource2", FDTable2);
    DataSource3 = makeSource(this, "DataSource3", FDTable3);
    FDQueryConnection1 = makeQuery(this, "FDQueryConnection1", FDConnection1, QStringLiteral("VACUUM;"));
    // Runs before the settings row is stored, so the language code worked out there goes into the
    // same post.
    FDTable2->BeforePost = [this](TTable *t) { FDTable2BeforePost(t); };

    // project file
    FDConnection2 = new TConnection(QStringLiteral("FDConnection2"), this);
    FDConnection2->setCreateIfMissing(false);
    ProjectINFO = makeTable(this, "ProjectINFO", FDConnection2, "Info", "ID");
    BuildingMaster = makeTable(this, "BuildingMaster", FDConnection2, "BuildingMaster", "ID");
    BuildingSlave = makeTable(this, "BuildingSlave", FDConnection2, "BuildingSlave", "FloorID");
    BuildingLEDmaster = makeTable(this, "BuildingLEDmaster", FDConnection2, "BuildingLEDmaster", "RoomID");
    BuildingLEDslave = makeTable(this, "BuildingLEDslave", FDConnection2, "BuildingLEDslave", "PowerLED_ID");
    DataSourcePrjINFO = makeSource(this, "DataSourcePrjINFO", ProjectINFO);
    DataSourceBuildingMaster = makeSource(this, "DataSourceBuildingMaster", BuildingMaster);
    DataSourceBuildingSlave = makeSource(this, "DataSourceBuildingSlave", BuildingSlave);
    DataSourceBuildingLEDmaster = makeSource(this, "DataSourceBuildingLEDmaster", BuildingLEDmaster);
    DataSourceBuildingLEDslave = makeSource(this, "DataSourceBuildingLEDslave", BuildingLEDslave);
    // Three links make a chain from floor to room to requirement to luminaires. With the floor of
    // ID 3 current, BuildingSlave holds the rows whose FloorID is 3; moving a master changes what
    // the tables below it show.
    BuildingSlave->setMasterSource(DataSourceBuildingMaster, QStringLiteral("ID"), QStringLiteral("FloorID"));
    BuildingLEDmaster->setMasterSource(DataSourceBuildingSlave, QStringLiteral("ID"), QStringLiteral("RoomID"));
    BuildingLEDslave->setMasterSource(DataSourceBuildingLEDmaster, QStringLiteral("ID"), QStringLiteral("PowerLED_ID"));
    // Pictures are marked for loading on demand, so walking through the luminaires to add them up
    // need not read them.
    BuildingLEDslave->setLazyFields({QStringLiteral("Picture")});
    // Has no SQL of its own yet; a text must be set before it is run.
    ProjectCreate = makeQuery(this, "ProjectCreate", FDConnection2, QString());
    FDQueryConnection2 = makeQuery(this, "FDQueryConnection2", FDConnection2, QStringLiteral("VACUUM;"));

    // Display formats carry the unit and edit formats do not, so a room side of 4.5 is shown with
    // "m" but edited as a bare number.
    for (const char *f : {"X", "Y"}) {
        BuildingSlave->setFieldDisplayFormat(QString::fromLatin1(f), QStringLiteral("0.00 m"));
        BuildingSlave->setFieldEditFormat(QString::fromLatin1(f), QStringLiteral("#.##"));
    }
    BuildingSlave->setFieldDisplayFormat(QStringLiteral("Z"), QStringLiteral("#.#"));
    BuildingSlave->setFieldEditFormat(QStringLiteral("Z"), QStringLiteral("#.#"));
    BuildingSlave->setFieldDisplayFormat(QStringLiteral("AREA"), QStringLiteral("0.00 m2"));
    BuildingSlave->setFieldEditFormat(QStringLiteral("AREA"), QStringLiteral("#.#"));
    BuildingSlave->setFieldDisplayFormat(QStringLiteral("VOL"), QStringLiteral("0.00 m3"));
    BuildingSlave->setFieldEditFormat(QStringLiteral("VOL"), QStringLiteral("#.#"));
    BuildingSlave->setFieldDisplayFormat(QStringLiteral("Luxs"), QStringLiteral("0.00 lx"));
    BuildingSlave->setFieldEditFormat(QStringLiteral("Luxs"), QStringLiteral("#.#"));
    BuildingSlave->setFieldAlignment(QStringLiteral("Luxs"), center);
    BuildingSlave->setFieldRange(QStringLiteral("Luxs"), 0, 5000);
    BuildingSlave->setFieldSize(QStringLiteral("Type_Room"), 200, 200);
    for (const char *f : {"LuxsNeed", "LuxsSelect"}) {
        BuildingLEDmaster->setFieldDisplayFormat(QString::fromLatin1(f), QStringLiteral("0.00 lx"));
        BuildingLEDmaster->setFieldEditFormat(QString::fromLatin1(f), QStringLiteral("#.##"));
        BuildingLEDmaster->setFieldAlignment(QString::fromLatin1(f), center);
    }
    BuildingLEDmaster->setFieldAlignment(QStringLiteral("Status"), center);
    BuildingLEDslave->setFieldDisplayFormat(QStringLiteral("PowerLED"), QStringLiteral("0.00 W"));
    BuildingLEDslave->setFieldEditFormat(QStringLiteral("PowerLED"), QStringLiteral("#.#"));
    BuildingLEDslave->setFieldDisplayFormat(QStringLiteral("Lumens"), QStringLiteral("0.00 lm"));
    BuildingLEDslave->setFieldEditFormat(QStringLiteral("Lumens"), QStringLiteral("#.#"));
    BuildingLEDslave->setFieldDisplayFormat(QStringLiteral("Color"), QStringLiteral("# k"));
    BuildingLEDslave->setFieldEditFormat(QStringLiteral("Color"), QStringLiteral("#"));

    // One handler serves the five events that can change the number of floors, so the box is
    // refreshed after each of them.
    BuildingMaster->AfterOpen = BuildingMaster->AfterInsert = BuildingMaster->AfterPost =
        BuildingMaster->AfterDelete = BuildingMaster->AfterRefresh = [this](TTable *t) {
            BuildingMasterAfterInsert(t);
        };
    // Moving to another floor changes which rooms are listed, so the room count is refreshed
    // although no room row changed.
    BuildingMaster->AfterScroll = [this](TTable *t) { BuildingSlaveAfterInsert(t); };
    // the editor refuses negative sizes when a control is left; a post straight
    // from the navigator must not store one either
    BuildingSlave->BeforePost = [](TTable *t) {
        for (const char *name : {"X", "Y", "Z", "AREA", "VOL"})
            if (TField *f = t->findField(QString::fromLatin1(name)); f && !f->isNull() && f->asFloat() < 0)
                throw EDatabaseError(QStringLiteral("Room sizes cannot be negative (%1 = %2).")
                                         .arg(QString::fromLatin1(name), f->displayText()));
    };
    BuildingSlave->AfterOpen = BuildingSlave->AfterInsert = BuildingSlave->AfterPost = BuildingSlave->AfterDelete =
        BuildingSlave->AfterRefresh = [this](TTable *t) { BuildingSlaveAfterInsert(t); };
    // Opening the table or inserting a row does not start the calculation; it runs once a row is
    // posted, deleted or refreshed.
    BuildingLEDslave->AfterPost = BuildingLEDslave->AfterDelete = BuildingLEDslave->AfterRefresh =
        [this](TTable *t) { BuildingLEDslaveAfterPost(t); };

    // catalogue: only read, filtered in memory, pictures read when shown
    FDConnection3 = new TConnection(QStringLiteral("FDConnection3"), this);
    FDConnection3->setCreateIfMissing(false);
    FDConnection3->setReadOnly(true);
    DataBase = makeTable(this, "DataBase", FDConnection3, "Products", "Socket;PowerLED;ID");
    DataBase->setCaseInsensitive(true);
    DataBase->setReadOnly(true);
    DataBase->setLazyFields({QStringLiteral("Picture")});
    // Names the columns a catalogue must have, taken from the same list that CatalogColumns offers
    // to other code.
    DataBase->setRequiredFields(CatalogColumns());
    DataBase->setFieldDisplayFormat(QStringLiteral("PowerLED"), QStringLiteral("0.00 W"));
    DataBase->setFieldDisplayFormat(QStringLiteral("Lumens"), QStringLiteral("0.00 lm"));
    DataBase->setFieldDisplayFormat(QStringLiteral("Color"), QStringLiteral("# k"));
    DataBaseSource = makeSource(this, "DataBaseSource", DataBase);

    // report working database
    FDConnection4 = new TConnection(QStringLiteral("FDConnection4"), this);
    SimpleReport = makeTable(this, "SimpleReport", FDConnection4, "SimpleReport", "SKU;ID");
    Detailed1Report = makeTable(this, "Detailed1Report", FDConnection4, "Detailed1Report", "ID_Floor");
    Detailed2Report = makeTable(this, "Detailed2Report", FDConnection4, "Detailed2Report", "Floor_ID");
    Detailed3Report = makeTable(this, "Detailed3Report", FDConnection4, "Detailed3Report", "RoomID");
    for (TTable *t : {SimpleReport, Detailed1Report, Detailed2Report, Detailed3Report})
        t->setCaseInsensitive(true);
    SimpleReportSource = makeSource(this, "SimpleReportSource", SimpleReport);
    DataSourceDR1 = makeSource(this, "DataSourceDR1", Detailed1Report);
    DataSourceDR2 = makeSource(this, "DataSourceDR2", Detailed2Report);
    DataSourceDR3 = makeSource(this, "DataSourceDR3", Detailed3Report);
    // The report tables are chained like the project's: a floor's ID_Floor selects its rooms by
    // Floor_ID, and a room's ID_Room selects its articles by RoomID.
    Detailed2Report->setMasterSource(DataSourceDR1, QStringLiteral("ID_Floor"), QStringLiteral("Floor_ID"));
    Detailed3Report->setMasterSource(DataSourceDR2, QStringLiteral("ID_Room"), QStringLiteral("RoomID"));
    for (const char *f : {"Area", "Vol", "Luxes", "LuxesSelect"})
        Detailed2Report->setFieldDisplayFormat(QString::fromLatin1(f), QStringLiteral("#.##"));
    // Adds up the pieces per SKU. The other columns are not grouped, so SQLite takes them from a
    // row of the group. Code reading the result must use the alias exactly as it is spelled here.
    SimpleReportQuery = makeQuery(this, "SimpleReportQuery", FDConnection4,
                                  QStringLiteral("Select SKU, Socket, Name, MoreInfo, Picture, PowerLED, Lumens, "
                                                 "Color, SUM(Quantiity) AS Qantiity ") +
                                      QStringLiteral("FROM SimpleReport GROUP BY SKU"));
    // Empties the four report tables and then shrinks the file. SQLite refuses VACUUM inside a
    // transaction, so this text must not be run within one.
    FDQueryConnection4 = makeQuery(this, "FDQueryConnection4", FDConnection4,
                                   QStringLiteral("DELETE FROM `SimpleReport`;\n"
                                                  "DELETE FROM `Detailed1Report`;\n"
                                                  "DELETE FROM `Detailed2Report`;\n"
                                                  "DELETE FROM `Detailed3Report`;\n"
                                                  "VACUUM;"));
}

TDM1::~TDM1()
{
    // Leaves the pointer alone when another module has registered itself in the meantime.
    if (DM1 == this)
        DM1 = nullptr;
}

// Returns an empty string while the project table is closed or has no ProjectType field. No box is
// then updated, since the text matches none of the known kinds.
QString TDM1::projectKind() const
{
    if (!ProjectINFO->active())
        return QString();
    TField *f = ProjectINFO->findField(QStringLiteral("ProjectType"));
    return f ? f->asString() : QString();
}

QString TDM1::SettingsText(const QString &field)
{
    // The table is left as it was found: opened here only if it was closed, and then closed again.
    const bool wasOpen = FDTable2->active();
    if (!wasOpen)
        FDTable2->open();
    // While a row is being edited the cursor stays on it, because moving away would disturb the
    // user's unfinished edit.
    if (!FDTable2->editing())
        FDTable2->first();
    const QString text = FDTable2->isEmpty() ? QString() : FDTable2->fieldByName(field)->asString();
    if (!wasOpen)
        FDTable2->close();
    return text;
}

void TDM1::FDTable2BeforePost(TTable *DataSet)
{
    const bool wasOpen = FDTable3->active();
    if (!wasOpen)
        FDTable3->open();
    // The filter is exchanged while filtering is off, so the old condition is not applied along
    // with the new one.
    FDTable3->setFiltered(false);
    FDTable3->setFilter(Filter::equals(QStringLiteral("ID"), DataSet->fieldByName(QStringLiteral("LangID"))->asInteger()));
    FDTable3->setFiltered(true);
    // Stores 0 as the code when no language has the chosen LangID.
    const qint64 code = FDTable3->isEmpty() ? 0 : FDTable3->fieldByName(QStringLiteral("Code"))->asInteger();
    DataSet->fieldByName(QStringLiteral("LangCode"))->setAsInteger(code);
    // A language table that was already open gets its full list back; otherwise it would stay
    // narrowed to one row.
    FDTable3->setFiltered(false);
    if (!wasOpen)
        FDTable3->close();
}

void TDM1::setBoxText(const char *name, int value)
{
    if (!m_editor)
        return;
    if (auto *box = m_editor->findChild<QComboBox *>(QString::fromLatin1(name))) {
        // The number is only a display of what is stored. Unblocked, setting it would look like a
        // user's choice and start the handlers connected to the box.
        const QSignalBlocker block(box);
        // An editable box takes whatever number is given. A fixed list can only select an entry it
        // has, so a count that is not listed leaves the selection as it was.
        if (box->isEditable())
            box->setEditText(QString::number(value));
        else
            box->setCurrentText(QString::number(value));
    }
}

void TDM1::BuildingMasterAfterInsert(TTable *)
{
    // Each project kind has its own box in the editor, so the kind decides which one is written.
    // The same pattern with other names is used for the rooms below.
    const QString kind = projectKind();
    const int n = BuildingMaster->recordCount();
    if (kind == KindHome)
        setBoxText("ComboBox2", n);
    else if (kind == KindOffice)
        setBoxText("ComboBox4", n);
    else if (kind == KindIndustry)
        setBoxText("ComboBox6", n);
}

void TDM1::BuildingSlaveAfterInsert(TTable *)
{
    const QString kind = projectKind();
    // This also runs when a floor is scrolled, at a moment when the room table may be closed; the
    // count is then 0.
    const int n = BuildingSlave->active() ? BuildingSlave->recordCount() : 0;
    if (kind == KindHome)
        setBoxText("ComboBox3", n);
    else if (kind == KindOffice)
        setBoxText("ComboBox5", n);
    else if (kind == KindIndustry)
        setBoxText("ComboBox7", n);
}

// Sums LumensCalc times Quantity over the room's luminaires, scales the norm by the share of the
// need this covers, stores the result and marks the room as met or not. With PowerNeed 2000,
// LuxsNeed 300 and a sum of 2400, the result is 2400 * 300 / 2000 = 360.
void TDM1::BuildingLEDslaveAfterPost(TTable *)
{
    // Only a room's requirement row can be recalculated; without one there is
    // nothing to write (editing an empty requirement table would add a row).
    if (!BuildingLEDmaster->active() || BuildingLEDmaster->isEmpty() || !BuildingLEDslave->active())
        return;
    TField *powerNeed = BuildingLEDmaster->fieldByName(QStringLiteral("PowerNeed"));
    TField *luxsNeed = BuildingLEDmaster->fieldByName(QStringLiteral("LuxsNeed"));
    TField *luxsSelect = BuildingLEDmaster->fieldByName(QStringLiteral("LuxsSelect"));
    TField *status = BuildingLEDmaster->fieldByName(QStringLiteral("Status"));

    // The loop moves the cursor through the list, so the user's row is remembered here and
    // restored afterwards.
    const auto mark = BuildingLEDslave->bookmark();
    double sum = 0;
    QStringList badRows; // articles whose figures cannot be summed
    // Keeps bound controls from following the cursor through each row. Every way out from here has
    // to call enableControls again.
    BuildingLEDslave->disableControls();
    try {
        TField *lumens = BuildingLEDslave->fieldByName(QStringLiteral("LumensCalc"));
        TField *qty = BuildingLEDslave->fieldByName(QStringLiteral("Quantity"));
        // These three fields only serve the message, so they are looked up with findField and may
        // be absent; the figures above are required.
        TField *id = BuildingLEDslave->findField(QStringLiteral("ID"));
        TField *name = BuildingLEDslave->findField(QStringLiteral("Name"));
        TField *sku = BuildingLEDslave->findField(QStringLiteral("SKU"));
        BuildingLEDslave->first();
        while (!BuildingLEDslave->eof() && !BuildingLEDslave->isEmpty()) {
            // read as a real: a huge or non-finite quantity has no integer value
            const double l = lumens->asFloat(), q = std::round(qty->asFloat());
            const double product = l * q;
            // Each factor, the product and the new total are tested apart. For example 1e10 lumens
            // times 1e6 pieces gives 1e16, above the limit of about 9e15, although both factors
            // pass. Such a row is left out of the sum and listed, while the loop goes on.
            if (usableFigure(l) && usableFigure(q) && usableFigure(product) && usableFigure(sum + product)) {
                sum += product;
            } else {
                badRows << QCoreApplication::translate("Messages", "Article \"%1\" (%2, row %3): LumensCalc %4, Quantity %5")
                               .arg(shortText(name ? name->asString() : QString()),
                                    shortText(sku ? sku->asString() : QString()), id ? id->asString() : QString(),
                                    shortText(lumens->asString()), shortText(qty->asString()));
            }
            BuildingLEDslave->next();
        }
        if (BuildingLEDslave->isEmpty())
            sum = 0;
    } catch (...) {
        // An error must not leave the controls switched off, so they are enabled before it is
        // passed on.
        BuildingLEDslave->enableControls();
        throw;
    }

    const double need = powerNeed->asFloat();
    const double normIn = luxsNeed->asFloat();
    // A need of 0 would divide by zero, so the result is then set to 0.
    double reached = need != 0 ? sum * normIn / need : 0.0;
    const bool roomBad = !usableFigure(need) || !usableFigure(normIn) || !usableFigure(reached);
    // a selection that cannot be computed does not meet the norm
    if (roomBad || !badRows.isEmpty())
        reached = 0.0;
    // a project open read-only shows its figures but stores nothing
    const bool store = !BuildingLEDmaster->readOnly();
    if (store) {
        // The computed value is posted first and the status in a second post at the end.
        // BuildingLEDmaster gets no hooks in the constructor, so neither post leads back here that
        // way.
        BuildingLEDmaster->edit();
        luxsSelect->setAsFloat(reached);
        BuildingLEDmaster->post();
    }

    // After a deletion the remembered row may no longer exist, so the bookmark is tested before it
    // is used.
    if (BuildingLEDslave->bookmarkValid(mark))
        BuildingLEDslave->gotoBookmark(mark);
    // Comes after the cursor is back in place, so the controls show the user's row and not the
    // last one summed.
    BuildingLEDslave->enableControls();
    reportBadFigures(badRows, roomBad, need, normIn);

    QLabel *label = m_editor ? m_editor->findChild<QLabel *>(QStringLiteral("Label45")) : nullptr;
    TShape *shape = m_editor ? m_editor->findChild<TShape *>(QStringLiteral("Shape1")) : nullptr;
    // Label and shape are changed together, and either may be missing, as is the case without an
    // editor. A later call overwrites an earlier one, which the tests below depend on.
    auto show = [&](const QString &text, const QColor &c) {
        if (label)
            label->setText(text);
        if (shape)
            shape->setBrushColor(c);
    };

    // Opens the second edit for the status; the row stays in this state until the post at the end.
    if (store)
        BuildingLEDmaster->edit();
    // The comparison uses the value as the field holds it when it was stored, or the computed one
    // when the project is read-only.
    const double select = store ? luxsSelect->asFloat() : reached;
    const double norm = normIn;
    bool met = false;
    // Reaching the norm exactly counts as met.
    if (select >= norm) {
        show(QStringLiteral("OK"), QColor(0, 128, 0));
        met = true;
    } else {
        show(QStringLiteral("NO"), QColor(255, 0, 0));
    }
    // Overrides the comparison above: when figures are unusable, reached was set to 0, which would
    // still pass against a norm of 0 or less.
    if (roomBad || !badRows.isEmpty()) {
        show(QStringLiteral("NO"), QColor(255, 0, 0));
        met = false;
    }
    // Has to be the last test. With a norm of 0 and nothing selected, 0 >= 0 has already shown
    // "OK", and this replaces it with "None" and an unmet status.
    if (norm == 0) {
        show(QStringLiteral("None"), QColor(255, 0, 0));
        met = false;
    }
    if (store)
        status->setAsBoolean(met);
    // Percentage above the norm: 360 against 300 gives 20, which warns, while 315 gives 5 and does
    // not. A norm of 0 gives 0, so there is neither a division by zero nor a warning.
    const double overshoot = norm != 0 ? select / norm * 100.0 - 100.0 : 0.0;
    if (overshoot > 10) {
        // asprintf writes a point whatever the locale, so it is replaced by the separator the
        // fields use.
        msgbox::warn(m_editor,
                     Messages::LuxesHigherPrefix() +
                         QString::asprintf("%.2f", overshoot).replace(u'.', FieldFormat::decimalPoint()) +
                         Messages::LuxesHigherSuffix(),
                     {.title = msgbox::titleWarning(), .objectName = QStringLiteral("OvershootWarning")});
    }
    if (store)
        BuildingLEDmaster->post();
}

// Warns once per bad figure for as long as this module lives, since the calculation runs again
// after each post and would repeat the same message. m_reportedFigures remembers what has been
// told.
void TDM1::reportBadFigures(const QStringList &badRows, bool roomBad, double powerNeed, double luxsNeed)
{
    TField *roomField = BuildingSlave->active() ? BuildingSlave->findField(QStringLiteral("Room")) : nullptr;
    const QString room = shortText(roomField ? roomField->asString() : QString());
    // The file name is part of each key, so the same article in another project is reported again.
    const QString file = FDConnection2->database();
    QStringList lines;
    for (const QString &row : badRows) {
        // The row text contains the figures themselves, so changing a bad value to another bad one
        // brings a new message.
        if (m_reportedFigures.contains(file + u'|' + row))
            continue;
        m_reportedFigures.insert(file + u'|' + row);
        lines << row;
    }
    if (roomBad) {
        // The marker "|room|" keeps these keys apart from the article rows. The key holds the
        // room's name and both figures, so it changes as soon as one of them does.
        const QString key = file + QStringLiteral("|room|") + room + u'|' + figureText(powerNeed) + u'|' +
                            figureText(luxsNeed);
        if (!m_reportedFigures.contains(key)) {
            m_reportedFigures.insert(key);
            lines << QCoreApplication::translate("Messages", "Requirement: PowerNeed %1, LuxsNeed %2")
                         .arg(figureText(powerNeed), figureText(luxsNeed));
        }
    }
    // Everything was reported before, so no empty message box appears.
    if (lines.isEmpty())
        return;
    // All new lines go into one message, articles first and the requirement last.
    msgbox::warn(m_editor,
                 QCoreApplication::translate("Messages",
                                             "Room \"%1\" has figures that are not finite numbers or too large "
                                             "to add up; the room does not count as lit until they are corrected.")
                         .arg(room) +
                     u'\n' + lines.join(u'\n'),
                 {.title = msgbox::titleWarning(), .objectName = QStringLiteral("BadFiguresWarning")});
}
