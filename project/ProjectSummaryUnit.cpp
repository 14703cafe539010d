/*
 * Shows a light project's summary in a window: a table of rooms with floor and project totals, the
 * calculation settings, and a plan of the chosen room. reload reads project and settings,
 * summarize turns them into figures, and the table model holds the result for the screen, the CSV
 * export and printing. A changed setting is saved and the figures are calculated again from the
 * project already read. The project must be read before the settings are shown, because working
 * plane and hours depend on its kind. PDF and paper share one painting routine.
 */
#include "project/ProjectSummaryUnit.h"

#include "data/DBUnit.h"
#include "data/ExportText.h"
#include "data/Globals.h"
#include "data/dataset/AtomicFile.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"
#include "project/SummaryPlan.h"

#include <QBrush>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

using namespace summary;

namespace {

// Only the exact text "OK" gives green; any other status, an empty one included, gives red. The
// table and the printed page both take their colour from here.
QColor statusColour(const QString &status)
{
    return status == QStringLiteral("OK") ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

// The last line catches a kind that is none of the three, so title and note still read as a
// sentence.
QString kindText(const QString &kind)
{
    if (kind == KindHome)
        return QStringLiteral("home");
    if (kind == KindOffice)
        return QStringLiteral("office");
    if (kind == KindIndustry)
        return QStringLiteral("industry");
    return QStringLiteral("unknown kind");
}

/// Keeps a room's status colour on the selected row too.
class StatusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style would paint the selection over the cell's own background. Clearing the selected
    // state in a copy of the option lets the status colour show through. Totals rows have a
    // background as well, so their status cell stays grey when selected.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        if (index.data(Qt::BackgroundRole).isValid())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, index);
    }
};

// Stored as UTF-8 because of the multiplication sign, so it has to be read with fromUtf8, as both
// the window and the printout do. It states the limits of the figures and must be kept in step
// with the calculation.
const char *kLumenNote = "The simple method assumes an ideal room; the lumen method also counts the light that the "
                         "room's proportions and walls absorb (utilisation factor UF) and the ageing and dirt of "
                         "the luminaires (maintenance factor MF). The plan takes direct light only, each luminaire "
                         "a Lambertian downlight, and judges uniformity on the lighting standard's grid, a 0.5 m "
                         "band along the walls left out. Energy is installed power × operating hours: no "
                         "occupancy, daylight or constant-illuminance factors.";

