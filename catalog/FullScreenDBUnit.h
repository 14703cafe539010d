#pragma once

#include "data/widgets/Form.h"

class TFullScreenDBForm : public TForm {
    Q_OBJECT
public:
    explicit TFullScreenDBForm(QWidget *parent = nullptr);
};

extern TFullScreenDBForm *FullScreenDBForm;
