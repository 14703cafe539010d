/*
 * Shows a prepared report in a window and lets the user page, zoom, search, print, save or replace
 * it. buildActions wires the toolbar and shortcuts to the methods here, and most page changes go
 * through goToPage, which scrolls the view and then refreshes the page controls. Scrolling by hand
 * comes back the other way, through scrolled. m_current is the page that all of them share, and
 * m_navigating stops the window from answering its own changes to the scroll bar and page box.
 * m_fit remembers a fitted zoom so that a resize or a newly opened report can apply it again. The
 * controls must exist before reportChanged runs, since it fills them.
 */
#include "reports/engine/PreviewWindow.h"

#include "app/ReportEngineTexts.h"
#include "data/Globals.h"
#include "data/Links.h"
#include "data/widgets/MessageBox.h"
#include "reports/engine/PreviewExport.h"
#include "reports/engine/PreviewIcons.h"
#include "reports/engine/PreviewPages.h"
#include "reports/engine/ReportFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace report {

namespace {
// Percentages in rising order; stepZoom depends on that order to find the neighbouring step.
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// Limits as factors, 10 % and 800 %. The end targets of stepZoom, 10 and twice the last step,
// match them.
constexpr double kMinZoom = 0.1, kMaxZoom = 8.0;
} // namespace

// The report is copied into m_report, so the caller's object may go away, and openReport can
// replace the content without touching it.
TPreviewWindow::TPreviewWindow(const PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(text("prvCaption", "Preview"));
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    // Full page puts the origin at the paper's corner. The pages carry their own margins, so the
    // printer's must not be added to them.
    m_printer.setFullPage(true);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_toolBar->setIconSize(QSize(24, 24));
    root->addWidget(m_toolBar);

    m_findBar = new QWidget(this);
    m_findBar->setObjectName(QStringLiteral("FindBar"));
    auto *findRow = new QHBoxLayout(m_findBar);
    findRow->setContentsMargins(6, 3, 6, 3);
    findRow->addWidget(new QLabel(text("prvFindText", "Text to find:"), m_findBar));
    m_findEdit = new QLineEdit(m_findBar);
    m_findEdit->setObjectName(QStringLiteral("FindEdit"));
    m_findEdit->setClearButtonEnabled(true);
    findRow->addWidget(m_findEdit, 1);
    m_findCase = new QCheckBox(text("prvCaseSensitive", "Match case"), m_findBar);
    m_findCase->setObjectName(QStringLiteral("FindCase"));
    findRow->addWidget(m_findCase);
    root->addWidget(m_findBar);
    m_findBar->hide();

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("PreviewSplitter"));
    m_outline = new QTreeWidget(split);
    m_outline->setObjectName(QStringLiteral("OutlineTree"));
    m_outline->setHeaderLabel(text("prvOutline", "Outline"));
    m_outline->hide();
    m_pages = new TPreviewPages;
    m_scroll = new TPreviewScroll(m_pages, split);
    m_scroll->setObjectName(QStringLiteral("PreviewScroll"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Wheel and resize events reach the viewport and not this window, so eventFilter has to watch
    // it there.
    m_scroll->viewport()->installEventFilter(this);
    // Only the page view, index 1, takes the extra width when the window grows; the outline keeps
    // its own.
    split->setStretchFactor(1, 1);
    root->addWidget(split, 1);

    // Creates the zoom box, page box and navigation actions that reportChanged and setZoom below
    // write to.
    buildActions();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // a saved report may come from anyone: only web and mail links are followed
    connect(m_pages, &TPreviewPages::linkActivated, this, [this](const QString &address) { OpenLink(this, address); });
    connect(m_outline, &QTreeWidget::itemClicked, this, [this] { outlineClicked(); });
    // Activation covers the keyboard. A double click may raise both signals, which just goes to
    // the same place twice.
    connect(m_outline, &QTreeWidget::itemActivated, this, [this] { outlineClicked(); });
    // Return searches forward from the current hit, so pressing it again walks through the hits.
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { find(m_findEdit->text(), true); });
    reportChanged();
    setZoom(1.0);
}

TPreviewWindow::~TPreviewWindow() = default;