/// Keeps a table's leading columns in view while it scrolls sideways: a
/// second view over its left edge shows just those columns, with the same
/// model, selection and vertical position.
class FrozenColumns : public QObject {
public:
    // Copies model, selection model, row height and header settings from the grid as they are at
    // this moment, so the grid must be set up completely first. The grid owns both this object and
    // the second view, so neither needs deleting.
    FrozenColumns(QTableView *grid, int count) : QObject(grid), m_grid(grid), m_count(count)
    {
        m_view = new QTableView(grid);
        m_view->setObjectName(grid->objectName() + QStringLiteral("Frozen"));
        m_view->setModel(grid->model());
        m_view->setSelectionModel(grid->selectionModel());
        m_view->setSelectionBehavior(grid->selectionBehavior());
        m_view->setSelectionMode(grid->selectionMode());
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_view->setFocusPolicy(Qt::NoFocus);
        m_view->verticalHeader()->hide();
        m_view->verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        m_view->horizontalHeader()->setMinimumHeight(grid->horizontalHeader()->minimumHeight());
        m_view->horizontalHeader()->setDefaultAlignment(grid->horizontalHeader()->defaultAlignment());
        m_view->setWordWrap(false);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollMode(grid->verticalScrollMode());
        m_view->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        // Follows the user dragging a column edge. Columns at index count and above are hidden in
        // the second view and need no action.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            if (section < m_count) {
                m_view->setColumnWidth(section, size);
                place();
            }
        });
        // Row heights are copied as well, otherwise the rows of the two views would drift apart
        // while scrolling.
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int section, int, int size) { m_view->setRowHeight(section, size); });
        // The two scroll bars drive each other, so the wheel works over either view. This does not
        // run in circles, because a scroll bar reports a value only when it changes.
        connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, m_view->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(m_view->verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The second view got its model earlier in this constructor, so it has handled the reset
        // itself by the time the columns are set up again here.
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { columnsChanged(); });
        m_viewport = grid->viewport();
        m_viewport->installEventFilter(this);
        columnsChanged();
    }

    // Keeps the second view as tall as the grid when the window is resized. Returning false lets
    // the grid handle the event as usual.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // compared by pointer only: the filter also sees the events sent while the grid is destroyed
        if (watched == m_viewport && e->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    // Hides everything from column count onwards and gives the leading columns the grid's widths,
    // so both views draw the same cells at the same place.
    void columnsChanged()
    {
        for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
            m_view->setColumnHidden(c, c >= m_count);
            if (c < m_count)
                m_view->setColumnWidth(c, m_grid->columnWidth(c));
        }
        place();
    }
    void place()
    {
        int width = 0;
        for (int c = 0; c < m_count; ++c)
            width += m_grid->columnWidth(c);
        const int frame = m_grid->frameWidth();
        // Lays the view inside the grid's frame, over header and rows. Leading columns of 90 and
        // 110 with a frame of 1, a viewport of 500 and a header of 36 give a view at (1, 1) that
        // is 200 wide and 536 high. This counts on the grid's vertical header being hidden, as it
        // would take up room on the left.
        m_view->setGeometry(frame, frame, width, m_grid->viewport()->height() + m_grid->horizontalHeader()->height());
        m_view->raise();
        m_view->show();
    }

    QTableView *m_grid;
    QWidget *m_viewport = nullptr;
    QTableView *m_view = nullptr;
    int m_count;
};

} // namespace

// ---------------------------------------------------------------- model

void TSummaryModel::setSummary(const ProjectSummary &s)
{
    // The row list and the text cache are rebuilt between the two reset calls, so no view asks for
    // a row while they disagree with the summary.
    beginResetModel();
    m_summary = s;
    m_rows.clear();
    m_rows.reserve(s.rooms.size() + s.floors.size() + 1);
    for (int f = 0; f < s.floors.size(); ++f) {
        const FloorGroup &g = s.floors[f];
        // Each floor names its rooms as one run in the room list. Two floors with 2 and 1 rooms
        // give the rows room 0, room 1, total, room 2, total, project total: six rows, which is
        // the 3 + 2 + 1 reserved above.
        for (int i = g.firstRoom; i < g.firstRoom + g.roomCount; ++i)
            m_rows.push_back({i, f});
        m_rows.push_back({-1, f});
    }
    // Room -1 marks a totals row, and floor -1 as well marks the project total. It is added even
    // when there are no floors, so the table is never without a row after this call.
    m_rows.push_back({-1, -1});
    // One empty entry per row; data fills an entry when the row is first shown. Starting afresh
    // here is what drops the texts of the previous summary.
    m_texts = QVector<QStringList>(m_rows.size());
    endResetModel();
}

// Gives -1 both for a totals row and for a row outside the table, so callers need only one test.
// The row of an invalid index is -1 and is covered too.
int TSummaryModel::roomAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].room : -1; }

// The room must be 0 or higher: totals rows carry -1, so looking for -1 would find the first of
// them. selectRoom tests for this before it calls.
int TSummaryModel::rowOfRoom(int room) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].room == room)
            return i;
    return -1;
}

// Builds the texts of all columns for one row. The row is not checked here and must lie within
// rowCount. Printing calls this directly, so paper shows the same texts as the screen.
QStringList TSummaryModel::rowTexts(int row) const
{
    const QLocale &loc = m_locale;
    const Row &r = m_rows[row];
    if (r.room >= 0)
        return roomTexts(m_summary, m_summary.rooms[r.room], loc);
    if (r.floor >= 0) {
        const FloorGroup &g = m_summary.floors[r.floor];
        return totalsTexts(m_summary, QStringLiteral("Floor total"), g.floor, g.totals, loc);
    }
    return totalsTexts(m_summary, QStringLiteral("Project total"), QString(), m_summary.totals, loc);
}

