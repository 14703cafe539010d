/*
 * Binds Qt widgets to table fields: data flows from a TDataLink into the widget through
 * onDataChange and refreshDisplay(). Typed text goes the other way in steps: the first change puts
 * the table into edit, the link is marked modified, and the text reaches the field through
 * onUpdateData when the control is left or the link asks for it. Ticks and list picks skip the
 * pending stage and are written to the field at once. In the controls that accept input, m_loading
 * marks changes made by the code itself, so that they are not taken for the user's. While a text
 * is pending, a normal refresh must leave it alone, so code that discards it clears the modified
 * flag before refreshing.
 */
#include "data/widgets/DBControls.h"

#include "data/dataset/Table.h"
#include "data/widgets/ErrorReport.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

namespace {

/// Lets a wheel turn over an unfocused box pass on to the view under it.
class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Wheel) {
            auto *w = qobject_cast<QWidget *>(watched);
            // A box with the focus falls through to the return below and handles the wheel itself.
            if (w && !w->hasFocus()) {
                e->ignore();
                return true; // not delivered to the box; Qt passes it to the parent
            }
        }
        return false;
    }
};

// A focus change caused by a dialog or popup is not the user leaving the control:
// writing then would report the same error again while the error box is open.
bool leavesControl(const QFocusEvent *e)
{
    // TDBEdit asks this on focus-in as well, so coming back from another window does not emit
    // Enter() a second time.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// Starts editing the table for a typed text. Returns false (and has reported
// why, when it raised) if the table cannot be edited.
bool startEdit(TDataLink *link)
{
    bool ok = false;
    guardedCall([&] { ok = link->edit(); });
    return ok;
}

// Writes the pending text; false when the field refused it (already reported).
bool flush(TDataLink *link)
{
    // The exception is caught here rather than in guardedCall() because the callers need to know
    // that the write failed: they then keep the text and emit no Exit().
    bool ok = true;
    try {
        link->updateRecord();
    } catch (...) {
        ok = false;
        ReportException(std::current_exception());
    }
    return ok;
}

// Compares a list key with a field value when their types may differ. Null equals only null.
// Numbers are compared as doubles, so an integer 3 matches 3.0; any other pair is compared as
// text, so the text "3" matches the integer 3 but the text "3.0" does not.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && bn;
    auto numeric = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::Bool;
    };
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace

bool ReadsAsTrue(const QString &text)
{
    // at(0) needs at least one character. The text is not trimmed, so " True" reads as false
    // because its first character is a space.
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0).toUpper();
    return c == u'T' || c == u'Y';
}

void WheelOnlyWhenFocused(QWidget *box)
{
    // StrongFocus still takes the focus by Tab and by click; only the wheel is dropped.
    if (box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
    // The object name marks a box that already has its guard, so calling this twice installs one
    // filter. The guard is a child of the box and is deleted with it.
    static const auto guardName = QStringLiteral("WheelGuard");
    if (!box->findChild<QObject *>(guardName, Qt::FindDirectChildrenOnly)) {
        auto *guard = new WheelGuard(box);
        guard->setObjectName(guardName);
        box->installEventFilter(guard);
    }
}

// ---------------------------------------------------------------- TDBEdit

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { refreshDisplay(); };
    m_link->onUpdateData = [this] {
        // The read-only test is repeated here because the link may ask for the text at a time the
        // control does not choose.
        if (TField *f = m_link->field(); f && !m_dbReadOnly)
            f->setText(text());
    };
    // a pending text written by a post, a move or a close ends the edit too
    m_link->onCommitted = [this] {
        // During focusOutEvent() the flag is set and that method emits Exit() itself; without the
        // test, one departure would be announced twice.
        if (!m_leaving)
            Q_EMIT Exit();
    };
    connect(this, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (m_loading || m_dbReadOnly)
            return;
        // Taken before startEdit(), whose reload may replace the text and move the cursor. After
        // typing x into "abcd" to get "abxcd", the cursor stands at 3 and is put back there.
        const int pos = cursorPosition();
        if (!m_link->field() || !startEdit(m_link)) {
            // The edit was refused: the field's text replaces what was typed.
            refreshDisplay();
            return;
        }
        // starting an edit (or an insert on an empty table) reloads the control
        if (text() != typed) {
            m_loading = true;
            setText(typed);
            setCursorPosition(pos);
            m_loading = false;
        }
        // Set only once the typed text is back in place. From here on refreshDisplay() leaves the
        // text alone until it is written or cancelled.
        m_link->setModified(true);
    });
}

