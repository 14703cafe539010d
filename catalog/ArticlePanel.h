#pragma once

#include <QIcon>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TDBCtrlGrid;
class TDBNavigator;

/// The parts of a catalogue article panel that the windows resize or hit-test.
struct ArticlePanelParts {
    QLabel *addIcon = nullptr; // Image20, only on the editor's panel
    QWidget *infoPanel = nullptr; // Panel14
};

/// Builds the article panel (picture, kind, article number, name, socket,
/// power, colour, flux and the description box) into the grid's template
/// panel, bound to the catalogue. The editor's panel also has the
/// "Add more articles" icon.
ArticlePanelParts BuildArticlePanel(TDBCtrlGrid *grid, bool withAddIcon);

/// Left edge of Panel14 in the panel; its width is the grid's width − 520.
constexpr int ArticleInfoLeft = 515;
/// Height of one article panel: the grid shows height / 73 panels.
constexpr int ArticlePanelHeight = 73;

/// The catalogue page "Orbeck DataBase articles" (TabSheet9): the filter bar
/// Panel13 (kind box, article-number and name boxes, clear button, and the
/// button of Panel40 at its right), the article grid and its navigator.
struct CatalogPageParts {
    QWidget *page = nullptr;          // TabSheet9
    QComboBox *kindBox = nullptr;     // ComboBox1
    QLineEdit *skuEdit = nullptr;     // Edit1
    QLineEdit *nameEdit = nullptr;    // Edit2
    QPushButton *clearButton = nullptr; // BitBtn1
    QPushButton *rightButton = nullptr; // BitBtn2
    TDBCtrlGrid *grid = nullptr;      // DBCtrlGrid1
    TDBNavigator *navigator = nullptr; // DBNavigator4
    ArticlePanelParts panel;
};

/// Builds the catalogue page into pages. An empty clearCaption gives a
/// picture-only clear button with that text as its hint.
CatalogPageParts BuildCatalogPage(QTabWidget *pages, const QString &clearCaption, const QIcon &rightIcon,
                                  const QString &rightCaption, bool withAddIcon);
