/*
 * Shows a row of tool buttons that move through and edit the table behind a data link. A click
 * goes to btnClick, which makes the matching table call, reports whatever it throws and then emits
 * Click. The link's data and state callbacks lead to updateButtons, which works out afresh from
 * the table which buttons are enabled. Showing and placing buttons is separate: layoutButtons
 * reads m_visible and the widget's size, and runs again on each resize. The constant table
 * kButtons supplies the buttons and their order, and m_buttons finds a widget by its flag value.
 */
#include "data/widgets/DBNavigator.h"

#include "data/dataset/Table.h"
#include "data/widgets/DataLink.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

namespace {

// The name becomes the widget's objectName, by which other code can look the button up, so
// renaming one is a change of interface.
struct ButtonInfo {
    TDBNavigator::Button button;
    const char *name;
    const char *hint;
};

// The order here is the order from left to right on screen, since layoutButtons walks this array.
// A flag without an entry gets no widget.
const ButtonInfo kButtons[] = {
    {TDBNavigator::nbFirst, "First", QT_TRANSLATE_NOOP("TDBNavigator", "First record")},   {TDBNavigator::nbPrior, "Prior", QT_TRANSLATE_NOOP("TDBNavigator", "Prior record")},
    {TDBNavigator::nbNext, "Next", QT_TRANSLATE_NOOP("TDBNavigator", "Next record")},      {TDBNavigator::nbLast, "Last", QT_TRANSLATE_NOOP("TDBNavigator", "Last record")},
    {TDBNavigator::nbInsert, "Insert", QT_TRANSLATE_NOOP("TDBNavigator", "Insert record")}, {TDBNavigator::nbDelete, "Delete", QT_TRANSLATE_NOOP("TDBNavigator", "Delete record")},
    {TDBNavigator::nbEdit, "Edit", QT_TRANSLATE_NOOP("TDBNavigator", "Edit record")},      {TDBNavigator::nbPost, "Post", QT_TRANSLATE_NOOP("TDBNavigator", "Post edit")},
    {TDBNavigator::nbCancel, "Cancel", QT_TRANSLATE_NOOP("TDBNavigator", "Cancel edit")},  {TDBNavigator::nbRefresh, "Refresh", QT_TRANSLATE_NOOP("TDBNavigator", "Refresh data")},
};

// Paints one glyph on a transparent 16 by 16 pixmap. The colour is baked in, so an icon keeps the
// ink it was made with. Solid shapes use the brush without a pen; line shapes switch to the pen in
// their own case.
QIcon drawnIcon(TDBNavigator::Button b, const QColor &ink)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // x is the left edge of a triangle 5 wide, with its point at x when it faces left and at x + 5
    // otherwise. Both are centred on y = 8, so 5.5 puts the shape at 5.5 to 10.5, the middle of
    // the pixmap.
    auto triangle = [&](bool left, qreal x) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 5, 3.5);
            path.lineTo(x, 8);
            path.lineTo(x + 5, 12.5);
        } else {
            path.moveTo(x, 3.5);
            path.lineTo(x + 5, 8);
            path.lineTo(x, 12.5);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (b) {
    // The bar covers 4 to 5.5 and the triangle 6.5 to 11.5. nbLast is the mirror image about x =
    // 8: triangle 4.5 to 9.5, bar 10.5 to 12.
    case TDBNavigator::nbFirst:
        p.drawRect(QRectF(4, 3.5, 1.5, 9));
        triangle(true, 6.5);
        break;
    case TDBNavigator::nbPrior: triangle(true, 5.5); break;
    case TDBNavigator::nbNext: triangle(false, 5.5); break;
    case TDBNavigator::nbLast:
        triangle(false, 4.5);
        p.drawRect(QRectF(10.5, 3.5, 1.5, 9));
        break;
    case TDBNavigator::nbInsert:
        p.drawRect(QRectF(7, 3, 2, 10));
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case TDBNavigator::nbDelete: p.drawRect(QRectF(3, 7, 10, 2)); break;
    case TDBNavigator::nbEdit: {
        QPainterPath path;
        path.moveTo(3, 11);
        path.lineTo(8, 5);
        path.lineTo(13, 11);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case TDBNavigator::nbPost:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)});
        break;
    case TDBNavigator::nbCancel:
        p.setPen(pen);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TDBNavigator::nbRefresh: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock. The arc
        // runs from 60 to 330 degrees and leaves a gap of 90 at the right. Its start, near (10.25,
        // 4.1), lies under the arrow head drawn next.
        p.drawArc(QRectF(3.5, 3.5, 9, 9), 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath head;
        head.moveTo(9.5, 1.5);
        head.lineTo(13.5, 4);
        head.lineTo(9.5, 7);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    }
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}

} // namespace

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { updateButtons(); };
    m_link->onStateChange = [this] { updateButtons(); };
    const QColor ink = palette().color(QPalette::ButtonText);
    for (const ButtonInfo &info : kButtons) {
        auto *btn = new QToolButton(this);
        btn->setObjectName(QString::fromLatin1(info.name));
        btn->setToolTip(QString::fromLatin1(info.hint));
        btn->setIcon(drawnIcon(info.button, ink));
        btn->setIconSize(QSize(16, 16));
        // A click must not take the keyboard focus from the control that is being edited.
        btn->setFocusPolicy(Qt::NoFocus);
        const Button b = info.button;
        connect(btn, &QToolButton::clicked, this, [this, b] { btnClick(b); });
        m_buttons.insert(int(b), btn);
    }
    // 0x3FF is 1023, the sum of the ten flags 1 to 512, so every button starts visible. It has to
    // be set before layoutButtons reads it.
    m_visible = Buttons(0x3FF);
    setMinimumHeight(22);
    resize(240, 25);
    layoutButtons();
    updateButtons();
}

