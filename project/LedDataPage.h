#pragma once

#include <QWidget>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDBCtrlGrid;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TDBText;
class TShape;

/// The content of the editor's "Orbeck LED Data Project" page (TabSheet5):
/// room tree, room requirement and status, article list and catalogue.
/// Its controls are children of the editor window, so they are found there by name.
class TLedDataPage : public QWidget {
    Q_OBJECT
public:
    explicit TLedDataPage(QWidget *parent = nullptr);
    ~TLedDataPage() override;

    /// Runs when TabSheet5 is shown: builds the tree and prepares the page.
    void TabSheet5Show();
    /// Appends the current catalogue article with quantity n to the current room.
    /// Does nothing while no room is selected or the catalogue shows no article.
    void AddArticles(int n);

    /// Room ID of each tree node by its absolute index (-1 for building and floors).
    const std::vector<int> &treeMap() const { return treeview_id; }

    // handlers
    void TreeView1Change(QTreeWidgetItem *node);
    void TabSheet10Show();
    void TabSheet8Show();
    void TabSheet9Show();
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBCtrlGrid1DblClick();
    void Addmorearticles1Click();
    void DBGrid3DblClick();
    void SearchinDataBase1Click();

Q_SIGNALS:
    /// SpeedButton2 and SpeedButton3: back to the building-data page (the editor's BuildData1Click).
    void BuildDataRequested();
    /// SpeedButton6: the report dialog (the editor's ToolButton11Click).
    void ReportRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildLeftColumn(QSplitter *splitter);
    void buildRoomPage();
    void buildNoRoomPage();
    void buildCatalogPage(QTabWidget *pages);
    void buildMenus();
    void showRoomTab(bool room);
    /// The catalogue commands act only when there is an article to add.
    bool canAdd() const;
    void updateAddCommands();

    std::vector<int> treeview_id;

    QTreeWidget *TreeView1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QTabWidget *PageControl5 = nullptr;
    QWidget *TabSheet8 = nullptr, *TabSheet10 = nullptr, *TabSheet9 = nullptr;
    QWidget *Panel12 = nullptr, *Panel15 = nullptr;
    TDBGrid *DBGrid3 = nullptr;
    TDBNavigator *DBNavigator5 = nullptr;
    QLabel *Label45 = nullptr;
    TShape *Shape1 = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    TDBCtrlGrid *DBCtrlGrid1 = nullptr;
    TDBNavigator *DBNavigator4 = nullptr;
    QLabel *Image20 = nullptr;
    QWidget *Panel14 = nullptr;
    QLabel *RoomLabel = nullptr, *RoomPicture = nullptr;
    QLabel *RoomImageHome = nullptr, *RoomImageOffice = nullptr, *RoomImageIndustry = nullptr;
    QList<QAction *> m_addActions;
};