// A table has no child rows, so a valid parent gets 0 here and for the columns.
int TSummaryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int TSummaryModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TSummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole: {
        // Formatting a row yields all its columns at once, so the result is kept and the row's
        // other cells are served from it. An empty list means not built yet.
        QStringList &texts = m_texts[index.row()];
        if (texts.isEmpty())
            texts = rowTexts(index.row());
        return texts.value(index.column());
    }
    case Qt::TextAlignmentRole:
        if (index.column() == ColStatus)
            return int(Qt::AlignCenter);
        // Relies on the order of the columns: those before ColArea are texts and go left, ColArea
        // and later are figures and go right, with the status centred above. paintSummary applies
        // the same rule.
        return int(index.column() >= ColArea ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (r.room < 0) {
            QFont f;
            f.setBold(true);
            return f;
        }
        // Figures marked stale are set in italics, and the tooltip below explains why.
        if (m_summary.rooms[r.room].stale) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        if (r.room >= 0 && m_summary.rooms[r.room].stale)
            return staleFiguresText();
        return {};
    case Qt::BackgroundRole:
        // Only a room has a coloured status, which needs the white text given under
        // ForegroundRole. Totals rows are grey across their full width.
        if (r.room >= 0 && index.column() == ColStatus)
            return QBrush(statusColour(m_summary.rooms[r.room].status));
        if (r.room < 0)
            return QBrush(QColor(235, 235, 235));
        return {};
    case Qt::ForegroundRole:
        if (r.room >= 0 && index.column() == ColStatus)
            return QBrush(Qt::white);
        return {};
    default: return {};
    }
}

