// The three building-data pages of the editor. They share one layout and
// differ only in component names and a few captions, so one routine builds
// them from a table of names.

#include "project/ProjectUnit.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/ErrorReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// kPages fills this struct by position, so a new field must go in at the same place here and in
// all three rows. Two neighbouring names swapped in the table still compile and land on the wrong
// controls. The pointers refer to string literals, so nothing has to be freed.
struct PageNames {
    const char *tab, *tabCaption, *kindIcon;
    const char *header, *icon, *banner, *pageSet, *buildSheet;
    const char *floorsPanel, *floorsTop, *floorCountLabel, *floorCount, *floorsGrid, *floorFlag, *floorNotesLabel,
        *floorNotes, *floorsNav;
    const char *strip1, *strip1Image, *strip2, *strip2Image;
    const char *roomsPanel, *roomsTop, *roomCountLabel, *roomCount, *roomsGrid, *roomFlag, *roomNotesLabel,
        *roomNotes, *roomsNav;
    const char *roomPanel, *roomTitle;
    const char *widthLabel, *width, *lengthLabel, *length, *heightLabel, *height, *areaLabel, *area, *volLabel,
        *vol;
    const char *manualArea;
    const char *typeLabel, *type, *normLabel, *norm, *wallLabel, *wall;
    const char *preview;
    // In the order of previewFields in buildDataPage: X, Z, Y, AREA, VOL. Each name serves twice,
    // once for the shown value and once with "Label" appended for its caption, as in DBText3 and
    // DBText3Label.
    const char *previewTexts[5];
    const char *nextStep;
    // captions that differ by kind
    const char *roomCountCaption, *roomsTitle, *roomFlagCaption, *roomNotesCaption, *roomTitleCaption,
        *typeCaption;
};

