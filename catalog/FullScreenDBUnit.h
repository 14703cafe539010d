#pragma once

#include "data/widgets/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TDBCtrlGrid;
class TDBNavigator;

/// The catalogue in a large window. It shares the catalogue table, its filter
/// and its current article with the editor's room page.
class TFullScreenDBForm : public TForm {
    Q_OBJECT
public:
    explicit TFullScreenDBForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormMouseWheel(int delta, const QPoint &globalPos, bool &handled) override;
    void TabSheet9Show();
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBCtrlGrid1DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QWidget *TabSheet9;
    QComboBox *ComboBox1;
    QLineEdit *Edit1, *Edit2;
    QPushButton *BitBtn1, *BitBtn2;
    TDBCtrlGrid *DBCtrlGrid1;
    TDBNavigator *DBNavigator4;
    QWidget *Panel14;
};

extern TFullScreenDBForm *FullScreenDBForm;
