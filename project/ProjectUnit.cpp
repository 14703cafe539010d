/*
 * Builds the project editor window and carries an open project from showing to closing. The
 * constructor lays out the menu, the toolbar, the project sheet on the left and a tab widget with
 * the building pages at positions 0 to 2 and the LED data page at 3; those positions double as
 * indexes into m_pages. FormShow opens the project file on FDConnection2, then the catalogue on
 * FDConnection3, and lets applyKind reveal the page that matches the project's kind. FormClose
 * asks, posts pending edits, closes tables before connections and gives up the project lock last.
 * ProjectFileName, ProjectReadOnly and the tables in DM1 are shared state, so the order of these
 * steps matters.
 */
#include "project/ProjectUnit.h"

#include "app/MainUnit.h"
#include "app/WaitUnit.h"
#include "data/CatalogCheck.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Links.h"
#include "data/Messages.h"
#include "data/Platform.h"
#include "data/ProjectLock.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"
#include "data/widgets/WaitCursor.h"
#include "project/AboutUnit.h"
#include "project/LedDataPage.h"
#include "project/ProjectSummaryUnit.h"
#include "reports/SelectReportUnit.h"
#include "settings/CatalogDownload.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TProjectForm *ProjectForm = nullptr;

namespace {

// Going through QIcon has the vector image drawn at the requested size rather than stretched from
// a bitmap of another size.
QPixmap svgPixmap(const char *name, QSize size)
{
    return QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(name))).pixmap(size);
}

// One row of the toolbar table in buildToolBar. separatorName is read only when separatorAfter is
// set, which is why the rows without a separator carry nullptr there.
struct ToolButtonDef {
    const char *name;
    const char *caption;
    const char *hint;
    const char *icon;
    void (TProjectForm::*handler)();
    bool separatorAfter;
    const char *separatorName;
};

} // namespace

