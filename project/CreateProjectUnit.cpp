/*
 * Takes a path for a new project, creates the database file there and hands over to the editor
 * window. ProjectState selects the row of kKinds that supplies the texts and the picture, so it
 * must be set before the window is shown; it is also stored in the file and in the recent list.
 * Button1Click runs the sequence: check the path, take the project lock, ask before replacing a
 * file, let buildProjectFile fill the database, then add the recent entry. An exception from the
 * last two steps releases the lock and is passed on.
 */
#include "project/CreateProjectUnit.h"

#include "app/MainUnit.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Messages.h"
#include "data/ProjectLock.h"
#include "data/ProjectSchema.h"
#include "data/dataset/AppPaths.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"
#include "project/ProjectUnit.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

TCreateProjectForm *CreateProjectForm = nullptr;

namespace {
// One row per project kind, matched by comparing state with ProjectState. The state member is a
// reference, so the string it is bound to must outlive the table. The description and name are
// kept untranslated and go through tr() at each use, which lets them follow a change of language.
// The picture is a path that AppPath() completes.
struct Kind {
    const QString &state;
    const char *description;
    const char *name;
    const char *picture;
};

// texts are translated in this window's context
const Kind kKinds[] = {
    {KindHome, QT_TRANSLATE_NOOP("TCreateProjectForm", "From here you will create a new design for lighting your home"),
     QT_TRANSLATE_NOOP("TCreateProjectForm", "New Home"), "Systems/Home.png"},
    {KindOffice,
     QT_TRANSLATE_NOOP("TCreateProjectForm", "From here you will create a new design for lighting your office"),
     QT_TRANSLATE_NOOP("TCreateProjectForm", "New Office"), "Systems/Office.png"},
    {KindIndustry, QT_TRANSLATE_NOOP("TCreateProjectForm", "From here you will create a new design for industry"),
     QT_TRANSLATE_NOOP("TCreateProjectForm", "Industry"), "Systems/Industry.png"},
};

// The size is in pixels, not points, so that the text keeps its proportion to the fixed pixel
// layout of the window.
QFont tahoma(int pixels, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Sets the position only. The caller has to give the label a fixed size or width, or call
// adjustSize() after setting the text, since no layout does it.
QLabel *label(QWidget *parent, const char *name, int x, int y)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    return l;
}

QFrame *line(QWidget *parent, const char *name, const QRect &r)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    f->setGeometry(r);
    return f;
}

// Blocks the calling thread for 100 ms, so the window handles no input meanwhile. buildProjectFile
// calls it after each statement it runs, which adds a tenth of a second per statement to the
// creation time.
void stepPause() { QThread::msleep(100); }

void message(QWidget *parent, const QString &text)
{
    msgbox::tell(parent, text, {.icon = msgbox::Icon::None});
}
} // namespace

TCreateProjectForm::TCreateProjectForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("CreateProjectForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(594, 291);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setKeyPreview(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 594, 97);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->setAutoFillBackground(true);
    Label1 = label(Panel1, "Label1", 392, 16);
    Label1->setFont(tahoma(19, true));
    Label2 = label(Panel1, "Label2", 136, 45);
    Label2->setFixedWidth(441);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3 = label(Panel1, "Label3", 136, 60);
    Label3->setFixedWidth(441);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Image3 = label(Panel1, "Image3", 24, 26);
    Image3->setFixedSize(97, 40);
    Image3->setScaledContents(true);
    // The logo is rendered into a 194x80 box, twice the label's 97x40, and the label scales it
    // down again. The spare pixels keep it sharp on high-density screens.
    Image3->setPixmap(QPixmap(QStringLiteral(":/images/logo.svg")).scaled(Image3->size() * 2, Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation));
    Bevel1 = line(this, "Bevel1", QRect(0, 97, 594, 2));
    Bevel2 = line(this, "Bevel2", QRect(8, 240, 578, 2));

    Label5 = label(this, "Label5", 8, 111);
    Label5->setFixedWidth(129);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label5->setFont(tahoma(19, true));
    Image1 = label(this, "Image1", 40, 140);
    Image1->setFixedSize(64, 64);
    Image1->setScaledContents(true);
    Image2 = label(this, "Image2", 204, 154);
    Image2->setFixedSize(32, 32);
    Image2->setPixmap(QPixmap(QStringLiteral(":/images/path32.svg")));
    Label4 = label(this, "Label4", 248, 141);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(248, 160, 282, 21);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(536, 157, 41, 25);
    BitBtn1->setIcon(QIcon(QStringLiteral(":/images/menu_open.svg")));
    BitBtn1->setCursor(Qt::PointingHandCursor);
    BitBtn1->setAutoDefault(false);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(24, 259, 225, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(352, 255, 131, 25);
    Button1->setCursor(Qt::PointingHandCursor);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(502, 255, 75, 25);
    Button2->setCursor(Qt::PointingHandCursor);
    Button2->setAutoDefault(false);

    // a QWidget window has no default button of its own: Enter in the path creates
    connect(Edit1, &QLineEdit::returnPressed, Button1, &QPushButton::click);
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TCreateProjectForm::BitBtn1Click));
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TCreateProjectForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TCreateProjectForm::Button2Click));

    // Gives Label2 a text even when ProjectState matches no row yet; Retranslate() replaces it if
    // there is a match.
    Label2->setText(tr(kKinds[0].description));
    Retranslate();
}

