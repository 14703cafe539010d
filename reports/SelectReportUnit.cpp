/*
 * Shows the dialog that asks for a simple or detailed report, builds it and opens the preview. The
 * Preview button and PreviewFromMenu take the same path: BitBtn1Click switches the project window
 * to the right building page, showReport fills the report tables and lays out the pages, and the
 * dialog then closes. FormShow opens the settings table that the layouts need, and FormClose
 * releases it together with the report database, so a report can be built only between the two.
 */
#include "reports/SelectReportUnit.h"

#include "data/DBUnit.h"
#include "data/Globals.h"
#include "data/widgets/ErrorReport.h"
#include "data/widgets/WaitCursor.h"
#include "project/ProjectUnit.h"
#include "reports/engine/Preview.h"
#include "reports/engine/Report.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTabWidget>

// The constructor does not set this pointer; it stays null until the code that creates the form
// stores it.
TSelectReportForm *SelectReportForm = nullptr;

namespace {

// a document with a table, and the small glyph of the Preview button
const char kDocumentPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
<path d="M9 3 H31 L40 12 V45 H9 Z" fill="#ffffff" stroke="#1f3b73" stroke-width="2" stroke-linejoin="round"/>
<path d="M31 3 V12 H40" fill="#e4e9f2" stroke="#1f3b73" stroke-width="1.8" stroke-linejoin="round"/>
<rect x="13" y="17" width="23" height="22" fill="#f4f7fb" stroke="#1f3b73" stroke-width="1.2"/>
<rect x="13" y="17" width="23" height="5" fill="#f5a623"/>
<path d="M13 27.5 H36 M13 33 H36 M21 17 V39" stroke="#1f3b73" stroke-width="1"/>
</svg>)";
const char kPreviewGlyph[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<circle cx="6.5" cy="6.5" r="4.5" fill="#e8f1fb" stroke="#1f3b73" stroke-width="1.6"/>
<path d="M10 10 L14.5 14.5" stroke="#1f3b73" stroke-width="2.2" stroke-linecap="round"/>
</svg>)";

QPixmap svgPicture(const char *svg, int size)
{
    // fromRawData does not copy the text, so it must outlive the renderer. The constant arrays
    // above do.
    QSvgRenderer renderer(QByteArray::fromRawData(svg, int(qstrlen(svg))));
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so without this fill random pixels could show around the
    // drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    renderer.render(&p);
    return pm;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    // There is no layout manager here, so each label has to take the size of its own text.
    l->adjustSize();
    return l;
}

} // namespace