// Builds the widgets without opening any data; the project is read later, in FormShow. The order
// of the calls also fixes the tab positions that the rest of the class relies on.
TProjectForm::TProjectForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ProjectForm"));
    setWindowTitle(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Orbeck Designer | Project")));
    setMinimumSize(1000, 600);
    setClientSize(1000, 600);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    buildMenu();
    root->setMenuBar(MainMenu1);
    buildToolBar();
    root->addWidget(ToolBar1);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedWidth(295);
    PageControl1->addTab(buildProjectSheet(), QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Project")));
    middle->addWidget(PageControl1);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The building pages must come before the LED data page: applyKind and BuildData1Click use the
    // same i for m_pages and for the tab, and ToolButton5Click expects the LED page at 3.
    for (int i = 0; i < 3; ++i)
        buildDataPage(i);
    // Created without a parent because addTab below hands it to the tab widget, which then owns
    // it.
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    auto *ledLayout = new QVBoxLayout(TabSheet5);
    ledLayout->setContentsMargins(0, 0, 0, 0);
    m_ledPage = new TLedDataPage(TabSheet5);
    ledLayout->addWidget(m_ledPage);
    // the page's "Go Back" and report buttons lead to the editor's commands
    connect(m_ledPage, &TLedDataPage::BuildDataRequested, this, guarded(this, &TProjectForm::BuildData1Click));
    connect(m_ledPage, &TLedDataPage::ReportRequested, this, guarded(this, &TProjectForm::ToolButton11Click));
    PageControl2->addTab(TabSheet5, QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Orbeck LED Data Project")));
    middle->addWidget(PageControl2, 1);
    root->addLayout(middle, 1);
    // Connected after the tabs are in place. Adding the first tab to an empty tab widget already
    // changes the current index, and an earlier connection would run pageChanged, which reads DM1,
    // while the window is still being built.
    connect(PageControl2, &QTabWidget::currentChanged, this,
            [this](int index) { guardedCall([&] { pageChanged(index); }); });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(22);
    auto *bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(2, 0, 2, 0);
    bottom->addStretch(1);
    auto *logo = new QLabel(Panel1);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(svgPixmap("logo", QSize(88, 20)));
    bottom->addWidget(logo);
    root->addWidget(Panel1);
    // A mouse press on an object in this list makes eventFilter move the focus to the project
    // sheet, since a frame or a label takes no focus of its own.
    m_focusReturn << Panel1 << logo;

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);
}

TProjectForm::~TProjectForm() = default;

// Creates the buttons from a local table, so a new button needs just a new row. The captions and
// hints are decoded as Latin-1, so text outside that range cannot be put into the table as it
// stands.
void TProjectForm::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    const ToolButtonDef defs[] = {
        {"ToolButton1", QT_TRANSLATE_NOOP("TProjectForm", "House Data"), QT_TRANSLATE_NOOP("TProjectForm", "Building data"), "tb_house", &TProjectForm::ToolButton1Click, false, nullptr},
        {"ToolButton2", QT_TRANSLATE_NOOP("TProjectForm", "Office Data"), QT_TRANSLATE_NOOP("TProjectForm", "Building data"), "tb_office", &TProjectForm::ToolButton2Click, false, nullptr},
        {"ToolButton3", QT_TRANSLATE_NOOP("TProjectForm", "Industry Data"), QT_TRANSLATE_NOOP("TProjectForm", "Building data"), "tb_industry", &TProjectForm::ToolButton3Click, false,
         nullptr},
        {"ToolButton5", QT_TRANSLATE_NOOP("TProjectForm", "Project LED Data"), QT_TRANSLATE_NOOP("TProjectForm", "Select Orbeck articles for rooms"), "tb_led",
         &TProjectForm::ToolButton5Click, true, "ToolButton4"},
        {"ToolButton6", QT_TRANSLATE_NOOP("TProjectForm", "Calculator"), QT_TRANSLATE_NOOP("TProjectForm", "Start windows Calculator"), "tb_calculator", &TProjectForm::ToolButton6Click,
         true, "ToolButton7"},
        {"ToolButton12", QT_TRANSLATE_NOOP("TProjectForm", "Orbeck Catalog"), QT_TRANSLATE_NOOP("TProjectForm", "Open Orbeck tehnical catalog"), "tb_catalog",
         &TProjectForm::ToolButton12Click, false, nullptr},
        {"ToolButton8", QT_TRANSLATE_NOOP("TProjectForm", "WEB Site Orbeck"), QT_TRANSLATE_NOOP("TProjectForm", "Go to WEB site"), "tb_web", &TProjectForm::ToolButton8Click, false,
         nullptr},
        {"ToolButton9", QT_TRANSLATE_NOOP("TProjectForm", "E-Shop Orbeck"), QT_TRANSLATE_NOOP("TProjectForm", "Go to E-Shop site"), "tb_eshop", &TProjectForm::ToolButton9Click, true,
         "ToolButton10"},
        {"ToolButton11", QT_TRANSLATE_NOOP("TProjectForm", "Specification"), QT_TRANSLATE_NOOP("TProjectForm", "Create specification report"), "tb_report",
         &TProjectForm::ToolButton11Click, true, "ToolButton13"},
        {"ToolButton14", QT_TRANSLATE_NOOP("TProjectForm", "Help"), QT_TRANSLATE_NOOP("TProjectForm", "Read help system"), "tb_help", &TProjectForm::ToolButton14Click, false, nullptr},
        {"ToolButton15", QT_TRANSLATE_NOOP("TProjectForm", "Exit"), QT_TRANSLATE_NOOP("TProjectForm", "Exit project module"), "tb_exit", &TProjectForm::ToolButton15Click, false, nullptr},
    };
    for (const ToolButtonDef &d : defs) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(d.name));
        b->setText(QLatin1String(d.caption));
        b->setToolTip(QLatin1String(d.hint));
        b->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(d.icon))));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedSize(88, 52);
        // The handler is copied into the lambda because d and the table are locals that no longer
        // exist when the button is clicked.
        connect(b, &QToolButton::clicked, this, [this, h = d.handler] { guarded(this, h)(); });
        // The action that addWidget returns is kept, not the button: a widget inside a QToolBar
        // has to be shown or hidden through its action, and applyKind does that by looking up the
        // button's name here.
        m_toolActions.insert(QLatin1String(d.name), ToolBar1->addWidget(b));
        if (d.separatorAfter)
            ToolBar1->addSeparator()->setObjectName(QLatin1String(d.separatorName));
    }
}

