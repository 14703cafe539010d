/*
 * Creates the widgets of the catalogue page and binds the data-aware ones to DM1->DataBaseSource,
 * so DM1 must exist before either builder runs. BuildCatalogPage makes the tab, the filter bar,
 * the grid and the navigator, and calls BuildArticlePanel to fill the grid's template panel at
 * fixed pixel positions. Both return plain structs of pointers; the widgets themselves belong to
 * their Qt parents. No signal is connected here, so the calling window has to wire up the boxes
 * and buttons it gets back.
 */
#include "catalog/ArticlePanel.h"

#include "data/DBUnit.h"
#include "data/widgets/DBControls.h"
#include "data/widgets/DBGrid.h"

#include "data/widgets/DBNavigator.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A caption is always 52 x 16 pixels, and the columns count on that width: a caption at x = 76
// ends at 128, just before its value at 130, and one at 325 ends at 377, exactly where its value
// starts.
QLabel *caption(QWidget *panel, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, panel);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, 52, 16);
    return l;
}

// Only the width varies between values; the height of 16 matches the captions, so a value given
// the same y lines up with its caption. The object name and the field name are converted as
// Latin-1, which means both must stay plain literals of that range.
TDBText *value(QWidget *panel, const char *name, const char *field, int x, int y, int w)
{
    auto *t = new TDBText(panel);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(x, y, w, 16);
    // font() hands out a copy, so the bold flag takes effect only once the font is set back on the
    // label.
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->setDataSource(DM1->DataBaseSource);
    t->setDataField(QString::fromLatin1(field));
    return t;
}

} // namespace