// Builds the dialog at fixed pixel positions. QT_TRANSLATE_NOOP only marks a text for translation,
// so the widgets receive the English wording here.
TSelectReportForm::TSelectReportForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SelectReportForm"));
    setWindowTitle(QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Reports")));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setClientSize(456, 274);
    setFixedSize(456, 274);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 441, 257);
    // Made without a parent because addTab hands the page to the tab widget, which then owns it.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Reports Dialog")));

    Image1 = new QLabel(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 48, 48);
    Image1->setPixmap(svgPicture(kDocumentPicture, 48));

    Label1 = label(TabSheet1, "Label1",
                   QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Build Document")), 80, 16);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(10);
    Label1->setFont(bold);
    // label() measured the text in the normal font; the larger bold one needs a new measurement or
    // it would be cut off.
    Label1->adjustSize();
    Label2 =
        label(TabSheet1, "Label2",
              QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "You can create two types of reports.")),
              80, 38);
    Label3 = label(TabSheet1, "Label3",
                   QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm",
                                                    "Please select the respective type and continue.")),
                   80, 51);

    // one parent, so the two buttons form one group
    RadioButton1 = new QRadioButton(
        QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Simple report with grouped items")),
        TabSheet1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The width 177 is a minimum: the loop below raises it to the size hint if that is larger, so
    // a hint of 200 gives 200.
    RadioButton1->setGeometry(80, 80, 177, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral(QT_TRANSLATE_NOOP(
                                        "TSelectReportForm", "Detailed report with information about items")),
                                    TabSheet1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(80, 103, 233, 17);
    // the given widths hold the texts in the layout's own toolkit; here the
    // indicator is wider, so a text that would be cut widens its button
    for (QRadioButton *b : {RadioButton1, RadioButton2})
        b->resize(qMax(b->width(), b->sizeHint().width()), b->height());

    Label4 = label(TabSheet1, "Label4", QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Progress")),
                   80, 137);
    ProgressBar1 = new QProgressBar(TabSheet1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(80, 154, 233, 17);
    // Holds only until the first progress call, which replaces it with the number of floors.
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    BitBtn1 = new QPushButton(QIcon(svgPicture(kPreviewGlyph, 16)),
                              QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Preview")), TabSheet1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(80, 193, 101, 25);
    BitBtn1->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Preview created report")));
    Button1 = new QPushButton(QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Close")), TabSheet1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(342, 193, 75, 25);
    Button1->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("TSelectReportForm", "Close window")));
    for (QPushButton *b : {BitBtn1, Button1})
        b->setCursor(Qt::PointingHandCursor);

    connect(BitBtn1, &QPushButton::clicked, this, guarded(this, &TSelectReportForm::BitBtn1Click));
    connect(Button1, &QPushButton::clicked, this, guarded(this, &TSelectReportForm::Button1Click));
}

// Puts the dialog back to its starting state at each showing, so the last choice and progress do
// not carry over.
void TSelectReportForm::FormShow()
{
    centreOver(MainFormWidget());
    RadioButton1->setChecked(true);
    ProgressBar1->setValue(0);
    // the layouts read the web address while they print
    DM1->FDTable2->open();
}

void TSelectReportForm::FormClose(bool &canClose)
{
    // Decided before the cleanup, so the answer does not depend on how closing the tables goes.
    canClose = true;
    guardedCall([] {
        CloseReportDatabase();
        DM1->FDTable2->close();
    });
}

void TSelectReportForm::Button1Click() { close(); }

void TSelectReportForm::PreviewFromMenu(ReportKind kind)
{
    show();
    // showing the dialog selects the simple report: the choice comes after
    (kind == ReportKind::Simple ? RadioButton1 : RadioButton2)->setChecked(true);
    ProgressBar1->setValue(0);
    // Runs the button's whole path, so the dialog has already been told to close again when this
    // returns.
    BitBtn1Click();
}

// Does nothing without a project window or its page control, and leaves the page as it is for a
// project kind not listed here.
void TSelectReportForm::switchToBuildingPage()
{
    auto *pages = ProjectForm ? ProjectForm->findChild<QTabWidget *>(QStringLiteral("PageControl2")) : nullptr;
    if (!pages)
        return;
    const QString kind = DM1->projectKind();
    if (kind == KindHome)
        pages->setCurrentIndex(0);
    else if (kind == KindOffice)
        pages->setCurrentIndex(1);
    else if (kind == KindIndustry)
        pages->setCurrentIndex(2);
}

void TSelectReportForm::BitBtn1Click()
{
    // showing the building page lifts the room filter and opens the floors
    switchToBuildingPage();
    // The choice is read once and passed on, so a click on the radio buttons during the build
    // cannot mix two kinds.
    const ReportKind kind = RadioButton1->isChecked() ? ReportKind::Simple : ReportKind::Detailed;
    showReport(kind);
    // Reached only when showReport returns. If it throws, the dialog stays open with the choice
    // still set.
    close();
}

void TSelectReportForm::showReport(ReportKind kind)
{
    // Declared outside the block below because the preview still needs its pages after the wait
    // cursor has gone.
    report::Report rep;
    {
        const WaitCursor wait;
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // range: with 150 floors, step 101 would be lost against the initial 100. Pictures are
        // copied by default.
        PrepareReportData(kind, [this](int position, int maximum) {
            ProgressBar1->setMaximum(maximum);
            ProgressBar1->setValue(position);
        });
        // Comes after PrepareReportData, which has by now filled the tables and, for the simple
        // report, opened the query bound here.
        LoadReportLayout(rep, kind);
        rep.onBeforePrint = report::SettingsHyperlinkRule();
        rep.prepare();
    }
    // The wait cursor has ended with the block above, so the preview opens with the normal
    // pointer. The report tables are still open at this point; the caller's close() releases them.
    report::ShowPreparedReport(rep.prepared(), this);
}