// Builds the menu bar with two small helpers: menu makes a top-level menu, item adds an entry to
// it. Several entries share their handler with a toolbar button, so a change to such a handler
// affects both places.
void TProjectForm::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](const char *name, const char *caption) {
        QMenu *m = MainMenu1->addMenu(QLatin1String(caption));
        m->setObjectName(QLatin1String(name));
        // The menu and the action that opens it are separate objects, so the action gets its own
        // name: File1 is the menu and File1Action is its entry in the bar.
        m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
        return m;
    };
    // h may be null; the entry is then created without a connection, and choosing it merely closes
    // the menu, as with No1.
    auto item = [this](QMenu *m, const char *name, const char *caption, void (TProjectForm::*h)()) {
        QAction *a = m->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        if (h)
            connect(a, &QAction::triggered, this, [this, h] { guarded(this, h)(); });
        return a;
    };
    QMenu *file = menu("File1", QT_TRANSLATE_NOOP("TProjectForm", "File"));
    item(file, "Exit1", QT_TRANSLATE_NOOP("TProjectForm", "Exit"), &TProjectForm::Exit1Click);
    QMenu *doc = menu("Document1", QT_TRANSLATE_NOOP("TProjectForm", "Document"));
    item(doc, "BuildData1", QT_TRANSLATE_NOOP("TProjectForm", "Build Data"), &TProjectForm::BuildData1Click);
    item(doc, "OrbeckLEDData1", QT_TRANSLATE_NOOP("TProjectForm", "Orbeck LED Data"), &TProjectForm::ToolButton5Click);
    // Created with an empty caption and given its text on the next line, because item decodes
    // captions as Latin-1. The ellipsis is one character but three bytes in UTF-8, and would show
    // up as three wrong characters.
    QAction *summary = item(doc, "ProjectSummary1", "", &TProjectForm::ProjectSummary1Click);
    summary->setText(QStringLiteral(QT_TRANSLATE_NOOP("TProjectForm", "Project summary…")));
    summary->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QMenu *tools = menu("ools1", QT_TRANSLATE_NOOP("TProjectForm", "Tools"));
    item(tools, "Calculator1", QT_TRANSLATE_NOOP("TProjectForm", "Calculator"), &TProjectForm::ToolButton6Click);
    tools->addSeparator()->setObjectName(QStringLiteral("N1"));
    item(tools, "WEBSiteOrbeck1", QT_TRANSLATE_NOOP("TProjectForm", "WEB Site Orbeck"), &TProjectForm::ToolButton8Click);
    item(tools, "EShopOrbeck1", QT_TRANSLATE_NOOP("TProjectForm", "E-Shop Orbeck"), &TProjectForm::ToolButton9Click);
    QMenu *print = menu("Print1", QT_TRANSLATE_NOOP("TProjectForm", "Print"));
    item(print, "PrintPreviw1", QT_TRANSLATE_NOOP("TProjectForm", "Preview Simple Report"), &TProjectForm::PrintPreviw1Click);
    item(print, "PrintDirectly1", QT_TRANSLATE_NOOP("TProjectForm", "Preview Detailed Report"), &TProjectForm::PrintDirectly1Click);
    QMenu *help = menu("Help1", QT_TRANSLATE_NOOP("TProjectForm", "Help"));
    item(help, "Helpsystem1", QT_TRANSLATE_NOOP("TProjectForm", "Help system"), &TProjectForm::ToolButton14Click);
    help->addSeparator()->setObjectName(QStringLiteral("N2"));
    item(help, "About1", QT_TRANSLATE_NOOP("TProjectForm", "About"), &TProjectForm::About1Click);
    QMenu *exit = menu("Exit2", QT_TRANSLATE_NOOP("TProjectForm", "Exit"));
    item(exit, "Yes1", QT_TRANSLATE_NOOP("TProjectForm", "Yes"), &TProjectForm::Yes1Click);
    item(exit, "No1", QT_TRANSLATE_NOOP("TProjectForm", "No"), nullptr);
}

