#pragma once

#include "data/widgets/Form.h"

class TProjectForm : public TForm {
    Q_OBJECT
public:
    explicit TProjectForm(QWidget *parent = nullptr);
};

extern TProjectForm *ProjectForm;