void TDBEdit::refreshDisplay()
{
    // A pending text must not be overwritten by a refresh. A displayRow() of 0 or more asks for
    // the text of that particular row, so it goes through regardless.
    if (m_link->modified() && m_link->displayRow() < 0)
        return;
    QString t;
    // The edit text is used only while the user is in the control; a particular row, or a control
    // without focus, gets the formatted display text.
    if (m_link->displayRow() >= 0 || !hasFocus())
        t = m_link->displayText();
    else
        t = m_link->editText();
    TField *f = m_link->field();
    m_loading = true;
    if (t != text())
        setText(t);
    // Either the control or its field can forbid typing; with no field only the control's own flag
    // counts.
    setReadOnly(m_dbReadOnly || (f && f->readOnly()));
    if (f)
        setAlignment(f->alignment());
    m_loading = false;
}

void TDBEdit::setDBReadOnly(bool ro)
{
    m_dbReadOnly = ro;
    refreshDisplay();
}

void TDBEdit::writeText() { flush(m_link); }

void TDBEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // On entry the display text gives way to the edit text. Replacing the text drops the selection
    // the base class made for Tab, so it is made again. A text still pending after a refused write
    // is left as it was, for correction.
    if (!m_link->modified()) {
        refreshDisplay();
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
            selectAll();
    }
    if (leavesControl(e))
        Q_EMIT Enter();
}

void TDBEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!leavesControl(e))
        return;
    // Silences onCommitted while flush() runs, so that Exit() comes once, after the refresh below.
    m_leaving = true;
    const bool written = flush(m_link);
    m_leaving = false;
    if (!written)
        return; // text stays for correction
    // The focus is gone by now, so this swaps the edit text for the display text.
    refreshDisplay();
    Q_EMIT Exit();
}

void TDBEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_link->editing() && !m_dbReadOnly) {
        // The pending mark has to go first: refreshDisplay() returns early while it is set, and
        // the abandoned text would stay on screen.
        m_link->setModified(false);
        TTable *t = m_link->table();
        guardedCall([&] { t->cancel(); });
        refreshDisplay();
        selectAll();
        // Accepting the key keeps it from travelling on to the parent, where Escape could close a
        // dialog. With no edit in progress it goes to the base class instead.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- TDBText

TDBText::TDBText(QWidget *parent) : QLabel(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { refreshDisplay(); };
    setTextFormat(Qt::PlainText); // a stored "<b>" is text, not markup
}

// An unwrapped text is judged by its width alone. A wrapped one is laid out in the control's width
// with practically unlimited height, and the resulting height is compared with the room there is.
bool TDBText::textFits() const
{
    const QRect r = contentsRect();
    const QFontMetrics fm(font());
    if (!wordWrap())
        return fm.horizontalAdvance(text()) <= r.width();
    return fm.boundingRect(QRect(r.topLeft(), QSize(r.width(), 100000)), Qt::TextWordWrap, text()).height() <=
           r.height();
}

bool TDBText::event(QEvent *e)
{
    // A tooltip set explicitly on the label takes precedence and is left to the base class;
    // otherwise the text itself is offered, but only when the label cuts it short.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (textFits()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text(), this);
        }
        return true;
    }
    return QLabel::event(e);
}

