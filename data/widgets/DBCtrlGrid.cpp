/*
 * Draws table rows as a list of panels from one hidden template panel, whose data-aware children
 * are pointed at each visible row in turn, refreshed and rendered into a picture. Mouse, menu and
 * key handlers turn a position or key into a view row and ask the table to move there. The link's
 * data-change callback runs followTable, which brings the current row into sight and schedules a
 * repaint. Painting, hit testing and tooltips share m_top: slot plus m_top is the view row. Code
 * that points controls at a row for display must set their display row back to -1 afterwards.
 */
#include "data/widgets/DBGrid.h"

#include "data/dataset/Table.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DataLink.h"
#include "data/widgets/ErrorReport.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

namespace {

// The search goes down through nested children, so a bound control inside a container is pointed
// at the row too.
QList<IDBControl *> boundControls(QWidget *panel)
{
    QList<IDBControl *> out;
    for (QWidget *w : panel->findChildren<QWidget *>())
        if (auto *c = dynamic_cast<IDBControl *>(w))
            out << c;
    return out;
}

} // namespace

TDBCtrlGrid::TDBCtrlGrid(QWidget *parent) : QWidget(parent)
{
    m_link = new TDataLink(this);
    m_link->onDataChange = [this] { followTable(); };
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("CtrlGridPanel"));
    // The panel is a source for rendering; shown as a real child it would cover the painted rows.
    m_panel->setAttribute(Qt::WA_DontShowOnScreen);
    m_panel->hide();
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
}

void TDBCtrlGrid::setDataSource(TDataSource *ds)
{
    m_link->setDataSource(ds);
    followTable();
}

TDataSource *TDBCtrlGrid::dataSource() const { return m_link->dataSource(); }

void TDBCtrlGrid::setRowCount(int rows)
{
    // At least 1, because panelHeight divides by this count.
    m_rowCount = qMax(1, rows);
    m_panel->resize(panelWidth(), panelHeight());
    followTable();
}

void TDBCtrlGrid::setPanelHeight(int h)
{
    m_panelHeight = qMax(1, h);
    m_panel->resize(panelWidth(), panelHeight());
    followTable();
}

// Without a set height the slots share the widget: 300 pixels and 3 rows give 100. The floor of 1
// keeps the division in rowAt valid when the widget is lower than its row count.
int TDBCtrlGrid::panelHeight() const { return m_panelHeight > 0 ? m_panelHeight : qMax(1, height() / m_rowCount); }

void TDBCtrlGrid::setPanelWidth(int w)
{
    m_panelWidth = qMax(1, w);
    m_panel->resize(panelWidth(), panelHeight());
    update();
}

int TDBCtrlGrid::panelWidth() const { return m_panelWidth > 0 ? m_panelWidth : width(); }

int TDBCtrlGrid::rowAt(const QPoint &p) const
{
    TTable *t = m_link->table();
    if (!t || !t->active() || p.x() < 0 || p.x() >= panelWidth() || p.y() < 0)
        return -1;
    // With panels 100 high, y = 250 is slot 2; with m_top = 5 that is view row 7.
    const int slot = p.y() / panelHeight();
    if (slot >= m_rowCount)
        return -1;
    const int row = m_top + slot;
    return row < t->viewRowCount() ? row : -1;
}

void TDBCtrlGrid::followTable()
{
    TTable *t = m_link->table();
    const int rows = t && t->active() ? t->viewRowCount() : 0;
    const int cur = t && t->active() ? t->currentRow() : -1;
    // keep the current row in sight, and no empty slots while rows are hidden above
    if (cur >= 0) {
        // With 3 slots and m_top = 2, current row 7 gives m_top = 5, so rows 5 to 7 show; current
        // row 1 gives m_top = 1.
        if (cur < m_top)
            m_top = cur;
        else if (cur >= m_top + m_rowCount)
            m_top = cur - m_rowCount + 1;
    }
    // Ten rows in 3 slots allow a top of 7 at most; fewer rows than slots, or no active table,
    // give 0.
    m_top = qBound(0, m_top, qMax(0, rows - m_rowCount));
    update();
}