QString TPreviewWindow::text(const char *key, const char *fallback) const
{
    return ReportEngineTexts::instance().text(QLatin1String(key), QString::fromUtf8(fallback));
}

// The order of the calls is the order on the toolbar. Find next and Find previous are not put
// there and are reached by their shortcuts alone.
void TPreviewWindow::buildActions()
{
    // Makes one action owned by the window. A handler may take the checked state or no argument at
    // all; the outline action uses the first form.
    auto add = [this](const char *name, const char *icon, const char *key, const char *fallback,
                      const QKeySequence &shortcut, auto handler) {
        auto *a = new QAction(PreviewIcon(icon), text(key, fallback), this);
        a->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            a->setShortcut(shortcut);
            a->setToolTip(a->text() + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
                          QStringLiteral(")"));
        }
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, handler);
        // A shortcut works only for an action that belongs to a widget in the window, so the
        // actions left off the toolbar need this.
        addAction(a);
        return a;
    };

    m_toolBar->addAction(add("PrintAction", "print", "prvPrint", "Print", QKeySequence::Print, [this] { PrintClick(); }));
    m_toolBar->addAction(add("OpenAction", "open", "prvOpen", "Open", QKeySequence::Open, [this] { OpenClick(); }));
    m_toolBar->addAction(add("SaveAction", "save", "prvSave", "Save", QKeySequence::Save, [this] { SaveClick(); }));

    m_exportMenu = new QMenu(this);
    m_exportMenu->setObjectName(QStringLiteral("ExportMenu"));
    auto *exportButton = new QToolButton(m_toolBar);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setIcon(PreviewIcon("export"));
    exportButton->setText(text("prvExport", "Export"));
    exportButton->setToolTip(exportButton->text());
    exportButton->setMenu(m_exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(exportButton);
    for (const ExportFilter &f : ExportFilters()) {
        auto *a = m_exportMenu->addAction(f.icon, ReportEngineTexts::instance().text(f.textKey, f.fallbackText));
        a->setObjectName(f.textKey);
        // run is copied into the handler so it does not depend on the filter list later. m_report
        // is read when the action fires, so a report opened in the meantime is the one exported.
        connect(a, &QAction::triggered, this, [this, run = f.run] {
            if (run)
                run(m_report, this);
        });
    }
    // Without filters the menu would pop up empty. The entry is disabled, which is also how
    // QuickExportClick knows to pass over it.
    if (m_exportMenu->isEmpty()) {
        auto *none = m_exportMenu->addAction(text("prvNoExport", "No export filter available"));
        none->setObjectName(QStringLiteral("ExportPlaceholder"));
        none->setEnabled(false);
    }
    m_toolBar->addAction(add("QuickExportAction", "quickexport", "prvQuickExport", "Quick export", QKeySequence(),
                             [this] { QuickExportClick(); }));
    m_toolBar->addSeparator();

    m_toolBar->addAction(add("ZoomOutAction", "zoomout", "prvZoomOut", "Zoom out", QKeySequence::ZoomOut,
                             [this] { stepZoom(-1); }));
    m_zoomBox = new QComboBox(m_toolBar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_zoomBox->setEditable(true);
    // Typed values must not become list entries: they would carry no zoom data for zoomBoxEdited
    // to find.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int z : kZoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Real entries hold a positive factor, such as 1.25 for 125%. The negative values mark the two
    // fitted zooms and are told apart in zoomBoxEdited.
    m_zoomBox->addItem(text("prvZoomWidth", "Page width"), -1.0);
    m_zoomBox->addItem(text("prvZoomWhole", "Whole page"), -2.0);
    m_zoomBox->setMinimumContentsLength(10);
    m_toolBar->addWidget(m_zoomBox);
    // A choice from the list and a typed value end in the same handler, which goes by the text
    // shown and not by the index.
    connect(m_zoomBox, &QComboBox::activated, this, [this] { zoomBoxEdited(); });
    connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { zoomBoxEdited(); });
    m_toolBar->addAction(add("ZoomInAction", "zoomin", "prvZoomIn", "Zoom in", QKeySequence::ZoomIn,
                             [this] { stepZoom(1); }));
    m_toolBar->addAction(add("Zoom100Action", "zoom100", "prvZoom100", "100%", QKeySequence(Qt::CTRL | Qt::Key_0),
                             [this] { setZoom(1.0); }));
    m_toolBar->addAction(add("ZoomWidthAction", "zoomwidth", "prvZoomWidth", "Page width", QKeySequence(),
                             [this] { zoomToPageWidth(); }));
    m_toolBar->addAction(add("ZoomWholeAction", "zoomwhole", "prvZoomWhole", "Whole page", QKeySequence(),
                             [this] { zoomToWholePage(); }));
    m_toolBar->addSeparator();

    m_toolBar->addAction(add("FindAction", "find", "prvFind", "Find", QKeySequence::Find, [this] { FindClick(); }));
    add("FindNextAction", "find", "prvFindNext", "Find next", QKeySequence::FindNext,
        [this] { find(m_findEdit->text(), true); });
    add("FindPriorAction", "find", "prvFindPrior", "Find previous", QKeySequence::FindPrevious,
        [this] { find(m_findEdit->text(), false); });
    m_outlineAction = add("OutlineAction", "outline", "prvOutline", "Outline", QKeySequence(Qt::CTRL | Qt::Key_L),
                          [this](bool on) { m_outline->setVisible(on); });
    m_outlineAction->setCheckable(true);
    m_toolBar->addAction(m_outlineAction);
    m_toolBar->addAction(add("PageSetupAction", "pagesetup", "prvPageSetup", "Page setup", QKeySequence(),
                             [this] { PageSetupClick(); }));
    m_toolBar->addSeparator();

    m_first = add("FirstAction", "first", "prvFirst", "First page", QKeySequence(Qt::CTRL | Qt::Key_Home),
                  [this] { goToPage(0); });
    m_prior = add("PriorAction", "prior", "prvPrior", "Prior page", QKeySequence(Qt::Key_PageUp),
                  [this] { goToPage(m_current - 1); });
    m_toolBar->addAction(m_first);
    m_toolBar->addAction(m_prior);
    m_pageBox = new QSpinBox(m_toolBar);
    m_pageBox->setObjectName(QStringLiteral("PageBox"));
    // The value is reported when the entry is finished, so typing 12 does not jump to page 1 on
    // the way.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setMinimumWidth(60);
    m_toolBar->addWidget(m_pageBox);
    m_pageCount = new QLabel(m_toolBar);
    m_pageCount->setObjectName(QStringLiteral("PageCountLabel"));
    m_pageCount->setContentsMargins(4, 0, 4, 0);
    m_toolBar->addWidget(m_pageCount);
    // The box counts from 1, goToPage from 0. The flag is set while the window itself changes the
    // range or value, which must not start another jump.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_navigating)
            goToPage(v - 1);
    });
    m_next = add("NextAction", "next", "prvNext", "Next page", QKeySequence(Qt::Key_PageDown),
                 [this] { goToPage(m_current + 1); });
    m_last = add("LastAction", "last", "prvLast", "Last page", QKeySequence(Qt::CTRL | Qt::Key_End),
                 [this] { goToPage(pageCount() - 1); });
    m_toolBar->addAction(m_next);
    m_toolBar->addAction(m_last);
    m_toolBar->addSeparator();
    m_toolBar->addAction(add("CloseAction", "close", "prvClose", "Close", QKeySequence(), [this] { reject(); }));
}

