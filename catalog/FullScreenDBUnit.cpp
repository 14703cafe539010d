/*
 * Shows the catalogue page in a window of its own, working on the same DM1->DataBase table as the
 * editor. On opening, FormShow copies the filter texts from the editor's page and applies them;
 * after that a change in one of the three boxes runs ComboBox1Change, which filters the shared
 * table. The event filter watches the page and the grid to keep the row count and the description
 * frame in step with the size. Closing undoes neither the filter nor the current article, since
 * both live in the table.
 */
#include "catalog/FullScreenDBUnit.h"

#include "catalog/ArticlePanel.h"
#include "catalog/CatalogFilter.h"
#include "data/DBUnit.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/ErrorReport.h"
#include "project/LedDataPage.h"
#include "project/ProjectUnit.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// The constructor does not assign this pointer, unlike TDM1, which registers itself in DM1.
TFullScreenDBForm *FullScreenDBForm = nullptr;

TFullScreenDBForm::TFullScreenDBForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FullScreenDBForm"));
    setWindowTitle(QStringLiteral(QT_TRANSLATE_NOOP("TFullScreenDBForm", "DataBase - full screen")));
    // Qt::Window makes the form a top-level window even when it has a parent.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setClientSize(984, 711);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *pageControl6 = new QTabWidget(this);
    pageControl6->setObjectName(QStringLiteral("PageControl6"));
    outer->addWidget(pageControl6);
    // The struct holds only pointers, so it may go out of scope once they are copied to the
    // members. The icon for adding articles is not asked for, which leaves c.panel.addIcon null.
    const CatalogPageParts c = BuildCatalogPage(pageControl6, QStringLiteral(QT_TRANSLATE_NOOP("TFullScreenDBForm", "Clear Filter")), QIcon(),
                                                QStringLiteral(QT_TRANSLATE_NOOP("TFullScreenDBForm", "Go Back")), false);
    TabSheet9 = c.page;
    ComboBox1 = c.kindBox;
    Edit1 = c.skuEdit;
    Edit2 = c.nameEdit;
    BitBtn1 = c.clearButton;
    BitBtn2 = c.rightButton;
    DBCtrlGrid1 = c.grid;
    DBNavigator4 = c.navigator;
    Panel14 = c.panel.infoPanel;

    // The three inputs share one handler because a filter is always built from all of them
    // together. The connections come after the members are filled, as they use those pointers.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded(this, &TFullScreenDBForm::ComboBox1Change));
    connect(Edit1, &QLineEdit::textChanged, this, guarded(this, &TFullScreenDBForm::ComboBox1Change));
    connect(Edit2, &QLineEdit::textChanged, this, guarded(this, &TFullScreenDBForm::ComboBox1Change));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TFullScreenDBForm::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(this, &TFullScreenDBForm::BitBtn2Click));
    connect(DBCtrlGrid1, &TDBCtrlGrid::DblClick, this, guarded(this, &TFullScreenDBForm::DBCtrlGrid1DblClick));
    // TForm filters every event of the application, so the page's events
    // arrive here without a filter of its own
}

// The event is never consumed: after the layout is adjusted it still goes to the base class, whose
// result is returned.
bool TFullScreenDBForm::eventFilter(QObject *watched, QEvent *e)
{
    // application filters run before the page's layout has placed the grid:
    // a resize of the page is seen as the resize of its grid
    if ((watched == TabSheet9 && e->type() == QEvent::Show) || (watched == DBCtrlGrid1 && e->type() == QEvent::Resize))
        guardedCall([this] { TabSheet9Show(); });
    return TForm::eventFilter(watched, e);
}

void TFullScreenDBForm::FormShow()
{
    centreOver(MainFormWidget());
    // the editor's boxes are the starting point of every opening
    TLedDataPage *page = ProjectForm ? ProjectForm->findChild<TLedDataPage *>() : nullptr;
    // Without a project form or its page the boxes keep what they held from the last time, and the
    // filter is built from that.
    if (page) {
        // Setting three boxes would otherwise filter the table up to three times, with half-copied
        // conditions in between. The blockers hold the signals back, and the single call below
        // applies the final state.
        const QSignalBlocker b1(ComboBox1), b2(Edit1), b3(Edit2);
        if (auto *e = page->findChild<QLineEdit *>(QStringLiteral("Edit1")))
            Edit1->setText(e->text());
        if (auto *e = page->findChild<QLineEdit *>(QStringLiteral("Edit2")))
            Edit2->setText(e->text());
        if (auto *c = page->findChild<QComboBox *>(QStringLiteral("ComboBox1")))
            ComboBox1->setCurrentIndex(c->currentIndex());
    }
    // Runs whether or not something was copied, so the table always matches the boxes when the
    // window appears.
    ComboBox1Change();
}

void TFullScreenDBForm::TabSheet9Show()
{
    // Integer division keeps only whole panels: a grid 650 pixels high gets 650 / 73 = 8 rows. The
    // frame below gets the grid's width less 520, so 980 gives 460, and a grid narrower than 520
    // gives 0 rather than a negative width.
    DBCtrlGrid1->setRowCount(DBCtrlGrid1->height() / ArticlePanelHeight);
    if (Panel14)
        Panel14->resize(qMax(0, DBCtrlGrid1->width() - 520), Panel14->height());
}

void TFullScreenDBForm::ComboBox1Change()
{
    ApplyCatalogFilter(ComboBox1->currentText(), Edit1->text(), Edit2->text());
}

void TFullScreenDBForm::BitBtn1Click()
{
    {
        // The inner block ends the blocking before the filter is applied. Clearing therefore costs
        // one filter change instead of one per box.
        const QSignalBlocker b1(ComboBox1), b2(Edit1), b3(Edit2);
        ComboBox1->setCurrentIndex(0);
        Edit1->clear();
        Edit2->clear();
    }
    ComboBox1Change();
}

void TFullScreenDBForm::BitBtn2Click() { close(); }

// The double click has no article to pass on: the grid works on the shared table, so its current
// row stays current there after the window closes.
void TFullScreenDBForm::DBCtrlGrid1DblClick() { close(); }

void TFullScreenDBForm::FormMouseWheel(int delta, const QPoint &globalPos, bool &handled)
{
    // The wheel position comes in screen coordinates and must be mapped before it is compared with
    // the grid's rectangle. Outside the grid, or with the catalogue closed, handled is left
    // untouched.
    const QPoint p = DBCtrlGrid1->mapFromGlobal(globalPos);
    TTable *catalog = DM1->DataBase;
    if (!DBCtrlGrid1->rect().contains(p) || !catalog->active())
        return;
    // one article per wheel event, whatever the delta
    if (delta > 0)
        catalog->prior();
    else
        catalog->next();
    handled = true;
}