// Places the controls at fixed coordinates, with y as a running position that the helper lambdas
// share by reference. A caption takes 17 pixels, an edit 27 and a text 23: Label6 stands at 84,
// DBEdit1 at 101 and Label4 at 128. The calls must therefore stay in their visual order, and an
// added field pushes down whatever follows it. The finished sheet has no parent until the caller
// adds it as a tab.
QWidget *TProjectForm::buildProjectSheet()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // Lets a click on an empty part of the sheet take the focus away from the field being edited.
    TabSheet1->setFocusPolicy(Qt::ClickFocus);
    // Null when there is no data module yet; the same source is then handed to the bound controls
    // below, so they all follow the one ProjectINFO row.
    TDataSource *ds = DM1 ? DM1->DataSourcePrjINFO : nullptr;

    Image1 = new QLabel(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 64, 64);
    Image1->setScaledContents(true);
    Label3 = new QLabel(TabSheet1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(80, 28, 200, 24);
    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    Label3->setFont(bold);

    int y = 84;
    auto label = [&](const char *name, const char *caption) {
        auto *l = new QLabel(QLatin1String(caption), TabSheet1);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(8, y, 270, 16);
        y += 17;
        return l;
    };
    auto edit = [&](const char *name, const char *field) {
        auto *e = new TDBEdit(TabSheet1);
        e->setObjectName(QLatin1String(name));
        e->setDataSource(ds);
        e->setDataField(QLatin1String(field));
        e->setGeometry(8, y, 270, 21);
        y += 27;
        return e;
    };
    auto text = [&](const char *name, const char *field) {
        auto *t = new TDBText(TabSheet1);
        t->setObjectName(QLatin1String(name));
        t->setDataSource(ds);
        t->setDataField(QLatin1String(field));
        t->setGeometry(8, y, 270, 17);
        y += 23;
        return t;
    };
    label("Label6", QT_TRANSLATE_NOOP("TProjectForm", "Project name:"));
    edit("DBEdit1", "ProjectName")->setDBReadOnly(true);
    label("Label4", QT_TRANSLATE_NOOP("TProjectForm", "Create Date:"));
    text("DBText1", "ProjectDateCreate");
    label("Label5", QT_TRANSLATE_NOOP("TProjectForm", "Edit Date:"));
    text("DBText2", "ProjectDateEdit");
    label("Label7", QT_TRANSLATE_NOOP("TProjectForm", "User name:"));
    edit("DBEdit2", "UserName");
    label("Label8", QT_TRANSLATE_NOOP("TProjectForm", "User phone:"));
    edit("DBEdit3", "UserPhone");
    label("Label9", QT_TRANSLATE_NOOP("TProjectForm", "User e-mail:"));
    edit("DBEdit4", "UserMail");
    label("Label10", QT_TRANSLATE_NOOP("TProjectForm", "Project information:"));
    auto *memo = new TDBMemo(TabSheet1);
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->setDataSource(ds);
    memo->setDataField(QStringLiteral("ProjectInfo"));
    memo->setGeometry(8, y, 270, 110);
    y += 116;
    auto *nav = new TDBNavigator(TabSheet1);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    nav->setDataSource(ds);
    // Just post and cancel are offered, so this navigator gives no way to move to, insert or
    // delete a row of the project's information.
    nav->setVisibleButtons(TDBNavigator::nbPost | TDBNavigator::nbCancel);
    nav->setGeometry(8, y, 60, 25);
    y += 33;

    auto *note = new QTextEdit(TabSheet1);
    note->setObjectName(QStringLiteral("Memo1"));
    note->setReadOnly(true);
    note->setFrameShape(QFrame::NoFrame);
    note->setFocusPolicy(Qt::NoFocus);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without its own background the text area lets the sheet show through, so the note looks like
    // printed text rather than an input field.
    note->viewport()->setAutoFillBackground(false);
    const char *lines[] = {QT_TRANSLATE_NOOP("TProjectForm", "This project describes the standards for light of my "),
                           QT_TRANSLATE_NOOP("TProjectForm", "home, office or factory. Information and calculations "),
                           QT_TRANSLATE_NOOP("TProjectForm", "are not suitable for work project. If you need accurate "),
                           QT_TRANSLATE_NOOP("TProjectForm", "calculations, contact your nearest Orbeck distributor."), "..."};
    for (const char *line : lines) {
        note->append(QLatin1String(line));
        // Alignment belongs to a paragraph and append starts a new one, so it is set again inside
        // the loop.
        note->setAlignment(Qt::AlignHCenter);
    }
    note->setGeometry(4, y, 280, 90);
    return TabSheet1;
}

// Runs twice: from FormCreate, and again from FormShow once the tables are open.
void TProjectForm::setFirstColumnWidths()
{
    for (const TBuildingPage &p : m_pages) {
        p.floorsGrid->setColumnWidthPx(0, 155);
        p.roomsGrid->setColumnWidthPx(0, 155);
    }
    // the selected-articles grid belongs to the LED-data page and may not exist
    if (auto *g = findChild<TDBGrid *>(QStringLiteral("DBGrid3")); g && g->columnCountVisible() > 0)
        g->setColumnWidthPx(0, 40);
}

// Registers the window with the data module and gives it a size and place before it is first
// shown.
void TProjectForm::FormCreate()
{
    if (DM1)
        DM1->setEditorWindow(this);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // Leaves a margin around the window but does not go below its minimum size. An available
        // area of 1920 by 1040 gives 1870 by 970, while 1024 by 640 gives 1000 by 600.
        resize(qMax(minimumWidth(), area.width() - 50), qMax(minimumHeight(), area.height() - 70));
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // The window starts maximized; the size and position set above are what it returns to when the
    // user restores it.
    setWindowState(windowState() | Qt::WindowMaximized);
    setFirstColumnWidths();
}

