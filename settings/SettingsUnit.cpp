/*
 * Builds and runs the settings dialog, whose edits, language list and navigators all work on the
 * current row of DM1's FDTable2 through DataSource2. The constructor creates the widgets and their
 * texts with no data behind them; bindData connects them once DM1 exists, and showing the window
 * opens the tables. What is typed stays pending in the row until it is posted, and closing the
 * window drops whatever is still pending. A catalogue download runs beside this in IdHTTP1, which
 * reports back through signals and keeps the window from closing while it is connected.
 */
#include "settings/SettingsUnit.h"

#include "app/MainUnit.h"
#include "data/CatalogCheck.h"
#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/Links.h"
#include "data/dataset/AppPaths.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBNavigator.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/MessageBox.h"
#include "data/widgets/WaitCursor.h"
#include "settings/CatalogDownload.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QToolButton>

#include <stdexcept>

TSettingsForm *SettingsForm = nullptr;

namespace {

QPixmap picture(const char *name, int w, int h)
{
    QPixmap pm(w, h);
    // A new QPixmap has undefined content and the SVG paints only where it has shapes, so the
    // background must be cleared first.
    pm.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/images/%1.svg").arg(QString::fromLatin1(name)));
    QPainter p(&pm);
    svg.render(&p, QRectF(0, 0, w, h));
    return pm;
}

// Gives the label a position but no size. retranslateUi sizes most labels to their text
// afterwards; images and Label18 are resized by the code that creates them.
QLabel *makeLabel(QWidget *parent, const char *name, int x, int y)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    return l;
}

QLabel *makeImage(QWidget *parent, const char *name, const char *pic, int x, int y, int size)
{
    auto *l = makeLabel(parent, name, x, y);
    l->resize(size, size);
    l->setPixmap(picture(pic, size, size));
    return l;
}

TDBEdit *makeEdit(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *e = new TDBEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 21);
    return e;
}

QPushButton *makeButton(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, h);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

/// The start window and the reports follow the web and shop addresses: one
/// the program would not follow (file:, javascript:, a local path...) is not
/// stored.
void refuseUnfollowableAddresses(TTable *settings)
{
    for (const char *field : {"WEB", "SHOP"}) {
        const QString address = settings->fieldByName(QLatin1String(field))->asString();
        // Blank addresses pass, so either field may be left empty. A non-blank one for which
        // FollowableLink returns nothing throws, and the exception leaves the BeforePost handler
        // this runs in. The download address is not looked at here.
        if (!address.trimmed().isEmpty() && FollowableLink(address).isEmpty())
            throw std::runtime_error(LinkRefusedText(address).toStdString());
    }
}

TDBNavigator *makeNavigator(QWidget *parent, const char *name, int x, int y)
{
    auto *n = new TDBNavigator(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setGeometry(x, y, 416, 25);
    // Only save and cancel are offered, since the window works on a single row and needs no
    // moving, adding or deleting.
    n->setVisibleButtons(TDBNavigator::nbPost | TDBNavigator::nbCancel);
    n->setCursor(Qt::PointingHandCursor);
    return n;
}

} // namespace

TSettingsForm::TSettingsForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setClientSize(694, 471);
    setFixedSize(694, 471);
    // The controls must exist before retranslateUi runs, because it dereferences nearly all of
    // them.
    buildControls();
    retranslateUi();
}