QVariant TSummaryModel::headerData(int section, Qt::Orientation o, int role) const
{
    // The captions contain the currency sign, so they come from the summary being shown. A section
    // beyond the list gives an empty caption.
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return columnCaptions(m_summary.settings.currency).value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

// ---------------------------------------------------------------- window

TProjectSummaryForm::TProjectSummaryForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ProjectSummaryForm"));
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Project summary"));
    setClientSize(1200, 720);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Nine tenths of the screen, but not below 1200 by 720. A free area of 1920 by 1040 gives
        // 1728 by 936; one of 1280 by 700 gives the minimum of 1200 by 720.
        resize(std::max(1200, area.width() * 9 / 10), std::max(720, area.height() * 9 / 10));
    }
    m_settings = Settings::load();

    auto *root = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("SummaryTitle"));
    QFont tf = m_title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 3);
    m_title->setFont(tf);
    root->addWidget(m_title);

    auto *box = new QGroupBox(QStringLiteral("Settings"), this);
    box->setObjectName(QStringLiteral("SummarySettings"));
    auto *grid = new QGridLayout(box);
    // Next free column of the settings grid, shared by the two helpers below. spin and the
    // currency block use it without moving it, and reset places its button beside them and
    // advances by two, so every control must be followed by its reset. After five pairs the note
    // lands in column 10.
    int col = 0;
    auto spin = [&](const char *name, const char *caption, double lo, double hi, int decimals, double step) {
        auto *l = new QLabel(QLatin1String(caption), box);
        auto *s = new QDoubleSpinBox(box);
        s->setObjectName(QLatin1String(name));
        s->setRange(lo, hi);
        s->setDecimals(decimals);
        s->setSingleStep(step);
        // Without this each typed digit would count as a change, and settingChanged saves the
        // settings and recalculates the whole project.
        s->setKeyboardTracking(false);
        l->setBuddy(s);
        grid->addWidget(l, 0, col);
        grid->addWidget(s, 1, col);
        // Connected after range and decimals are set, because these may themselves change the
        // value and would start a recalculation in a half-built window.
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { guardedCall([this] { settingChanged(); }); });
        return s;
    };
    auto reset = [&](const char *name, std::function<void()> fn) {
        auto *b = new QPushButton(QStringLiteral("Reset"), box);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QStringLiteral("Back to the default"));
        grid->addWidget(b, 1, col + 1);
        // The function is copied into the connection, since the argument is gone by the time the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [fn] { guardedCall(fn); });
        col += 2;
    };
    const Settings defaults;
    m_mf = spin("MaintenanceFactor", "Maintenance factor MF", kMaintenanceFactorRange.lo, kMaintenanceFactorRange.hi, 2,
                0.05);
    reset("MaintenanceFactorReset", [this, defaults] { m_mf->setValue(defaults.maintenanceFactor); });
    m_workPlane = spin("WorkPlane", "Working-plane height (m)", kWorkPlaneRange.lo, kWorkPlaneRange.hi, 2, 0.05);
    // The kind is read when the button is clicked, not when the window is built, because the
    // default working plane depends on the project loaded by then. The hours below work the same
    // way.
    reset("WorkPlaneReset", [this, defaults] { m_workPlane->setValue(defaults.workPlane(m_input.kind)); });
    m_tariff = spin("Tariff", "Tariff per kWh", kTariffRange.lo, kTariffRange.hi, 4, 0.01);
    reset("TariffReset", [this, defaults] { m_tariff->setValue(defaults.tariff); });
    {
        auto *l = new QLabel(QStringLiteral("Currency sign"), box);
        m_currency = new QLineEdit(box);
        m_currency->setObjectName(QStringLiteral("Currency"));
        m_currency->setMaxLength(8);
        m_currency->setMaximumWidth(60);
        l->setBuddy(m_currency);
        grid->addWidget(l, 0, col);
        grid->addWidget(m_currency, 1, col);
        // textEdited reports only typing by the user, not setText. Filling the field from
        // showSettings therefore starts nothing.
        connect(m_currency, &QLineEdit::textEdited, this, [this] { guardedCall([this] { settingChanged(); }); });
        // For the same reason this reset has to call settingChanged itself. The others can rely on
        // the spin box reporting its new value.
        reset("CurrencyReset", [this, defaults] {
            m_currency->setText(defaults.currency);
            settingChanged();
        });
    }
    m_hours = spin("Hours", "Operating hours a year", kHoursRange.lo, kHoursRange.hi, 0, 100.0);
    reset("HoursReset", [this, defaults] { m_hours->setValue(defaults.hours(m_input.kind)); });
    m_kindNote = new QLabel(box);
    m_kindNote->setObjectName(QStringLiteral("KindNote"));
    grid->addWidget(m_kindNote, 1, col);
    grid->setColumnStretch(col, 1);
    root->addWidget(box);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SummarySplitter"));
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_model = new TSummaryModel(this);
    m_grid = new QTableView(left);
    m_grid->setObjectName(QStringLiteral("SummaryGrid"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setDefaultSectionSize(86);
    m_grid->horizontalHeader()->setMinimumHeight(36);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    m_grid->setWordWrap(false);
    // Set for the status column alone; the other columns keep the normal look of a selected row.
    // The grid owns the delegate, as setting it does not pass on ownership.
    m_grid->setItemDelegateForColumn(TSummaryModel::ColStatus, new StatusDelegate(m_grid));
    leftLayout->addWidget(m_grid, 1);
    // floor and room stay in view while the figures scroll sideways
    new FrozenColumns(m_grid, TSummaryModel::ColRoom + 1);
    auto *note = new QLabel(QString::fromUtf8(kLumenNote), left);
    note->setObjectName(QStringLiteral("LumenNote"));
    note->setWordWrap(true);
    leftLayout->addWidget(note);
    m_plan = new TSummaryPlan(split);
    split->addWidget(left);
    split->addWidget(m_plan);
    split->setStretchFactor(0, 3);
    // The starting sizes of 760 and 440 add up to the minimum width of 1200. When the window
    // grows, the extra width is shared 3 to 2 between table and plan.
    split->setStretchFactor(1, 2);
    split->setSizes({760, 440});
    root->addWidget(split, 1);
    // The selection model belongs to the model set on the grid, so this must come after setModel,
    // and another setModel later would leave the connection on the old one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { guardedCall([this] { currentRowChanged(); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [&](const char *name, const char *caption, void (TProjectSummaryForm::*h)()) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, h] { guarded(this, h)(); });
        return b;
    };
    button("ExportCsvButton", "Export CSV…", &TProjectSummaryForm::ExportCsvClick);
    button("PdfButton", "Save as PDF…", &TProjectSummaryForm::PdfClick);
    button("PrintButton", "Print…", &TProjectSummaryForm::PrintClick);
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(closeButton);
    // Closing only hides the window. ProjectSummaryWindow hands out the same object the next time.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    root->addLayout(buttons);
    // the summary belongs to the open project: it goes when the editor is left
    if (parent)
        parent->installEventFilter(this);
}

