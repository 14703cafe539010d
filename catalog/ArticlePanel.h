#pragma once

class QLabel;
class QWidget;
class TDBCtrlGrid;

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
