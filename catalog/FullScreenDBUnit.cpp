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

TFullScreenDBForm *FullScreenDBForm = nullptr;

namespace {
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
} // namespace

TFullScreenDBForm::TFullScreenDBForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FullScreenDBForm"));
    setWindowTitle(QStringLiteral("DataBase - full screen"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setClientSize(984, 711);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *pageControl6 = new QTabWidget(this);
    pageControl6->setObjectName(QStringLiteral("PageControl6"));
    outer->addWidget(pageControl6);
    TabSheet9 = new QWidget;
    TabSheet9->setObjectName(QStringLiteral("TabSheet9"));
    pageControl6->addTab(TabSheet9, QStringLiteral("Orbeck DataBase articles"));
    auto *v = new QVBoxLayout(TabSheet9);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);

    auto *panel13 = new QFrame(TabSheet9);
    panel13->setObjectName(QStringLiteral("Panel13"));
    auto *bar = new QHBoxLayout(panel13);
    bar->setContentsMargins(4, 2, 4, 2);
    auto *image23 = label(panel13, "Image23", QString());
    image23->setPixmap(QIcon(QStringLiteral(":/images/filter.svg")).pixmap(24, 24));
    bar->addWidget(image23);
    bar->addWidget(label(panel13, "Label35", QStringLiteral("Building:")));
    ComboBox1 = new QComboBox(panel13);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("All"), QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("Industry")});
    ComboBox1->setCursor(Qt::PointingHandCursor);
    bar->addWidget(ComboBox1);
    bar->addWidget(label(panel13, "Label36", QStringLiteral("SKU:")));
    Edit1 = new QLineEdit(panel13);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    bar->addWidget(Edit1);
    bar->addWidget(label(panel13, "Label37", QStringLiteral("Name:")));
    Edit2 = new QLineEdit(panel13);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    bar->addWidget(Edit2, 1);
    BitBtn1 = new QPushButton(QIcon(QStringLiteral(":/images/clear_filter.svg")), QStringLiteral("Clear Filter"), panel13);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bar->addWidget(BitBtn1);
    auto *panel40 = new QWidget(panel13);
    panel40->setObjectName(QStringLiteral("Panel40"));
    auto *p40 = new QHBoxLayout(panel40);
    p40->setContentsMargins(0, 0, 0, 0);
    BitBtn2 = new QPushButton(QStringLiteral("Go Back"), panel40);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    p40->addWidget(BitBtn2);
    bar->addWidget(panel40);
    v->addWidget(panel13);

    DBCtrlGrid1 = new TDBCtrlGrid(TabSheet9);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    Panel14 = BuildArticlePanel(DBCtrlGrid1, false).infoPanel;
    v->addWidget(DBCtrlGrid1, 1);

    DBNavigator4 = new TDBNavigator(TabSheet9);
    DBNavigator4->setObjectName(QStringLiteral("DBNavigator4"));
    DBNavigator4->setVisibleButtons(TDBNavigator::nbFirst | TDBNavigator::nbPrior | TDBNavigator::nbNext |
                                    TDBNavigator::nbLast | TDBNavigator::nbRefresh);
    DBNavigator4->setFlat(true);
    DBNavigator4->setCursor(Qt::PointingHandCursor);
    DBNavigator4->setDataSource(DM1->DataBaseSource);
    DBNavigator4->setFixedHeight(25);
    v->addWidget(DBNavigator4);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded(this, &TFullScreenDBForm::ComboBox1Change));
    connect(Edit1, &QLineEdit::textChanged, this, guarded(this, &TFullScreenDBForm::ComboBox1Change));
    connect(Edit2, &QLineEdit::textChanged, this, guarded(this, &TFullScreenDBForm::ComboBox1Change));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TFullScreenDBForm::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(this, &TFullScreenDBForm::BitBtn2Click));
    connect(DBCtrlGrid1, &TDBCtrlGrid::DblClick, this, guarded(this, &TFullScreenDBForm::DBCtrlGrid1DblClick));
    // TForm filters every event of the application, so the page's events
    // arrive here without a filter of its own
}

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
    if (page) {
        const QSignalBlocker b1(ComboBox1), b2(Edit1), b3(Edit2);
        if (auto *e = page->findChild<QLineEdit *>(QStringLiteral("Edit1")))
            Edit1->setText(e->text());
        if (auto *e = page->findChild<QLineEdit *>(QStringLiteral("Edit2")))
            Edit2->setText(e->text());
        if (auto *c = page->findChild<QComboBox *>(QStringLiteral("ComboBox1")))
            ComboBox1->setCurrentIndex(c->currentIndex());
    }
    ComboBox1Change();
}

void TFullScreenDBForm::TabSheet9Show()
{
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
        const QSignalBlocker b1(ComboBox1), b2(Edit1), b3(Edit2);
        ComboBox1->setCurrentIndex(0);
        Edit1->clear();
        Edit2->clear();
    }
    ComboBox1Change();
}

void TFullScreenDBForm::BitBtn2Click() { close(); }

void TFullScreenDBForm::DBCtrlGrid1DblClick() { close(); }

void TFullScreenDBForm::FormMouseWheel(int delta, const QPoint &globalPos, bool &handled)
{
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
