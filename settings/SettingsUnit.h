#pragma once

#include "data/widgets/Form.h"

class TSettingsForm : public TForm {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget *parent = nullptr);
};

extern TSettingsForm *SettingsForm;
