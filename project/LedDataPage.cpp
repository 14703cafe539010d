// The LED-data page: construction and layout. The handlers live in
// LedDataRoom.cpp (tree, requirement) and LedDataSelection.cpp (articles).
#include "project/LedDataPage.h"

#include "catalog/ArticlePanel.h"
#include "data/DBUnit.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/Shape.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The object name given here is how code outside the page finds a label, so it has to be unique
// and plain Latin-1. The label belongs to its parent, and callers delete nothing.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Returns a changed copy and leaves the widget alone, so the caller has to pass the result to
// setFont(). Starting from the widget's own font keeps its family and size.
QFont boldOf(const QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    return f;
}

// Builds a column with the defaults the article list shares. Callers pass only the horizontal
// alignment, because vertical centring is added here.
TColumn col(const char *field, const QString &title, int width, Qt::Alignment align)
{
    TColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.title = title;
    c.width = width;
    // Columns start read-only, and an editable one has to clear the flag on its copy, as
    // buildRoomPage() does for the quantity.
    c.readOnly = true;
    c.alignment = align | Qt::AlignVCenter;
    c.titleBold = true;
    return c;
}

} // namespace

// Builds the whole widget tree once, with every control owned through its Qt parent. DM1 and its
// data sources must already exist, since the build methods bind controls and connect signals to
// them. No table is read for content here; TabSheet5Show() does that when the page is opened.
TLedDataPage::TLedDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LedDataPage"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither column can be dragged down to nothing, so the room tree stays reachable.
    splitter->setChildrenCollapsible(false);
    outer->addWidget(splitter);

    // The left column has to be added first: the stretch factors below address the splitter's
    // children by position, 0 for the tree and 1 for the tabs.
    buildLeftColumn(splitter);

    PageControl5 = new QTabWidget(splitter);
    PageControl5->setObjectName(QStringLiteral("PageControl5"));
    splitter->addWidget(PageControl5);
    // Extra width goes to the right side only. The tree keeps the width it starts with, or the one
    // the user drags it to.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 900});

    // The menus come before the pages because buildCatalogPage(), reached through buildRoomPage(),
    // hands PopupMenu1 to the catalogue grid. In another order the grid would receive a null
    // pointer.
    buildMenus();
    buildRoomPage();
    buildNoRoomPage();
    // Needs both tabs in place, as it looks them up by index. The page thus starts with the
    // no-room tab in front and the room tab hidden.
    showRoomTab(false);
}

TLedDataPage::~TLedDataPage() = default;