void TDBCtrlGrid::paintPanel(QPainter &p, int viewRow, const QRect &r)
{
    TTable *t = m_link->table();
    const bool current = t && viewRow == t->currentRow();
    const QList<IDBControl *> controls = boundControls(m_panel);
    // The display row is changed on the links alone, so painting other rows leaves the table's
    // current row where it is.
    for (IDBControl *c : controls) {
        c->dataLink()->setDisplayRow(viewRow);
        c->refreshDisplay();
    }
    // Painted into a picture first: rendering widgets straight into the
    // painter of an on-screen widget draws nothing on some platforms.
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels: 200 x 50 at a ratio of 1.5 becomes 300 x 75, while drawing stays in
    // logical coordinates.
    QPixmap picture((QSizeF(r.size()) * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(current ? m_selected : m_color);
    {
        // The inner scope ends this painter before the picture itself is drawn.
        QPainter pp(&picture);
        for (QWidget *child : m_panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The panel is never shown, so an untouched child reports isHidden as well; the
            // explicit flag tells the ones hidden by a call.
            if (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                continue;
            // the child paints on the row's fill colour
            child->render(&pp, child->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    p.drawPixmap(r.topLeft(), picture);
    for (IDBControl *c : controls) {
        c->dataLink()->setDisplayRow(-1);
        c->refreshDisplay();
    }
    if (m_border) {
        p.setPen(palette().color(QPalette::Mid));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // shrinking.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void TDBCtrlGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    TTable *t = m_link->table();
    if (!t || !t->active())
        return;
    m_panel->resize(panelWidth(), panelHeight());
    const int rows = t->viewRowCount();
    const int h = panelHeight();
    for (int slot = 0; slot < m_rowCount && m_top + slot < rows; ++slot)
        paintPanel(p, m_top + slot, QRect(0, slot * h, panelWidth(), h));
}

bool TDBCtrlGrid::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    auto *he = static_cast<QHelpEvent *>(e);
    const int row = rowAt(he->pos());
    QString tip;
    if (row >= 0) {
        // Takes off the slot's offset: y = 250 in slot 2 of 100-pixel panels becomes 50 in the
        // template.
        const QPoint inPanel(he->pos().x(), he->pos().y() - (row - m_top) * panelHeight());
        // Climbs from the child found towards the panel, so an inner control's hint wins over its
        // container's.
        for (QWidget *w = m_panel->childAt(inPanel); w && w != m_panel && tip.isEmpty(); w = w->parentWidget()) {
            tip = w->toolTip();
            if (auto *text = qobject_cast<TDBText *>(w); text && tip.isEmpty()) {
                // the text of the row under the pointer, when its panel cuts it
                text->dataLink()->setDisplayRow(row);
                text->refreshDisplay();
                if (!text->textFits())
                    tip = text->text();
                text->dataLink()->setDisplayRow(-1);
                text->refreshDisplay();
            }
        }
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(he->globalPos(), tip, this);
    }
    return true;
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const int row = rowAt(e->position().toPoint());
    TTable *t = m_link->table();
    if (row >= 0 && t && e->button() != Qt::MiddleButton)
        guardedCall([&] { t->moveToRow(row); });
    e->accept();
}

void TDBCtrlGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    const int row = rowAt(e->position().toPoint());
    TTable *t = m_link->table();
    if (row < 0 || !t || e->button() != Qt::LeftButton)
        return;
    guardedCall([&] { t->moveToRow(row); });
    // The move may not have happened, so the signal depends on where the table really is.
    if (t->currentRow() == row)
        Q_EMIT DblClick();
    e->accept();
}

void TDBCtrlGrid::contextMenuEvent(QContextMenuEvent *e)
{
    const int row = rowAt(e->pos());
    TTable *t = m_link->table();
    if (row >= 0 && t)
        guardedCall([&] { t->moveToRow(row); });
    // If the table did not reach the clicked row, no menu opens over it.
    if (m_menu && row >= 0 && (!t || t->currentRow() == row))
        m_menu->popup(e->globalPos());
    e->accept();
}

void TDBCtrlGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_panel->resize(panelWidth(), panelHeight());
    followTable();
}

void TDBCtrlGrid::keyPressEvent(QKeyEvent *e)
{
    TTable *t = m_link->table();
    if (!t || !t->active()) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int cur = t->currentRow();
    const int last = t->viewRowCount() - 1;
    int target = -1;
    switch (e->key()) {
    case Qt::Key_Up: target = cur - 1; break;
    case Qt::Key_Down: target = cur + 1; break;
    case Qt::Key_PageUp: target = cur - m_rowCount; break;
    case Qt::Key_PageDown: target = cur + m_rowCount; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = last; break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
    // Page Up from row 1 with 3 slots gives -2, which becomes 0. An empty view has last = -1; the
    // inner qMax keeps the bounds valid and the test below stops the move.
    target = qBound(0, target, qMax(0, last));
    if (last >= 0 && target != cur)
        guardedCall([&] { t->moveToRow(target); });
}
