#pragma once

#include "data/widgets/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The quantity dialog: adds the current catalogue article with a typed quantity.
class TAddArticleForm : public TForm {
    Q_OBJECT
public:
    explicit TAddArticleForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormKeyUp(int key, Qt::KeyboardModifiers mods) override;
    void Button1Click();
    void Button2Click();

private:
    QLabel *Image1;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QPushButton *Button2;
};

extern TAddArticleForm *AddArticleForm;