namespace {
// the error in flight, with the project file named in its text
std::exception_ptr namingProject(const std::exception_ptr &error, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // An exception_ptr cannot be inspected directly, so the error is thrown again here to find out
    // its type.
    try {
        std::rethrow_exception(error);
    } catch (const EDatabaseError &e) {
        // Just the message changes; the code and the details are carried over, so whatever
        // examines them sees the same values as before.
        return std::make_exception_ptr(EDatabaseError(
            QObject::tr("The project file \"%1\" cannot be opened: %2").arg(shown, e.message()), e.code(), e.details()));
    } catch (...) {
        // Errors of other types are handed back unchanged, without the file name.
        return error;
    }
}
} // namespace

// Opens the project connection, its tables and then the catalogue, and fills the pages from them.
// Any failure on the way leads to the one catch block, which undoes whatever had been opened. It
// relies on ProjectFileName and ProjectReadOnly having been set before the window is shown.
void TProjectForm::FormShow()
{
    // no exception may leave a show event; a project that cannot be shown is
    // reported once and the start window comes back
    bool projectOpen = false;
    try {
        // Lives inside the try block, so it is already destroyed when the catch block reports an
        // error.
        const WaitCursor busy; // the project and the catalogue open
        if (WaitForm)
            WaitForm->hide();
        // Both connections are closed first because they are about to be pointed at other files;
        // the window may be shown again for a different project.
        DM1->FDConnection2->close();
        DM1->FDConnection3->close();
        setWindowTitle(QStringLiteral("Orbeck Designer | Project | ") + ProjectFileName +
                       (ProjectReadOnly ? tr(" (read-only)") : QString()));
        // open in another window too: SQLite itself refuses every write of this one
        if (ProjectReadOnly)
            DM1->FDConnection2->setReadOnly(true);
        DM1->FDConnection2->setDatabase(ProjectFileName);
        DM1->FDConnection2->open();
        // Left out for a read-only project, whose connection refuses the writes that adding
        // indexes needs.
        if (!ProjectReadOnly)
            AddProjectIndexes(DM1->FDConnection2->db());
        // Masters are opened before their details; abandonShow closes the same tables in the
        // opposite order.
        for (TTable *t : {DM1->ProjectINFO, DM1->BuildingMaster, DM1->BuildingSlave, DM1->BuildingLEDmaster,
                          DM1->BuildingLEDslave})
            t->open();
        // Marks the point after which an error is no longer blamed on the project file. A failure
        // to open the catalogue below is reported with its own text, without the project's path
        // added by namingProject.
        projectOpen = true;

        const QString configured = DM1->SettingsText(QStringLiteral("DataBase"));
        // The configured catalogue is used if it is an existing file. Otherwise, for example when
        // the setting names a file that has since been moved, the one in the user's Settings
        // folder is taken without a message from here.
        if (configured != QLatin1String("none") && QFileInfo(configured).isFile())
            DM1->FDConnection3->setDatabase(configured);
        else
            DM1->FDConnection3->setDatabase(UserPath(QStringLiteral("Settings/DataBase.db")));
        // Has to run before the connection opens the catalogue, as it works from the path that was
        // just chosen.
        CheckCatalogAtOpen(DM1->FDConnection3->database(), CatalogFileProblem, this);
        DM1->FDConnection3->open();
        DM1->DataBase->open();
        DM1->DataBase->first();

        const QString kind = DM1->projectKind();
        // A kind that matches none of the three pages is not an error here: applyKind is then not
        // called and the tabs stay as they were.
        for (int i = 0; i < 3; ++i)
            if (kind == m_pages[i].kind)
                applyKind(i);
        for (const TBuildingPage &p : m_pages)
            manualAreaClick(p);

        const int floors = DM1->BuildingMaster->recordCount();
        const int rooms = DM1->BuildingSlave->recordCount();
        for (const TBuildingPage &p : m_pages) {
            // Signals are blocked for the rest of this pass, so that showing the stored counts is
            // not taken for the user typing a new number of floors or rooms.
            const QSignalBlocker b1(p.floorCount), b2(p.roomCount);
            p.floorCount->setEditText(QString::number(floors));
            p.roomCount->setEditText(QString::number(rooms));
        }
        setFirstColumnWidths();
    } catch (...) {
        // The error is captured before the cleanup, and the cleanup is done before the report, so
        // the files and the lock are already given up when the user reads the message.
        const std::exception_ptr error = std::current_exception();
        abandonShow();
        ReportException(projectOpen ? error : namingProject(error, ProjectFileName));
        // leaving a window while it is being shown: once the show is over
        QTimer::singleShot(0, this, [this] {
            // Uses hide and not close, because closing would lead to FormClose with its exit
            // question and its attempt to save tables that abandonShow has already closed.
            hide();
            SetAsMainForm(MainForm);
        });
    }
}

