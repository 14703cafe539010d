/*
 * Shows a table object's view as an editable grid: the model reads cells from the table by view
 * row, the delegate edits and paints them, and the view ties its selection to the table's current
 * row. A table move reaches followTable through the model's signal, while a selection made in the
 * view goes back to the table through currentChanged; m_following keeps the first from setting off
 * the second. Edits arrive in setData, which moves to the row, starts editing and sets the field's
 * text. After a model reset the grid applies the column widths and the selection again.
 */
#include "data/widgets/DBGrid.h"

#include <QCoreApplication>

#include "data/dataset/Table.h"
#include "data/widgets/DataLink.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <limits>

namespace {

const Qt::Alignment kDefaultAlign = Qt::AlignLeft | Qt::AlignVCenter;

// A cell shows one line: a longer text costs its whole layout at every paint.
QString shownPart(const QString &text)
{
    // The cut is for display; editTextOf does not use it, so opening an editor on a long text does
    // not shorten it.
    constexpr int kMostShown = 4096;
    return text.size() > kMostShown ? text.left(kMostShown) : text;
}

// TField::editText for any row's value, not only the current row's.
QString editTextOf(const TField *f, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    const FieldType t = f->dataType();
    if ((t == FieldType::Float || t == FieldType::Integer) && v.typeId() != QMetaType::QString) {
        if (!f->editFormat().isEmpty())
            return f->editFormat().format(v.toDouble());
        // Integers go through toLongLong because a double would round large values.
        return t == FieldType::Float ? FieldFormat::general(v.toDouble()) : QString::number(v.toLongLong());
    }
    if (t == FieldType::Blob)
        return f->displayTextOf(v);
    return v.toString();
}

/// Opens a pick-list box for columns with a pick list (editable when the column
/// also takes typed numbers) and paints cells with the grid's padding.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(TTableModel *model, TDBGrid *grid) : QStyledItemDelegate(grid), m_model(model), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const TColumn *c = m_model->shownColumn(index.column());
        if (!c || c->pickList.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("PickList"));
        box->addItems(c->pickList);
        // createEditor is const, but installing the filter and emitting the delegate's signals
        // need a non-const object.
        auto *self = const_cast<GridDelegate *>(this);
        if (c->pickListTyped) {
            box->setEditable(true);
            // Enter must not add the typed number to the list, and without a completer a typed 1
            // is not filled up to a listed 10.
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
            box->lineEdit()->setValidator(new QIntValidator(c->typedMinimum, std::numeric_limits<int>::max(), box));
            // Tab and Shift+Tab reach the typing line first: they end the edit as in a plain cell
            box->lineEdit()->installEventFilter(self);
        }
        // Picking an entry commits and closes at once, in that order, since closing gives up the
        // editor. The activated signal comes from the user's choice alone, so filling the box in
        // setEditorData does not trigger it.
        connect(box, &QComboBox::activated, self, [self, box] {
            Q_EMIT self->commitData(box);
            Q_EMIT self->closeEditor(box);
        });
        return box;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // A value missing from the list gives index -1, so a plain box opens with nothing
            // chosen; an editable one still shows the value through setEditText.
            box->setCurrentIndex(box->findText(text));
            if (box->isEditable()) {
                box->setEditText(text);
                box->lineEdit()->selectAll();
            }
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // An empty typing line, or a plain box with nothing chosen, writes nothing and the
            // cell keeps its value.
            if (box->isEditable()) {
                if (!box->currentText().isEmpty())
                    model->setData(index, box->currentText(), Qt::EditRole);
            } else if (box->currentIndex() >= 0) {
                model->setData(index, box->currentText(), Qt::EditRole);
            }
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int pad = m_grid->cellPadding();
        // Negative padding means the style lays out the text by itself.
        if (pad < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text removed, the style draws just the background, selection and the like;
        // leaving it in would draw it twice, at two different offsets.
        opt.text.clear();
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const QRect r = textRect(opt.rect, pad, opt.fontMetrics.horizontalAdvance(text));
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup cg = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(cg, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(r, int(opt.displayAlignment),
                          opt.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
        painter->restore();
    }

    /// The text's box: the padding on both sides, less of it for a text that
    /// fits the cell only without it.
    static QRect textRect(const QRect &cell, int pad, int textWidth)
    {
        // Half the spare room, at most pad. With pad 8 in a cell 100 wide, a text of 60 gets 8 on
        // each side and one of 90 gets 5; one of 120 gets 0 and is then elided.
        const int room = cell.width() - textWidth;
        const int p = qBound(0, room / 2, pad);
        return cell.adjusted(p, 0, -p, 0);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(e);
            auto *line = qobject_cast<QLineEdit *>(watched);
            // The filter sits on the typing line, but the delegate's signals must name the editor,
            // which is the box around it.
            auto *box = line ? qobject_cast<QComboBox *>(line->parentWidget()) : nullptr;
            if (box && (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)) {
                // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both go back.
                const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
                // Commit comes before close, as the text is read from the box. Returning true then
                // keeps the key from moving the focus a second time.
                Q_EMIT commitData(box);
                Q_EMIT closeEditor(box, back ? EditPreviousItem : EditNextItem);
                return true;
            }
        }
        // The base filter treats the watched object as the editor itself, which a line inside a
        // box is not. The line edit of a plain cell has another parent and still goes to the base.
        if (qobject_cast<QLineEdit *>(watched) && qobject_cast<QComboBox *>(watched->parent()))
            return false; // the rest is the box's own business, watched by the view
        return QStyledItemDelegate::eventFilter(watched, e);
    }

private:
    // Neither pointer is owned: the grid is the parent of both the model and this delegate.
    TTableModel *m_model;
    TDBGrid *m_grid;
};

/// Column titles too long for their column end in an ellipsis, measured in
/// the font the title is drawn in (a bold title is wider than the header's font).
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *opt, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(opt, logicalIndex);
        QFont f = font();
        // The header's own font does not tell whether this title is bold, so the model is asked
        // for the section's font first.
        if (const QVariant v = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
            v.canConvert<QFont>())
            f = v.value<QFont>();
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, opt, this);
        // The margin counts on both sides: a section 100 wide with a margin of 4 leaves 92 for the
        // title.
        opt->text = QFontMetrics(f).elidedText(opt->text, Qt::ElideRight, sectionSize(logicalIndex) - 2 * margin);
    }
};

} // namespace