void TDBText::paintEvent(QPaintEvent *e)
{
    // The base class draws what fits; the code below is only for texts that need an ellipsis.
    if (text().isEmpty() || textFits()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    const QFontMetrics fm(font());
    const int align = int(alignment() & Qt::AlignHorizontal_Mask);
    if (!wordWrap()) {
        p.drawText(r, align | int(alignment() & Qt::AlignVertical_Mask),
                   fm.elidedText(text(), Qt::ElideRight, r.width()));
        return;
    }
    // the lines that fit the height; the last of them ends the text with an ellipsis
    const int lines = qMax(1, r.height() / fm.lineSpacing());
    // This layout only finds where each line starts; the drawing is done piece by piece below.
    // With a height of 50 and a line spacing of 16, 50 / 16 gives 3 lines; a control lower than
    // one line still gets 1.
    QTextLayout layout(text(), font());
    layout.beginLayout();
    QList<int> starts;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(r.width());
        starts << line.textStart();
    }
    layout.endLayout();
    for (int i = 0; i < starts.size(); ++i) {
        const bool last = i + 1 == starts.size();
        // The last visible line takes the whole rest of the text, not just its own share, so that
        // elidedText() sees that more follows and adds the ellipsis. simplified() turns line
        // breaks in that rest into spaces, since it is drawn as one line.
        const int end = last ? int(text().size()) : starts[i + 1];
        QString piece = text().mid(starts[i], end - starts[i]);
        if (last)
            piece = fm.elidedText(piece.simplified(), Qt::ElideRight, r.width());
        p.drawText(QRect(r.left(), r.top() + i * fm.lineSpacing(), r.width(), fm.lineSpacing()),
                   align | Qt::AlignVCenter, piece.trimmed());
    }
}

void TDBText::refreshDisplay()
{
    // the field gives the horizontal alignment; a wrapping text keeps its own vertical one
    if (TField *f = m_link->field())
        setAlignment((f->alignment() & Qt::AlignHorizontal_Mask) | (alignment() & Qt::AlignVertical_Mask));
    // a label shows a few lines: a longer text costs its whole layout at every paint
    constexpr int kMostShown = 4096;
    const QString t = m_link->displayText();
    setText(t.size() > kMostShown ? t.left(kMostShown) : t);
}

// ---------------------------------------------------------------- TDBMemo

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { refreshDisplay(); };
    m_link->onUpdateData = [this] {
        if (TField *f = m_link->field(); f && !isReadOnly())
            f->setText(toPlainText());
    };
    m_link->onCommitted = [this] {
        if (!m_leaving)
            Q_EMIT Exit();
    };
    // Unlike QLineEdit::textEdited, textChanged also fires when code sets the text. Every load
    // therefore has to run under m_loading, or showing a record would start an edit of it.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading || isReadOnly())
            return;
        const QString typed = toPlainText();
        const int pos = textCursor().position();
        if (!m_link->field() || !startEdit(m_link)) {
            refreshDisplay();
            return;
        }
        if (toPlainText() != typed) {
            m_loading = true;
            setPlainText(typed);
            QTextCursor c = textCursor();
            // setPosition() must stay within the document, so the old position is capped at the
            // length of the restored text.
            c.setPosition(qMin(pos, int(typed.size())));
            setTextCursor(c);
            m_loading = false;
        }
        m_link->setModified(true);
    });
}

void TDBMemo::refreshDisplay()
{
    if (m_link->modified() && m_link->displayRow() < 0)
        return;
    // a long text costs its layout at every load: a hidden memo loads once, when shown
    if (!isVisible() && m_link->displayRow() < 0) {
        // showEvent() sees this mark and does the load that is skipped here.
        m_stale = true;
        return;
    }
    m_stale = false;
    // a table closed to be opened again at once (the editor reopening its
    // project) keeps its long text: it is cleared only if it stays closed
    if (!m_link->active() && m_link->displayRow() < 0 && !document()->isEmpty()) {
        // Several refreshes may arrive before the timer runs; the flag lets them share one.
        if (!m_clearDue) {
            m_clearDue = true;
            QTimer::singleShot(0, this, [this] {
                m_clearDue = false;
                // Runs once control is back in the event loop. If the table has been opened again
                // by then, the text is left to the ordinary refresh.
                if (!m_link->active())
                    refreshEmptied();
            });
        }
        return;
    }
    const QString t = m_link->displayRow() >= 0 ? m_link->displayText() : m_link->editText();
    // Setting an identical text would still reset the cursor, the scroll position and the undo
    // history.
    if (t == toPlainText())
        return;
    m_loading = true;
    setPlainText(t);
    m_loading = false;
}