// Undoes a failed FormShow from whatever point it had reached: tables first, details before
// masters, then the connections that carried them, and the project lock at the end.
void TProjectForm::abandonShow()
{
    // nothing here may hide the error that brought us here
    const auto quietly = [](auto &&step) {
        // Each step gets its own try, so a table that fails to close does not keep the following
        // ones or the connections open.
        try {
            step();
        } catch (...) {
        }
    };
    for (TTable *t : {DM1->BuildingLEDslave, DM1->BuildingLEDmaster, DM1->BuildingSlave, DM1->BuildingMaster,
                      DM1->ProjectINFO, DM1->DataBase})
        quietly([t] { t->close(); });
    quietly([] { DM1->FDConnection2->close(); });
    quietly([] { DM1->FDConnection3->close(); });
    releaseProject();
}

// Ends this window's hold on the project. Call it after FDConnection2 is closed, as both callers
// do; otherwise another window could take the lock while the file is still open here.
void TProjectForm::releaseProject()
{
    // FormShow only ever switches this flag on, so without the reset the next project would be
    // opened read-only too.
    DM1->FDConnection2->setReadOnly(false);
    EditorProjectLock().release();
    ProjectReadOnly = false;
}

// Adapts the window to the building kind i, which must be 0, 1 or 2 because it indexes the arrays,
// m_pages and the tabs without a check. With 1, the office picture and "My Office" appear,
// ToolButton2 is the one visible button of the three, and tab 1 is shown. The LED data tab at 3 is
// left alone.
void TProjectForm::applyKind(int i)
{
    static const char *pictures[] = {"Systems/Home.png", "Systems/Office.png", "Systems/Industry.png"};
    static const char *captions[] = {QT_TRANSLATE_NOOP("TProjectForm", "My Home"), QT_TRANSLATE_NOOP("TProjectForm", "My Office"), QT_TRANSLATE_NOOP("TProjectForm", "Industry")};
    static const char *buttons[] = {"ToolButton1", "ToolButton2", "ToolButton3"};
    // a missing picture leaves the place empty; the project still opens
    Image1->setPixmap(QPixmap(AppPath(QLatin1String(pictures[i]))));
    Label3->setText(tr(captions[i]));
    for (int k = 0; k < 3; ++k)
        m_toolActions.value(QLatin1String(buttons[k]))->setVisible(k == i);
    // show and activate the kind's page before hiding the others, so that the
    // tab widget never falls back on the LED-data page in between
    PageControl2->setTabVisible(i, true);
    PageControl2->setCurrentIndex(i);
    for (int k = 0; k < 3; ++k)
        if (k != i)
            PageControl2->setTabVisible(k, false);
    TDBComboBox *height = m_pages[i].height;
    QStringList items;
    const QChar point = FieldFormat::decimalPoint();
    // Heights are shown with one decimal and the program's decimal sign: 2.5 becomes "2,5" where
    // that sign is a comma.
    for (double h : m_pages[i].heights)
        items << QString::number(h, 'f', 1).replace(u'.', point);
    height->setItems(items);
}

// Runs the show handler of the page that became current. It is driven by the tab widget's signal,
// so choosing the page that is already current does nothing; an index outside 0 to 3, such as -1
// for no page, is ignored.
void TProjectForm::pageChanged(int index)
{
    switch (index) {
    case 0: TabSheet2Show(); break;
    case 1: TabSheet3Show(); break;
    case 2: TabSheet4Show(); break;
    case 3: TabSheet5Show(); break;
    default: break;
    }
}

// Prepares the tables for a building page. The three building pages share it, as they work on the
// same two tables whatever the kind.
void TProjectForm::TabSheet2Show()
{
    // The page can change while no project is open, and the tables cannot be opened without their
    // connection.
    if (!DM1->FDConnection2->connected())
        return;
    // Lifts any filter left on the rooms table, so that the building page is not limited by it.
    DM1->BuildingSlave->setFiltered(false);
    if (!DM1->BuildingMaster->active())
        DM1->BuildingMaster->open();
}
void TProjectForm::TabSheet3Show() { TabSheet2Show(); }
void TProjectForm::TabSheet4Show() { TabSheet2Show(); }