// ---------------------------------------------------------------- TTableModel

TTableModel::TTableModel(QObject *parent) : QAbstractTableModel(parent) { m_link = new TDataLink(this); }

void TTableModel::setDataSource(TDataSource *ds)
{
    // Dropped first, or the former table would go on resetting this model after the switch.
    for (const auto &c : std::as_const(m_conns))
        disconnect(c);
    m_conns.clear();
    m_link->setDataSource(ds);
    if (TTable *t = table()) {
        m_conns << connect(t, &TTable::dataChanged, this, &TTableModel::reset);
        m_conns << connect(t, &TTable::fieldChanged, this, &TTableModel::rowChanged);
        // -1 stands for the whole row. The row is announced as changed before the grid is told to
        // follow, so its cells are repainted even when the selection stays put.
        m_conns << connect(t, &TTable::currentChanged, this, [this] {
            rowChanged(-1);
            Q_EMIT tableCurrentChanged();
        });
        // When destroyed is sent, the TTable part of the object is already gone, so the rows and
        // automatic columns are emptied here instead of being read again through reset.
        m_conns << connect(t, &QObject::destroyed, this, [this] {
            // at program exit the views are torn down too: leave them alone
            if (QCoreApplication::closingDown()) {
                m_rows = 0;
                return;
            }
            beginResetModel();
            m_rows = 0;
            m_auto.clear();
            endResetModel();
        });
    }
    reset();
}

TTable *TTableModel::table() const { return m_link->table(); }

void TTableModel::setColumns(const QVector<TColumn> &cols)
{
    m_cols = cols;
    reset();
}

void TTableModel::reset()
{
    beginResetModel();
    TTable *t = table();
    const bool active = t && t->active();
    // Views must see the count change between the begin and end calls. rowCount answers from this
    // copy, so a table that has since grown or shrunk cannot upset a view before the next reset.
    m_rows = active ? t->viewRowCount() : 0;
    m_auto.clear();
    // Automatic columns carry just a field name: they take the default width, and headerData falls
    // back to the name as the title.
    if (active && m_cols.isEmpty())
        for (int i = 0; i < t->fieldCount(); ++i) {
            TColumn c;
            c.fieldName = t->field(i)->fieldName();
            m_auto.append(c);
        }
    endResetModel();
}