// Sets the visible texts again in the current language. It touches neither the typed path nor the
// progress, so it can run while the window is in use. Called from the constructor, it resolves to
// this class's version even though it is virtual.
void TCreateProjectForm::Retranslate()
{
    setWindowTitle(tr("Create New Project"));
    Label1->setText(tr("Create New Project"));
    // Labels placed by hand do not grow with their text, so the size is taken anew for each
    // language.
    Label1->adjustSize();
    Label3->setText(tr("Simply enter the required information and start working"));
    Label4->setText(tr("Enter file path and name&"));
    Label4->adjustSize();
    BitBtn1->setToolTip(tr("Search folder to create project"));
    Button1->setText(tr("Create"));
    Button1->setToolTip(tr("Create new project"));
    Button2->setText(tr("Close"));
    Button2->setToolTip(tr("Close and break function"));
    // Before its first use there is no dialog to translate; saveDialog() sets these texts itself
    // when it builds one.
    if (SaveDialog1)
        retranslateSaveDialog();
    // With no matching kind, Label2 and Label5 keep the texts they had.
    for (const Kind &k : kKinds)
        if (ProjectState == k.state) {
            Label2->setText(tr(k.description));
            Label5->setText(tr(k.name));
        }
}

void TCreateProjectForm::retranslateSaveDialog()
{
    SaveDialog1->setWindowTitle(tr("Create Orbeck Project"));
    SaveDialog1->setNameFilters({tr("Orbeck Designer Project (*.orbeckprj)"), tr("All files (*)")});
}

QFileDialog *TCreateProjectForm::saveDialog()
{
    // built when first used: the window is created at start, the dialog is costly
    if (!SaveDialog1) {
        SaveDialog1 = new QFileDialog(this);
        SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
        // The overwrite question is switched off here because Button1Click asks it, and that also
        // covers a path typed straight into Edit1.
        SaveDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        // Added when the chosen name has no suffix: MyProject becomes MyProject.orbeckprj. A path
        // typed into Edit1 does not pass through here.
        SaveDialog1->setDefaultSuffix(QStringLiteral("orbeckprj"));
        SaveDialog1->selectFile(QStringLiteral("MyProject"));
        retranslateSaveDialog();
    }
    return SaveDialog1;
}

// Starts a fresh entry: the kind's texts and picture are loaded for the present ProjectState, and
// the progress and path of an earlier use are cleared. The picture is set here and not in
// Retranslate(), as it does not depend on the language.
void TCreateProjectForm::FormShow()
{
    for (const Kind &k : kKinds)
        if (ProjectState == k.state) {
            Label2->setText(tr(k.description));
            Label5->setText(tr(k.name));
            Image1->setPixmap(QPixmap(AppPath(QLatin1String(k.picture))));
        }
    ProgressBar1->setValue(0);
    Edit1->clear();
    Edit1->setFocus();
}

void TCreateProjectForm::FormKeyUp(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape)
        close();
}

// Brings back the start window's panel. The flag is left untouched, so this form does not veto a
// close.
void TCreateProjectForm::FormClose(bool &)
{
    if (MainForm)
        MainForm->Panel1->show();
}

void TCreateProjectForm::BitBtn1Click()
{
    // The folder is set before each showing, so the dialog opens in the document folder rather
    // than where it was last left.
    QFileDialog *dlg = saveDialog();
    dlg->setDirectory(DocumentFolder());
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return;
    Edit1->setText(QDir::toNativeSeparators(dlg->selectedFiles().constFirst()));
    Button1->setFocus();
}

void TCreateProjectForm::Button2Click() { close(); }