bool TProjectSummaryForm::eventFilter(QObject *watched, QEvent *e)
{
    // Reacts to the editor being hidden and passes every event on, so the editor itself behaves as
    // before.
    if (watched == parentWidget() && e->type() == QEvent::Hide)
        hide();
    return TForm::eventFilter(watched, e);
}

TProjectSummaryForm::~TProjectSummaryForm() = default;

void TProjectSummaryForm::FormShow()
{
    guardedCall([this] { reload(); });
}

// Starts from the database again, unlike recalculate, which reuses the project in m_input. It
// comes first because showSettings needs its kind.
void TProjectSummaryForm::reload()
{
    m_input = readProject(DM1->FDConnection2->db());
    QStringList replaced;
    // Loaded a second time after the constructor, now with a list that receives the names of
    // values that had to be replaced by defaults.
    m_settings = Settings::load(&replaced);
    // Forgets the chosen room, as its index belongs to the project read before; recalculate then
    // picks the first room.
    m_room = -1;
    showSettings();
    recalculate();
    if (!replaced.isEmpty()) {
        // stored as used, so the notice comes once
        m_settings.save();
        msgbox::tell(this,
                     QStringLiteral("These stored summary settings were outside the range the window accepts and "
                                    "were set back to their defaults: %1.")
                         .arg(replaced.join(QStringLiteral(", "))),
                     {.objectName = QStringLiteral("SettingsReplaced")});
    }
}

// Copies the settings into the controls. The flag m_showing covers the whole run: each setValue
// may report a change, and settingChanged would then store the remaining controls' old values over
// m_settings.
void TProjectSummaryForm::showSettings()
{
    m_showing = true;
    m_mf->setValue(m_settings.maintenanceFactor);
    const double wp = m_settings.workPlane(m_input.kind);
    const double h = m_settings.hours(m_input.kind);
    // A working plane that is not finite means the kind has no such setting. Both fields are then
    // disabled and set to 0, which the spin box moves into its range; neither value is meant to be
    // stored.
    const bool known = std::isfinite(wp);
    m_workPlane->setEnabled(known);
    m_hours->setEnabled(known);
    m_workPlane->setValue(known ? wp : 0);
    m_hours->setValue(known ? h : 0);
    m_tariff->setValue(m_settings.tariff);
    m_currency->setText(m_settings.currency);
    m_kindNote->setText(QStringLiteral("Working plane and hours for %1 projects").arg(kindText(m_input.kind)));
    m_showing = false;
}

void TProjectSummaryForm::settingChanged()
{
    if (m_showing)
        return;
    m_settings.maintenanceFactor = m_mf->value();
    // A disabled field holds only that filler, so working plane and hours are left out. Otherwise
    // it would be saved as if the user had entered it.
    if (m_workPlane->isEnabled()) {
        m_settings.setWorkPlane(m_input.kind, m_workPlane->value());
        m_settings.setHours(m_input.kind, m_hours->value());
    }
    m_settings.tariff = m_tariff->value();
    m_settings.currency = m_currency->text();
    m_settings.save();
    recalculate();
}