// Index 0 is home, 1 office, 2 industry. The lists and handler tables in buildDataPage and the
// fixed m_pages indexes in the handlers use the same order, so the rows cannot be moved on their
// own. QT_TRANSLATE_NOOP only marks a text for extraction and leaves the plain literal, which is
// why it can stand in a constant table.
const PageNames kPages[3] = {
    {"TabSheet2", QT_TRANSLATE_NOOP("TProjectForm", "House Data"), "home",
     "Panel2", "Image8", "Image19", "PageControl3", "TabSheet6",
     "Panel4", "Panel5", "Label46", "ComboBox2", "DBGrid1", "DBCheckBox1", "Label1", "DBMemo2", "DBNavigator2",
     "Panel8", "Image11", "Panel9", "Image12",
     "Panel6", "Panel7", "Label85", "ComboBox3", "DBGrid2", "DBCheckBox2", "Label2", "DBMemo3", "DBNavigator3",
     "Panel10", "Label11",
     "Label12", "DBEdit5", "Label13", "DBEdit6", "Label14", "DBComboBox1", "Label15", "DBEdit7", "Label16", "DBEdit8",
     "CheckBox1",
     "Label42", "DBComboBox2", "Label43", "DBEdit12", "Label44", "DBComboBox3",
     "Image18", {"DBText3", "DBText4", "DBText5", "DBText6", "DBText7"},
     "SpeedButton1",
     QT_TRANSLATE_NOOP("TProjectForm", "Enter number of rooms:"), QT_TRANSLATE_NOOP("TProjectForm", "Rooms"), QT_TRANSLATE_NOOP("TProjectForm", "Activate Room"), QT_TRANSLATE_NOOP("TProjectForm", "Room information"), QT_TRANSLATE_NOOP("TProjectForm", "This Room"), QT_TRANSLATE_NOOP("TProjectForm", "Type of Room")},
    {"TabSheet3", QT_TRANSLATE_NOOP("TProjectForm", "Office Data"), "office",
     "Panel16", "Image26", "Image27", "PageControl7", "TabSheet11",
     "Panel18", "Panel19", "Label86", "ComboBox4", "DBGrid4", "DBCheckBox3", "Label53", "DBMemo4", "DBNavigator6",
     "Panel22", "Image32", "Panel23", "Image33",
     "Panel20", "Panel21", "Label87", "ComboBox5", "DBGrid5", "DBCheckBox4", "Label54", "DBMemo5", "DBNavigator7",
     "Panel24", "Label55",
     "Label56", "DBEdit11", "Label57", "DBEdit13", "Label58", "DBComboBox4", "Label59", "DBEdit14", "Label60",
     "DBEdit15",
     "CheckBox2",
     "Label66", "DBComboBox5", "Label67", "DBEdit16", "Label68", "DBComboBox6",
     "Image39", {"DBText20", "DBText21", "DBText22", "DBText23", "DBText24"},
     "SpeedButton4",
     QT_TRANSLATE_NOOP("TProjectForm", "Enter number of rooms:"), QT_TRANSLATE_NOOP("TProjectForm", "Office Rooms"), QT_TRANSLATE_NOOP("TProjectForm", "Activate Office Room"), QT_TRANSLATE_NOOP("TProjectForm", "Office Room information"), QT_TRANSLATE_NOOP("TProjectForm", "This Office Room"),
     QT_TRANSLATE_NOOP("TProjectForm", "Type of Room")},
    {"TabSheet4", QT_TRANSLATE_NOOP("TProjectForm", "Industry Data"), "industry",
     "Panel17", "Image28", "Image29", "PageControl8", "TabSheet12",
     "Panel27", "Panel28", "Label88", "ComboBox6", "DBGrid6", "DBCheckBox5", "Label69", "DBMemo6", "DBNavigator8",
     "Panel31", "Image42", "Panel32", "Image43",
     "Panel29", "Panel30", "Label89", "ComboBox7", "DBGrid7", "DBCheckBox6", "Label70", "DBMemo7", "DBNavigator9",
     "Panel33", "Label71",
     "Label72", "DBEdit17", "Label73", "DBEdit18", "Label74", "DBComboBox7", "Label75", "DBEdit19", "Label76",
     "DBEdit20",
     "CheckBox3",
     "Label82", "DBComboBox8", "Label83", "DBEdit21", "Label84", "DBComboBox9",
     "Image49", {"DBText25", "DBText26", "DBText27", "DBText28", "DBText29"},
     "SpeedButton5",
     QT_TRANSLATE_NOOP("TProjectForm", "Enter number of halls:"), QT_TRANSLATE_NOOP("TProjectForm", "Workshop Halls"), QT_TRANSLATE_NOOP("TProjectForm", "Activate Workshop Room"), QT_TRANSLATE_NOOP("TProjectForm", "Room information"), QT_TRANSLATE_NOOP("TProjectForm", "This Workshop"),
     QT_TRANSLATE_NOOP("TProjectForm", "Type of Workshop Room")},
};

// Both list panels of a page use this set, so a change here shows on six navigators, two on each
// of the three pages.
const TDBNavigator::Buttons kNavButtons = TDBNavigator::nbFirst | TDBNavigator::nbPrior | TDBNavigator::nbNext |
                                          TDBNavigator::nbLast | TDBNavigator::nbInsert | TDBNavigator::nbDelete |
                                          TDBNavigator::nbPost | TDBNavigator::nbCancel;

// Returns the widget with its own type, so it can be created, named and stored in one expression.
// Qt keeps its own copy of the name, so the characters need to live only as long as the call.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The image is a bare resource name: "home" becomes ":/images/home.svg". Going through QIcon lets
// the drawing be rendered for the size asked for.
QLabel *picture(QWidget *parent, const char *name, const char *image, QSize size)
{
    auto *l = named(new QLabel(parent), name);
    l->setPixmap(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(image))).pixmap(size));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The text is read as Latin-1, so a caption with characters outside that set would come out
