#pragma once

#include <QWidget>

/// The content of the editor's "Orbeck LED Data Project" page (TabSheet5):
/// room tree, room requirement and status, article list and catalogue.
/// Its controls are children of the editor window, so they are found there by name.
class TLedDataPage : public QWidget {
    Q_OBJECT
public:
    explicit TLedDataPage(QWidget *parent = nullptr);
    ~TLedDataPage() override;

    /// Runs when TabSheet5 is shown: builds the tree and prepares the page.
    void TabSheet5Show();
    /// Appends the current catalogue article with quantity n to the current room.
    void AddArticles(int n);
};
