#pragma once

#include "data/widgets/DataLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

class TDataSource;

/// The program's reading of an activity text: "True", "Yes" and any text
/// beginning with T or Y in either letter case; an empty text is false.
bool ReadsAsTrue(const QString &text);

/// A box that changes its value by the mouse wheel takes the wheel only while
/// it has the keyboard focus; otherwise the wheel goes on to the view under it.
/// Also keeps the wheel from giving the box the focus.
void WheelOnlyWhenFocused(QWidget *box);

/// Common part of the bound controls: setDataSource/setDataField.
#define ORBECK_DB_CONTROL                                                                                    \
public:                                                                                                      \
    void setDataSource(TDataSource *ds) { m_link->setDataSource(ds); }                                       \
    TDataSource *dataSource() const { return m_link->dataSource(); }                                         \
    void setDataField(const QString &f) { m_link->setDataField(f); }                                         \
    QString dataField() const { return m_link->dataField(); }                                                \
    TDataLink *dataLink() override { return m_link; }                                                        \
                                                                                                             \
private:                                                                                                     \
    TDataLink *m_link;

/// Bound single-line edit. Shows the display text, edits with the edit text;
/// typing starts editing; the text is written on leaving and before a post.
/// Emits Exit() when the edit ends: after the text has been written when the
/// control loses focus, and when a post, a move or a close writes a pending
/// text while the control keeps it (a message box, a navigator button).
class TDBEdit : public QLineEdit, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    void refreshDisplay() override;
    void setDBReadOnly(bool ro);

Q_SIGNALS:
    void Enter();
    void Exit();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void writeText();
    bool m_dbReadOnly = false;
    bool m_loading = false;
    bool m_leaving = false;
};

/// Bound read-only text, shown as plain text. A text longer than the control
/// ends in an ellipsis (a word-wrapped one on its last line that fits) and is
/// offered whole as the control's tooltip.
class TDBText : public QLabel, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBText(QWidget *parent = nullptr);
    void refreshDisplay() override;
    /// Whether the shown text fits the control.
    bool textFits() const;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

/// Bound multi-line text.
class TDBMemo : public QPlainTextEdit, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    void refreshDisplay() override;

Q_SIGNALS:
    void Exit();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void writeText();
    bool m_loading = false;
    bool m_leaving = false;
    void refreshEmptied();
    bool m_stale = false; // a change came while hidden: loaded when shown
    bool m_clearDue = false;
};

/// Bound check box writing ValueChecked/ValueUnchecked ("True"/"False"). With
/// the default "True" it shows ticked for every text that ReadsAsTrue.
class TDBCheckBox : public QCheckBox, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBCheckBox(QWidget *parent = nullptr);
    void refreshDisplay() override;
    void setValueChecked(const QString &v) { m_checked = v; }
    void setValueUnchecked(const QString &v) { m_unchecked = v; }

protected:
    void nextCheckState() override;

private:
    QString m_checked = QStringLiteral("True");
    QString m_unchecked = QStringLiteral("False");
    bool m_loading = false;
};

/// Bound combo box: pick-only (the default) or editable. Picking an item writes
/// it into the field and then emits Change(). Exit() as for TDBEdit.
class TDBComboBox : public QComboBox, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    void refreshDisplay() override;
    /// Editable boxes accept typed text (written on leaving and before a post).
    void setEditableText(bool editable);
    void setItems(const QStringList &items);

Q_SIGNALS:
    void Change();
    void Exit();

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void picked(int index);
    void writeText();
    QString shownText() const;
    bool m_loading = false;
    bool m_leaving = false;
};

/// Bound lookup box: lists the ListField of the rows of ListSource and stores
/// the KeyField of the chosen row into DataField. Emits Click() on a pick.
class TDBLookupComboBox : public QComboBox, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    void refreshDisplay() override;
    void setListSource(TDataSource *ds);
    void setKeyField(const QString &f) { m_keyField = f; reloadList(); }
    void setListField(const QString &f) { m_listField = f; reloadList(); }
    void reloadList();

Q_SIGNALS:
    void Click();

private:
    void picked(int index);
    TDataLink *m_listLink;
    QList<QMetaObject::Connection> m_listConns;
    QString m_keyField, m_listField;
    bool m_loading = false;
};

/// Bound picture (blob), stretched to the control, read when shown.
class TDBImage : public QWidget, public IDBControl {
    Q_OBJECT
    ORBECK_DB_CONTROL
public:
    explicit TDBImage(QWidget *parent = nullptr);
    void refreshDisplay() override;
    void setStretch(bool s) { m_stretch = s; update(); }
    void setProportional(bool p) { m_proportional = p; update(); }
    /// The decoded picture currently shown (null when none).
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void DblClick();

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void decode();
    QImage m_image;
    bool m_stretch = true;
    bool m_proportional = false;
    bool m_stale = true;
};
