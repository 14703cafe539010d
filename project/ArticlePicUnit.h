#pragma once

#include "data/widgets/Form.h"

class TArticlePicForm : public TForm {
    Q_OBJECT
public:
    explicit TArticlePicForm(QWidget *parent = nullptr);
};

extern TArticlePicForm *ArticlePicForm;