// Brings everything that depends on m_report in line with it: the hit, the view, the outline, the
// page range and the position. It has to run after each replacement of the report, and it leaves
// the zoom and m_fit alone.
void TPreviewWindow::reportChanged()
{
    // The hit is a pair of indexes into the old pages and means nothing in the new ones.
    m_hitPage = m_hitItem = -1;
    m_pages->setReport(&m_report);
    buildOutline();
    // A shorter report can push the box's value down, and the signal for that would navigate
    // before the state is complete.
    m_navigating = true;
    // An empty report still needs a valid range, so it gets 1 to 1.
    m_pageBox->setRange(1, qMax(1, pageCount()));
    m_navigating = false;
    m_current = 0;
    zoomChanged();
    goToPage(0);
}

// Builds the tree from a flat list with levels. parents holds the open branch, one entry per
// level, so cutting it to the new entry's level leaves its parent last. For levels 0, 1, 1, 0 the
// second and third entries both hang under the first, and the fourth is a root again.
void TPreviewWindow::buildOutline()
{
    m_outline->clear();
    QList<QTreeWidgetItem *> parents;
    for (const OutlineEntry &e : m_report.outline) {
        const int level = qMax(0, e.level);
        while (parents.size() > level)
            parents.removeLast();
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(m_outline) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.title);
        // The target page and the height on it travel with the item; outlineClicked reads them
        // back from the same two roles.
        item->setData(0, Qt::UserRole, e.page);
        item->setData(0, Qt::UserRole + 1, e.top);
        // The item fills the missing levels itself. After level 0 a level 2 entry hangs under it
        // and is listed twice, for levels 1 and 2, so a following level 2 entry becomes its child
        // and a following level 1 entry its sibling.
        while (parents.size() < level)
            parents << item; // a level skipped in the list hangs under the last entry
        parents << item;
    }
    m_outline->expandAll();
}