// Creates the database at ProjectFileName and runs the schema statements. The first statement runs
// alone, then the project's own row is inserted, then the remaining statements follow, so the list
// must not be empty and its first entry must make the insert possible. On success the connection
// is closed again; on failure the partial file is removed and the exception goes on to
// Button1Click.
void TCreateProjectForm::buildProjectFile()
{
    TConnection *c = DM1->FDConnection2;
    TQuery *q = DM1->ProjectCreate;
    const QStringList &statements = ProjectCreateStatements();
    // The connection is shared through DM1 and may still be open on another project, so it is
    // closed before its settings change.
    c->close();
    c->setReadOnly(false);
    c->setDatabase(ProjectFileName);
    // only here may the connection make a new file
    c->setCreateIfMissing(true);
    try {
        c->open();
        // Withdrawn as soon as the file exists, so that later opens through this shared connection
        // cannot create an empty file from a wrong path. The catch block repeats it for the case
        // where open() itself throws.
        c->setCreateIfMissing(false);
        ProgressBar1->setValue(30);
        q->execSQL(statements[0], {});
        stepPause();
        ProgressBar1->setValue(40);
        // Read once, so the two date values in the row agree even if midnight passes. The order of
        // the values below must match the placeholders of ProjectInfoInsert().
        const QString today = TodayText();
        q->execSQL(ProjectInfoInsert(), {ProjectState, QFileInfo(ProjectFileName).fileName(), today, today,
                                         UserName, UserPhone, UserMail});
        stepPause();
        ProgressBar1->setValue(50);
        for (int i = 1; i < statements.size(); ++i) {
            q->execSQL(statements[i], {});
            stepPause();
            // The bar goes on from 50 in steps of ten: i = 1 gives 60 and i = 5 gives 100.
            // QProgressBar ignores values above its maximum, so further statements would not move
            // it.
            ProgressBar1->setValue(50 + 10 * i);
        }
        c->close();
    } catch (...) {
        // a half-made file is no project: take it away again
        c->setCreateIfMissing(false);
        // Closed before the removal, because Windows does not delete a database file that is still
        // open.
        c->close();
        // The empty suffix stands for the project file itself; the others are SQLite's side files.
        // A journal left behind could be applied to a later database of the same name.
        for (const char *extra : {"", "-journal", "-wal", "-shm"})
            QFile::remove(ProjectFileName + QLatin1String(extra));
        ProgressBar1->setValue(0);
        throw;
    }
    ProgressBar1->setValue(100);
}

// Each check that fails ends the attempt with the dialog still open for another try. From the
// moment the lock is taken, the paths that give up release it again, while success keeps it for
// the editor. ProjectFileName is a shared global and is overwritten at the start, even if the
// attempt then fails.
void TCreateProjectForm::Button1Click()
{
    ProjectFileName = Edit1->text();
    ProgressBar1->setValue(25);
    if (ProjectFileName.trimmed().isEmpty()) {
        message(this, tr("Please enter valid file name of project !"));
        return;
    }
    ProjectFileName = FullPath(ProjectFileName); // one spelling per file, relative names made full
    // a project open in another window is never replaced under it
    ProjectLock &lock = EditorProjectLock();
    // The lock comes before the existence check and the removal, so the file is not deleted while
    // another window works on it. Elsewhere is the one state that stops the creation.
    if (lock.acquire(ProjectFileName) == ProjectLock::State::Elsewhere) {
        msgbox::warn(this, Messages::ProjectNotOverwritten(QDir::toNativeSeparators(ProjectFileName)),
                     {.objectName = QStringLiteral("ProjectInUse")});
        ProgressBar1->setValue(0);
        return;
    }
    ProjectReadOnly = false;
    if (QFileInfo::exists(ProjectFileName)) {
        if (!msgbox::ask(this, tr("Project file already exists. Do you want to overwrite ?"),
                         {.objectName = QStringLiteral("OverwriteQuestion"), .icon = msgbox::Icon::Warning})) {
            lock.release();
            ProgressBar1->setValue(0);
            return;
        }
        // The old file has to go first: the schema statements are meant for an empty database, not
        // for one that already has its tables.
        if (!QFile::remove(ProjectFileName)) {
            lock.release();
            message(this, tr("Problem arose when creating project !"));
            ProgressBar1->setValue(0);
            return;
        }
    }
    try {
        // The file is built before the recent list is touched, so a failed build leaves no entry
        // pointing to a missing project.
        buildProjectFile();
        TTable *docs = DM1->FDTable1;
        // The table may already be open for the start window's list; it is opened only when needed
        // and stays open afterwards.
        if (!docs->active())
            docs->open();
        docs->append();
        docs->fieldByName(QStringLiteral("DocumentName"))->setValue(QFileInfo(ProjectFileName).fileName());
        docs->fieldByName(QStringLiteral("DocumentInfo"))->setValue(QStringLiteral(""));
        docs->fieldByName(QStringLiteral("DocumentPath"))->setValue(ProjectFileName);
        docs->fieldByName(QStringLiteral("DocumentDateCreate"))->setValue(TodayText());
        docs->fieldByName(QStringLiteral("DocumentDateEdit"))->setValue(TodayText());
        docs->fieldByName(QStringLiteral("DocumentType"))->setValue(ProjectState);
        docs->fieldByName(QStringLiteral("DocumentIcon"))->setValue(KindIconBytes(ProjectState));
        // The new row is written here; until then the values sit in the edit buffer of the
        // appended record.
        docs->post();
    } catch (...) {
        lock.release(); // the editor does not open, so nothing holds the file
        throw;
    }

    // The editor becomes the main window before this dialog closes and the start window is hidden.
    // MainForm is hidden last, after FormClose has shown its panel again, so the panel is ready
    // when the start window returns.
    SetAsMainForm(ProjectForm);
    close();
    MainForm->hide();
}