void TProjectForm::TabSheet5Show()
{
    if (m_ledPage)
        m_ledPage->TabSheet5Show();
}

void TProjectForm::AddArticles(int n)
{
    if (m_ledPage)
        m_ledPage->AddArticles(n);
}

// These buttons just select a tab; the page's preparation follows through currentChanged and
// pageChanged.
void TProjectForm::ToolButton1Click() { PageControl2->setCurrentIndex(0); }
void TProjectForm::ToolButton2Click() { PageControl2->setCurrentIndex(1); }
void TProjectForm::ToolButton3Click() { PageControl2->setCurrentIndex(2); }
void TProjectForm::ToolButton5Click() { PageControl2->setCurrentIndex(3); }

// Returns to the building page of the open project, using the same comparison of kinds as
// FormShow. If no page matches, the current page stays.
void TProjectForm::BuildData1Click()
{
    const QString kind = DM1->projectKind();
    for (int i = 0; i < 3; ++i)
        if (kind == m_pages[i].kind) {
            PageControl2->setCurrentIndex(i);
            return;
        }
}

void TProjectForm::ToolButton6Click() { StartCalculator(); }
void TProjectForm::ToolButton12Click() { ShellOpen(AppPath(QStringLiteral("Catalog.pdf"))); }

void TProjectForm::ToolButton14Click()
{
    // the help file name is a translatable text written with a backslash
    QString name = Messages::HelpFileName();
    // Backslashes are turned into slashes so that the path also works where a backslash is an
    // ordinary character in a file name: dir\help.pdf becomes dir/help.pdf below the program
    // folder.
    name.replace(u'\\', u'/');
    ShellOpen(QDir::cleanPath(AppFolder() + u'/' + name));
}


// The address is looked up in the settings at each click, so a changed setting takes effect
// without reopening the editor.
void TProjectForm::ToolButton8Click() { OpenLink(this, DM1->SettingsText(QStringLiteral("WEB"))); }
void TProjectForm::ToolButton9Click() { OpenLink(this, DM1->SettingsText(QStringLiteral("SHOP"))); }
void TProjectForm::ToolButton11Click() { SelectReportForm->ShowModal(); }
void TProjectForm::PrintPreviw1Click() { SelectReportForm->PreviewFromMenu(ReportKind::Simple); }
void TProjectForm::PrintDirectly1Click() { SelectReportForm->PreviewFromMenu(ReportKind::Detailed); }
// The exit commands go through close, so that leaving passes the question and the saving in
// FormClose; hiding the window directly would skip both.
void TProjectForm::ToolButton15Click() { close(); }
void TProjectForm::Exit1Click() { close(); }
void TProjectForm::Yes1Click() { close(); }
void TProjectForm::About1Click() { AboutForm->ShowModal(); }

// If a pending edit is refused, the exception leaves this method before the summary appears, so it
// is not opened on figures that lack the typed values.
void TProjectForm::ProjectSummary1Click()
{
    postPendingEdits(); // the summary reads the file, so typed values are saved first
    TProjectSummaryForm *w = ProjectSummaryWindow(this);
    // Calling show on a window that is already visible raises no new show event, so its figures
    // have to be refreshed explicitly.
    if (w->isVisible())
        w->reload();
    w->show();
    w->raise();
    w->activateWindow();
}

// Lets the error of a refused post pass to the caller. The tables earlier in the list have then
// been saved already, while the later ones keep their pending edits, so calling it again after a
// correction picks up the rest.
void TProjectForm::postPendingEdits()
{
    // what the user typed is saved before the tables close: the bound controls
    // write their text first, then each pending row is posted. The deepest
    // detail goes first, while its master still stands on its row, so that an
    // article's post recalculates the requirement of its own room.
    for (TTable *t : {DM1->BuildingLEDslave, DM1->BuildingLEDmaster, DM1->BuildingSlave, DM1->BuildingMaster,
                      DM1->ProjectINFO}) {
        // A closed table has no pending row, and this may be called when some of the tables are
        // not open.
        if (!t->active())
            continue;
        t->updateRecord();
        t->checkBrowseMode();
    }
}