void TProjectSummaryForm::recalculate()
{
    // Remembered before the model is reset, because the reset clears the grid's current row.
    const int keep = m_room;
    m_model->setSummary(summarize(m_input, m_settings));
    const ProjectSummary &s = m_model->summary();
    m_title->setText(QStringLiteral("Project summary: %1 (%2), %3 rooms, %4 pieces")
                         .arg(s.name, kindText(s.kind))
                         .arg(s.rooms.size())
                         .arg(s.totals.pieces));
    m_grid->resizeColumnToContents(TSummaryModel::ColType);
    // Stays on the same room after a changed setting. With no earlier room, or an index past the
    // end, the first room is taken; a project without rooms gives -1, which clears the plan.
    selectRoom(keep >= 0 && keep < s.rooms.size() ? keep : (s.rooms.isEmpty() ? -1 : 0));
}

void TProjectSummaryForm::selectRoom(int room)
{
    const int row = room < 0 ? -1 : m_model->rowOfRoom(room);
    if (row < 0) {
        m_room = -1;
        m_plan->clearPlan();
        return;
    }
    // Moving to another row already reports the change. The direct call after it makes sure the
    // plan is drawn again when the current row stays the same but its figures are new.
    m_grid->setCurrentIndex(m_model->index(row, TSummaryModel::ColRoom));
    currentRowChanged();
}

void TProjectSummaryForm::currentRowChanged()
{
    const int room = m_model->roomAt(m_grid->currentIndex().row());
    if (room < 0)
        return; // a totals row keeps the plan of the last room
    m_room = room;
    const ProjectSummary &s = m_model->summary();
    // Uses the settings stored in the summary, so plan and table are based on the same values.
    m_plan->setPlan(planOf(s.rooms[room], s.settings, s.kind));
}

// Writes the summary as it stands in the model, without reading or calculating anything again.
void TProjectSummaryForm::exportCsv(const QString &path) { writeCsv(path, m_model->summary(), QLocale()); }

void TProjectSummaryForm::savePdf(const QString &path)
{
    // into the atomic file, never straight onto the target: a full disk
    // leaves the old file, not a cut-off PDF
    AtomicFile file(path);
    file.start();
    {
        // The writer lives in its own block so that it is finished with the file before commit. If
        // painting throws, commit is not reached.
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Project summary"));
        writer.setCreator(QStringLiteral("Orbeck Designer"));
        printTo(writer);
    }
    file.commit();
}

namespace {
// the file named, then the system's reason
void showUnwritten(QWidget *window, const FileWriteError &e)
{
    msgbox::error(window,
                  TProjectSummaryForm::tr("The file could not be written: %1\n%2").arg(e.path(), e.reason()),
                  {.objectName = QStringLiteral("ExportError")});
}
} // namespace