void TPreviewWindow::outlineClicked()
{
    if (QTreeWidgetItem *item = m_outline->currentItem())
        goToPage(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
}

double TPreviewWindow::zoom() const { return m_pages->zoom(); }

// Sets a fixed zoom, held within the limits: 50.0 becomes 8.0. Dropping m_fit keeps the next
// resize from overriding the choice.
void TPreviewWindow::setZoom(double z)
{
    m_fit = Fit::None;
    // Changing the zoom can move the scroll bar, and scrolled would then change m_current. The
    // page is noted first and restored at the end.
    const int page = m_current;
    m_pages->setZoom(qBound(kMinZoom, z, kMaxZoom));
    zoomChanged();
    goToPage(page);
}

// Goes to the next step in the given direction, also from a zoom between two steps: from 110 % up
// to 125 % or down to 100 %. Beyond the table it jumps to the limits, from 400 % to 800 % and from
// 25 % to 10 %. Only the sign of steps counts.
void TPreviewWindow::stepZoom(int steps)
{
    // Rounding to whole percent matters: a zoom of 0.99999 would otherwise count as below 100 and
    // step up to 100 with no visible change.
    const int now = int(std::lround(zoom() * 100));
    int target = now;
    if (steps > 0) {
        target = kZoomSteps[std::size(kZoomSteps) - 1] * 2;
        for (int z : kZoomSteps)
            if (z > now) {
                target = z;
                break;
            }
    } else {
        target = 10;
        // The loop runs to the end on purpose: the last step below the current zoom is the nearest
        // one.
        for (int z : kZoomSteps)
            if (z < now)
                target = z;
    }
    setZoom(target / 100.0);
}

namespace {
// Width and height are maximised separately, so a 210 by 297 page and a 297 by 210 page give 297
// by 297, a size that holds either. Without pages it answers A4, which gives the fitted zooms
// something to divide by.
QSizeF largestPage(const PreparedReport &r)
{
    QSizeF s(210.0 * kUnitsPerMm, 297.0 * kUnitsPerMm);
    if (!r.pages.empty()) {
        s = QSizeF();
        for (const PreparedPage &p : r.pages)
            s = s.expandedTo(p.size);
    }
    return s;
}
} // namespace

void TPreviewWindow::zoomToPageWidth()
{
    const QSizeF page = largestPage(m_report);
    // The scroll bar's width is held back whether it shows or not, so that its appearing does not
    // make the page too wide.
    const int scrollBar = m_scroll->verticalScrollBar()->sizeHint().width();
    const double avail = m_scroll->viewport()->width() - 2 * TPreviewPages::kGap - scrollBar;
    const int page0 = m_current;
    // The view is set directly because setZoom of this window would clear m_fit. With 1000 pixels
    // left and a page 800 units wide the zoom is 1.25.
    m_pages->setZoom(qBound(kMinZoom, avail / page.width(), kMaxZoom));
    m_fit = Fit::Width;
    zoomChanged();
    goToPage(page0);
}

// Takes the smaller of the two ratios, so the tighter direction decides and the other has room to
// spare. As with the page width, the mode is remembered for later resizes.
void TPreviewWindow::zoomToWholePage()
{
    const QSizeF page = largestPage(m_report);
    const QSize vp = m_scroll->viewport()->size();
    const double zw = (vp.width() - 2 * TPreviewPages::kGap) / page.width();
    const double zh = (vp.height() - 2 * TPreviewPages::kGap) / page.height();
    const int page0 = m_current;
    m_pages->setZoom(qBound(kMinZoom, qMin(zw, zh), kMaxZoom));
    m_fit = Fit::Whole;
    zoomChanged();
    goToPage(page0);
}

void TPreviewWindow::zoomChanged()
{
    // Only the text is brought up to date; the handlers of the box must not take it for the user's
    // input.
    const QSignalBlocker block(m_zoomBox);
    m_zoomBox->setEditText(QStringLiteral("%1%").arg(std::lround(zoom() * 100)));
}

// Understands a list entry or a typed number with or without the percent sign: "90" and "90%" both
// give 0.9. Anything else, such as "abc" or 0, puts the current zoom back into the box.
void TPreviewWindow::zoomBoxEdited()
{
    const int index = m_zoomBox->findText(m_zoomBox->currentText());
    const double value = index >= 0 ? m_zoomBox->itemData(index).toDouble() : 0;
    // An exact comparison works here, as the marker is stored and read back without any
    // arithmetic.
    if (value == -1.0)
        return zoomToPageWidth();
    if (value == -2.0)
        return zoomToWholePage();
    QString typed = m_zoomBox->currentText().trimmed();
    typed.remove(u'%');
    bool ok = false;
    const double percent = typed.toDouble(&ok);
    if (ok && percent > 0)
        setZoom(percent / 100.0);
    else
        zoomChanged();
}

// Page numbers outside the report are clamped, so callers may pass m_current - 1 on the first
// page. top is in layout units from the page's upper edge and is scaled by the zoom; with 0 the
// view starts one gap above the page, so its edge shows.
void TPreviewWindow::goToPage(int page, double top)
{
    if (pageCount() == 0)
        return updatePageControls();
    page = qBound(0, page, pageCount() - 1);
    m_current = page;
    const qint64 y = m_pages->pageTop(page) + (top > 0 ? qint64(std::llround(top * zoom())) : -TPreviewPages::kGap);
    // Moving the scroll bar calls scrolled, which must not derive another page from a half
    // finished move.
    m_navigating = true;
    m_scroll->setContentTop(y);
    m_navigating = false;
    m_current = page; // the scroll may stop short at the last page
    updatePageControls();
}

// Answers scrolling by the user. With a view 900 high and its top at 2000 the page at 2300 becomes
// the current one, so the number changes before the old page is quite gone.
void TPreviewWindow::scrolled()
{
    if (m_navigating)
        return;
    // the page at the top third of the view is the current one
    const qint64 y = m_scroll->contentTop() + m_scroll->viewport()->height() / 3;
    m_current = m_pages->pageAt(y);
    updatePageControls();
}

// Shows m_current in the box, the label and the four buttons. It switches m_navigating off when it
// returns, so call it after a guarded stretch and not within one. With no pages all four buttons
// are off.
void TPreviewWindow::updatePageControls()
{
    const int n = pageCount();
    m_navigating = true;
    m_pageBox->setValue(m_current + 1);
    m_navigating = false;
    QString count = text("prvPageNo", "Page %d of %d");
    // Each replacement takes the first mark still there, so the page number must go in before the
    // count.
    count.replace(count.indexOf(QLatin1String("%d")), 2, QString::number(m_current + 1));
    count.replace(count.indexOf(QLatin1String("%d")), 2, QString::number(n));
    m_pageCount->setText(count);
    m_first->setEnabled(m_current > 0);
    m_prior->setEnabled(m_current > 0);
    m_next->setEnabled(m_current < n - 1);
    m_last->setEnabled(m_current < n - 1);
}

// Collects the hits anew on each call, because the text, the case option or the report may have
// changed since the last one. If the marked item is still among them the search goes on from it,
// otherwise from the current page.
bool TPreviewWindow::find(const QString &needle, bool forward)
{
    if (needle.isEmpty()) {
        FindClick(); // nothing to look for yet: ask for it
        return false;
    }
    const Qt::CaseSensitivity cs = m_findCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // every text item in page order, the current hit's place in it
    std::vector<std::pair<int, int>> hits;
    int at = -1;
    for (int p = 0; p < pageCount(); ++p) {
        const auto &items = m_report.pages[size_t(p)].items;
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].kind == ItemKind::Text && items[size_t(i)].text.contains(needle, cs)) {
                if (p == m_hitPage && i == m_hitItem)
                    at = int(hits.size());
                hits.emplace_back(p, i);
            }
    }
    if (hits.empty()) {
        // The old mark goes too, so hitPage and hitItem do not report a hit for another text.
        m_hitPage = m_hitItem = -1;
        m_pages->setHighlight(-1, -1);
        msgbox::tell(this, text("prvNotFound", "Text not found"),
                     {.title = windowTitle(), .objectName = QStringLiteral("NotFoundMessage")});
        return false;
    }
    const int n = int(hits.size());
    int next = 0;
    if (at < 0) {
        // from the current page on (backwards: from its end)
        next = forward ? 0 : n - 1;
        for (int k = 0; k < n; ++k) {
            const int idx = forward ? k : n - 1 - k;
            if (forward ? hits[size_t(idx)].first >= m_current : hits[size_t(idx)].first <= m_current) {
                next = idx;
                break;
            }
        }
    } else {
        // n is added because the remainder of a negative number is negative in C++: back from hit
        // 0 of 3 gives -1, then 2, the last one.
        next = ((forward ? at + 1 : at - 1) % n + n) % n;
    }
    m_hitPage = hits[size_t(next)].first;
    m_hitItem = hits[size_t(next)].second;
    m_pages->setHighlight(m_hitPage, m_hitItem);
    const QRectF r = m_report.pages[size_t(m_hitPage)].items[size_t(m_hitItem)].rect;
    // goToPage is not used, as it would show the top of the page and perhaps not the hit.
    m_current = m_hitPage;
    const QPointF c = m_pages->toContent(m_hitPage, r.center());
    m_navigating = true;
    // Half the item's size on screen plus some space is asked for around its centre: an item 100
    // units wide at zoom 2 gives 120 pixels to each side.
    m_scroll->showContentPoint(c, int(r.width() * zoom() / 2) + 20, int(r.height() * zoom() / 2) + 40);
    m_navigating = false;
    updatePageControls();
    return true;
}