void TDBMemo::refreshEmptied()
{
    m_loading = true;
    clear();
    m_loading = false;
}

void TDBMemo::showEvent(QShowEvent *e)
{
    // The widget already counts as visible when its show event arrives, so refreshDisplay() gets
    // past its hidden test.
    if (m_stale)
        refreshDisplay();
    QPlainTextEdit::showEvent(e);
}

void TDBMemo::writeText() { flush(m_link); }

// Works as in TDBEdit, but without a refresh after the write: the memo shows the edit text with
// and without the focus, so there is no format to switch.
void TDBMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (!leavesControl(e))
        return;
    m_leaving = true;
    const bool written = flush(m_link);
    m_leaving = false;
    if (written)
        Q_EMIT Exit();
}

void TDBMemo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_link->editing() && !isReadOnly()) {
        // Cleared before the refresh for the same reason as in TDBEdit: a modified memo would
        // refuse to reload.
        m_link->setModified(false);
        TTable *t = m_link->table();
        guardedCall([&] { t->cancel(); });
        refreshDisplay();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget *parent) : QCheckBox(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { refreshDisplay(); };
}

void TDBCheckBox::refreshDisplay()
{
    TField *f = m_link->field();
    // With the default "True", a stored "yes" ticks the box through ReadsAsTrue(). With a checked
    // value of "1", only an exact "1" does, because "1" itself does not read as true.
    const QString v = f ? m_link->value().toString() : QString();
    // a stored "TRUE" or "yes" reads as ticked, as everywhere else in the program
    const bool on = f && (v == m_checked || (ReadsAsTrue(m_checked) && ReadsAsTrue(v)));
    m_loading = true;
    setChecked(on);
    m_loading = false;
}

// Qt calls this on a click in place of its own toggling. The base method is not called, so the box
// never ticks itself: the opposite value goes into the field and the box is then redrawn from it.
void TDBCheckBox::nextCheckState()
{
    if (m_loading)
        return;
    TField *f = m_link->field();
    if (!f || f->readOnly())
        return;
    // Worked out before edit(), which may reload the box and change isChecked().
    const QString next = isChecked() ? m_unchecked : m_checked;
    guardedCall([&] {
        if (m_link->edit())
            f->setText(next);
    });
    refreshDisplay(); // the box shows what the field holds, also after a refusal
}

// ---------------------------------------------------------------- TDBComboBox

TDBComboBox::TDBComboBox(QWidget *parent) : QComboBox(parent)
{
    m_link = new TDataLink(this);
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    m_link->onDataChange = [this] { refreshDisplay(); };
    m_link->onUpdateData = [this] {
        if (TField *f = m_link->field(); f && isEditable())
            f->setText(currentText());
    };
    m_link->onCommitted = [this] {
        if (!m_leaving)
            Q_EMIT Exit();
    };
    // activated comes only from the user's choice, not from setCurrentIndex(), and also when the
    // current item is chosen again.
    connect(this, &QComboBox::activated, this, [this](int index) { picked(index); });
    WheelOnlyWhenFocused(this);
}

void TDBComboBox::refreshDisplay()
{
    if (m_link->modified() && m_link->displayRow() < 0)
        return;
    const QString t = shownText();
    m_loading = true;
    // A text that is not among the items gives -1. An editable box then still shows it through
    // setEditText(); a pick-only box shows no selection.
    const int idx = t.isEmpty() ? -1 : findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(idx);
    if (isEditable() && currentText() != t)
        setEditText(t);
    m_loading = false;
}