// garbled here.
QLabel *caption(QWidget *parent, const char *name, const char *text)
{
    return named(new QLabel(QLatin1String(text), parent), name);
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The list offers 1 to 9, but the box is editable, so a larger building can still be typed in.
// NoInsert keeps a typed number from joining the list.
QComboBox *countBox(QWidget *parent, const char *name)
{
    auto *box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 9; ++i)
        box->addItem(QString::number(i));
    box->setMaxVisibleItems(9);
    // one notch over an unfocused box would add or delete floors and rooms
    WheelOnlyWhenFocused(box);
    return box;
}

// Ties a data control to one field of a source. The source may be null, as it is for every control
// when there is no DM1; the page is then still laid out in full.
template <class C>
C *bound(C *c, const char *name, TDataSource *ds, const char *field)
{
    named(c, name);
    c->setDataSource(ds);
    c->setDataField(QLatin1String(field));
    return c;
}

} // namespace

// Builds page i, which must be 0, 1 or 2, fills m_pages[i] with the controls the handlers need
// later, and adds the finished tab to PageControl2. The parts go from the outside in: header,
// sheet, the two list panels, the room panel, then the signal connections once every control
// exists.
void TProjectForm::buildDataPage(int i)
{
    const PageNames &n = kPages[i];
    TBuildingPage &page = m_pages[i];
    static const QString kinds[] = {KindHome, KindOffice, KindIndustry};
    // The page keeps a pointer to its list and not a copy, so the lists must outlive the form.
    // roomTypeChange later looks up the norm in the same list that filled the box.
    static const QVector<RoomType> *lists[] = {&HomeRoomTypes(), &OfficeRoomTypes(), &IndustryRoomTypes()};
    page.kind = kinds[i];
    page.roomTypes = lists[i];
    // Industry halls get the tall heights of 5, 8 and 10 and leave out 2.6; homes and offices
    // share one list.
    page.heights = i == 2 ? QList<double>{2.5, 2.7, 3.0, 5.0, 8.0, 10.0} : QList<double>{2.5, 2.6, 2.7, 3.0};
    // All three pages use the same two sources. Whatever page is in front, it therefore edits the
    // same floor and room rows.
    TDataSource *floors = DM1 ? DM1->DataSourceBuildingMaster : nullptr;
    TDataSource *rooms = DM1 ? DM1->DataSourceBuildingSlave : nullptr;

    // Created without a parent: addTab at the end of the routine hands it to PageControl2, which
    // then owns it and everything below it.
    QWidget *tab = named(new QWidget, n.tab);
    page.tab = tab;
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(0);

    // header strip
    QFrame *header = panel(tab, n.header);
    header->setFixedHeight(75);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    QLabel *icon = picture(header, n.icon, n.kindIcon, QSize(64, 64));
    headerLayout->addWidget(icon);
    auto *texts = new QVBoxLayout;
    // The three header texts have no names in the table, so theirs are derived from the header, as
    // in "Panel2Title". The temporary byte array lasts until the whole expression is done, which
    // is long enough because the name is copied.
    auto *title = caption(header, (QByteArray(n.header) + "Title").constData(), QT_TRANSLATE_NOOP("TProjectForm", "Data for your light project"));
    // Kept in a variable because the room title and the recommended norm further down use the same
    // bold font.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    texts->addWidget(title);
    texts->addWidget(caption(header, (QByteArray(n.header) + "Line1").constData(), QT_TRANSLATE_NOOP("TProjectForm", "Describe in detail your building.")));
    texts->addWidget(caption(header, (QByteArray(n.header) + "Line2").constData(),
                             QT_TRANSLATE_NOOP("TProjectForm", "This information is needed for subsequent calculations.")));
    headerLayout->addLayout(texts, 1);
    QLabel *banner = picture(header, n.banner, "banner", QSize(300, 64));
    headerLayout->addWidget(banner);
    tabLayout->addWidget(header);

    auto *pageSet = named(new QTabWidget(tab), n.pageSet);
    // Also without a parent; pageSet takes it over on the next line. The layouts below hang on the
    // sheet, not on the tab.
    QWidget *sheet = named(new QWidget, n.buildSheet);
    pageSet->addTab(sheet, QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Building Data")));
    tabLayout->addWidget(pageSet, 1);
    auto *row = new QHBoxLayout(sheet);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);

    // a floors or rooms panel: count box on top, grid, flag, notes, navigator
    struct ListPanel {
        QFrame *frame, *top;
        QComboBox *count;
        TDBGrid *grid;
    };
    // Builds one list panel but leaves placing it to the caller, since a strip has to go between
    // the two panels. Only the four pointers used later are returned; the flag, notes and
    // navigator are fetched by name afterwards.
    auto listPanel = [&](const char *frameName, const char *topName, const char *countLabel, const char *countCaption,
                         const char *countName, const char *gridName, const char *field, const char *gridTitle,
                         const char *flagName, const char *flagCaption, const char *flagField, const char *notesLabel,
                         const char *notesCaption, const char *notesName, const char *notesField, const char *navName,
                         TDataSource *ds) {
        QFrame *frame = panel(sheet, frameName);
        frame->setFixedWidth(193);
        auto *v = new QVBoxLayout(frame);
        v->setContentsMargins(4, 4, 4, 4);
        QFrame *top = named(new QFrame(frame), topName);
        auto *tv = new QVBoxLayout(top);
        tv->setContentsMargins(0, 0, 0, 0);
        tv->addWidget(caption(top, countLabel, countCaption));
        QComboBox *count = countBox(top, countName);
        tv->addWidget(count);
        v->addWidget(top);
        auto *grid = named(new TDBGrid(frame), gridName);
        // Grid, flag, notes and navigator of a panel share one source, so they all follow the same
        // current row.
        grid->setDataSource(ds);
        TColumn col;
        col.fieldName = QLatin1String(field);
        col.title = QLatin1String(gridTitle);
        // The frame is 193 wide and loses 4 on each side to the margins, which leaves 185. A
        // column of 155 keeps 30 of that free for the rest of the grid.
        col.width = 155;
        grid->setColumns({col});
        v->addWidget(grid, 1);
        auto *flag = bound(new TDBCheckBox(frame), flagName, ds, flagField);
        flag->setText(QLatin1String(flagCaption));
        v->addWidget(flag);
        v->addWidget(caption(frame, notesLabel, notesCaption));
        auto *memo = bound(new TDBMemo(frame), notesName, ds, notesField);
        memo->setFixedHeight(70);
        v->addWidget(memo);
        auto *nav = named(new TDBNavigator(frame), navName);
        nav->setDataSource(ds);
        nav->setVisibleButtons(kNavButtons);
        nav->setFixedHeight(25);
        v->addWidget(nav);
        return ListPanel{frame, top, count, grid};
    };
    // Unlike listPanel, this adds its frame to the row itself, so the place of the call decides
    // where the strip appears: floors, strip, rooms, strip, room panel.
    auto strip = [&](const char *frameName, const char *imageName, const char *image) {
        QFrame *frame = panel(sheet, frameName);
        frame->setFixedWidth(40);
        auto *v = new QVBoxLayout(frame);
        v->setContentsMargins(2, 2, 2, 2);
        QLabel *img = picture(frame, imageName, image, QSize(32, 32));
        v->addWidget(img);
        v->addStretch(1);
        // m_focusReturn gathers only the passive parts of the page, meaning frames and pictures;
        // no edit control is put in it.
        m_focusReturn << frame << img;
        row->addWidget(frame);
    };

    ListPanel fp = listPanel(n.floorsPanel, n.floorsTop, n.floorCountLabel, QT_TRANSLATE_NOOP("TProjectForm", "Enter number of floors:"), n.floorCount,
                             n.floorsGrid, "Floor", QT_TRANSLATE_NOOP("TProjectForm", "Floors"), n.floorFlag, QT_TRANSLATE_NOOP("TProjectForm", "Activate Floor"), "FloorActive",
                             n.floorNotesLabel, QT_TRANSLATE_NOOP("TProjectForm", "Floor information"), n.floorNotes, "FloorInfo", n.floorsNav, floors);
    row->addWidget(fp.frame);
    strip(n.strip1, n.strip1Image, "tree_floor");
    ListPanel rp = listPanel(n.roomsPanel, n.roomsTop, n.roomCountLabel, n.roomCountCaption, n.roomCount, n.roomsGrid,
                             "Room", n.roomsTitle, n.roomFlag, n.roomFlagCaption, "RoomActive", n.roomNotesLabel,
                             n.roomNotesCaption, n.roomNotes, "RoomInfo", n.roomsNav, rooms);
    row->addWidget(rp.frame);
    strip(n.strip2, n.strip2Image, "tree_room");
    page.floorCount = fp.count;
    page.roomCount = rp.count;
    page.floorsGrid = fp.grid;
    page.roomsGrid = rp.grid;
    m_focusReturn << fp.top << rp.top;
    // These are the widgets updateRoomControls switches off while there is no floor. The lookup by
    // name works only after listPanel has created them. The room count box is left out on purpose
    // of the rule: roomCountChange answers with a message in that case.
    page.roomControls = {rp.grid, sheet->findChild<QWidget *>(QLatin1String(n.roomFlag)),
                         sheet->findChild<QWidget *>(QLatin1String(n.roomNotes)),
                         sheet->findChild<QWidget *>(QLatin1String(n.roomsNav))};

    // the room panel
    QFrame *roomPanel = panel(sheet, n.roomPanel);
    row->addWidget(roomPanel, 1);
    m_focusReturn << roomPanel;
    auto *outer = new QHBoxLayout(roomPanel);
    // the room's edit controls, apart from the preview and the next-step button
    auto *fields = named(new QWidget(roomPanel), (QByteArray(n.roomPanel) + "Fields").constData());
    // One container stands for all the edit controls in it, because disabling a parent disables
    // its children. Enabling it again leaves alone a child that was disabled by itself, so the
    // volume field stays off.
    page.roomControls << fields;
    auto *form = new QGridLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(4);
    auto *roomTitle = caption(roomPanel, n.roomTitle, n.roomTitleCaption);
    roomTitle->setFont(bold);
    form->addWidget(roomTitle, 0, 0, 1, 2);
    int r = 1;
    // Puts a caption and its control on the next free row; row 0 holds the title, so r starts at
    // 1. The controls are created under roomPanel, but adding them to this layout moves them under
    // the fields container, and switching that container depends on it.
    auto field = [&](QWidget *label, QWidget *control) {
        form->addWidget(label, r, 0);
        form->addWidget(control, r, 1);
        ++r;
    };
    // X is the width, Y the length and Z the height. The exit handlers and the preview use these
    // field names too.
    page.width = bound(new TDBEdit(roomPanel), n.width, rooms, "X");
    field(caption(roomPanel, n.widthLabel, QT_TRANSLATE_NOOP("TProjectForm", "Width [m.]")), page.width);
    page.length = bound(new TDBEdit(roomPanel), n.length, rooms, "Y");
    field(caption(roomPanel, n.lengthLabel, QT_TRANSLATE_NOOP("TProjectForm", "Lenght [m.]")), page.length);
    page.height = bound(new TDBComboBox(roomPanel), n.height, rooms, "Z");
    page.height->setEditableText(true);
    field(caption(roomPanel, n.heightLabel, QT_TRANSLATE_NOOP("TProjectForm", "Height [m.]")), page.height);
    page.area = bound(new TDBEdit(roomPanel), n.area, rooms, "AREA");
    field(caption(roomPanel, n.areaLabel, QT_TRANSLATE_NOOP("TProjectForm", "Area [m2.]")), page.area);
    page.volume = bound(new TDBEdit(roomPanel), n.vol, rooms, "VOL");
    // The volume is calculated in DBEdit5Exit from the three sides and is not typed in.
    page.volume->setEnabled(false);
    field(caption(roomPanel, n.volLabel, QT_TRANSLATE_NOOP("TProjectForm", "Vol [m3.]")), page.volume);
    page.manualArea = named(new QCheckBox(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Enter Area [m2]")), roomPanel), n.manualArea);
    page.manualArea->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Click and enter area of room")));
    // This row has no caption, so it bypasses the field helper and must advance r itself. The five
    // fields above end on row 5, the check box takes row 6 and the room type goes to row 7.
    form->addWidget(page.manualArea, r++, 1);

    page.roomType = bound(new TDBComboBox(roomPanel), n.type, rooms, "Type_Room");
    page.roomType->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Select type of room")));
    // Needs page.roomTypes, which is set at the top of the routine.
    page.roomType->setItems(RoomTypeTexts(*page.roomTypes));
    field(caption(roomPanel, n.typeLabel, n.typeCaption), page.roomType);
    page.norm = bound(new TDBEdit(roomPanel), n.norm, rooms, "Luxs");
    // Read-only because roomTypeChange fills Luxs from the chosen room type.
    page.norm->setDBReadOnly(true);
    page.norm->setFont(bold);
    field(caption(roomPanel, n.normLabel, QT_TRANSLATE_NOOP("TProjectForm", "Recommended norm")), page.norm);
    page.wall = bound(new TDBComboBox(roomPanel), n.wall, rooms, "WallColor");
    page.wall->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Select type of walls")));
    page.wall->setItems(WallClassTexts());
    field(caption(roomPanel, n.wallLabel, QT_TRANSLATE_NOOP("TProjectForm", "Wall Color")), page.wall);
    // After the last field r is one past the used rows. The stretch on that empty row takes up
    // spare height and keeps the fields together at the top.
    form->setRowStretch(r, 1);
    form->setColumnMinimumWidth(1, 160);
    outer->addWidget(fields);

    // preview: the room picture and its dimensions as shown texts
    auto *preview = new QVBoxLayout;
    QLabel *image = picture(roomPanel, n.preview, "room_preview", QSize(220, 160));
    image->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Simple preview")));
    m_focusReturn << image;
    preview->addWidget(image);
    auto *values = new QGridLayout;
    const char *previewCaptions[] = {QT_TRANSLATE_NOOP("TProjectForm", "Width:"), QT_TRANSLATE_NOOP("TProjectForm", "Height:"), QT_TRANSLATE_NOOP("TProjectForm", "Lenght:"), QT_TRANSLATE_NOOP("TProjectForm", "Area:"), QT_TRANSLATE_NOOP("TProjectForm", "Vol:")};
    const char *previewFields[] = {"X", "Z", "Y", "AREA", "VOL"};
    // Names, captions and fields are matched by k. On the home page k = 1 gives DBText4 the field
    // Z and puts the caption "Height:" in DBText4Label. The texts are bound to the rooms source,
    // so they need no code of their own to follow the current room.
    for (int k = 0; k < 5; ++k) {
        values->addWidget(caption(roomPanel, (QByteArray(n.previewTexts[k]) + "Label").constData(),
                                  previewCaptions[k]),
                          k, 0);
        values->addWidget(bound(new TDBText(roomPanel), n.previewTexts[k], rooms, previewFields[k]), k, 1);
    }
    preview->addLayout(values);
    preview->addStretch(1);
    outer->addLayout(preview, 1);

    auto *next = named(new QToolButton(roomPanel), n.nextStep);
    next->setText(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Next Step")));
    next->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Go to calculation screen")));
    next->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    next->setIcon(QIcon(QStringLiteral(":/images/tb_led.svg")));
    next->setIconSize(QSize(32, 32));
    next->setMinimumSize(88, 52);
    outer->addWidget(next, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(next, &QToolButton::clicked, this, guarded(this, &TProjectForm::ToolButton5Click));

    m_focusReturn << header << icon << banner;

    // keyboard order of the room panel (disabled controls are skipped by Qt)
    QWidget *order[] = {page.width, page.length, page.area, page.volume, page.height, page.manualArea,
                        page.roomType, page.norm, page.wall};
    // Each call links one pair, so nine controls take eight calls and k stops one short of the
    // end. The order is not that of the form: height comes after area and volume here, though it
    // is the third field on the screen.
    for (int k = 0; k + 1 < int(std::size(order)); ++k)
        setTabOrder(order[k], order[k + 1]);

    // The height box is listed together with its line edit because an editable combo box takes its
    // typing through that separate child widget.
    for (QWidget *w : {static_cast<QWidget *>(page.width), static_cast<QWidget *>(page.length),
                       static_cast<QWidget *>(page.height), static_cast<QWidget *>(page.height->lineEdit()),
                       static_cast<QWidget *>(page.area)})
        m_dimensionControls << w;

    // handlers
    using H = void (TProjectForm::*)();
    // One handler per page, picked by i. Each is a one-line method that passes its page's control
    // or TBuildingPage to a shared routine, so the behaviour lives in that routine and not in the
    // tables.
    static const H floorHandlers[] = {&TProjectForm::ComboBox2Change, &TProjectForm::ComboBox4Change,
                                      &TProjectForm::ComboBox6Change};
    static const H roomHandlers[] = {&TProjectForm::ComboBox3Change, &TProjectForm::ComboBox5Change,
                                     &TProjectForm::ComboBox7Change};
    static const H typeHandlers[] = {&TProjectForm::DBComboBox2Change, &TProjectForm::DBComboBox5Change,
                                     &TProjectForm::DBComboBox8Change};
    static const H wallHandlers[] = {&TProjectForm::DBComboBox3Change, &TProjectForm::DBComboBox6Change,
                                     &TProjectForm::DBComboBox9Change};
    static const H manualHandlers[] = {&TProjectForm::CheckBox1Click, &TProjectForm::CheckBox2Click,
                                       &TProjectForm::CheckBox3Click};
    // currentTextChanged fires once per change of the text, for a picked item
    // and for every typed character alike
    connect(page.floorCount, &QComboBox::currentTextChanged, this, guarded(this, floorHandlers[i]));
    // The count boxes were filled long before this point. Connecting only now keeps the filling
    // from reaching the handlers, which add and delete rows.
    connect(page.roomCount, &QComboBox::currentTextChanged, this, guarded(this, roomHandlers[i]));
    connect(page.roomType, &TDBComboBox::Change, this, guarded(this, typeHandlers[i]));
    connect(page.wall, &TDBComboBox::Change, this, guarded(this, wallHandlers[i]));
    connect(page.manualArea, &QCheckBox::toggled, this, guarded(this, manualHandlers[i]));
    connect(page.roomsGrid, &TDBGrid::Enter, this, guarded(this, &TProjectForm::DBGrid2Enter));
    // Leaving any of the three sides recalculates area and volume. Leaving the area goes the other
    // way and derives the sides, hence its separate handler.
    connect(page.width, &TDBEdit::Exit, this, guarded(this, &TProjectForm::DBEdit5Exit));
    connect(page.length, &TDBEdit::Exit, this, guarded(this, &TProjectForm::DBEdit5Exit));
    connect(page.height, &TDBComboBox::Exit, this, guarded(this, &TProjectForm::DBEdit5Exit));
    connect(page.area, &TDBEdit::Exit, this, guarded(this, &TProjectForm::DBEdit7Exit));

    PageControl2->addTab(tab, QLatin1String(n.tabCaption));
    // Connected for the first page only: updateRoomControls covers all pages at once, and
    // connecting on each page would run it three times per change. The three signals can share a
    // loop because they have the same type.
    if (i == 0 && DM1) {
        for (auto signal : {&TTable::stateChanged, &TTable::dataChanged, &TTable::currentChanged})
            connect(DM1->BuildingMaster, signal, this, &TProjectForm::updateRoomControls);
    }
    // Sets the starting state, as no signal may have come yet. Pages not built so far have no room
    // controls and are passed over.
    updateRoomControls();
}