// Fills the splitter's first position with the room tree and, below it, the button that leads
// back. The tree stays empty until TabSheet5Show() fills it.
void TLedDataPage::buildLeftColumn(QSplitter *splitter)
{
    auto *pageControl4 = new QTabWidget(splitter);
    pageControl4->setObjectName(QStringLiteral("PageControl4"));
    // Created without a parent on purpose: addTab() takes ownership of the page.
    auto *tabSheet7 = new QWidget;
    tabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    pageControl4->addTab(tabSheet7, QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Building data")));
    splitter->addWidget(pageControl4);

    auto *v = new QVBoxLayout(tabSheet7);
    v->setContentsMargins(2, 2, 2, 2);
    TreeView1 = new QTreeWidget(tabSheet7);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setAllColumnsShowFocus(true);
    TreeView1->setMouseTracking(true); // hot tracking
    TreeView1->setIndentation(35);
    TreeView1->setIconSize(QSize(24, 24));
    TreeView1->setUniformRowHeights(true);
    // long labels are not cut: the column takes their width and the tree scrolls
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TreeView1->viewport()->setCursor(Qt::PointingHandCursor);
    QPalette pal = TreeView1->palette();
    // The inactive highlight colours are set equal to the active ones, so the selected room stays
    // just as visible while another window has the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    TreeView1->setPalette(pal);
    v->addWidget(TreeView1, 1);
    // Only the new node matters, the previous one is ignored. The node may be null when the
    // selection is cleared, which TreeView1Change() accepts. Keyboard moves arrive here as well as
    // clicks, because the signal follows the current item.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node, QTreeWidgetItem *) { guardedCall([&] { TreeView1Change(node); }); });

    SpeedButton2 = new QToolButton(tabSheet7);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Go Back / Data Build Model /")));
    SpeedButton2->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Go to build data screen")));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButton2->setAutoRaise(true); // flat, framed while the pointer is over it
    SpeedButton2->setCursor(Qt::PointingHandCursor);
    v->addWidget(SpeedButton2);
    // A signal connected to a signal: the page does not switch screens itself, it only passes the
    // request on to its owner.
    connect(SpeedButton2, &QToolButton::clicked, this, &TLedDataPage::BuildDataRequested);
}

// Builds the tab for a selected room: figures and article list in Panel12, the catalogue below.
// Panel12 has no layout. Its left part uses fixed coordinates, and Panel15 gets its place from
// TabSheet8Show(), which eventFilter() runs on show and resize.
void TLedDataPage::buildRoomPage()
{
    TabSheet8 = new QWidget;
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    PageControl5->addTab(TabSheet8, QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Information")));
    auto *v = new QVBoxLayout(TabSheet8);
    v->setContentsMargins(2, 2, 2, 2);

    // Panel12: the room's figures on the left, its article list (Panel15) on the right
    Panel12 = new QFrame(TabSheet8);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    // The fixed height has to hold the left column: four rows of 22 from y = 6 reach 94, two rows
    // of 26 reach 146, and the status shape of 30 ends at 176. Another row needs a larger value
    // here.
    Panel12->setFixedHeight(190);
    v->addWidget(Panel12);

    // One line of the form: label is the object name of the caption, text its wording, value the
    // object name of the data control and field the database field it shows.
    struct Row { const char *label, *text, *value, *field; };
    const Row rows[] = {
        {"Label26", QT_TRANSLATE_NOOP("TProjectForm", "Room:"), "DBText15", "Room"},
        {"Label27", QT_TRANSLATE_NOOP("TProjectForm", "Area:"), "DBText16", "AREA"},
        {"Label28", QT_TRANSLATE_NOOP("TProjectForm", "Vol:"), "DBText17", "VOL"},
        {"Label21", QT_TRANSLATE_NOOP("TProjectForm", "Luxes:"), "DBText19", "Luxs"},
    };
    // Running top edge shared by the three blocks below. Each row adds its own height, so a row
    // inserted in a table pushes down everything after it.
    int y = 6;
    for (const Row &r : rows) {
        label(Panel12, r.label, QString::fromLatin1(r.text))->setGeometry(8, y, 95, 18);
        auto *t = new TDBText(Panel12);
        t->setObjectName(QString::fromLatin1(r.value));
        t->setGeometry(105, y, 120, 18);
        t->setFont(boldOf(t));
        // These four values come from the rooms table, so they follow the room that
        // TreeView1Change() filters to.
        t->setDataSource(DM1->DataSourceBuildingSlave);
        t->setDataField(QString::fromLatin1(r.field));
        y += 22;
    }
    // Unlike the rows above, these are bound to the requirement table. LuxsNeed is the value
    // TreeView1Change() copies from the room.
    const Row needs[] = {
        {"Label38", QT_TRANSLATE_NOOP("TProjectForm", "Recommended:"), "DBEdit9", "LuxsNeed"},
        {"Label39", QT_TRANSLATE_NOOP("TProjectForm", "Selected Luxes:"), "DBEdit10", "LuxsSelect"},
    };
    for (const Row &r : needs) {
        // The offset of 2 centres an 18 pixel caption on a 22 pixel edit field. The status caption
        // further down uses 6 for the same reason, beside a shape 30 pixels high.
        label(Panel12, r.label, QString::fromLatin1(r.text))->setGeometry(8, y + 2, 95, 18);
        auto *e = new TDBEdit(Panel12);
        e->setObjectName(QString::fromLatin1(r.value));
        e->setGeometry(105, y, 115, 22);
        // The field is for display only. A typed LuxsNeed would be overwritten the next time the
        // room is selected in a writable project.
        e->setDBReadOnly(true);
        e->setDataSource(DM1->DataSourceBuildingLEDmaster);
        e->setDataField(QString::fromLatin1(r.field));
        y += 26;
    }
    label(Panel12, "Label40", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Room Status:")))->setGeometry(8, y + 6, 95, 18);
    Shape1 = new TShape(Panel12);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(105, y, 115, 30);
    Shape1->setBrushColor(QColor(255, 0, 0));
    // The layout keeps the status text centred on the shape and makes the label fill it, whatever
    // the size of the shape.
    auto *shapeLayout = new QHBoxLayout(Shape1);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    Label45 = new QLabel(QStringLiteral("NO"), Shape1);
    Label45->setObjectName(QStringLiteral("Label45"));
    Label45->setAlignment(Qt::AlignCenter);
    Label45->setFont(boldOf(Label45));
    shapeLayout->addWidget(Label45);

    // Gets no geometry here. TabSheet8Show() places it at x = 230, just right of the value column,
    // whose widest controls end at 105 + 120 = 225.
    Panel15 = new QWidget(Panel12);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    auto *p15 = new QVBoxLayout(Panel15);
    p15->setContentsMargins(0, 2, 2, 2);
    p15->setSpacing(2);
    DBGrid3 = new TDBGrid(Panel15);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    const auto centre = Qt::AlignHCenter;
    TColumn qty = col("Quantity", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Quantity")), 55, centre);
    // The only column of this list that can be edited; bold type and the yellow background mark it
    // as such. The pick list offers 1 to 9 as shortcuts, and larger numbers are typed.
    qty.readOnly = false;
    qty.bold = true;
    qty.color = QColor(255, 255, 159);
    for (int i = 1; i <= 9; ++i)
        qty.pickList << QString::number(i);
    qty.pickListTyped = true; // any whole number from 0 may be typed
    qty.typedMinimum = 0;
    // The order matters: TabSheet8Show() adjusts column 1, the name, by its index. A column
    // inserted before it would get the variable width instead. The widths of the other six add up
    // to 285 pixels.
    DBGrid3->setColumns({col("SKU", QStringLiteral("SKU"), 40, Qt::AlignLeft),
                         col("Name", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Name")), 200, Qt::AlignLeft),
                         col("Socket", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Socket")), 35, centre),
                         col("PowerLED", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Power")), 60, centre),
                         col("Lumens", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Lumens")), 60, centre),
                         col("Color", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Color")), 35, centre), qty});
    DBGrid3->setDataSource(DM1->DataSourceBuildingLEDslave);
    DBGrid3->setConfirmDelete(true);
    DBGrid3->setShowGrid(true);
    DBGrid3->setTabKeyNavigation(true);
    DBGrid3->setCellPadding(2); // the narrow columns fit their values
    DBGrid3->horizontalHeader()->setSectionsMovable(false);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is the viewport that maps
    // it to the screen. Mapping through the grid itself would shift the menu by the height of the
    // header.
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(DBGrid3->viewport()->mapToGlobal(p)); });
    p15->addWidget(DBGrid3, 1);

    DBNavigator5 = new TDBNavigator(Panel15);
    DBNavigator5->setObjectName(QStringLiteral("DBNavigator5"));
    DBNavigator5->setVisibleButtons(TDBNavigator::nbFirst | TDBNavigator::nbPrior | TDBNavigator::nbNext |
                                    TDBNavigator::nbLast | TDBNavigator::nbDelete | TDBNavigator::nbEdit |
                                    TDBNavigator::nbPost | TDBNavigator::nbCancel | TDBNavigator::nbRefresh);
    DBNavigator5->setFlat(true);
    DBNavigator5->setConfirmDelete(true);
    // The navigator shares its data source with DBGrid3, so its buttons act on the row that is
    // current in the grid.
    DBNavigator5->setDataSource(DM1->DataSourceBuildingLEDslave);
    DBNavigator5->setFixedHeight(25);
    p15->addWidget(DBNavigator5);

    auto *pageControl6 = new QTabWidget(TabSheet8);
    pageControl6->setObjectName(QStringLiteral("PageControl6"));
    // Takes all the height left over, since Panel12 above it is fixed.
    v->addWidget(pageControl6, 1);
    buildCatalogPage(pageControl6);

    // Panel12 and the grid are watched besides the tab because each gets its final size at a
    // different moment, and TabSheet8Show() computes from both. The cast gives the list one
    // element type, which the braces need.
    for (QWidget *w : {TabSheet8, Panel12, static_cast<QWidget *>(DBGrid3)})
        w->installEventFilter(this);
}

// Lets the shared BuildCatalogPage() create the controls, keeps pointers to those the handlers
// use, and connects them. PopupMenu1 must exist by now.
void TLedDataPage::buildCatalogPage(QTabWidget *pages)
{
    const CatalogPageParts c = BuildCatalogPage(pages, QString(), QIcon(QStringLiteral(":/images/full_screen.svg")),
                                                QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Full Screen")), true);
    TabSheet9 = c.page;
    ComboBox1 = c.kindBox;
    Edit1 = c.skuEdit;
    Edit2 = c.nameEdit;
    BitBtn1 = c.clearButton;
    BitBtn2 = c.rightButton;
    DBCtrlGrid1 = c.grid;
    DBNavigator4 = c.navigator;
    // The add icon and the info panel may be missing: eventFilter() and TabSheet9Show() test these
    // two pointers before using them.
    Image20 = c.panel.addIcon;
    Panel14 = c.panel.infoPanel;
    DBCtrlGrid1->setContextMenu(PopupMenu1);

    // The three search inputs share one handler, which reads all of them again, so it does not
    // matter which one changed. The text fields filter with each keystroke. Code that sets several
    // inputs at once blocks their signals and calls the handler itself.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded(this, &TLedDataPage::ComboBox1Change));
    connect(Edit1, &QLineEdit::textChanged, this, guarded(this, &TLedDataPage::ComboBox1Change));
    connect(Edit2, &QLineEdit::textChanged, this, guarded(this, &TLedDataPage::ComboBox1Change));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TLedDataPage::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(this, &TLedDataPage::BitBtn2Click));
    connect(DBCtrlGrid1, &TDBCtrlGrid::DblClick, this, guarded(this, &TLedDataPage::DBCtrlGrid1DblClick));
    // The tab is watched for show and resize, the grid for mouse releases on the painted add icon.
    TabSheet9->installEventFilter(this);
    DBCtrlGrid1->installEventFilter(this);
}

// Builds the tab shown while a building or floor is selected. TabSheet10Show() supplies the prompt
// and the picture for the project's kind; the text set here is what appears if the kind is none of
// the three known ones.
void TLedDataPage::buildNoRoomPage()
{
    TabSheet10 = new QWidget;
    TabSheet10->setObjectName(QStringLiteral("TabSheet10"));
    PageControl5->addTab(TabSheet10, QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Information - no room selected")));
    auto *v = new QVBoxLayout(TabSheet10);
    RoomLabel = label(TabSheet10, "RoomLabel", QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Please Select Room / Office Room / Industry Workshop")));
    QFont f = RoomLabel->font();
    f.setPixelSize(16);
    RoomLabel->setFont(f);
    v->addWidget(RoomLabel);
    RoomPicture = label(TabSheet10, "RoomPicture", QString());
    RoomPicture->setAlignment(Qt::AlignCenter);
    // the picture follows the page's size, never the other way round
    RoomPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    v->addWidget(RoomPicture, 1);
    // Each entry pairs the address of a member pointer with its object name and image, so the loop
    // below can fill the members. The three labels stay hidden and only store pictures;
    // RoomPicture shows a scaled copy of one of them.
    const struct { QLabel **target; const char *name, *image; } pics[] = {
        {&RoomImageHome, "RoomImageHome", ":/images/no_room_home.svg"},
        {&RoomImageOffice, "RoomImageOffice", ":/images/no_room_office.svg"},
        {&RoomImageIndustry, "RoomImageIndustry", ":/images/no_room_industry.svg"},
    };
    // The images are rendered once, within 480 x 360, and TabSheet10Show() scales that pixmap. On
    // a larger page the picture is therefore enlarged from pixels, not drawn again from the SVG.
    for (const auto &p : pics) {
        *p.target = label(TabSheet10, p.name, QString());
        (*p.target)->setPixmap(QIcon(QString::fromLatin1(p.image)).pixmap(480, 360));
        (*p.target)->hide();
    }
    auto *buttons = new QHBoxLayout;
    auto *speedButton3 = new QToolButton(TabSheet10);
    speedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    speedButton3->setText(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Go Back")));
    speedButton3->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Go to build data screen")));
    speedButton3->setIcon(QIcon(QStringLiteral(":/images/tb_house.svg")));
    speedButton3->setIconSize(QSize(24, 24));
    speedButton3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    speedButton3->setAutoRaise(true);
    speedButton3->setCursor(Qt::PointingHandCursor);
    auto *speedButton6 = new QToolButton(TabSheet10);
    speedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    speedButton6->setText(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Specification")));
    speedButton6->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Go to build specification")));
    speedButton6->setIcon(QIcon(QStringLiteral(":/images/tb_report.svg")));
    speedButton6->setIconSize(QSize(24, 24));
    speedButton6->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    speedButton6->setAutoRaise(true);
    speedButton6->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(speedButton3);
    // The stretch pushes the two buttons to opposite edges.
    buttons->addStretch(1);
    buttons->addWidget(speedButton6);
    v->addLayout(buttons);
    connect(speedButton3, &QToolButton::clicked, this, &TLedDataPage::BuildDataRequested);
    connect(speedButton6, &QToolButton::clicked, this, &TLedDataPage::ReportRequested);
    TabSheet10->installEventFilter(this);
}

// Builds PopupMenu1 for the catalogue and PopupMenu2 for the room's article list. It also connects
// the table signals that keep the add commands enabled or disabled.
void TLedDataPage::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto *more = PopupMenu1->addAction(QIcon(QStringLiteral(":/images/add_more.svg")), QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Add more articles")));
    more->setObjectName(QStringLiteral("Addmorearticles1"));
    connect(more, &QAction::triggered, this, guarded(this, &TLedDataPage::Addmorearticles1Click));
    // m_addActions collects the commands that updateAddCommands() switches together: this one and
    // the nine quantities below. An add command left out of the list would stay enabled with
    // nothing to add.
    m_addActions << more;
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    // Object names for the quantities 1 to 9, in that order. The loop reads names[n - 1], so n = 5
    // gives N5pieces1 with the text "5 pieces". A longer loop needs more entries here.
    const char *names[] = {"N11", "N21", "N31", "N41", "N5pieces1", "N6pieces1", "N7pieces1", "N8pieces1", "N91"};
    for (int n = 1; n <= 9; ++n) {
        auto *a = PopupMenu1->addAction(n == 1 ? QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "1 piece")) : QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "%1 pieces")).arg(n));
        a->setObjectName(QString::fromLatin1(names[n - 1]));
        // n is captured by value, so each action keeps its own quantity after the loop has ended.
        connect(a, &QAction::triggered, this, [this, n] { guardedCall([&] { AddArticles(n); }); });
        m_addActions << a;
    }
    // adding needs an article: with a filter that matches nothing the items are off
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TLedDataPage::updateAddCommands);
    // These are the three tables canAdd() looks at. Listening to them keeps the actions right
    // between openings of the menu too, for instance when a table is closed or a filter empties
    // the catalogue.
    for (TTable *t : {DM1->DataBase, DM1->BuildingLEDmaster, DM1->BuildingLEDslave}) {
        connect(t, &TTable::dataChanged, this, &TLedDataPage::updateAddCommands);
        connect(t, &TTable::stateChanged, this, &TLedDataPage::updateAddCommands);
    }

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto *view = PopupMenu2->addAction(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "View Picture")));
    view->setObjectName(QStringLiteral("ViewPicture1"));
    connect(view, &QAction::triggered, this, guarded(this, &TLedDataPage::DBGrid3DblClick));
    PopupMenu2->addSeparator()->setObjectName(QStringLiteral("N4"));
    auto *search = PopupMenu2->addAction(QIcon(QStringLiteral(":/images/find_db.svg")), QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Search in DataBase")));
    search->setObjectName(QStringLiteral("SearchinDataBase1"));
    connect(search, &QAction::triggered, this, guarded(this, &TLedDataPage::SearchinDataBase1Click));
}

// Runs the layout handlers when a watched widget is shown or resized, and turns a click on the
// painted add icon into a command. Events are observed, not consumed: each goes on to the base
// class.
bool TLedDataPage::eventFilter(QObject *watched, QEvent *e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::Show || t == QEvent::Resize) {
        // TabSheet8Show() can itself resize the panel's children and so bring control back here.
        // It compares before it sets, which lets the repetition settle.
        if (watched == TabSheet8 || watched == Panel12 || watched == DBGrid3)
            guardedCall([this] { TabSheet8Show(); });
        else if (watched == TabSheet9)
            guardedCall([this] { TabSheet9Show(); });
        else if (watched == TabSheet10)
            guardedCall([this] { TabSheet10Show(); });
    } else if (t == QEvent::MouseButtonRelease && watched == DBCtrlGrid1 && Image20) {
        // the panel is painted, not live: find the icon under the pointer
        auto *me = static_cast<QMouseEvent *>(e);
        const QPoint p = me->position().toPoint();
        // The row test is needed because the modulo below would also map a point beneath the last
        // row to a spot inside a panel, and a click on empty space could hit the icon.
        if (me->button() == Qt::LeftButton && DBCtrlGrid1->rowAt(p) >= 0) {
            // Reduces the point to coordinates within one panel, since all rows are painted from
            // the same one. With a panel height of 100, for example, y = 230 lies in the third row
            // and becomes 30.
            const QPoint inPanel(p.x(), p.y() % DBCtrlGrid1->panelHeight());
            if (Image20->geometry().contains(inPanel))
                guardedCall([this] { Addmorearticles1Click(); });
        }
    }
    return QWidget::eventFilter(watched, e);
}
