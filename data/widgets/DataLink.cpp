/*
 * Ties one control to a table, and optionally to one field, through callbacks that the control
 * fills in. Signals from the table arrive through the connections made in rebind and lead to
 * onDataChange or onStateChange. In the other direction, the table calls the registered editor,
 * which runs updateRecord to write the control's pending text. m_modified marks such text, and it
 * decides whether a change in the table may reload the control.
 */
#include "data/widgets/DataLink.h"

#include "data/dataset/Table.h"

TDataLink::TDataLink(QObject *owner) : QObject(owner) {}

// The callback given to the table captures this link, so it must be withdrawn before the link
// goes. m_table is a QPointer and is null if the table went first.
TDataLink::~TDataLink()
{
    if (m_table)
        m_table->removeEditor(this);
}

void TDataLink::setDataSource(TDataSource *ds)
{
    m_source = ds;
    rebind();
}

void TDataLink::setDataField(const QString &field)
{
    m_field = field;
    fireData();
}

TTable *TDataLink::table() const { return m_source ? m_source->dataSet() : nullptr; }

TField *TDataLink::field() const
{
    TTable *t = table();
    if (!t || !t->active() || m_field.isEmpty())
        return nullptr;
    return t->findField(m_field);
}

bool TDataLink::active() const
{
    TTable *t = table();
    return t && t->active();
}

bool TDataLink::editing() const
{
    TTable *t = table();
    return t && t->editing();
}

QVariant TDataLink::value() const
{
    TField *f = field();
    if (!f)
        return QVariant();
    // A display row of 0 or more reads that row of the view; -1, the default, means the current
    // row.
    if (m_displayRow >= 0)
        return table()->valueAt(m_displayRow, f->index());
    return f->value();
}

QString TDataLink::displayText() const
{
    TField *f = field();
    if (!f)
        return QString();
    if (m_displayRow >= 0)
        return f->displayTextOf(table()->valueAt(m_displayRow, f->index()));
    return f->displayText();
}

QString TDataLink::editText() const
{
    TField *f = field();
    return f ? f->editText() : QString();
}

bool TDataLink::edit()
{
    TTable *t = table();
    if (!t || !t->active() || t->readOnly())
        return false;
    if (!t->editing())
        t->edit();
    return t->editing();
}

void TDataLink::updateRecord()
{
    if (m_inUpdate || !m_modified || !onUpdateData)
        return;
    // Writing the field can raise fieldChanged. The flag keeps that from reloading the control in
    // mid-write, and also blocks a nested call.
    m_inUpdate = true;
    try {
        onUpdateData();
    } catch (...) {
        // m_modified stays set after a failure, so the text still counts as pending and can be
        // written again.
        m_inUpdate = false;
        throw;
    }
    m_inUpdate = false;
    m_modified = false;
    if (onCommitted)
        onCommitted();
}

void TDataLink::fireData()
{
    if (onDataChange)
        onDataChange();
}

void TDataLink::rebind()
{
    // Connections to the previous table must go first, or it would keep driving this control.
    for (const auto &c : std::as_const(m_conns))
        disconnect(c);
    m_conns.clear();
    if (m_table)
        m_table->removeEditor(this);
    m_table = table();
    if (m_table) {
        m_conns << connect(m_table, &TTable::dataChanged, this, [this] {
            // Text typed but not yet written is not overwritten by a reload while the table is
            // editing.
            if (!m_modified || !editing())
                fireData();
        });
        m_conns << connect(m_table, &TTable::currentChanged, this, [this] {
            m_modified = false;
            fireData();
        });
        m_conns << connect(m_table, &TTable::stateChanged, this, [this] {
            if (!editing())
                m_modified = false;
            if (onStateChange)
                onStateChange();
            // every change of state that changes values also reports the data
            // or the current row, which reload the control
        });
        m_conns << connect(m_table, &TTable::fieldChanged, this, [this](int index) {
            TField *f = field();
            // A negative index stands for all fields, so it reloads whichever field is bound.
            if (!m_inUpdate && f && (index < 0 || index == f->index())) {
                m_modified = false;
                fireData();
            }
        });
        m_table->addEditor(this, [this] { updateRecord(); });
    }
    fireData();
}
