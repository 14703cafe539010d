// The LED-data page: the room's article list and the catalogue.
#include "project/LedDataPage.h"

#include "catalog/ArticlePanel.h"
#include "catalog/CatalogFilter.h"
#include "catalog/FullScreenDBUnit.h"
#include "data/DBUnit.h"
#include "data/widgets/DBGrid.h"
#include "project/AddArticleUnit.h"
#include "project/ArticlePicUnit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

// Adding needs a current catalogue article and the room's requirement row. The article list itself
// only has to be open, as it may well be empty before the first article.
bool TLedDataPage::canAdd() const
{
    const TTable *catalog = DM1->DataBase;
    const TTable *need = DM1->BuildingLEDmaster;
    return catalog->active() && !catalog->isEmpty() && need->active() && !need->isEmpty() &&
           DM1->BuildingLEDslave->active();
}

void TLedDataPage::updateAddCommands()
{
    const bool on = canAdd();
    for (QAction *a : m_addActions)
        a->setEnabled(on);
}

void TLedDataPage::AddArticles(int n)
{
    // a filter that matches nothing leaves no article to copy: add nothing
    if (!canAdd())
        return;
    TTable *catalog = DM1->DataBase;
    TTable *articles = DM1->BuildingLEDslave;
    // These fields must exist under the same names in the catalogue and in the article list,
    // because one name is used to read and to write.
    static const char *const copied[] = {"SKU", "Name", "Socket", "PowerLED", "LumensCalc",
                                         "Lumens", "Color", "MoreInfo", "Picture"};
    // The new row is only pending until post(). If copying a field or posting fails, the catch
    // block drops it and passes the error on.
    articles->append();
    try {
        for (const char *name : copied) {
            const QString f = QString::fromLatin1(name);
            articles->fieldByName(f)->setValue(catalog->fieldByName(f)->value());
        }
        articles->fieldByName(QStringLiteral("Quantity"))->setAsInteger(n);
        articles->post(); // runs the recalculation
    } catch (...) {
        // the list keeps its last posted state
        if (articles->state() == TTable::dsInsert)
            articles->cancel();
        throw;
    }
}

void TLedDataPage::DBCtrlGrid1DblClick() { AddArticles(1); }

void TLedDataPage::Addmorearticles1Click()
{
    // Checked here as well as in the menu, because a click on the painted icon arrives through
    // eventFilter() and bypasses the disabled action.
    if (!canAdd())
        return;
    AddArticleForm->ShowModal();
}

void TLedDataPage::ComboBox1Change() { ApplyCatalogFilter(ComboBox1->currentText(), Edit1->text(), Edit2->text()); }

void TLedDataPage::BitBtn1Click()
{
    {
        // Without the blockers, each reset could filter the catalogue once more with half-cleared
        // inputs. The call after the block applies the final state once.
        const QSignalBlocker b1(ComboBox1), b2(Edit1), b3(Edit2);
        ComboBox1->setCurrentIndex(0);
        Edit1->clear();
        Edit2->clear();
    }
    ComboBox1Change();
}

void TLedDataPage::BitBtn2Click() { FullScreenDBForm->ShowModal(); }

void TLedDataPage::TabSheet9Show()
{
    // Whole panels only: the division drops a partly visible row.
    DBCtrlGrid1->setRowCount(DBCtrlGrid1->height() / ArticlePanelHeight);
    // The info panel takes the width beyond 520, so a grid of 900 gives it 380, and a narrow one
    // gives 0 rather than a negative size.
    if (Panel14)
        Panel14->resize(qMax(0, DBCtrlGrid1->width() - 520), Panel14->height());
    BitBtn1Click();
}

void TLedDataPage::DBGrid3DblClick()
{
    ArticlePicForm->show();
    ArticlePicForm->raise();
}

void TLedDataPage::SearchinDataBase1Click()
{
    // Searches for the current row of the room's list by SKU and name together. An empty or closed
    // list leaves the catalogue filter unchanged.
    TTable *articles = DM1->BuildingLEDslave;
    if (!articles->active() || articles->isEmpty())
        return;
    {
        const QSignalBlocker b1(ComboBox1), b2(Edit1), b3(Edit2);
        ComboBox1->setCurrentIndex(0);
        Edit1->setText(articles->fieldByName(QStringLiteral("SKU"))->asString());
        Edit2->setText(articles->fieldByName(QStringLiteral("Name"))->asString());
    }
    ComboBox1Change();
}