// Everything is parented to the grid's own panel, so the grid must be constructed first and the
// widgets live as long as that panel. The returned pointers are borrowed: a caller may move or
// resize the widgets but must not delete them.
ArticlePanelParts BuildArticlePanel(TDBCtrlGrid *grid, bool withAddIcon)
{
    QWidget *panel = grid->panel();
    ArticlePanelParts parts;

    auto *image = new TDBImage(panel);
    image->setObjectName(QStringLiteral("DBImage1"));
    image->setGeometry(4, 4, 65, 65);
    image->setStretch(true);
    image->setDataSource(DM1->DataBaseSource);
    image->setDataField(QStringLiteral("Picture"));

    // first column: kind, article number, name, socket
    caption(panel, "Label29", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Building:")), 76, 3);
    TDBText *kind = value(panel, "DBText8", "Building", 130, 3, 190);
    // As with the font, the palette is a copy that has to be written back. Only the text colour
    // changes; the other roles stay as they were.
    QPalette pal = kind->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    kind->setPalette(pal);
    caption(panel, "Label30", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "SKU:")), 76, 17);
    value(panel, "DBText9", "SKU", 130, 17, 190);
    caption(panel, "Label31", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Name:")), 76, 31);
    // a long name wraps onto a second line of its own label, clear of the next column
    TDBText *name = value(panel, "DBText10", "Name", 130, 31, 190);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Replaces the height of 16 that value() gave the label; the wrapped second line would be cut
    // off without it.
    name->setFixedHeight(27);
    caption(panel, "Label32", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Socket:")), 76, 57);
    value(panel, "DBText11", "Socket", 130, 57, 190);

    // second column: power, colour, flux
    caption(panel, "Label33", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Power:")), 325, 3);
    value(panel, "DBText12", "PowerLED", 377, 3, 100);
    caption(panel, "Label34", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Color:")), 325, 17);
    value(panel, "DBText13", "Color", 377, 17, 100);
    caption(panel, "Label41", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Lumens:")), 325, 31);
    value(panel, "DBText18", "Lumens", 377, 31, 100);

    // Without the icon parts.addIcon stays null, so a caller that hit-tests it has to check first.
    // The icon covers x = 480 to 504, between the second column, which ends at 477, and the
    // description frame at 515.
    if (withAddIcon) {
        auto *add = new QLabel(panel);
        add->setObjectName(QStringLiteral("Image20"));
        add->setGeometry(480, 24, 24, 24);
        add->setPixmap(QIcon(QStringLiteral(":/images/add_more.svg")).pixmap(24, 24));
        add->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Add more articles")));
        parts.addIcon = add;
    }

    auto *info = new QFrame(panel);
    info->setObjectName(QStringLiteral("Panel14"));
    info->setFrameShape(QFrame::Box);
    // The height is 73 - 8 = 65, so the frame starts and ends level with the picture (y = 4 to
    // 69). The width of 200 is only a starting value; TFullScreenDBForm::TabSheet9Show later sets
    // it from the grid's width and leaves the height alone.
    info->setGeometry(ArticleInfoLeft, 4, 200, ArticlePanelHeight - 8);
    auto *infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(4, 2, 4, 2);
    // The description sits in a layout inside the frame, unlike the fixed labels, so it follows
    // when a window resizes the frame.
    auto *more = new TDBText(info);
    more->setObjectName(QStringLiteral("DBText14"));
    more->setWordWrap(true);
    more->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    more->setDataSource(DM1->DataBaseSource);
    more->setDataField(QStringLiteral("MoreInfo"));
    infoLayout->addWidget(more);
    parts.infoPanel = info;

    grid->setDataSource(DM1->DataBaseSource);
    grid->setColor(Qt::white);
    grid->setSelectedColor(QColor(166, 202, 240));
    grid->setPanelBorder(true);
    grid->setCursor(Qt::PointingHandCursor);
    return parts;
}

// Builds from top to bottom, and the order of the addWidget calls is the order on screen.
// QT_TRANSLATE_NOOP only marks a text for the translation tools, so the widgets receive the source
// text here.
CatalogPageParts BuildCatalogPage(QTabWidget *pages, const QString &clearCaption, const QIcon &rightIcon,
                                  const QString &rightCaption, bool withAddIcon)
{
    CatalogPageParts c;
    // The page starts without a parent; addTab hands it to the tab widget, which owns it from then
    // on together with its children.
    c.page = new QWidget;
    c.page->setObjectName(QStringLiteral("TabSheet9"));
    pages->addTab(c.page, QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Orbeck DataBase articles")));
    auto *v = new QVBoxLayout(c.page);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);

    auto *panel13 = new QFrame(c.page);
    panel13->setObjectName(QStringLiteral("Panel13"));
    auto *bar = new QHBoxLayout(panel13);
    bar->setContentsMargins(4, 2, 4, 2);
    // Makes a named child of the filter bar but does not place it; the caller still has to add the
    // label to the layout, which sets its position.
    auto label = [panel13](const char *name, const QString &text) {
        auto *l = new QLabel(text, panel13);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    QLabel *image23 = label("Image23", QString());
    image23->setPixmap(QIcon(QStringLiteral(":/images/filter.svg")).pixmap(24, 24));
    bar->addWidget(image23);
    bar->addWidget(label("Label35", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Building:"))));
    c.kindBox = new QComboBox(panel13);
    c.kindBox->setObjectName(QStringLiteral("ComboBox1"));
    // "All" must stay first and keep this spelling: the full-screen window clears its filter by
    // selecting index 0, and ApplyCatalogFilter compares the text with "All" to let every kind
    // through.
    c.kindBox->addItems({QStringLiteral("All"), QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("Industry")});
    c.kindBox->setCursor(Qt::PointingHandCursor);
    WheelOnlyWhenFocused(c.kindBox);
    bar->addWidget(c.kindBox);
    bar->addWidget(label("Label36", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "SKU:"))));
    c.skuEdit = new QLineEdit(panel13);
    c.skuEdit->setObjectName(QStringLiteral("Edit1"));
    bar->addWidget(c.skuEdit);
    bar->addWidget(label("Label37", QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Name:"))));
    c.nameEdit = new QLineEdit(panel13);
    c.nameEdit->setObjectName(QStringLiteral("Edit2"));
    // The name box is the only item in the bar with a stretch factor, so it takes the width the
    // other items leave over.
    bar->addWidget(c.nameEdit, 1);
    c.clearButton = new QPushButton(QIcon(QStringLiteral(":/images/clear_filter.svg")), clearCaption, panel13);
    c.clearButton->setObjectName(QStringLiteral("BitBtn1"));
    // A button without a caption shows just its picture, so the tooltip is what tells the user its
    // purpose.
    if (clearCaption.isEmpty())
        c.clearButton->setToolTip(QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Clear Filter")));
    bar->addWidget(c.clearButton);
    auto *panel40 = new QWidget(panel13);
    panel40->setObjectName(QStringLiteral("Panel40"));
    auto *p40 = new QHBoxLayout(panel40);
    p40->setContentsMargins(0, 0, 0, 0);
    c.rightButton = new QPushButton(rightIcon, rightCaption, panel40);
    c.rightButton->setObjectName(QStringLiteral("BitBtn2"));
    p40->addWidget(c.rightButton);
    bar->addWidget(panel40);
    v->addWidget(panel13);

    c.grid = new TDBCtrlGrid(c.page);
    c.grid->setObjectName(QStringLiteral("DBCtrlGrid1"));
    // Needs the finished grid, since the article widgets go into grid->panel().
    c.panel = BuildArticlePanel(c.grid, withAddIcon);
    // The stretch of 1 gives the spare height to the grid; the navigator below is fixed at 25
    // pixels.
    v->addWidget(c.grid, 1);

    c.navigator = new TDBNavigator(c.page);
    c.navigator->setObjectName(QStringLiteral("DBNavigator4"));
    // Only movement and refresh are offered. The catalogue table is set read-only in TDM1, so
    // buttons to insert, delete or post would have nothing to act on.
    c.navigator->setVisibleButtons(TDBNavigator::nbFirst | TDBNavigator::nbPrior | TDBNavigator::nbNext |
                                   TDBNavigator::nbLast | TDBNavigator::nbRefresh);
    c.navigator->setFlat(true);
    c.navigator->setCursor(Qt::PointingHandCursor);
    c.navigator->setDataSource(DM1->DataBaseSource);
    c.navigator->setFixedHeight(25);
    v->addWidget(c.navigator);
    return c;
}
