// The preview window's commands, headless, on hand-built prepared pages.
#include "tests/reports/FileDialogAnswer.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestSupport.h"

#include "app/ReportEngineTexts.h"
#include "reports/engine/Preview.h"
#include "reports/engine/PreviewExport.h"
#include "reports/engine/PreviewPages.h"
#include "reports/engine/PreviewWindow.h"
#include "reports/engine/ReportFile.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace report;
using namespace testsupport;

namespace {

// Drives the preview window through its actions, boxes, keys and mouse, and reads the outcome back
// from the window and its child widgets. sample() builds a three-page report by hand, Window shows
// it in a preview, and action() finds the command to trigger. Cases that compare whole reports
// turn them into text with dump(). A command that opens a file dialog or a message box needs its
// answer arranged beforehand, by pickInFileDialog() or answerBoxes(); onlyBox() then tells what
// was said. The cases share the folder m_dir and keep apart there by file name. textItem() gives a
// link to the item named frxDBDataset1SKU alone, which the link case relies on.
PreparedItem textItem(const QString &name, const QRectF &r, const QString &text)
{
    PreparedItem it;
    it.kind = ItemKind::Text;
    it.objectName = name;
    it.rect = r;
    it.text = text;
    it.font = QFont(QStringLiteral("Arial"));
    it.font.setPointSizeF(10);
    it.font.setBold(name.startsWith(u'M'));
    it.color = QColor(Qt::darkBlue);
    it.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    it.link = name == QLatin1String("frxDBDataset1SKU") ? QStringLiteral("https://orbeck.example/") : QString();
    it.handCursor = !it.link.isEmpty();
    return it;
}

/// Three pages: a title, article lines with a picture, a framed rectangle and a line.
PreparedReport sample()
{
    PreparedReport r;
    r.name = QStringLiteral("FRSimpleReport");
    r.title = QStringLiteral("Sample report");
    r.author = QStringLiteral("Orbeck");
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(10, 120, 200));
    for (int p = 0; p < 3; ++p) {
        PreparedPage page;
        page.items.push_back(textItem(QStringLiteral("Memo11"), QRectF(37.8, 143.6, 718.11, 22.68),
                                      QStringLiteral("Specification of Orbeck articles")));
        // The top moves down by one unit per page (200, 201, 202) and the text counts SKU-1 to
        // SKU-3, so that pages mixed up or read back in the wrong order differ in dump().
        page.items.push_back(textItem(QStringLiteral("frxDBDataset1SKU"), QRectF(147.6, 200 + p, 41.57, 18.9),
                                      QStringLiteral("SKU-%1").arg(p + 1)));
        // The middle page gets no name item, so a search for the lamp text has hits on pages 0 and
        // 2 only. The find case counts on this gap.
        if (p != 1)
            page.items.push_back(textItem(QStringLiteral("frxDBDataset1Name"), QRectF(196.5, 240, 260.79, 52.91),
                                          QStringLiteral("Bulb with Lamp socket E27 on page %1").arg(p + 1)));
        PreparedItem pic;
        pic.kind = ItemKind::Picture;
        pic.objectName = QStringLiteral("Picture1");
        pic.rect = QRectF(79.4, 200, 60.47, 52.91);
        pic.image = picture;
        pic.centered = true;
        pic.frame = {true, true, true, true, QColor(Qt::gray), 1.0};
        page.items.push_back(pic);
        PreparedItem rect;
        rect.kind = ItemKind::Rect;
        rect.objectName = QStringLiteral("Shape1");
        rect.rect = QRectF(37.8, 185.2, 718.11, 18.9);
        rect.fill = QColor(192, 192, 192);
        rect.frame = {true, true, true, true, QColor(Qt::black), 1.0};
        page.items.push_back(rect);
        PreparedItem line;
        line.kind = ItemKind::Line;
        line.objectName = QStringLiteral("Line1");
        line.rect = QRectF(QPointF(37.8, 300), QPointF(755.9, 300));
        page.items.push_back(line);
        r.pages.push_back(page);
        // Two outline entries per page: a floor at level 0 and below it a room at level 1, which
        // the window nests as parent and child.
        r.outline.push_back({QStringLiteral("Floor %1").arg(p + 1), p, 0, 0});
        r.outline.push_back({QStringLiteral("Room %1").arg(p + 1), p, 200, 1});
    }
    return r;
}