void TSettingsForm::buildControls()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 471 - 39, 694, 39);
    // A plain child widget does not paint its own background unless told to; without this the
    // white palette set below would have no effect.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Button1 = makeButton(Panel1, "Button1", 567, 8, 115, 25);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 0, 161, 471 - 39);
    Image1 = makeImage(Panel2, "Image1", "settings128", 16, 32, 128);
    Label1 = makeLabel(Panel2, "Label1", 12, 173);
    Label1->setWordWrap(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(176, 16, 510, 401);
    // The pages are created without a parent; addTab hands them to PageControl1, which deletes
    // them with itself.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // The order of these two calls fixes the tab indexes: retranslateUi sets the titles by index 0
    // and 1.
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());

    // Local Settings
    QWidget *p = TabSheet1;
    Image2 = makeImage(p, "Image2", "user32", 16, 24, 32);
    Image3 = makeImage(p, "Image3", "database32", 16, 97, 32);
    Image4 = makeImage(p, "Image4", "language32", 16, 176, 32);
    Label2 = makeLabel(p, "Label2", 64, 24);
    Label6 = makeLabel(p, "Label6", 64, 45);
    Label7 = makeLabel(p, "Label7", 210, 45);
    Label8 = makeLabel(p, "Label8", 356, 45);
    DBEdit1 = makeEdit(p, "DBEdit1", 64, 64, 140);
    DBEdit2 = makeEdit(p, "DBEdit2", 210, 64, 140);
    DBEdit3 = makeEdit(p, "DBEdit3", 356, 64, 125);
    Label3 = makeLabel(p, "Label3", 64, 97);
    Label9 = makeLabel(p, "Label9", 64, 117);
    DBEdit4 = makeEdit(p, "DBEdit4", 64, 136, 265);
    Button2 = makeButton(p, "Button2", 328, 134, 25, 25);
    // This copy of the button's font also serves LangLabel further down.
    QFont bold = Button2->font();
    bold.setBold(true);
    Button2->setFont(bold);
    BitBtn1 = makeButton(p, "BitBtn1", 359, 134, 124, 25);
    BitBtn1->setIcon(QIcon(picture("find_db", 16, 16)));
    Label4 = makeLabel(p, "Label4", 64, 176);
    Label10 = makeLabel(p, "Label10", 64, 197);
    DBLookupComboBox1 = new TDBLookupComboBox(p);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setGeometry(64, 216, 289, 21);
    DBLookupComboBox1->setCursor(Qt::PointingHandCursor);
    LangLabel = makeLabel(p, "LangLabel", 64, 243);
    LangLabel->setFont(bold);
    QPalette red = LangLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LangLabel->setPalette(red);
    // The restart notice stays hidden until DBLookupComboBox1Click shows it.
    LangLabel->hide();
    Label12 = makeLabel(p, "Label12", 64, 326);
    DBNavigator1 = makeNavigator(p, "DBNavigator1", 64, 345);

    // Network Settings
    p = TabSheet2;
    Image6 = makeImage(p, "Image6", "web32", 16, 24, 32);
    Image7 = makeImage(p, "Image7", "shop32", 16, 96, 32);
    Image5 = makeImage(p, "Image5", "download32", 16, 176, 32);
    Label14 = makeLabel(p, "Label14", 64, 24);
    Label15 = makeLabel(p, "Label15", 64, 45);
    DBEdit5 = makeEdit(p, "DBEdit5", 64, 64, 417);
    Label16 = makeLabel(p, "Label16", 64, 96);
    Label17 = makeLabel(p, "Label17", 64, 115);
    DBEdit6 = makeEdit(p, "DBEdit6", 64, 134, 417);
    Label5 = makeLabel(p, "Label5", 64, 176);
    Label11 = makeLabel(p, "Label11", 64, 195);
    DBEdit7 = makeEdit(p, "DBEdit7", 64, 214, 417);
    BitBtn2 = makeButton(p, "BitBtn2", 64, 241, 121, 25);
    BitBtn2->setIcon(QIcon(picture("download16", 16, 16)));
    // stops a running download; shown only while one runs
    BitBtn3 = makeButton(p, "BitBtn3", 64, 270, 121, 25);
    BitBtn3->hide();
    ProgressBar1 = new QProgressBar(p);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(191, 245, 290, 17);
    // IdHTTP1Work passes percentages straight to the bar, so the range has to be 0 to 100.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Label18 = makeLabel(p, "Label18", 191, 268);
    // Label18 has a fixed box so its text stays centred under the bar. It is absent from the table
    // in retranslateUi, whose adjustSize would shrink the box to the text.
    Label18->resize(290, 13);
    Label18->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label13 = makeLabel(p, "Label13", 64, 326);
    DBNavigator2 = makeNavigator(p, "DBNavigator2", 64, 345);

    IdHTTP1 = new TCatalogDownload(this);
    IdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));

    connect(Button1, &QPushButton::clicked, this, guarded(this, &TSettingsForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(this, &TSettingsForm::Button2Click));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TSettingsForm::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(this, &TSettingsForm::BitBtn2Click));
    // Cancel goes straight to the download object. The buttons are put back in IdHTTP1Done, when
    // the attempt reports its end, and not at the press.
    connect(BitBtn3, &QPushButton::clicked, IdHTTP1, &TCatalogDownload::cancel);
    connect(DBLookupComboBox1, &TDBLookupComboBox::Click, this, guarded(this, &TSettingsForm::DBLookupComboBox1Click));
    connect(IdHTTP1, &TCatalogDownload::work, this, guarded(this, &TSettingsForm::IdHTTP1Work));
    connect(IdHTTP1, &TCatalogDownload::finished, this, guarded(this, &TSettingsForm::IdHTTP1Done));
}