void TDBNavigator::setDataSource(TDataSource *ds)
{
    m_link->setDataSource(ds);
    updateButtons();
}

TDataSource *TDBNavigator::dataSource() const { return m_link->dataSource(); }

// Enabled states need no update here, because updateButtons maintains hidden buttons as well.
void TDBNavigator::setVisibleButtons(Buttons b)
{
    m_visible = b;
    layoutButtons();
}

void TDBNavigator::setFlat(bool flat)
{
    for (QToolButton *b : std::as_const(m_buttons))
        b->setAutoRaise(flat);
}

void TDBNavigator::setHint(Button b, const QString &hint)
{
    if (QToolButton *btn = button(b))
        btn->setToolTip(hint);
}

// Gives nullptr when the value has no entry, for instance two flags combined (1 | 2 = 3). setHint
// and updateButtons test for that.
QToolButton *TDBNavigator::button(Button b) const { return m_buttons.value(int(b)); }

// Can be called directly as well as by a click, so it checks for an open table itself and does not
// look at whether the button is enabled.
void TDBNavigator::btnClick(Button b)
{
    TTable *t = m_link->table();
    if (!t || !t->active())
        return;
    // The question comes up only for a delete with confirmation on, and its default button is No.
    // A declined delete leaves the table alone but still emits Click, so a listener must not take
    // Click(nbDelete) as proof that a row is gone.
    if (b == nbDelete && m_confirmDelete &&
        !msgbox::ask(this, QCoreApplication::translate("TDBNavigator", "Delete record?"),
                     {.objectName = QStringLiteral("DeleteRecordQuestion"), .defaultNo = true})) {
        Q_EMIT Click(b);
        return;
    }
    bool ok = true;
    try {
        switch (b) {
        case nbFirst: t->first(); break;
        case nbPrior: t->prior(); break;
        case nbNext: t->next(); break;
        case nbLast: t->last(); break;
        case nbInsert: t->insert(); break;
        case nbDelete: t->deleteRecord(); break;
        case nbEdit: t->edit(); break;
        case nbPost: t->post(); break;
        case nbCancel: t->cancel(); break;
        case nbRefresh: t->refresh(); break;
        }
    } catch (...) {
        // A failed action is reported here, so the exception does not reach Qt's event loop. Click
        // is then not emitted, but the buttons are still brought up to date.
        ok = false;
        ReportException(std::current_exception());
    }
    // next/prior at an end change no row and so send no signal
    updateButtons();
    if (ok)
        Q_EMIT Click(b);
}

void TDBNavigator::updateButtons()
{
    TTable *t = m_link->table();
    // The later table calls all hang on this flag, so a null or closed table is not asked for
    // anything and every button ends up disabled.
    const bool active = t && t->active();
    const bool canModify = active && !t->readOnly();
    const bool editing = active && t->editing();
    const int cur = active ? t->currentRow() : -1;
    const int rows = active ? t->viewRowCount() : 0;
    const bool atStart = !active || t->bof() || cur <= 0;
    // With 5 rows the last index is 4, and 4 >= 5 - 1 counts as the end. In an empty view rows - 1
    // is -1, so a current row of -1 is at the end too.
    const bool atEnd = !active || t->eof() || cur >= rows - 1;
    auto set = [this](Button b, bool on) {
        if (QToolButton *btn = button(b))
            btn->setEnabled(on);
    };
    set(nbFirst, active && !atStart);
    set(nbPrior, active && !atStart);
    set(nbNext, active && !atEnd);
    set(nbLast, active && !atEnd);
    set(nbInsert, canModify);
    set(nbDelete, canModify && rows > 0);
    set(nbEdit, canModify && !editing);
    set(nbPost, canModify && editing);
    set(nbCancel, canModify && editing);
    set(nbRefresh, active);
}

void TDBNavigator::layoutButtons()
{
    QList<QToolButton *> shown;
    for (const ButtonInfo &info : kButtons) {
        QToolButton *btn = m_buttons.value(int(info.button));
        const bool vis = m_visible.testFlag(info.button);
        btn->setVisible(vis);
        if (vis)
            shown << btn;
    }
    // Returning here also keeps the division below from dividing by zero.
    if (shown.isEmpty())
        return;
    const int n = int(shown.size());
    // The integer division leaves a remainder smaller than n. With width 240 and 7 buttons, w is
    // 34 and extra is 2, so two buttons are 35 wide, five are 34, and the row fills exactly 240.
    const int w = width() / n;
    int extra = width() - w * n;
    int x = 0;
    for (QToolButton *btn : std::as_const(shown)) {
        // the remainder is spread one pixel at a time from the left
        const int bw = w + (extra > 0 ? 1 : 0);
        if (extra > 0)
            --extra;
        btn->setGeometry(x, 0, bw, height());
        x += bw;
    }
}

void TDBNavigator::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutButtons();
}