/// Every field of every item, as text, to compare two reports whole.
QStringList dump(const PreparedReport &r)
{
    QStringList out{r.name, r.title, r.author};
    for (const PreparedPage &p : r.pages) {
        out << QStringLiteral("page %1x%2").arg(p.size.width()).arg(p.size.height());
        for (const PreparedItem &it : p.items) {
            QByteArray img;
            // The image is streamed into bytes and later written as base64, so two pictures
            // compare by their content rather than by their handle.
            QDataStream imgStream(&img, QIODevice::WriteOnly);
            imgStream << it.image;
            // One line per item, its fields joined by a bar. An unset fill is written as "none",
            // because the name of an invalid colour would read like that of black.
            out << QStringList{QString::number(int(it.kind)), it.objectName,
                               QStringLiteral("%1,%2,%3,%4").arg(it.rect.x()).arg(it.rect.y()).arg(it.rect.width()).arg(it.rect.height()),
                               it.text, it.font.toString(), it.color.name(QColor::HexArgb),
                               QString::number(int(it.alignment)), QString::number(it.wordWrap),
                               QString::fromLatin1(img.toBase64()), QString::number(it.keepAspect),
                               QString::number(it.centered), QString::number(it.transparentWhite),
                               it.fill.isValid() ? it.fill.name() : QStringLiteral("none"),
                               QStringLiteral("%1%2%3%4").arg(it.frame.left).arg(it.frame.top).arg(it.frame.right).arg(it.frame.bottom),
                               it.frame.color.name(), QString::number(it.frame.width), it.lineColor.name(),
                               QString::number(it.lineWidth), it.link, QString::number(it.handCursor)}
                       .join(u'|');
        }
    }
    // The outline follows the pages as title@page/top/level; the second room of sample() gives
    // "Room 2@1/200/1".
    for (const OutlineEntry &e : r.outline)
        out << QStringLiteral("%1@%2/%3/%4").arg(e.title).arg(e.page).arg(e.top).arg(e.level);
    return out;
}

QAction *action(QWidget *w, const char *name)
{
    // Looks the action up by object name. The warning names a missing one before the null goes
    // back to the callers, which use the result at once.
    auto *a = w->findChild<QAction *>(QLatin1String(name));
    if (!a)
        qWarning("action %s is missing", name);
    return a;
}