void TPreviewWindow::FindClick()
{
    m_findBar->show();
    m_findEdit->setFocus();
    // With the old text selected, typing replaces it at once.
    m_findEdit->selectAll();
}

bool TPreviewWindow::openReport(const QString &path)
{
    try {
        // Loading into a local first means that a failure leaves m_report, and so the whole
        // preview, as it was.
        PreparedReport loaded = LoadReportFile(path);
        m_report = std::move(loaded);
    } catch (const ReportFileError &e) {
        msgbox::error(this, e.message(), {.title = windowTitle(), .objectName = QStringLiteral("OpenError")});
        return false;
    }
    reportChanged();
    // The new pages may have another size, so a fitted zoom has to be worked out again. A fixed
    // zoom is kept.
    if (m_fit == Fit::Width)
        zoomToPageWidth();
    else if (m_fit == Fit::Whole)
        zoomToWholePage();
    return true;
}

bool TPreviewWindow::saveReport(const QString &path)
{
    try {
        SaveReportFile(m_report, path);
    } catch (const ReportFileError &e) {
        msgbox::error(this, e.message(), {.title = windowTitle(), .objectName = QStringLiteral("SaveError")});
        return false;
    }
    return true;
}

namespace {
// Gives the form the file dialog expects: the description followed by the pattern in brackets.
QString fileFilter()
{
    return ReportEngineTexts::instance().text(QStringLiteral("prvReportFile"), QStringLiteral("Prepared report")) +
           QStringLiteral(" (*.%1)").arg(ReportFileSuffix());
}
} // namespace