void TTableModel::rowChanged(int fieldIndex)
{
    TTable *t = table();
    if (!t || !t->active() || t->controlsDisabled())
        return;
    const int row = t->currentRow();
    const int cols = columnCount();
    // The table may already have a row this model has not counted yet; an index for it would be
    // invalid.
    if (row < 0 || row >= m_rows || cols == 0)
        return;
    if (fieldIndex < 0) {
        Q_EMIT dataChanged(index(row, 0), index(row, cols - 1));
        return;
    }
    // The loop goes on after a match because two columns may show the same field.
    for (int c = 0; c < cols; ++c)
        if (TField *f = fieldAt(c); f && f->index() == fieldIndex)
            Q_EMIT dataChanged(index(row, c), index(row, c));
}

// The pointer leads into one of the column vectors, so it must not be kept across setColumns or a
// reset.
const TColumn *TTableModel::shownColumn(int col) const
{
    const QVector<TColumn> &cols = m_cols.isEmpty() ? m_auto : m_cols;
    return col >= 0 && col < cols.size() ? &cols[col] : nullptr;
}

TField *TTableModel::fieldAt(int col) const
{
    const TColumn *c = shownColumn(col);
    TTable *t = table();
    if (!c || !t || !t->active())
        return nullptr;
    // Looked up by name on each call, so no field pointer is kept between calls. Callers have to
    // cope with null.
    return t->findField(c->fieldName);
}

int TTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_cols.isEmpty() ? m_auto.size() : m_cols.size());
}

QVariant TTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const TColumn *c = shownColumn(index.column());
    if (!c)
        return QVariant();
    TField *f = fieldAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // valueAt takes the row as an argument, so painting the whole grid does not move the
        // table.
        return f ? QVariant(shownPart(f->displayTextOf(table()->valueAt(index.row(), f->index())))) : QVariant();
    case Qt::EditRole:
        return f ? QVariant(editTextOf(f, table()->valueAt(index.row(), f->index()))) : QVariant();
    // A column set to the default alignment on purpose cannot be told from one left alone; both
    // follow the field.
    case Qt::TextAlignmentRole: {
        // a column left at the default takes the field's own alignment (numbers right)
        const Qt::Alignment a = c->alignment != kDefaultAlign || !f ? c->alignment : f->alignment();
        return QVariant(int(a));
    }
    case Qt::ToolTipRole:
        // A model without a grid has no textFits and so offers no tooltips. The callback asks data
        // for the font and display roles, never for this one, so it does not call itself.
        if (f && textFits && !textFits(index.row(), index.column()))
            return shownPart(f->displayTextOf(table()->valueAt(index.row(), f->index())));
        return QVariant();
    case Qt::BackgroundRole: return c->color.isValid() ? QVariant(QBrush(c->color)) : QVariant();
    case Qt::FontRole:
        if (c->bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    default: return QVariant();
    }
}

bool TTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags are checked again here, so a direct call cannot write to a read-only or blob
    // column.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TTable *t = table();
    TField *f = fieldAt(index.column());
    if (!f)
        return false;
    const QString text = value.toString();
    bool ok = false;
    try {
        // Editing works on the table's current row, so the table has to be there first. The move
        // can leave it elsewhere, which is why the row is compared again before anything is
        // written.
        if (t->currentRow() != index.row())
            t->moveToRow(index.row());
        if (t->currentRow() == index.row()) {
            // an editor closed without a change must not start editing
            if (!t->editing() && text == editTextOf(f, f->value())) {
                ok = true;
            } else {
                t->edit();
                // The field is fetched afresh, since edit() has run table code in between.
                if (TField *g = fieldAt(index.column())) {
                    g->setText(text);
                    ok = true;
                }
            }
        }
    } catch (...) {
        // Exceptions must not travel up through Qt's event handling: they are reported here and
        // the result stays false.
        ReportException(std::current_exception());
    }
    return ok;
}

QVariant TTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Row headers count from 1 while view rows count from 0.
    if (o == Qt::Vertical)
        return role == Qt::DisplayRole && section >= 0 && section < m_rows ? QVariant(section + 1) : QVariant();
    const TColumn *c = shownColumn(section);
    if (!c)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return c->title.isEmpty() ? c->fieldName : c->title;
    case Qt::ToolTipRole:
        // Row -1 asks about the title instead of a cell.
        if (textFits && !textFits(-1, section))
            return c->title.isEmpty() ? c->fieldName : c->title;
        return QVariant();
    case Qt::FontRole:
        if (c->titleBold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    default: return QVariant();
    }
}