// Runs from the constructor and again whenever a language set is installed, so it must work both
// before the data is bound and before the file dialog exists.
void TSettingsForm::retranslateUi()
{
    setWindowTitle(tr("Application settings"));
    Label1->setText(tr("Make the necessary settings for proper functioning of the application."));
    // The text wraps at 140 pixels and its height depends on the language, so the height is worked
    // out anew after each change of text.
    Label1->setGeometry(12, 173, 140, Label1->heightForWidth(140));
    Button1->setText(tr("Done"));
    Button1->setToolTip(tr("Close settings form"));
    PageControl1->setTabText(0, tr("Local Settings"));
    PageControl1->setTabText(1, tr("Network Settings"));

    // QT_TR_NOOP marks the literals for the translation tools, which cannot see them through the
    // variable passed to tr() in the loop. A new label text has to be wrapped the same way or it
    // will not be picked up for translation.
    const struct { QLabel *label; const char *text; } texts[] = {
        {Label2, QT_TR_NOOP("User data:")},
        {Label6, QT_TR_NOOP("Name and surname")},
        {Label7, QT_TR_NOOP("Phone")},
        {Label8, QT_TR_NOOP("e-mail")},
        {Label3, QT_TR_NOOP("Data Base of Application:")},
        {Label9, QT_TR_NOOP("Path to data base:")},
        {Label4, QT_TR_NOOP("Language:")},
        {Label10, QT_TR_NOOP("Select Application Language:")},
        {LangLabel, QT_TR_NOOP("Please restart application to change language")},
        {Label12, QT_TR_NOOP("Save or Cancel data to DB:")},
        {Label14, QT_TR_NOOP("Link to WEB site of Orbeck:")},
        {Label15, QT_TR_NOOP("WEB Link:")},
        {Label16, QT_TR_NOOP("Link to E-SHOP of Orbeck:")},
        {Label17, QT_TR_NOOP("WEB Link:")},
        {Label5, QT_TR_NOOP("Link to DataBase Server for automatic update of data:")},
        {Label11, QT_TR_NOOP("WEB Link:")},
        {Label13, QT_TR_NOOP("Save or Cancel data to DB:")},
    };
    for (const auto &t : texts) {
        t.label->setText(tr(t.text));
        // The labels were created without a size, and a translated text may be longer than the
        // previous one and get cut off.
        t.label->adjustSize();
    }

    Button2->setText(QStringLiteral("X"));
    Button2->setToolTip(tr("Set default application data base"));
    BitBtn1->setText(tr("Find Data Base"));
    BitBtn1->setToolTip(tr("Find DataBase of your system"));
    DBLookupComboBox1->setToolTip(tr("Select Application Language"));
    BitBtn2->setText(tr("Download"));
    BitBtn2->setToolTip(tr("Press to update your database with Orbeck articles"));
    BitBtn3->setText(tr("Cancel"));
    BitBtn3->setToolTip(tr("Stop the download and keep the catalogue you have"));
    for (TDBNavigator *n : {DBNavigator1, DBNavigator2}) {
        n->setHint(TDBNavigator::nbPost, tr("Save record"));
        n->setHint(TDBNavigator::nbCancel, tr("Cancel record"));
    }
    // Before its first use the dialog does not exist; openDialog applies the texts itself when it
    // builds it.
    if (OpenDialog1)
        retranslateOpenDialog();
}

void TSettingsForm::retranslateOpenDialog()
{
    OpenDialog1->setWindowTitle(tr("Open Data Base File"));
    OpenDialog1->setNameFilters({tr("Designer Data Base (*.db)"), tr("All files (*)")});
}

QFileDialog *TSettingsForm::openDialog()
{
    // built when first used, like every file dialog of the windows created at start
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        retranslateOpenDialog();
    }
    return OpenDialog1;
}

