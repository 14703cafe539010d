#pragma once

#include "data/dataset/Table.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class TDataSource;
class TTable;
class TField;

/// The binding of one control to a data source and a field. It follows the
/// table object's moves, posts, deletes and refreshes, starts editing when the
/// control is typed into, and writes the control's text before a post.
class TDataLink : public QObject {
    Q_OBJECT
public:
    explicit TDataLink(QObject *owner);
    ~TDataLink() override;

    void setDataSource(TDataSource *ds);
    TDataSource *dataSource() const { return m_source; }
    void setDataField(const QString &field);
    const QString &dataField() const { return m_field; }

    TTable *table() const;
    /// The bound field, or nullptr while the table is closed or lacks the field.
    TField *field() const;
    bool active() const;
    bool editing() const;

    /// Value, display text and edit text of the shown row: the current row, or
    /// the row a control grid is painting (setDisplayRow).
    QVariant value() const;
    QString displayText() const;
    QString editText() const;
    void setDisplayRow(int viewRow) { m_displayRow = viewRow; }
    int displayRow() const { return m_displayRow; }

    /// Puts the table into edit mode; false when it cannot be edited.
    bool edit();
    /// The control holds text that is not yet in the field.
    void setModified(bool m) { m_modified = m; }
    bool modified() const { return m_modified; }
    /// Writes the control's pending text now (calls onUpdateData).
    void updateRecord();

    /// Called when the shown row or its values change: reload the control.
    std::function<void()> onDataChange;
    /// Called when the table's state changes (browse/edit/insert/inactive).
    std::function<void()> onStateChange;
    /// Called to write pending text into the field (before a post, on exit).
    std::function<void()> onUpdateData;
    /// Called after a pending text has been written, whoever asked for it.
    std::function<void()> onCommitted;

private:
    void rebind();
    void fireData();

    QPointer<TDataSource> m_source;
    QPointer<TTable> m_table;
    QString m_field;
    int m_displayRow = -1;
    bool m_modified = false;
    bool m_inUpdate = false;
    QList<QMetaObject::Connection> m_conns;
};

/// Implemented by every data-aware control so that a control grid can paint
/// other rows through the same control.
class IDBControl {
public:
    virtual ~IDBControl() = default;
    virtual TDataLink *dataLink() = 0;
    /// Reload what the control shows from its link.
    virtual void refreshDisplay() = 0;
};
