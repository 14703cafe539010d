#pragma once

#include "data/widgets/Form.h"

class QPushButton;

/// The About window: the maker's picture and a Close button.
class TAboutForm : public TForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);

    void FormShow() override;
    void FormKeyUp(int key, Qt::KeyboardModifiers mods) override;
    void Button1Click();

private:
    QPushButton *Button1 = nullptr;
};

extern TAboutForm *AboutForm;