void TSettingsForm::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    // Does nothing if the data module does not exist yet; FormShow then makes the binding.
    bindData();
    placeWindow();
}

void TSettingsForm::bindData()
{
    // the data module is created after this window: bind at the first showing
    if (m_bound || !DM1)
        return;
    // Later calls return early because of this flag. A second pass would wrap BeforePost around
    // itself and run the address check twice for each post.
    m_bound = true;
    const struct { TDBEdit *edit; const char *field; } edits[] = {
        {DBEdit1, "UserName"}, {DBEdit2, "UserPhone"}, {DBEdit3, "UserMail"}, {DBEdit4, "DataBase"},
        {DBEdit5, "WEB"},      {DBEdit6, "SHOP"},      {DBEdit7, "DBDownload"},
    };
    for (const auto &e : edits) {
        e.edit->setDataSource(DM1->DataSource2);
        e.edit->setDataField(QString::fromLatin1(e.field));
    }
    // The list comes from DataSource3 while the choice goes to the settings row: a list row with
    // ID 2 is offered by its Language text and stored as LangID 2.
    DBLookupComboBox1->setKeyField(QStringLiteral("ID"));
    DBLookupComboBox1->setListField(QStringLiteral("Language"));
    DBLookupComboBox1->setListSource(DM1->DataSource3);
    DBLookupComboBox1->setDataSource(DM1->DataSource2);
    DBLookupComboBox1->setDataField(QStringLiteral("LangID"));
    DBNavigator1->setDataSource(DM1->DataSource2);
    // Both navigators share one data source, so saving or cancelling on either tab covers the
    // edits made on both.
    DBNavigator2->setDataSource(DM1->DataSource2);
    // the check comes before the data module's own handler; a refused post
    // leaves the row in edit with what was typed
    TTable *settings = DM1->FDTable2;
    // The capture copies the earlier handler before the assignment replaces it. When the address
    // check throws, that earlier handler is not called.
    settings->BeforePost = [own = settings->BeforePost](TTable *t) {
        refuseUnfollowableAddresses(t);
        if (own)
            own(t);
    };
}

void TSettingsForm::placeWindow()
{
    // over the start window's picture area, right of its 290-pixel side bar
    if (!MainForm)
        return;
    const QRect r = MainForm->frameGeometry();
    const QWidget *bg = MainForm->findChild<QWidget *>(QStringLiteral("BackgroundImage"));
    // Without a background widget the height counts as 0, which puts the window 220 pixels above
    // the main window's top edge.
    const int bgHeight = bg ? bg->height() : 0;
    // For a main window at (100, 50), 1290 wide, with a picture 700 high: x = 100 + 290 + 150 =
    // 540 and y = 50 + 30 + 100 = 180. Widths under 990 or heights under 500 give negative shares
    // and move the window left or up.
    move(r.left() + 290 + (r.width() - 990) / 2, r.top() + 30 + (bgHeight - 500) / 2);
}

bool TSettingsForm::showCatalogDate()
{
    // The same path BitBtn2Click downloads to, so the file's modification time serves as the date
    // of the last download.
    const QFileInfo fi(UserPath(QStringLiteral("Settings/DataBase.db")));
    if (!fi.exists()) {
        Label18->setText(QStringLiteral("DataBase file not found !"));
        return false;
    }
    Label18->setText(QStringLiteral("DataBase last downloaded: ")
                     + QLocale().toString(fi.lastModified().date(), QLocale::ShortFormat));
    return true;
}

void TSettingsForm::FormShow()
{
    guardedCall([this] {
        // Repeated for the case that FormCreate ran before the data module was there. From here on
        // DM1 must exist, as the tables are used directly.
        bindData();
        placeWindow();
        if (!DM1->FDTable2->active())
            DM1->FDTable2->open();
        if (!DM1->FDTable3->active())
            DM1->FDTable3->open();
        ProgressBar1->setValue(0);
        if (showCatalogDate())
            LangLabel->hide();
    });
}

