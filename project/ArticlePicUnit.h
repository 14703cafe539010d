#pragma once

#include "data/widgets/Form.h"

class QPushButton;
class TDBImage;

/// The picture of the current article row of the room's list, kept on top.
class TArticlePicForm : public TForm {
    Q_OBJECT
public:
    explicit TArticlePicForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormKeyUp(int key, Qt::KeyboardModifiers mods) override;
    void Button1Click();

private:
    TDBImage *DBImage1;
    QPushButton *Button1;
};

extern TArticlePicForm *ArticlePicForm;
