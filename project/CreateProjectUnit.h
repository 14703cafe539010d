#pragma once

#include "data/widgets/Form.h"

class TCreateProjectForm : public TForm {
    Q_OBJECT
public:
    explicit TCreateProjectForm(QWidget *parent = nullptr);
};

extern TCreateProjectForm *CreateProjectForm;
