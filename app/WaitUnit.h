#pragma once

#include "data/widgets/Form.h"

class TWaitForm : public TForm {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget *parent = nullptr);
};

extern TWaitForm *WaitForm;
