/*
 * Runs the start window: shows the recent projects, checks and opens project files, hands over to
 * the editor window and cleans up at exit. A project is opened by path in openProjectFile or from
 * the list in DBCtrlGrid1DblClick; both check the file, claim it, block the window with
 * OpeningScope and only then work through DM1->FDConnection2, and on an error abandonOpening takes
 * the partial state back. The outcome reaches the editor through the globals ProjectFileName,
 * ProjectState and ProjectReadOnly. FormShow opens the settings database that feeds the list, so
 * it has to run before the list is used.
 */
#include "app/MainUnit.h"

#include "app/WaitUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Links.h"
#include "data/Messages.h"
#include "data/Platform.h"
#include "data/ProjectLock.h"
#include "data/dataset/AppPaths.h"
#include "data/sqlite/Sqlite.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"
#include "data/widgets/WaitCursor.h"
#include "project/CreateProjectUnit.h"
#include "project/ProjectUnit.h"
#include "settings/SettingsUnit.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>

TMainForm *MainForm = nullptr;

namespace {
constexpr int kLeftWidth = 290;
// Must stay taller than the contents of Panel3, whose lower button ends at 96 + 40 = 136.
constexpr int kBottomBlock = 148;
// Leaves room for the labels above the list; the last of them ends at 64 + 16 = 80.
constexpr int kListTop = 90;
constexpr int kRowHeight = 80;

// The size is in pixels, not points, because the controls have fixed pixel geometry; a point size
// would grow with the screen's DPI and no longer fit.
QFont tahoma(int pixels, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QIcon picture(const char *name) { return QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(name))); }

QLabel *pictureLabel(QWidget *parent, const char *objectName, const char *image, const QRect &r)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(objectName));
    l->setGeometry(r);
    l->setScaledContents(true);
    l->setPixmap(QPixmap(QStringLiteral(":/images/%1.svg").arg(QLatin1String(image))).scaled(r.size()));
    return l;
}

QToolButton *speedButton(QWidget *parent, const char *objectName, const QRect &r, const char *image, int iconSize)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setGeometry(r);
    b->setCursor(Qt::PointingHandCursor);
    // Without an image the icon, its size and the button style are left to the caller, as
    // kindButton needs for its large icon above the text.
    if (image) {
        b->setIcon(picture(image));
        b->setIconSize(QSize(iconSize, iconSize));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

void setGrey(QWidget *w, int level)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(level, level, level));
    w->setPalette(pal);
    // A child widget does not paint its Window colour by itself; without this the grey would not
    // show.
    w->setAutoFillBackground(true);
}


