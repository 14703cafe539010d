#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVector>

#include <functional>

class TDataSource;
class TTable;
class TDataLink;
class TField;

/// One column of a bound grid.
struct TColumn {
    QString fieldName;
    QString title;
    int width = 64;
    bool readOnly = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QStringList pickList;
    /// The pick list's box also takes a typed whole number from typedMinimum up.
    bool pickListTyped = false;
    int typedMinimum = 0;
    QColor color;       // background; invalid = default
    bool bold = false;  // cell font
    bool titleBold = false;
};

/// Table model over a table object's current view. Row r is view row r; the
/// model follows every move, post, delete and refresh of the table.
class TTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTableModel(QObject *parent = nullptr);
    void setDataSource(TDataSource *ds);
    TTable *table() const;
    void setColumns(const QVector<TColumn> &cols);
    const QVector<TColumn> &columns() const { return m_cols; }
    void setReadOnly(bool ro) { m_readOnly = ro; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// The column shown at a model column: the set columns, or one per field when none are set.
    const TColumn *shownColumn(int col) const;
    TField *fieldAt(int col) const;
    /// Set by the grid: whether a cell's text (row -1: a title) fits its column.
    /// A text that does not fit is offered whole as the tooltip.
    std::function<bool(int row, int col)> textFits;

Q_SIGNALS:
    /// The table's current row moved (or the row being edited changed place).
    void tableCurrentChanged();

private:
    friend class TDBGrid;
    void reset();
    void rowChanged(int fieldIndex);
    TDataLink *m_link;
    QVector<TColumn> m_cols;
    QVector<TColumn> m_auto;
    QList<QMetaObject::Connection> m_conns;
    bool m_readOnly = false;
    int m_rows = 0;
};

/// Bound grid: columns with titles, widths, read-only flags, alignment, pick
/// lists and colours; edited in place; the table's current row is the grid's
/// current row. Ctrl+Delete deletes the current row after a Yes/No question.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    void setDataSource(TDataSource *ds);
    TDataSource *dataSource() const;
    void setColumns(const QVector<TColumn> &cols);
    TColumn &column(int i);
    int columnCountVisible() const;
    void setColumnWidthPx(int col, int width);
    void setGridReadOnly(bool ro);
    void setConfirmDelete(bool c) { m_confirmDelete = c; }
    TTableModel *tableModel() const { return m_model; }
    /// Horizontal space between a cell's text and its edges, in pixels; -1 (the
    /// default) leaves it to the style. A text that still does not fit is
    /// shown whole as the cell's or title's tooltip.
    void setCellPadding(int px);
    int cellPadding() const { return m_padding; }
    /// Whether the shown text of a cell (or, with row -1, a title) fits its column.
    bool textFits(int row, int col) const;

Q_SIGNALS:
    void Enter();
    void Exit();
    void DblClick();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followTable();
    void applyWidths();
    void commitOpenEditor();
    TTableModel *m_model;
    bool m_confirmDelete = true;
    bool m_following = false;
    bool m_entered = false;
    bool m_applyingWidths = false;
    int m_padding = -1;
    QPointer<TTable> m_editorTable;
};

/// A list of panels, one per row of a table object, painted from one template
/// panel whose child controls are data-aware controls. The current row's panel
/// is highlighted. No insertion or deletion through the grid.
class TDBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDBCtrlGrid(QWidget *parent = nullptr);
    void setDataSource(TDataSource *ds);
    TDataSource *dataSource() const;
    /// The template panel: put the panel's controls here, placed in panel coordinates.
    QWidget *panel() const { return m_panel; }
    void setRowCount(int rows);
    int rowCount() const { return m_rowCount; }
    void setPanelHeight(int h);
    int panelHeight() const;
    void setPanelWidth(int w);
    int panelWidth() const;
    void setSelectedColor(const QColor &c) { m_selected = c; update(); }
    void setColor(const QColor &c) { m_color = c; update(); }
    void setPanelBorder(bool b) { m_border = b; update(); }
    void setContextMenu(QMenu *m) { m_menu = m; }
    /// First view row shown at the top.
    int topRow() const { return m_top; }
    /// View row under a point in grid coordinates, -1 outside the panels.
    int rowAt(const QPoint &p) const;

Q_SIGNALS:
    void DblClick();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    /// The panels are painted: a hint of the panel's control under the pointer is shown here.
    bool event(QEvent *e) override;

private:
    void followTable();
    void paintPanel(QPainter &p, int viewRow, const QRect &r);
    TDataLink *m_link;
    QWidget *m_panel;
    int m_rowCount = 3;
    int m_top = 0;
    int m_panelHeight = 0; // 0: height() / rowCount
    int m_panelWidth = 0;  // 0: width()
    QColor m_selected{166, 202, 240};
    QColor m_color{Qt::white};
    bool m_border = false;
    QPointer<QMenu> m_menu;
};