// A preview on the given report, or on sample(), at a fixed size and already on screen. The
// waiting matters: scroll positions, visibility and mouse clicks need a window that is exposed and
// laid out.
struct Window {
    TPreviewWindow w;
    explicit Window(const PreparedReport &r = sample()) : w(r)
    {
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

/// Answers the file dialog of that name with a path, typed into its name box.
WindowWatch pickInFileDialog(const QString &dialog, const QString &path)
{
    // The path is captured by value, since the dialog appears only after this function has
    // returned. Arm this before triggering the command, then ask the returned watch whether the
    // dialog came.
    return whenShown<QFileDialog>(dialog, [path](QFileDialog *dlg) { reporttest::acceptFile(dlg, path); });
}

/// The one box of the case: its name and text.
QString onlyBox()
{
    // With no box or several, the result is their number and texts instead, which fails the
    // caller's comparison and shows in its output what really appeared.
    const QList<msgbox::Shown> boxes = boxesShown();
    if (boxes.size() != 1)
        return QStringLiteral("%1 boxes: ").arg(boxes.size()) + boxTexts().join(u'|');
    return boxes[0].objectName + u':' + boxes[0].text;
}

/// Records the web addresses the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler's method by its name, so open() has to stay a slot and keep the name
    // given here. From now on https addresses end up in urls instead of a browser.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler table belongs to the whole process, so the scheme is given back when the case
    // ends.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// QtTest runs the private slots as cases; a slot ending in _data fills the table for the case of
// the same name, which then runs once per row. The temporary folder lasts as long as the object
// and is removed with it.
class TestPreview : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void opensModalMaximisedAtFullSize()
    {
        struct Seen {
            bool maximised = false, modal = false;
            double zoom = 0;
            int pages = 0;
        };
        // Shared between this case and the callback, so that the values remain after the preview
        // has closed.
        auto seen = std::make_shared<Seen>();
        const auto look = [seen](TPreviewWindow *pv) {
            // The state has to be read while the window is still open, hence the close at the very
            // end. That close also lets the modal call below return.
            seen->maximised = pv->windowState() & Qt::WindowMaximized;
            seen->modal = pv->isModal();
            seen->zoom = pv->zoom();
            seen->pages = pv->pageCount();
            pv->close();
        };
        const WindowWatch preview = whenShown<TPreviewWindow>(QStringLiteral("PreviewWindow"), look);
        // Comes after the watch is armed: the call stays inside the preview until it is closed, so
        // nothing could be arranged after it.
        ShowPreparedReport(sample(), nullptr);
        QVERIFY(preview.fired());
        QVERIFY(seen->maximised);
        QVERIFY(seen->modal);
        QCOMPARE(seen->zoom, 1.0);
        QCOMPARE(seen->pages, 3);
    }

    // A step is an action name, a key name or "box N"; pages holds the zero-based page expected
    // after the step at the same index, so both lists must have equal length.
    void navigation_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("pages");
        // From page 0, three times next gives 1, 2 and again 2, as there is no fourth page. Prior
        // gives 1, first gives 0, prior stays at 0, last gives 2.
        QTest::newRow("buttons, held at both ends")
            << QStringList{"NextAction", "NextAction", "NextAction", "PriorAction", "FirstAction", "PriorAction",
                           "LastAction"}
            << QList<int>{1, 2, 2, 1, 0, 0, 2};
        QTest::newRow("page keys") << QStringList{"PgDn", "PgDn", "PgDn", "PgUp"} << QList<int>{1, 2, 2, 1};
        QTest::newRow("page number box") << QStringList{"box 3", "box 1", "box 2"} << QList<int>{2, 0, 1};
    }
    void navigation()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, pages);
        Window win;
        TPreviewWindow &w = win.w;
        auto *box = w.findChild<QSpinBox *>(QStringLiteral("PageBox"));
        for (int i = 0; i < steps.size(); ++i) {
            const QString &s = steps[i];
            // Keys are sent to the window itself, not to the scroll area. A "box N" step drops its
            // first four characters and sets the rest, so "box 3" puts 3 into the page box and
            // must lead to page index 2.
            if (s == QLatin1String("PgDn") || s == QLatin1String("PgUp"))
                QTest::keyClick(&w, s == QLatin1String("PgDn") ? Qt::Key_PageDown : Qt::Key_PageUp);
            else if (s.startsWith(QLatin1String("box ")))
                box->setValue(s.mid(4).toInt());
            else
                action(&w, qPrintable(s))->trigger();
            QCOMPARE(w.currentPage(), pages[i]);
            // The box counts from one and must follow the page however it was reached, by button
            // or key as well as by its own value.
            QCOMPARE(box->value(), pages[i] + 1);
            // the view shows the top of that page
            auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("PreviewScroll"));
            auto *view = w.findChild<TPreviewPages *>();
            // A scroll bar holds its value within its maximum, so the top of the last page need
            // not be reachable. The exact position is therefore compared for the first two pages
            // only.
            if (pages[i] < 2)
                QCOMPARE(scroll->verticalScrollBar()->value(), view->pageTop(pages[i]) - TPreviewPages::kGap);
            // First is enabled away from page 0 and last is enabled before page 2, so on the
            // middle page both are.
            QCOMPARE(action(&w, "FirstAction")->isEnabled(), pages[i] > 0);
            QCOMPARE(action(&w, "LastAction")->isEnabled(), pages[i] < 2);
        }
    }

    void zoom()
    {
        Window win;
        TPreviewWindow &w = win.w;
        auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("PreviewScroll"));
        auto *view = w.findChild<TPreviewPages *>();
        auto *box = w.findChild<QComboBox *>(QStringLiteral("ZoomBox"));
        const QSizeF page = w.report().pages[0].size;
        QCOMPARE(w.zoom(), 1.0);
        // At full size the view is the page width, rounded up, with a gap on either side.
        QCOMPARE(view->width(), qCeil(page.width()) + 2 * TPreviewPages::kGap);
        action(&w, "ZoomInAction")->trigger();
        QCOMPARE(w.zoom(), 1.25);
        QCOMPARE(box->currentText(), QStringLiteral("125%"));
        // Two steps down from 1.25 pass through 1.0 and end at 0.75.
        action(&w, "ZoomOutAction")->trigger();
        action(&w, "ZoomOutAction")->trigger();
        QCOMPARE(w.zoom(), 0.75);
        // The typed value counts once Return is pressed, and its percent sign has to be accepted:
        // "50%" becomes 0.5.
        box->lineEdit()->setText(QStringLiteral("50%"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.zoom(), 0.5);
        action(&w, "ZoomWidthAction")->trigger();
        // The scaled page with its two gaps must fill the viewport to within 20 pixels. An exact
        // match is not demanded.
        QVERIFY(qAbs(page.width() * w.zoom() - (scroll->viewport()->width() - 2 * TPreviewPages::kGap)) < 20);
        action(&w, "ZoomWholeAction")->trigger();
        // Two bounds hold the fit: the page may not be taller than the viewport, and it may fall
        // short by less than the two gaps and two pixels. A zoom that is merely small enough fails
        // the second one.
        QVERIFY(page.height() * w.zoom() <= scroll->viewport()->height());
        QVERIFY(page.height() * w.zoom() > scroll->viewport()->height() - 2 * TPreviewPages::kGap - 2);
        // Ctrl+wheel zooms, a plain wheel scrolls
        const double before = w.zoom();
        // An angle delta of 120 is one notch of a common mouse wheel, here turned away from the
        // user with Ctrl held down. The event goes to the viewport, where a real wheel event would
        // arrive.
        QWheelEvent up(QPointF(50, 50), scroll->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &up);
        // The wheel multiplies the present zoom by 1.1 instead of going to the next button step.
        // The product is a fraction, so it is compared with a tolerance.
        QVERIFY(qAbs(w.zoom() - before * 1.1) < 1e-9);
        action(&w, "Zoom100Action")->trigger();
        QCOMPARE(w.zoom(), 1.0);
    }

    void find()
    {
        Window win;
        TPreviewWindow &w = win.w;
        action(&w, "FindAction")->trigger();
        auto *edit = w.findChild<QLineEdit *>(QStringLiteral("FindEdit"));
        QVERIFY(edit->isVisible());
        // Typed in lower case while the item says "Lamp socket", so the plain search has to ignore
        // case.
        QTest::keyClicks(edit, QStringLiteral("lamp socket"));
        QTest::keyClick(edit, Qt::Key_Return);
        // hits in page order, next and previous wrapping round
        QCOMPARE(w.hitPage(), 0);
        // hitItem() is an index into the items of the hit page. On page 0 the name item stands
        // third, after Memo11 and the SKU.
        QCOMPARE(w.report().pages[0].items[size_t(w.hitItem())].objectName, QStringLiteral("frxDBDataset1Name"));
        // With hits on pages 0 and 2, next goes to 2 and then wraps to 0; prior wraps back to 2
        // and then returns to 0. Page 1 is passed over each time.
        const QList<QPair<const char *, int>> steps{
            {"FindNextAction", 2}, {"FindNextAction", 0}, {"FindPriorAction", 2}, {"FindPriorAction", 0}};
        for (const auto &[name, page] : steps) {
            action(&w, name)->trigger();
            QCOMPARE(w.hitPage(), page);
            QCOMPARE(w.currentPage(), page);
        }
        // from a later page the search starts there
        action(&w, "LastAction")->trigger();
        // Every page holds a SKU text, so a search that began at the front would report page 0.
        // Page 2 shows that it began at the current page.
        QVERIFY(w.find(QStringLiteral("SKU-"), true));
        QCOMPARE(w.hitPage(), 2);
        // nothing found: said so, the mark is gone
        answerBoxes({Answer::Ok});
        QVERIFY(!w.find(QStringLiteral("no such text")));
        QCOMPARE(onlyBox(), QStringLiteral("NotFoundMessage:Text not found"));
        // -1 stands for no hit; the mark of the previous search may not stay behind.
        QCOMPARE(w.hitPage(), -1);
    }

    void outlineLeadsToItsPage()
    {
        Window win;
        TPreviewWindow &w = win.w;
        auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("OutlineTree"));
        QVERIFY(!tree->isVisible());
        action(&w, "OutlineAction")->trigger();
        QVERIFY(tree->isVisible());
        // Six outline entries make three top rows, because each room went below the floor before
        // it.
        QCOMPARE(tree->topLevelItemCount(), 3);
        QTreeWidgetItem *room = tree->topLevelItem(2)->child(0);
        QCOMPARE(room->text(0), QStringLiteral("Room 3"));
        // The tree has just become visible. Pending events are run first so that it is laid out
        // and visualItemRect() gives the place where the row really is; a row under a collapsed
        // parent would have no rectangle to click.
        QCoreApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(room).center());
        QCOMPARE(w.currentPage(), 2);
        // The keyboard way starts from page 2, so arriving at page 1 proves a move.
        tree->setCurrentItem(tree->topLevelItem(1));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(w.currentPage(), 1);
    }

    void linkedItemsShowAHandAndOpenTheirAddress()
    {
        // Declared before the window, so it is in place before the first click and goes away after
        // the window.
        UrlCatcher catcher;
        Window win;
        auto *view = win.w.findChild<TPreviewPages *>();
        // Index 1 is the SKU item, the one item that textItem() gives a link.
        const PreparedItem &sku = win.w.report().pages[0].items[1];
        const QPoint onLink = view->toWidget(0, sku.rect.center()).toPoint();
        // The point (400, 600) lies below all items of the page, the lowest being the line at 300.
        const QPoint offLink = view->toWidget(0, QPointF(400, 600)).toPoint();
        QTest::mouseMove(view, onLink);
        // The cursor may change a little after the mouse event, so the comparison is repeated
        // until it holds or times out.
        QTRY_COMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://orbeck.example/"))});
        QTest::mouseMove(view, offLink);
        QTRY_COMPARE(view->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(view, Qt::LeftButton, {}, offLink);
        // The count is still one: the click beside the items opened nothing.
        QCOMPARE(catcher.urls.size(), 1);
    }

    void saveThenOpenGivesTheSamePages()
    {
        const QString path = m_dir.filePath(QStringLiteral("same.orbeckrep"));
        Window first;
        QVERIFY(first.w.saveReport(path));
        // The second window starts with a single page and another name, so it can equal sample()
        // only if the file replaced its content.
        PreparedReport other = sample();
        other.pages.resize(1);
        other.name = QStringLiteral("FRDetailedReport");
        Window second(other);
        QVERIFY(second.w.openReport(path));
        QCOMPARE(dump(second.w.report()), dump(sample()));
        QCOMPARE(second.w.pageCount(), 3);
        // The controls must follow the loaded report too: the page box now reaches 3, where the
        // window began with one page.
        QCOMPARE(second.w.findChild<QSpinBox *>(QStringLiteral("PageBox"))->maximum(), 3);
        QCOMPARE(second.w.findChild<QTreeWidget *>(QStringLiteral("OutlineTree"))->topLevelItemCount(), 3);
    }

    void saveAndOpenCommandsUseTheFileDialogs()
    {
        const QString path = m_dir.filePath(QStringLiteral("through dialogs.orbeckrep"));
        {
            // The block ends the first window before the second one opens the file, so the pages
            // can come only from disk.
            Window first;
            const WindowWatch save = pickInFileDialog(QStringLiteral("SaveDialog"), path);
            action(&first.w, "SaveAction")->trigger();
            QVERIFY(save.fired());
        }
        QVERIFY(QFile::exists(path));
        PreparedReport other = sample();
        other.pages.resize(1);
        Window second(other);
        const WindowWatch open = pickInFileDialog(QStringLiteral("OpenDialog"), path);
        action(&second.w, "OpenAction")->trigger();
        QVERIFY(open.fired());
        QCOMPARE(dump(second.w.report()), dump(sample()));
        // Both commands succeed without a message; an unexpected box would be shown here by its
        // text.
        QVERIFY2(boxesShown().isEmpty(), qPrintable(boxTexts().join(u'|')));
    }

    // The damage word selects the change made to a good file and also names that file, so the rows
    // do not meet on disk. The expected text is the part of the message that tells the reasons
    // apart.
    void damagedOrForeignFileIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a byte changed inside") << "flip" << "is damaged";
        QTest::newRow("cut short") << "truncate" << "is damaged";
        QTest::newRow("bytes added") << "append" << "is damaged";
        QTest::newRow("a text file") << "foreign" << "is not a prepared report";
        QTest::newRow("empty file") << "empty" << "is not a prepared report";
        QTest::newRow("a later format") << "version" << "does not know";
        QTest::newRow("missing file") << "missing" << "Cannot open";
    }
    void damagedOrForeignFileIsRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        const QString path = m_dir.filePath(damage + QStringLiteral(".orbeckrep"));
        SaveReportFile(sample(), path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        // The flip turns one bit in the middle and leaves the length as it was. The version row
        // sets the byte at index 11 to 2 and must be answered as an unknown format, not as damage.
        if (damage == QLatin1String("flip"))
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        else if (damage == QLatin1String("truncate"))
            bytes.chop(100);
        else if (damage == QLatin1String("append"))
            bytes.append("xyz");
        else if (damage == QLatin1String("foreign"))
            bytes = "<html>not a report</html>";
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        else if (damage == QLatin1String("version"))
            bytes[11] = char(2);
        if (damage == QLatin1String("missing")) {
            QFile::remove(path);
        } else {
            // The same QFile is opened again, which works because it was closed after reading.
            // Truncating is needed for the shorter contents; without it the old tail would remain.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
        }

        PreparedReport shown = sample();
        // Two pages are shown while the file was made from three, so a partly loaded file would
        // show in the comparison or in the page count.
        shown.pages.resize(2);
        Window win(shown);
        answerBoxes({Answer::Ok});
        QVERIFY(!win.w.openReport(path));
        const QString said = onlyBox();
        // One error box has to carry the reason and also the path, so the user knows which file
        // was refused.
        QVERIFY2(said.startsWith(QLatin1String("OpenError:")) && said.contains(expected) && said.contains(path),
                 qPrintable(said));
        // A refused file leaves the open report exactly as it was.
        QCOMPARE(dump(win.w.report()), dump(shown));
        QCOMPARE(win.w.pageCount(), 2);
    }

    void printsOnePdfPagePerPreparedPage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void printsOnePdfPagePerPreparedPage()
    {
        QFETCH(int, pages);
        PreparedReport r = sample();
        r.pages.resize(size_t(pages));
        Window win(r);
        const QString pdf = m_dir.filePath(QStringLiteral("print%1.pdf").arg(pages));
        // This is the window's own printer, taken by reference and turned to PDF output, so no
        // real printer is needed.
        QPrinter &printer = win.w.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        win.w.printReport(printer);
        QProcess info;
        // Needs the pdfinfo program on the search path. If it cannot be started, the wait returns
        // false and the case fails.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(10000));
        const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
        // The line break in the pattern closes the number, so that an expected 1 does not match a
        // count such as 13.
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(out));
        // the sheet is the report's A4, not scaled onto another size
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))), qPrintable(out));
    }

    void textsComeFromTheEngineLanguageFiles()
    {
        const QString file = m_dir.filePath(QStringLiteral("frxrcDesgn.xml"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds three texts only, which lets the case check translated texts and a
        // built-in one side by side.
        f.write(R"(<?xml version="1.0" encoding="utf-8"?><Resources>)"
                R"(<StrRes Name="prvPrint" Text="Imprimir"/><StrRes Name="prvCaption" Text="Vista previa"/>)"
                R"(<StrRes Name="prvPageNo" Text="Pagina %d de %d"/></Resources>)");
        f.close();
        // The texts are one instance for the whole process. They are emptied here to start from
        // the built-in ones and again at the end, as other cases expect the English wording.
        ReportEngineTexts::instance().clear();
        QVERIFY(ReportEngineTexts::instance().loadFile(file));
        {
            Window win;
            QCOMPARE(action(&win.w, "PrintAction")->text(), QStringLiteral("Imprimir"));
            QCOMPARE(win.w.windowTitle(), QStringLiteral("Vista previa"));
            // The two %d places are filled with the current page, counted from one, and the page
            // count.
            QCOMPARE(win.w.findChild<QLabel *>(QStringLiteral("PageCountLabel"))->text(),
                     QStringLiteral("Pagina 1 de 3"));
            QCOMPARE(action(&win.w, "SaveAction")->text(), QStringLiteral("Save")); // not in the file
        }
        ReportEngineTexts::instance().clear();
    }

    void exportMenuListsTheRegisteredFilters()
    {
        // The filter list outlives a single window, so it is emptied before the case states what
        // an empty list looks like.
        ClearExportFilters();
        {
            Window win;
            QMenu *menu = win.w.exportMenu();
            // Without filters the menu still has one entry, which is disabled.
            QCOMPARE(menu->actions().size(), 1);
            QVERIFY(!menu->actions().first()->isEnabled());
            answerBoxes({Answer::Ok});
            action(&win.w, "QuickExportAction")->trigger();
            QCOMPARE(onlyBox(), QStringLiteral("QuickExportMessage:No export filter available"));
        }
        // each filter gets the shown pages and the preview; quick export runs the first
        QStringList runs;
        // The order of registration counts: it gives the order in the menu and makes the PDF entry
        // the one for quick export. The callbacks keep a reference to runs, so they must be gone
        // before runs is.
        for (const char *key : {"prvExportPdf", "prvExportRtf"})
            RegisterExportFilter({QLatin1String(key), QLatin1String(key), QIcon(),
                                  [&runs, key](const PreparedReport &r, QWidget *parent) {
                                      runs << QStringLiteral("%1 %2 %3").arg(QLatin1String(key)).arg(r.pages.size())
                                                  .arg(parent ? parent->objectName() : QString());
                                  }});
        {
            Window win;
            const QList<QAction *> actions = win.w.exportMenu()->actions();
            QCOMPARE(actions.size(), 2);
            actions[1]->trigger();
            action(&win.w, "QuickExportAction")->trigger();
            // Index 1 of the menu ran the RTF filter first, then quick export ran the PDF one. The
            // single box counted below is the one from the part without filters.
            QCOMPARE(runs, (QStringList{"prvExportRtf 3 PreviewWindow", "prvExportPdf 3 PreviewWindow"}));
            // with a filter there, quick export says nothing
            QCOMPARE(boxesShown().size(), 1);
        }
        // Drops the callbacks while runs still exists, and leaves no filters for a later case.
        ClearExportFilters();
    }
};

// The classes with Q_OBJECT stand in this .cpp, so the moc output has to be included after them or
// the program does not link.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