Qt::ItemFlags TTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TColumn *c = shownColumn(index.column());
    TTable *t = table();
    TField *f = fieldAt(index.column());
    // fieldAt gives null without an active table, so testing f first also guards the use of t. A
    // blob stays out because its edit text is merely its display text, and writing that back would
    // replace the content.
    if (c && f && !m_readOnly && !c->readOnly && !f->readOnly() && !t->readOnly() &&
        f->dataType() != FieldType::Blob)
        fl |= Qt::ItemIsEditable;
    return fl;
}

// ---------------------------------------------------------------- TDBGrid

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new TTableModel(this);
    setHorizontalHeader(new GridHeader(this));
    setModel(m_model);
    setItemDelegate(new GridDelegate(m_model, this));
    m_model->textFits = [this](int row, int col) { return textFits(row, col); };
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(12);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab leaves the grid for the next widget; inside an open cell editor it still goes to the
    // next cell.
    setTabKeyNavigation(false);
    // the selection stays visible when the grid has no focus
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    // A reset drops the view's current index and selection, so both are set up again from the
    // columns and the table.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followTable();
    });
    connect(m_model, &TTableModel::tableCurrentChanged, this, &TDBGrid::followTable);
    // A width dragged by the user is stored in the column, or the next reset would undo it.
    // Automatic columns lie outside m_cols and keep no width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_applyingWidths && col >= 0 && col < m_model->m_cols.size())
            m_model->m_cols[col].width = size;
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // a dialog or another window taking the focus is no leaving of the grid
        if (!now || now->window() != window())
            return;
        // An open cell editor is a descendant of the grid, so focus going there is no exit either.
        // m_entered pairs each Exit with an earlier Enter.
        if (m_entered && now != this && !isAncestorOf(now)) {
            m_entered = false;
            Q_EMIT Exit();
        }
    });
}

void TDBGrid::setDataSource(TDataSource *ds)
{
    // The old table must forget this grid before the switch, or it would still call back into it.
    // The QPointer is null if that table has been deleted.
    if (m_editorTable)
        m_editorTable->removeEditor(this);
    m_model->setDataSource(ds);
    m_editorTable = m_model->table();
    // text typed into an open cell editor is written before a post or move
    if (m_editorTable)
        m_editorTable->addEditor(this, [this] { commitOpenEditor(); });
}

TDataSource *TDBGrid::dataSource() const { return m_model->m_link->dataSource(); }

void TDBGrid::setColumns(const QVector<TColumn> &cols)
{
    m_model->setColumns(cols);
    applyWidths();
}

// The index must lie within the set columns; automatic ones are not reachable here. A change
// through the reference sends no model signal.
TColumn &TDBGrid::column(int i) { return m_model->m_cols[i]; }

int TDBGrid::columnCountVisible() const { return m_model->columnCount(); }

void TDBGrid::setColumnWidthPx(int col, int width)
{
    if (col >= 0 && col < m_model->m_cols.size())
        m_model->m_cols[col].width = width;
    setColumnWidth(col, width);
}

void TDBGrid::setGridReadOnly(bool ro)
{
    m_model->setReadOnly(ro);
    // Text typed so far is dropped, not written: the editor is closed without a commit.
    if (ro && state() == QAbstractItemView::EditingState)
        if (QWidget *ed = indexWidget(currentIndex()))
            QTableView::closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
}

void TDBGrid::setCellPadding(int px)
{
    m_padding = px;
    viewport()->update();
}

bool TDBGrid::textFits(int row, int col) const
{
    const int width = columnWidth(col);
    if (row < 0) {
        QFont f = horizontalHeader()->font();
        if (const QVariant v = m_model->headerData(col, Qt::Horizontal, Qt::FontRole); v.canConvert<QFont>())
            f = v.value<QFont>();
        const QString title = m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        // the header keeps the style's own margins
        const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
        return QFontMetrics(f).horizontalAdvance(title) + margin <= width;
    }
    const QModelIndex idx = m_model->index(row, col);
    QFont f = font();
    if (const QVariant v = m_model->data(idx, Qt::FontRole); v.canConvert<QFont>())
        f = v.value<QFont>();
    const QString text = m_model->data(idx, Qt::DisplayRole).toString();
    // what the style leaves around a text when the grid sets no padding of its own
    const int pad = m_padding >= 0 ? 0 : style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With the grid's own padding nothing is added, since textRect gives up padding before it
    // cuts: a text of 98 in a column of 100 fits even with a padding of 8.
    return QFontMetrics(f).horizontalAdvance(text) + 2 * pad <= width;
}