// The error in flight, with the project file named in its text.
[[noreturn]] void rethrowNaming(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Callable only from inside a catch block, since a bare throw with no error in flight ends the
    // program. The database error is caught first to carry its code and details over; the other
    // branch keeps just the text. An error that is not a std::exception passes on as it is.
    try {
        throw;
    } catch (const EDatabaseError &e) {
        throw EDatabaseError(QObject::tr("The project file \"%1\" cannot be opened: %2").arg(shown, e.message()),
                             e.code(), e.details());
    } catch (const std::exception &e) {
        throw std::runtime_error(QObject::tr("The project file \"%1\" cannot be opened: %2")
                                     .arg(shown, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}
} // namespace

/// While a project opens the start window takes no input, and no second
/// opening starts.
class TMainForm::OpeningScope {
public:
    explicit OpeningScope(TMainForm *form) : m_form(form)
    {
        m_form->m_opening = true;
        m_form->setEnabled(false);
    }
    // Runs on each way out of the opening, an exception included, so the window does not stay
    // disabled after a failure.
    ~OpeningScope()
    {
        m_form->m_opening = false;
        m_form->setEnabled(true);
    }
    // A copy would end the blocked state when it is destroyed, while the opening still runs.
    OpeningScope(const OpeningScope &) = delete;
    OpeningScope &operator=(const OpeningScope &) = delete;

private:
    TMainForm *m_form;
};

QByteArray KindIconBytes(const QString &kind)
{
    QString file;
    if (kind == KindHome)
        file = QStringLiteral("Systems/HomeBmp.bmp");
    else if (kind == KindOffice)
        file = QStringLiteral("Systems/OfficeBmp.bmp");
    else if (kind == KindIndustry)
        file = QStringLiteral("Systems/IndustryBmp.bmp");
    // An unknown kind gives empty bytes, and so does a picture that cannot be read; neither is
    // reported as an error.
    if (file.isEmpty())
        return {};
    QFile f(AppPath(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {
// the longest file name the folder's file system takes (the journal's name is the longest one used)
qsizetype longestFileName(const QString &folder)
{
    // pathconf gives -1 both on an error and where there is no fixed limit; 255 is assumed then.
    const long most = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return most > 0 ? qsizetype(most) : 255;
}
} // namespace

// Returns an empty string for a usable project file, otherwise the message to show. Name, length
// and header are tested before the storage engine is let near the file, so that the cheap tests
// come first and give the clearer texts.
QString ProjectFileProblem(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo fi(path);
    // SQLite refuses longer paths, and names the rollback journal "<file>-journal"
    const sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    const qsizetype mostPath = vfs ? vfs->mxPathname : 512;
    const QByteArray journalSuffix = QByteArrayLiteral("-journal");
    // Tested before existence, since a path beyond the system's limit would otherwise be reported
    // as a missing file. Sizes are encoded bytes, not characters, so a Cyrillic letter counts as
    // two in UTF-8. With a limit of 512 and the 8 bytes of "-journal", a path of up to 504 bytes
    // passes.
    if (QFile::encodeName(fi.absoluteFilePath()).size() + journalSuffix.size() > mostPath)
        return Messages::ProjectPathTooLong(shown);
    if (path.isEmpty() || !fi.exists())
        return QObject::tr("The project file \"%1\" does not exist.").arg(shown);
    if (!fi.isFile())
        return QObject::tr("\"%1\" is not an Orbeck Designer project file.").arg(shown);
    // The same sum for the name alone: where the file system takes 255 bytes, the project's own
    // name may have 247.
    if (QFile::encodeName(fi.fileName()).size() + journalSuffix.size() > longestFileName(fi.absolutePath()))
        return Messages::ProjectJournalNameTooLong(shown);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QObject::tr("The project file \"%1\" cannot be read: %2").arg(shown, f.errorString());
    // the storage engine would take an empty file for a new database
    if (!f.read(16).startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QObject::tr("\"%1\" is not an Orbeck Designer project file.").arg(shown);
    // Closed before SQLite opens the file: under POSIX, closing any descriptor of a file drops the
    // locks the process holds on it, the engine's included.
    f.close();
    try {
        // read-write as the editor opens it: a journal left by a crash is rolled back here
        sql::Database db(path, sql::Database::ReadWrite);
        {
            // quick_check answers with a single row "ok" when it finds nothing, otherwise with one
            // row for each fault. The first three faults go into the message.
            sql::Statement check(db, QStringLiteral("PRAGMA quick_check"));
            QStringList faults;
            while (check.step()) {
                const QString line = check.value(0).toString();
                if (line != QLatin1String("ok"))
                    faults << line;
            }
            if (!faults.isEmpty())
                return Messages::ProjectFileDamaged(shown, faults.mid(0, 3).join(QLatin1String("; ")));
        }
        // with more than one Info row the first is used
        sql::Statement st(db, QStringLiteral("SELECT COUNT(*) FROM `Info`"));
        if (!st.step() || st.value(0).toLongLong() < 1)
            return QObject::tr("\"%1\" is not an Orbeck Designer project file.").arg(shown);
        // the editor opens every table of a project
        for (const char *table : {"BuildingMaster", "BuildingSlave", "BuildingLEDmaster", "BuildingLEDslave"}) {
            // SQLite ignores the case of ASCII letters in table names, so "buildingmaster" has to
            // count as present too.
            sql::Statement has(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
            has.bind(1, QString::fromLatin1(table));
            if (!has.step())
                return Messages::ProjectFileDamaged(shown, QStringLiteral("no such table: %1").arg(QLatin1String(table)));
        }
        return QString();
    } catch (const EDatabaseError &e) {
        // The low byte is the primary code, which lets extended codes share these cases:
        // SQLITE_CANTOPEN_ISDIR is 526, and 526 & 0xff is 14, SQLITE_CANTOPEN.
        switch (e.code() & 0xff) {
        // SQLite reports a missing table, such as Info in some other program's database, as
        // SQLITE_ERROR. Both codes leave the switch for the "not a project file" text at the end.
        case SQLITE_ERROR:
        case SQLITE_NOTADB: break;
        case SQLITE_CORRUPT: return Messages::ProjectFileDamaged(shown, e.message());
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN: return Messages::ProjectFileNoAccess(shown, e.message());
        default:
            // a file in use or out of reach is not a foreign file: say what the engine says
            return QObject::tr("The project file \"%1\" cannot be opened: %2").arg(shown, e.message());
        }
    }
    return QObject::tr("\"%1\" is not an Orbeck Designer project file.").arg(shown);
}

TMainForm::TMainForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(1000, 590);
    setGrey(this, 220);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    buildControls();
    // Must follow buildControls, because it sets texts on the controls without testing the
    // pointers.
    Retranslate();

    // Fires once, a second after construction, to open the project given on the command line; if
    // the window is not ready by then, FormShow takes the request up again.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, guarded(this, &TMainForm::Timer1Timer));
    Timer1->start();
}

// Creates the controls once and leaves the captions to Retranslate, so that the texts can be set
// again without rebuilding. The outer panels get their places from alignControls, while the
// controls inside them have fixed ones. Everything has a Qt parent, which deletes it.
void TMainForm::buildControls()
{
    // left column: the recent projects
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    setGrey(Panel2, 235);

    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(tahoma(21, true));
    Label1->setGeometry(10, 12, 275, 26);
    Label2 = new QLabel(Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 46, 275, 16);
    Label3 = new QLabel(Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(10, 64, 275, 16);

    DBCtrlGrid1 = new TDBCtrlGrid(Panel2);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setPanelWidth(267);
    DBCtrlGrid1->setPanelBorder(false);
    DBCtrlGrid1->setColor(QColor(235, 235, 235));
    DBCtrlGrid1->setSelectedColor(QColor(166, 202, 240));
    DBCtrlGrid1->setCursor(Qt::PointingHandCursor);
    QWidget *panel = DBCtrlGrid1->panel();
    DBImage1 = new TDBImage(panel);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setGeometry(3, 3, 32, 32);
    DBImage1->setStretch(true);
    DBText1 = new TDBText(panel);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(48, 3, 215, 14);
    DBText1->setFont(tahoma(11, true));
    DBText2 = new TDBText(panel);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(48, 18, 215, 14);
    Label4 = new QLabel(panel);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(48, 33, 88, 14);
    DBText4 = new TDBText(panel);
    DBText4->setObjectName(QStringLiteral("DBText4"));
    DBText4->setGeometry(138, 33, 120, 14);
    Image2 = pictureLabel(panel, "Image2", "info16", QRect(48, 50, 16, 16));
    DBText3 = new TDBText(panel);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setGeometry(72, 52, 185, 29);
    DBText3->setFont(tahoma(11, false, true));
    DBText3->setWordWrap(true);
    DBText3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Panel3 = new QFrame(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    DBNavigator1 = new TDBNavigator(Panel3);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setVisibleButtons(TDBNavigator::nbFirst | TDBNavigator::nbPrior | TDBNavigator::nbNext |
                                    TDBNavigator::nbLast);
    DBNavigator1->setGeometry(10, 10, 270, 28);
    SpeedButton1 = speedButton(Panel3, "SpeedButton1", QRect(10, 50, 270, 40), "menu_open", 16);
    SpeedButton2 = speedButton(Panel3, "SpeedButton2", QRect(10, 96, 270, 40), "menu_delete", 16);

    // the rest of the client area
    BackgroundImage = new QLabel(this);
    BackgroundImage->setObjectName(QStringLiteral("BackgroundImage"));
    BackgroundImage->setScaledContents(true);
    BackgroundImage->setPixmap(QPixmap(QStringLiteral(":/images/background.svg")));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->resize(640, 480);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setGrey(Panel1, 255);
    Image1 = pictureLabel(Panel1, "Image1", "logo", QRect(192, 29, 240, 70));
    const QFont big = tahoma(16, true);
    auto kindButton = [&](const char *name, const char *image, int x) {
        QToolButton *b = speedButton(Panel1, name, QRect(x, 131, 195, 110), nullptr, 0);
        b->setIcon(picture(image));
        b->setIconSize(QSize(64, 64));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(big);
        return b;
    };
    SBHome = kindButton("SBHome", "home", 20);
    SBOffice = kindButton("SBOffice", "office", 221);
    SBIndustry = kindButton("SBIndustry", "industry", 422);
    Image3 = pictureLabel(Panel1, "Image3", "banner", QRect(364, 256, 256, 60));
    SpeedButton4 = speedButton(Panel1, "SpeedButton4", QRect(20, 353, 195, 32), "path32", 24);
    Bevel2 = new QFrame(Panel1);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel2->setGeometry(20, 389, 613, 2);
    const QFont flat = tahoma(13, true);
    auto flatButton = [&](const char *name, const char *image, int x, int w) {
        QToolButton *b = speedButton(Panel1, name, QRect(x, 423, w, 34), image, 24);
        b->setAutoRaise(true);
        b->setFont(flat);
        return b;
    };
    SpeedButton5 = flatButton("SpeedButton5", "web32", 20, 124);
    SpeedButton6 = flatButton("SpeedButton6", "shop32", 148, 140);
    SpeedButton7 = flatButton("SpeedButton7", "settings128", 295, 120);
    SpeedButton8 = flatButton("SpeedButton8", "tb_exit", 528, 100);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(300);
    StatusPanel2 = new QLabel(StatusBar1);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setFixedWidth(100);
    StatusPanel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StatusPanel2->setText(QStringLiteral("00-00-0000   "));
    StatusBar1->addWidget(StatusPanel1);
    StatusBar1->addPermanentWidget(StatusPanel2);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OpenProject1 = PopupMenu1->addAction(picture("menu_open"), QString());
    OpenProject1->setObjectName(QStringLiteral("OpenProject1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Deleteshortcut1 = PopupMenu1->addAction(picture("menu_delete"), QString());
    Deleteshortcut1->setObjectName(QStringLiteral("Deleteshortcut1"));
    DeleteAllshortcuts1 = PopupMenu1->addAction(picture("menu_delete_all"), QString());
    DeleteAllshortcuts1->setObjectName(QStringLiteral("DeleteAllshortcuts1"));
    DBCtrlGrid1->setContextMenu(PopupMenu1);

    // Double click, button and menu entry share one slot, so a rule added to the slot holds for
    // all three. The delete button and its menu entry are paired in the same way below.
    connect(DBCtrlGrid1, &TDBCtrlGrid::DblClick, this, guarded(this, &TMainForm::DBCtrlGrid1DblClick));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(this, &TMainForm::DBCtrlGrid1DblClick));
    connect(OpenProject1, &QAction::triggered, this, guarded(this, &TMainForm::DBCtrlGrid1DblClick));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton2Click));
    connect(Deleteshortcut1, &QAction::triggered, this, guarded(this, &TMainForm::SpeedButton2Click));
    connect(DeleteAllshortcuts1, &QAction::triggered, this, guarded(this, &TMainForm::DeleteAllshortcuts1Click));
    connect(SBHome, &QToolButton::clicked, this, guarded(this, &TMainForm::SBHomeClick));
    connect(SBOffice, &QToolButton::clicked, this, guarded(this, &TMainForm::SBOfficeClick));
    connect(SBIndustry, &QToolButton::clicked, this, guarded(this, &TMainForm::SBIndustryClick));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton6Click));
    connect(SpeedButton7, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton7Click));
    connect(SpeedButton8, &QToolButton::clicked, this, guarded(this, &TMainForm::SpeedButton8Click));
}

void TMainForm::bindData()
{
    // FormShow runs again after shortcuts are deleted, so the controls are bound on its first run
    // only. It is done there and not in the constructor because DM1 has to exist.
    if (m_bound)
        return;
    m_bound = true;
    DBCtrlGrid1->setDataSource(DM1->DataSource1);
    DBNavigator1->setDataSource(DM1->DataSource1);
    DBImage1->setDataSource(DM1->DataSource1);
    DBImage1->setDataField(QStringLiteral("DocumentIcon"));
    const std::pair<TDBText *, const char *> texts[] = {
        {DBText1, "DocumentName"}, {DBText2, "DocumentPath"}, {DBText3, "DocumentInfo"}, {DBText4, "DocumentDateEdit"}};
    for (const auto &[text, field] : texts) {
        text->setDataSource(DM1->DataSource1);
        text->setDataField(QLatin1String(field));
    }
}

void TMainForm::Retranslate()
{
    setWindowTitle(tr("Orbeck Designer"));
    Label1->setText(tr("Recent Project Files"));
    Label2->setText(tr("Last access projects in the Designer application"));
    Label3->setText(tr("Select a document to open and edit"));
    Label4->setText(tr("Дата на достъп:"));
    SpeedButton1->setText(tr("Open Recent Project"));
    SpeedButton1->setToolTip(tr("Edit project document"));
    SpeedButton2->setText(tr("Delete shortcut"));
    SpeedButton2->setToolTip(tr("Delete mark shortcut"));
    SBHome->setText(tr("My Home Project"));
    SBOffice->setText(tr("My Office Project"));
    SBIndustry->setText(tr("Industry Project"));
    for (QToolButton *b : {SBHome, SBOffice, SBIndustry})
        b->setToolTip(tr("Create new project document"));
    SpeedButton4->setText(tr("Open Project"));
    SpeedButton4->setToolTip(tr("Edit existing document file"));
    SpeedButton5->setText(tr("Orbeck WEB"));
    SpeedButton5->setToolTip(tr("Go to Orbeck web site"));
    SpeedButton6->setText(tr("Orbeck e-shop"));
    SpeedButton6->setToolTip(tr("Go to Orbeck e-shop"));
    SpeedButton7->setText(tr("Settings"));
    SpeedButton7->setToolTip(tr("Edit application setings"));
    SpeedButton8->setText(tr("Exit"));
    SpeedButton8->setToolTip(tr("Exit from application"));
    StatusPanel1->setText(tr("Select and start work..."));
    OpenProject1->setText(tr("Open Project"));
    Deleteshortcut1->setText(tr("Delete shortcut"));
    DeleteAllshortcuts1->setText(tr("Delete All shortcuts"));
    // The dialog is made on first use and then gets its texts from openDialog; until that moment
    // there is nothing to translate.
    if (OpenDialog1)
        retranslateOpenDialog();
}

void TMainForm::retranslateOpenDialog()
{
    OpenDialog1->setWindowTitle(tr("Orbeck Project"));
    OpenDialog1->setNameFilters({tr("Orbeck Designer Project (*.orbeckprj)"), tr("All files (*)")});
}

QFileDialog *TMainForm::openDialog()
{
    // built when first used: a file dialog costs thousands of icon look-ups,
    // which the start window would otherwise wait for
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        // Comes before the other settings, as Qt asks for its options to be set ahead of changes
        // to the dialog.
        OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        retranslateOpenDialog();
    }
    return OpenDialog1;
}

// The size is set before the window is maximized and so becomes the size it returns to when
// restored: 1870 by 1010 on a screen of 1920 by 1080.
void TMainForm::FormCreate()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        resize(s->size().width() - 50, s->size().height() - 70);
    setWindowState(windowState() | Qt::WindowMaximized);
    alignControls();
}

// Places the panels by hand, as no layout manages them; it has to run after each change of the
// window's size. With h at 900 the list gets 900 - 148 - 10 - 90 = 652 pixels. The qMax calls keep
// a very small window from giving negative sizes.
void TMainForm::alignControls()
{
    const int statusHeight = StatusBar1->sizeHint().height();
    const int h = height() - statusHeight;
    StatusBar1->setGeometry(0, h, width(), statusHeight);
    Panel2->setGeometry(0, 0, kLeftWidth, h);
    Panel3->setGeometry(0, h - kBottomBlock, kLeftWidth, kBottomBlock);
    DBCtrlGrid1->setGeometry(10, kListTop, kLeftWidth - 14, qMax(0, h - kBottomBlock - 10 - kListTop));
    BackgroundImage->setGeometry(kLeftWidth, 0, qMax(0, width() - kLeftWidth), h);
}

void TMainForm::FormResize()
{
    // Comes first, because the lines below read the new sizes of the background and the list.
    alignControls();
    // Panel1 is a child of the window, not of the background, hence the added left width: with a
    // background 1630 wide, x is (1630 - 640) / 2 + 290 = 785.
    Panel1->move((BackgroundImage->width() - Panel1->width()) / 2 + kLeftWidth,
                 (BackgroundImage->height() - Panel1->height()) / 2);
    // a list lower than one row still shows one
    DBCtrlGrid1->setRowCount(qMax(1, DBCtrlGrid1->height() / kRowHeight));
}

// Loads the window's data and shows the start panel. The delete commands also call it directly, to
// read the list again and to hide it when it has become empty.
void TMainForm::FormShow()
{
    // also reached from inside the show event: nothing may escape from here
    guardedCall([this] {
        bindData();
        StatusPanel2->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                              QStringLiteral("     "));
        TConnection *c = DM1->FDConnection1;
        const QString path = UserPath(QStringLiteral("Settings/ApplicationSettings.db"));
        // A connection open on another file is closed so that the open below uses the new path;
        // one already open on the right file is kept.
        if (c->connected() && c->database() != path)
            c->close();
        c->setDatabase(path);
        c->setCreateIfMissing(false);
        if (!c->connected())
            c->open();
        DM1->FDTable1->open();
        DM1->FDTable1->first();
        // This table is needed only to fill the three user globals and is closed again, while
        // FDTable1 stays open behind the visible list.
        DM1->FDTable2->open();
        DM1->FDTable2->first();
        UserName = DM1->FDTable2->fieldByName(QStringLiteral("UserName"))->asString();
        UserPhone = DM1->FDTable2->fieldByName(QStringLiteral("UserPhone"))->asString();
        UserMail = DM1->FDTable2->fieldByName(QStringLiteral("UserMail"))->asString();
        DM1->FDTable2->close();
        // Last, since it looks at whether the list table is open and has rows.
        showStartPanel();
    });
    if (m_timerDue) {
        // the command line waits for the hand-over that is showing this window
        m_timerDue = false;
        // A zero delay lets the show event finish first; Timer1Timer tests that the window is
        // visible and is the main one, and would otherwise only set m_timerDue again.
        QTimer::singleShot(0, this, guarded(this, &TMainForm::Timer1Timer));
    }
}

// Brings back the panel that newProject hides. An empty list is hidden altogether, which also
// makes FormMouseWheel ignore the wheel.
void TMainForm::showStartPanel()
{
    Panel1->show();
    DBCtrlGrid1->setVisible(DM1->FDTable1->active() && !DM1->FDTable1->isEmpty());
}

// Moves the current record by one for each call, however large delta is. Off the list, handled is
// left as it came, so the caller can tell that the wheel was not used here.
void TMainForm::FormMouseWheel(int delta, const QPoint &globalPos, bool &handled)
{
    if (!DBCtrlGrid1->isVisible() || !DM1->FDTable1->active())
        return;
    if (!DBCtrlGrid1->rect().contains(DBCtrlGrid1->mapFromGlobal(globalPos)))
        return;
    if (delta > 0)
        DM1->FDTable1->prior();
    else
        DM1->FDTable1->next();
    handled = true;
}

void TMainForm::FormClose(bool &canClose)
{
    Q_UNUSED(canClose);
    // the user asked to leave: a failing clean-up is shown, the program still ends
    guardedCall([] {
        // Tables are closed before the clean-up statement runs on their database, and the
        // connection goes last.
        const WaitCursor busy;
        DM1->FDTable1->close();
        DM1->FDTable2->close();
        DM1->FDTable3->close();
        DM1->FDQueryConnection1->execSQL();
        DM1->FDConnection1->close();
    });
    // A guarded call of its own, so that a failure in the settings database does not keep the
    // reports from being cleaned up, nor the program from ending.
    guardedCall([] {
        DM1->FDConnection4->setDatabase(UserPath(QStringLiteral("Settings/Reports.db")));
        DM1->FDConnection4->open();
        DM1->SimpleReport->close();
        DM1->SimpleReportQuery->close();
        DM1->Detailed1Report->close();
        DM1->Detailed2Report->close();
        DM1->Detailed3Report->close();
        DM1->FDQueryConnection4->execSQL();
        DM1->FDConnection4->close();
    });
    TerminateApplication();
}

void TMainForm::Timer1Timer()
{
    Timer1->stop();
    if (MainFormWidget() != this || !isVisible()) {
        // before the splash's hand-over: act when this window is shown as main
        m_timerDue = true;
        return;
    }
    if (m_commandLineDone)
        return;
    // Set before the project is opened: the opening handles events while it waits, and a second
    // call arriving then must not open the file again.
    m_commandLineDone = true;
    if (!m_commandLine.isEmpty())
        OpenProject(m_commandLine);
}

// Ten passes of 100 ms hold the caller for at least a second while the wait window is painted.
// processEvents also delivers clicks and timers, so OpeningScope has to be in force before this is
// called.
void TMainForm::waitForWaitWindow()
{
    WaitForm->show();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
}

bool TMainForm::checkProjectFile(const QString &path)
{
    // Declared outside the block so that the busy cursor ends with the block, before the message
    // box waits for the user.
    QString problem;
    {
        // the check reads every page of a big project
        const WaitCursor busy;
        problem = ProjectFileProblem(path);
    }
    if (problem.isEmpty())
        return true;
    WaitForm->hide();
    msgbox::warn(this, problem);
    return false;
}

// Updates the list row with this path or appends one, and leaves it current. ProjectINFO must be
// open on its first row, because name, description, creation date and kind are read from there.
// The row is found by filtering on the path, so the filter has to be off again on each way out.
void TMainForm::recordInRecentList(const QString &path)
{
    TTable *docs = DM1->FDTable1;
    TTable *info = DM1->ProjectINFO;
    const auto infoText = [info](const char *f) { return info->fieldByName(QLatin1String(f))->value(); };
    const QString kind = info->fieldByName(QStringLiteral("ProjectType"))->asString();

    docs->setFilter(Filter::equals(QStringLiteral("DocumentPath"), path));
    docs->setFiltered(true);
    const bool found = !docs->isEmpty();
    if (!found) {
        // A new row starts without the path the filter asks for, so the filter is lifted before
        // appending.
        docs->setFiltered(false);
        docs->append();
    } else {
        docs->edit();
    }
    try {
        docs->fieldByName(QStringLiteral("DocumentName"))->setValue(infoText("ProjectName"));
        docs->fieldByName(QStringLiteral("DocumentPath"))->setValue(path);
        docs->fieldByName(QStringLiteral("DocumentInfo"))->setValue(infoText("ProjectInfo"));
        docs->fieldByName(QStringLiteral("DocumentDateCreate"))->setValue(infoText("ProjectDateCreate"));
        // The list is dated for a read-only opening too, although openProjectFile then leaves the
        // project's own ProjectDateEdit alone.
        docs->fieldByName(QStringLiteral("DocumentDateEdit"))->setValue(TodayText());
        // Kind and picture are written for a new row only; an existing row keeps the ones it has.
        if (!found) {
            docs->fieldByName(QStringLiteral("DocumentType"))->setValue(infoText("ProjectType"));
            if (kind == KindHome || kind == KindOffice || kind == KindIndustry)
                docs->fieldByName(QStringLiteral("DocumentIcon"))->setValue(KindIconBytes(kind));
        }
        docs->post();
    } catch (...) {
        // Drops the half-filled row and the filter, so that the list does not stay narrowed to one
        // path; the error then goes on to the caller, which abandons the opening.
        if (docs->editing())
            docs->cancel();
        docs->setFiltered(false);
        throw;
    }
    // the whole list again, with the project's row current
    const auto row = docs->bookmark();
    // Lifting the filter can move the cursor, which is why the bookmark was taken while the row
    // was still current.
    docs->setFiltered(false);
    docs->gotoBookmark(row);
}

// Takes back whatever a failed opening has done so far. Edits are cancelled before their tables
// close, and the connection closes after the tables. It must work from any stage, so each step
// first tests for its state or may fail unnoticed.
void TMainForm::abandonOpening()
{
    // nothing here may hide the error that brought us here
    WaitForm->hide();
    // Each step has its own try, so one that fails does not stop the steps after it. Letting an
    // error out would also replace the one that the calling catch block is about to rethrow.
    const auto quietly = [](auto &&step) {
        try {
            step();
        } catch (...) {
        }
    };
    quietly([] {
        if (DM1->ProjectINFO->editing())
            DM1->ProjectINFO->cancel();
    });
    quietly([] { DM1->ProjectINFO->close(); });
    quietly([] {
        if (DM1->FDTable1->editing())
            DM1->FDTable1->cancel();
    });
    quietly([] { DM1->FDTable1->setFiltered(false); });
    quietly([] { DM1->FDConnection2->close(); });
    DM1->FDConnection2->setReadOnly(false);
    // Released after the connection has been closed, so that another window does not get the
    // project while this one still has it open.
    EditorProjectLock().release();
    ProjectReadOnly = false;
}

// Decides whether the project is opened for writing, read-only or not at all. Any answer of the
// lock other than Elsewhere allows writing. False means that the user declined, and
// ProjectReadOnly is then left false.
bool TMainForm::claimProject(const QString &path)
{
    ProjectReadOnly = false;
    if (EditorProjectLock().acquire(path) != ProjectLock::State::Elsewhere)
        return true;
    // two windows writing one file lose each other's edits: the second only reads
    WaitForm->hide();
    if (!msgbox::ask(this, Messages::ProjectOpenElsewhere(QDir::toNativeSeparators(path)),
                     {.objectName = QStringLiteral("ProjectInUse"), .icon = msgbox::Icon::Warning}))
        return false;
    ProjectReadOnly = true;
    return true;
}

void TMainForm::openProjectFile(const QString &given, bool touchProjectDate)
{
    // Handling events during the wait can bring a second request here; it is dropped, not queued.
    if (m_opening)
        return;
    const QString path = FullPath(given);
    // The order matters: a file that fails the check is never claimed, so no lock is left to give
    // back.
    if (!checkProjectFile(path) || !claimProject(path))
        return;
    // Begins once the questions above are answered and before the wait handles events, so that a
    // click during the wait cannot start another opening.
    const OpeningScope opening(this);
    waitForWaitWindow();
    try {
        const WaitCursor busy;
        TConnection *c = DM1->FDConnection2;
        c->close();
        c->setCreateIfMissing(false);
        // set only for a project open elsewhere; releasing a project clears it
        if (ProjectReadOnly)
            c->setReadOnly(true);
        c->setDatabase(path);
        c->open();
        DM1->ProjectINFO->open();
        DM1->ProjectINFO->first();
        if (touchProjectDate && !ProjectReadOnly) {
            DM1->ProjectINFO->edit();
            DM1->ProjectINFO->fieldByName(QStringLiteral("ProjectDateEdit"))->setValue(TodayText());
            DM1->ProjectINFO->post();
        }
        // Inside the try, so a failure to update the list gives up the whole opening even though
        // the project itself was opened.
        recordInRecentList(path);
    } catch (...) {
        abandonOpening();
        rethrowNaming(path);
    }
    // The globals change only after success and before the editor becomes the main form, so a
    // failed opening leaves the former file name and state in place.
    ProjectFileName = path;
    ProjectState = QStringLiteral("OpenFile");
    hide();
    SetAsMainForm(ProjectForm);
}

void TMainForm::SpeedButton4Click()
{
    // openProjectFile makes the same test; made here as well, it keeps the dialog from appearing
    // for nothing.
    if (m_opening)
        return;
    QFileDialog *dlg = openDialog();
    dlg->setDirectory(DocumentFolder());
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return;
    openProjectFile(dlg->selectedFiles().constFirst(), true);
}

// Used for the command line. With false the project's own edit date stays as it was, though its
// row in the recent list is still dated today.
void TMainForm::OpenProject(const QString &prj_file) { openProjectFile(prj_file, false); }

void TMainForm::DBCtrlGrid1DblClick()
{
    TTable *docs = DM1->FDTable1;
    // an empty list names no file: nothing to open, nothing to remove
    if (m_opening || !docs->active() || docs->isEmpty())
        return;
    // the row chosen now is the one opened and dated, whatever moves meanwhile
    const TTable::Bookmark chosen = docs->bookmark();
    const QString path = docs->fieldByName(QStringLiteral("DocumentPath"))->asString();
    if (!QFileInfo::exists(path)) {
        // Offers to remove the row when its file is gone; with a refusal the row stays. Nothing is
        // opened either way.
        if (msgbox::ask(this, Messages::SelectedFileMissing(), {.icon = msgbox::Icon::Warning}))
            docs->deleteRecord();
        return;
    }
    // The project is claimed and opened by its full path, while the row keeps the path as it was
    // stored.
    const QString full = FullPath(path);
    if (!checkProjectFile(path) || !claimProject(full))
        return;
    const OpeningScope opening(this);
    waitForWaitWindow();
    try {
        const WaitCursor busy;
        TConnection *c = DM1->FDConnection2;
        c->close();
        c->setCreateIfMissing(false);
        // set only for a project open elsewhere; releasing a project clears it
        if (ProjectReadOnly)
            c->setReadOnly(true);
        c->setDatabase(full);
        DM1->ProjectINFO->open();
        DM1->ProjectINFO->first();
        if (!ProjectReadOnly) {
            DM1->ProjectINFO->edit();
            DM1->ProjectINFO->fieldByName(QStringLiteral("ProjectDateEdit"))->setValue(TodayText());
            DM1->ProjectINFO->post();
        }
        DM1->ProjectINFO->close();
        // The wait above handled events, and the current row may have moved since; the date must
        // go to the row that was chosen. Only the date is renewed here, whereas recordInRecentList
        // also refreshes name and description.
        docs->gotoBookmark(chosen);
        docs->edit();
        docs->fieldByName(QStringLiteral("DocumentDateEdit"))->setValue(TodayText());
        docs->post();
    } catch (...) {
        abandonOpening();
        rethrowNaming(full);
    }
    ProjectFileName = full;
    ProjectState = QStringLiteral("OpenFile");
    SetAsMainForm(ProjectForm);
    hide();
}

void TMainForm::SpeedButton2Click()
{
    // Only the row in the list is deleted, not the project file. The table is tested after the
    // question, so an empty list still asks but deletes nothing.
    if (msgbox::ask(this, Messages::ConfirmRemoveShortcut(), {.icon = msgbox::Icon::Warning}) &&
        DM1->FDTable1->active() && !DM1->FDTable1->isEmpty())
        DM1->FDTable1->deleteRecord();
    FormShow();
}

void TMainForm::DeleteAllshortcuts1Click()
{
    if (msgbox::ask(this, Messages::ConfirmDeleteAllShortcuts(), {.icon = msgbox::Icon::Warning}) &&
        DM1->FDTable1->active()) {
        DM1->FDTable1->last();
        // Ends when the table is empty, so it relies on deleteRecord either removing a row or
        // throwing.
        while (!DM1->FDTable1->isEmpty())
            DM1->FDTable1->deleteRecord();
    }
    FormShow();
}

void TMainForm::newProject(const QString &kind)
{
    // The same global holds "OpenFile" after an opening; here it carries the chosen kind and has
    // to be set before the modal form runs.
    ProjectState = kind;
    Panel1->hide();
    // Centres an area of 600 by 320 over the background: with x() at 0 and a background 1630 wide,
    // the left edge is 515 + 290 = 805.
    CreateProjectForm->move(x() + (BackgroundImage->width() - 600) / 2 + kLeftWidth,
                            y() + (BackgroundImage->height() - 320) / 2);
    CreateProjectForm->ShowModal();
}

void TMainForm::SBHomeClick() { newProject(KindHome); }
void TMainForm::SBOfficeClick() { newProject(KindOffice); }
void TMainForm::SBIndustryClick() { newProject(KindIndustry); }

void TMainForm::SpeedButton5Click() { OpenLink(this, DM1->SettingsText(QStringLiteral("WEB"))); }

void TMainForm::SpeedButton6Click() { OpenLink(this, DM1->SettingsText(QStringLiteral("SHOP"))); }

void TMainForm::SpeedButton7Click() { SettingsForm->ShowModal(); }

void TMainForm::SpeedButton8Click()
{
    // Panel1's position is relative to the window, so the sum is turned into screen coordinates.
    // The point lies just above the row of flat buttons, which starts at y 423 in the panel.
    const QPoint at = mapToGlobal(Panel1->pos() + QPoint(130, 400));
    if (msgbox::ask(this, Messages::ConfirmExitApplication(), {.at = &at}))
        close();
}
