#pragma once

#include "data/widgets/Form.h"

class TMainForm : public TForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
};

extern TMainForm *MainForm;