void TSettingsForm::FormClose(bool &canClose)
{
    // Closing is refused while a transfer runs; it has to finish or be cancelled first. The tables
    // stay open in that case.
    if (IdHTTP1->connected()) {
        canClose = false;
        return;
    }
    guardedCall([this] {
        TTable *settings = DM1->FDTable2;
        // the shown values, saved or not, go into the next new project of this run
        if (settings->active()) {
            // Read before the cancel below, which would put the stored values back into the edits.
            UserName = DBEdit1->text();
            UserPhone = DBEdit2->text();
            UserMail = DBEdit3->text();
        }
        // Anything not posted by now is discarded, including a catalogue path set by Button2Click
        // or BitBtn1Click.
        if (settings->editing())
            settings->cancel();
        settings->close();
        DM1->FDTable3->close();
    });
}

void TSettingsForm::Button1Click() { close(); }

void TSettingsForm::Button2Click()
{
    TTable *settings = DM1->FDTable2;
    // The row is left in edit mode afterwards, so the new value shows at once but is stored only
    // when the row is posted.
    settings->edit();
    // "none" stands for no chosen catalogue; BitBtn1Click tests for the same word before using the
    // value as a path.
    settings->fieldByName(QStringLiteral("DataBase"))->setAsString(QStringLiteral("none"));
}

void TSettingsForm::BitBtn1Click()
{
    // beside the catalogue chosen before, else where the user keeps projects
    const QString chosen = DM1->FDTable2->active()
                               ? DM1->FDTable2->fieldByName(QStringLiteral("DataBase"))->asString()
                               : QString();
    QFileDialog *dlg = openDialog();
    // Starts in the folder of the chosen catalogue if that file still exists: for /data/cat/a.db
    // this is /data/cat. With "none", an empty value or a file that has gone, it starts in
    // DocumentFolder().
    dlg->setDirectory(chosen != QLatin1String("none") && QFileInfo(chosen).isFile() ? QFileInfo(chosen).absolutePath()
                                                                                      : DocumentFolder());
    if (dlg->exec() != QDialog::Accepted)
        return;
    const QStringList files = dlg->selectedFiles();
    if (files.isEmpty())
        return;
    {
        // read whole once, here, so that opening a project never has to
        const WaitCursor busy;
        // Checked before the row is touched: if this throws, the old path stays in the settings.
        // The enclosing block ends the wait cursor as soon as the check is over.
        CheckChosenCatalog(files.first(), CatalogFileProblem, this);
    }
    TTable *settings = DM1->FDTable2;
    settings->edit();
    // Stored as a full path with the platform's separators, so on Windows C:/cat/a.db becomes
    // C:\cat\a.db.
    settings->fieldByName(QStringLiteral("DataBase"))->setAsString(QDir::toNativeSeparators(QFileInfo(files.first()).absoluteFilePath()));
}

// Shows the notice on every Click signal, without comparing the choice with the language in use.
void TSettingsForm::DBLookupComboBox1Click() { LangLabel->show(); }

void TSettingsForm::BitBtn2Click()
{
    // a press during a transfer is ignored (the button is disabled meanwhile)
    if (IdHTTP1->connected())
        return;
    ProgressBar1->setValue(0);
    // the address as shown, saved or not
    const QString address = DBEdit7->text();
    // With no server configured nothing starts, and the buttons keep their state.
    if (address == QLatin1String("none"))
        return;
    // The buttons change before start(), so that even a finished signal sent from inside start()
    // would have the last word on them.
    BitBtn2->setEnabled(false);
    BitBtn3->show();
    IdHTTP1->start(address, UserPath(QStringLiteral("Settings/DataBase.db")));
}

void TSettingsForm::IdHTTP1Work(qint64 received, qint64 declaredLength, const QByteArray &transferEncoding)
{
    const int percent = DownloadPercent(received, declaredLength, transferEncoding);
    // A negative result means no percentage can be given; the bar then stays where it was.
    if (percent >= 0)
        ProgressBar1->setValue(percent);
}

void TSettingsForm::IdHTTP1Done(bool ok, const QString &error)
{
    // Reached after success, failure and cancelling alike. The buttons are restored first, so they
    // are already right while an error box is open.
    BitBtn2->setEnabled(true);
    BitBtn3->hide();
    showCatalogDate();
    // A cancelled attempt also arrives as not ok, but the user asked for it, so no error box
    // follows.
    if (!ok && !IdHTTP1->cancelled())
        msgbox::error(this, error, {.objectName = QStringLiteral("DownloadError")});
}