// Finds the text under which the field's value should be looked up in the list. For a field
// holding 3 and the items "2.5" and "3.0", the second parses to 3 and "3.0" is returned, which
// findText() then matches exactly; the raw "3" would match nothing. Null values and fields that
// are not numeric return their plain text.
QString TDBComboBox::shownText() const
{
    TField *f = m_link->field();
    if (!f)
        return QString();
    const QVariant v = m_link->value();
    const FieldType type = f->dataType();
    if ((type != FieldType::Float && type != FieldType::Integer) || v.isNull() || !v.isValid())
        return v.toString();
    // a number reads as the item written for it ("3.0"), otherwise in its edit format
    // (nothing for a new room's 0), never as the raw value
    const double d = v.toDouble();
    const QChar point = FieldFormat::decimalPoint();
    for (int i = 0; i < count(); ++i) {
        double item = 0;
        if (FieldFormat::parse(itemText(i), &item, point) && item == d)
            return itemText(i);
    }
    return f->editFormat().isEmpty() ? m_link->editText() : f->editFormat().format(d);
}

void TDBComboBox::setEditableText(bool editable)
{
    // Besides saving work, this return prevents a second connection to the same line edit.
    if (editable == isEditable())
        return;
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        // Connected on each switch to editable, because QComboBox creates a new line edit then and
        // deletes it when switched back. The steps are those of TDBEdit: remember the cursor,
        // start the edit, restore the typed text, mark it pending.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
            if (m_loading)
                return;
            const int pos = lineEdit()->cursorPosition();
            if (!m_link->field() || !startEdit(m_link)) {
                refreshDisplay();
                return;
            }
            if (currentText() != typed) {
                m_loading = true;
                setEditText(typed);
                lineEdit()->setCursorPosition(pos);
                m_loading = false;
            }
            m_link->setModified(true);
        });
    }
    refreshDisplay();
}

void TDBComboBox::setItems(const QStringList &items)
{
    // Refilling makes QComboBox choose a current item of its own; the refresh afterwards returns
    // the box to the field's value.
    m_loading = true;
    clear();
    addItems(items);
    m_loading = false;
    refreshDisplay();
}

void TDBComboBox::picked(int index)
{
    if (m_loading || index < 0)
        return;
    TField *f = m_link->field();
    if (!f)
        return;
    // Copied before edit(), whose reload may alter the box.
    const QString item = itemText(index);
    bool written = false;
    guardedCall([&] {
        if (m_link->edit()) {
            f->setText(item);
            // Reached only if setText() did not raise, so Change() is not emitted for a refused
            // value.
            written = true;
        }
    });
    // The pick replaces any typed text still pending. Left marked, that text would block the
    // refresh below and be written again on leaving.
    m_link->setModified(false);
    refreshDisplay();
    if (written)
        Q_EMIT Change();
}

void TDBComboBox::writeText() { flush(m_link); }

void TDBComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    // Focus moving to the box's own open list is not leaving either.
    if (!leavesControl(e) || (view() && view()->isVisible()))
        return;
    m_leaving = true;
    const bool written = flush(m_link);
    m_leaving = false;
    if (!written)
        return;
    refreshDisplay();
    Q_EMIT Exit();
}

// ---------------------------------------------------------------- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    m_link = new TDataLink(this);
    // Two links: m_link holds the field that stores the key, while m_listLink only gives access to
    // the table whose rows fill the list.
    m_listLink = new TDataLink(this);
    setEditable(false);
    m_link->onDataChange = [this] { refreshDisplay(); };
    connect(this, &QComboBox::activated, this, [this](int index) { picked(index); });
    WheelOnlyWhenFocused(this);
}

// The connections belong to the table found at the time of this call, so those to the previous one
// are cut first; otherwise the old table would go on refilling the list.
void TDBLookupComboBox::setListSource(TDataSource *ds)
{
    m_listLink->setDataSource(ds);
    // the list follows the rows, not the current row of the list table
    for (const auto &c : std::as_const(m_listConns))
        disconnect(c);
    m_listConns.clear();
    if (TTable *t = m_listLink->table()) {
        m_listConns << connect(t, &TTable::dataChanged, this, &TDBLookupComboBox::reloadList);
        m_listConns << connect(t, &TTable::stateChanged, this, [this] {
            // Only the change to inactive matters here: it empties the list. Changed rows arrive
            // through dataChanged.
            if (!m_listLink->active())
                reloadList();
        });
    }
    reloadList();
}

