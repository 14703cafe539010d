// The LED-data page: the room tree and the lighting requirement of a room.
#include "project/LedDataPage.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "project/RoomTypes.h"

#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The values index the icon array in treeImage(), so both must keep the same order, and a new
// value needs an icon at the same position.
enum TreeImage { ImgHome, ImgOffice, ImgIndustry, ImgFloor, ImgRoom };

// The icons are created on the first call and live until the program ends, so the returned
// reference stays valid. The index is not range-checked.
const QIcon &treeImage(TreeImage i)
{
    static const QIcon icons[] = {
        QIcon(QStringLiteral(":/images/tree_home.svg")),  QIcon(QStringLiteral(":/images/tree_office.svg")),
        QIcon(QStringLiteral(":/images/tree_industry.svg")), QIcon(QStringLiteral(":/images/tree_floor.svg")),
        QIcon(QStringLiteral(":/images/tree_room.svg")),
    };
    return icons[i];
}

/// "True"/"Yes" in any letter case; an empty text is not active.
bool isActive(const QString &s) { return ReadsAsTrue(s); }

} // namespace

// Rebuilds the tree from the active floors and rooms, resets the catalogue's kind and opens the
// tables a room needs. Selecting the first node comes last, because that runs TreeView1Change(),
// which relies on the finished map and the open tables.
void TLedDataPage::TabSheet5Show()
{
    TTable *floors = DM1->BuildingMaster;
    TTable *rooms = DM1->BuildingSlave;
    const QString kind = DM1->projectKind();

    // Keeps TreeView1Change() from running while the tree and treeview_id are out of step. If an
    // exception leaves the method, the destructor lifts the block.
    QSignalBlocker blockTree(TreeView1);
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    treeview_id.clear();

    // the tree lists every room of each floor: a room filter left from an
    // earlier visit must not hide them, and the floors table must be open
    rooms->setFiltered(false);
    if (!floors->active())
        floors->open();
    if (!rooms->active())
        rooms->open();

    // the map grows with the tree, so a building of any size is shown whole
    auto addNode = [this](QTreeWidgetItem *parent, const QString &text, TreeImage img, int id) {
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        node->setText(0, text);
        node->setIcon(0, treeImage(img));
        // The node stores its position in treeview_id, taken before the entry is added. For one
        // building, one floor and a room with ID 7 the nodes hold 0, 1 and 2, and the map is {-1,
        // -1, 7}. Clearing one without the other would break the lookup.
        node->setData(0, Qt::UserRole, int(treeview_id.size()));
        treeview_id.push_back(id);
        return node;
    };

    // Stays null for an unknown kind; addNode() then places the floors at the top level.
    QTreeWidgetItem *building = nullptr;
    if (kind == KindHome)
        building = addNode(nullptr, QStringLiteral("Home"), ImgHome, -1);
    else if (kind == KindOffice)
        building = addNode(nullptr, QStringLiteral("Office"), ImgOffice, -1);
    else if (kind == KindIndustry)
        building = addNode(nullptr, QStringLiteral("Industry"), ImgIndustry, -1);

    // Keeps bound controls from following every step of the loops. Each disable needs its enable
    // on both ways out, which is why the catch block repeats them before it rethrows.
    floors->disableControls();
    rooms->disableControls();
    try {
        TField *floorName = floors->fieldByName(QStringLiteral("Floor"));
        TField *floorActive = floors->fieldByName(QStringLiteral("FloorActive"));
        TField *roomId = rooms->fieldByName(QStringLiteral("ID"));
        TField *roomName = rooms->fieldByName(QStringLiteral("Room"));
        TField *roomActive = rooms->fieldByName(QStringLiteral("RoomActive"));
        TField *area = rooms->fieldByName(QStringLiteral("AREA"));
        const QChar point = FieldFormat::decimalPoint();
        floors->first();
        rooms->first();
        for (; !floors->isEmpty() && !floors->eof(); floors->next()) {
            if (!isActive(floorActive->asString()))
                continue;
            QTreeWidgetItem *floor = addNode(building, floorName->asString(), ImgFloor, -1);
            // There is no test for the floor here: the loop relies on the rooms table being
            // limited to the current floor while the floors table is open.
            for (rooms->first(); !rooms->isEmpty() && !rooms->eof(); rooms->next()) {
                if (!isActive(roomActive->asString()))
                    continue;
                // An area of 12.5 in a room named Kitchen gives "Kitchen / 12.50 m2", or "12,50"
                // where the decimal sign is a comma. The replacement touches the number only, so
                // dots in the room's name survive.
                addNode(floor,
                        roomName->asString() + QStringLiteral(" / ") + QString::asprintf("%3.2f", area->asFloat()).replace(u'.', point) +
                            QStringLiteral(" m2"),
                        ImgRoom, int(roomId->asInteger()));
            }
        }
    } catch (...) {
        rooms->enableControls();
        floors->enableControls();
        TreeView1->setUpdatesEnabled(true);
        throw;
    }
    rooms->enableControls();
    floors->enableControls();
    TreeView1->expandAll();
    TreeView1->setUpdatesEnabled(true);

    {
        // With the signal blocked, the filter is applied exactly once by the call below, even if
        // the index was already 0.
        const QSignalBlocker blockKind(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change();

    // from here the rooms table holds every room of the project
    floors->close();
    DM1->BuildingLEDmaster->open();
    DM1->BuildingLEDslave->open();

    // Cleared while signals are still blocked, so that selecting the first node afterwards counts
    // as a change and does run TreeView1Change(). That node is a building or floor, which brings
    // up the no-room tab.
    TreeView1->setCurrentItem(nullptr);
    blockTree.unblock();
    if (QTreeWidgetItem *first = TreeView1->topLevelItem(0))
        TreeView1->setCurrentItem(first);
    else
        showRoomTab(false);
    TreeView1->setFocus();
}

// Swaps the two tabs so that one is visible. The wanted tab is shown and made current before the
// other is hidden, so the tab widget never has to choose a replacement itself.
void TLedDataPage::showRoomTab(bool room)
{
    const int shown = PageControl5->indexOf(room ? TabSheet8 : TabSheet10);
    const int hidden = PageControl5->indexOf(room ? TabSheet10 : TabSheet8);
    // Has to be read before the switch. A tab that was already current gets no show event, so
    // TabSheet10Show() is called directly in that case.
    const bool wasCurrent = PageControl5->currentIndex() == shown;
    PageControl5->setTabVisible(shown, true);
    PageControl5->setCurrentIndex(shown);
    PageControl5->setTabVisible(hidden, false);
    // the no-room prompt follows the project's kind even when the page stays
    if (!room && wasCurrent)
        TabSheet10Show();
}

// For a room, filters the rooms table to it, stores its requirement and refreshes its article
// list. Buildings and floors map to -1 and only bring up the no-room tab.
void TLedDataPage::TreeView1Change(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const int i = node->data(0, Qt::UserRole).toInt();
    const int k = i >= 0 && i < int(treeview_id.size()) ? treeview_id[size_t(i)] : -1;
    if (k < 0) {
        showRoomTab(false);
        return;
    }
    showRoomTab(true);

    TTable *rooms = DM1->BuildingSlave;
    rooms->setFiltered(false);
    rooms->setFilter(Filter::equals(QStringLiteral("ID"), k));
    rooms->setFiltered(true);
    if (rooms->isEmpty())
        return; // the room was deleted meanwhile

    const QString kind = DM1->projectKind();
    const double factor = RequirementFactor(rooms->fieldByName(QStringLiteral("Type_Room"))->asString(), kind,
                                            rooms->fieldByName(QStringLiteral("Z"))->asFloat());
    double walls = rooms->fieldByName(QStringLiteral("WallColorK"))->asFloat();
    // A wall factor of 0 counts as not set; multiplying by it would wipe out the requirement. With
    // area 20 and factor 5, PowerNeed is 20 * 5 * 1 = 100.
    if (walls == 0)
        walls = 1;

    TTable *need = DM1->BuildingLEDmaster;
    // a project open read-only shows the requirement as it was stored
    if (!need->readOnly()) {
        need->edit(); // appends the room's requirement row the first time
        need->fieldByName(QStringLiteral("PowerNeed"))
            ->setAsFloat(rooms->fieldByName(QStringLiteral("AREA"))->asFloat() * factor * walls);
        need->fieldByName(QStringLiteral("LuxsNeed"))->setAsFloat(rooms->fieldByName(QStringLiteral("Luxs"))->asFloat());
        need->post();
    }
    // Comes after the post, so the recalculation finds the new requirement, and outside the
    // condition, so a read-only project gets its list refreshed too.
    DM1->BuildingLEDslave->refresh(); // runs the recalculation
}

// Sets the prompt and picture for the project's kind and fits the picture to the space available.
// For an unknown kind, both stay as they are.
void TLedDataPage::TabSheet10Show()
{
    const QString kind = DM1->projectKind();
    QLabel *source = nullptr;
    if (kind == KindHome) {
        RoomLabel->setText(Messages::SelectRoom());
        source = RoomImageHome;
    } else if (kind == KindOffice) {
        RoomLabel->setText(Messages::SelectOfficeRoom());
        source = RoomImageOffice;
    } else if (kind == KindIndustry) {
        RoomLabel->setText(Messages::SelectIndustryHall());
        source = RoomImageIndustry;
    }
    if (!source)
        return;
    const QPixmap pic = source->pixmap();
    // Scaling needs a loaded picture and a label that already has a size. A 480 x 360 picture in
    // an 800 x 300 label becomes 400 x 300. Otherwise it is set unscaled, and the next resize fits
    // it.
    if (!pic.isNull() && RoomPicture->width() > 0 && RoomPicture->height() > 0)
        RoomPicture->setPixmap(pic.scaled(RoomPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        RoomPicture->setPixmap(pic);
    RoomPicture->setProperty("kindPicture", source->objectName());
}

// Gives the article list the width right of the figures, and its name column what the other
// columns leave. A Panel12 of 900 makes Panel15 670 wide and the grid 668 after the margin, so the
// name gets 268. The grid's own resize event calls this again once its layout has run.
void TLedDataPage::TabSheet8Show()
{
    const int w = qMax(0, Panel12->width() - 230);
    if (Panel15->geometry() != QRect(230, 0, w, Panel12->height()))
        Panel15->setGeometry(230, 0, w, Panel12->height());
    const int nameWidth = qMax(20, DBGrid3->width() - 400);
    if (DBGrid3->columnWidth(1) != nameWidth)
        DBGrid3->setColumnWidthPx(1, nameWidth);
}
