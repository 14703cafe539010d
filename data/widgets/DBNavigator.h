#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QToolButton;
class TDataSource;
class TDataLink;

/// Buttons that move and edit a table object. Any subset of the ten buttons,
/// flat, with hints. Errors of a button go to the error report.
class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { nbFirst = 1, nbPrior = 2, nbNext = 4, nbLast = 8, nbInsert = 16, nbDelete = 32,
                  nbEdit = 64, nbPost = 128, nbCancel = 256, nbRefresh = 512 };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit TDBNavigator(QWidget *parent = nullptr);
    void setDataSource(TDataSource *ds);
    TDataSource *dataSource() const;
    void setVisibleButtons(Buttons b);
    Buttons visibleButtons() const { return m_visible; }
    void setFlat(bool flat);
    void setHint(Button b, const QString &hint);
    void setConfirmDelete(bool c) { m_confirmDelete = c; }
    /// The button (objectName "First", "Prior", "Next", "Last", "Insert",
    /// "Delete", "Edit", "Post", "Cancel", "Refresh").
    QToolButton *button(Button b) const;
    /// Runs the button's action as a click does.
    void btnClick(Button b);

Q_SIGNALS:
    /// After a button's action ran.
    void Click(TDBNavigator::Button b);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateButtons();
    void layoutButtons();
    TDataLink *m_link;
    Buttons m_visible;
    bool m_confirmDelete = true;
    QHash<int, QToolButton *> m_buttons;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBNavigator::Buttons)