// The file to write, from a save dialog ("ExportDialog"); the question
// before an existing file is replaced is the program's own. Empty when the
// user gave none or kept the old file.
QString TProjectSummaryForm::askTarget(const QString &caption, const QString &filter, const QString &suffix)
{
    // beside the project, named after it
    const QFileInfo project(DM1->FDConnection2->database());
    QFileDialog dialog(this, caption, project.absolutePath());
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(filter);
    // completeBaseName drops only the last extension: the project "hall.v2.db" with the suffix
    // "pdf" is offered as "hall.v2.pdf".
    dialog.selectFile(project.completeBaseName() + u'.' + suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().constFirst();
    // "plan.PDF" is accepted as it is, while "plan.txt" becomes "plan.txt.pdf".
    if (!path.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        path += u'.' + suffix;
    // Asked only now because the extension may just have been added. The dialog's own question
    // would have been about the name as typed, which can be a different file.
    if (QFileInfo::exists(path) &&
        !msgbox::ask(this,
                     tr("The file \"%1\" already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(path)),
                     {.objectName = QStringLiteral("OverwriteQuestion"), .icon = msgbox::Icon::Warning, .defaultNo = true}))
        return QString();
    return path;
}

void TProjectSummaryForm::ExportCsvClick()
{
    const QString path = askTarget(QStringLiteral("Export CSV"), QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // Only a failed write gets its own message with path and reason; any other exception leaves
    // this handler.
    try {
        exportCsv(path);
    } catch (const FileWriteError &e) {
        showUnwritten(this, e);
    }
}

void TProjectSummaryForm::PdfClick()
{
    // the name typed without its extension gets ".pdf"
    const QString path = askTarget(QStringLiteral("Save as PDF"), QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    try {
        savePdf(path);
    } catch (const FileWriteError &e) {
        showUnwritten(this, e);
    }
}

void TProjectSummaryForm::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Project summary"));
    // A4 landscape offered; what the user picks in the dialog is what prints
    setSummaryPage(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("SummaryPrintDialog"));
    // Calls paintSummary and not printTo, since printTo would set A4 landscape again over the
    // user's choice.
    if (dialog.exec() == QDialog::Accepted)
        paintSummary(printer);
}

void TProjectSummaryForm::printTo(QPagedPaintDevice &printer)
{
    setSummaryPage(printer);
    paintSummary(printer);
}

// A4 landscape is 297 by 210 mm; 10 mm on each side leaves 277 by 190 mm to paint on.
void TProjectSummaryForm::setSummaryPage(QPagedPaintDevice &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// Paints the table from top to bottom with y as the running position, breaks pages where a row no
// longer fits, then adds the note and, if one is shown, the plan on a page of its own. Reads the
// model and the plan but changes neither.
void TProjectSummaryForm::paintSummary(QPagedPaintDevice &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error("The printer cannot be opened.");
    const QRect pr = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    // Only the size of the paint area is taken, because the painter's origin already lies at its
    // top left corner, inside the margins.
    const QRectF page(0, 0, pr.width(), pr.height());
    const ProjectSummary &s = m_model->summary();
    const QLocale loc = figureLocale();

    QFont font(QStringLiteral("Arial"), 7);
    QFont bold = font;
    bold.setBold(true);
    QFont title(QStringLiteral("Arial"), 11, QFont::Bold);
    // Measured for the printer, not the screen, so row height and padding are in the same pixels
    // as the page. Both derive from the font and hold at any resolution.
    const QFontMetricsF fm(font, &printer);
    const double rowH = fm.height() * 1.5;
    const double pad = fm.averageCharWidth() * 0.5;

    // the text columns are wider than the figures
    QVector<double> weights(TSummaryModel::ColumnCount, 1.0);
    weights[TSummaryModel::ColFloor] = 1.3;
    weights[TSummaryModel::ColRoom] = 1.5;
    weights[TSummaryModel::ColType] = 2.2;
    double sum = 0;
    for (double w : weights)
        sum += w;
    QVector<double> x(TSummaryModel::ColumnCount + 1, 0.0);
    // x holds the column edges, one more than there are columns, and the last edge is the page
    // width. Dividing by the sum makes the columns fill the page exactly: the three wider ones add
    // 0.3, 0.5 and 1.2, so a plain column gets the width divided by the column count plus 2.
    for (int c = 0; c < TSummaryModel::ColumnCount; ++c)
        x[c + 1] = x[c] + page.width() * weights[c] / sum;
    const QStringList captions = columnCaptions(s.settings.currency);

    int pageNo = 1;
    double y = 0;
    // Must be drawn before newPage and before pageNo goes up, since it belongs to the page being
    // finished. It also sets the pen back to black, which the header on the next page needs
    // because the rows leave a grey one.
    auto footer = [&] {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, page.bottom() - rowH, page.width(), rowH), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Page %1").arg(pageNo));
    };
    // Draws the captions at y and moves y below them. Three rows high, so that long captions can
    // wrap. It leaves the bold font set, so each row chooses its own.
    auto header = [&] {
        p.setFont(bold);
        const double h = rowH * 3;
        for (int c = 0; c < TSummaryModel::ColumnCount; ++c) {
            const QRectF cell(x[c], y, x[c + 1] - x[c], h);
            p.fillRect(cell, QColor(220, 220, 220));
            p.drawRect(cell);
            p.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignCenter | Qt::TextWordWrap, captions[c]);
        }
        y += h;
    };
    p.setFont(title);
    const double titleH = QFontMetricsF(title, &printer).height() * 1.4;
    p.drawText(QRectF(0, 0, page.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Project summary: %1").arg(exporttext::CleanText(s.name)));
    y = titleH;
    p.setFont(font);
    p.drawText(QRectF(0, y, page.width(), rowH), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Maintenance factor %1, working plane %2 m, %3 h a year, tariff %4 %5 per kWh")
                   .arg(number(s.settings.maintenanceFactor, 2, loc), number(s.settings.workPlane(s.kind), 2, loc),
                        number(s.settings.hours(s.kind), 0, loc), number(s.settings.tariff, 4, loc),
                        s.settings.currency));
    y += rowH * 1.5;
    header();
    // Keeps one and a half rows free for the page number. With rows of 100 on a page of 3000 the
    // limit is 2850: a row starting at 2750 just fits, one starting lower goes to the next page.
    const double bottom = page.bottom() - rowH * 1.5;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (y + rowH > bottom) {
            footer();
            printer.newPage();
            ++pageNo;
            y = 0;
            header();
        }
        QStringList cells = m_model->rowTexts(row);
        for (QString &c : cells)
            c = exporttext::CleanText(c);
        const bool totals = m_model->isTotalsRow(row);
        p.setFont(totals ? bold : font);
        for (int c = 0; c < TSummaryModel::ColumnCount; ++c) {
            const QRectF cell(x[c], y, x[c + 1] - x[c], rowH);
            if (totals)
                p.fillRect(cell, QColor(235, 235, 235));
            p.setPen(Qt::black);
            if (!totals && c == TSummaryModel::ColStatus) {
                // The fill comes before the text, which is then drawn in white on it. The pen is
                // set to black again for every cell, because the line below each one is grey.
                p.fillRect(cell, statusColour(cells[c]));
                p.setPen(Qt::white);
            }
            const Qt::Alignment a = c == TSummaryModel::ColStatus ? Qt::AlignCenter
                                    : c >= TSummaryModel::ColArea ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter;
            p.drawText(cell.adjusted(pad, 0, -pad, 0), a, fm.elidedText(cells[c], Qt::ElideRight, cell.width() - 2 * pad));
            // Width 0 makes this a hairline, one pixel wide at any printer resolution.
            p.setPen(QPen(Qt::gray, 0));
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        y += rowH;
    }
    p.setPen(Qt::black);
    p.setFont(font);
    // The note needs half a row of space and two and a half rows of text, three in all. If they do
    // not fit, it moves to a new page, without the table header.
    if (y + rowH * 3 > bottom) {
        footer();
        printer.newPage();
        ++pageNo;
        y = 0;
    }
    p.drawText(QRectF(0, y + rowH * 0.5, page.width(), rowH * 2.5), Qt::AlignLeft | Qt::TextWordWrap,
               QString::fromUtf8(kLumenNote));
    footer();
    if (m_plan->hasPlan()) {
        printer.newPage();
        ++pageNo;
        // The plan's area ends one and a half rows above the page bottom, so it does not run into
        // the page number drawn after it.
        PaintPlan(p, page.adjusted(0, 0, 0, -rowH * 1.5), m_plan->plan(), loc);
        footer();
    }
    p.end();
}

TProjectSummaryForm *ProjectSummaryWindow(QWidget *editor)
{
    // There is one window at a time. QPointer turns null when the window is deleted along with its
    // editor, so the next call builds a new one and never returns a dead pointer. The editor
    // passed in matters only when a window is created.
    static QPointer<TProjectSummaryForm> window;
    if (!window)
        window = new TProjectSummaryForm(editor);
    return window;
}