void TDBLookupComboBox::reloadList()
{
    m_loading = true;
    clear();
    TTable *t = m_listLink->table();
    // With a closed table or an unknown field name the pointers stay null and the list stays
    // empty. Without a list field the key itself is shown.
    TField *kf = t && t->active() ? t->findField(m_keyField) : nullptr;
    TField *lf = t && t->active() ? t->findField(m_listField.isEmpty() ? m_keyField : m_listField) : nullptr;
    if (kf && lf) {
        const int n = t->viewRowCount();
        for (int r = 0; r < n; ++r) {
            // A row still being inserted is not offered for choice.
            if (t->isInsertRow(r))
                continue;
            // The item's text is what the user reads; its data is the key that picked() stores and
            // refreshDisplay() searches for.
            addItem(lf->displayTextOf(t->valueAt(r, lf->index())), t->valueAt(r, kf->index()));
        }
    }
    m_loading = false;
    refreshDisplay();
}

// Selects the first item whose key equals the field's value. A null value, or a key that no row
// has, leaves the box without a selection.
void TDBLookupComboBox::refreshDisplay()
{
    const QVariant v = m_link->field() ? m_link->value() : QVariant();
    int idx = -1;
    if (v.isValid() && !v.isNull())
        for (int i = 0; i < count(); ++i)
            if (sameValue(itemData(i), v)) {
                idx = i;
                break;
            }
    m_loading = true;
    setCurrentIndex(idx);
    m_loading = false;
}

void TDBLookupComboBox::picked(int index)
{
    if (m_loading || index < 0)
        return;
    TField *f = m_link->field();
    if (!f)
        return;
    // The key is copied out first, since edit() may trigger a reload that rebuilds or reselects
    // the items.
    const QVariant key = itemData(index);
    bool written = false;
    guardedCall([&] {
        if (m_link->edit()) {
            f->setValue(key);
            written = true;
        }
    });
    // Run even after a refusal, so that the box returns to the key the field really holds.
    refreshDisplay();
    if (written)
        Q_EMIT Click();
}

// ---------------------------------------------------------------- TDBImage

TDBImage::TDBImage(QWidget *parent) : QWidget(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { refreshDisplay(); };
}

void TDBImage::decode()
{
    m_stale = false;
    const QByteArray bytes = m_link->field() ? m_link->value().toByteArray() : QByteArray();
    // Bytes that Qt cannot read as a picture also give a null image, and paintEvent() then draws
    // nothing.
    m_image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

void TDBImage::refreshDisplay()
{
    // While hidden, only the mark is set, which spares decoding pictures nobody sees; showEvent()
    // or paintEvent() decodes later.
    m_stale = true;
    // a control grid paints hidden template controls: it decodes in paintEvent
    if (isVisible())
        decode();
    update();
}

void TDBImage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_stale)
        decode();
}

void TDBImage::paintEvent(QPaintEvent *)
{
    if (m_stale)
        decode();
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    if (m_proportional) {
        QSize s = m_image.size();
        // Without m_stretch a picture is only ever shrunk. In a 100 x 100 area a 400 x 200 picture
        // becomes 100 x 50 and is centred; a 40 x 20 one keeps its size, unless m_stretch enlarges
        // it to 100 x 50 too.
        if (m_stretch || s.width() > area.width() || s.height() > area.height())
            s.scale(area.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), s);
        target.moveCenter(area.center());
        p.drawImage(target, m_image);
    } else if (m_stretch) {
        // Fills the whole area, whatever that does to the picture's proportions.
        p.drawImage(area, m_image);
    } else {
        // Drawn in its own size from the top left corner; what exceeds the control is cut off.
        p.drawImage(QPoint(0, 0), m_image);
    }
}

void TDBImage::mouseDoubleClickEvent(QMouseEvent *e)
{
    QWidget::mouseDoubleClickEvent(e);
    Q_EMIT DblClick();
}