void TPreviewWindow::OpenClick()
{
    QFileDialog dlg(this, text("prvOpen", "Open"), DocumentFolder(), fileFilter());
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        openReport(dlg.selectedFiles().constFirst());
}

void TPreviewWindow::SaveClick()
{
    QFileDialog dlg(this, text("prvSave", "Save"), DocumentFolder(), fileFilter());
    dlg.setObjectName(QStringLiteral("SaveDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without a suffix, so the file matches the filter of the
    // open dialog.
    dlg.setDefaultSuffix(ReportFileSuffix());
    // Suggests the report's title, or its name when there is no title.
    dlg.selectFile(m_report.title.isEmpty() ? m_report.name : m_report.title);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        saveReport(dlg.selectedFiles().constFirst());
}

// Throws ReportFileError when painting cannot start; PrintClick turns that into a message, and
// other callers have to catch it themselves.
void TPreviewWindow::printReport(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportFileError(text("prvPrinterFailed", "The printer could not be started."));
    // The printer counts from 1 and gives 0 when no range was chosen, which then means all pages.
    // A range of 2 to 4 becomes the indexes 1 to 3.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? qMin(printer.toPage(), pageCount()) - 1 : pageCount() - 1;
    // one layout unit is 1/96 inch on paper: no scaling onto the sheet
    const double scale = printer.resolution() / 96.0;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    for (int i = from; i <= to; ++i) {
        // begin has already opened the first sheet; a new page before it would leave a blank one.
        if (i > from)
            printer.newPage();
        // Without save and restore the shift below would add up from page to page.
        painter.save();
        // a printer that cannot print to the edge still places the sheet's corner at the paper's
        painter.translate(paper.topLeft() - page.topLeft());
        PaintPage(painter, m_report.pages[size_t(i)], scale);
        painter.restore();
    }
    painter.end();
}

// The dialog works on m_printer, so its choices are still there the next time and are shared with
// the page setup.
void TPreviewWindow::PrintClick()
{
    if (pageCount() == 0)
        return;
    QPrintDialog dlg(&m_printer, this);
    dlg.setObjectName(QStringLiteral("PrintDialog"));
    dlg.setMinMax(1, pageCount());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dlg.exec() != QDialog::Accepted)
        return;
    try {
        printReport(m_printer);
    } catch (const ReportFileError &e) {
        msgbox::error(this, e.message(), {.title = windowTitle(), .objectName = QStringLiteral("PrintError")});
    }
}

void TPreviewWindow::PageSetupClick()
{
    QPageSetupDialog dlg(&m_printer, this);
    dlg.setObjectName(QStringLiteral("PageSetupDialog"));
    dlg.exec();
}

// Triggers the menu entry itself, so the quick export runs the same code as the menu.
void TPreviewWindow::QuickExportClick()
{
    // the first export filter of the menu; none yet
    for (QAction *a : m_exportMenu->actions())
        if (a->isEnabled() && !a->isSeparator()) {
            a->trigger();
            return;
        }
    msgbox::tell(this, text("prvNoExport", "No export filter available"),
                 {.title = windowTitle(), .objectName = QStringLiteral("QuickExportMessage")});
}

// With Ctrl held the wheel zooms by a factor of 1.1 per event, whatever the size of the turn; a
// turn up and one down cancel out. Such events are swallowed, or the view would scroll as well.
bool TPreviewWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_scroll->viewport() && e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        if (w->modifiers() & Qt::ControlModifier) {
            const int delta = w->angleDelta().y();
            if (delta != 0)
                setZoom(zoom() * (delta > 0 ? 1.1 : 1 / 1.1));
            return true;
        }
    }
    // A fitted zoom follows the view's size. The event is still passed on, since the viewport has
    // its own work to do with it.
    if (watched == m_scroll->viewport() && e->type() == QEvent::Resize) {
        if (m_fit == Fit::Width)
            zoomToPageWidth();
        else if (m_fit == Fit::Whole)
            zoomToWholePage();
    }
    return QDialog::eventFilter(watched, e);
}

void TPreviewWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Before the first show the view may not have its final size, so the position is set again
    // here.
    goToPage(m_current);
}

} // namespace report