// Copies today's date and the project's information text into the list of documents. It edits the
// row FDTable1 currently stands on without searching for the project, so that table must not have
// been moved to another row meanwhile.
void TProjectForm::updateRecentRow()
{
    TTable *docs = DM1->FDTable1;
    if (!docs->active() || docs->isEmpty())
        return;
    QString info;
    // The text stays empty when ProjectINFO is closed or lacks the field, and the placeholder
    // below is written just as for a project without information.
    if (TField *f = DM1->ProjectINFO->active() ? DM1->ProjectINFO->findField(QStringLiteral("ProjectInfo")) : nullptr)
        info = f->asString();
    if (info.isEmpty())
        info = QStringLiteral("Project Information: None");
    docs->edit();
    docs->fieldByName(QStringLiteral("DocumentDateEdit"))->setAsString(TodayText());
    docs->fieldByName(QStringLiteral("DocumentInfo"))->setAsString(info);
    docs->post();
}

// Closes the editor in two stages. Up to canClose = true the user's answer or a refused edit can
// still stop it, with everything left open; after that the window is hidden and the remaining
// steps only clean up.
void TProjectForm::FormClose(bool &canClose)
{
    // Set first, so that both early returns below leave the window open.
    canClose = false;
    if (!msgbox::ask(this, Messages::ConfirmExitProject(),
                     {.title = msgbox::titleConfirm(), .objectName = QStringLiteral("ExitQuestion")}))
        return;
    try {
        postPendingEdits();
        // leaving the page ends an edit in its controls: save what that wrote too
        PageControl2->setCurrentIndex(0);
        postPendingEdits();
        // Must come before ProjectINFO is closed, because the information text is read from it.
        updateRecentRow();
    } catch (...) {
        // a refused edit keeps the editor open with the user's text in place
        ReportException(std::current_exception());
        return;
    }
    canClose = true;
    hide();
    SetAsMainForm(MainForm);
    guardedCall([] {
        DM1->ProjectINFO->close();
        DM1->ProjectCreate->close();
        DM1->BuildingMaster->close();
        DM1->BuildingSlave->close();
        DM1->BuildingLEDmaster->close();
        DM1->BuildingLEDslave->close();
        // Runs between closing the tables and closing the connection, and is skipped for a
        // read-only project, whose connection refuses writes.
        if (DM1->FDConnection2->connected() && !ProjectReadOnly) {
            const WaitCursor busy;
            DM1->FDQueryConnection2->execSQL();
        }
    });
    // Kept apart from the block above, so that an error while closing the tables does not leave
    // the connections open.
    guardedCall([] {
        DM1->FDConnection2->close();
        DM1->FDConnection3->close();
    });
    // Last, so that the lock is held for as long as the project file is open here.
    releaseProject();
}

// Turns the wheel over the article grid into moves through the catalogue table. Elsewhere handled
// is left as it came in.
void TProjectForm::FormMouseWheel(int delta, const QPoint &globalPos, bool &handled)
{
    // Looked up by name at each call, since this class keeps no pointer to the grid; a missing or
    // hidden one leaves the wheel to its usual use.
    auto *grid = findChild<TDBCtrlGrid *>(QStringLiteral("DBCtrlGrid1"));
    if (!grid || !grid->isVisible() || !grid->rect().contains(grid->mapFromGlobal(globalPos)))
        return;
    TTable *t = DM1->DataBase;
    if (t->active()) {
        guardedCall([&] {
            // Just the sign of delta counts: 120 and 240 both go back by one record, and a
            // negative value goes forward by one.
            if (delta > 0)
                t->prior();
            else
                t->next();
        });
    }
    // Set even when the table is closed, so the wheel is taken over the grid whether or not a
    // record could be moved to.
    handled = true;
}

// Adds side effects to focus and mouse events and swallows none itself: each case ends in the base
// class's filter, which decides whether the event goes on.
bool TProjectForm::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (m_focusReturn.contains(watched))
            TabSheet1->setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::ContextMenu:
        if (watched == TabSheet1)
            TabSheet1->setFocus(Qt::OtherFocusReason);
        break;
    // The watched object may be a room control or a widget inside one, such as the line edit of a
    // combo box, hence the ancestor test. The rooms grid is left out, so moving into it does not
    // post the floor.
    case QEvent::FocusIn:
        // a floor being typed gets its ID before a room is edited for it
        if (auto *w = qobject_cast<QWidget *>(watched); w && DM1)
            for (const TBuildingPage &p : m_pages)
                for (QWidget *c : p.roomControls)
                    if (c && c != p.roomsGrid && (c == w || c->isAncestorOf(w)))
                        guardedCall([this] { postPendingFloor(); });
        // Comes after the floor has been posted, so what is remembered reflects the state
        // following that post.
        if (m_dimensionControls.contains(watched))
            rememberDimensions();
        break;
    default: break;
    }
    return TForm::eventFilter(watched, e);
}