void TDBGrid::applyWidths()
{
    // setColumnWidth fires sectionResized. Without the flag, a width the header had to limit would
    // overwrite the wanted one in m_cols.
    m_applyingWidths = true;
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (const TColumn *c = m_model->shownColumn(i))
            setColumnWidth(i, c->width);
    m_applyingWidths = false;
}

void TDBGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    const QModelIndex idx = currentIndex();
    QWidget *ed = indexWidget(idx);
    if (!ed)
        return;
    TTable *t = m_model->table();
    // Committing for another row would make setData move the table back, in the middle of the very
    // move or post that asked for this. In that case the editor is closed and its text dropped.
    if (t && t->currentRow() == idx.row())
        commitData(ed);
    QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
}

void TDBGrid::followTable()
{
    TTable *t = m_model->table();
    const int row = t && t->active() ? t->currentRow() : -1;
    m_following = true;
    // Covers no active table, no current row, and a row the model has not counted yet.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
    } else {
        // Keeps the user's column where possible: column 5 becomes 2 if just three columns are
        // left, and an invalid index, with column -1, becomes 0.
        const int col = qMax(0, currentIndex().column());
        const QModelIndex idx = m_model->index(row, qMin(col, qMax(0, m_model->columnCount() - 1)));
        if (idx.isValid()) {
            // When the index is already right, setting it again might leave the row unmarked, so
            // the second branch selects it by itself.
            if (currentIndex() != idx)
                selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else if (!selectionModel()->isRowSelected(row, QModelIndex()))
                selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(idx);
        }
    }
    m_following = false;
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous); // commits an open editor on the old cell
    // Changes made by followTable come from the table and must not go back to it; a step sideways
    // within a row needs no table move.
    if (m_following || !current.isValid() || current.row() == previous.row())
        return;
    TTable *t = m_model->table();
    if (!t || !t->active())
        return;
    // The move may end on another row or change the grid's index on the way, so the check that
    // follows uses currentIndex() as it is now, not the argument.
    guardedCall([&] { t->moveToRow(current.row()); });
    // a refused post keeps the table where it was: show that row again
    if (t->currentRow() != currentIndex().row())
        followTable();
}

void TDBGrid::focusInEvent(QFocusEvent *e)
{
    // Focus coming back from a dialog or a cell editor finds the flag still set, so Enter is not
    // repeated.
    if (!m_entered) {
        m_entered = true;
        Q_EMIT Enter();
    }
    QTableView::focusInEvent(e);
}

// Exit is not sent here, because focus also goes out to cell editors and dialogs; the focusChanged
// handler tells these apart.
void TDBGrid::focusOutEvent(QFocusEvent *e) { QTableView::focusOutEvent(e); }

void TDBGrid::keyPressEvent(QKeyEvent *e)
{
    TTable *t = m_model->table();
    // Accepted before the checks, so the key goes no further even when nothing can be deleted.
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)) {
        e->accept();
        if (!t || !t->active() || t->readOnly() || t->viewRowCount() == 0 || m_model->m_readOnly)
            return;
        if (m_confirmDelete &&
            !msgbox::ask(this, QCoreApplication::translate("TDBNavigator", "Delete record?"),
                         {.objectName = QStringLiteral("DeleteRecordQuestion"), .defaultNo = true}))
            return;
        guardedCall([&] { t->deleteRecord(); });
        return;
    }
    // Cancels the edit of the whole record; when the table is not editing, Escape goes on to the
    // view.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && t && t->editing()) {
        e->accept();
        guardedCall([&] { t->cancel(); });
        return;
    }
    if (e->key() == Qt::Key_Insert) {
        e->accept(); // rows are added by the windows' own commands
        return;
    }
    QTableView::keyPressEvent(e);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The view acts first and may open an editor. The signal follows without a check of the
    // position, so blank space below the rows sends it too.
    QTableView::mouseDoubleClickEvent(e);
    Q_EMIT DblClick();
}
